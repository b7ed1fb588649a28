// The options Qt itself takes for any window (-style fusion, -platform xcb,
// -reverse), which the window hands on to Qt and the program's own parser
// passes over.
#pragma once

#include <QStringList>

namespace sorvanta {

// `arguments` without Qt's own options and their values, in any of the forms
// Qt reads: -style fusion, -style=fusion, --style fusion.
QStringList withoutToolkitOptions(const QStringList& arguments);

} // namespace sorvanta
