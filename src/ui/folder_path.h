// A folder as the window holds it: its native bytes are the truth (a name
// that is not valid in the encoding still opens), its text is derived from
// them in normal form (no trailing separator except at a root) for showing
// and for the rules that work on text.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace sorvanta {

class FolderPath {
public:
    FolderPath() = default;
    // From raw bytes, trailing separators dropped except at a root.
    static FolderPath fromNative(const QByteArray& native, char16_t separator);
    // From a text: its normal form, encoded as the platform names files.
    static FolderPath fromText(const QString& text, char16_t separator);

    const QByteArray& native() const { return native_; }
    const QString& text() const { return text_; }
    bool isEmpty() const { return native_.isEmpty(); }
    bool operator==(const FolderPath& other) const { return native_ == other.native_; }

    // The folders above it, the nearest first, each cut from the raw bytes.
    std::vector<FolderPath> ancestors(char16_t separator) const;
    // The folder `name` (raw bytes) inside this one.
    FolderPath child(const QByteArray& name, char16_t separator) const;

private:
    FolderPath(QByteArray native, QString text) : native_(std::move(native)), text_(std::move(text)) {}
    QByteArray native_;
    QString text_;
};

} // namespace sorvanta
