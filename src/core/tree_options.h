// The choices of a listing that goes down into sub-folders, as the command
// line and 書式 make them.
#pragma once

#include <string>
#include <string_view>

namespace sorvanta {

struct TreeOptions {
    int depth = 0;             // levels below the listed folder that are read
    std::u16string exclusions; // names left out, in the type groups' pattern syntax
    bool hidden = false;       // hidden entries listed too
    bool followLinks = false;  // links to folders (and junctions) entered
    bool oneFileSystem = false;
    // Whether anything differs from the flat listing; the flat path lists
    // otherwise, so a listing without these choices stays what it was.
    bool chosen() const { return depth > 0 || !exclusions.empty() || hidden; }
    bool operator==(const TreeOptions&) const = default;
};

} // namespace sorvanta
