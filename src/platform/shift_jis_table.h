// Code page 932 as Windows writes it, one entry per UTF-16 unit, from the
// system's own converter: WideCharToMultiByte without best fit on Windows,
// iconv's CP932 elsewhere. A character is held only when its bytes convert
// back to it, which is what leaves best fit out on both (iconv too maps
// 〜 U+301C and ¥ one way onto ～ and \).
#pragma once

#include "core/export_encoding.h"

namespace sorvanta {

// Built once, on first use; empty where the system has no such converter.
ShiftJisTable shiftJisTable();

} // namespace sorvanta
