/*
 * Carries the program's prompts, messages, folder choice and clipboard writes to Qt's stock
 * dialogs and the application clipboard. No call keeps state, so they may come in any order once a
 * QApplication exists.
 */
#include "window/qt_seams.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace sorvanta {

std::optional<QString> QtDialogs::inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                           const QString& reply)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, reply, &ok);
    // The flag tells a cancel from an emptied field: accepting that returns an empty string, not
    // nullopt.
    if (!ok)
        return std::nullopt;
    return text;
}

void QtDialogs::messageBox(QWidget* owner, const QString& text, const QString& title, int style)
{
    QMessageBox box(style == kStyleCritical ? QMessageBox::Critical : QMessageBox::NoIcon, title, text,
                    QMessageBox::Ok, owner);
    box.exec();
}

QString QtDialogs::browseFolder(QWidget* owner, const QString& title, const QString& rootFolder)
{
    // A cancel comes back as an empty string.
    return QFileDialog::getExistingDirectory(owner, title, rootFolder, QFileDialog::ShowDirsOnly);
}

void QtClipboard::clear()
{
    QApplication::clipboard()->clear();
}

void QtClipboard::setText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

} // namespace sorvanta
