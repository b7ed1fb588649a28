// The window's start-up as far as it goes before any widget exists: the
// plan from 設定.ini, 書式.ini's settings, 表示拡張子.ini's read begun on a
// thread of its own, and the folder's read begun on the listing's thread. main begins it before the
// application object where the program's folder is known without it, so that the read runs while the
// application connects to the display and the controls are built.
#pragma once

#include "core/format_settings.h"
#include "core/platform.h"
#include "core/start_folder.h"
#include "platform/qt/type_group_source.h"
#include "ui/folder_path.h"
#include "ui/listing_runner.h"
#include "ui/start_plan.h"

#include <memory>

namespace sorvanta {

struct BegunStart {
    FolderPath createdFolder; // the process's current folder, which the window is created showing
    StartPlan plan;
    FormatSettings format;
    TypeGroupRead typeGroups;
    std::unique_ptr<ListingRunner> runner; // reading plan.folder, unless the recovery runs
};

// Reads the settings and begins the read; waits on no folder. Needs no
// application object, only its name set.
BegunStart beginStart(const Platform& platform, const StartFolder& start);

} // namespace sorvanta
