// The real dialogs and clipboard.
#pragma once

#include "ui/seams.h"

namespace sorvanta {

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
    void clear() override;
    void setText(const QString& text) override;
    void setListing(const QByteArray& utf8) override;
};

} // namespace sorvanta
