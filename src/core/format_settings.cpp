/*
 * Writes the settings as key=value lines and reads them back. The reader starts from the defaults
 * and overwrites a field for each key it knows, so the order of lines does not matter and the last
 * of repeated keys wins. The template is held aside until every line is read, because it counts
 * only under the Template preset and only if it parses. A key renamed in one function must be
 * renamed in the other.
 */
#include "core/format_settings.h"

#include <vector>

namespace sorvanta {

namespace {

// Splits at LF and drops one CR before it, so both line ends are read. The views point into
// `text`, which must outlive them.
std::vector<std::u16string_view> lines(std::u16string_view text)
{
    std::vector<std::u16string_view> out;
    std::size_t from = 0;
    // The equality lets a final empty line through when the text ends in LF; the caller skips it
    // for want of an equals sign. At the end `from` becomes size + 1, which stops the loop.
    while (from <= text.size()) {
        std::size_t end = text.find(u'\n', from);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        out.push_back(line);
        from = end + 1;
    }
    return out;
}

// A depth as written, 0 where it is no whole number from 0 up to a
// thousand levels, deeper than any path may go.
int depthNamed(std::u16string_view text)
{
    constexpr int kDeepest = 1000;
    // Four digits are enough for 1000 and keep the sum at 9999 or less, so it cannot overflow.
    if (text.empty() || text.size() > 4)
        return 0;
    int depth = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        depth = depth * 10 + (c - u'0');
    }
    return depth <= kDeepest ? depth : 0;
}

} // namespace

std::u16string encodeFormatSettings(const FormatSettings& settings)
{
    const ListingFormat& f = settings.format;
    std::u16string text;
    // Nothing is escaped, so a value must not hold a line end.
    auto put = [&text](std::u16string_view key, std::u16string_view value) {
        text += key;
        text += u'=';
        text += value;
        text += u"\r\n";
    };
    put(u"preset", presetName(f.preset));
    if (f.preset == FormatPreset::Template)
        put(u"template", f.templateText);
    put(u"sort", sortKeyName(f.sort.key));
    put(u"reverse", f.sort.descending ? u"1" : u"0");
    put(u"encoding", exportEncodingName(settings.exportChoice.encoding));
    put(u"line-end", lineEndName(settings.exportChoice.lineEnd));
    // Written only once chosen, so a file of the formats alone keeps its bytes.
    const TreeOptions& tree = settings.tree;
    if (tree != TreeOptions{}) {
        const std::string depth = std::to_string(tree.depth);
        // The digits are ASCII, so widening each char gives the same text in UTF-16.
        put(u"depth", std::u16string(depth.begin(), depth.end()));
        put(u"exclude", tree.exclusions);
        put(u"hidden", tree.hidden ? u"1" : u"0");
        put(u"follow", tree.followLinks ? u"1" : u"0");
        put(u"one-file-system", tree.oneFileSystem ? u"1" : u"0");
    }
    return text;
}

FormatSettings decodeFormatSettings(std::u16string_view text)
{
    FormatSettings settings;
    ListingFormat& f = settings.format;
    std::u16string templateText;
    for (const std::u16string_view line : lines(text)) {
        // Splits at the first equals sign only, so a value may hold more of them: template=a=b
        // gives a=b.
        const auto equals = line.find(u'=');
        if (equals == std::u16string_view::npos)
            continue;
        const std::u16string_view key = line.substr(0, equals);
        const std::u16string_view value = line.substr(equals + 1);
        if (key == u"preset") {
            f.preset = presetNamed(value).value_or(FormatPreset::Plain);
        } else if (key == u"template") {
            templateText = value;
        } else if (key == u"sort") {
            f.sort.key = sortKeyNamed(value).value_or(SortKey::Name);
        } else if (key == u"reverse") {
            f.sort.descending = value == u"1";
        } else if (key == u"encoding") {
            settings.exportChoice.encoding = exportEncodingNamed(value).value_or(ExportEncoding::Automatic);
        } else if (key == u"line-end") {
            settings.exportChoice.lineEnd = lineEndNamed(value).value_or(LineEnd::CrLf);
        } else if (key == u"depth") {
            settings.tree.depth = depthNamed(value);
        } else if (key == u"exclude") {
            settings.tree.exclusions = value;
        } else if (key == u"hidden") {
            settings.tree.hidden = value == u"1";
        } else if (key == u"follow") {
            settings.tree.followLinks = value == u"1";
        } else if (key == u"one-file-system") {
            settings.tree.oneFileSystem = value == u"1";
        }
    }
    if (f.preset == FormatPreset::Template) {
        // A template that no longer parses (edited by hand) is the plain format.
        auto parsed = parseLineTemplate(templateText);
        if (auto* line = std::get_if<LineTemplate>(&parsed)) {
            // The text and its parsed line are set together, so one never stands without the
            // other's match.
            f.templateText = std::move(templateText);
            f.line = std::move(*line);
        } else {
            // Only the preset falls back: the unparsed text is dropped, while the sort and all
            // other settings stay as read.
            f.preset = FormatPreset::Plain;
        }
    }
    return settings;
}

} // namespace sorvanta
