// Many file names in one buffer, decoded to UTF-16 once, filtered by a pattern
// list and sorted in natural order: a million names cost two allocations, not
// a million.
#pragma once

#include "core/pattern_match.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

class NameList {
public:
    NameList() = default;
    // A move may carry a short buffer inline, so the views are made afresh.
    NameList(NameList&& other) noexcept { *this = std::move(other); }
    NameList& operator=(NameList&& other) noexcept
    {
        chars_ = std::move(other.chars_);
        spans_ = std::move(other.spans_);
        views_.clear();
        viewsValid_ = false;
        other.clear();
        return *this;
    }
    NameList(const NameList& other) : chars_(other.chars_), spans_(other.spans_) {}
    NameList& operator=(const NameList& other)
    {
        if (this != &other) {
            chars_ = other.chars_;
            spans_ = other.spans_;
            viewsValid_ = false;
        }
        return *this;
    }

    void clear();
    // Adds the name, decoded to UTF-16, only when it matches; one whose
    // bytes already tell it does not is never decoded.
    void addIfMatches(std::string_view nativeName, const PatternList& patterns);
    // Keeps only the names that match, in their order; the text of the others
    // stays in the buffer until the list is cleared.
    void keepMatching(const PatternList& patterns);
    std::size_t size() const { return spans_.size(); }
    std::u16string_view operator[](std::size_t i) const
    {
        return {chars_.data() + spans_[i].offset, spans_[i].length};
    }
    void sortNaturally();
    const std::vector<std::u16string_view>& views() const; // rebuilt after changes

private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::u16string chars_;
    std::vector<Span> spans_;
    mutable std::vector<std::u16string_view> views_;
    mutable bool viewsValid_ = false;
};

} // namespace sorvanta
