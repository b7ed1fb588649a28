/*
 * Builds each path as bytes with a text derived for display, and compares by the bytes alone.
 * fromNative trims and decodes, fromText normalises and encodes, and ancestors sends each cut of
 * the bytes through fromNative, so the results obey the same trimming rule.
 */
#include "ui/folder_path.h"

#include "core/path_functions.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"

namespace sorvanta {

FolderPath FolderPath::fromNative(const QByteArray& nativeBytes, char16_t separator)
{
    const char sep = static_cast<char>(separator);
    QByteArray native = nativeBytes;
    // C:\ keeps its separator on Windows; / is the POSIX root.
    while (native.size() > 1 && native.endsWith(sep) && !(sep != '/' && native.size() == 3 && native.at(1) == ':'))
        native.chop(1);
    QString text = qstr(normalFolderPath(view(pathFromNativeBytes(native)), separator));
    if (sep != '/' && native.size() == 2 && native.at(1) == ':')
        native += sep; // a bare designator means the drive's root
    return FolderPath(std::move(native), std::move(text));
}

FolderPath FolderPath::fromText(const QString& text, char16_t separator)
{
    const QString normal = qstr(normalFolderPath(view(text), separator));
    return FolderPath(nativePathBytes(normal), normal);
}

std::vector<FolderPath> FolderPath::ancestors(char16_t separator) const
{
    std::vector<FolderPath> result;
    if (isEmpty() || isRootPath(view(text_), separator))
        return result;
    const std::vector<std::size_t> lengths = ancestorLengths(native_.toStdString(), static_cast<char>(separator));
    for (auto it = lengths.rbegin(); it != lengths.rend(); ++it)
        result.push_back(fromNative(native_.left(static_cast<qsizetype>(*it)), separator));
    return result;
}

FolderPath FolderPath::child(const QByteArray& name, char16_t separator) const
{
    const char sep = static_cast<char>(separator);
    // A root already ends in the separator, so / and a give /a, not //a.
    const QByteArray path = (native_.endsWith(sep) ? native_ : native_ + sep) + name;
    return FolderPath(path, pathFromNativeBytes(path));
}

} // namespace sorvanta
