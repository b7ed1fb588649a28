// A listing in a chosen format or encoding on standard output: the lines
// the export writes, ended as the shell asks.
#pragma once

#include "cli/standard_output.h"
#include "core/export_encoding.h"
#include "core/listing_engine.h"
#include "core/listing_format.h"
#include "core/platform.h"

#include <optional>
#include <string>
#include <variant>

namespace sorvanta {

// Every line of `text` (the header and entries, and the second line of a
// playlist entry) followed by `end`, in `encoding` or by the automatic rule.
std::variant<std::string, UnencodableText> formattedStandardOutput(std::u16string_view text, EntryEnd end,
                                                                   std::optional<ExportEncoding> encoding,
                                                                   const TextCodec& codec);

// "sorvanta: cannot write 〜.mp3 in shift_jis: U+301C 〜 is not in it".
std::string unencodableMessage(const UnencodableText& failure, ExportEncoding encoding);

} // namespace sorvanta
