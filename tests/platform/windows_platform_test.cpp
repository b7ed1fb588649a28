// The Windows half of the platform layer on a real Windows API (Wine in the
// lane): drive kinds, the settings probe, and the ANSI code page 932 texts of
// the settings and listing files.
#include "core/file_text.h"
#include "core/settings_codec.h"
#include "core/system_reason.h"
#include "platform/windows_platform.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <random>

using namespace sorvanta;

namespace {

// GetACP gives the code page this process runs with, so the answer depends on the locale of the
// run. Tests with fixed code page 932 bytes ask here first and skip elsewhere.
bool codePage932()
{
    return GetACP() == 932;
}

// Gives an empty path when the shell cannot name the folder, so a caller must check for that
// before joining anything to it.
std::filesystem::path knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::filesystem::path result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        result = path;
    // The shell allocates the string and the caller frees it, after a failure too; freeing null
    // does nothing.
    CoTaskMemFree(path);
    return result;
}

std::filesystem::path thisProgramsFolder()
{
    // 32768 characters hold the longest path Windows allows and its terminator. The call returns
    // the length without the terminator, so the resize cuts the buffer to the bare path.
    std::wstring buffer(32768, L'\0');
    buffer.resize(GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size())));
    return std::filesystem::path(buffer).parent_path();
}

// Runs `program` and returns what it wrote to its standard output.
std::string outputOf(const std::filesystem::path& program)
{
    // TRUE makes both pipe ends inheritable, which the write end needs to reach the child.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return "(no pipe)";
    // The read end is ours alone, so it is taken out of the inheritance again before the child
    // starts.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, hence a buffer of our own. The quotes keep a
    // path with spaces, as under Program Files, one argument.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    // Our copy of the write end must go before the reading starts: while it is open the pipe never
    // reports its end, and the loop below would wait forever.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[512];
        DWORD n = 0;
        // Reads until the child's end closes, and only then waits for the process; waiting first
        // could hang both once the output fills the pipe. The chunk has no terminator, so exactly
        // n bytes are appended.
        while (ReadFile(readEnd, chunk, sizeof chunk, &n, nullptr) && n > 0)
            output.append(chunk, n);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    } else {
        // Stands in for the output, so that a failed start shows up in the caller's comparison.
        output = "(not started)";
    }
    CloseHandle(readEnd);
    return output;
}

std::string utf8(const std::filesystem::path& path)
{
    // A char8_t string does not convert to std::string, so its bytes are copied over unchanged.
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

} // namespace

TEST(WindowsPlatform, DriveKinds)
{
    WindowsPlatform platform;
    EXPECT_EQ(platform.driveKind(u"c:"), DriveKind::Fixed);
    if (!std::getenv("SORVANTA_WINE_DRIVES"))
        GTEST_SKIP() << "drives d: (cdrom) and a: (floppy) are configured only by the Windows lane";
    EXPECT_EQ(platform.driveKind(u"d:"), DriveKind::Optical);
    EXPECT_EQ(platform.driveKind(u"a:"), DriveKind::Removable);
    EXPECT_EQ(platform.driveKind(u"q:"), DriveKind::Missing);
}

TEST(WindowsPlatform, DrivesAndProgramFolder)
{
    WindowsPlatform platform;
    bool hasC = false;
    for (const Volume& v : platform.volumes())
        hasC = hasC || v.driveText == u"c:";
    EXPECT_TRUE(hasC);
    EXPECT_EQ(platform.driveOf(u"C:\\Data\\x"), u"c:");
    EXPECT_EQ(platform.driveOf(u"\\\\server\\share"), u"");
    const std::u16string program = platform.programFolder();
    // Guards the index below: program[1] needs at least two characters.
    ASSERT_GE(program.size(), 2u);
    EXPECT_EQ(program[1], u':');
    // Only a drive's root, three characters as in "C:\", may end in a backslash.
    EXPECT_TRUE(program.size() == 3 || program.back() != u'\\');
}

