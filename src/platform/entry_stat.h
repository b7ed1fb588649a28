// Sizes and modification times from the file system, one entry at a time:
// lstat's on POSIX (a link is listed as itself), the wide attribute call on
// Windows. Asked only when a sort or a line of the listing needs them.
#pragma once

#include "core/entry_facts.h"

namespace sorvanta {

class FileSystemFacts : public EntryFactSource {
public:
    EntryFacts factsOf(std::string_view nativeFolder, std::string_view nativeName) const override;
};

// The local time's offset from UTC at that moment, as the system's zone says.
std::int32_t localUtcOffset(std::int64_t secondsSinceEpoch);

} // namespace sorvanta
