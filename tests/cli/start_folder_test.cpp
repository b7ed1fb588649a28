// `sorvanta FOLDER` and `sorvanta FILE`: the path named at start takes the
// place of the saved folder, the saved placement still applies, and a path
// that cannot be used is named on standard error before the normal start.
#include "../support/window_fixture.h"
#include "cli/start_path.h"

#include <QDir>
#include <QProcess>

using namespace sorvanta;
using namespace sorvanta::test;

class StartFolderTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.file("Saved/saved.mp3");
        tree.file("Music/a.mp3");
        tree.file("Music/b.mp3");
        tree.file("Music/notes.txt");
        tree.file("Music/\xff.mp3");
        tree.dir("名前 と 空白");
        tree.file("名前 と 空白/曲.wav");
        // The last run closed on Saved, at 300/450, 6000 high and 9000 wide.
        tree.file("program/設定.ini", "\"" + tree.path("Saved") + "\"\r\n300\r\n450\r\n6000\r\n9000\r\n");
    }

    StartFolder resolved(const std::string& argument)
    {
        const Outcome<StartFolder> start = resolveStartPath(QByteArray::fromStdString(argument));
        EXPECT_TRUE(start) << start.reason;
        EXPECT_EQ(start.reason, "");
        return start.value.value_or(StartFolder{});
    }
};

TEST_F(StartFolderTest, FolderTakesThePlaceOfTheSavedOneAndIsSavedAtTheClose)
{
    open(resolved(tree.path("名前 と 空白")));
    EXPECT_EQ(Dir1()->path(), q(tree.path("名前 と 空白")));
    EXPECT_EQ(text(), QStringLiteral("曲.wav"));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("名前 と 空白")));
    EXPECT_EQ(form->placement().top(), 300);
    EXPECT_EQ(form->placement().left(), 450);
    EXPECT_EQ(form->placement().height(), 6000);
    EXPECT_EQ(form->placement().width(), 9000);

    form->session().shutDown();
    EXPECT_EQ(tree.read("program/設定.ini").substr(0, tree.path("名前 と 空白").size() + 2),
              "\"" + tree.path("名前 と 空白") + "\"");
}

TEST_F(StartFolderTest, FileOpensItsFolderAndIsSelectedAsADropIs)
{
    struct Row {
        const char* name;
        std::string file;
        QString selected; // empty: nothing is selected
    } rows[] = {
        {"a music file", "Music/b.mp3", QStringLiteral("b.mp3")},
        {"a name that is not UTF-8", "Music/\xff.mp3", QStringLiteral("\uFFFD.mp3")},
        {"a file outside the type group", "Music/notes.txt", QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open(resolved(tree.path(row.file)));
        EXPECT_EQ(Dir1()->path(), q(tree.path("Music")));
        EXPECT_EQ(File1()->path(), q(tree.path("Music")));
        EXPECT_TRUE(text().startsWith(QStringLiteral("a.mp3\r\nb.mp3")));
        const int selected = File1()->selectedIndex();
        if (row.selected.isEmpty())
            EXPECT_LT(selected, 0);
        else
            EXPECT_EQ(selected >= 0 ? File1()->entry(selected) : QString(), row.selected);
        form.reset();
    }
}

TEST_F(StartFolderTest, RelativePathsResolveAgainstTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(q(tree.path("Saved"))));
    const StartFolder folder = resolved("../Music/./");
    const StartFolder file = resolved("../Music//a.mp3");
    QDir::setCurrent(before);
    EXPECT_EQ(folder.nativeFolder, tree.path("Music"));
    EXPECT_EQ(folder.nativeFile, "");
    EXPECT_EQ(file.nativeFolder, tree.path("Music"));
    EXPECT_EQ(file.nativeFile, "a.mp3");
}

TEST_F(StartFolderTest, MissingPathIsNamedAndTheSavedFolderOpens)
{
    const std::string missing = tree.path("Gone");
    const Outcome<StartFolder> start = resolveStartPath(QByteArray::fromStdString(missing));
    EXPECT_FALSE(start);
    EXPECT_EQ(start.reason, "sorvanta: cannot open " + missing + ": No such file or directory");

    open(); // what the program does after the message
    EXPECT_EQ(Dir1()->path(), q(tree.path("Saved")));
    EXPECT_EQ(text(), QStringLiteral("saved.mp3"));
}

// The real program: the message comes first, then the window starts and
// stays open until it is closed.
TEST_F(StartFolderTest, ProgramStartsAfterNamingAMissingPath)
{
    const QString missing = q(tree.path("Gone"));
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(SORVANTA_BINARY), {missing});
    process.setReadChannel(QProcess::StandardError);
    ASSERT_TRUE(process.waitForStarted());
    QByteArray err;
    for (int i = 0; i < 100 && !err.contains('\n'); ++i) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
    }
    // Only the first line is ours: Qt may add its own warnings after it.
    EXPECT_EQ(QString::fromUtf8(err.left(err.indexOf('\n') + 1)),
              QStringLiteral("sorvanta: cannot open %1: No such file or directory\n").arg(missing));
    EXPECT_FALSE(process.waitForFinished(1000)) << "the window did not stay open";
    process.kill();
    process.waitForFinished();
}
