// 書式: the dialog from the pane's menu or Ctrl+Shift+F, the choices it
// makes for the listing and the export, and 書式.ini beside 設定.ini, which
// holds them only while they differ from the plain format.
#pragma once

#include "core/format_settings.h"
#include "ui/controls.h"
#include "ui/export_controller.h"
#include "ui/listing_controller.h"

#include <QObject>
#include <QPointer>

namespace sorvanta {

class FormatDialog;

// The choices of 書式.ini (the defaults where it is missing), read before the
// controls exist: how far the start-up's read goes down depends on them.
FormatSettings loadFormatSettings(const Platform& platform);

class FormatController : public QObject {
    Q_OBJECT
public:
    // Hands on the choices read from 書式.ini, before the first listing.
    FormatController(Controls& controls, const Platform& platform, ListingController& listing,
                     ExportController& exporter, FormatSettings settings, QWidget* window);

    // Opens the dialog (once: a second call raises it).
    void openDialog();
    FormatSettings settings() const { return settings_; }

private:
    void apply(const FormatSettings& settings);
    void save() const;
    QString preview(const ListingFormat& format) const;

    Controls& controls_;
    const Platform& platform_;
    ListingController& listing_;
    ExportController& exporter_;
    QWidget* window_;
    FormatSettings settings_;
    QPointer<FormatDialog> dialog_;
};

} // namespace sorvanta
