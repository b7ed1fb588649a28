#include "cli/standard_output.h"

#include "core/file_text.h"
#include "core/listing_rule.h"
#include "core/path_functions.h"
#include "core/utf.h"
#include "core/utf8_listing.h"
#include "platform/output_pipe.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace sorvanta {

namespace {

constexpr char16_t kByteEscape = 0xDC00;

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `i` with its code point, or 0.
std::size_t validSequence(std::string_view bytes, std::size_t i, char32_t& cp)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > bytes.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if (!isContinuation(next))
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

bool breaksLine(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Whether the decoded name lost bytes or, where they are kept, line breaks.
bool lostItsBytes(std::u16string_view name, bool keepLineBreaks)
{
    for (char16_t c : name) {
        if (c == u'\uFFFD' || (keepLineBreaks && breaksLine(c)))
            return true;
    }
    return false;
}

std::u16string_view lastComponent(std::u16string_view path, char16_t separator)
{
    const auto at = path.rfind(separator);
    return at == std::u16string_view::npos ? path : path.substr(at + 1);
}

// The folder's names as the file system holds them, by their decoded text:
// several names that decode alike wait in one queue, taken in turn.
struct NativeNames {
    std::multimap<std::u16string, std::string> folders, files;

    static NativeNames read(const std::string& nativeFolder)
    {
        NativeNames names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(nativeFolder, error)) {
            std::string name = entry.path().filename().string();
            // A name the listing shows whole is never looked up.
            if (isValidUtf8(name) && name.find_first_of("\r\n") == std::string::npos &&
                name.find("\xEF\xBF\xBD") == std::string::npos)
                continue;
            std::error_code typeError;
            auto& kind = entry.is_directory(typeError) ? names.folders : names.files;
            kind.emplace(utf8ToUtf16(name), std::move(name));
        }
        return names;
    }

    static std::optional<std::string> take(std::multimap<std::u16string, std::string>& kind,
                                           std::u16string_view decoded)
    {
        const auto found = kind.find(std::u16string(decoded));
        if (found == kind.end())
            return std::nullopt;
        std::string name = std::move(found->second);
        kind.erase(found);
        return name;
    }
};

// The listing text built again from names that keep their bytes; only for a
// listing in which some name, or the folder path it shows, lost them.
std::optional<std::u16string> bytePreservingListing(const ListingRequest& request, const Listing& listing,
                                                    bool keepLineBreaks)
{
    const bool folders = request.mode == ListingMode::SubFolders;
    const char16_t separator = request.options.separator;
    const std::u16string folder =
        normalFolderPath(bytePreservingText(request.nativeFolder, keepLineBreaks), separator);
    const bool folderShown = request.options.fullPath && request.options.cutCount == 0;
    std::vector<std::u16string_view> folderNames;
    for (const std::u16string& path : listing.subFolders)
        folderNames.push_back(lastComponent(path, separator));
    const std::vector<std::u16string_view>& shown = folders ? folderNames : listing.files.views();
    const bool namesLost =
        std::any_of(shown.begin(), shown.end(), [keepLineBreaks](std::u16string_view name) {
            return lostItsBytes(name, keepLineBreaks);
        });
    // The common case: nothing to build again.
    if (!namesLost && !(folderShown && folder != request.folder))
        return std::nullopt;

    std::vector<std::u16string> names(shown.begin(), shown.end());
    std::optional<NativeNames> native;
    for (std::u16string& name : names) {
        if (!lostItsBytes(name, keepLineBreaks))
            continue;
        if (!native)
            native = NativeNames::read(request.nativeFolder);
        // A name gone since the listing's read keeps the text it was read as.
        if (const auto bytes = NativeNames::take(folders ? native->folders : native->files, name))
            name = bytePreservingText(*bytes, keepLineBreaks);
    }

    if (folders) {
        for (std::u16string& name : names) {
            std::u16string path = folder;
            if (path.empty() || path.back() != separator)
                path += separator;
            name = path + name;
        }
    }
    const std::vector<std::u16string_view> views(names.begin(), names.end());
    return buildListing(folder, request.mode, folders ? views : std::vector<std::u16string_view>{},
                        folders ? std::vector<std::u16string_view>{} : views, request.options);
}

#ifndef _WIN32
// The bytes put in front of every name: the folder's own, its line breaks
// shown as the listing shows them unless they are kept.
std::string prefixBytes(const ListingRequest& request, bool keepLineBreaks)
{
    const std::u16string folder =
        normalFolderPath(bytePreservingText(request.nativeFolder, keepLineBreaks), request.options.separator);
    ListingOptions options = request.options;
    options.numbered = false;
    const std::u16string_view none;
    return bytesOfPreservingText(buildListing(folder, ListingMode::Files, {}, std::span(&none, 1), options));
}
#endif

#ifdef _WIN32
// The listing's text with room for the last entry's end, so that adding it
// copies nothing.
std::u16string textWithRoom(const Listing& listing)
{
    std::u16string text;
    text.reserve(listing.textLength() + 2);
    text.resize(listing.textLength());
    listing.writeText(text.data());
    return text;
}
#endif

} // namespace

