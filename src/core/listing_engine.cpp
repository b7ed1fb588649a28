#include "core/listing_engine.h"

#include "core/natural_sort.h"
#include "core/path_functions.h"
#include "core/utf.h"

namespace sorvanta {

Listing runListing(ListingRequest request, const FolderReader& reader, ReadProgress* progress)
{
    Listing listing;
    listing.folder_ = request.folder;
    listing.mode_ = request.mode;
    listing.options_ = request.options;

    const PatternList patterns(request.filePatterns);
    const bool readSubFolders = request.mode == ListingMode::SubFolders && !request.subFolders;
    FolderContents contents;
    if (request.files && !readSubFolders) {
        // Names the folder list read in this same action: no second read.
        listing.folderRead = true;
        contents.files = std::move(*request.files);
        contents.files.keepMatching(patterns);
    } else {
        FolderRead read =
            reader.readFolder(request.nativeFolder, patterns,
                              readSubFolders ? FolderParts::Both : FolderParts::Files, progress);
        listing.folderRead = read.read;
        listing.readError = read.reason;
        contents = std::move(read.contents);
    }
    if (progress)
        progress->folderRead.store(true);
    // A cancelled read: nothing more is done, not even with the reader,
    // whose owner may be gone by now.
    if (progress && progress->cancelled.load()) {
        listing.folderRead = false;
        return listing;
    }
    listing.files = std::move(contents.files);
    listing.files.sortNaturally();

    if (request.subFolders) {
        listing.subFolders = std::move(*request.subFolders);
    } else if (readSubFolders) {
        const char16_t sep = request.options.separator;
        std::vector<std::u16string> paths;
        paths.reserve(contents.subFolders.size());
        // Sub-folder names come as the reader gives file names: UTF-8 (on
        // POSIX the name's bytes, on Windows its UTF-16 text converted).
        for (const std::string& name : contents.subFolders)
            paths.push_back(joinPath(request.folder, utf8ToUtf16(name), sep));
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

bool Listing::writesFromBytes() const
{
    return mode_ == ListingMode::Files && options_.cutCount <= 0;
}

Utf8Lines Listing::utf8Lines() const
{
    Utf8Lines lines;
    // The prefix with its line breaks shown as the listing rule shows them.
    const std::u16string_view none;
    const std::u16string prefix =
        buildListing(folder_, ListingMode::Files, {}, std::span(&none, 1),
                     {false, options_.fullPath, true, options_.cutCount, options_.separator});
    lines.prefix = utf16ToUtf8(prefix);
    lines.numbered = options_.numbered;
    lines.withExtension = options_.withExtension;
    return lines;
}

std::u16string Listing::text() const
{
    std::u16string text(textLength(), u'\0');
    writeText(text.data());
    return text;
}

} // namespace sorvanta
