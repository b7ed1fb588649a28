// UTF-8 and UTF-16 conversions for the POSIX side, where file names are bytes.
#pragma once

#include <string>
#include <string_view>

namespace sorvanta {

// Appends the UTF-16 form of `bytes`; each byte that is not part of a valid
// UTF-8 sequence becomes U+FFFD, so a name never breaks the listing.
void appendUtf8AsUtf16(std::u16string& out, std::string_view bytes);
std::u16string utf8ToUtf16(std::string_view bytes);
// The same written at `out`, which has room for bytes.size() units (never
// more are needed); returns the end of what was written.
char16_t* writeUtf8AsUtf16(char16_t* out, std::string_view bytes);

// The length of the valid UTF-8 sequence that starts at `i`, or 0 where the
// byte there is not the start of one (it then decodes to U+FFFD).
std::size_t validUtf8SequenceAt(std::string_view bytes, std::size_t i);

// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text);

bool isValidUtf8(std::string_view bytes);

} // namespace sorvanta
