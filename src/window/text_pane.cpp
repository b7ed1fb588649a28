#include "window/text_pane.h"

#include <QTextDocument>

namespace sorvanta {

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
    // No undo history for a listing: it would double the memory of a large one.
    document()->setUndoRedoEnabled(false);
    setPlainText(lines);
    document()->setUndoRedoEnabled(true);
}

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

} // namespace sorvanta
