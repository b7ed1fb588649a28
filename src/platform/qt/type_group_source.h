// The type groups' additions as the program finds them at start: 表示拡張子.ini
// in the folder of 設定.ini.
#pragma once

#include "core/platform.h"
#include "core/type_group_file.h"

namespace sorvanta {

// None when the file is missing or cannot be read. Of a file longer than
// kTypeGroupFileReadLimit, the lines that end within it.
TypeGroupAdditions readTypeGroupAdditions(const Platform& platform);

} // namespace sorvanta
