#include "core/utf8_listing.h"

#include "core/listing_rule.h"
#include "core/parallel_sort.h"
#include "core/prefetch.h"
#include "core/utf.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace sorvanta {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

struct Writer {
    char* at;
    void put(char c) { *at++ = c; }
    void put(std::string_view bytes)
    {
        std::memcpy(at, bytes.data(), bytes.size());
        at += bytes.size();
    }
};

// Appends to a string with room for it all: no buffer zeroed first.
struct Appender {
    std::string& to;
    void put(char c) { to.push_back(c); }
    void put(std::string_view bytes) { to.append(bytes); }
};

std::string_view nameShown(std::string_view name, bool withExtension)
{
    if (withExtension)
        return name;
    // A '.' byte is never inside a UTF-8 sequence, valid or not: cutting at
    // it cuts the text at its last '.' too.
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

// Whether some byte of the name is to be looked at: one outside ASCII where
// such bytes are checked, a line break where breaks are shown. Nearly every
// name has none and goes out whole; eight bytes are tested at a time.
bool needsALook(std::string_view name, const Utf8Lines& lines)
{
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    const auto anyZeroByte = [](std::uint64_t w) { return ((w - ones) & ~w & highs) != 0; };
    const bool high = !lines.keepInvalidBytes, breaks = !lines.keepLineBreaks;
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, name.data() + i, sizeof w);
        if ((high && (w & highs) != 0) ||
            (breaks && (anyZeroByte(w ^ (ones * '\r')) || anyZeroByte(w ^ (ones * '\n')))))
            return true;
    }
    for (; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if ((high && byte >= 0x80) || (breaks && (byte == '\r' || byte == '\n')))
            return true;
    }
    return false;
}

template <typename Out> void putName(Out& out, std::string_view name, const Utf8Lines& lines)
{
    if (!needsALook(name, lines)) {
        out.put(name);
        return;
    }
    std::size_t from = 0; // the start of bytes that go out as they are
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x80 && !lines.keepInvalidBytes) {
            const std::size_t length = validUtf8SequenceAt(name, i);
            if (length != 0) {
                i += length;
                continue;
            }
        } else if (!((byte == '\r' || byte == '\n') && !lines.keepLineBreaks)) {
            ++i;
            continue;
        }
        out.put(name.substr(from, i - from));
        out.put(kReplacement);
        from = ++i;
    }
    out.put(name.substr(from));
}

// The entries from `first` to `last` as they stand in the whole listing.
template <typename Out>
void emit(Out& out, const NameList& names, const Utf8Lines& lines, std::size_t first, std::size_t last)
{
    const std::size_t count = names.size();
    const int width = listingNumberWidth(count);
    char digits[24];
    for (std::size_t i = first; i < last; ++i) {
        // Sorted names lie scattered in the buffer they were read into.
        if (i + 16 < last)
            prefetch(names.bytes(i + 16).data());
        if (i != 0)
            out.put(lines.entryEnd);
        if (lines.numbered) {
            std::size_t number = i + 1;
            int n = 0;
            do {
                digits[n++] = static_cast<char>('0' + number % 10);
                number /= 10;
            } while (number != 0);
            for (int k = n; k < width; ++k)
                out.put('0');
            while (n > 0)
                out.put(digits[--n]);
            out.put(' ');
        }
        out.put(lines.prefix);
        putName(out, nameShown(names.bytes(i), lines.withExtension), lines);
    }
    if (last == count && count != 0 && lines.endAfterLast)
        out.put(lines.entryEnd);
}

std::size_t roomFor(const NameList& names, const Utf8Lines& lines, std::size_t first, std::size_t last)
{
    std::size_t nameBytes = 0;
    for (std::size_t i = first; i < last; ++i)
        nameBytes += names.bytes(i).size();
    const std::size_t number =
        lines.numbered ? static_cast<std::size_t>(listingNumberWidth(names.size())) + 1 : 0;
    return (last - first) * (number + lines.prefix.size() + lines.entryEnd.size()) +
           nameBytes * kReplacement.size();
}

} // namespace

std::size_t utf8ListingRoom(const NameList& names, const Utf8Lines& lines)
{
    return roomFor(names, lines, 0, names.size());
}

char* writeUtf8Listing(char* out, const NameList& names, const Utf8Lines& lines)
{
    Writer writer{out};
    emit(writer, names, lines, 0, names.size());
    return writer.at;
}

void appendUtf8Listing(std::string& out, const NameList& names, const Utf8Lines& lines)
{
    const std::size_t count = names.size();
    const unsigned shares = sortingThreads(count);
    if (shares < 2) {
        out.reserve(out.size() + utf8ListingRoom(names, lines));
        Appender appender{out};
        emit(appender, names, lines, 0, count);
        return;
    }
    // A million lines in shares, each written by a thread of its own, then
    // put together.
    std::vector<std::string> pieces(shares);
    runShares(shares, [&](unsigned t) {
        const std::size_t first = count * t / shares, last = count * (t + 1) / shares;
        pieces[t].reserve(roomFor(names, lines, first, last));
        Appender appender{pieces[t]};
        emit(appender, names, lines, first, last);
    });
    std::size_t total = 0;
    for (const std::string& piece : pieces)
        total += piece.size();
    out.reserve(out.size() + total);
    for (const std::string& piece : pieces)
        out.append(piece);
}

} // namespace sorvanta
