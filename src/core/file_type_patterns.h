// The file-type groups of the file list, one pattern list per option.
#pragma once

#include <array>
#include <string_view>

namespace sorvanta {

struct FileTypeGroup {
    std::string_view option;
    std::u16string_view caption;
    std::u16string_view patterns;
};

inline constexpr std::array<FileTypeGroup, 6> kFileTypeGroups = {{
    {"Option5", u"画像", u"*.bmp;*.jpg;*.gif;*.ico"},
    {"Option6", u"音楽", u"*.mid;*.mp3;*.wav;*.wma"},
    {"Option7", u"圧縮", u"*.zip;*.rar;*.lzh;*.gca;*.cab"},
    {"Option8", u"動画", u"*.avi;*.mpeg;*.mpg;*.ram;*.rm;*.mov"},
    {"Option9", u"オフィス", u"*.xls;*.doc;*.mdb;*.ppt"},
    {"Option10", u"すべて", u"*.*"},
}};

// The group File1 starts with, matching Option6's initial selection.
inline constexpr std::size_t kInitialGroup = 1;
inline constexpr std::u16string_view kInitialPatterns = kFileTypeGroups[kInitialGroup].patterns;

} // namespace sorvanta
