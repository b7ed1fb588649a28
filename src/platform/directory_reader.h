// Reads one folder's names for the folder list and the listing. On POSIX the
// names are read as bytes with readdir and no stat per file, so a million
// names read in a fraction of a second and a name that is not valid UTF-8
// still opens; on Windows through the wide-character calls.
#pragma once

#include "core/platform.h"

#include <string_view>

namespace sorvanta {

// The folder named by its native bytes (on Windows the UTF-8 of its path):
// its sub-folders' native names (on Windows UTF-8) and/or
// its files that match `filePatterns`, hidden entries left out. False when
// the folder cannot be opened or its read fails partway, with nothing in
// `out` but the system's reason in `out.error`: part of a folder is never
// taken for the whole of it.
bool readFolderEntries(std::string_view nativeFolder, const PatternList& filePatterns, FolderParts parts,
                       FolderContents& out);

} // namespace sorvanta
