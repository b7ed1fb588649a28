/*
 * Lays out the help text in columns, measured by the space characters take in a terminal instead
 * of by their number. formattedHelp first measures the terms to find one shared description
 * column, then uses wrappedLines to fill the space to its right; both rely on displayWidth.
 */
#include "cli/help_text.h"

#include <QChar>

#include <algorithm>

namespace sorvanta {

namespace {

bool isWide(char32_t c)
{
    // The blocks of East Asian Width W and F.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

constexpr int kIndent = 2;
constexpr int kGap = 2;
constexpr int kWidestTermColumn = 26; // a longer term puts its text below

} // namespace

int displayWidth(QStringView text)
{
    int width = 0;
    // Decoding to UCS-4 makes a surrogate pair one character, so an emoji counts once. The
    // category is tested before the block, since the combining U+3099 lies inside a wide block yet
    // takes no column.
    for (const char32_t c : text.toUcs4()) {
        const auto category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            continue;
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

QStringList wrappedLines(const QString& text, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        // The 1 is the space between. With a width of 10, "abcd efghi" fits exactly (4 + 1 + 5);
        // one more letter moves the second word down.
        if (!line.isEmpty() && displayWidth(line) + 1 + displayWidth(word) > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString formattedHelp(const QString& usage, const QString& description,
                      const std::vector<std::pair<QString, std::vector<HelpItem>>>& sections, int columns)
{
    int termColumn = 0;
    for (const auto& section : sections) {
        for (const HelpItem& item : section.second) {
            const int width = kIndent + displayWidth(item.term) + kGap;
            // Longer terms do not widen the column. A term of 21 columns gives 2 + 21 + 2 = 25 and
            // counts; one of 23 gives 27 and gets a line of its own.
            if (width <= kWidestTermColumn)
                termColumn = std::max(termColumn, width);
        }
    }

    QString help = usage + u'\n';
    for (const QString& paragraph : description.split(u'\n'))
        help += wrappedLines(paragraph, columns).join(u'\n') + u'\n';
    for (const auto& [title, items] : sections) {
        help += u'\n' + title + u'\n';
        for (const HelpItem& item : items) {
            QString term = QString(kIndent, u' ') + item.term;
            const QStringList lines = wrappedLines(item.description, columns - termColumn);
            if (displayWidth(term) + kGap > termColumn) {
                help += term + u'\n';
                term.clear();
            }
            for (const QString& line : lines) {
                // Pads by display width, not by length. term is cleared after the first line, so
                // the later lines are indented by spaces alone.
                help += term + QString(termColumn - displayWidth(term), u' ') + line + u'\n';
                term.clear();
            }
        }
    }
    return help;
}

} // namespace sorvanta
