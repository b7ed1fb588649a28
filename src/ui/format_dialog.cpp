/*
 * Keeps one set of choices in step with a form of controls, in both directions. The constructor
 * builds the form, wires its change signals to takeChoices and ends with show, which writes the
 * starting settings into the controls. From then on a change by the user makes takeChoices read
 * the whole form again, store the result in settings_ and renew the preview. OK hands on settings_
 * and not the raw form, so a template that does not parse never leaves the dialog. Signals are
 * blocked while show writes, so the two directions do not feed each other.
 */
#include "ui/format_dialog.h"

#include "platform/qt/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace sorvanta {

namespace {

// The caption is what the user sees; the value goes in as item data, and select and valueOf work
// by that alone. Captions can therefore be reworded freely, while a value must stay a name that
// the core's lookups know. The box has no parent yet: the dialog becomes its owner when the
// layouts are installed.
QComboBox* comboBox(const char* name, const QString& accessibleName,
                    std::initializer_list<std::pair<QString, QString>> items)
{
    auto* box = new QComboBox;
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(accessibleName);
    for (const auto& [caption, value] : items)
        box->addItem(caption, value);
    return box;
}

// A value the box does not hold gives -1 from findData, which max turns into 0, the first item. So
// the order of the items matters: the first is the fallback.
void select(QComboBox* box, std::u16string_view value)
{
    // Without the blocker the index change would run takeChoices while show is still filling the
    // form.
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(std::max(0, box->findData(qstr(value))));
}

std::u16string valueOf(const QComboBox* box)
{
    return u16(box->currentData().toString());
}

QCheckBox* checkBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    return box;
}

// The deepest a folder tree goes in practice; a path that long is refused
// by the systems anyway.
constexpr int kDeepest = 1000;

} // namespace

