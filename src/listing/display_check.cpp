/*
 * Turns the state of the form's controls into the text of the pane. displayCheck empties the pane
 * and the clipboard, moves File1 to Dir1's folder, and only then reads the entries, sizes the text
 * and has the listing rule fill it. The clipboard copy comes last because it reads the pane back.
 * Each step runs inside guarded, so later steps work with whatever the earlier ones left behind.
 */
#include "listing/display_check.h"

#include "listing/listing_rule.h"
#include "window/form1.h"
#include "window/qt_text.h"

#include <vector>

namespace sorvanta {

namespace {

// Skip-and-continue: a step that fails is passed over without a message.
template <typename Step> void guarded(Step step)
{
    // A throw ends only this step: what it had already assigned stays, and the caller goes on to
    // its next step.
    try {
        step();
    } catch (...) {
    }
}

} // namespace

void 表示チェック::displayCheck()
{
    Form1& f = form_;
    const char16_t sep = f.platform().separator();
    ListingOptions options;
    options.separator = sep;

    guarded([&] {
        options.fullPath = f.Check3->isChecked();
        options.cutCount = cutCount;
    });
    // Emptied up front, because an empty result is not written to the pane later and would leave
    // the previous listing standing.
    guarded([&] { f.Text1->setText(QString()); });
    // Runs whether or not Check2 is ticked, so a rebuild without the copy option still clears the
    // clipboard.
    guarded([&] { clipboard_.clear(); });
    guarded([&] { f.File1->setPath(f.Dir1->path(), f.Dir1->nativePath()); });
    guarded([&] { currentFolder = qstr(recordedFolder(view(f.File1->path()), sep)); });

    QString text;
    guarded([&] {
        options.numbered = f.Check1->isChecked();
        options.withExtension = f.Option1->isSelected();
        const ListingMode mode = f.Option3->isSelected()   ? ListingMode::SubFolders
                                 : f.option4->isSelected() ? ListingMode::Files
                                                           : ListingMode::Neither;
        std::vector<std::u16string_view> subFolders;
        if (mode == ListingMode::SubFolders) {
            for (const QString& path : f.Dir1->subFolderPaths())
                subFolders.push_back(view(path));
        }
        const QString folder = f.Dir1->path();
        // Written straight into the QString the pane takes: a million-line
        // listing is not copied on its way.
        const auto files = f.File1->entries();
        // Both calls need the same arguments: the buffer is uninitialised and exactly this long,
        // so a length for other options would not fit the text written.
        const std::size_t length = listingLength(view(folder), mode, subFolders, files, options);
        text = QString(static_cast<qsizetype>(length), Qt::Uninitialized);
        writeListing(reinterpret_cast<char16_t*>(text.data()), view(folder), mode, subFolders, files,
                     options);
    });
    guarded([&] {
        if (!text.isEmpty())
            f.Text1->setText(text);
    });
    guarded([&] {
        if (f.Check2->isChecked()) {
            clipboard_.clear();
            clipboard_.setText(f.Text1->text());
        }
    });
}

void 表示チェック::fileOptionsOff()
{
    switchFileOptions(false);
}

void 表示チェック::fileOptionsOn()
{
    switchFileOptions(true);
}

void 表示チェック::switchFileOptions(bool enabled)
{
    Form1& f = form_;
    for (QWidget* option : {static_cast<QWidget*>(f.Option1), static_cast<QWidget*>(f.Option10),
                            static_cast<QWidget*>(f.Option2), static_cast<QWidget*>(f.Option5),
                            static_cast<QWidget*>(f.Option6), static_cast<QWidget*>(f.Option7),
                            static_cast<QWidget*>(f.Option8), static_cast<QWidget*>(f.Option9)})
        option->setEnabled(enabled);
}

} // namespace sorvanta
