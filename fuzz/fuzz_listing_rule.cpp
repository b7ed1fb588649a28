// The listing rule over fuzzed entries, flags and cut counts: N >= 1 entries
// give exactly N - 1 CR LF and no other CR or LF; no entries give no text.
#include "core/listing_rule.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <vector>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    ListingOptions options;
    options.numbered = flags & 1;
    options.fullPath = flags & 2;
    options.withExtension = flags & 4;
    options.separator = (flags & 8) ? u'\\' : u'/';
    options.cutCount = in.int16();
    const ListingMode mode = (flags & 16) ? ListingMode::SubFolders : ListingMode::Files;
    const std::u16string folder = in.text();
    std::vector<std::u16string> stored;
    while (!in.empty() && stored.size() < 200)
        stored.push_back(in.text());
    const std::vector<std::u16string_view> entries(stored.begin(), stored.end());

    const std::u16string text = buildListing(folder, mode, entries, entries, options);
    std::size_t crlf = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                std::abort();
            ++crlf;
            ++i;
        } else if (text[i] == u'\n') {
            std::abort();
        }
    }
    if (entries.empty() ? !text.empty() : crlf != entries.size() - 1)
        std::abort();
    return 0;
}
