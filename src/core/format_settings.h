// 書式.ini: the listing format and the export's encoding the user chose in
// the window, one "key=value" a line, and how far it goes down into
// sub-folders. Only what differs from the plain
// format is worth a file; a key that is missing, unknown or unreadable is
// taken as its default, so a damaged file never stops the window.
#pragma once

#include "core/export_encoding.h"
#include "core/listing_format.h"
#include "core/tree_options.h"

#include <string>
#include <string_view>

namespace sorvanta {

inline constexpr std::u16string_view kFormatFileName = u"書式.ini";
inline constexpr std::size_t kFormatReadLimit = 64 * 1024;

struct FormatSettings {
    ListingFormat format;
    ExportChoice exportChoice;
    TreeOptions tree; // the walk down sub-folders
    // Nothing chosen: no file is kept.
    bool isDefault() const
    {
        return format.isPlain() && exportChoice == ExportChoice{} && tree == TreeOptions{};
    }
};

std::u16string encodeFormatSettings(const FormatSettings& settings);
FormatSettings decodeFormatSettings(std::u16string_view text);

} // namespace sorvanta
