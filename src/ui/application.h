// What the program sets up once, before its window: shared by main and by the
// start-up benchmark, so both start the same way.
#pragma once

namespace sorvanta {

// The application's name, which the per-user settings folder is named after:
// set before the application object too, where the start-up reads its
// settings first.
void nameApplication();
// The application's name, its one font, and the icon of all its windows.
void setUpApplication();

} // namespace sorvanta
