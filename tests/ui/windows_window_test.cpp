// The real window over the real Windows platform, under Wine in the lane's
// prefix (ANSI code page 932, an empty CD-ROM drive d: and floppy drive a:):
// the drive kinds and their messages, and the listing and settings files in
// the code page, as the window meets them.
#include "../support/windows_window_fixture.h"

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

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
