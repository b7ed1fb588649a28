// A line template: text with fields in braces, {n} {n:3} {name} {stem} {ext}
// {path} {folder} {size} {size:h} {mtime} {mtime:%Y-%m-%d}, and {{ }} for
// the braces themselves. Parsed once, then rendered per entry from a record
// of plain values, so the listing, the command line and the window's
// preview all give the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sorvanta {

enum class FieldKind {
    Literal,
    Number,         // as the listing numbers it: empty while unnumbered
    PaddedNumber,   // {n:3}: always, to the width given
    NumberAndBlank, // the default line's number and blank, none while unnumbered
    Name,           // the prefix and the shown name, as the listing shows it
    Stem,
    Extension,
    Path,
    Folder,
    Size,
    HumanSize,
    Modified,          // ISO 8601 local time with its offset
    FormattedModified, // strftime codes
    PlaylistEntry,     // the full path when it is asked for, else the file name
};

struct TemplatePiece {
    FieldKind kind = FieldKind::Literal;
    std::u16string text; // the literal, or the strftime codes
    int width = 0;       // for PaddedNumber
    bool operator==(const TemplatePiece&) const = default;
};

struct LineTemplate {
    std::vector<TemplatePiece> pieces;
    bool needsSizes() const;
    bool needsTimes() const;
    bool operator==(const LineTemplate&) const = default;
};

// Why a template was refused, naming the field as written: "{nmae}".
struct TemplateError {
    std::u16string field;
    std::string reason;
};

std::variant<LineTemplate, TemplateError> parseLineTemplate(std::u16string_view text);

// A moment as the file system gives it, with the local offset at that moment
// so that rendering needs no time zone.
struct EntryTime {
    std::int64_t secondsSinceEpoch = 0; // UTC
    std::int32_t utcOffsetSeconds = 0;
    bool operator==(const EntryTime&) const = default;
};

// What one entry's line is made from.
struct EntryRecord {
    std::size_t position = 0; // 1-based
    int numberWidth = 1;      // the listing's number width
    bool numbered = false;
    std::u16string_view name; // prefix and shown name
    std::u16string_view fileName;
    std::u16string_view path;
    std::u16string_view folder;
    bool fullPath = false;
    std::optional<std::uint64_t> size;
    std::optional<EntryTime> modified;
};

// How a field's value is written into its line.
enum class FieldEscape { None, Tsv, Csv, Markdown };

// Appends the line of `entry`. Literal text is kept as written; the fields'
// values pass through `escape`.
void renderLine(std::u16string& out, const LineTemplate& line, const EntryRecord& entry, FieldEscape escape);

// 1024-based with one decimal: 512 B, 3.4 MB.
std::u16string humanSize(std::uint64_t bytes);
// 2026-12-20T15:34:36+09:00, or by strftime codes when `codes` is not empty.
std::u16string formattedTime(const EntryTime& time, std::u16string_view codes);

} // namespace sorvanta
