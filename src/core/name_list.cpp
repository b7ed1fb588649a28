/*
 * Keeps names as spans into one byte buffer, and filters, joins and sorts by working on those two
 * alone. The order of the spans is the order of the list, and the buffer may hold bytes that no
 * span points at until a sort gathers the live ones. UTF-16 text is a cache beside them: views()
 * decodes it when asked, and a change to the names drops it.
 */
#include "core/name_list.h"

#include "core/natural_sort.h"
#include "core/parallel_sort.h"
#include "core/utf.h"

#include <algorithm>
#include <cstring>

namespace sorvanta {

NameBytes NameBytes::ofSize(std::size_t size)
{
    NameBytes bytes;
    bytes.data_ = std::make_unique_for_overwrite<char[]>(size);
    bytes.size_ = bytes.capacity_ = size;
    return bytes;
}

void NameBytes::append(std::string_view bytes)
{
    // At least doubling keeps the copying cheap over many appends. With 4090 of 4096 bytes used,
    // 10 more give 8192; an empty buffer asked for 10000 gets exactly 10000.
    if (size_ + bytes.size() > capacity_) {
        const std::size_t capacity = std::max({capacity_ * 2, size_ + bytes.size(), std::size_t{4096}});
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ != 0)
            std::memcpy(grown.get(), data_.get(), size_);
        data_ = std::move(grown);
        capacity_ = capacity;
    }
    if (!bytes.empty())
        std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

NameList NameList::joined(std::vector<NameList>&& parts)
{
    std::size_t bytes = 0, names = 0;
    for (const NameList& part : parts) {
        bytes += part.bytes_.size();
        names += part.spans_.size();
    }
    NameList all;
    all.bytes_ = NameBytes::ofSize(bytes);
    all.spans_.reserve(names);
    std::size_t at = 0;
    // Each part's buffer is copied whole, unused bytes included, so its spans need only a shift:
    // after a first part of 5 bytes, offset 3 in the second becomes 8.
    for (NameList& part : parts) {
        if (part.bytes_.size() != 0)
            std::memcpy(all.bytes_.data() + at, part.bytes_.data(), part.bytes_.size());
        for (const Span& span : part.spans_)
            all.spans_.push_back({static_cast<std::uint32_t>(span.offset + at), span.length});
        at += part.bytes_.size();
        part = NameList();
    }
    parts.clear();
    return all;
}

void NameList::clear()
{
    bytes_.clear();
    spans_.clear();
    dropText();
}

void NameList::dropText() const
{
    text_ = std::u16string();
    views_ = std::vector<std::u16string_view>();
    textValid_ = false;
}

bool NameList::decodedMatches(std::string_view bytes, const PatternList& patterns)
{
    // One unit per byte is room enough, since no UTF-8 sequence decodes to more units than it has
    // bytes. The buffer only grows here and serves the next name too.
    if (scratch_.size() < bytes.size())
        scratch_.resize(bytes.size());
    const char16_t* end = writeUtf8AsUtf16(scratch_.data(), bytes);
    return patterns.matches({scratch_.data(), static_cast<std::size_t>(end - scratch_.data())});
}

void NameList::addIfMatches(std::string_view nativeName, const PatternList& patterns)
{
    const std::optional<bool> known = patterns.matchesFromBytes(nativeName);
    // An empty answer means the bytes alone cannot decide, and only then is the name decoded.
    if (known ? !*known : !decodedMatches(nativeName, patterns))
        return;
    // Recorded before the append, while the buffer's size is still the new name's offset.
    spans_.push_back(
        {static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(nativeName.size())});
    bytes_.append(nativeName);
    if (textValid_)
        dropText();
}

void NameList::keepMatching(const PatternList& patterns)
{
    // Compacts in place: kept never passes the span being read, so no unread span is overwritten.
    std::size_t kept = 0;
    for (const Span& span : spans_) {
        const std::string_view name(bytes_.data() + span.offset, span.length);
        const std::optional<bool> known = patterns.matchesFromBytes(name);
        if (known ? *known : decodedMatches(name, patterns))
            spans_[kept++] = span;
    }
    if (kept == spans_.size())
        return;
    spans_.resize(kept);
    dropText();
}

void NameList::sortNaturally()
{
    const std::size_t n = spans_.size();
    if (n < 2)
        return;
    std::vector<std::string_view> names;
    names.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        names.push_back(bytes(i));
    const std::vector<std::uint32_t> order = naturalSortOrder(names);
    names = {};
    // The bytes laid out again in the new order, so that whatever reads the
    // names next (the listing's text) reads them one after another instead
    // of a cache miss a name. A share of the names a thread: each first
    // counts its names' bytes, then gathers them from all over the old
    // buffer, both at once with the others.
    const unsigned shares = sortingThreads(n);
    // Neighbouring shares meet without gap or overlap: 10 names in 3 shares start at 0, 3 and 6,
    // and end at 10.
    const auto shareFirst = [n, shares](unsigned share) { return n * share / shares; };
    // Each share writes only the slot one past its own number, so the threads need no lock.
    std::vector<std::size_t> shareOffset(shares + 1, 0);
    runShares(shares, [&](unsigned share) {
        std::size_t bytes = 0;
        for (std::size_t i = shareFirst(share); i < shareFirst(share + 1); ++i)
            bytes += spans_[order[i]].length;
        shareOffset[share + 1] = bytes;
    });
    // Running sums turn counts into starts: 30, 20 and 50 bytes become offsets 0, 30 and 50, with
    // the total 100 last.
    for (unsigned share = 0; share < shares; ++share)
        shareOffset[share + 1] += shareOffset[share];
    std::vector<Span> sorted(n);
    NameBytes gathered = NameBytes::ofSize(shareOffset[shares]);
    runShares(shares, [&](unsigned share) {
        std::size_t at = shareOffset[share];
        for (std::size_t i = shareFirst(share); i < shareFirst(share + 1); ++i) {
            const Span from = spans_[order[i]];
            sorted[i] = {static_cast<std::uint32_t>(at), from.length};
            std::memcpy(gathered.data() + at, bytes_.data() + from.offset, from.length);
            at += from.length;
        }
    });
    bytes_ = std::move(gathered);
    spans_ = std::move(sorted);
    dropText();
}

const std::vector<std::u16string_view>& NameList::views() const
{
    if (!textValid_) {
        // Every name in one buffer, in the list's order.
        std::u16string text(bytes_.size(), u'\0');
        // Ends are noted first and views made only once the text sits in text_, since moving a
        // short string can change its address.
        std::vector<std::uint32_t> ends;
        ends.reserve(spans_.size());
        char16_t* at = text.data();
        for (std::size_t i = 0; i < spans_.size(); ++i) {
            at = writeUtf8AsUtf16(at, bytes(i));
            ends.push_back(static_cast<std::uint32_t>(at - text.data()));
        }
        text.resize(static_cast<std::size_t>(at - text.data()));
        text_ = std::move(text);
        views_.clear();
        views_.reserve(spans_.size());
        std::uint32_t from = 0;
        for (const std::uint32_t end : ends) {
            views_.emplace_back(text_.data() + from, end - from);
            from = end;
        }
        textValid_ = true;
    }
    return views_;
}

} // namespace sorvanta
