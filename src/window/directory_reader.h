// Reads one folder's names for the folder and file lists. On POSIX names are
// read as bytes with readdir and no stat per file, so a million names read in
// a fraction of a second and a name that is not valid UTF-8 still opens.
#pragma once

#include "listing/pattern_match.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorvanta {

// Many names in one buffer: no allocation per name.
class NameList {
public:
    void clear();
    // Adds the name, decoded to UTF-16, only when it matches.
    void addIfMatches(std::string_view nativeName, const PatternList& patterns);
    std::size_t size() const { return spans_.size(); }
    std::u16string_view operator[](std::size_t i) const
    {
        return {chars_.data() + spans_[i].offset, spans_[i].length};
    }
    void sortNaturally();
    const std::vector<std::u16string_view>& views() const; // rebuilt after changes

private:
    struct Span {
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::u16string chars_;
    std::vector<Span> spans_;
    mutable std::vector<std::u16string_view> views_;
    mutable bool viewsValid_ = false;
};

// The sub-folders of `folder` (native bytes), hidden ones left out. False when
// the folder cannot be opened.
bool readSubFolders(const QByteArray& folder, std::vector<QByteArray>& names);

// The files of `folder` whose names match `patterns`, hidden ones left out.
bool readFileNames(const QByteArray& folder, const PatternList& patterns, NameList& names);

} // namespace sorvanta
