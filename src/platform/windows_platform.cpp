/*
 * Answers the program's questions about drives, standard folders and the ANSI code page by calling
 * Windows directly. Text is copied unit by unit between char16_t and wchar_t, which are both 16
 * bits wide here. The three text methods use CP_ACP, so their results depend on the system's
 * setting.
 */
#ifdef _WIN32

#include "platform/windows_platform.h"

#include "core/settings_codec.h"
#include "core/windows_install_location.h"
#include "platform/start_folder.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <utility>

namespace sorvanta {

namespace {

std::wstring wide(std::u16string_view s)
{
    return std::wstring(s.begin(), s.end());
}
std::u16string u16(std::wstring_view s)
{
    return std::u16string(s.begin(), s.end());
}

// A known folder's path, or empty text where the system has none.
std::u16string knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::u16string result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        result = u16(path);
    // Runs on failure too, as the path has to be freed whatever the call returned; null is
    // allowed.
    CoTaskMemFree(path);
    return result;
}

bool isFile(std::u16string_view path)
{
    const DWORD attributes = GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::vector<Volume> WindowsPlatform::volumes() const
{
    std::vector<Volume> result;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for drive A: a mask of 12 has bits 2 and 3 set and gives "c:" and "d:". The
        // lower case matches what driveOf returns.
        if (mask & (1u << i)) {
            const std::u16string drive{static_cast<char16_t>(u'a' + i), u':'};
            result.push_back({drive, drive});
        }
    }
    return result;
}

std::u16string WindowsPlatform::driveOf(std::u16string_view path) const
{
    // The drive of a path is its first character, as a designator.
    if (path.size() >= 2 && path[1] == u':')
        return {static_cast<char16_t>(path[0] | 0x20), u':'};
    // A single character is taken as a drive letter unless it is a backslash. Setting bit 0x20
    // lowers an ASCII letter, "C" (0x43) to "c" (0x63). A network path such as "\\server\share"
    // matches neither case and has no drive.
    if (path.size() == 1 && path[0] != u'\\')
        return {static_cast<char16_t>(path[0] | 0x20), u':'};
    return {};
}

DriveKind WindowsPlatform::driveKind(std::u16string_view driveText) const
{
    // GetDriveTypeW wants a root with its backslash, so "c:" and "c:\data" are both asked about as
    // "c:\".
    std::wstring root = wide(driveText.substr(0, 2));
    root += L'\\';
    static constexpr std::pair<UINT, DriveKind> kKinds[] = {
        {DRIVE_NO_ROOT_DIR, DriveKind::Missing}, {DRIVE_REMOVABLE, DriveKind::Removable},
        {DRIVE_FIXED, DriveKind::Fixed},         {DRIVE_REMOTE, DriveKind::Remote},
        {DRIVE_CDROM, DriveKind::Optical},       {DRIVE_RAMDISK, DriveKind::Memory},
    };
    const UINT type = GetDriveTypeW(root.c_str());
    for (const auto& [number, kind] : kKinds) {
        if (number == type)
            return kind;
    }
    // Reached for DRIVE_UNKNOWN and for a number the list does not hold.
    return DriveKind::Unknown;
}

std::u16string WindowsPlatform::programFolder() const
{
    // Room for the longest path Windows allows, well beyond MAX_PATH. The returned length leaves
    // out the null and is 0 on failure, which ends in empty text.
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    const auto slash = buffer.rfind(L'\\');
    if (slash == std::wstring::npos)
        return u16(buffer);
    // A root keeps its separator (C:\); any other folder loses it.
    return u16(buffer.substr(0, slash == 2 ? 3 : slash));
}

std::u16string WindowsPlatform::settingsFolder() const
{
    const std::u16string program = programFolder();
    std::u16string beside = program;
    // A program in a drive's root already has its separator ("C:\"), and a second one must not be
    // added.
    if (!beside.empty() && beside.back() != u'\\')
        beside += u'\\';
    beside += kSettingsFileName;
    // Only gathers the facts: the program's folder, whether a settings file lies beside it, the
    // Program Files folders and the roaming folder. The choice between them is made by
    // windowsSettingsFolder.
    return windowsSettingsFolder(program, isFile(beside),
                                 {knownFolder(FOLDERID_ProgramFiles), knownFolder(FOLDERID_ProgramFilesX86),
                                  knownFolder(FOLDERID_ProgramFilesX64)},
                                 knownFolder(FOLDERID_RoamingAppData));
}

std::string WindowsPlatform::startFolder() const
{
    // The namespace must be written out; the bare name would find this method and call itself
    // without end.
    return sorvanta::startFolder();
}

std::string WindowsPlatform::encodeText(std::u16string_view text) const
{
    const std::wstring w = wide(text);
    // The first call only measures. The length is passed explicitly, so no ending null is counted
    // or written, and empty text gives n = 0 and an empty result.
    const int n =
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Tells whether each character has an exact equivalent in the code page. Best fit is switched off
// here but not in encodeText, which may write a similar character for one that this method
// refuses. Nothing is converted for empty text, so it counts as encodable.
bool WindowsPlatform::canEncode(std::u16string_view text) const
{
    const std::wstring w = wide(text);
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()), nullptr, 0,
                        nullptr, &lost);
    return !lost;
}

std::u16string WindowsPlatform::decodeText(std::string_view bytes) const
{
    // Without MB_ERR_INVALID_CHARS, bytes that are invalid in the code page do not make the call
    // fail.
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return u16(out);
}

} // namespace sorvanta

#endif
