// The built program, copied into a program folder of its own, with a hostile
// 表示拡張子.ini beside it: `--list` still answers with the listing the file's
// patterns give.
#include "../support/program_run.h"
#include "../support/temp_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace sorvanta::test;

namespace {

class TypeGroupFileTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string program;

    void SetUp() override
    {
        program = programCopiedInto(tree.path("program"));
    }
    ProgramRun list(const std::string& folder)
    {
        return runProgram(QString::fromStdString(program),
                          {QStringLiteral("--list"), QStringLiteral("--type"), QStringLiteral("music"),
                           QString::fromStdString(folder)});
    }
};

std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

} // namespace

// 61,440 distinct patterns of one character, just under the read limit: the
// file that froze the window for seconds at every click.
TEST_F(TypeGroupFileTest, TensOfThousandsOfPatternsListWhatTheyName)
{
    std::string file = "音楽=";
    for (char32_t i = 0; i < 61440; ++i) {
        const char32_t c = 0x800 + i; // three bytes each, no surrogate
        file += utf8(c < 0xD800 ? c : c + 0x800) + ";";
    }
    ASSERT_LT(file.size(), 256u * 1024);
    tree.file("program/表示拡張子.ini", file);
    for (const std::string& name : {utf8(0x4E00), utf8(0x4E01), utf8(0x10000), std::string("x.mp3"),
                                    std::string("y.txt"), std::string("丁丁")})
        tree.file("music/" + name);
    const ProgramRun run = list(tree.path("music"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "x.mp3\n" + utf8(0x4E00) + "\n" + utf8(0x4E01) + "\n")
        << "the group's own and the file's, nothing else";
}

// "?" is any one character in the file's patterns.
TEST_F(TypeGroupFileTest, AQuestionMarkIsAnyOneCharacter)
{
    tree.file("program/表示拡張子.ini", "音楽=*.mp?;track??.flac\n");
    for (const char* name :
         {"a.mp4", "b.MP2", "c.mp", "d.mp44", "track01.flac", "track1.flac", "track曲x.flac"})
        tree.file(std::string("music/") + name);
    const ProgramRun run = list(tree.path("music"));
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toStdString(), "a.mp4\nb.MP2\ntrack01.flac\ntrack曲x.flac\n");
}
