// What the program sets up once, before its window: shared by main and by the
// start-up benchmark, so both start the same way.
#pragma once

namespace sorvanta {

// The application's name, its one font, and the icon of all its windows.
void setUpApplication();

} // namespace sorvanta
