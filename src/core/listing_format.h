// The listing's format beyond the plain one: a preset or a line template, and
// a sort order. The default format is the plain listing itself, byte for
// byte; everything here is chosen by the user.
#pragma once

#include "core/entry_facts.h"
#include "core/line_template.h"
#include "core/listing_rule.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sorvanta {

enum class FormatPreset { Plain, Template, Tsv, Csv, Markdown, M3u8 };
enum class SortKey { Name, Extension, Size, Time };

struct SortOrder {
    SortKey key = SortKey::Name;
    bool descending = false;
    bool operator==(const SortOrder&) const = default;
};

struct ListingFormat {
    FormatPreset preset = FormatPreset::Plain;
    std::u16string templateText; // as the user wrote it, for FormatPreset::Template
    LineTemplate line;           // its parsed form
    SortOrder sort;
    // The plain listing, which the listing rule writes unchanged.
    bool isPlain() const { return preset == FormatPreset::Plain && sort == SortOrder{}; }
};

// The ASCII names the command line and 書式.ini use: "tsv", "name", ...
std::optional<FormatPreset> presetNamed(std::u16string_view name);
std::u16string_view presetName(FormatPreset preset);
std::optional<SortKey> sortKeyNamed(std::u16string_view name);
std::u16string_view sortKeyName(SortKey key);

// A preset's header line (empty: none), its line and how its fields are
// written.
struct FormatLayout {
    std::u16string header;
    LineTemplate line;
    FieldEscape escape = FieldEscape::None;
};
FormatLayout formatLayout(const ListingFormat& format);

// Whether the file system must be asked for sizes or times.
bool needsEntryFacts(const ListingFormat& format);

// What one listing is made from: the listing rule's inputs, with the
// entries of the chosen list in natural order.
struct FormatInput {
    std::u16string_view folder;    // as shown
    std::string_view nativeFolder; // as the platform opens it
    ListingMode mode = ListingMode::Files;
    std::span<const std::u16string_view> entries;
    ListingOptions options;
};

// The listing in `format`: the header, then one line per entry in the sort
// order, joined by CR LF with no break after the last. `facts` is asked once
// per entry, and only when needsEntryFacts says so.
std::u16string formattedListing(const FormatInput& input, const ListingFormat& format,
                                const EntryFactSource* facts);

} // namespace sorvanta
