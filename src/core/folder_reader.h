// The seam through which the listing reads a folder: the real reader is the
// platform's (readdir, the wide Win32 calls); a test may wrap it to log or
// stall the reads. Nothing else of the platform is needed to list.
#pragma once

#include "core/name_list.h"
#include "core/pattern_match.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sorvanta {

// What one read of a folder collects.
enum class FolderParts { SubFolders, Files, Both };

// Lets another thread follow a long read and stop it: the reader counts the
// entries it has seen and gives up, reporting the folder as not read, once
// `cancelled` is set.
struct ReadProgress {
    std::atomic<bool> cancelled{false};
    std::atomic<std::size_t> entries{0};
    std::atomic<std::size_t> folders{0}; // read so far, by a walk down sub-folders
    std::atomic<bool> folderRead{false}; // set by the engine: what is left needs no file system
};

struct FolderContents {
    std::vector<std::string> subFolders; // native names, in the folder's own order
    NameList files;                      // matching file names, in the folder's own order
};

// A read's outcome: the folder's contents, or why there are none. Part of a
// folder is never taken for the whole of it, so a read that breaks off or is
// cancelled holds nothing.
struct FolderRead {
    bool read = false;
    FolderContents contents; // empty unless read
    std::error_code reason;  // the system's reason for a failed read, when it gave one

    static FolderRead failed(std::error_code reason = {}) { return {false, {}, reason}; }
};

class FolderReader {
public:
    virtual ~FolderReader() = default;
    // One read of the folder named by its native bytes, hidden entries left
    // out. `progress`, when given, is counted and its cancel honoured.
    virtual FolderRead readFolder(std::string_view nativeFolder, const PatternList& filePatterns,
                                  FolderParts parts, ReadProgress* progress = nullptr) const = 0;
};

} // namespace sorvanta
