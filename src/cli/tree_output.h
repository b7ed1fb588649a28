// `sorvanta --list` down into sub-folders (--depth, --exclude, --hidden,
// --follow, --one-file-system): the walk's lines ended as standard output
// or the export ends them, and a line on standard error for each
// sub-folder that could not be read.
#pragma once

#include "cli/command_line.h"
#include "core/listing_engine.h"
#include "core/outcome.h"
#include "core/platform.h"

#include <string>
#include <vector>

namespace sorvanta {

struct TreeBytes {
    std::string bytes;
    std::vector<std::string> warnings; // "sorvanta: cannot read folder …: Permission denied"
};

// Fails, with the line that says why, only when the listed folder itself
// cannot be read or a name cannot be encoded.
Outcome<TreeBytes> treeListingBytes(const ListArguments& list, const ListingRequest& request,
                                    const Platform& platform);

} // namespace sorvanta
