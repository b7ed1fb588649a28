// 表示拡張子.ini, beside 設定.ini: patterns a user adds to the six type groups,
// one line a group in the groups' own form,
//
//   画像=*.png;*.jpeg;*.heic
//
// UTF-8 with or without a byte-order mark, lines ended by LF, CR LF or CR, lines
// starting with ";" or "#" for comments. The groups' own patterns always hold;
// without the file they are all there is.
#pragma once

#include "core/file_type_patterns.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

inline constexpr std::u16string_view kTypeGroupFileName = u"表示拡張子.ini";

// The most of the file start-up reads; a line cut there is passed over.
inline constexpr std::size_t kTypeGroupFileReadLimit = 256 * 1024;

// The patterns added to each group, in the order of kFileTypeGroups.
using TypeGroupAdditions = std::array<std::vector<std::u16string>, kFileTypeGroups.size()>;

// Reads the file's bytes. A line that is not UTF-8, has no "=", or names no
// group is passed over, the others still count; a group named twice gets
// both lines' patterns.
TypeGroupAdditions readTypeGroupFile(std::string_view bytes);

// The group's pattern list as the file list takes it: the group's own
// patterns, then those added that it does not hold yet (letter case ignored).
std::u16string typeGroupPatterns(std::size_t group, const TypeGroupAdditions& added = {});

// The group whose caption ("画像", "音楽"...) this is.
std::optional<std::size_t> typeGroupIndex(std::u16string_view caption);

} // namespace sorvanta