TEST(WindowsPlatform, SettingsProbe)
{
    WindowsPlatform platform;
    const auto folder = std::filesystem::temp_directory_path() / L"sorvanta-probe";
    std::filesystem::create_directories(folder);
    const auto file = folder / L"設定.ini";
    // A file left by an aborted run would make the first check below fail.
    std::filesystem::remove(file);
    const std::string path = utf8(file);
    const FileStore& files = platform.seams().files;
    EXPECT_FALSE(files.isFile(path));
    // Made through the wide API: mingw's std::ofstream cannot open a name
    // outside the code page.
    const HANDLE h =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Opened with share mode 0, the file would refuse other opens until this handle is closed.
    CloseHandle(h);
    EXPECT_TRUE(files.isFile(path));
    EXPECT_FALSE(files.isFile(utf8(folder))); // a folder is no settings file
    std::filesystem::remove_all(folder);
}

TEST(WindowsPlatform, CodePage932ByteForByte)
{
    if (!codePage932())
        GTEST_SKIP() << "the ANSI code page is " << GetACP()
                     << ", not 932 (the lane sets LC_ALL=ja_JP.UTF-8)";
    WindowsPlatform platform;
    struct Row {
        std::u16string_view text;
        std::string bytes;
    };
    // The rows cover two-byte characters, a one-byte katakana and a mix with ASCII: the last text
    // has five characters and takes 3 + 4 = 7 bytes.
    const Row rows[] = {
        {u"日本語", "\x93\xFA\x96\x7B\x8C\xEA"},
        {u"ｱ", "\xB1"},
        {u"表", "\x95\x5C"}, // a trail byte that is the ASCII "\"
        {u"C:\\音楽", "C:\\\x89\xB9\x8A\x79"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_TRUE(platform.canEncode(row.text));
        EXPECT_EQ(platform.encodeText(row.text), row.bytes);
        EXPECT_EQ(platform.decodeText(row.bytes), row.text);
    }
    // The code page has no é; a lossy conversion could pass off a plain e for it, so the answer
    // must be no rather than a near match.
    EXPECT_FALSE(platform.canEncode(u"café"));
    EXPECT_FALSE(platform.canEncode(u"😀"));
}

namespace {

// The words of a system that speaks code page 932, as FormatMessageA gives them.
class CodePage932Words : public std::error_category {
public:
    const char* name() const noexcept override { return "cp932"; }
    // Gives the same sentence for every code, so the 5 passed by the test has no influence on the
    // text.
    std::string message(int) const override
    {
        return "\x83\x41\x83\x4E\x83\x5A\x83\x58\x82\xAA\x8B\x91\x94\xDB\x82\xB3\x82\xEA\x82\xDC\x82\xB5"
               "\x82\xBD\x81\x42";
    }
};

// Strips line ends, spaces and full stops from the end only: "Denied.\r\n" becomes "Denied", while
// a stop inside the text stays.
std::u16string trimmed(std::u16string text)
{
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n' ||
                             text.back() == u'.' || text.back() == u'。'))
        text.pop_back();
    return text;
}

// The system's own words for a code, read wide: no code page in the way.
std::u16string wideWords(DWORD code)
{
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer, hence the cast of the
    // pointer's address. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are
    // passed.
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // On failure n is 0 and the buffer null, which gives an empty string.
    std::u16string words(buffer, buffer + n);
    LocalFree(buffer);
    return words;
}

} // namespace

// A sub-folder's reason is shown in the words the system gave, decoded
// from the ANSI code page they come in, not taken for UTF-8.
TEST(WindowsPlatform, SystemReasonsAreReadInTheAnsiCodePage)
{
    if (!codePage932())
        GTEST_SKIP() << "the ANSI code page is " << GetACP()
                     << ", not 932 (the lane sets LC_ALL=ja_JP.UTF-8)";
    const WindowsPlatform platform;
    // An error_code only points to its category, so the category has to outlive it.
    static const CodePage932Words japanese;
    EXPECT_EQ(systemReasonText(std::error_code(5, japanese), platform), u"アクセスが拒否されました。");

    for (const DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_NOT_READY,
                             ERROR_SHARING_VIOLATION, ERROR_NETNAME_DELETED}) {
        SCOPED_TRACE(code);
        const std::u16string wide = trimmed(wideWords(code));
        // Without this, two empty texts would compare equal and the check would prove nothing.
        ASSERT_FALSE(wide.empty());
        EXPECT_EQ(trimmed(systemReasonText(std::error_code(static_cast<int>(code), std::system_category()),
                                           platform)),
                  wide);
    }
}

