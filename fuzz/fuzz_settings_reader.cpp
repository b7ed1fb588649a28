// The settings file reader over arbitrary bytes: five lines at the most, a
// folder line and four numbers, never a crash.
#include "core/settings_codec.h"

#include <cstdlib>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SettingsReader reader(bytes);
    std::size_t consumed = 0;
    for (int i = 0; i < 5; ++i) {
        const auto line = reader.nextLine();
        if (!line)
            break;
        if (line->find('\r') != std::string_view::npos)
            std::abort(); // a CR always ends a line
        consumed += line->size();
        if (i == 0) {
            if (const auto folder = unquoteFolderLine(*line); folder && folder->size() + 2 > line->size())
                std::abort();
        } else if (const auto value = parseSingle(*line)) {
            // What the writer makes of a value, the reader takes back.
            if (!parseSingle(formatSingle(*value)))
                std::abort();
        }
    }
    if (consumed > size)
        std::abort();

    // Any absolute folder the writer is given comes back from line 1 whole,
    // CR and LF in it included.
    if (!bytes.empty() && bytes[0] == '/') {
        const std::string file = encodeSettings(bytes, {1, 2, 3, 4});
        SettingsReader written(file);
        const auto line1 = written.nextLine();
        if (!line1 || unquoteFolderLine(*line1) != bytes || written.nextLine() != "1")
            std::abort();
    }
    return 0;
}
