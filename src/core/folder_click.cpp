/*
 * Matches the clicked text against the listed folder to choose between opening and going up.
 */
#include "core/folder_click.h"

namespace sorvanta {

std::u16string folderClickTarget(std::u16string_view clickedEntry, std::u16string_view currentFolder,
                                 char16_t separator)
{
    if (clickedEntry != currentFolder)
        return std::u16string(clickedEntry);
    const auto last = currentFolder.rfind(separator);
    // C: has no separator and so returns itself, while C:\Data gives C:\.
    if (last == std::u16string_view::npos)
        return std::u16string(currentFolder);
    return std::u16string(currentFolder.substr(0, last + 1));
}

} // namespace sorvanta
