// Text1: the editable text pane. Reading gives back the text set or typed,
// character for character, with CR LF between lines.
#pragma once

#include <QPlainTextEdit>

namespace sorvanta {

class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextPane(QWidget* parent = nullptr);

    void setText(const QString& text);
    // The document's raw text with only its paragraph separators turned into
    // CR LF: toPlainText would also rewrite U+00A0 and U+2028.
    QString text() const;
};

} // namespace sorvanta
