// Drops built as real drag-enter, drag-move and drop events on the folder list.
#include "../support/window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorvanta;
using namespace sorvanta::test;

// Sends synthetic drag events to the folder list and checks what the window then shows: listed
// folder, text, selected file and drive. Every test starts with Elsewhere listed, so a drop that
// should do nothing can be told from one that moved the window. Whether the drag was accepted and
// whether the drop had an effect are checked separately, because a drop can be accepted and still
// change nothing.
class DropTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // These two names differ only in case, so selecting a dropped file by a case-insensitive
        // match could pick the wrong one. The tree needs a case-sensitive file system.
        tree.file("Data/song.mp3");
        tree.file("Data/Song.mp3");
        tree.file("Data/notes.txt");
        tree.file("Photos/a.mp3");
        tree.file("Elsewhere/x.mp3");
        open().show();
        list("Elsewhere");
    }

    // Sends the three events in order; true when the drag was accepted.
    bool drop(QMimeData* data)
    {
        // Qt delivers a scroll area's drag events to its viewport, not to the outer widget.
        QWidget* target = Dir1()->viewport();
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        // A refused enter ends the drag, so no move or drop is sent after it.
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        return true;
    }
    bool dropFiles(const QList<QUrl>& urls)
    {
        // May live on the stack: sendEvent returns only after the handlers have run.
        QMimeData data;
        data.setUrls(urls);
        return drop(&data);
    }
    QUrl file(const std::string& relative) const { return QUrl::fromLocalFile(q(tree.path(relative))); }
    void expectUnchanged()
    {
        EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Elsewhere")));
        EXPECT_EQ(text(), QStringLiteral("x.mp3"));
    }
};

TEST_F(DropTest, OneFolderOpensAndIsListed)
{
    EXPECT_TRUE(dropFiles({file("Photos")}));
    EXPECT_EQ(Dir1()->path(), q(tree.path("Photos")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Photos")));
    EXPECT_EQ(text(), QStringLiteral("a.mp3"));
}

TEST_F(DropTest, OneFileOpensItsFolderAndSelectsItsExactEntry)
{
    EXPECT_TRUE(dropFiles({file("Data/song.mp3")}));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Data")));
    ASSERT_GE(File1()->selectedIndex(), 0);
    EXPECT_EQ(File1()->entry(File1()->selectedIndex()), QStringLiteral("song.mp3"));
    EXPECT_EQ(File1()->currentName(), QStringLiteral("song.mp3"));

    // The folder is already listed here, so the selection itself must move from song.mp3 to
    // Song.mp3.
    EXPECT_TRUE(dropFiles({file("Data/Song.mp3")}));
    EXPECT_EQ(File1()->entry(File1()->selectedIndex()), QStringLiteral("Song.mp3"));
}

TEST_F(DropTest, AFileOutsideTheFilterOpensItsFolderWithNothingSelected)
{
    EXPECT_TRUE(dropFiles({file("Data/notes.txt")}));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Data")));
    EXPECT_EQ(File1()->selectedIndex(), -1);
}

TEST_F(DropTest, WhatIsNotExactlyOneLocalNameChangesNothing)
{
    EXPECT_FALSE(dropFiles({file("Data/song.mp3"), file("Photos")}));
    expectUnchanged();
    EXPECT_FALSE(dropFiles({QUrl(QStringLiteral("https://example.org/a.mp3"))}));
    expectUnchanged();
    // Two names, one of them remote, are two names all the same.
    EXPECT_FALSE(dropFiles({QUrl(QStringLiteral("http://example.org/a.mp3")), file("Photos")}));
    expectUnchanged();
    QMimeData both;
    // The local folder comes first this time: a receiver that looked only at the first URL would
    // open Photos.
    both.setUrls({file("Photos"), QUrl(QStringLiteral("http://example.org/a.mp3"))});
    emit Dir1()->dropped(&both); // even handed over without the drag's own check
    expectUnchanged();
    QMimeData textOnly;
    // A path as plain text carries no URL list, so it is refused even though the folder exists.
    textOnly.setText(q(tree.path("Photos")));
    EXPECT_FALSE(drop(&textOnly));
    expectUnchanged();
}

TEST_F(DropTest, APathThatIsGoneIsIgnored)
{
    const QUrl gone = file("Photos/a.mp3");
    std::filesystem::remove(tree.path("Photos/a.mp3"));
    // Accepted because the drag carries one local name; that the file is gone matters only at the
    // drop.
    EXPECT_TRUE(dropFiles({gone}));
    expectUnchanged();
}

TEST_F(DropTest, ADroppedFileOnAnotherVolumeChangesTheDrive)
{
    platform->volumes_.push_back({u16(q(tree.path("Data"))), u"data"});
    Drive1()->setVolumes(platform->volumes_);
    // Lists a folder outside the new volume, so the drive checked below comes from the drop.
    list("Elsewhere");
    EXPECT_TRUE(dropFiles({file("Data/song.mp3")}));
    EXPECT_EQ(Drive1()->drive(), q(tree.path("Data")));
    EXPECT_EQ(form->listing().currentFolder(), q(tree.path("Data")));
}

// A file in a folder that may be looked into but not read, on another
// volume: the drop changes nothing, the drive included. Root reads any folder,
// so as root the drop is made with another user's rights.
TEST_F(DropTest, AFileFromAnUnreadableFolderOnAnotherVolumeMovesNothing)
{
    platform->volumes_.push_back({u16(q(tree.path("Vol"))), u"vol"});
    Drive1()->setVolumes(platform->volumes_);
    tree.file("Vol/locked/song.mp3");
    // Had the drive moved to Vol, its listing would show open.mp3 instead of x.mp3.
    tree.file("Vol/open.mp3");
    // Group and others may pass through but not list: the file can be found by name, its folder
    // cannot be read.
    chmod(tree.path("Vol/locked").c_str(), 0711);
    // The other user must get through the tree's root, or the file would merely seem missing.
    chmod(tree.path().c_str(), 0755);
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // Changes only the effective user; the real one stays root, which lets the rights be taken
        // back after the drop.
        ASSERT_EQ(seteuid(65534), 0);
    }
    const bool accepted = dropFiles({file("Vol/locked/song.mp3")});
    if (asRoot) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(Drive1()->drive(), QStringLiteral("/"));
    expectUnchanged();
    chmod(tree.path("Vol/locked").c_str(), 0755);
}
