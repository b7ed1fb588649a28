// The one listing engine: a plain request in, the listing out. The window, the
// command line and any worker build a request and call runListing; nothing
// here knows a widget.
#pragma once

#include "core/folder_reader.h"
#include "core/listing_rule.h"
#include "core/name_list.h"
#include "core/utf8_listing.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace sorvanta {

// Everything one rebuild needs.
struct ListingRequest {
    std::u16string folder;    // the open folder as shown: C:\Music, /home/u/Music
    std::string nativeFolder; // the same folder as the platform opens it (raw bytes)
    ListingMode mode = ListingMode::Files;
    std::u16string filePatterns = u"*.*"; // the type group's pattern list
    // The sub-folders' full paths as the folder list shows them; when absent,
    // the engine reads them itself (the command line has no folder list).
    std::optional<std::vector<std::u16string>> subFolders;
    // The folder's files as the folder list has just read them in this same
    // action, unfiltered and unsorted; when absent, the engine reads the
    // folder itself. Handing them on spares a second read of the same folder.
    std::optional<NameList> files;
    ListingOptions options; // numbered, full path, extension, cut count, separator
};

// One rebuild's result: the entries read, and the text they make, written on
// demand so that a caller can put a million lines straight into its own
// buffer.
class Listing {
public:
    bool folderRead = false;                // false: the folder could not be read, and nothing is listed
    std::error_code readError;              // the system's reason, when it gave one
    NameList files;                         // the matching files, in natural order
    std::vector<std::u16string> subFolders; // full paths, in natural order (or as the request gave them)

    std::size_t textLength() const;
    void writeText(char16_t* out) const;
    std::u16string text() const;

    // Whether the text can be written from the names' bytes: a file listing
    // with nothing cut, whose names need no character counting.
    bool writesFromBytes() const;
    // The listing's shape for writeUtf8Listing over `files`, its text as
    // UTF-8 once written between lines by CR LF: the prefix as text shows it.
    Utf8Lines utf8Lines() const;

private:
    friend Listing runListing(ListingRequest request, const FolderReader& reader, ReadProgress* progress);
    std::u16string folder_;
    ListingMode mode_ = ListingMode::Neither;
    ListingOptions options_;
};

// Returns the listing of the request's folder, reading it through `reader`
// unless the request carries what was read (then it reads nothing). A pure
// function of the two, so any thread may run it. A caller that reads on
// another thread passes `progress`: the read reports there and stops when
// asked, and the listing is then empty. May throw std::bad_alloc for a
// listing larger than memory.
Listing runListing(ListingRequest request, const FolderReader& reader, ReadProgress* progress = nullptr);

} // namespace sorvanta
