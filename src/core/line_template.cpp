/*
 * Turns template text into a list of pieces, and those pieces with one entry's values into a line.
 * parseLineTemplate scans the text once, hands what stands between braces to fieldPiece and
 * gathers the rest through appendLiteral; the first problem ends it with an error. renderLine
 * later walks the pieces and appends to the caller's string, sending names, paths and times
 * through appendEscaped. needsSizes and needsTimes tell a caller, before rendering, which values
 * the record has to carry. Nothing is kept between calls.
 */
#include "core/line_template.h"

#include "core/utf.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace sorvanta {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr int kWidestNumber = 20;

std::u16string ascii(std::string_view text)
{
    return std::u16string(text.begin(), text.end());
}

// The strftime conversions every C++ library has; anything else is refused
// rather than left to the library's whim.
bool isKnownTimeCode(char16_t c)
{
    // The closing % admits %%. E and O are absent, so modified forms such as %Ey are refused.
    return std::u16string_view(u"aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%").find(c) != std::u16string_view::npos;
}

std::optional<std::string> timeCodesProblem(std::u16string_view codes)
{
    if (codes.empty())
        return "needs strftime codes after the colon";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != u'%')
            continue;
        if (i + 1 == codes.size())
            return "ends in a lone %";
        if (!isKnownTimeCode(codes[i + 1]))
            return "has an unknown strftime code %" + utf16ToUtf8(codes.substr(i + 1, 1));
        // Steps over the code's letter, so the second % of %% does not open a code: in %%d the d
        // is plain text.
        ++i;
    }
    return std::nullopt;
}

std::variant<TemplatePiece, std::string> fieldPiece(std::u16string_view field)
{
    // The first colon alone splits, so mtime:%H:%M keeps %H:%M as its option.
    const auto colon = field.find(u':');
    const std::u16string_view name = field.substr(0, colon);
    const bool hasOption = colon != std::u16string_view::npos;
    const std::u16string_view option = hasOption ? field.substr(colon + 1) : std::u16string_view();
    struct Plain {
        std::u16string_view name;
        FieldKind kind;
    };
    static constexpr std::array<Plain, 6> plain = {{{u"name", FieldKind::Name},
                                                    {u"stem", FieldKind::Stem},
                                                    {u"ext", FieldKind::Extension},
                                                    {u"path", FieldKind::Path},
                                                    {u"folder", FieldKind::Folder},
                                                    {u"size", FieldKind::Size}}};
    if (name == u"n") {
        if (!hasOption)
            return TemplatePiece{FieldKind::Number, {}, 0};
        int width = 0;
        for (char16_t c : option) {
            // The width is tested before it grows, so a long run of digits cannot overflow: the
            // most it reaches is 20 * 10 + 9 = 209, which the test after the loop refuses, as it
            // does 0 and an empty option.
            if (c < u'0' || c > u'9' || width > kWidestNumber)
                return "takes a width of 1 to 20 digits";
            width = width * 10 + (c - u'0');
        }
        if (width < 1 || width > kWidestNumber)
            return "takes a width of 1 to 20 digits";
        return TemplatePiece{FieldKind::PaddedNumber, {}, width};
    }
    if (name == u"size" && hasOption) {
        if (option != u"h")
            return "takes only :h";
        return TemplatePiece{FieldKind::HumanSize, {}, 0};
    }
    if (name == u"mtime") {
        if (!hasOption)
            return TemplatePiece{FieldKind::Modified, {}, 0};
        // Checked while parsing, so formattedTime meets whole % pairs in a parsed template.
        if (auto problem = timeCodesProblem(option))
            return *problem;
        return TemplatePiece{FieldKind::FormattedModified, std::u16string(option), 0};
    }
    for (const Plain& p : plain) {
        if (p.name == name) {
            if (hasOption)
                return "takes no option after a colon";
            return TemplatePiece{p.kind, {}, 0};
        }
    }
    return "is not a field (n, name, stem, ext, path, folder, size, mtime)";
}

// Joins neighbouring characters into one piece, escaped braces included: a{{b becomes the single
// literal a{b.
void appendLiteral(std::vector<TemplatePiece>& pieces, char16_t c)
{
    if (pieces.empty() || pieces.back().kind != FieldKind::Literal)
        pieces.push_back({FieldKind::Literal, {}, 0});
    pieces.back().text.push_back(c);
}

// Pads with zeros up to width but cuts nothing: at width 3, 7 gives 007 and 1234 stays 1234.
// Digits are found lowest first, so they are stored and then written backwards.
void appendDecimal(std::u16string& out, std::uint64_t value, int width)
{
    char16_t digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int k = n; k < width; ++k)
        out.push_back(u'0');
    while (n > 0)
        out.push_back(digits[--n]);
}

