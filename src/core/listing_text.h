// The listing's text in the user's format: what the pane shows, the
// clipboard holds and the export writes. The plain format is the listing's
// own text, untouched.
#pragma once

#include "core/entry_facts.h"
#include "core/listing_engine.h"
#include "core/listing_format.h"

#include <string>

namespace sorvanta {

std::u16string listingTextIn(const ListingRequest& request, const Listing& listing,
                             const ListingFormat& format, const EntryFactSource& facts);

} // namespace sorvanta
