/*
 * Keeps the current format settings and passes their parts to the listing and export controllers,
 * once at construction and again whenever the dialog reports a choice. Such a choice goes through
 * apply, which also saves it and rebuilds the listing. While the dialog is open it can ask preview
 * for sample text, which leaves settings and controllers untouched. Loading is a free function
 * that needs just the platform, so it can run before there is a window.
 */
#include "ui/format_controller.h"

#include "core/file_text.h"
#include "core/path_functions.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"
#include "ui/format_dialog.h"
#include "ui/text_pane.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QShortcut>

namespace sorvanta {

namespace {

constexpr std::size_t kPreviewLines = 10;

QString formatFilePath(const Platform& platform)
{
    return qstr(joinPath(platform.locations.settingsFolder(), kFormatFileName, platform.locations.separator()));
}

} // namespace

FormatSettings loadFormatSettings(const Platform& platform)
{
    const std::string path = nativePathBytes(formatFilePath(platform)).toStdString();
    platform.files.removeLeftovers(path);
    if (const auto bytes = platform.files.readStart(path, kFormatReadLimit))
        return decodeFormatSettings(decodeFileText(platform.codec, *bytes));
    return FormatSettings();
}

FormatController::FormatController(Controls& controls, const Platform& platform, ListingController& listing,
                                   ExportController& exporter, FormatSettings settings, QWidget* window)
    : QObject(window), controls_(controls), platform_(platform), listing_(listing), exporter_(exporter),
      window_(window), settings_(std::move(settings))
{
    // Handed on without a rebuild: the window makes this controller before it starts the session,
    // so the first listing already uses these values.
    listing_.setFormat(settings_.format);
    listing_.setTree(settings_.tree);
    exporter_.setExportChoice(settings_.exportChoice);

    // The pane's own menu with 書式 below it.
    TextPane* pane = controls_.pane;
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this, [this, pane](const QPoint& at) {
        QMenu* menu = pane->createContextMenu();
        // popup returns at once, so the menu must outlive this handler; it deletes itself on
        // closing, and each request makes a new one.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction* format = menu->addAction(QStringLiteral("書式(&F)..."), this, &FormatController::openDialog);
        format->setObjectName(QStringLiteral("formatAction"));
        format->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
        menu->popup(pane->mapToGlobal(at));
    });
    // The menu's action exists only as long as its menu, so the key needs a shortcut of the
    // window's own.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), window_);
    connect(shortcut, &QShortcut::activated, this, &FormatController::openDialog);
}

void FormatController::openDialog()
{
    if (dialog_ && dialog_->isVisible()) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    dialog_ = new FormatDialog(
        settings_, [this](const ListingFormat& format) { return preview(format); }, window_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &FormatDialog::chosen, this, &FormatController::apply);
    // open does not wait for an answer; the choice arrives later through the chosen signal.
    dialog_->open();
}

// Both controllers must have the new values before the rebuild, which lists with them.
void FormatController::apply(const FormatSettings& settings)
{
    settings_ = settings;
    listing_.setFormat(settings_.format);
    listing_.setTree(settings_.tree);
    exporter_.setExportChoice(settings_.exportChoice);
    save();
    listing_.rebuild();
}

// Written only while something differs from the plain format; the reset
// to it removes the file, so a first start and a reset look the same.
void FormatController::save() const
{
    const QString path = formatFilePath(platform_);
    if (settings_.isDefault()) {
        const QFileInfo info(path);
        // isFile follows a link, so a link whose target is gone is found only by isSymLink; remove
        // then deletes the link itself.
        if (info.isSymLink() || info.isFile())
            QFile::remove(path);
        return;
    }
    QDir().mkpath(qstr(platform_.locations.settingsFolder()));
    const std::string bytes = encodeFileText(platform_.codec, encodeFormatSettings(settings_));
    const std::string native = nativePathBytes(path).toStdString();
    // Equal bytes are not written again. When nothing could be read the comparison is unequal too,
    // so a missing file gets written.
    if (platform_.files.readStart(native, kFormatReadLimit) != bytes)
        platform_.files.write(native, bytes);
}

// The first lines of the folder shown, from the names the window holds: no
// file system is asked on the window's thread, so sizes and times are blank.
QString FormatController::preview(const ListingFormat& format) const
{
    const ListingRequest request =
        listingRequestFromControls(controls_, listing_.cutCount(), platform_.locations.separator());
    // These are views, not copies: they point into request and the file list, which must both stay
    // unchanged until the text is made.
    std::vector<std::u16string_view> entries;
    if (request.mode == ListingMode::SubFolders && request.subFolders)
        entries.assign(request.subFolders->begin(), request.subFolders->end());
    else if (request.mode == ListingMode::Files)
        entries.assign(controls_.files->entries().begin(), controls_.files->entries().end());
    // Counted before the cut, so 25 entries give 10 and a closing ellipsis, while exactly 10 give
    // no ellipsis.
    const std::size_t total = entries.size();
    if (entries.size() > kPreviewLines)
        entries.resize(kPreviewLines);
    FormatInput input{request.folder, request.nativeFolder, request.mode, entries, request.options};
    QString text = qstr(formattedListing(input, format, nullptr));
    if (total > entries.size())
        text += QStringLiteral("\r\n…");
    return text;
}

} // namespace sorvanta
