// The natural order is a consistent comparison: antisymmetric, zero only for
// identical texts, and never a crash on any pair of texts.
#include "core/natural_order.h"
#include "core/natural_sort.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::u16string a = in.text(), b = in.text(), c = in.text();
    const int ab = naturalCompare(a, b), ba = naturalCompare(b, a);
    if ((ab < 0) != (ba > 0) || (ab == 0) != (a == b) || naturalCompare(a, a) != 0)
        std::abort();
    if (ab < 0 && naturalCompare(b, c) < 0 && naturalCompare(a, c) >= 0)
        std::abort(); // transitive, as std::sort needs
    // Sort keys agree with the comparison wherever they differ.
    std::string ka, kb;
    appendNaturalKey(ka, a);
    appendNaturalKey(kb, b);
    const int k = ka.compare(kb);
    if (k != 0 && (k < 0) != (ab < 0))
        std::abort();
    // The sort over many names puts the three in the comparison's order.
    const std::u16string_view names[] = {a, b, c};
    const std::vector<std::uint32_t> order = naturalSortOrder(names);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        if (naturalCompare(names[order[i]], names[order[i + 1]]) > 0)
            std::abort();
    }
    return 0;
}
