// The help text laid out for a terminal of 80 columns, a Japanese caption
// counted by the two columns it takes there.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace sorvanta {

inline constexpr int kHelpColumns = 80;

// The columns `text` takes in a terminal: two for a wide or full-width
// character (East Asian Width W or F), none for a combining mark, one else.
int displayWidth(QStringView text);

// `text` broken at spaces into lines of at most `width` columns; a word
// longer than that stands on a line of its own.
QStringList wrappedLines(const QString& text, int width);

struct HelpItem {
    QString term;        // "-0, --null", "--type <group>"
    QString description; // what it does
};

// The usage line, the description and the sections of terms, each term's
// description wrapped beside it or, for a long term, on the lines below.
QString formattedHelp(const QString& usage, const QString& description,
                      const std::vector<std::pair<QString, std::vector<HelpItem>>>& sections,
                      int columns = kHelpColumns);

} // namespace sorvanta
