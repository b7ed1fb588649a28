// The ASCII names that the command line and 書式.ini give to a choice
// (utf-8, tsv, size): one table per kind, looked up both ways.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace sorvanta {

template <typename T> struct ValueName {
    std::u16string_view name;
    T value;
};

template <typename T>
std::optional<T> valueNamed(std::span<const ValueName<T>> names, std::u16string_view name)
{
    for (const ValueName<T>& n : names) {
        if (n.name == name)
            return n.value;
    }
    return std::nullopt;
}

template <typename T> std::u16string_view nameOfValue(std::span<const ValueName<T>> names, T value)
{
    for (const ValueName<T>& n : names) {
        if (n.value == value)
            return n.name;
    }
    return {};
}

} // namespace sorvanta
