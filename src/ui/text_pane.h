// Text1: the editable text pane. Reading gives back the text set or typed,
// character for character, with CR LF between lines.
//
// Over QScintilla where it is found: it sets a million lines in a fraction of
// the time QPlainTextEdit takes (which lays out every line up front) and keeps
// its text exactly as given. QPlainTextEdit serves where QScintilla is absent
// (Qt's own Windows installer has none).
#pragma once

#ifdef SORVANTA_HAVE_QSCINTILLA
#include <QTextCursor>
#include <QTimer>
#include <Qsci/qsciscintilla.h>
#else
#include <QPlainTextEdit>
#endif

class QMenu;

namespace sorvanta {

#ifdef SORVANTA_HAVE_QSCINTILLA
using TextPaneBase = QsciScintilla;
#else
using TextPaneBase = QPlainTextEdit;
#endif

class TextPane : public TextPaneBase {
    Q_OBJECT
public:
    explicit TextPane(QWidget* parent = nullptr);

#ifdef SORVANTA_HAVE_QSCINTILLA
    void setText(const QString& text) override;
#else
    void setText(const QString& text);
#endif
    QString text() const;
    // The pane's edit menu, in Japanese as the window is.
    QMenu* createContextMenu();
#ifndef SORVANTA_HAVE_QSCINTILLA
    bool filling() const
    {
        return false;
    }
#endif

#ifdef SORVANTA_HAVE_QSCINTILLA
    ~TextPane() override;

    // The caret to the start or the end of the text, as QPlainTextEdit has it.
    void moveCursor(QTextCursor::MoveOperation operation);

    // Serves a screen reader from the moment one starts: the pane's change
    // notices and QScintilla's own accessible interface come back.
    void followAssistiveTechnology(bool active);

    // A large text goes into the editor in slices between events, so the
    // window never stops for it; text() has it whole from the start.
    bool filling() const
    {
        return fillAt_ < fillText_.size();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The caret follows the palette's text colour: black on a dark palette
    // would be invisible.
    void changeEvent(QEvent* event) override;

private:
    // Appends slices of the text being filled until `budgetMs` has passed;
    // the rest follows at the next turn of the event loop.
    void fillFor(int budgetMs);
    void endFill();

    QString fillText_; // the text being filled, and how far it has gone
    qsizetype fillAt_ = 0;
    qsizetype fillBytes_ = 0;
    bool fillAllocated_ = true;
    QTimer fillTimer_;

    // The text last set, handed back as it is until the user edits it: the
    // pane holds UTF-8, and converting a million lines back costs time and
    // memory for a text that is known already.
    QString lastSet_;
    long modEventMask_ = 0; // QScintilla's own, for a screen reader
#endif
};

} // namespace sorvanta
