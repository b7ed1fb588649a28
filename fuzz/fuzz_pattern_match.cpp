// The file-type pattern matcher: "*" admits every name, and a name admits a
// pattern that is itself in another letter case.
#include "core/pattern_match.h"
#include "fuzz_input.h"

#include <cstdlib>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::u16string patterns = in.text(80), name = in.text(80);
    (void)PatternList(patterns).matches(name);
    if (!PatternList(u"*").matches(name))
        std::abort();
    if (name.find_first_of(u"*;") == std::u16string::npos && !name.empty()) {
        std::u16string upper = name;
        for (auto& c : upper) {
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - 32);
        }
        if (!PatternList(upper).matches(name))
            std::abort();
    }
    return 0;
}
