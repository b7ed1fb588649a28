// File1: the hidden file list. After its path is set, its entries are the
// names of that folder's files that match the pattern list, in natural order.
#pragma once

#include "listing/pattern_match.h"
#include "window/directory_reader.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <span>

namespace sorvanta {

class FileList : public QWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void setPattern(const QString& patternList);
    QString pattern() const;

    // Reads the folder again. When it cannot be read the path still moves and
    // the list is empty, so nothing of the folder listed before remains.
    bool setPath(const QString& path, const QByteArray& nativePath);
    QString path() const { return path_; }

    int count() const { return static_cast<int>(names_.size()); }
    QString entry(int i) const;
    std::span<const std::u16string_view> entries() const { return names_.views(); }

    int selectedIndex() const { return selected_; }
    void setSelected(int i) { selected_ = i; }
    // The two follow-ups of a selection. The list is never shown, so they
    // only keep their state and can neither fail nor show anything.
    void refresh() {}
    void setCurrentName(const QString& name) { currentName_ = name; }
    QString currentName() const { return currentName_; }

private:
    PatternList patterns_;
    QString path_;
    NameList names_;
    int selected_ = -1;
    QString currentName_;
};

} // namespace sorvanta
