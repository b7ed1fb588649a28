// File1: the hidden file list. It holds the type group's pattern list, and
// after each rebuild the folder listed and the names of its files that match
// it, in natural order; a dropped file is selected in it.
#pragma once

#include "core/name_list.h"

#include <QString>
#include <QWidget>

#include <span>

namespace sorvanta {

class FileList : public QWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void setPattern(const QString& patternList) { pattern_ = patternList; }
    QString pattern() const { return pattern_; }

    // The folder just read and its matching files; the selection is cleared.
    void setContents(const QString& path, NameList names);
    QString path() const { return path_; }

    int count() const { return static_cast<int>(names_.size()); }
    QString entry(int i) const;
    // The first entry that is `name` exactly, or -1.
    int indexOf(const QString& name) const;
    std::span<const std::u16string_view> entries() const { return names_.views(); }

    int selectedIndex() const { return selected_; }
    void setSelected(int i) { selected_ = i; }
    // The two follow-ups of a selection. The list is never shown, so they
    // only keep their state and can neither fail nor show anything.
    void refresh() {}
    void setCurrentName(const QString& name) { currentName_ = name; }
    QString currentName() const { return currentName_; }

private:
    QString pattern_;
    QString path_;
    NameList names_;
    int selected_ = -1;
    QString currentName_;
};

} // namespace sorvanta
