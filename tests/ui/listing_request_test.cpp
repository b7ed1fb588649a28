// The request a rebuild makes of the controls, for a table of control states
// set by clicking the real window.
#include "../support/window_fixture.h"

#include "core/file_type_patterns.h"

#include <QTest>

using namespace sorvanta;
using namespace sorvanta::test;

// Turns the state of real widgets into a listing request and compares it field by field with a
// table. For each row a window is opened on Music, the named buttons are clicked in order, and the
// gathered control pointers go to listingRequestFromControls. The folder tree is shared by the
// rows; the window is not.
class ListingRequestTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        tree.dir("Music/Jazz");
        tree.dir("Music/Blues");
        open().show();
        list("Music");
    }

    // The controls as Form1 hands them to its controllers.
    Controls controls() const
    {
        // Gathered anew on each call, since the pointers belong to the window open now and would
        // dangle after form.reset().
        Controls c;
        c.pane = Text1();
        c.drives = Drive1();
        c.folders = Dir1();
        c.files = File1();
        c.withExtension = Option1();
        c.withoutExtension = Option2();
        c.listFolders = Option3();
        c.listFiles = option4();
        c.numbered = Check1();
        c.copy = Check2();
        c.fullPath = Check3();
        return c;
    }
};

TEST_F(ListingRequestTest, TheRequestSaysWhatTheControlsShow)
{
    struct Row {
        const char* name;
        std::vector<const char*> clicks;
        ListingMode mode;
        std::u16string_view patterns;
        bool numbered, fullPath, withExtension;
    };
    // Clicks run left to right, and the last row shows why both matter: Option10 sets the patterns
    // to *.* and Option3 then changes only the mode, so the request still carries *.*.
    const Row rows[] = {
        {"first start", {}, ListingMode::Files, kInitialPatterns, false, false, true},
        {"numbered, full path", {"Check1", "Check3"}, ListingMode::Files, kInitialPatterns, true, true, true},
        {"without extension", {"Option2"}, ListingMode::Files, kInitialPatterns, false, false, false},
        {"pictures", {"Option5"}, ListingMode::Files, kFileTypeGroups[0].patterns, false, false, true},
        {"all files, then sub-folders",
         {"Option10", "Option3"},
         ListingMode::SubFolders,
         u"*.*",
         false,
         false,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new window per row, so that one row's clicks, such as Check1, do not carry over into
        // the next.
        form.reset();
        open().show();
        list("Music");
        for (const char* name : row.clicks)
            QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton, {}, QPoint(4, 4));

        // The cut count is no control's state: 3 goes in as an argument and must come back in
        // options.cutCount.
        const ListingRequest r = listingRequestFromControls(controls(), 3, u'/');
        EXPECT_EQ(r.folder, u16(q(tree.path("Music"))));
        EXPECT_EQ(r.nativeFolder, tree.path("Music"));
        EXPECT_EQ(r.mode, row.mode);
        EXPECT_EQ(r.filePatterns, row.patterns);
        EXPECT_EQ(r.options.numbered, row.numbered);
        EXPECT_EQ(r.options.fullPath, row.fullPath);
        EXPECT_EQ(r.options.withExtension, row.withExtension);
        EXPECT_EQ(r.options.cutCount, 3);
        // Only a sub-folder listing carries the folder list's entries.
        ASSERT_EQ(r.subFolders.has_value(), row.mode == ListingMode::SubFolders);
        if (r.subFolders) {
            // SetUp makes Jazz before Blues, so the expected order is by name, not by creation.
            EXPECT_EQ(*r.subFolders, (std::vector<std::u16string>{u16(q(tree.path("Music/Blues"))),
                                                                  u16(q(tree.path("Music/Jazz")))}));
        }
    }
}
