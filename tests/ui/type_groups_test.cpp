// The type groups with the patterns 表示拡張子.ini adds, through the real
// window over a real folder, the example file installed with the program
// read from the source tree.
#include "../support/window_fixture.h"

#include "core/type_group_file.h"

#include <QTest>

#include <fstream>
#include <regex>
#include <sstream>

using namespace sorvanta;
using namespace sorvanta::test;

namespace {

std::string exampleFile()
{
    std::ifstream in(SORVANTA_SOURCE_DIR "/docs/examples/表示拡張子.ini", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The example with each group's line made active, as its comment tells a user.
std::string exampleEnabled()
{
    return std::regex_replace(exampleFile(), std::regex(R"(^;(\S+=))", std::regex::multiline), "$1");
}

} // namespace

class TypeGroupsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* name : {"a.FLAC", "b.flac", "c.mp3", "d.PNG", "e.heic", "f.bmp", "g.Mp4", "h.txt",
                                 "i.7Z", "j.rar", "k.pdf"})
            tree.file(std::string("Media/") + name);
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2)); }
    void startIn(const std::string& folder)
    {
        open().show();
        list(folder);
    }
};

TEST_F(TypeGroupsTest, TheEnabledExampleAddsToEveryGroupLetterCaseIgnored)
{
    const std::string groups = exampleEnabled();
    ASSERT_NE(groups, exampleFile()) << "the example has lines to enable";
    tree.file("program/表示拡張子.ini", groups);
    startIn("Media");
    EXPECT_EQ(text(), QStringLiteral("a.FLAC\r\nb.flac\r\nc.mp3")) << "音楽, the group File1 starts with";
    click(Option5());
    EXPECT_EQ(text(), QStringLiteral("d.PNG\r\ne.heic\r\nf.bmp"));
    click(Option7());
    EXPECT_EQ(text(), QStringLiteral("i.7Z\r\nj.rar"));
    click(Option8());
    EXPECT_EQ(text(), QStringLiteral("g.Mp4"));
    click(Option9());
    EXPECT_EQ(text(), QStringLiteral("k.pdf"));
    click(Option6());
    EXPECT_EQ(text(), QStringLiteral("a.FLAC\r\nb.flac\r\nc.mp3"));

    form->session().shutDown();
    EXPECT_EQ(tree.read("program/表示拡張子.ini"), groups) << "the program never writes the file";
    std::istringstream settings(tree.read("program/設定.ini"));
    int lines = 0;
    for (std::string line; std::getline(settings, line);)
        ++lines;
    EXPECT_EQ(lines, 5) << "設定.ini holds only its five lines";
}

// A portable program whose 表示拡張子.ini adds to the starting group: the
// start-up's own listing of the saved folder holds the files it adds.
TEST_F(TypeGroupsTest, TheStartUpsListingHoldsWhatTheFileAdds)
{
    tree.file("program/表示拡張子.ini", "音楽=*.flac\n");
    tree.file("program/設定.ini", "\"" + tree.path("Media") + "\"\r\n100\r\n100\r\n3000\r\n4000\r\n");
    open();
    EXPECT_EQ(text(), QStringLiteral("a.FLAC\r\nb.flac\r\nc.mp3"));
}

TEST_F(TypeGroupsTest, AsInstalledOrMissingTheGroupsAreTheirOwn)
{
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed ? "the example as installed" : "no file");
        if (installed)
            tree.file("program/表示拡張子.ini", exampleFile());
        else
            std::filesystem::remove(tree.path("program/表示拡張子.ini"));
        startIn("Media");
        EXPECT_EQ(text(), QStringLiteral("c.mp3"));
        click(Option5());
        EXPECT_EQ(text(), QStringLiteral("f.bmp"));
        click(Option7());
        EXPECT_EQ(text(), QStringLiteral("j.rar"));
        form->session().shutDown();
        form.reset();
    }
}

// A file that cannot be read as a whole still gives its good lines.
TEST_F(TypeGroupsTest, ABrokenLineLosesOnlyItself)
{
    tree.file("program/表示拡張子.ini",
              "\xEF\xBB\xBF画像=*.heic\r\n音楽=*.fl\xFF\r\n写真=*.png\r\n画像=*.PNG\r\n");
    startIn("Media");
    EXPECT_EQ(text(), QStringLiteral("c.mp3"));
    click(Option5());
    EXPECT_EQ(text(), QStringLiteral("d.PNG\r\ne.heic\r\nf.bmp"));
}

// Of a huge file, start-up reads the first kTypeGroupFileReadLimit bytes: a
// line cut there is passed over, not read as the shorter pattern.
TEST_F(TypeGroupsTest, ALineCutByTheReadLimitIsPassedOver)
{
    const std::string first = "画像=*.png\n", cut = "動画=*.mp4";
    const std::string filler(kTypeGroupFileReadLimit - first.size() - cut.size() - 2, 'x');
    tree.file("program/表示拡張子.ini", first + ";" + filler + "\n" + cut + ";*.mkv\n音楽=*.flac\n");
    startIn("Media");
    EXPECT_EQ(text(), QStringLiteral("c.mp3"));
    click(Option5());
    EXPECT_EQ(text(), QStringLiteral("d.PNG\r\nf.bmp"));
    click(Option8());
    EXPECT_EQ(text(), QString());
}
