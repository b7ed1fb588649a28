#include "ui/text_pane.h"

#include <QContextMenuEvent>
#include <QMenu>

#ifdef SORVANTA_HAVE_QSCINTILLA
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>
#else
#include <QTextDocument>
#endif

namespace sorvanta {

#ifdef SORVANTA_HAVE_QSCINTILLA

namespace {

qsizetype unitBytes(char16_t u)
{
    // One byte a unit, one more from U+0080, one more again from U+0800
    // except for a surrogate (each half of a pair counts two, the pair four).
    return 1 + (u >= 0x80) + (u >= 0x800 && (u < 0xD800 || u > 0xDFFF));
}

// The UTF-8 length of a listing, on the window's thread before every fill:
// four units at a time while they are ASCII, as most of a listing is (a plain
// loop over the units took about 50 ms for a million lines, measured).
qsizetype utf8Length(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype bytes = 0, i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        if ((four & 0xFF80FF80FF80FF80ULL) == 0) {
            bytes += 4;
            continue;
        }
        for (qsizetype k = i; k < i + 4; ++k)
            bytes += unitBytes(units[k]);
    }
    for (; i < size; ++i)
        bytes += unitBytes(units[i]);
    return bytes;
}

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

// As the platform last told its observers.
bool assistiveTechnologyActive = false;

QAccessibleInterface* quietPaneInterface(const QString&, QObject* object)
{
    if (assistiveTechnologyActive)
        return nullptr; // QScintilla's own factory answers
    auto* pane = qobject_cast<TextPane*>(object);
    return pane ? new QuietPaneInterface(pane) : nullptr;
}

std::vector<TextPane*>& livePanes()
{
    static std::vector<TextPane*> panes;
    return panes;
}

class AssistiveTechnologyWatch : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        assistiveTechnologyActive = active;
        for (TextPane* pane : livePanes())
            pane->followAssistiveTechnology(active);
    }
};

void watchAssistiveTechnology()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    assistiveTechnologyActive = QAccessible::isActive();
    // Installed after QScintilla's, so asked first.
    QAccessible::installFactory(quietPaneInterface);
    static AssistiveTechnologyWatch watch;
    QAccessible::installActivationObserver(&watch);
}

} // namespace

TextPane::TextPane(QWidget* parent) : QsciScintilla(parent)
{
    watchAssistiveTechnology();
    livePanes().push_back(this);
    modEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
    followAssistiveTechnology(assistiveTechnologyActive);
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
    setFont(QWidget::font());
    setCaretForegroundColor(palette().color(QPalette::Text));
    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, [this] { fillFor(20); });
}

TextPane::~TextPane()
{
    std::erase(livePanes(), this);
}

void TextPane::followAssistiveTechnology(bool active)
{
    // A fill in progress hears of nothing; its end sets the mask for this state.
    if (!filling())
        SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(active ? modEventMask_ : 0));
    // A plain interface made while nobody listened gives way to QScintilla's.
    if (!active)
        return;
    const auto id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this));
    if (dynamic_cast<QuietPaneInterface*>(QAccessible::accessibleInterface(id)))
        QAccessible::deleteAccessibleInterface(id);
}

void TextPane::setText(const QString& text)
{
    if (filling())
        endFill(); // the editor's own state back before the old text goes
    // No undo history for a listing: it would double the memory of a large one.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0);
    lastSet_ = QString(); // the old listing goes before the new one comes
    SendScintilla(SCI_CLEARALL);
    // Nobody needs to hear of each slice; the pane repaints once at the end.
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    // The pane holds UTF-8. Room for all of it first (made with the first
    // slice, a block of its own), then the text in slices converted one at a
    // time: no second copy of a million lines at once, and no buffer regrown
    // on the way. A large text goes in between events, so the window never
    // stops for it.
    fillBytes_ = utf8Length(text);
    fillAllocated_ = false;
    lastSet_ = text;
    fillText_ = text;
    fillAt_ = 0;
    if (text.size() <= (1 << 16))
        fillFor(-1); // small: at once
    else
        fillTimer_.start();
}

void TextPane::fillFor(int budgetMs)
{
    constexpr qsizetype slice = 1 << 16;
    QElapsedTimer clock;
    clock.start();
    if (!fillAllocated_) {
        // One allocation of all the room: made in steps, each step would copy
        // and zero the whole buffer again (measured: a worse block, not two
        // smaller ones).
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(fillBytes_) + 1);
        fillAllocated_ = true;
    }
    // At least one slice a turn, however long the allocation took.
    for (bool first = true; filling() && (first || budgetMs < 0 || clock.elapsed() < budgetMs);
         first = false) {
        qsizetype n = std::min(slice, fillText_.size() - fillAt_);
        if (fillAt_ + n < fillText_.size() && fillText_.at(fillAt_ + n - 1).isHighSurrogate())
            ++n; // never split a surrogate pair between two slices
        const QByteArray bytes = QStringView(fillText_).mid(fillAt_, n).toUtf8();
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
        fillAt_ += n;
    }
    if (filling()) {
        fillTimer_.start();
        return;
    }
    endFill();
}

void TextPane::endFill()
{
    fillTimer_.stop();
    fillText_ = QString();
    fillAt_ = 0;
    SendScintilla(SCI_SETMODEVENTMASK,
                  static_cast<unsigned long>(assistiveTechnologyActive ? modEventMask_ : 0));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
}

QString TextPane::text() const
{
    // Any edit since the listing was set leaves the save point; a text still
    // going in is whole in lastSet_ (a key finishes the fill before it acts).
    return filling() || !SendScintilla(SCI_GETMODIFY) ? lastSet_ : QsciScintilla::text();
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

void TextPane::inputMethodEvent(QInputMethodEvent* event)
{
    if (filling())
        fillFor(-1); // typing goes into the whole text
    QsciScintilla::inputMethodEvent(event);
}

void TextPane::keyPressEvent(QKeyEvent* event)
{
    if (filling())
        fillFor(-1);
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
