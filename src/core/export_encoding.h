// The export's encoding and line end, when the user picks them. Automatic
// with CR LF is the export as it always was (the one encoding rule of
// file_text.h); the others write what other programs ask for. A character
// the chosen encoding cannot hold is never replaced: the export fails and
// names the line that holds it.
#pragma once

#include "core/text_codec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sorvanta {

enum class ExportEncoding { Automatic, Utf8, Utf8WithMark, ShiftJis, Utf16LeWithMark };
enum class LineEnd { CrLf, Lf };

struct ExportChoice {
    ExportEncoding encoding = ExportEncoding::Automatic;
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const ExportChoice&) const = default;
};

std::optional<ExportEncoding> exportEncodingNamed(std::u16string_view name); // "utf-8-bom", ...
std::u16string_view exportEncodingName(ExportEncoding encoding);
std::optional<LineEnd> lineEndNamed(std::u16string_view name); // "crlf", "lf"
std::u16string_view lineEndName(LineEnd end);

// Shift_JIS as Windows' code page 932 writes it, one entry per UTF-16 unit:
// the one- or two-byte code, or kNoShiftJisCode. Only characters that come
// back unchanged are held, so nothing is best-fitted (¥ is not \).
inline constexpr std::uint16_t kNoShiftJisCode = 0xFFFF;
using ShiftJisTable = std::span<const std::uint16_t>; // 65536 entries

// Why a text cannot be exported.
struct UnencodableText {
    std::u16string line;  // the line that holds it, as listed
    char32_t character{}; // the first character the encoding lacks
};

// `text` (lines joined by CR LF) with its lines ended as chosen, in the
// chosen encoding. `codec` answers the automatic rule; `shiftJis` is read
// only for Shift_JIS.
std::variant<std::string, UnencodableText> encodeExport(std::u16string_view text, const ExportChoice& choice,
                                                        const TextCodec& codec, ShiftJisTable shiftJis);

} // namespace sorvanta
