// The file list's pattern list: wildcard patterns separated by ";", "*" for any
// run of characters, "?" for any one character, letter case ignored; "*.*"
// admits every file, also names without a dot, as on Windows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorvanta {

class PatternList {
public:
    explicit PatternList(std::u16string_view list = u"*.*");

    bool matches(std::u16string_view name) const;
    // The answer `matches` gives for the name these UTF-8 bytes decode to,
    // told from the bytes alone where the name's end is ASCII (as nearly
    // every file's extension is): a name left out is then never decoded.
    // None where only the decoded name can tell.
    std::optional<bool> matchesFromBytes(std::string_view utf8Name) const;
    const std::u16string& text() const { return text_; }

private:
    // A pattern that is a fixed text at the name's end ("*.mp3", "mp3" for
    // the whole name): the type groups' own, and nearly all that users add.
    struct Tail {
        std::u16string text; // folded, without the leading "*"
        bool wholeName;      // no "*": the name is exactly this
    };
    bool matchesATail(std::u16string_view name) const;
    bool matchesATailByIndex(std::u16string_view name) const;

    std::u16string text_;
    std::vector<Tail> tails_;
    std::vector<std::u16string> wildcards_; // folded; any other form
    // Past a handful of tails (a user's file of thousands), the tails by the
    // hash of their folded text read from its end, and which lengths occur:
    // a name is then looked up once per length it could end in, whatever
    // the number of patterns.
    std::unordered_multimap<std::uint64_t, std::uint32_t> tailsByHash_;
    std::vector<bool> tailLengths_;
    bool matchesAll_ = false;
};

// One pattern (already folded) against one name; no allocation. A "?"
// takes one character: a surrogate pair whole.
bool wildcardMatch(std::u16string_view foldedPattern, std::u16string_view name);

} // namespace sorvanta
