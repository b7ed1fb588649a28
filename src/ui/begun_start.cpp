#include "ui/begun_start.h"

#include "ui/format_controller.h"

namespace sorvanta {

BegunStart beginStart(const Platform& platform, const StartFolder& start)
{
    BegunStart begun;
    // Read meanwhile: the window takes the additions when they come.
    begun.typeGroups = TypeGroupRead(platform);
    // Created showing the process's current drive; its folder is read only
    // if start-up lists it, not when a saved folder replaces it.
    begun.createdFolder = FolderPath::fromNative(QByteArray::fromStdString(platform.locations.startFolder()),
                                                 platform.locations.separator());
    begun.plan = planStart(platform, start, begun.createdFolder);
    begun.format = loadFormatSettings(platform);
    begun.runner =
        std::make_unique<ListingRunner>(platform.reader, platform.facts, platform.tree, platform.codec);
    begun.runner->setTree(begun.format.tree);
    if (!begun.plan.recover)
        begun.runner->startRead({begun.plan.folder});
    return begun;
}

} // namespace sorvanta
