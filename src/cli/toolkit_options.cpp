/*
 * Copies a command line while dropping the arguments meant for Qt, so that the program's own
 * parser doesn't meet them. One pass strips the leading dashes, looks the name up in a fixed
 * table, and uses the entry's flag to decide whether the next argument goes too. Matching is exact
 * and case-sensitive, and a name not in the table is kept as written.
 */
#include "cli/toolkit_options.h"

#include <array>

namespace sorvanta {

namespace {

struct ToolkitOption {
    const char* name;
    bool takesValue;
};

// QApplication's and QGuiApplication's documented options, X11's included.
constexpr std::array kToolkitOptions{
    ToolkitOption{"style", true},           ToolkitOption{"stylesheet", true},
    ToolkitOption{"platform", true},        ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true},   ToolkitOption{"plugin", true},
    ToolkitOption{"qwindowgeometry", true}, ToolkitOption{"qwindowicon", true},
    ToolkitOption{"qwindowtitle", true},    ToolkitOption{"session", true},
    ToolkitOption{"display", true},         ToolkitOption{"geometry", true},
    ToolkitOption{"qmljsdebugger", true},   ToolkitOption{"dialogs", true},
    ToolkitOption{"fontengine", true},      ToolkitOption{"widgetcount", false},
    ToolkitOption{"reverse", false},        ToolkitOption{"nograb", false},
    ToolkitOption{"dograb", false},         ToolkitOption{"sync", false},
};

} // namespace

QStringList withoutToolkitOptions(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // "--" ends the options; what follows is a path, whatever it reads.
        if (argument == QLatin1String("--")) {
            // The copy starts at "--" itself, so a later parser still sees where the options end.
            kept += arguments.mid(i);
            break;
        }
        QStringView name(argument);
        if (i == 0 || !name.startsWith(u'-')) {
            kept << argument;
            continue;
        }
        // A lone "-" leaves an empty name, which matches no entry, and is kept.
        name = name.mid(name.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = name.indexOf(u'=');
        const bool valueAttached = equals >= 0;
        if (valueAttached)
            name = name.left(equals);
        const ToolkitOption* match = nullptr;
        for (const ToolkitOption& option : kToolkitOptions) {
            if (name == QLatin1String(option.name))
                match = &option;
        }
        // A flag with a value attached, such as -reverse=1, stays in the list.
        if (!match || (valueAttached && !match->takesValue)) {
            kept << argument;
            continue;
        }
        // For -style fusion this skips fusion unexamined, even if it began with a dash; at the end
        // of the list the loop just stops.
        if (match->takesValue && !valueAttached)
            ++i; // its value
    }
    return kept;
}

} // namespace sorvanta