FormatDialog::FormatDialog(const FormatSettings& current,
                           std::function<QString(const ListingFormat&)> preview, QWidget* parent)
    : QDialog(parent), settings_(current), preview_(std::move(preview))
{
    setObjectName(QStringLiteral("FormatDialog"));
    setWindowTitle(QStringLiteral("書式"));
    setAccessibleName(QStringLiteral("書式"));

    preset_ = comboBox("formatPreset", QStringLiteral("形式"),
                       {{QStringLiteral("標準"), QStringLiteral("plain")},
                        {QStringLiteral("テンプレート"), QStringLiteral("template")},
                        {QStringLiteral("TSV"), QStringLiteral("tsv")},
                        {QStringLiteral("CSV"), QStringLiteral("csv")},
                        {QStringLiteral("Markdown"), QStringLiteral("markdown")},
                        {QStringLiteral("M3U8"), QStringLiteral("m3u8")}});
    template_ = new QLineEdit;
    template_->setObjectName(QStringLiteral("formatTemplate"));
    template_->setAccessibleName(QStringLiteral("テンプレート"));
    template_->setPlaceholderText(QStringLiteral("{n:3}. {name}  {size:h}  {mtime:%Y-%m-%d}"));
    templateError_ = new QLabel;
    templateError_->setObjectName(QStringLiteral("formatTemplateError"));
    templateError_->setAccessibleName(QStringLiteral("テンプレートの誤り"));
    sort_ = comboBox("formatSort", QStringLiteral("並べ替え"),
                     {{QStringLiteral("名前"), QStringLiteral("name")},
                      {QStringLiteral("拡張子"), QStringLiteral("ext")},
                      {QStringLiteral("サイズ"), QStringLiteral("size")},
                      {QStringLiteral("更新日時"), QStringLiteral("time")}});
    reverse_ = new QCheckBox(QStringLiteral("降順(&D)"));
    reverse_->setObjectName(QStringLiteral("formatReverse"));
    encoding_ = comboBox("formatEncoding", QStringLiteral("文字コード"),
                         {{QStringLiteral("自動"), QStringLiteral("auto")},
                          {QStringLiteral("UTF-8"), QStringLiteral("utf-8")},
                          {QStringLiteral("UTF-8 (BOM付き)"), QStringLiteral("utf-8-bom")},
                          {QStringLiteral("Shift_JIS"), QStringLiteral("shift_jis")},
                          {QStringLiteral("UTF-16LE (BOM付き)"), QStringLiteral("utf-16le")}});
    lineEnd_ = comboBox(
        "formatLineEnd", QStringLiteral("改行"),
        {{QStringLiteral("CR LF"), QStringLiteral("crlf")}, {QStringLiteral("LF"), QStringLiteral("lf")}});
    depth_ = new QSpinBox;
    depth_->setObjectName(QStringLiteral("formatDepth"));
    depth_->setAccessibleName(QStringLiteral("サブフォルダーの深さ"));
    // Set before show gives the box a value, since QSpinBox clamps to its range: a stored depth of
    // 1500 would be shown as 1000, and stored as 1000 at the next change of the form.
    depth_->setRange(0, kDeepest);
    depth_->setSpecialValueText(QStringLiteral("0 (このフォルダーのみ)"));
    exclude_ = new QLineEdit;
    exclude_->setObjectName(QStringLiteral("formatExclude"));
    exclude_->setAccessibleName(QStringLiteral("除外"));
    exclude_->setPlaceholderText(QStringLiteral("node_modules;*.tmp;.git"));
    hidden_ = checkBox("formatHidden", QStringLiteral("隠しファイルとフォルダーも表示(&I)"));
    follow_ = checkBox("formatFollow", QStringLiteral("リンク先のフォルダーにも入る(&K)"));
    oneFileSystem_ = checkBox("formatOneFileSystem", QStringLiteral("別のファイルシステムには入らない(&O)"));
    previewPane_ = new QPlainTextEdit;
    previewPane_->setObjectName(QStringLiteral("formatPreview"));
    previewPane_->setAccessibleName(QStringLiteral("プレビュー"));
    previewPane_->setReadOnly(true);
    previewPane_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* form = new QFormLayout;
    // The buddy makes the letter after & in the caption move the focus to the field.
    auto addRow = [form](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    addRow(QStringLiteral("形式(&F)"), preset_);
    addRow(QStringLiteral("テンプレート(&T)"), template_);
    form->addRow(QString(), templateError_);
    addRow(QStringLiteral("並べ替え(&S)"), sort_);
    form->addRow(QString(), reverse_);
    addRow(QStringLiteral("文字コード(&E)"), encoding_);
    addRow(QStringLiteral("改行(&L)"), lineEnd_);
    addRow(QStringLiteral("サブフォルダーの深さ(&H)"), depth_);
    addRow(QStringLiteral("除外(&X)"), exclude_);
    form->addRow(QString(), hidden_);
    form->addRow(QString(), follow_);
    form->addRow(QString(), oneFileSystem_);
    addRow(QStringLiteral("プレビュー(&P)"), previewPane_);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("formatOk"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("formatCancel"));
    QPushButton* reset = buttons->addButton(QStringLiteral("標準に戻す(&R)"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("formatReset"));
    ok->setDefault(true);

    // Installing the layout makes the dialog the parent of the widgets created above, so the raw
    // pointers in the members need no delete.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The arguments of these signals are dropped: takeChoices reads the whole form, whichever
    // control changed.
    connect(preset_, &QComboBox::currentIndexChanged, this, &FormatDialog::takeChoices);
    connect(template_, &QLineEdit::textEdited, this, &FormatDialog::takeChoices);
    connect(sort_, &QComboBox::currentIndexChanged, this, &FormatDialog::takeChoices);
    connect(reverse_, &QCheckBox::toggled, this, &FormatDialog::takeChoices);
    connect(encoding_, &QComboBox::currentIndexChanged, this, &FormatDialog::takeChoices);
    connect(lineEnd_, &QComboBox::currentIndexChanged, this, &FormatDialog::takeChoices);
    connect(depth_, &QSpinBox::valueChanged, this, &FormatDialog::takeChoices);
    connect(exclude_, &QLineEdit::textEdited, this, &FormatDialog::takeChoices);
    for (QCheckBox* box : {hidden_, follow_, oneFileSystem_})
        connect(box, &QCheckBox::toggled, this, &FormatDialog::takeChoices);
    // Emitted before accept, so a receiver gets the choices while the dialog is still open. Cancel
    // emits nothing, and its edits stay in settings_ here.
    connect(ok, &QPushButton::clicked, this, [this] {
        emit chosen(settings_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Takes effect at once and closes the dialog, with no OK needed afterwards.
    connect(reset, &QPushButton::clicked, this, [this] {
        settings_ = FormatSettings{};
        show(settings_);
        emit chosen(settings_);
        accept();
    });
    show(settings_);
}

// Signals stay blocked for every control written here. Otherwise the first one set would run
// takeChoices, which would read the others with their old values and overwrite settings_, the very
// object `settings` refers to in both calls. The name also hides QWidget::show() for this class,
// so the dialog is opened through open().
void FormatDialog::show(const FormatSettings& settings)
{
    select(preset_, presetName(settings.format.preset));
    {
        const QSignalBlocker blocker(template_);
        template_->setText(qstr(settings.format.templateText));
    }
    template_->setEnabled(settings.format.preset == FormatPreset::Template);
    templateError_->clear();
    select(sort_, sortKeyName(settings.format.sort.key));
    {
        const QSignalBlocker blocker(reverse_);
        reverse_->setChecked(settings.format.sort.descending);
    }
    select(encoding_, exportEncodingName(settings.exportChoice.encoding));
    select(lineEnd_, lineEndName(settings.exportChoice.lineEnd));
    {
        const QSignalBlocker blocker(depth_);
        depth_->setValue(settings.tree.depth);
    }
    {
        const QSignalBlocker blocker(exclude_);
        exclude_->setText(qstr(settings.tree.exclusions));
    }
    for (const auto& [box, ticked] :
         {std::pair{hidden_, settings.tree.hidden}, std::pair{follow_, settings.tree.followLinks},
          std::pair{oneFileSystem_, settings.tree.oneFileSystem}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(ticked);
    }
    // Must follow the select on preset_, because it reads the preset from the box.
    enableLineChoices(settings);
    // Calling an empty std::function would throw, so no preview function means an empty pane.
    previewPane_->setPlainText(preview_ ? preview_(settings.format) : QString());
}

// A listing down into sub-folders is written in the plain format, whose
// lines are relative paths: the format's own choices wait, kept, until
// it lists one folder again. The export's encoding applies to both.
void FormatDialog::enableLineChoices(const FormatSettings& settings)
{
    const bool flat = !settings.tree.chosen();
    preset_->setEnabled(flat);
    // As the list shows it: a template being written may not parse yet.
    template_->setEnabled(flat && presetNamed(valueOf(preset_)) == FormatPreset::Template);
    sort_->setEnabled(flat);
    reverse_->setEnabled(flat);
}

void FormatDialog::takeChoices()
{
    // Works on a copy, so settings_ still holds the last good format to fall back on below.
    FormatSettings next = settings_;
    ListingFormat& f = next.format;
    f.preset = presetNamed(valueOf(preset_)).value_or(FormatPreset::Plain);
    template_->setEnabled(f.preset == FormatPreset::Template);
    templateError_->clear();
    // Under another preset the stored template is left alone: going from a template to CSV keeps
    // its text and parsed line in the settings.
    if (f.preset == FormatPreset::Template) {
        auto parsed = parseLineTemplate(u16(template_->text()));
        if (const auto* error = std::get_if<TemplateError>(&parsed)) {
            // The last good format stays in use: the template before, or
            // the preset chosen before one was written.
            templateError_->setText(error->field.empty()
                                        ? QStringLiteral("テンプレートを入力してください")
                                        : QStringLiteral("「%1」は使えません").arg(qstr(error->field)));
            // The box has already overwritten the preset, so it is put back. With TSV in use and
            // テンプレート picked over an empty field, the box says テンプレート, but the preview and OK still
            // use TSV.
            f.preset = settings_.format.preset;
            f.templateText = settings_.format.templateText;
            f.line = settings_.format.line;
        } else {
            // Text and parsed line change together, so one always matches the other.
            f.templateText = u16(template_->text());
            f.line = std::get<LineTemplate>(std::move(parsed));
        }
    }
    // Disabled controls are read too, which is how the sort order survives while sub-folders are
    // listed. The fallbacks here are the items listed first in the boxes, as in select.
    f.sort.key = sortKeyNamed(valueOf(sort_)).value_or(SortKey::Name);
    f.sort.descending = reverse_->isChecked();
    next.exportChoice.encoding = exportEncodingNamed(valueOf(encoding_)).value_or(ExportEncoding::Automatic);
    next.exportChoice.lineEnd = lineEndNamed(valueOf(lineEnd_)).value_or(LineEnd::CrLf);
    next.tree.depth = depth_->value();
    next.tree.exclusions = u16(exclude_->text());
    next.tree.hidden = hidden_->isChecked();
    next.tree.followLinks = follow_->isChecked();
    next.tree.oneFileSystem = oneFileSystem_->isChecked();
    // Enabling or disabling a control emits none of the connected signals, so this does not come
    // back into takeChoices.
    enableLineChoices(next);
    // `next` is spent after the move; the preview reads settings_.
    settings_ = std::move(next);
    previewPane_->setPlainText(preview_ ? preview_(settings_.format) : QString());
}

} // namespace sorvanta
