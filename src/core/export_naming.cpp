/*
 * Works on path text alone: the last component of the listed folder becomes the base name, which
 * is then joined to the target folder with .txt added.
 */
#include "core/export_naming.h"

#include "core/path_functions.h"

namespace sorvanta {

std::u16string exportBaseName(std::u16string_view currentFolder, char16_t separator,
                              std::u16string_view rootLabel)
{
    if (currentFolder.empty())
        return {};
    // Must come before the search below, which would find the slash at 0 and return an empty name.
    if (separator == u'/' && currentFolder == u"/") {
        std::u16string label = rootLabel.empty() ? std::u16string(u"root") : std::u16string(rootLabel);
        for (auto& c : label) {
            if (c == u'/' || c == u'\0')
                c = u'_'; // a label may hold what a file name cannot
        }
        return label;
    }
    const auto last = currentFolder.rfind(separator);
    // Text without a separator is reduced to its first character, so d: gives D.
    if (last == std::u16string_view::npos) {
        char16_t letter = currentFolder.front();
        if (letter >= u'a' && letter <= u'z')
            letter = static_cast<char16_t>(letter - 32);
        return std::u16string(1, letter);
    }
    return std::u16string(currentFolder.substr(last + 1));
}

std::u16string trimPickedFolder(std::u16string_view folder, char16_t separator)
{
    if (folder.size() > 1 && folder.back() == separator)
        folder.remove_suffix(1);
    return std::u16string(folder);
}

std::u16string listingFilePath(std::u16string_view folder, std::u16string_view baseName, char16_t separator)
{
    return joinPath(folder, std::u16string(baseName) + u".txt", separator);
}

std::u16string trimAtNull(std::u16string_view text)
{
    const auto nul = text.find(u'\0');
    return std::u16string(nul == std::u16string_view::npos ? text : text.substr(0, nul));
}

} // namespace sorvanta
