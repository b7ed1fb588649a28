#include "platform/file_store.h"

#include <cerrno>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sorvanta {

namespace {

// A temporary file is named `<target>.~sorvanta-tmp.<six letters or
// digits>`. The mark is what no user types for a copy of their own
// ("設定.ini.BACKUP", "設定.ini.old001"), and the clean-up removes only names
// that carry it: a user's file is never taken for a leftover of ours.
constexpr std::string_view kTemporaryMark = ".~sorvanta-tmp.";
constexpr std::size_t kSuffixLength = 6;
constexpr std::size_t kTemporaryTail = kTemporaryMark.size() + kSuffixLength;
constexpr std::string_view kSuffixCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string temporarySuffix()
{
    // A source of its own for each call: writes run on several threads.
    std::mt19937 random{std::random_device{}()};
    std::string suffix(kTemporaryMark);
    for (std::size_t i = 0; i < kSuffixLength; ++i)
        suffix += kSuffixCharacters[random() % kSuffixCharacters.size()];
    return suffix;
}

bool isTemporaryName(std::string_view name, std::string_view base)
{
    if (name.size() != base.size() + kTemporaryTail || !name.starts_with(base) ||
        name.substr(base.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (const char c : name.substr(base.size() + kTemporaryMark.size())) {
        if (kSuffixCharacters.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

const std::error_category& fileStoreCategory()
{
    class Category : public std::error_category {
    public:
        const char* name() const noexcept override { return "file store"; }
        std::string message(int) const override { return "Not a regular file"; }
    };
    static const Category category;
    return category;
}

namespace {

std::error_code notARegularFile()
{
    return {static_cast<int>(FileStoreError::NotARegularFile), fileStoreCategory()};
}

} // namespace

bool writeFileSafely(const std::string& nativePath, std::string_view bytes)
{
    return !writeFileOrWhy(nativePath, bytes);
}

#ifndef _WIN32

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporary file's name: the target's, cut where a name of the longest
// length the file system takes would leave no room for the suffix, at a
// character's start.
std::string temporaryPath(const std::string& target)
{
    const std::size_t nameStart = target.rfind('/') + 1;
    std::size_t end = target.size();
    if (end - nameStart + kTemporaryTail > NAME_MAX) {
        end = nameStart + NAME_MAX - kTemporaryTail;
        while (end > nameStart && (static_cast<unsigned char>(target[end]) & 0xC0) == 0x80)
            --end;
    }
    return target.substr(0, end) + temporarySuffix();
}

std::error_code writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return lastError();
        if (n == 0)
            return std::make_error_code(std::errc::no_space_on_device);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// Flushed to the disk and closed; the first failure of the write, the flush
// or the close.
std::error_code syncAndClose(int fd, std::error_code written)
{
    if (::fsync(fd) != 0 && !written)
        written = lastError();
    if (::close(fd) != 0 && !written)
        written = lastError();
    return written;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file that a write lands in: a symbolic link is followed to its target,
// so the link stays a link. `error` is set when the path names something
// other than a regular file, or a link that leads nowhere.
struct WriteTarget {
    std::string path;
    std::optional<struct stat> existing;
    std::error_code error;
};

// Whether every link from `path` on may be followed to a target owned by
// `targetOwner`: each link must belong to this process's user or to the
// target's. A link planted by another user (in a folder of theirs, toward a
// file of ours) is never written through, which is stricter than the
// kernel's protected_symlinks, as that trusts the folder's owner too.
bool linksMayBeFollowed(std::string path, uid_t targetOwner)
{
    const uid_t me = ::geteuid();
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return false;
        if (!S_ISLNK(st.st_mode))
            return true;
        if (st.st_uid != me && st.st_uid != targetOwner)
            return false;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size())
            return false;
        link.resize(static_cast<std::size_t>(n));
        path = link.starts_with('/') ? link : folderOf(path) + "/" + link;
    }
    return false;
}

WriteTarget writeTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? WriteTarget{path, std::nullopt, {}} : WriteTarget{{}, {}, lastError()};
    if (S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved)
            return {{}, {}, lastError()};
        std::string target(resolved);
        ::free(resolved);
        if (::stat(target.c_str(), &st) != 0)
            return {{}, {}, lastError()};
        if (!S_ISREG(st.st_mode))
            return {{}, {}, notARegularFile()};
        if (!linksMayBeFollowed(path, st.st_uid))
            return {{}, {}, std::make_error_code(std::errc::permission_denied)};
        return {target, st, {}};
    }
    if (!S_ISREG(st.st_mode))
        return {{},
                {},
                S_ISDIR(st.st_mode) ? std::make_error_code(std::errc::is_a_directory) : notARegularFile()};
    return {path, st, {}};
}

// Overwrites a regular file where it lies, the very one `looked` describes.
// The room is reserved first, so a full disk or a file-size limit fails
// before a byte of the old file changes.
std::error_code writeInPlace(const std::string& path, const struct stat& looked, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    struct stat st;
    const std::error_code kind =
        ::fstat(fd, &st) != 0                                                             ? lastError()
        : S_ISREG(st.st_mode) && st.st_dev == looked.st_dev && st.st_ino == looked.st_ino ? std::error_code()
                                                                                          : notARegularFile();
    if (kind) {
        ::close(fd);
        return kind;
    }
    // Written by root, a setuid file would keep its bit: take it off first.
    if ((st.st_mode & (S_ISUID | S_ISGID)) && ::fchmod(fd, st.st_mode & 0777) != 0) {
        const std::error_code error = lastError();
        ::close(fd);
        return error;
    }
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            ::close(fd);
            return {reserved, std::generic_category()};
        }
    }
    std::error_code written = writeAll(fd, bytes);
    if (!written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        written = lastError();
    return syncAndClose(fd, written);
}

} // namespace

std::error_code writeFileOrWhy(const std::string& nativePath, std::string_view bytes)
{
    const WriteTarget target = writeTarget(nativePath);
    if (target.error)
        return target.error;
    const std::optional<struct stat>& existing = target.existing;
    const std::string folder = folderOf(target.path);
    // The earlier file's permission bits, but never setuid or setgid: a
    // listing is no program, and a root process must not hand one on.
    const mode_t mode = existing ? (existing->st_mode & 0777) : 0666;
    // A file its user may not write is not replaced behind their back.
    if (existing && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0)
        return lastError();

    std::string temporary;
    int fd = -1;
    std::error_code notMade;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryPath(target.path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0)
            notMade = lastError();
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return existing ? writeInPlace(target.path, *existing, bytes) : notMade;

    // The new file keeps the earlier one's owner and group; where this
    // process may not give them, the earlier file is written in place.
    if (existing && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) &&
        ::fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return writeInPlace(target.path, *existing, bytes);
    }
    if (existing)
        ::fchmod(fd, mode);
    std::error_code error = syncAndClose(fd, writeAll(fd, bytes));
    if (!error && ::rename(temporary.c_str(), target.path.c_str()) != 0)
        error = lastError();
    if (error) {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolder(folder);
    return {};
}

std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t limit)
{
    // The kind is looked at before anything is opened: opening a device can
    // act (a pty allocated, a tape rewound) and a FIFO can wake its writer.
    // A link is resolved first, and the target opened by that resolved
    // path, without following, non-blocking; fstat then confirms that the
    // file opened is the very regular file looked at.
    struct stat looked;
    if (::lstat(nativePath.c_str(), &looked) != 0)
        return std::nullopt;
    std::string path = nativePath;
    if (S_ISLNK(looked.st_mode)) {
        char* resolved = ::realpath(nativePath.c_str(), nullptr);
        if (!resolved)
            return std::nullopt;
        path = resolved;
        ::free(resolved);
        if (::lstat(path.c_str(), &looked) != 0)
            return std::nullopt;
    }
    if (!S_ISREG(looked.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != looked.st_dev ||
        st.st_ino != looked.st_ino) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    while (bytes.size() < limit) {
        const ssize_t n = ::read(fd, buffer.data(), std::min(buffer.size(), limit - bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

void removeLeftoverTemporaries(const std::string& nativePath)
{
    const std::string folder = folderOf(nativePath);
    const std::string base = nameOf(nativePath);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryName(entry->d_name, base))
            leftovers.emplace_back(entry->d_name);
    }
    const int dirFd = ::dirfd(dir);
    for (const std::string& name : leftovers) {
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

#else

namespace {

// Native paths on Windows are the UTF-8 of the wide path, as the folder
// reader takes them.
std::wstring widen(const std::string& bytes)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
    return wide;
}

std::string narrow(const std::wstring& wide)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr,
                        nullptr);
    return bytes;
}

std::wstring::size_type lastSeparator(const std::wstring& path)
{
    return path.find_last_of(L"\\/");
}

// A handle that is closed on every path out.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle()
    {
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h != INVALID_HANDLE_VALUE; }
};

bool isDiskFile(HANDLE h)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

enum class Existing { None, File, Other };

// A path that opens as anything but a file on a disk (a folder, NUL, CON, a
// pipe) is left alone. Asking for no access opens no device.
Existing existingKind(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return Existing::None;
        return Existing::Other;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return Existing::Other;
    Handle h(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return h.valid() && isDiskFile(h.h) ? Existing::File : Existing::Other;
}

bool writeAll(HANDLE h, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool writeInPlace(const std::wstring& path, std::string_view bytes)
{
    Handle h(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid() || !isDiskFile(h.h))
        return false;
    LARGE_INTEGER size;
    size.QuadPart = static_cast<LONGLONG>(bytes.size());
    // Room first: growing the file to its new size fails on a full disk
    // before a byte of the old text changes.
    if (!SetFilePointerEx(h.h, size, nullptr, FILE_BEGIN) || !SetEndOfFile(h.h))
        return false;
    size.QuadPart = 0;
    if (!SetFilePointerEx(h.h, size, nullptr, FILE_BEGIN))
        return false;
    return writeAll(h.h, bytes) && FlushFileBuffers(h.h);
}

// The write itself; false with the reason left in GetLastError.
bool writeReplacing(const std::string& nativePath, std::string_view bytes)
{
    const std::wstring target = widen(nativePath);
    const Existing existing = existingKind(target);
    if (existing == Existing::Other)
        return false;

    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && created == INVALID_HANDLE_VALUE; ++attempt) {
        const auto nameStart = lastSeparator(target) + 1; // 0 without a separator
        const std::size_t room = 255 - kTemporaryTail;    // a name holds 255 UTF-16 units
        const std::wstring stem =
            target.size() - nameStart > room ? target.substr(0, nameStart + room) : target;
        temporary = stem + widen(temporarySuffix());
        created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
        if (created == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    if (created == INVALID_HANDLE_VALUE)
        return existing == Existing::File && writeInPlace(target, bytes);

    bool ok;
    {
        Handle h(created);
        ok = writeAll(h.h, bytes) && FlushFileBuffers(h.h);
    }
    if (!ok ||
        !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

std::error_code writeFileOrWhy(const std::string& nativePath, std::string_view bytes)
{
    SetLastError(ERROR_SUCCESS);
    if (writeReplacing(nativePath, bytes))
        return {};
    const DWORD error = GetLastError();
    // A folder or a device in the file's place fails before any call does.
    return error == ERROR_SUCCESS ? notARegularFile()
                                  : std::error_code(static_cast<int>(error), std::system_category());
}

std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t limit)
{
    const std::wstring path = widen(nativePath);
    if (existingKind(path) != Existing::File)
        return std::nullopt;
    Handle h(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid() || !isDiskFile(h.h))
        return std::nullopt;
    std::string bytes;
    std::vector<char> buffer(64 * 1024);
    while (bytes.size() < limit) {
        DWORD n = 0;
        const DWORD want = static_cast<DWORD>(std::min(buffer.size(), limit - bytes.size()));
        if (!ReadFile(h.h, buffer.data(), want, &n, nullptr))
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(buffer.data(), n);
    }
    return bytes;
}

void removeLeftoverTemporaries(const std::string& nativePath)
{
    const std::wstring path = widen(nativePath);
    const auto cut = lastSeparator(path);
    const std::wstring folder = cut == std::wstring::npos ? L"." : path.substr(0, cut);
    const std::string base = narrow(cut == std::wstring::npos ? path : path.substr(cut + 1));
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    std::vector<std::wstring> leftovers;
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            isTemporaryName(narrow(found.cFileName), base))
            leftovers.emplace_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    for (const std::wstring& name : leftovers)
        DeleteFileW((folder + L"\\" + name).c_str());
}

#endif

} // namespace sorvanta
