// Many file names in one buffer, as the reader gives them (UTF-8), filtered
// by a pattern list and sorted in natural order: a million names cost two
// allocations, not a million. Their UTF-16 text is made only when someone
// asks for it; a listing written as UTF-8 never needs it.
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
        bytes_ = std::move(other.bytes_);
        spans_ = std::move(other.spans_);
        dropText();
        other.clear();
        return *this;
    }
    NameList(const NameList& other) : bytes_(other.bytes_), spans_(other.spans_) {}
    NameList& operator=(const NameList& other)
    {
        if (this != &other) {
            bytes_ = other.bytes_;
            spans_ = other.spans_;
            dropText();
        }
        return *this;
    }

    void clear();
    // Adds the name when it matches; one whose bytes already tell is never
    // decoded.
    void addIfMatches(std::string_view nativeName, const PatternList& patterns);
    // Keeps only the names that match, in their order; the bytes of the
    // others stay in the buffer until the list is cleared.
    void keepMatching(const PatternList& patterns);
    std::size_t size() const { return spans_.size(); }
    // The name's bytes as read (UTF-8, perhaps not valid).
    std::string_view bytes(std::size_t i) const
    {
        return {bytes_.data() + spans_[i].offset, spans_[i].length};
    }
    // Its text, each byte outside a valid UTF-8 sequence as U+FFFD.
    std::u16string_view operator[](std::size_t i) const { return views()[i]; }
    void sortNaturally();
    const std::vector<std::u16string_view>& views() const; // made on first use after a change

private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    void dropText() const;
    bool decodedMatches(std::string_view bytes, const PatternList& patterns);

    std::string bytes_;
    std::vector<Span> spans_;
    std::u16string scratch_; // one name decoded for a pattern that needs its text
    mutable std::u16string text_;
    mutable std::vector<std::u16string_view> views_;
    mutable bool textValid_ = false;
};

} // namespace sorvanta
