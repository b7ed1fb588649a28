// A file listing written straight from the names' bytes, for the places that
// want UTF-8 (the pane's document, the clipboard on X11, standard output):
// no name is decoded to UTF-16 and encoded back. Only the shapes that need
// no character counting come here (nothing cut); the listing rule gives the
// same text for them.
#pragma once

#include "core/name_list.h"

#include <string>
#include <string_view>

namespace sorvanta {

struct Utf8Lines {
    std::string prefix; // the bytes put in front of every name
    bool numbered = false;
    bool withExtension = true;
    bool keepInvalidBytes = false; // else each byte outside a valid UTF-8 sequence as U+FFFD
    bool keepLineBreaks = false;   // else a name's CR or LF as U+FFFD, so it keeps one line
    std::string_view entryEnd = "\r\n";
    bool endAfterLast = false; // the end after every entry, not only between them
};

// Room enough for the listing, told from the names' lengths alone (a byte
// may become the three of U+FFFD): the bytes are read once, as they are
// written.
std::size_t utf8ListingRoom(const NameList& names, const Utf8Lines& lines);
// Writes the listing at `out`, which has that room; returns its end.
char* writeUtf8Listing(char* out, const NameList& names, const Utf8Lines& lines);
// The same appended to `out`.
void appendUtf8Listing(std::string& out, const NameList& names, const Utf8Lines& lines);

} // namespace sorvanta
