/*
 * Writes a listing's entries as one text in the chosen preset. formatLayout turns the preset into
 * a header, a line template and an escape; formattedListing then asks for sizes and times if the
 * line or the sort needs them, sorts, and renders entry by entry. Names and facts are tied
 * together by the entry's index in the input, so facts must be gathered before sorting and looked
 * up through the order after it.
 */
#include "core/listing_format.h"

#include "core/natural_order.h"
#include "core/utf.h"
#include "core/value_names.h"

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

namespace sorvanta {

namespace {

constexpr ValueName<FormatPreset> kPresetNames[] = {
    {u"plain", FormatPreset::Plain}, {u"template", FormatPreset::Template}, {u"tsv", FormatPreset::Tsv},
    {u"csv", FormatPreset::Csv},     {u"markdown", FormatPreset::Markdown}, {u"m3u8", FormatPreset::M3u8}};

constexpr ValueName<SortKey> kSortNames[] = {{u"name", SortKey::Name},
                                             {u"ext", SortKey::Extension},
                                             {u"size", SortKey::Size},
                                             {u"time", SortKey::Time}};

TemplatePiece literal(std::u16string_view text)
{
    return {FieldKind::Literal, std::u16string(text), 0};
}

TemplatePiece field(FieldKind kind)
{
    return {kind, {}, 0};
}

// /home/u/Music gives Music; a path without the separator comes back whole.
std::u16string_view lastComponent(std::u16string_view path, char16_t separator)
{
    const auto at = path.rfind(separator);
    return at == std::u16string_view::npos ? path : path.substr(at + 1);
}

std::u16string_view extensionOf(std::u16string_view name)
{
    const auto dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
}

// The entries' order: the natural order they come in, sorted by the key;
// a stable sort, so equal keys keep their natural order.
std::vector<std::uint32_t> sortedOrder(std::span<const std::u16string_view> fileNames,
                                       const std::vector<EntryFacts>& facts, SortOrder sort)
{
    // Indexes are sorted instead of names, so the input's entries and facts stay where they are.
    std::vector<std::uint32_t> order(fileNames.size());
    std::iota(order.begin(), order.end(), 0u);
    switch (sort.key) {
    case SortKey::Name:
        if (sort.descending)
            std::reverse(order.begin(), order.end());
        return order;
    case SortKey::Extension:
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            const int c = naturalCompare(extensionOf(fileNames[a]), extensionOf(fileNames[b]));
            // Turning the comparison round, instead of the finished order, keeps equal keys in
            // natural order when descending too.
            return sort.descending ? c > 0 : c < 0;
        });
        return order;
    case SortKey::Size:
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            // An unknown size counts as 0 and sorts with the empty files.
            const std::uint64_t x = facts[a].size.value_or(0), y = facts[b].size.value_or(0);
            return sort.descending ? x > y : x < y;
        });
        return order;
    case SortKey::Time:
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            // An unknown time counts as the earliest: first when ascending, last when descending.
            const std::int64_t x = facts[a].modified ? facts[a].modified->secondsSinceEpoch : INT64_MIN;
            const std::int64_t y = facts[b].modified ? facts[b].modified->secondsSinceEpoch : INT64_MIN;
            return sort.descending ? x > y : x < y;
        });
        return order;
    }
    return order;
}

// One stat per entry is what a size or a time costs, and it waits on the
// file system: a large folder is asked from a few threads at once.
void gatherFacts(std::vector<EntryFacts>& out, std::span<const std::u16string_view> fileNames,
                 std::string_view nativeFolder, const EntryFactSource& facts)
{
    constexpr std::size_t kPerThread = 16384;
    const std::size_t count = fileNames.size();
    // hardware_concurrency may return 0, hence the 1. With 40000 entries and enough cores it is
    // 40000 / 16384 + 1 = 3 threads.
    const std::size_t threads =
        std::min<std::size_t>({count / kPerThread + 1, std::max(1u, std::thread::hardware_concurrency()), 8});
    // Each call fills its own stretch of out, which the caller has sized already, so no lock is
    // needed for it; factsOf may run on several threads at once and must allow that.
    auto range = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            out[i] = facts.factsOf(nativeFolder, utf16ToUtf8(fileNames[i]));
    };
    if (threads <= 1) {
        range(0, count);
        return;
    }
    std::vector<std::thread> workers;
    // Rounded up so that the shares cover the count: 40000 over 3 gives 13334, and the last share,
    // cut by min, runs from 26668 to 40000. The calling thread takes the first share itself.
    const std::size_t step = (count + threads - 1) / threads;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(range, std::min(count, t * step), std::min(count, (t + 1) * step));
    range(0, std::min(count, step));
    // The workers use this call's variables by reference, so they must end before it returns.
    for (std::thread& w : workers)
        w.join();
}

} // namespace

std::optional<FormatPreset> presetNamed(std::u16string_view name)
{
    return valueNamed<FormatPreset>(kPresetNames, name);
}

