// The natural order is a consistent comparison: antisymmetric, zero only for
// identical texts, and never a crash on any pair of texts. Half the inputs
// spell their texts from letters that have case in many scripts, both widths
// of digits and surrogate pairs, which raw units would seldom bring together.
#include "core/natural_order.h"
#include "core/natural_sort.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace sorvanta;

namespace {

constexpr std::u16string_view kAlphabet[] = {
    u"a", u"A", u"z",  u"0",          u"9",          u"０",         u"１",         u"９",     u".",
    u" ", u"-", u"ß",  u"ẞ",          u"K",          u"k",          u"K",          u"Č",      u"č",
    u"Ł", u"ł", u"ǅ",  u"Ǆ",          u"ǆ",          u"Σ",          u"σ",          u"ς",      u"Ё",
    u"ё", u"Ґ", u"ґ",  u"Ａ",         u"ａ",         u"Ա",          u"ա",          u"Ᏸ",      u"ᏸ",
    u"µ", u"μ", u"曲", u"\U00010400", u"\U00010428", u"\U0001E900", u"\U0001E922", u"\xD801", u"\xDC28"};

std::u16string alphabetText(fuzz::Input& in)
{
    std::u16string out;
    for (std::uint8_t n = in.byte() % 24; n > 0 && !in.empty(); --n)
        out += kAlphabet[in.byte() % std::size(kAlphabet)];
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const bool letters = in.byte() & 1;
    auto text = [&] { return letters ? alphabetText(in) : in.text(); };
    const std::u16string a = text(), b = text(), c = text();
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
