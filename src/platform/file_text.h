// The 8-bit text of the settings and listing files: the platform's encoding
// byte for byte when it holds every character, else UTF-8 with a byte-order
// mark rather than characters lost to "?". On POSIX the encoding is UTF-8 and
// holds everything, so no mark is ever written there.
#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>

namespace sorvanta {

std::string encodeFileText(const Platform& platform, std::u16string_view text);

// The reverse: a leading UTF-8 byte-order mark means UTF-8, anything else the
// platform's encoding.
std::u16string decodeFileText(const Platform& platform, std::string_view bytes);

} // namespace sorvanta
