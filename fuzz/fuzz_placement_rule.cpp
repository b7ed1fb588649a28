// The placement restored from the settings file's four number lines, over any
// bytes: always a finite window of at least the minimum size, no larger than
// its screen, lying whole on it wherever a left and a top were saved.
#include "core/placement_rule.h"
#include "core/settings_codec.h"

#include <cmath>
#include <cstdlib>

using namespace sorvanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SettingsReader reader(bytes);
    SavedPlacement saved;
    for (std::optional<float>* value : {&saved.top, &saved.left, &saved.height, &saved.width}) {
        const auto line = reader.nextLine();
        const auto number = line ? parseSingle(*line) : std::nullopt;
        if (number && *number > 0)
            *value = *number;
    }
    // The rest of the input, when any, picks the screen: 1280 x 900 at an
    // offset, or one smaller than the minimum window.
    const bool tiny = reader.nextLine().has_value();
    const UnitRect screen = tiny ? UnitRect{-100, 0, 3000, 2000} : UnitRect{19200, 450, 19200, 13050};
    const UnitRect current{3000, 2000, 7500, 5800};
    const UnitRect r = placeOnScreen(saved, current, {screen});

    for (float v : {r.left, r.top, r.width, r.height}) {
        if (!std::isfinite(v))
            std::abort();
    }
    if (r.width < kMinimumRestoredWidth || r.height < kMinimumRestoredHeight)
        std::abort();
    if (r.width > std::max(screen.width, kMinimumRestoredWidth) ||
        r.height > std::max(screen.height, kMinimumRestoredHeight))
        std::abort();
    const bool fits = r.width <= screen.width && r.height <= screen.height;
    if (fits && saved.left && (r.left < screen.left || r.left + r.width > screen.left + screen.width))
        std::abort();
    if (fits && saved.top && (r.top < screen.top || r.top + r.height > screen.top + screen.height))
        std::abort();
    if (!saved.left && r.left != current.left)
        std::abort();
    return 0;
}
