// Qt's own dialogs and menus speak Japanese, as the window does, whatever the
// user's locale.
#include "../support/temp_tree.h"
#include "ui/qt_seams.h"
#include "ui/text_pane.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

using namespace sorvanta;

namespace {

// An English word: two Latin letters or more. "OK" is Japanese too. A
// mnemonic such as "(&U)" is no word.
QStringList englishWords(QString text)
{
    // Without this, "N&o" would split into "N" and "o", each too short to match, and the word "No"
    // would go unnoticed.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    QStringList words;
    auto it = QRegularExpression(QStringLiteral("[A-Za-z]{2,}")).globalMatch(text);
    while (it.hasNext()) {
        const QString word = it.next().captured();
        if (word != QStringLiteral("OK"))
            words << word;
    }
    return words;
}

// Searches buttons and labels at every depth but no other kind of widget, so a view's column
// headers go unseen here. isVisibleTo asks whether a widget would show if the dialog did, so a
// dialog that was never shown can be checked too.
QStringList englishIn(QWidget* dialog)
{
    QStringList found;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog))
            found << englishWords(b->text());
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog))
            found << englishWords(l->text());
    return found;
}

} // namespace

TEST(Translations, DialogButtonsAndThePanesMenuAreJapanese)
{
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // OK counts as Japanese above, so Cancel is the button that proves a translation is loaded.
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_TRUE(englishIn(&buttons).isEmpty());

    TextPane pane;
    pane.setText(QStringLiteral("a.mp3"));
    std::unique_ptr<QMenu> menu(pane.createContextMenu());
    // An empty menu would let the loop below pass without checking anything.
    ASSERT_FALSE(menu->actions().isEmpty());
    for (QAction* action : menu->actions())
        EXPECT_TRUE(englishWords(action->text()).isEmpty()) << action->text().toStdString();
}

TEST(Translations, TheFolderBrowserIsJapaneseAndOpensAtTheTopOfTheTree)
{
    // Qt's own dialog is made of widgets that englishIn can search; a native one is not.
    QtDialogs dialogs(QFileDialog::DontUseNativeDialog);
    QWidget owner;
    owner.show();
    QString opened;
    QStringList english;
    bool listOnly = false;
    // browseFolder returns only once its dialog closes, so the look inside is queued first and
    // runs in the dialog's event loop. It stores what it sees, and reject() then lets the call
    // return.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        opened = dialog->directory().absolutePath();
        english = englishIn(dialog);
        listOnly = dialog->viewMode() == QFileDialog::List;
        dialog->reject();
    });
    // An empty start folder opens at the root, and a cancelled dialog gives an empty path.
    EXPECT_EQ(dialogs.browseFolder(&owner, QStringLiteral("フォルダを選択して下さい"), QString()), QString());
    EXPECT_EQ(opened, QDir::rootPath());
    EXPECT_TRUE(english.isEmpty()) << english.join(u' ').toStdString();
    EXPECT_TRUE(listOnly) << "the detail columns show Qt's untranslated \"Folder\"";
}
