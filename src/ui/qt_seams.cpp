#include "ui/qt_seams.h"

#include "platform/qt/qt_text.h"
#ifdef SORVANTA_HAVE_X11_SELECTION
#include "platform/qt/x11_selection_server.h"
#endif
#ifdef Q_OS_WIN
#include "platform/windows_folder_browser.h"
#endif

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>

namespace sorvanta {

std::optional<QString> QtDialogs::inputBox(QWidget* owner, const QString& prompt, const QString& title,
                                           const QString& reply)
{
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, reply, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void QtDialogs::messageBox(QWidget* owner, const QString& text, const QString& title, MessageStyle style)
{
    QMessageBox box(style == MessageStyle::Critical ? QMessageBox::Critical : QMessageBox::NoIcon, title,
                    text, QMessageBox::Ok, owner);
    box.exec();
}

QString QtDialogs::browseFolder(QWidget* owner, const QString& title, const QString& rootFolder)
{
#ifdef Q_OS_WIN
    if (folderDialogOptions_ == 0)
        return qstr(browseForFolder(owner ? reinterpret_cast<void*>(owner->window()->winId()) : nullptr,
                                    view(title), view(rootFolder)));
#endif
    // Without a root the browser starts at the top of the folder tree.
    const QString start = rootFolder.isEmpty() ? QDir::rootPath() : rootFolder;
    QFileDialog dialog(owner, title, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::Options(folderDialogOptions_));
    // Folder names only, as a folder browser shows them: the detail columns
    // would speak the system's locale (dates with AM and PM) and Qt leaves
    // their "Folder" untranslated.
    dialog.setViewMode(QFileDialog::List);
    const QString picked = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                               ? dialog.selectedFiles().constFirst()
                               : QString();
    return picked.isEmpty() ? picked : QDir::toNativeSeparators(QDir(picked).absolutePath());
}

#ifdef SORVANTA_HAVE_X11_SELECTION
QtClipboard::QtClipboard() : x11_(X11SelectionServer::forApplication()) {}
#else
QtClipboard::QtClipboard() = default;
#endif

QtClipboard::~QtClipboard() = default;

void QtClipboard::clear()
{
    QApplication::clipboard()->clear();
}

void QtClipboard::setText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

void QtClipboard::setListing(const QByteArray& utf8)
{
#ifdef Q_OS_WIN
    // Windows pastes UTF-16.
    setText(QString::fromUtf8(utf8));
#else
    // X11 serves UTF8_STRING and text/plain from these bytes as they are;
    // from a QString it encoded 16 MB again, on the window's thread, at
    // every paste of a million names.
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), utf8);
    QApplication::clipboard()->setMimeData(data);
#ifdef SORVANTA_HAVE_X11_SELECTION
    if (x11_)
        x11_->serve(utf8, data);
#endif
#endif
}

} // namespace sorvanta
