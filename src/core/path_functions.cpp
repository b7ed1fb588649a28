/*
 * Cuts, joins and normalises paths purely as text: nothing here asks the file system, so a path
 * need not exist and links are not followed. The separator passed in also chooses the rules, since
 * any other than "/" turns on drive designators. The functions share no state and return strings
 * or lengths of their own.
 */
#include "core/path_functions.h"

namespace sorvanta {

namespace {

bool hasDriveDesignator(std::u16string_view path)
{
    return path.size() >= 2 && path[1] == u':' &&
           ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'));
}

} // namespace

bool isRootPath(std::u16string_view path, char16_t separator)
{
    if (separator == u'/')
        return path == u"/";
    return path.size() == 3 && hasDriveDesignator(path) && path[2] == separator;
}

std::u16string normalFolderPath(std::u16string_view path, char16_t separator)
{
    std::u16string head; // "/" or "C:\", kept whole
    std::u16string_view rest = path;
    // The head gets its separator whether or not one follows the designator, so C:x and C:\x both
    // become C:\x; a separator that does follow only yields an empty part, dropped below.
    if (separator != u'/' && hasDriveDesignator(path)) {
        head = std::u16string(path.substr(0, 2)) + separator;
        rest = path.substr(2);
    } else if (!path.empty() && path[0] == separator) {
        head = std::u16string(1, separator);
    }

    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    // The last round may start at rest.size() and see an empty part; start then passes the size
    // and the loop ends.
    while (start <= rest.size()) {
        auto end = rest.find(separator, start);
        if (end == std::u16string_view::npos)
            end = rest.size();
        const auto part = rest.substr(start, end - start);
        if (part == u"..") {
            // A ".." takes away the part before it. With none left it is dropped under a root but
            // kept in a relative path: "/../a" gives "/a", "a/../../b" gives "../b".
            if (!parts.empty() && parts.back() != u"..")
                parts.pop_back();
            else if (head.empty())
                parts.push_back(part);
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        start = end + 1;
    }

    std::u16string result = head;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i != 0)
            result.push_back(separator);
        result.append(parts[i]);
    }
    if (result.empty())
        return std::u16string(1, u'.');
    return result;
}

std::vector<std::size_t> ancestorLengths(std::string_view nativePath, char separator)
{
    const bool drive =
        separator != '/' && nativePath.size() >= 3 && nativePath[1] == ':' && nativePath[2] == separator &&
        ((nativePath[0] >= 'A' && nativePath[0] <= 'Z') || (nativePath[0] >= 'a' && nativePath[0] <= 'z'));
    const std::size_t rootLength = drive ? 3 : (!nativePath.empty() && nativePath[0] == separator ? 1 : 0);
    std::vector<std::size_t> lengths;
    if (rootLength == 0 || nativePath.size() <= rootLength)
        return lengths;
    lengths.push_back(rootLength);
    for (std::size_t cut = nativePath.find(separator, rootLength); cut != std::string_view::npos;
         cut = nativePath.find(separator, cut + 1)) {
        // Skips the second of two separators in a row and one that ends the text: "/a//b/" gives 1
        // and 2. Reading cut - 1 is in range because the search starts at rootLength, at least 1
        // here.
        if (nativePath[cut - 1] != separator && cut + 1 < nativePath.size())
            lengths.push_back(cut);
    }
    return lengths;
}

namespace {
template <typename Char>
std::basic_string<Char> joined(std::basic_string_view<Char> parent, std::basic_string_view<Char> name,
                               Char separator)
{
    std::basic_string<Char> result(parent);
    // The test for empty comes first because back() on an empty string is undefined.
    if (result.empty() || result.back() != separator)
        result.push_back(separator);
    result.append(name);
    return result;
}
} // namespace

std::u16string joinPath(std::u16string_view parent, std::u16string_view name, char16_t separator)
{
    return joined(parent, name, separator);
}

std::string joinPath(std::string_view parent, std::string_view name, char separator)
{
    return joined(parent, name, separator);
}

std::u16string trimLastSeparator(std::u16string_view text, char16_t separator)
{
    const auto last = text.find_last_not_of(separator);
    if (last == std::u16string_view::npos)
        return std::u16string(text);
    return std::u16string(text.substr(0, last + 1));
}

std::u16string fileNamePart(std::u16string_view text, char16_t separator)
{
    // "/" counts beside the given separator, so with "\" both a\b and a/b give b. A text ending in
    // either gives an empty name.
    const std::u16string seps{u'/', separator};
    const auto pos = text.find_last_of(seps);
    if (pos == std::u16string_view::npos)
        return std::u16string(text);
    return std::u16string(text.substr(pos + 1));
}

FolderAbove oneUpFolderFullPass(std::u16string_view folderPass, char16_t separator)
{
    FolderAbove result;
    result.trimmedPath = trimLastSeparator(folderPass, separator);
    const auto pos = result.trimmedPath.rfind(separator);
    // The folder carries no trailing separator: "/a/b/" gives "/a". Without any separator it
    // equals the trimmed text.
    result.folder = pos == std::u16string::npos ? result.trimmedPath : result.trimmedPath.substr(0, pos);
    return result;
}

} // namespace sorvanta
