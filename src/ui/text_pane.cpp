#include "ui/text_pane.h"

#include <QContextMenuEvent>
#include <QMenu>

#ifdef SORVANTA_HAVE_QSCINTILLA
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <cstdint>
#include <vector>
#else
#include <QTextDocument>
#endif

namespace sorvanta {

#ifdef SORVANTA_HAVE_QSCINTILLA

namespace {

// QScintilla's notices of each change, and its accessible interface, count the
// characters from the start of the text to the caret at every keystroke and
// every caret move: at the end of a million lines that is a third of a second
// a key. Nobody hears them while no assistive technology runs, so until one
// does the pane asks for no change notices and has the plain interface of a
// widget; its text is told apart from the listing by Scintilla's save point.
class QuietPaneInterface : public QAccessibleWidget {
public:
    explicit QuietPaneInterface(QWidget* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}
};

QAccessibleInterface* quietPaneInterface(const QString&, QObject* object)
{
    auto* pane = qobject_cast<TextPane*>(object);
    if (!pane || pane->followsAssistiveTechnology())
        return nullptr; // QScintilla's own factory answers
    return new QuietPaneInterface(pane);
}

} // namespace

// Each pane hears for itself when a screen reader starts or stops.
class TextPane::AssistiveTechnologyWatch : public QAccessible::ActivationObserver {
public:
    explicit AssistiveTechnologyWatch(TextPane& pane) : pane_(pane)
    {
        QAccessible::installActivationObserver(this);
    }
    ~AssistiveTechnologyWatch() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { pane_.followAssistiveTechnology(active); }

private:
    TextPane& pane_;
};

TextPane::TextPane(QWidget* parent) : QsciScintilla(parent)
{
    // Installed after QScintilla's, so asked first; a factory installed
    // already is not installed again.
    QAccessible::installFactory(quietPaneInterface);
    assistiveWatch_ = std::make_unique<AssistiveTechnologyWatch>(*this);
    modEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
    followAssistiveTechnology(QAccessible::isActive());
    setUtf8(true);
    setEolMode(EolWindows); // Enter types CR LF, as the listing has it
    setWrapMode(WrapNone);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    SendScintilla(SCI_SETMARGINLEFT, 0UL, 3L); // a little room before the text
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The horizontal bar follows the longest line shown, not a fixed width.
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1);
    // QScintilla shows annotations by default; with them shown, every new
    // document has its line heights counted line by line (15 ms for a
    // million lines, measured). The pane has none.
    setAnnotationDisplay(AnnotationHidden);
    setFont(QWidget::font());
    setCaretForegroundColor(palette().color(QPalette::Text));
}

TextPane::~TextPane() = default;

void TextPane::followAssistiveTechnology(bool active)
{
    assistiveTechnologyActive_ = active;
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(active ? modEventMask_ : 0));
    // A plain interface made while nobody listened gives way to QScintilla's.
    if (!active)
        return;
    const auto id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this));
    if (dynamic_cast<QuietPaneInterface*>(QAccessible::accessibleInterface(id)))
        QAccessible::deleteAccessibleInterface(id);
}

PaneDocument TextPane::newDocument() const
{
    // Through the editor's direct function: its result is a whole pointer
    // where SendScintilla's long is narrower (64-bit Windows).
    using DirectFunction = std::intptr_t (*)(std::intptr_t, unsigned int, std::uintptr_t, std::intptr_t);
    const auto call = reinterpret_cast<DirectFunction>(SendScintillaPtrResult(SCI_GETDIRECTFUNCTION));
    const auto editor = reinterpret_cast<std::intptr_t>(SendScintillaPtrResult(SCI_GETDIRECTPOINTER));
    if (!call || !editor)
        return PaneDocument();
    // No room asked for here: the loader makes it where it is fed. No style
    // bytes, one a character: the pane has no lexer to colour the text.
    return PaneDocument(
        reinterpret_cast<ILoader*>(call(editor, SCI_CREATELOADER, 0, SC_DOCUMENTOPTION_STYLES_NONE)));
}

void TextPane::setText(const QString& text)
{
    setText(text, PaneDocument());
}

void TextPane::forgetLastSet()
{
    lastSet_ = QString();
    lastSetUtf8_ = QByteArray();
    lastSetIsUtf8_ = false;
}

void TextPane::setText(const QString& text, PaneDocument document)
{
    forgetLastSet(); // the old listing goes before the new one comes
    if (!document.loaded()) {
        document = newDocument();
        document.load(text);
    }
    if (showDocument(document))
        lastSet_ = text;
    else
        replaceInPlace(text);
}

void TextPane::setListing(const QByteArray& utf8, PaneDocument document)
{
    forgetLastSet();
    if (!document.loaded()) {
        document = newDocument();
        document.load(utf8);
    }
    if (!showDocument(document)) {
        replaceInPlace(QString::fromUtf8(utf8));
        return;
    }
    lastSetUtf8_ = utf8;
    lastSetIsUtf8_ = true;
}

