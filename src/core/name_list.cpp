#include "core/name_list.h"

#include "core/natural_sort.h"
#include "core/utf.h"

namespace sorvanta {

void NameList::clear()
{
    chars_.clear();
    spans_.clear();
    viewsValid_ = false;
}

void NameList::addIfMatches(std::string_view nativeName, const PatternList& patterns)
{
    const std::optional<bool> known = patterns.matchesFromBytes(nativeName);
    if (known && !*known)
        return;
    const std::size_t offset = chars_.size();
    appendUtf8AsUtf16(chars_, nativeName);
    const std::u16string_view name(chars_.data() + offset, chars_.size() - offset);
    if (!known && !patterns.matches(name)) {
        chars_.resize(offset);
        return;
    }
    spans_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(name.size())});
    viewsValid_ = false;
}

void NameList::keepMatching(const PatternList& patterns)
{
    std::size_t kept = 0;
    for (const Span& span : spans_) {
        if (patterns.matches({chars_.data() + span.offset, span.length}))
            spans_[kept++] = span;
    }
    if (kept == spans_.size())
        return;
    spans_.resize(kept);
    viewsValid_ = false;
}

void NameList::sortNaturally()
{
    const std::size_t n = spans_.size();
    if (n < 2)
        return;
    const std::vector<std::uint32_t> order = naturalSortOrder(views());
    std::vector<Span> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = spans_[order[i]];
    spans_ = std::move(sorted);
    viewsValid_ = false;
}

const std::vector<std::u16string_view>& NameList::views() const
{
    if (!viewsValid_) {
        views_.clear();
        views_.reserve(spans_.size());
        for (std::size_t i = 0; i < spans_.size(); ++i)
            views_.push_back((*this)[i]);
        viewsValid_ = true;
    }
    return views_;
}

} // namespace sorvanta
