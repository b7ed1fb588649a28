// The fixed tree of the sub-folder listings: three levels below Music, a
// link back up (Jazz/loop -> ..), a link to another tree (Other), a hidden
// file and folder, a node_modules to exclude, and Locked, which the command
// line's tests make unreadable. POSIX only: the links are symbolic links.
#pragma once

#include "temp_tree.h"

#include <filesystem>

namespace sorvanta::test {

inline void makeMusicTree(const TempTree& tree)
{
    tree.file("Music/intro.mp3");
    tree.file("Music/notes.txt");
    tree.file("Music/.hidden.mp3");
    tree.file("Music/Jazz/a.mp3");
    tree.file("Music/Jazz/b.live.mp3");
    tree.file("Music/Jazz/Bebop/c.mp3");
    tree.file("Music/Jazz/Bebop/Deep/d.mp3");
    tree.file("Music/Rock/e.mp3");
    tree.file("Music/.cache/f.mp3");
    tree.file("Music/node_modules/g.mp3");
    tree.file("Music/Locked/h.mp3");
    tree.file("Elsewhere/x.mp3");
    tree.file("Elsewhere/Sub/y.mp3");
    std::filesystem::create_directory_symlink("..", tree.path("Music/Jazz/loop"));
    std::filesystem::create_directory_symlink("../Elsewhere", tree.path("Music/Other"));
}

} // namespace sorvanta::test
