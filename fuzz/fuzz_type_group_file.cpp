// The type group file reader over arbitrary bytes: never a crash; every
// pattern it adds is a non-empty piece without ";" or a control character;
// lines count on their own, so two files joined add what each adds; and a
// group's list still holds its own patterns first.
#include "core/pattern_match.h"
#include "core/type_group_file.h"

#include <cstdlib>
#include <string>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TypeGroupAdditions whole = readTypeGroupFile(bytes);
    for (std::size_t g = 0; g < whole.size(); ++g) {
        for (const std::u16string& pattern : whole[g]) {
            if (pattern.empty() || pattern.find(u';') != std::u16string::npos)
                std::abort();
            for (const char16_t c : pattern) {
                if (c < 0x20 && c != u'\t')
                    std::abort();
            }
        }
        const std::u16string list = typeGroupPatterns(g, whole);
        if (!list.starts_with(kFileTypeGroups[g].patterns))
            std::abort();
        // A file name the group's own patterns admit is still admitted.
        const std::u16string name = u"x" + std::u16string(kFileTypeGroups[g].patterns.substr(1, 4));
        if (PatternList(kFileTypeGroups[g].patterns).matches(name) && !PatternList(list).matches(name))
            std::abort();
    }

    // Split where a line ends: the two halves add what the whole does (a
    // byte-order mark counts only at the start of a file).
    const std::size_t split = bytes.find('\n', size / 2);
    if (split == std::string_view::npos || bytes.substr(split + 1).starts_with("\xEF\xBB\xBF"))
        return 0;
    const TypeGroupAdditions first = readTypeGroupFile(bytes.substr(0, split + 1));
    const TypeGroupAdditions second = readTypeGroupFile(bytes.substr(split + 1));
    for (std::size_t g = 0; g < whole.size(); ++g) {
        auto joined = first[g];
        joined.insert(joined.end(), second[g].begin(), second[g].end());
        if (joined != whole[g])
            std::abort();
    }
    return 0;
}
