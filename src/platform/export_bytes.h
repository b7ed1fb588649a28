// The export's bytes in the chosen encoding and line end: the pane's text
// and its final line end. The window's buttons and `--output` both write
// this, so their files are the same byte for byte.
#pragma once

#include "core/export_encoding.h"

#include <string>
#include <variant>

namespace sorvanta {

std::variant<std::string, UnencodableText> exportBytes(std::u16string_view paneText,
                                                       const ExportChoice& choice, const TextCodec& codec);

// The character as text, a surrogate pair where it needs one.
std::u16string characterText(char32_t c);

} // namespace sorvanta
