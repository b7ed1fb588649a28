// Turns a fuzzer's bytes into the plain values the core takes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvanta::fuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int16_t int16()
    {
        const auto lo = byte();
        return static_cast<std::int16_t>(lo | (byte() << 8));
    }
    // A text of up to `max` UTF-16 units, two bytes each, ended early by a
    // unit of 0xFFFF so that one input can hold several texts.
    std::u16string text(std::size_t max = 64)
    {
        std::u16string out;
        while (out.size() < max && pos_ + 1 < size_) {
            const char16_t c = static_cast<char16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
            pos_ += 2;
            if (c == 0xFFFF)
                break;
            out.push_back(c);
        }
        return out;
    }
    std::string_view rest() const
    {
        return pos_ < size_ ? std::string_view(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_)
                            : std::string_view();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

} // namespace sorvanta::fuzz
