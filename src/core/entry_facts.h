// An entry's size and modification time, asked of the file system only when
// a sort or a line needs them: the plain listing reads names alone.
#pragma once

#include "core/line_template.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace sorvanta {

struct EntryFacts {
    std::optional<std::uint64_t> size;
    std::optional<EntryTime> modified;
};

class EntryFactSource {
public:
    virtual ~EntryFactSource() = default;
    // The facts of `nativeName` in the folder named by its native bytes;
    // empty ones when the entry cannot be asked (gone, no access). Called
    // from several threads at once for a large folder.
    virtual EntryFacts factsOf(std::string_view nativeFolder, std::string_view nativeName) const = 0;
};

} // namespace sorvanta
