// The real window over the real Windows platform, under Wine in the lane's
// prefix (ANSI code page 932, an empty CD-ROM drive d: and floppy drive a:):
// the drive kinds and their messages, and the listing and settings files in
// the code page, as the window meets them. Only the program and settings
// folders are fixed, so nothing is written beside the test program.
#include "../support/fakes.h"

#include "platform/windows_platform.h"
#include "ui/form1.h"
#include "ui/qt_screens.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

namespace fs = std::filesystem;

QString qpath(const fs::path& p)
{
    return QString::fromStdWString(p.wstring());
}

std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// UTF-8 in, the ANSI code page's bytes out, as a Japanese Windows writes them.
std::string inCodePage(const std::string& utf8)
{
    const std::wstring w = QString::fromStdString(utf8).toStdWString();
    const int n =
        WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), bytes.data(), n, nullptr, nullptr);
    return bytes;
}

class FixedFolders : public WindowsPlatform {
public:
    explicit FixedFolders(std::u16string folder) : folder_(std::move(folder)) {}
    std::u16string programFolder() const override { return folder_; }
    std::u16string settingsFolder() const override { return folder_; }

private:
    std::u16string folder_;
};

class WindowsWindowTest : public ::testing::Test {
protected:
    fs::path root;
    std::unique_ptr<FixedFolders> platform;
    ScriptedDialogs dialogs;
    RecordingClipboard clipboard;
    QtScreens screens; // the program's own
    std::unique_ptr<Form1> form;

    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 932u) << "the lane's prefix runs in code page 932";
        root = fs::temp_directory_path() / (L"sorvanta-" + std::to_wstring(std::random_device()()));
        fs::create_directories(root / L"program");
        platform = std::make_unique<FixedFolders>(qpath(root / L"program").toStdU16String());
    }
    void TearDown() override
    {
        if (form) {
            form->session().shutDown();
            form.reset();
        }
        // As in the program, a read the closed window left may still finish.
        static auto* const kept = new std::vector<std::unique_ptr<FixedFolders>>;
        kept->push_back(std::move(platform));
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path file(const fs::path& relative)
    {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary).put('x');
        return root / relative;
    }
    Form1& open()
    {
        form = std::make_unique<Form1>(platform->seams(), screens, dialogs, clipboard);
        form->show();
        waitUntilIdle();
        return *form;
    }
    // The window shows before its folder is read: wait for the listing.
    void waitUntilIdle()
    {
        for (int i = 0; i < 2000 && form->listing().reading(); ++i) {
            QSignalSpy ended(&form->listing(), &ListingController::readingEnded);
            ended.wait(10);
        }
        EXPECT_FALSE(form->listing().reading()) << "a read never ended";
    }
    template <typename T> T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no control named " << name;
        return found;
    }
    void list(const fs::path& folder)
    {
        form->listing().open({FolderPath::fromText(qpath(folder), u'\\')}, OpenReason::FolderClick);
        waitUntilIdle();
        ASSERT_EQ(form->listing().currentFolder(), qpath(folder));
    }
    // The user's pick of a drive.
    bool pickDrive(DriveChooser* drives, const QString& drive)
    {
        if (!drives->setDrive(drive))
            return false;
        emit drives->activated(drives->currentIndex());
        waitUntilIdle();
        return true;
    }
};

TEST_F(WindowsWindowTest, TheDrivesOfThePrefixAndTheMessagesOfTheEmptyOnes)
{
    open();
    DriveChooser* drives = control<DriveChooser>("Drive1");
    QStringList shown;
    for (int i = 0; i < drives->count(); ++i)
        shown << drives->itemText(i);
    for (const char* drive : {"a:", "c:", "d:"})
        EXPECT_TRUE(shown.contains(QLatin1String(drive)))
            << drive << " in " << shown.join(u' ').toStdString();

    struct Row {
        const char* drive;
        QStringList messages;
    };
    const Row rows[] = {
        {"d:", {"message|CD-ROMは入っていません|空です|critical"}},
        {"a:", {"message|フロッピーは入っていません|空です|critical"}},
    };
    const fs::path music = file(L"音楽\\曲.mp3").parent_path();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.drive);
        list(music);
        dialogs.log.clear();
        ASSERT_TRUE(pickDrive(drives, QLatin1String(row.drive)));
        EXPECT_EQ(dialogs.log, row.messages);
        // Back on the program's drive, which is ready.
        EXPECT_EQ(drives->drive(), qpath(root).left(2).toLower());
    }
}

TEST_F(WindowsWindowTest, TheExportIsInTheCodePageWithUtf8ForNamesOutsideIt)
{
    struct Row {
        const wchar_t* folder;
        const wchar_t* names[2];
        std::string expected;
    };
    const Row rows[] = {
        {L"曲集", {L"b.mp3", L"朝の光.mp3"}, inCodePage("b.mp3\r\n朝の光.mp3\r\n")},
        {L"歌",
         {L"b.mp3", L"café.mp3"},
         "\xEF\xBB\xBF"
         "b.mp3\r\ncafé.mp3\r\n"},
    };
    open();
    for (const Row& row : rows) {
        SCOPED_TRACE(QString::fromWCharArray(row.folder).toStdString());
        for (const wchar_t* name : row.names)
            file(fs::path(row.folder) / name);
        list(root / row.folder);
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        const fs::path written = root / row.folder / (std::wstring(row.folder) + L".txt");
        EXPECT_EQ(readBytes(written), row.expected);
    }
}

TEST_F(WindowsWindowTest, TheSettingsFileNamesTheFolderInTheCodePage)
{
    const fs::path music = file(L"音楽\\曲.mp3").parent_path();
    open();
    list(music);
    form->session().shutDown();
    const std::string settings = readBytes(root / L"program" / L"設定.ini");
    EXPECT_NE(settings.find(inCodePage(qpath(music).toStdString())), std::string::npos) << settings;
}

} // namespace
