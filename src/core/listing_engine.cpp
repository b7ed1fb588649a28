#include "core/listing_engine.h"

#include "core/natural_sort.h"

namespace sorvanta {

namespace {

std::u16string childPath(std::u16string_view folder, std::u16string_view name, char16_t separator)
{
    std::u16string path(folder);
    if (path.empty() || path.back() != separator)
        path += separator;
    path += name;
    return path;
}

} // namespace

Listing runListing(const ListingRequest& request, const Platform& platform)
{
    Listing listing;
    listing.folder_ = request.folder;
    listing.mode_ = request.mode;
    listing.options_ = request.options;

    const bool readSubFolders = request.mode == ListingMode::SubFolders && !request.subFolders;
    FolderContents contents;
    contents.progress = request.progress;
    listing.folderRead =
        platform.readFolder(request.nativeFolder, PatternList(request.filePatterns),
                            readSubFolders ? FolderParts::Both : FolderParts::Files, contents);
    if (request.progress)
        request.progress->folderRead.store(true);
    // A cancelled read: nothing more is done, not even with the platform,
    // whose owner may be gone by now.
    if (request.progress && request.progress->cancelled.load()) {
        listing.folderRead = false;
        return listing;
    }
    listing.files = std::move(contents.files);
    listing.files.sortNaturally();

    if (request.subFolders) {
        listing.subFolders = *request.subFolders;
    } else if (readSubFolders) {
        const char16_t sep = request.options.separator;
        std::vector<std::u16string> paths;
        paths.reserve(contents.subFolders.size());
        for (const std::string& name : contents.subFolders)
            paths.push_back(childPath(request.folder, platform.decodeText(name), sep));
        std::vector<std::u16string_view> views(paths.begin(), paths.end());
        for (std::uint32_t i : naturalSortOrder(views))
            listing.subFolders.push_back(std::move(paths[i]));
    }
    return listing;
}

std::size_t Listing::textLength() const
{
    const std::vector<std::u16string_view> folders(subFolders.begin(), subFolders.end());
    return listingLength(folder_, mode_, folders, files.views(), options_);
}

void Listing::writeText(char16_t* out) const
{
    const std::vector<std::u16string_view> folders(subFolders.begin(), subFolders.end());
    sorvanta::writeListing(out, folder_, mode_, folders, files.views(), options_);
}

std::u16string Listing::text() const
{
    std::u16string text(textLength(), u'\0');
    writeText(text.data());
    return text;
}

} // namespace sorvanta
