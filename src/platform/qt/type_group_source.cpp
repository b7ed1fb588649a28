#include "platform/qt/type_group_source.h"

#include "core/path_functions.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/settings_file.h"

namespace sorvanta {

TypeGroupAdditions readTypeGroupAdditions(const Platform& platform)
{
    const QString path = qstr(joinPath(platform.settingsFolder(), kTypeGroupFileName, platform.separator()));
    std::optional<std::string> bytes = readFileStart(path, kTypeGroupFileReadLimit + 1);
    if (!bytes)
        return {};
    if (bytes->size() > kTypeGroupFileReadLimit) {
        const std::size_t lastEnd = bytes->find_last_of("\r\n", kTypeGroupFileReadLimit - 1);
        bytes->resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return readTypeGroupFile(*bytes);
}

} // namespace sorvanta
