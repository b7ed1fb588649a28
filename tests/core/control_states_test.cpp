/*
 * Checks that controlStates derives the file options from the listing mode alone and the full path
 * from the cut alone, which must be zero.
 */
#include "core/control_states.h"

#include <gtest/gtest.h>

using namespace sorvanta;

TEST(ControlStates, TheModeAndTheCutDecideWhatMayBeUsed)
{
    struct Row {
        const char* name;
        ListingMode mode;
        int cutCount;
        bool fileOptions, fullPath;
    };
    // The two rules combine freely: sub-folders with a cut of 1 lose both, and a cut of 32767 acts
    // like 3.
    const Row rows[] = {
        {"files, no cut", ListingMode::Files, 0, true, true},
        {"files, cut", ListingMode::Files, 3, true, false},
        {"sub-folders: no extension or group to choose", ListingMode::SubFolders, 0, false, true},
        {"sub-folders, cut", ListingMode::SubFolders, 1, false, false},
        {"the longest cut", ListingMode::Files, 32767, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ControlStates states = controlStates(row.mode, row.cutCount);
        EXPECT_EQ(states.fileOptions, row.fileOptions);
        EXPECT_EQ(states.fullPath, row.fullPath);
    }
}
