// The listing as standard output carries it, for shell tools: one line end
// (or NUL) after every entry, and on POSIX every name in its own bytes, as
// `ls` and `find` print names to a pipe, so that a path read back opens.
#pragma once

#include "core/listing_engine.h"
#include "core/text_codec.h"

#include <string>
#include <string_view>

namespace sorvanta {

enum class EntryEnd { LineFeed, CarriageReturnLineFeed, Nul };

// What a shell user on this system expects.
#ifdef _WIN32
inline constexpr EntryEnd kNativeEntryEnd = EntryEnd::CarriageReturnLineFeed;
#else
inline constexpr EntryEnd kNativeEntryEnd = EntryEnd::LineFeed;
#endif

// `bytes` as UTF-16 that keeps them all: each byte outside a valid UTF-8
// sequence becomes the lone surrogate U+DC80 to U+DCFF, and with
// `keepLineBreaks` CR and LF become U+DC0D and U+DC0A, which the listing
// rule leaves alone. The listing rule then counts such a byte as one
// character.
std::u16string bytePreservingText(std::string_view bytes, bool keepLineBreaks);
// The reverse: the escapes back to their bytes, everything else as UTF-8.
std::string bytesOfPreservingText(std::u16string_view text);

// The listing of `request` (which `listing` answered) with `end` after every
// entry; names and the folder path keep their bytes on POSIX, and a name's CR
// or LF is kept only where entries end in NUL. On Windows the text is the
// platform's 8-bit text, as the export writes it.
std::string standardOutputBytes(const ListingRequest& request, const Listing& listing, EntryEnd end,
                                const TextCodec& codec);

// `text`, the listing rule's CR LF between `entries` lines, with `end` after
// every entry. A name's own CR or LF is U+FFFD there, or escaped where it is
// kept.
std::u16string withEntryEnds(std::u16string text, std::size_t entries, EntryEnd end);

// Writes everything or names the reason: "sorvanta: write error: No space
// left on device". The exit status: 0 or 1.
int writeToStandardOutput(std::string_view bytes);

} // namespace sorvanta
