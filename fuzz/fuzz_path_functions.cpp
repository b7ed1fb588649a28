// The path functions over fuzzed texts in both separator styles.
#include "core/folder_click.h"
#include "core/path_functions.h"
#include "fuzz_input.h"

#include <cstdlib>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const char16_t sep = (in.byte() & 1) ? u'\\' : u'/';
    const std::u16string a = in.text(), b = in.text();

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
    if (normalFolderPath(normal, sep) != normal)
        std::abort(); // the normal form is a fixed point
    const std::u16string joined = joinPath(a, b, sep);
    if (joined.size() < b.size())
        std::abort();
    const std::u16string target = folderClickTarget(a, b, sep);
    if (a != b && target != a)
        std::abort();
    return 0;
}
