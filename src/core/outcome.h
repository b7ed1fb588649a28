// A value, or the words that say why there is none: what a step that can
// fail returns, in place of an optional beside a message written through an
// argument.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace sorvanta {

template <typename T> struct Outcome {
    std::optional<T> value;
    std::string reason; // empty when there is a value

    static Outcome of(T v) { return {std::move(v), {}}; }
    static Outcome failed(std::string why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return value.has_value(); }
};

} // namespace sorvanta
