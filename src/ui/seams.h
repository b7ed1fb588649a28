// The modal dialogs, the clipboard and the screens, behind small interfaces
// so that tests answer them from a script. main.cpp passes the real ones.
#pragma once

#include "core/placement_rule.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace sorvanta {

// Message box styles as the window uses them, each with one OK button.
enum class MessageStyle {
    Plain,
    Critical, // the critical-stop icon
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // The typed text, or nothing on Cancel.
    virtual std::optional<QString> inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                            const QString& reply) = 0;
    virtual void messageBox(QWidget* owner, const QString& text, const QString& title,
                            MessageStyle style) = 0;
    // The absolute path of the folder picked, or empty text on cancel.
    virtual QString browseFolder(QWidget* owner, const QString& title, const QString& rootFolder) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    // A text given as its UTF-8, for a system that can hand those bytes to
    // a paste as they are.
    virtual void setListing(const QByteArray& utf8) { setText(QString::fromUtf8(utf8)); }
};

class Screens {
public:
    virtual ~Screens() = default;
    // Each screen's area free of panels, in layout units, the primary first:
    // where a restored window may lie.
    virtual std::vector<UnitRect> availableAreas() const = 0;
};

} // namespace sorvanta
