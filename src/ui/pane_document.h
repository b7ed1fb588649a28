// A text made ready for the pane on any thread. Scintilla builds a document,
// its line index and all, wherever its loader is fed; the pane then shows the
// finished document in one step. A million-line listing so costs the window's
// thread nothing but the swap: no buffer allocated and zeroed there, no lines
// counted there.
//
// Made empty by TextPane::newDocument() on the window's thread, loaded on one
// thread at a time, shown by TextPane::setText(text, document). Whoever holds
// it last gives it back, on whichever thread that is.
#pragma once

#include <QByteArray>
#include <QString>

class ILoader; // Scintilla's document loader

namespace sorvanta {

class PaneDocument {
public:
    PaneDocument() = default;
    PaneDocument(PaneDocument&& other) noexcept;
    PaneDocument& operator=(PaneDocument&& other) noexcept;
    PaneDocument(const PaneDocument&) = delete;
    PaneDocument& operator=(const PaneDocument&) = delete;
    ~PaneDocument();

    // Puts the text in, as the pane holds it (UTF-8). False when there was
    // no document to load or memory ran out; nothing is held then.
    bool load(const QString& text);
    // The same from the text's UTF-8, made once for the clipboard too.
    bool load(const QByteArray& utf8);
    bool loaded() const { return document_ != nullptr; }

private:
    friend class TextPane;
    explicit PaneDocument(ILoader* loader) : loader_(loader) {}
    // The loaded document, with the reference this object held.
    void* take();
    void release();

    ILoader* loader_ = nullptr;
    void* document_ = nullptr;
};

} // namespace sorvanta