std::u16string_view presetName(FormatPreset preset)
{
    return nameOfValue<FormatPreset>(kPresetNames, preset);
}

std::optional<SortKey> sortKeyNamed(std::u16string_view name)
{
    return valueNamed<SortKey>(kSortNames, name);
}

std::u16string_view sortKeyName(SortKey key)
{
    return nameOfValue<SortKey>(kSortNames, key);
}

FormatLayout formatLayout(const ListingFormat& format)
{
    switch (format.preset) {
    case FormatPreset::Plain:
        return {{}, {{field(FieldKind::NumberAndBlank), field(FieldKind::Name)}}, FieldEscape::None};
    case FormatPreset::Template:
        return {{}, format.line, FieldEscape::None};
    case FormatPreset::Tsv:
        // The header's columns follow the order of the pieces below, as in the CSV case; a change
        // to one needs the other.
        return {u"name\tsize\tmodified",
                {{field(FieldKind::Name), literal(u"\t"), field(FieldKind::Size), literal(u"\t"),
                  field(FieldKind::Modified)}},
                FieldEscape::Tsv};
    case FormatPreset::Csv:
        return {u"name,size,modified",
                {{field(FieldKind::Name), literal(u","), field(FieldKind::Size), literal(u","),
                  field(FieldKind::Modified)}},
                FieldEscape::Csv};
    case FormatPreset::Markdown:
        return {{}, {{literal(u"- "), field(FieldKind::Name)}}, FieldEscape::Markdown};
    case FormatPreset::M3u8:
        // A player reads the title after the comma to its line's end: a line
        // break in a name is shown as U+FFFD, as in the plain listing.
        return {u"#EXTM3U",
                {{literal(u"#EXTINF:-1,"), field(FieldKind::Stem), literal(u"\r\n"),
                  field(FieldKind::PlaylistEntry)}},
                FieldEscape::None};
    }
    return {};
}

bool needsEntryFacts(const ListingFormat& format)
{
    // The sort counts too: a plain listing by size shows no size but cannot be ordered without it.
    if (format.sort.key == SortKey::Size || format.sort.key == SortKey::Time)
        return true;
    const LineTemplate line = formatLayout(format).line;
    return line.needsSizes() || line.needsTimes();
}

// Expects the entries in natural order, which sortedOrder builds on. With facts null, sizes and
// times stay empty and a sort by them leaves the natural order.
std::u16string formattedListing(const FormatInput& input, const ListingFormat& format,
                                const EntryFactSource* facts)
{
    const FormatLayout layout = formatLayout(format);
    const char16_t sep = input.options.separator;
    const bool folders = input.mode == ListingMode::SubFolders;
    const std::size_t count = input.entries.size();

    std::vector<std::u16string_view> fileNames(count);
    for (std::size_t i = 0; i < count; ++i)
        fileNames[i] = folders ? lastComponent(input.entries[i], sep) : input.entries[i];

    // Sized even when nothing is gathered, since the loop below reads one element per entry.
    std::vector<EntryFacts> entryFacts(count);
    if (facts && needsEntryFacts(format))
        gatherFacts(entryFacts, fileNames, input.nativeFolder, *facts);
    const std::vector<std::uint32_t> order = sortedOrder(fileNames, entryFacts, format.sort);

    const std::u16string prefix = listingPrefix(input.folder, input.options);
    std::u16string folderWithSeparator(input.folder);
    // A root such as / already ends in the separator and must not get a second.
    if (folderWithSeparator.empty() || folderWithSeparator.back() != sep)
        folderWithSeparator.push_back(sep);

    std::u16string text = layout.header;
    text.reserve(text.size() + count * 32);
    std::u16string name, path;
    // Holds views into name and path, so both strings must outlive renderLine and be complete
    // before the views are set: appending may move their text.
    EntryRecord record;
    record.numberWidth = listingNumberWidth(count);
    record.numbered = input.options.numbered;
    record.folder = input.folder;
    record.fullPath = input.options.fullPath;
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint32_t i = order[k];
        const std::u16string_view entry = input.entries[i];
        name.assign(prefix);
        name += shownName(entry, input.mode, input.options);
        if (folders) {
            path.assign(entry);
        } else {
            path.assign(folderWithSeparator);
            path += entry;
        }
        // Numbered by place after sorting, not by index in the input, so numbers run from 1 in any
        // order.
        record.position = k + 1;
        record.name = name;
        record.fileName = fileNames[i];
        record.path = path;
        record.size = entryFacts[i].size;
        record.modified = entryFacts[i].modified;
        // The break goes between entries and after a header, never at the end: without entries a
        // header stands alone.
        if (k != 0 || !layout.header.empty())
            text += u"\r\n";
        renderLine(text, layout.line, record, layout.escape);
    }
    return text;
}

} // namespace sorvanta
