// The operating system as the window and the command line see it, one seam a
// job: reading folders, the volumes, the locations, the files on disk, the
// 8-bit text, the sizes and times of entries and the walk down sub-folders.
// Every rule that differs between Windows and POSIX is
// answered behind one of them, so the listing, navigation and export code
// stay the same on both. A front end is given the real ones; a test gives
// its own for the seams it needs to control.
#pragma once

#include "core/entry_facts.h"
#include "core/file_store.h"
#include "core/folder_reader.h"
#include "core/locations.h"
#include "core/text_codec.h"
#include "core/tree_reader.h"
#include "core/volumes.h"

namespace sorvanta {

struct Platform {
    const FolderReader& reader;
    const Volumes& volumes;
    const Locations& locations;
    const FileStore& files;
    const TextCodec& codec;
    const EntryFactSource& facts;
    const TreeReader& tree; // the walk down sub-folders
};

} // namespace sorvanta
