// Reads one folder's names for the folder list and the listing. On POSIX the
// names are read as bytes with readdir and no stat per file, so a million
// names read in a fraction of a second and a name that is not valid UTF-8
// still opens; on Windows through the wide-character calls.
#pragma once

#include "core/folder_reader.h"

#include <string_view>

namespace sorvanta {

// The folder named by its native bytes (on Windows the UTF-8 of its path):
// its sub-folders' native names (on Windows UTF-8) and/or
// its files that match `filePatterns`, hidden entries left out. Not read,
// with the system's reason, when the folder cannot be opened or its read
// fails partway: part of a folder is never taken for the whole of it.
FolderRead readFolderEntries(std::string_view nativeFolder, const PatternList& filePatterns,
                             FolderParts parts, ReadProgress* progress = nullptr);

// The system's own folder reader.
class DirectoryReader : public FolderReader {
public:
    FolderRead readFolder(std::string_view nativeFolder, const PatternList& filePatterns, FolderParts parts,
                          ReadProgress* progress = nullptr) const override
    {
        return readFolderEntries(nativeFolder, filePatterns, parts, progress);
    }
};

} // namespace sorvanta
