#include "core/pattern_match.h"

#include "core/case_fold.h"

namespace sorvanta {

namespace {

// The usual pattern of a type group, "*.mp3", is a test of the name's end.
bool endsWithFolded(std::u16string_view name, std::u16string_view foldedSuffix)
{
    if (name.size() < foldedSuffix.size())
        return false;
    const std::size_t from = name.size() - foldedSuffix.size();
    for (std::size_t k = 0; k < foldedSuffix.size(); ++k) {
        if (foldedUnit(name, from + k) != foldedSuffix[k])
            return false;
    }
    return true;
}

} // namespace

PatternList::PatternList(std::u16string_view list) : text_(list)
{
    std::size_t start = 0;
    while (start <= list.size()) {
        auto end = list.find(u';', start);
        if (end == std::u16string_view::npos)
            end = list.size();
        const std::u16string_view given = list.substr(start, end - start);
        std::u16string pattern(given.size(), u'\0');
        for (std::size_t k = 0; k < given.size(); ++k)
            pattern[k] = foldedUnit(given, k);
        if (pattern == u"*" || pattern == u"*.*")
            matchesAll_ = true;
        if (!pattern.empty()) {
            const bool suffixOnly =
                pattern.size() > 1 && pattern[0] == u'*' && pattern.find(u'*', 1) == std::u16string::npos;
            patterns_.push_back({std::move(pattern), suffixOnly});
        }
        start = end + 1;
    }
}

bool PatternList::matches(std::u16string_view name) const
{
    if (matchesAll_)
        return true;
    for (const Pattern& p : patterns_) {
        if (p.suffixOnly ? endsWithFolded(name, std::u16string_view(p.text).substr(1))
                         : wildcardMatch(p.text, name))
            return true;
    }
    return false;
}

bool wildcardMatch(std::u16string_view pattern, std::u16string_view name)
{
    // Greedy matching with one backtrack point: linear for the usual "*.ext".
    std::size_t p = 0, n = 0;
    std::size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == foldedUnit(name, n)) {
            ++p;
            ++n;
        } else if (starP != std::u16string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace sorvanta
