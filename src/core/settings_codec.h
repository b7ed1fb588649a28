// The settings file 設定.ini: a quoted folder path, then window top, left,
// height and width, one value a line, each line ending CR LF. Bytes in and
// out; the platform layer turns texts into those bytes.
#pragma once

#include "core/placement_rule.h"
#include "core/text_codec.h"

#include <optional>
#include <string>
#include <string_view>

namespace sorvanta {

// The settings file's name, in the folder the platform gives.
inline constexpr std::u16string_view kSettingsFileName = u"設定.ini";

// The most of the file start-up reads: five short lines never need more, and
// a huge file must not be read whole.
inline constexpr std::size_t kSettingsReadLimit = 64 * 1024;

struct Placement {
    float top = 0, left = 0, height = 0, width = 0;
};

// A single-precision value in at most seven significant digits, "." as the
// decimal point, no point for a whole value, "-" for a negative one.
std::string formatSingle(float value);

// A whole number or decimal fraction with an optional sign; nothing else.
std::optional<float> parseSingle(std::string_view text);

// The five lines the shut-down writes. `folder` is already 8-bit text. A
// folder whose path holds CR or LF would break its line: only such a path is
// written as a NUL (which no path holds) followed by the path with "%", CR and
// LF written as %25, %0D and %0A. Every other path stands as it is.
std::string encodeSettings(std::string_view folder, const Placement& placement);

// The whole file for a folder given as text, on a platform whose file names
// are texts (Windows): the platform's 8-bit text when it holds the path, else
// UTF-8 with a byte-order mark, so no character is lost to "?".
std::string encodeSettingsText(const TextCodec& codec, std::u16string_view folder,
                               const Placement& placement);
// The folder of line 1 back as text: UTF-8 after a byte-order mark, else the
// platform's 8-bit text.
std::u16string decodeSettingsFolder(const TextCodec& codec, std::string_view folder, bool byteOrderMark);

// Reads the file line by line: a line ends at CR or CR LF, a lone LF does not
// end one; a last line without an ending still counts when it is not empty.
// A UTF-8 byte-order mark at the start is passed over.
class SettingsReader {
public:
    explicit SettingsReader(std::string_view bytes);
    std::optional<std::string_view> nextLine();
    bool hadByteOrderMark() const { return bom_; }

private:
    std::string_view rest_;
    bool bom_ = false;
};

// Line 1 without its first and last character, whatever they are (counted in
// UTF-8 characters), a path written in the escaped form above decoded;
// nothing when the line is shorter than two characters.
std::optional<std::string> unquoteFolderLine(std::string_view line);

// What start-up takes from the file.
struct DecodedSettings {
    std::optional<std::string> folder; // line 1's folder, its 8-bit bytes; nothing when line 1 is none
    bool byteOrderMark = false;        // the file began with one: line 1 is UTF-8
    // The values of lines 2 to 5 read before the first bad line, each only
    // when above 0: a value of 0 or less keeps the window's own.
    SavedPlacement placement;
    // The first line, 1 to 5, that is missing or (2 to 5) holds no number;
    // 0 when all five are there. Lines after the fifth are never read.
    int firstBadLine = 0;
};
DecodedSettings decodeSettings(std::string_view bytes);

} // namespace sorvanta
