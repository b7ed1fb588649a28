// The path functions over fuzzed texts in both separator styles, with colons
// and separators made common, and over raw native bytes that need not be
// valid UTF-8.
#include "core/folder_click.h"
#include "core/path_functions.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cstdlib>

using namespace sorvanta;

namespace {

// Every eighth value a colon and every eighth a separator, so that paths such
// as /a/x:/b turn up often.
template <typename Text> Text withColons(Text text, typename Text::value_type sep)
{
    for (auto& c : text) {
        const auto v = static_cast<unsigned>(c) & 7;
        if (v == 0)
            c = ':';
        else if (v == 1)
            c = sep;
    }
    return text;
}

template <typename Text> Text colonsAsX(Text text)
{
    std::replace(text.begin(), text.end(), static_cast<typename Text::value_type>(':'),
                 static_cast<typename Text::value_type>('x'));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t mode = in.byte();
    const char16_t sep = (mode & 1) ? u'\\' : u'/';
    std::u16string a = in.text(), b = in.text();
    if (mode & 2) {
        a = withColons(a, sep);
        b = withColons(b, sep);
    }

    const std::u16string trimmed = trimLastSeparator(a, sep);
    if (!trimmed.empty() && trimmed.back() == sep && trimmed.find_first_not_of(sep) != std::u16string::npos)
        std::abort();
    const std::u16string name = fileNamePart(a, sep);
    if (name.find(sep) != std::u16string::npos || name.find(u'/') != std::u16string::npos)
        std::abort();
    const FolderAbove up = oneUpFolderFullPass(a, sep);
    if (up.trimmedPath != trimmed || up.folder.size() > up.trimmedPath.size())
        std::abort();
    const std::u16string normal = normalFolderPath(a, sep);
    // The normal form is a fixed point. On Windows a relative path whose
    // "..", once resolved, leaves a first name like "a:b" reads as a drive the
    // second time; the folder list only ever holds absolute paths.
    const bool designator = a.size() >= 2 && a[1] == u':' && ((a[0] | 0x20) >= u'a' && (a[0] | 0x20) <= u'z');
    const bool windowsRelative = sep != u'/' && !a.empty() && a[0] != sep && !designator;
    if (!windowsRelative && normalFolderPath(normal, sep) != normal)
        std::abort();
    const std::u16string joined = joinPath(a, b, sep);
    if (joined.size() < b.size())
        std::abort();
    const std::u16string target = folderClickTarget(a, b, sep);
    if (a != b && target != a)
        std::abort();
    // On POSIX a colon is an ordinary character: putting another one in its
    // place changes nothing else.
    if (sep == u'/' && (colonsAsX(normal) != normalFolderPath(colonsAsX(a), sep) ||
                        isRootPath(a, sep) != isRootPath(colonsAsX(a), sep)))
        std::abort();

    // The ancestors of raw bytes: rising, each ending before a separator or
    // at the root, at most one a separator.
    const char sep8 = static_cast<char>(sep);
    const std::string native = withColons(std::string(in.rest()), sep8);
    const std::vector<std::size_t> lengths = ancestorLengths(native, sep8);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const std::size_t n = lengths[i];
        if (n == 0 || n >= native.size() || (i > 0 && n <= lengths[i - 1]))
            std::abort();
        if (i > 0 && (native[n] != sep8 || native[n - 1] == sep8))
            std::abort();
    }
    if (lengths.size() > static_cast<std::size_t>(std::count(native.begin(), native.end(), sep8)))
        std::abort();
    if (sep == u'/' && ancestorLengths(colonsAsX(native), sep8) != lengths)
        std::abort();
    return 0;
}
