#include "core/format_settings.h"

#include <vector>

namespace sorvanta {

namespace {

std::vector<std::u16string_view> lines(std::u16string_view text)
{
    std::vector<std::u16string_view> out;
    std::size_t from = 0;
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

} // namespace

std::u16string encodeFormatSettings(const FormatSettings& settings)
{
    const ListingFormat& f = settings.format;
    std::u16string text;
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
    return text;
}

FormatSettings decodeFormatSettings(std::u16string_view text)
{
    FormatSettings settings;
    ListingFormat& f = settings.format;
    std::u16string templateText;
    for (const std::u16string_view line : lines(text)) {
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
        }
    }
    if (f.preset == FormatPreset::Template) {
        // A template that no longer parses (edited by hand) is the plain format.
        auto parsed = parseLineTemplate(templateText);
        if (auto* line = std::get_if<LineTemplate>(&parsed)) {
            f.templateText = std::move(templateText);
            f.line = std::move(*line);
        } else {
            f.preset = FormatPreset::Plain;
        }
    }
    return settings;
}

} // namespace sorvanta
