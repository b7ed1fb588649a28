/*
 * Turns a folder and four window measures into the bytes of the settings file and back. Writing
 * quotes the folder, escapes it if it holds a line break, and adds one number a line; reading
 * splits the lines, strips the quotes and stops at the first line that does not parse. Both
 * directions must keep the same order of values, the same escape mark and the same byte-order mark
 * rule, or saved files no longer read back.
 */
#include "core/settings_codec.h"

#include "core/file_text.h"
#include "core/utf.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sorvanta {

std::string formatSingle(float value)
{
    if (value == 0 || std::isnan(value))
        return "0"; // also for -0, which would print as "-0"
    char buffer[32];
    // Seven digits switch to an exponent when the value needs more: 1234.5 gives "1234.5",
    // 16777216 gives "1.677722E+07". parseSingle accepts both forms.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

std::optional<float> parseSingle(std::string_view text)
{
    // The sign is taken off by hand because from_chars accepts no leading plus. The rest is
    // checked before it is converted, so "-.5" gives -0.5, while "", "1.2.3" and "1E+" give
    // nothing.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::string_view body = text.substr(i);
    // Digits with at most one point and at least one digit, then the exponent
    // that the writer uses for very large or small values; no blanks, and no
    // "inf" or "nan" that from_chars would take.
    bool digit = false, point = false;
    std::size_t k = 0;
    for (; k < body.size(); ++k) {
        const char c = body[k];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digit)
        return std::nullopt;
    if (k < body.size()) {
        if (body[k] != 'E' && body[k] != 'e')
            return std::nullopt;
        ++k;
        if (k < body.size() && (body[k] == '+' || body[k] == '-'))
            ++k;
        if (k == body.size())
            return std::nullopt;
        for (; k < body.size(); ++k) {
            if (body[k] < '0' || body[k] > '9')
                return std::nullopt;
        }
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A well-formed number can still be out of a float's range, as 1E+99 is; it counts as no
    // number.
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

namespace {

constexpr char kEscapedMark = '\0';

std::string escapeLineBreaks(std::string_view folder)
{
    // The mark comes first, so the reader can tell an escaped path from a plain one that merely
    // contains "%0D". "%" is escaped too, or such a sequence would be decoded as a line break.
    std::string out(1, kEscapedMark);
    for (const char c : folder) {
        if (c == '%')
            out += "%25";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> unescapeLineBreaks(std::string_view line)
{
    std::string out;
    // Starts at 1 to pass over the mark.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '%') {
            out += line[i];
            continue;
        }
        // Near the end substr gives fewer than two characters; a cut code such as "%2" matches
        // nothing and the whole folder is refused.
        const std::string_view code = line.substr(i + 1, 2);
        if (code == "25")
            out += '%';
        else if (code == "0D")
            out += '\r';
        else if (code == "0A")
            out += '\n';
        else
            return std::nullopt;
        i += 2;
    }
    return out;
}

} // namespace

std::string encodeSettings(std::string_view folder, const Placement& p)
{
    std::string out;
    out.reserve(folder.size() + 64);
    const bool breaks = folder.find_first_of("\r\n") != std::string_view::npos;
    out.append("\"").append(breaks ? escapeLineBreaks(folder) : std::string(folder)).append("\"\r\n");
    // decodeSettings assigns the lines in this same order.
    for (float v : {p.top, p.left, p.height, p.width})
        out.append(formatSingle(v)).append("\r\n");
    return out;
}

std::string encodeSettingsText(const TextCodec& codec, std::u16string_view folder, const Placement& placement)
{
    const EightBitText encoded = toEightBitText(codec, folder);
    const std::string file = encodeSettings(encoded.bytes, placement);
    // The mark goes only before UTF-8 bytes; its presence is what later selects the decoding in
    // decodeSettingsFolder.
    return encoded.utf8WithMark ? std::string(kByteOrderMark) + file : file;
}

std::u16string decodeSettingsFolder(const TextCodec& codec, std::string_view folder, bool byteOrderMark)
{
    return fromEightBitText(codec, folder, byteOrderMark);
}

SettingsReader::SettingsReader(std::string_view bytes) : rest_(bytes)
{
    if (rest_.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        rest_.remove_prefix(kByteOrderMark.size());
        bom_ = true;
    }
}

std::optional<std::string_view> SettingsReader::nextLine()
{
    if (rest_.empty())
        return std::nullopt;
    const auto cr = rest_.find('\r');
    if (cr == std::string_view::npos) {
        const std::string_view line = rest_;
        rest_ = {};
        return line;
    }
    const std::string_view line = rest_.substr(0, cr);
    // The views returned point into the bytes given to the constructor, which must outlive them.
    rest_.remove_prefix(cr + 1);
    if (!rest_.empty() && rest_.front() == '\n')
        rest_.remove_prefix(1);
    return line;
}

namespace {

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::optional<std::string> unquoteFolderLine(std::string_view line)
{
    if (line.empty())
        return std::nullopt;
    // Steps over the whole first character and back to the lead byte of the last, so a character
    // of several bytes is never split. For a line that is one three-byte character, first is 3 and
    // last is 0, so there is no folder; for two quotes alone, first and last are both 1 and the
    // folder is empty.
    std::size_t first = 1;
    while (first < line.size() && isContinuation(line[first]))
        ++first;
    std::size_t last = line.size() - 1;
    while (last > 0 && isContinuation(line[last]))
        --last;
    if (last < first)
        return std::nullopt;
    const std::string_view folder = line.substr(first, last - first);
    if (!folder.empty() && folder[0] == kEscapedMark)
        return unescapeLineBreaks(folder);
    return std::string(folder);
}

DecodedSettings decodeSettings(std::string_view bytes)
{
    DecodedSettings decoded;
    SettingsReader reader(bytes);
    const auto line1 = reader.nextLine();
    decoded.byteOrderMark = reader.hadByteOrderMark();
    if (!line1) {
        decoded.firstBadLine = 1;
        return decoded;
    }
    decoded.folder = unquoteFolderLine(*line1);
    SavedPlacement& p = decoded.placement;
    int lineNumber = 2;
    for (std::optional<float>* value : {&p.top, &p.left, &p.height, &p.width}) {
        const auto line = reader.nextLine();
        const auto number = line ? parseSingle(*line) : std::nullopt;
        if (!number) {
            decoded.firstBadLine = lineNumber;
            return decoded;
        }
        // A number of 0 or less leaves its value unset but is no bad line: reading goes on with
        // the next one.
        if (*number > 0)
            *value = *number;
        ++lineNumber;
    }
    return decoded;
}

} // namespace sorvanta
