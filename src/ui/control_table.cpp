/*
 * Finds the made option button's slot in typeGroups by its object name, so it follows
 * kFileTypeGroups, not table order.
 */
#include "ui/control_table.h"

#include "core/file_type_patterns.h"

#include <QWidget>

namespace sorvanta {

void bindTypeGroup(Controls& controls, QWidget* made)
{
    for (std::size_t i = 0; i < kFileTypeGroups.size(); ++i) {
        if (made->objectName() == QLatin1String(kFileTypeGroups[i].option))
            controls.typeGroups[i] = static_cast<OptionButton*>(made);
    }
}

} // namespace sorvanta
