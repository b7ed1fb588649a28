// Folder names POSIX allows that a drive-letter system does not (a colon
// anywhere, bytes that are not UTF-8, CR and LF), and a start from a current
// folder that cannot be read back, through the real window over real folders.
#include "../support/window_fixture.h"

#include <QDir>
#include <QTest>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorvanta;
using namespace sorvanta::test;

class OddFolderTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        previous_ = QDir::currentPath();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        QDir::setCurrent(previous_);
    }
    void clickEntry(int index)
    {
        const int row = index + Dir1()->count() - Dir1()->subFolderCount();
        emit Dir1()->itemClicked(Dir1()->item(row));
    }
    void listNative(const std::string& folder)
    {
        form->listing().open({FolderPath::fromNative(QByteArray::fromStdString(tree.path(folder)), u'/')},
                             OpenReason::FolderClick);
        waitUntilIdle();
        ASSERT_EQ(Dir1()->nativePath(), QByteArray::fromStdString(tree.path(folder)));
    }
    void exportHere() { QTest::mouseClick(Command1(), Qt::LeftButton); }
    std::string settings() const { return tree.read("program/設定.ini"); }

private:
    QString previous_;
};

// Each row: a folder with a sub-folder; from the sub-folder, going up twice
// passes through the folder, whose own export lands in it by its raw name.
TEST_F(OddFolderTest, GoingUpAndExportingKeepTheRawName)
{
    const std::string names[] = {"colon:", "a:", "dirbad\xff", "x:\xfe:"};
    open();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        tree.file("base/" + name + "/sub/a.mp3");
        tree.file("base/" + name + "/b.mp3");
        listNative("base/" + name + "/sub");
        ASSERT_EQ(text(), QStringLiteral("a.mp3"));
        clickEntry(-1); // the listed folder: up to its parent
        EXPECT_EQ(Dir1()->nativePath().toStdString(), tree.path("base/" + name));
        EXPECT_EQ(text(), QStringLiteral("b.mp3"));
        // Every level above is one entry: the root, then each folder.
        const std::string base = tree.path("base");
        EXPECT_EQ(Dir1()->count() - Dir1()->subFolderCount(), std::count(base.begin(), base.end(), '/') + 2);
        exportHere();
        EXPECT_TRUE(Command5()->isEnabled());
        EXPECT_EQ(tree.read("base/" + name + "/" + name + ".txt"), "b.mp3\r\n");
        // 1つ前 writes into the same raw folder.
        Text1()->setText(QStringLiteral("again"));
        QTest::mouseClick(Command5(), Qt::LeftButton);
        EXPECT_EQ(tree.read("base/" + name + "/" + name + ".txt"), "again\r\n");
        clickEntry(-1);
        EXPECT_EQ(Dir1()->nativePath().toStdString(), tree.path("base"));
    }
}

TEST_F(OddFolderTest, AStartFromAFolderOfRawBytesShowsAndSavesIt)
{
    const std::string folder = tree.dir("dirbad\xff");
    tree.file("dirbad\xff/a.mp3");
    ASSERT_EQ(chdir(folder.c_str()), 0);
    Form1& f = open();
    EXPECT_EQ(Dir1()->nativePath().toStdString(), folder);
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
    f.session().shutDown();
    EXPECT_EQ(settings().substr(0, folder.size() + 4), "\"" + folder + "\"\r\n");
}

// A current folder that is gone, or deeper than the system's path limit,
// cannot be read back: the window starts in the home folder and never saves
// a relative path.
TEST_F(OddFolderTest, AStartFromAFolderThatCannotBeReadBackOpensTheHomeFolder)
{
    const std::string home = tree.dir("home");
    tree.file("home/h.mp3");
    const QByteArray previousHome = qgetenv("HOME");
    qputenv("HOME", QByteArray::fromStdString(home));
    const std::string level(250, 'd');
    struct Row {
        const char* name;
        bool (*enter)(const TempTree& tree, const std::string& level);
        void (*leave)(const TempTree& tree, const std::string& level);
    };
    const Row rows[] = {
        {"deleted",
         [](const TempTree& t, const std::string&) {
             return chdir(t.dir("gone").c_str()) == 0 && rmdir(t.path("gone").c_str()) == 0;
         },
         [](const TempTree&, const std::string&) {}},
        // Made and removed one level at a time: no call takes the whole path.
        {"deeper than the path limit",
         [](const TempTree& t, const std::string& level) {
             if (chdir(t.path().c_str()) != 0)
                 return false;
             for (int i = 0; i < 20; ++i) {
                 if (mkdir(level.c_str(), 0755) != 0 || chdir(level.c_str()) != 0)
                     return false;
             }
             return true;
         },
         [](const TempTree& t, const std::string& level) {
             for (int i = 0; i < 20 && chdir("..") == 0; ++i)
                 rmdir(level.c_str());
             (void)t;
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.enter(tree, level));
        Form1& f = open();
        EXPECT_EQ(Dir1()->path(), q(home));
        EXPECT_EQ(f.listing().currentFolder(), q(home));
        EXPECT_EQ(text(), QStringLiteral("h.mp3"));
        f.session().shutDown();
        form.reset();
        EXPECT_EQ(settings().substr(0, home.size() + 4), "\"" + home + "\"\r\n");
        row.leave(tree, level);
        std::filesystem::remove(tree.path("program/設定.ini"));
    }
    qputenv("HOME", previousHome);
}

TEST_F(OddFolderTest, AFolderNamedWithCrOrLfIsRestoredWithThePlacement)
{
    const std::string names[] = {"cr\rname", "lf\nname", "crlf\r\nname", "end\r", "pct%0D\r"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        tree.file(name + "/a.mp3");
        {
            Form1& f = open();
            listNative(name);
            f.placement().setTop(300);
            f.placement().setLeft(450);
            f.session().shutDown();
            form.reset();
        }
        Form1& f = open();
        EXPECT_EQ(Dir1()->nativePath().toStdString(), tree.path(name));
        EXPECT_EQ(text(), QStringLiteral("a.mp3"));
        EXPECT_EQ(f.placement().top(), 300);
        EXPECT_EQ(f.placement().left(), 450);
        form.reset();
    }
}
