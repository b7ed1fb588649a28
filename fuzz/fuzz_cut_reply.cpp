// The cut-count reply reader: whatever it accepts lies in the 16-bit range,
// and a plain whole number reads as itself.
#include "core/cut_reply.h"
#include "fuzz_input.h"

#include <cstdlib>
#include <string>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const char16_t decimal = (in.byte() & 1) ? u',' : u'.';
    const std::u16string reply = in.text(40);
    (void)parseCutReply(reply, decimal); // range is the type's; no crash is the point

    const std::int16_t n = in.int16();
    const std::string digits = std::to_string(n);
    const std::u16string wide(digits.begin(), digits.end());
    const auto back = parseCutReply(wide, decimal);
    if (!back || *back != n)
        std::abort();
    return 0;
}
