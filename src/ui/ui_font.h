// The one font of the user interface: the window, its text pane and the
// dialogs it opens all show Japanese in it.
#pragma once

#include <QFont>

namespace sorvanta {

QFont uiFont();

} // namespace sorvanta