void appendEscaped(std::u16string& out, std::u16string_view value, FieldEscape escape)
{
    switch (escape) {
    case FieldEscape::None:
        // One line per entry, as the listing keeps it.
        for (char16_t c : value)
            out.push_back(c == u'\r' || c == u'\n' ? kReplacement : c);
        return;
    case FieldEscape::Tsv:
        for (char16_t c : value) {
            if (c == u'\t')
                out += u"\\t";
            else if (c == u'\n')
                out += u"\\n";
            else if (c == u'\r')
                out += u"\\r";
            else
                out.push_back(c);
        }
        return;
    case FieldEscape::Csv:
        // Quotes are added where a comma, quote or line break calls for them, and quotes inside
        // are doubled: a"b becomes "a""b".
        if (value.find_first_of(u",\"\r\n") == std::u16string_view::npos) {
            out += value;
            return;
        }
        out.push_back(u'"');
        for (char16_t c : value) {
            if (c == u'"')
                out.push_back(u'"');
            out.push_back(c);
        }
        out.push_back(u'"');
        return;
    case FieldEscape::Markdown:
        for (char16_t c : value) {
            if (c == u'\r' || c == u'\n') {
                out.push_back(kReplacement);
                continue;
            }
            if (std::u16string_view(u"\\`*_[]<>|#").find(c) != std::u16string_view::npos)
                out.push_back(u'\\');
            out.push_back(c);
        }
        return;
    }
}

// The last dot decides, here and in extensionOf: a.tar.gz splits into a.tar and gz, .profile into
// an empty stem and profile. Without a dot the whole name is the stem.
std::u16string_view stemOf(std::u16string_view fileName)
{
    const auto dot = fileName.rfind(u'.');
    return dot == std::u16string_view::npos ? fileName : fileName.substr(0, dot);
}

std::u16string_view extensionOf(std::u16string_view fileName)
{
    const auto dot = fileName.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : fileName.substr(dot + 1);
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    // Counts from 0000-03-01 instead, so that a leap day comes last in its year. Day 0 becomes
    // 719468: era 4, day 135080 of the era, year 369 of the era, day 306 of that year, month index
    // 10, which is 1 January 1970.
    days += 719468;
    // Division rounds toward zero, so negative days are shifted first to round down; the day of
    // the era then stays within 0 to 146096.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months run from 0 for March to 11 for February; five of them from March take 153 days.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::tm localTm(const EntryTime& time)
{
    const std::int64_t local = time.secondsSinceEpoch + time.utcOffsetSeconds;
    std::int64_t days = local / 86400;
    std::int64_t rest = local % 86400;
    // Before 1970 the remainder can be negative: -1 second gives day 0 and rest -1, which become
    // day -1 and 86399, or 23:59:59 on 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int year = 0, month = 0, day = 0;
    civilFromDays(days, year, month, day);
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = static_cast<int>(rest / 3600);
    tm.tm_min = static_cast<int>(rest / 60 % 60);
    tm.tm_sec = static_cast<int>(rest % 60);
    // The remainder lies within -6 to 6, so adding 11 keeps it positive; day 0 gives 11 % 7 = 4,
    // with Sunday as 0.
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    static constexpr std::array<int, 12> before = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table is for common years, so from March on a leap year adds one: 1 March gives 59 + 1 -
    // 1 + 1 = 60, counted from 0.
    tm.tm_yday = before[static_cast<std::size_t>(month - 1)] + day - 1 + (leap && month > 2 ? 1 : 0);
    tm.tm_isdst = -1;
    return tm;
}

// The sign is taken off first so that hours and minutes come from a positive number: -12600 gives
// 210 minutes and -03:30, or -0330 without the colon. Seconds beyond a whole minute are dropped.
std::string offsetText(std::int32_t offsetSeconds, bool withColon)
{
    const char sign = offsetSeconds < 0 ? '-' : '+';
    const int minutes = (offsetSeconds < 0 ? -offsetSeconds : offsetSeconds) / 60;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, withColon ? "%c%02d:%02d" : "%c%02d%02d", sign, minutes / 60,
                  minutes % 60);
    return buffer;
}

} // namespace

bool LineTemplate::needsSizes() const
{
    for (const TemplatePiece& piece : pieces) {
        if (piece.kind == FieldKind::Size || piece.kind == FieldKind::HumanSize)
            return true;
    }
    return false;
}

bool LineTemplate::needsTimes() const
{
    for (const TemplatePiece& piece : pieces) {
        if (piece.kind == FieldKind::Modified || piece.kind == FieldKind::FormattedModified)
            return true;
    }
    return false;
}

