// Sorting many names into natural order at once: the permutation that puts
// them in the order naturalCompare gives, with a key computed once per name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace sorvanta {

// order[k] is the index in `names` of the k-th name in natural order.
std::vector<std::uint32_t> naturalSortOrder(std::span<const std::u16string_view> names);
// The same order for names held as UTF-8 (each byte outside a valid sequence
// read as U+FFFD), sorted without decoding the whole list first. Names that
// decode alike go by their bytes.
std::vector<std::uint32_t> naturalSortOrder(std::span<const std::string_view> utf8Names);

} // namespace sorvanta
