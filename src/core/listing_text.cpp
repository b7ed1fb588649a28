/*
 * Returns the listing's own text for the plain format, and otherwise lines up views of the chosen
 * names for the formatter.
 */
#include "core/listing_text.h"

#include <vector>

namespace sorvanta {

std::u16string listingTextIn(const ListingRequest& request, const Listing& listing,
                             const ListingFormat& format, const EntryFactSource& facts)
{
    if (format.isPlain())
        return listing.text();
    // Must outlive the call below, as the input holds only a span over it.
    std::vector<std::u16string_view> entries;
    if (request.mode == ListingMode::SubFolders)
        entries.assign(listing.subFolders.begin(), listing.subFolders.end());
    else if (request.mode == ListingMode::Files)
        entries = listing.files.views();
    const FormatInput input{request.folder, request.nativeFolder, request.mode, entries, request.options};
    return formattedListing(input, format, &facts);
}

} // namespace sorvanta