std::variant<LineTemplate, TemplateError> parseLineTemplate(std::u16string_view text)
{
    // Every line would come out empty: a slip, never a format.
    if (text.empty())
        return TemplateError{u"", "the template is empty"};
    LineTemplate line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'}') {
            if (i + 1 < text.size() && text[i + 1] == u'}') {
                appendLiteral(line.pieces, u'}');
                ++i;
                continue;
            }
            return TemplateError{u"}", "has no { before it (write }} for a brace)"};
        }
        if (c != u'{') {
            appendLiteral(line.pieces, c);
            continue;
        }
        // Tested before a field is looked for, so {{n}} is the text {n}, while {{{n}}} puts a
        // number in braces.
        if (i + 1 < text.size() && text[i + 1] == u'{') {
            appendLiteral(line.pieces, u'{');
            ++i;
            continue;
        }
        const auto close = text.find(u'}', i + 1);
        const auto nextOpen = text.find(u'{', i + 1);
        // npos is the largest value, so nextOpen < close holds just when another { comes before
        // the }. For {na{me} the error names {na.
        if (close == std::u16string_view::npos || nextOpen < close)
            return TemplateError{std::u16string(text.substr(i, nextOpen - i)),
                                 "is not closed by } (write {{ for a brace)"};
        const std::u16string_view field = text.substr(i + 1, close - i - 1);
        auto piece = fieldPiece(field);
        if (auto* reason = std::get_if<std::string>(&piece))
            return TemplateError{u"{" + std::u16string(field) + u"}", *reason};
        line.pieces.push_back(std::get<TemplatePiece>(std::move(piece)));
        i = close;
    }
    return line;
}

std::u16string humanSize(std::uint64_t bytes)
{
    static constexpr std::array<const char*, 5> units = {"B", "KB", "MB", "GB", "TB"};
    if (bytes < 1024)
        return ascii(std::to_string(bytes) + " B");
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Stops at the last unit, so larger sizes stay in TB. 3565158 bytes are divided twice and give
    // 3.4 MB.
    while (value >= 1024 && unit + 1 < units.size()) {
        value /= 1024;
        ++unit;
    }
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, units[unit]);
    return ascii(buffer);
}

std::u16string formattedTime(const EntryTime& time, std::u16string_view codes)
{
    const std::tm tm = localTm(time);
    if (codes.empty()) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900,
                      tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
        return ascii(std::string(buffer) + offsetText(time.utcOffsetSeconds, true));
    }
    // %z and %Z come from the offset carried, not from the process's zone.
    std::string format;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // For +09:00, %z becomes +0900 and %Z becomes +09:00; neither holds a %, so strftime
        // passes them on as they are.
        if (codes[i] == u'%' && i + 1 < codes.size() && (codes[i + 1] == u'z' || codes[i + 1] == u'Z')) {
            format += offsetText(time.utcOffsetSeconds, codes[i + 1] == u'Z');
            ++i;
        } else if (codes[i] == u'%' && i + 1 < codes.size()) {
            // Copied as a pair, so that the second % of %%z is not taken for the start of %z.
            format += '%';
            format += static_cast<char>(codes[i + 1]);
            ++i;
        } else {
            format += utf16ToUtf8(codes.substr(i, 1));
        }
    }
    // The size leaves room for codes that grow, such as %c with its full date. strftime returns 0
    // when the result does not fit, and the text is then empty.
    std::string out(format.size() * 8 + 64, '\0');
    const std::size_t n = std::strftime(out.data(), out.size(), format.c_str(), &tm);
    out.resize(n);
    return utf8ToUtf16(out);
}

// Appends without clearing out and adds no line break after the line; the caller joins lines. A
// size or time the record lacks leaves its field empty while the literals around it stay, so
// columns keep their places.
void renderLine(std::u16string& out, const LineTemplate& line, const EntryRecord& entry, FieldEscape escape)
{
    for (const TemplatePiece& piece : line.pieces) {
        switch (piece.kind) {
        case FieldKind::Literal:
            out += piece.text;
            break;
        case FieldKind::Number:
            if (entry.numbered)
                appendDecimal(out, entry.position, entry.numberWidth);
            break;
        case FieldKind::PaddedNumber:
            appendDecimal(out, entry.position, piece.width);
            break;
        case FieldKind::NumberAndBlank:
            if (entry.numbered) {
                appendDecimal(out, entry.position, entry.numberWidth);
                out.push_back(u' ');
            }
            break;
        case FieldKind::Name:
            appendEscaped(out, entry.name, escape);
            break;
        case FieldKind::Stem:
            appendEscaped(out, stemOf(entry.fileName), escape);
            break;
        case FieldKind::Extension:
            appendEscaped(out, extensionOf(entry.fileName), escape);
            break;
        case FieldKind::Path:
            appendEscaped(out, entry.path, escape);
            break;
        case FieldKind::Folder:
            appendEscaped(out, entry.folder, escape);
            break;
        case FieldKind::PlaylistEntry:
            appendEscaped(out, entry.fullPath ? entry.path : entry.fileName, escape);
            break;
        case FieldKind::Size:
            if (entry.size)
                appendDecimal(out, *entry.size, 1);
            break;
        case FieldKind::HumanSize:
            if (entry.size)
                out += humanSize(*entry.size);
            break;
        // Modified has no text, and empty codes make formattedTime write ISO 8601, so both kinds
        // share one call.
        case FieldKind::Modified:
        case FieldKind::FormattedModified:
            if (entry.modified)
                appendEscaped(out, formattedTime(*entry.modified, piece.text), escape);
            break;
        }
    }
}

} // namespace sorvanta
