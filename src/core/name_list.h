// Many file names in one buffer, as the reader gives them (UTF-8), filtered
// by a pattern list and sorted in natural order: a million names cost two
// allocations, not a million. Their UTF-16 text is made only when someone
// asks for it; a listing written as UTF-8 never needs it.
#pragma once

#include "core/pattern_match.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sorvanta {

// The names' bytes, grown as names come and never zeroed first.
class NameBytes {
public:
    NameBytes() = default;
    NameBytes(NameBytes&& other) noexcept { *this = std::move(other); }
    NameBytes& operator=(NameBytes&& other) noexcept
    {
        data_ = std::move(other.data_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        return *this;
    }
    NameBytes(const NameBytes& other) { append(other.view()); }
    NameBytes& operator=(const NameBytes& other)
    {
        if (this != &other) {
            clear();
            append(other.view());
        }
        return *this;
    }
    // Exactly `size` bytes, to be written by the caller.
    static NameBytes ofSize(std::size_t size);

    const char* data() const { return data_.get(); }
    char* data() { return data_.get(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_.get(), size_}; }
    void append(std::string_view bytes);
    void clear() { size_ = 0; }

private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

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

    // The lists' names one after another, in order; each part's buffers
    // are let go once copied, so the join needs little more than the whole.
    static NameList joined(std::vector<NameList>&& parts);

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

    NameBytes bytes_;
    std::vector<Span> spans_;
    std::u16string scratch_; // one name decoded for a pattern that needs its text
    mutable std::u16string text_;
    mutable std::vector<std::u16string_view> views_;
    mutable bool textValid_ = false;
};

} // namespace sorvanta
