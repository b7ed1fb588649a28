// The real dialogs and clipboard.
#pragma once

#include "ui/seams.h"

#include <memory>

namespace sorvanta {

class X11SelectionServer;

class QtDialogs : public Dialogs {
public:
    // `folderDialogOptions` go to the folder browser: the smoke test asks for
    // Qt's own dialog, which it can answer, instead of the desktop's.
    explicit QtDialogs(int folderDialogOptions = 0) : folderDialogOptions_(folderDialogOptions) {}

    std::optional<QString> inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                    const QString& reply) override;
    void messageBox(QWidget* owner, const QString& text, const QString& title, MessageStyle style) override;
    QString browseFolder(QWidget* owner, const QString& title, const QString& rootFolder) override;

private:
    int folderDialogOptions_;
};

class QtClipboard : public Clipboard {
public:
    QtClipboard();
    ~QtClipboard() override;
    void clear() override;
    void setText(const QString& text) override;
    void setListing(const QByteArray& utf8) override;

private:
#ifdef SORVANTA_HAVE_X11_SELECTION
    std::unique_ptr<X11SelectionServer> x11_; // none but on X11
#endif
};

} // namespace sorvanta
