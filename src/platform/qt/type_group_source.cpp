#include "platform/qt/type_group_source.h"

#include "core/path_functions.h"
#include "platform/qt/native_path.h"
#include "platform/qt/qt_text.h"

namespace sorvanta {

TypeGroupAdditions readTypeGroupAdditions(const Platform& platform)
{
    const QString path = qstr(
        joinPath(platform.locations.settingsFolder(), kTypeGroupFileName, platform.locations.separator()));
    std::optional<std::string> bytes =
        platform.files.readStart(nativePathBytes(path).toStdString(), kTypeGroupFileReadLimit + 1);
    if (!bytes)
        return {};
    if (bytes->size() > kTypeGroupFileReadLimit) {
        const std::size_t lastEnd = bytes->find_last_of("\r\n", kTypeGroupFileReadLimit - 1);
        bytes->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return readTypeGroupFile(*bytes);
}

} // namespace sorvanta