bool TextPane::showDocument(PaneDocument& document)
{
    void* loaded = document.take();
    if (!loaded)
        return false;
    // The editor takes a reference of its own and gives up the old document;
    // the loader's reference goes.
    SendScintilla(SCI_SETDOCPOINTER, 0UL, loaded);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, loaded);
    // Code page and line ends belong to the document: a new one has the
    // editor's defaults.
    setUtf8(true);
    setEolMode(EolWindows);
    // The loader kept no undo history (a listing's would double its memory);
    // the user's edits from here on have one.
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    return true;
}

void TextPane::replaceInPlace(const QString& text)
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    SendScintilla(SCI_CLEARALL);
    const QByteArray bytes = text.toUtf8();
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
    lastSet_ = text;
}

QString TextPane::text() const
{
    // Any edit since the listing was set leaves the save point.
    if (SendScintilla(SCI_GETMODIFY))
        return QsciScintilla::text();
    return lastSetIsUtf8_ ? QString::fromUtf8(lastSetUtf8_) : lastSet_;
}

bool TextPane::shows(const QByteArray& utf8) const
{
    if (lastSetIsUtf8_ && !SendScintilla(SCI_GETMODIFY))
        return lastSetUtf8_ == utf8;
    return text() == QString::fromUtf8(utf8);
}

void TextPane::moveCursor(QTextCursor::MoveOperation operation)
{
    SendScintilla(operation == QTextCursor::End ? SCI_DOCUMENTEND : SCI_DOCUMENTSTART);
}

void TextPane::changeEvent(QEvent* event)
{
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        setCaretForegroundColor(palette().color(QPalette::Text));
}

// QScintilla's own menu is English and it has no Japanese translation.
QMenu* TextPane::createContextMenu()
{
    auto* menu = new QMenu(this);
    const bool editable = !isReadOnly();
    const bool selection = hasSelectedText();
    auto add = [&](const QString& caption, bool enabled, auto slot) {
        QAction* action = menu->addAction(caption, this, slot);
        action->setEnabled(enabled);
    };
    add(QStringLiteral("元に戻す(&U)"), editable && isUndoAvailable(), &QsciScintilla::undo);
    add(QStringLiteral("やり直し(&R)"), editable && isRedoAvailable(), &QsciScintilla::redo);
    menu->addSeparator();
    add(QStringLiteral("切り取り(&T)"), editable && selection, &QsciScintilla::cut);
    add(QStringLiteral("コピー(&C)"), selection, &QsciScintilla::copy);
    add(QStringLiteral("貼り付け(&P)"), editable && !QApplication::clipboard()->text().isEmpty(),
        &QsciScintilla::paste);
    add(QStringLiteral("削除(&D)"), editable && selection, &QsciScintilla::removeSelectedText);
    menu->addSeparator();
    add(QStringLiteral("すべて選択(&A)"), length() > 0, [this] { selectAll(true); });
    return menu;
}

void TextPane::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextPane::keyPressEvent(QKeyEvent* event)
{
    // Tab and Shift+Tab move between the controls, as everywhere in the
    // window; only Ctrl+Tab types a tab, for a user who means one.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        if (event->modifiers() & Qt::ControlModifier)
            SendScintilla(SCI_TAB);
        else
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                        !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    // A key event that carries more than one character (two CJK characters
    // from some input methods, an emoji as a surrogate pair) throws inside
    // QScintilla or is dropped: hand it on as an input-method commit.
    const QString text = event->text();
    if (text.size() > 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        inputMethodEvent(&commit);
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

#else

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(NoWrap);
    setTabChangesFocus(true); // Tab moves between the controls, as everywhere in the window
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Always on: a bar that appears mid-set re-lays out every line.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TextPane::setText(const QString& text)
{
    // The document takes LF between paragraphs; CR LF would leave the CR in.
    QString lines(text.size(), Qt::Uninitialized);
    const QChar* in = text.constData();
    QChar* out = lines.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (in[i] == u'\r' && i + 1 < text.size() && in[i + 1] == u'\n')
            continue;
        out[n++] = in[i];
    }
    lines.truncate(n);
    document()->setUndoRedoEnabled(false);
    setPlainText(lines);
    document()->setUndoRedoEnabled(true);
}

PaneDocument TextPane::newDocument() const
{
    return PaneDocument();
}

void TextPane::setText(const QString& text, PaneDocument)
{
    setText(text);
}

void TextPane::setListing(const QByteArray& utf8, PaneDocument)
{
    setText(QString::fromUtf8(utf8));
}

bool TextPane::shows(const QByteArray& utf8) const
{
    return text() == QString::fromUtf8(utf8);
}

// Qt's own menu, translated with Qt's dialogs.
QMenu* TextPane::createContextMenu()
{
    return createStandardContextMenu();
}

// The document's raw text with only its paragraph separators turned into
// CR LF: toPlainText would also rewrite U+00A0 and U+2028.
QString TextPane::text() const
{
    const QString raw = document()->toRawText();
    qsizetype breaks = 0;
    for (QChar c : raw)
        breaks += c == QChar::ParagraphSeparator;
    QString text(raw.size() + breaks, Qt::Uninitialized);
    QChar* out = text.data();
    for (QChar c : raw) {
        if (c == QChar::ParagraphSeparator) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    return text;
}

#endif

} // namespace sorvanta
