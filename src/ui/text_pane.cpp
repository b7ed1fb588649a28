#include "ui/text_pane.h"

#ifdef SORVANTA_HAVE_QSCINTILLA
#include <QElapsedTimer>

#include <QInputMethodEvent>
#include <cstdint>
#include <cstring>

#include <QKeyEvent>
#include <algorithm>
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

qsizetype utf8Length(const QString& text)
{
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    qsizetype bytes = 0, i = 0;
    // Four units at a time while they are ASCII, as most of a listing is.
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

} // namespace

TextPane::TextPane(QWidget* parent) : QsciScintilla(parent)
{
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
    connect(this, &QsciScintilla::textChanged, this, [this] { editedSinceSet_ = true; });
    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(0);
    connect(&fillTimer_, &QTimer::timeout, this, [this] { fillFor(20); });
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
    fillEventMask_ = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    // The pane holds UTF-8. Room for all of it first (made with the first
    // slice, a block of its own), then the text in slices converted one at a
    // time: no second copy of a million lines at once, and no buffer regrown
    // on the way.
    fillBytes_ = utf8Length(text);
    fillAllocated_ = false;
    lastSet_ = text;
    editedSinceSet_ = false;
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
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(fillEventMask_));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_SETSCROLLWIDTH, 1);
}

QString TextPane::text() const
{
    return editedSinceSet_ ? QsciScintilla::text() : lastSet_;
}

void TextPane::moveCursor(QTextCursor::MoveOperation operation)
{
    SendScintilla(operation == QTextCursor::End ? SCI_DOCUMENTEND : SCI_DOCUMENTSTART);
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
