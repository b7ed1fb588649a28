// A listing that goes down into sub-folders: the files (or the folders) of
// the listed folder and of its sub-folders down to a depth, each shown by
// its path relative to the listed folder. Built over the tree reader seam,
// so the same walk serves the window's worker and the command line.
#pragma once

#include "core/listing_engine.h"
#include "core/listing_rule.h"
#include "core/text_codec.h"
#include "core/tree_options.h"
#include "core/tree_reader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace sorvanta {

// One line of a tree listing: an entry's relative path, or a sub-folder
// that could not be read with the words that say why.
struct TreeLine {
    std::u16string_view path;
    std::optional<std::u16string_view> unreadableReason;
};

// The lines as the listing rule lays them out: numbered over the whole
// listing, the folder path in front while full path is ticked and nothing
// is cut, 拡張子(無) dropping only the last name's extension, the cut counted
// from the start of the relative path. An unreadable folder shows as
// `<path>/ (読み込めません: <reason>)` with the platform's separator.
std::u16string treeListingText(std::span<const TreeLine> lines, std::u16string_view folder, ListingMode mode,
                               const ListingOptions& options);

struct UnreadableFolder {
    std::u16string path; // relative to the listed folder
    std::error_code reason;
};

class TreeListing {
public:
    bool folderRead = false; // false: the listed folder itself could not be read, or the walk was cancelled
    std::error_code readError;

    std::size_t size() const { return items_.size(); }
    std::u16string_view path(std::size_t i) const
    {
        return {paths_.data() + items_[i].offset, items_[i].length};
    }
    const std::vector<UnreadableFolder>& unreadable() const { return unreadable_; }
    // `codec`: the code page the system's reasons come in.
    std::u16string text(std::u16string_view folder, ListingMode mode, const ListingOptions& options,
                        const TextCodec& codec) const;

private:
    friend class TreeWalker;
    struct Item {
        std::size_t offset;
        std::uint32_t length;
        std::int32_t unreadable; // index into unreadable_, or -1
    };
    std::u16string paths_;
    std::vector<Item> items_;
    std::vector<UnreadableFolder> unreadable_;
};

// Appends a native name's text: UTF-8 decoded by default; the command line
// keeps bytes that are not UTF-8 in its own escapes.
using NameDecoder = void (*)(std::u16string& out, std::string_view nativeName);

// Walks the request's folder (its mode, type group and separator) depth
// first: a folder's own files in natural order, then each sub-folder in
// natural order with all it holds. In folder mode each sub-folder's line
// comes before its own sub-folders'. Each folder is entered once, links to
// folders only when asked, another file system only when asked.
TreeListing walkTree(const ListingRequest& request, const TreeOptions& options, const TreeReader& reader,
                     ReadProgress* progress = nullptr, NameDecoder decode = nullptr);
// The same walk over the listed folder's read already made (`topRead`, a
// whole read): the window's folder list and the walk share that one read.
TreeListing walkTree(const ListingRequest& request, TreeFolderRead topRead, const TreeOptions& options,
                     const TreeReader& reader, ReadProgress* progress = nullptr,
                     NameDecoder decode = nullptr);

// What a flat read of the folder would hold, from its tree read: hidden
// entries left out, links as what they lead to, anything but a folder or a
// file dropped, the files matched against `filePatterns`.
FolderContents flatContents(const TreeFolderRead& read, const PatternList& filePatterns);

} // namespace sorvanta