TEST(WindowsPlatform, SettingsAndListingFilesUnderCodePage932)
{
    if (!codePage932())
        GTEST_SKIP() << "the ANSI code page is not 932";
    WindowsPlatform platform;
    const Placement p{1, 2, 3, 4};
    // The folder comes first in quotes, then the four placement numbers, each on its own line. The
    // trail byte 5C right before the closing quote must be neither doubled nor taken as an escape.
    EXPECT_EQ(encodeSettingsText(platform, u"C:\\表", p), "\"C:\\\x95\x5C\"\r\n1\r\n2\r\n3\r\n4\r\n");
    EXPECT_EQ(encodeFileText(platform, u"表.mp3\r\n"), "\x95\x5C.mp3\r\n");

    // A name the code page cannot hold: UTF-8 with a mark, read back unchanged.
    const std::string settings = encodeSettingsText(platform, u"C:\\café", p);
    EXPECT_EQ(settings.substr(0, 3), "\xEF\xBB\xBF");
    SettingsReader reader(settings);
    const auto line = reader.nextLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(reader.hadByteOrderMark());
    EXPECT_EQ(decodeSettingsFolder(platform, *unquoteFolderLine(*line), true), u"C:\\café");

    const std::string listing = encodeFileText(platform, u"😀.mp3\r\n");
    EXPECT_EQ(listing.substr(0, 3), "\xEF\xBB\xBF");
    // The mark is gone after decoding, and the line end comes back as written.
    EXPECT_EQ(decodeFileText(platform, listing), u"😀.mp3\r\n");
}

// The program itself, copied into an installed and a portable folder, says
// where it keeps its settings.
TEST(WindowsPlatform, SettingsOfAnInstalledAndOfAPortableProgram)
{
    const auto probe = thisProgramsFolder() / L"settings_folder_probe.exe";
    ASSERT_TRUE(std::filesystem::exists(probe)) << utf8(probe);
    const auto programFiles = knownFolder(FOLDERID_ProgramFiles);
    const auto appData = knownFolder(FOLDERID_RoamingAppData);
    ASSERT_FALSE(programFiles.empty());
    ASSERT_FALSE(appData.empty());

    // The random number keeps runs apart, so the removal at the end touches only this run's
    // folders.
    const std::wstring unique = L"sorvanta-" + std::to_wstring(std::random_device()());
    const auto installed = programFiles / unique;
    // The Japanese folder name also checks that the probe prints its path in UTF-8.
    const auto portable = std::filesystem::temp_directory_path() / unique / L"持ち運び";
    std::error_code ec;
    // Writing here usually takes administrator rights; the error code turns a refusal into a skip
    // instead of an exception.
    std::filesystem::create_directories(installed, ec);
    if (ec)
        GTEST_SKIP() << "Program Files cannot be written here (" << ec.message() << ")";
    std::filesystem::create_directories(portable);
    std::filesystem::copy_file(probe, installed / L"sorvanta.exe");
    std::filesystem::copy_file(probe, portable / L"sorvanta.exe");

    // The whole output is compared, so even a trailing line end from the probe would fail this.
    EXPECT_EQ(outputOf(installed / L"sorvanta.exe"), utf8(appData / L"Sorvanta"));
    EXPECT_EQ(outputOf(portable / L"sorvanta.exe"), utf8(portable));

    // Settings that an earlier version kept beside the installed program stay
    // in use there.
    const HANDLE settings = CreateFileW((installed / L"設定.ini").c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(settings, INVALID_HANDLE_VALUE);
    CloseHandle(settings);
    EXPECT_EQ(outputOf(installed / L"sorvanta.exe"), utf8(installed));

    std::filesystem::remove_all(installed);
    // The parent is the unique folder in the temporary directory, so both levels go.
    std::filesystem::remove_all(portable.parent_path());
}
