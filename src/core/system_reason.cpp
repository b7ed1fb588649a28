/*
 * Decodes the system's error message with the platform's 8-bit codec.
 */
#include "core/system_reason.h"

namespace sorvanta {

std::u16string systemReasonText(const std::error_code& reason, const TextCodec& codec)
{
    return codec.decodeText(reason.message());
}

} // namespace sorvanta