std::u16string withEntryEnds(std::u16string text, std::size_t entries, EntryEnd end)
{
    if (entries == 0)
        return {};
    text.append(u"\r\n");
    if (end == EntryEnd::CarriageReturnLineFeed)
        return text;
    std::erase(text, u'\r');
    if (end == EntryEnd::Nul)
        std::replace(text.begin(), text.end(), u'\n', u'\0');
    return text;
}

std::u16string bytePreservingText(std::string_view bytes, bool keepLineBreaks)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            const bool escaped = keepLineBreaks && (byte == '\r' || byte == '\n');
            text.push_back(static_cast<char16_t>(escaped ? kByteEscape + byte : byte));
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = validSequence(bytes, i, cp);
        if (length == 0) {
            text.push_back(static_cast<char16_t>(kByteEscape + byte));
            ++i;
        } else if (cp >= 0x10000) {
            cp -= 0x10000;
            text.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            i += length;
        } else {
            text.push_back(static_cast<char16_t>(cp));
            i += length;
        }
    }
    return text;
}

std::string bytesOfPreservingText(std::u16string_view text)
{
    // Most listings hold no escaped byte: one conversion, no pieces.
    if (std::none_of(text.begin(), text.end(), [](char16_t c) { return (c & 0xFF00) == kByteEscape; }))
        return utf16ToUtf8(text);
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool escape = i < text.size() && (text[i] & 0xFF00) == kByteEscape &&
                            (i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF);
        if (!escape && i < text.size())
            continue;
        bytes += utf16ToUtf8(text.substr(from, i - from));
        if (escape)
            bytes.push_back(static_cast<char>(text[i] - kByteEscape));
        from = i + 1;
    }
    return bytes;
}

std::string standardOutputBytes(const ListingRequest& request, const Listing& listing, EntryEnd end,
                                const TextCodec& codec)
{
    const std::size_t entries =
        request.mode == ListingMode::SubFolders ? listing.subFolders.size() : listing.files.size();
#ifdef _WIN32
    // Names are UTF-16 there and lose nothing to the listing.
    return encodeFileText(codec, withEntryEnds(textWithRoom(listing), entries, end));
#else
    (void)codec; // UTF-8: the names' own bytes
    if (listing.writesFromBytes()) {
        // Each name's bytes as read, put out as they are: no name decoded
        // and encoded back.
        const bool keepLineBreaks = end == EntryEnd::Nul;
        Utf8Lines lines = listing.utf8Lines();
        lines.prefix = prefixBytes(request, keepLineBreaks);
        lines.keepInvalidBytes = true;
        lines.keepLineBreaks = keepLineBreaks;
        lines.entryEnd = end == EntryEnd::LineFeed ? std::string_view("\n")
                         : end == EntryEnd::Nul    ? std::string_view("\0", 1)
                                                   : std::string_view("\r\n");
        lines.endAfterLast = true;
        std::string bytes;
        appendUtf8Listing(bytes, listing.files, lines);
        return bytes;
    }
    // Written whole, so never zeroed first: a million names are 32 MB.
    const std::size_t length = listing.textLength();
    const auto units = std::make_unique_for_overwrite<char16_t[]>(length);
    listing.writeText(units.get());
    const std::u16string_view text(units.get(), length);
    // A lost byte, a line break and a name's own U+FFFD all show as U+FFFD:
    // without one, the text is the names' bytes already, and every CR or LF
    // in it is the listing's own, to be made the entry end asked for.
    if (text.find(u'\uFFFD') != std::u16string_view::npos) {
        if (std::optional<std::u16string> rebuilt =
                bytePreservingListing(request, listing, end == EntryEnd::Nul))
            return bytesOfPreservingText(withEntryEnds(std::move(*rebuilt), entries, end));
    }
    if (entries == 0)
        return {};
    std::string bytes = bytesOfPreservingText(text);
    bytes.append("\r\n");
    if (end != EntryEnd::CarriageReturnLineFeed)
        std::erase(bytes, '\r');
    if (end == EntryEnd::Nul)
        std::replace(bytes.begin(), bytes.end(), '\n', '\0');
    return bytes;
#endif
}

int writeToStandardOutput(std::string_view bytes)
{
#ifdef _WIN32
    // The bytes as they are: no LF made CR LF a second time.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
#ifndef _WIN32
    // A reader at the other end of a pipe takes the bytes in far fewer turns.
    widenPipe(fileno(stdout), bytes.size());
#endif
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    if (std::fflush(stdout) == 0 && written && !std::ferror(stdout))
        return 0;
    const int reason = errno != 0 ? errno : EIO;
    std::cerr << "sorvanta: write error: " << std::generic_category().message(reason) << '\n';
    return 1;
}

} // namespace sorvanta
