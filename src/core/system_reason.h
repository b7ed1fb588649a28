// The words the system gives for a reason (strerror, FormatMessage): in
// the platform's 8-bit code page, the ANSI one on Windows, never taken for
// UTF-8, or a Japanese reason shows garbled on a Japanese Windows.
#pragma once

#include "core/text_codec.h"

#include <string>
#include <system_error>

namespace sorvanta {

std::u16string systemReasonText(const std::error_code& reason, const TextCodec& codec);

} // namespace sorvanta
