// Text1: the editable text pane. Reading gives back the text set or typed,
// character for character, with CR LF between lines.
//
// Over QScintilla where it is found: it sets a million lines in a fraction of
// the time QPlainTextEdit takes (which lays out every line up front) and keeps
// its text exactly as given. QPlainTextEdit serves where QScintilla is absent
// (Qt's own Windows installer has none).
#pragma once

#include "ui/pane_document.h"

#ifdef SORVANTA_HAVE_QSCINTILLA
#include <QTextCursor>
#include <Qsci/qsciscintilla.h>

#include <memory>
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
    // An empty document for a text to come, to be loaded on any thread; on
    // the window's thread only.
    PaneDocument newDocument() const;
    // Shows the text from the document it was loaded into: at once, however
    // long the text. A document not loaded is loaded here.
    void setText(const QString& text, PaneDocument document);
    // The same for a text given as UTF-8, which the pane keeps as it is: a
    // listing is held once, not once more as UTF-16.
    void setListing(const QByteArray& utf8, PaneDocument document);
    QString text() const;
    // Whether the pane shows exactly this text, unedited.
    bool shows(const QByteArray& utf8) const;
    // The pane's edit menu, in Japanese as the window is.
    QMenu* createContextMenu();

#ifdef SORVANTA_HAVE_QSCINTILLA
    ~TextPane() override;

    // The caret to the start or the end of the text, as QPlainTextEdit has it.
    void moveCursor(QTextCursor::MoveOperation operation);

    // Serves a screen reader from the moment one starts: the pane's change
    // notices and QScintilla's own accessible interface come back.
    void followAssistiveTechnology(bool active);
    // As the platform last told the pane.
    bool followsAssistiveTechnology() const
    {
        return assistiveTechnologyActive_;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The caret follows the palette's text colour: black on a dark palette
    // would be invisible.
    void changeEvent(QEvent* event) override;

private:
    // Where no document could be made: the text into the editor's own.
    void replaceInPlace(const QString& text);
    // The loaded document in place of the editor's; false where none was.
    bool showDocument(PaneDocument& document);
    void forgetLastSet();

    // The text last set, handed back as it is until the user edits it: the
    // pane holds UTF-8, and converting a million lines back costs time and
    // memory for a text that is known already.
    QString lastSet_;
    QByteArray lastSetUtf8_; // instead, where the text came as UTF-8
    bool lastSetIsUtf8_ = false;
    long modEventMask_ = 0; // QScintilla's own, for a screen reader
    bool assistiveTechnologyActive_ = false;
    class AssistiveTechnologyWatch;
    std::unique_ptr<AssistiveTechnologyWatch> assistiveWatch_;
#endif
};

} // namespace sorvanta
