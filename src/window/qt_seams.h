// The real dialogs and clipboard.
#pragma once

#include "window/seams.h"

namespace sorvanta {

// Each dialog runs its own event loop and returns only when closed, so the calling handler waits
// while other events are still delivered.
class QtDialogs : public Dialogs {
  public:
    std::optional<QString> inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                    const QString& reply) override;
    void messageBox(QWidget* owner, const QString& text, const QString& title, int style) override;
    QString browseFolder(QWidget* owner, const QString& title, const QString& rootFolder) override;
};

// Holds no text itself: both calls change the clipboard shared with other programs.
class QtClipboard : public Clipboard {
  public:
    void clear() override;
    void setText(const QString& text) override;
};

} // namespace sorvanta
