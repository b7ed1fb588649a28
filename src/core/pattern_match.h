// The file list's pattern list: wildcard patterns separated by ";", "*" for any
// run of characters, letter case ignored; "*.*" admits every file, also names
// without a dot, as on Windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

class PatternList {
public:
    explicit PatternList(std::u16string_view list = u"*.*");

    bool matches(std::u16string_view name) const;
    const std::u16string& text() const { return text_; }

private:
    std::u16string text_;
    struct Pattern {
        std::u16string text; // folded; "*" kept as the wildcard
        bool suffixOnly;     // "*" then no other "*": "*.mp3"
    };
    std::vector<Pattern> patterns_;
    bool matchesAll_ = false;
};

// One pattern (already folded) against one name; no allocation.
bool wildcardMatch(std::u16string_view foldedPattern, std::u16string_view name);

} // namespace sorvanta
