// 書式: the listing's format (the plain listing, a line template or a
// preset), its sort order, the export's encoding and line end, and how far
// the listing goes down into sub-folders, with a
// preview of the first lines as the choices change. Modeless to the code
// (open(), not exec()): the window goes on answering and a test drives the
// dialog's controls by object name.
#pragma once

#include "core/format_settings.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace sorvanta {

class FormatDialog : public QDialog {
    Q_OBJECT
public:
    // `preview` gives the first lines of the listing in a format.
    FormatDialog(const FormatSettings& current, std::function<QString(const ListingFormat&)> preview,
                 QWidget* parent = nullptr);

    // The choices as they stand; the last template that parsed where the
    // one typed does not.
    FormatSettings settings() const { return settings_; }

signals:
    // OK: the choices; Reset: the plain format.
    void chosen(const sorvanta::FormatSettings& settings);

private:
    void show(const FormatSettings& settings);
    void takeChoices();
    void enableLineChoices(const FormatSettings& settings);

    FormatSettings settings_;
    std::function<QString(const ListingFormat&)> preview_;
    QComboBox* preset_ = nullptr;
    QLineEdit* template_ = nullptr;
    QLabel* templateError_ = nullptr;
    QComboBox* sort_ = nullptr;
    QCheckBox* reverse_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QComboBox* lineEnd_ = nullptr;
    QSpinBox* depth_ = nullptr;
    QLineEdit* exclude_ = nullptr;
    QCheckBox* hidden_ = nullptr;
    QCheckBox* follow_ = nullptr;
    QCheckBox* oneFileSystem_ = nullptr;
    QPlainTextEdit* previewPane_ = nullptr;
};

} // namespace sorvanta
