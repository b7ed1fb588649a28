// Letter case folding for file names, without a locale: the pattern matcher and
// the natural order both ignore case the way Windows file names do for the
// scripts that have case (Latin, Greek, Cyrillic, full-width Latin).
#pragma once

namespace sorvanta {

constexpr char16_t foldCase(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) ||    // Latin-1 capitals
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || // Greek capitals
        (c >= 0x410 && c <= 0x42F) ||               // Cyrillic capitals
        (c >= 0xFF21 && c <= 0xFF3A))               // full-width A to Z
        return static_cast<char16_t>(c + 32);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 80);
    return c;
}

} // namespace sorvanta
