/*
 * Walks a folder and its sub-folders depth first and turns the result into listing text. For each
 * folder the walker filters, decodes and sorts the names, decides which sub-folders to enter, has
 * the next few read ahead, and then goes into them in sorted order. Found paths collect in one
 * long string, with items that hold offsets into it and, for a folder that could not be read, the
 * index of its reason. Only afterwards does the text step add numbers, prefix and reasons, so one
 * walk can be written out with different options.
 */
#include "core/tree_walk.h"

#include "core/grapheme_break.h"
#include "core/natural_sort.h"
#include "core/path_functions.h"
#include "core/read_ahead.h"
#include "core/system_reason.h"
#include "core/utf.h"

#include <set>

namespace sorvanta {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::u16string_view kUnreadable = u" (読み込めません: ";

// CR and LF inside a name would split its line, as in the flat listing.
void appendShown(std::u16string& out, std::u16string_view text)
{
    for (const char16_t c : text)
        out.push_back(c == u'\r' || c == u'\n' ? kReplacement : c);
}

// 拡張子(無): the extension of the entry's own name only, never a dot of a
// folder above it.
std::u16string_view withoutExtension(std::u16string_view path, char16_t separator)
{
    // In "src.old/readme" the last dot comes before the last separator, so the path stays whole.
    // "src/a.tar.gz" loses only its last part and becomes "src/a.tar".
    const auto nameStart = path.rfind(separator);
    const auto dot = path.rfind(u'.');
    if (dot == std::u16string_view::npos || (nameStart != std::u16string_view::npos && dot < nameStart))
        return path;
    return path.substr(0, dot);
}

// Drops the first count grapheme clusters, so a letter and its combining accent go together. A
// count of 0 or less drops nothing; one beyond the end leaves an empty text.
std::u16string_view cut(std::u16string_view text, std::int16_t count)
{
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n)
        i = nextGraphemeBoundary(text, i);
    return text.substr(i);
}

// The decoder a walk uses when its caller gives none.
void appendUtf8(std::u16string& out, std::string_view name)
{
    appendUtf8AsUtf16(out, name);
}

} // namespace

std::u16string treeListingText(std::span<const TreeLine> lines, std::u16string_view folder, ListingMode mode,
                               const ListingOptions& options)
{
    std::u16string text;
    if (lines.empty())
        return text;
    const std::u16string prefix = listingPrefix(folder, options);
    const int width = listingNumberWidth(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            text += u"\r\n";
        if (options.numbered) {
            const std::string digits = std::to_string(i + 1);
            text.append(static_cast<std::size_t>(width) - std::min<std::size_t>(width, digits.size()), u'0');
            text.append(digits.begin(), digits.end());
            text.push_back(u' ');
        }
        appendShown(text, prefix);
        const TreeLine& line = lines[i];
        // The extension goes before the cut, and both work on the relative path, not on the
        // prefix. An unreadable folder's line keeps its dots, since it names a folder even in a
        // listing of files.
        std::u16string_view shown = line.path;
        if (!line.unreadableReason && mode == ListingMode::Files && !options.withExtension)
            shown = withoutExtension(shown, options.separator);
        appendShown(text, cut(shown, options.cutCount));
        if (line.unreadableReason) {
            text.push_back(options.separator);
            text += kUnreadable;
            appendShown(text, *line.unreadableReason);
            text.push_back(u')');
        }
    }
    return text;
}

std::u16string TreeListing::text(std::u16string_view folder, ListingMode mode, const ListingOptions& options,
                                 const TextCodec& codec) const
{
    // Each reason is turned into text once, in the order of unreadable_, so an item's index finds
    // it directly. A negative index means the item has no reason.
    std::vector<std::u16string> reasons;
    reasons.reserve(unreadable_.size());
    for (const UnreadableFolder& folder : unreadable_)
        reasons.push_back(systemReasonText(folder.reason, codec));
    std::vector<TreeLine> lines;
    lines.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        TreeLine line{path(i), std::nullopt};
        if (items_[i].unreadable >= 0)
            line.unreadableReason = reasons[static_cast<std::size_t>(items_[i].unreadable)];
        lines.push_back(line);
    }
    return treeListingText(lines, folder, mode, options);
}

// The state of one walk. walk() moves the listing out, so a walker serves a single call; the
// request and the options are held by reference and must outlive it.
class TreeWalker {
public:
    TreeWalker(const ListingRequest& request, const TreeOptions& options, const TreeReader& reader,
               ReadProgress* progress, NameDecoder decode)
        : request_(request), options_(options), reader_(reader), progress_(progress),
          readAhead_(reader, progress, readAheadThreads()), decode_(decode ? decode : appendUtf8),
          patterns_(request.filePatterns),
          exclusions_(options.exclusions.empty() ? std::u16string_view(u"") : options.exclusions),
          separator_(request.options.separator), native_(static_cast<char>(request.options.separator))
    {
    }

    TreeListing walk(std::optional<TreeFolderRead> topRead)
    {
        // The top folder is claimed before anything else, so a followed link that leads back to it
        // is not entered. If its identity cannot be had, the walk still goes on.
        const IdentityRead top = reader_.folderIdentity(request_.nativeFolder);
        if (top.identity) {
            topVolume_ = top.identity->volume;
            entered_.insert(*top.identity);
        }
        // A read the caller already made is used as it is, which spares reading the top folder
        // twice.
        TreeFolderRead read =
            topRead ? std::move(*topRead) : reader_.readTreeFolder(request_.nativeFolder, progress_);
        if (!read.read) {
            listing_.readError = read.reason;
            return std::move(listing_);
        }
        countFolder();
        list(request_.nativeFolder, u"", 0, read);
        listing_.folderRead = !stopped_;
        // A cancelled walk gives no partial list: the items are dropped and folderRead stays
        // false.
        if (stopped_) {
            listing_.items_.clear();
            listing_.unreadable_.clear();
        }
        return std::move(listing_);
    }

private:
    // Decoded names end to end in one buffer. For "ab" and "c" the text is "abc" with offsets 0
    // and 2, and the last name ends where the text does. This works only while no rejected name
    // stays in the text.
    struct Names {
        std::u16string text;
        std::vector<std::size_t> offsets;  // each name's start in text; its end is the next's start
        std::vector<std::uint32_t> native; // the entry each came from
        std::u16string_view operator[](std::size_t i) const
        {
            const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : text.size();
            return std::u16string_view(text).substr(offsets[i], end - offsets[i]);
        }
    };

    void countFolder()
    {
        if (progress_)
            progress_->folders.fetch_add(1, std::memory_order_relaxed);
    }
    // Once a cancel is seen it is kept in stopped_, and every level of the recursion then returns.
    bool cancelled()
    {
        if (progress_ && progress_->cancelled.load())
            stopped_ = true;
        return stopped_;
    }

    bool admitted(const TreeEntry& entry, std::u16string_view name) const
    {
        if (entry.hidden && !options_.hidden)
            return false;
        // Exclusions are matched against the entry's own name, not its path, and apply to files
        // and folders alike.
        return !hasExclusions() || !exclusions_.matches(name);
    }
    bool hasExclusions() const { return !options_.exclusions.empty(); }

    // The names of `read` that pass, decoded, with the order they sort in.
    std::vector<std::uint32_t> take(const TreeFolderRead& read, TreeEntryKind kind, Names& names) const
    {
        const bool files = kind == TreeEntryKind::File;
        for (std::uint32_t i = 0; i < read.entries.size(); ++i) {
            const TreeEntry& entry = read.entries[i];
            if (entry.kind != kind)
                continue;
            const std::string_view native = read.nameOf(entry);
            // Three outcomes: false drops the file before the cost of decoding, true accepts it
            // without a second match, and no value means the pattern must be tried on the decoded
            // name. Folders are not held to the file patterns.
            std::optional<bool> quick;
            if (files) {
                quick = patterns_.matchesFromBytes(native);
                if (quick == false)
                    continue;
            }
            const std::size_t start = names.text.size();
            decode_(names.text, native);
            const std::u16string_view name = std::u16string_view(names.text).substr(start);
            if ((files && !quick && !patterns_.matches(name)) || !admitted(entry, name)) {
                // Takes the rejected name off the end again, or it would become part of the name
                // before it.
                names.text.resize(start);
                continue;
            }
            names.offsets.push_back(start);
            names.native.push_back(i);
        }
        // Views are made only now that the text has stopped growing; an append could move the
        // buffer and leave earlier views dangling.
        std::vector<std::u16string_view> views;
        views.reserve(names.offsets.size());
        for (std::size_t i = 0; i < names.offsets.size(); ++i)
            views.push_back(names[i]);
        // The numbers returned index names, not read.entries; names.native leads from one to the
        // other.
        return naturalSortOrder(views);
    }

    // Appends one path to the shared string and records where it lies: "a/b" with the name "c"
    // adds "a/b/c", length 5. `unreadable` is an index into listing_.unreadable_, or -1 for none.
    void add(std::u16string_view relative, std::u16string_view name, std::int32_t unreadable = -1)
    {
        const std::size_t offset = listing_.paths_.size();
        if (!relative.empty()) {
            listing_.paths_ += relative;
            listing_.paths_.push_back(separator_);
        }
        listing_.paths_ += name;
        listing_.items_.push_back(
            {offset, static_cast<std::uint32_t>(listing_.paths_.size() - offset), unreadable});
    }

    std::u16string joined(std::u16string_view relative, std::u16string_view name) const
    {
        std::u16string path(relative);
        if (!path.empty())
            path.push_back(separator_);
        path += name;
        return path;
    }

    // A sub-folder to be entered, or why not: the depth, a link, another
    // file system, an earlier visit, or no identity to know it by.
    struct Child {
        std::uint32_t name = 0; // in the folder's sorted names
        std::string native;
        bool entered = false;
        std::error_code unknown; // its identity could not be asked: unreadable
        ReadAhead::Ticket read;
    };
    // The listed folder's own children come at level 0. With depth 1 they are entered, while their
    // sub-folders come at level 1 and are only listed. The cheap tests stand first, so no identity
    // is asked for a folder that would not be entered anyway.
    Child child(std::uint32_t name, std::string native, const TreeEntry& entry, int level)
    {
        Child c{name, std::move(native), false, {}, nullptr};
        if (level >= options_.depth || (entry.link && !options_.followLinks))
            return c;
        const IdentityRead identity = reader_.folderIdentity(c.native);
        if (!identity.identity) {
            // The caller tells an unreadable folder by a non-zero code, so a failure without a
            // reason is given a general one.
            c.unknown = identity.reason ? identity.reason : std::make_error_code(std::errc::io_error);
            return c;
        }
        if (options_.oneFileSystem && topVolume_ && identity.identity->volume != *topVolume_)
            return c;
        // Claimed in the siblings' order, before any is gone into: a folder
        // met again (a loop, a second link to it) is not entered again.
        c.entered = entered_.insert(*identity.identity).second;
        return c;
    }

    // Lists one folder, then calls itself for each child that is entered. In a listing of files,
    // this folder's files come before those of its sub-folders, and a folder gets a line only when
    // it is unreadable; in a listing of sub-folders, each stands directly before its own contents.
    void list(const std::string& native, std::u16string_view relative, int level, const TreeFolderRead& read)
    {
        const ListingMode mode = request_.mode;
        if (mode == ListingMode::Neither)
            return;
        if (mode == ListingMode::Files) {
            Names files;
            for (const std::uint32_t i : take(read, TreeEntryKind::File, files))
                add(relative, files[i]);
        }
        Names folders;
        std::vector<Child> children;
        for (const std::uint32_t i : take(read, TreeEntryKind::Folder, folders)) {
            const TreeEntry& entry = read.entries[folders.native[i]];
            // The whole list is built before the loop below, which claims every sibling before any
            // of them is gone into.
            children.push_back(child(i, joinPath(native, read.nameOf(entry), native_), entry, level));
        }
        // A few siblings are read ahead while the one before is listed.
        constexpr std::size_t kAhead = 4;
        // Counts the children already looked at, entered or not. At k = 0 children 0 to 4 are
        // covered, and each later turn adds one more, so the child about to be taken has always
        // been requested.
        std::size_t requested = 0;
        for (std::size_t k = 0; k < children.size(); ++k) {
            for (; requested < children.size() && requested <= k + kAhead; ++requested) {
                if (children[requested].entered)
                    children[requested].read = readAhead_.request(children[requested].native);
            }
            if (cancelled())
                return;
            Child& c = children[k];
            const std::u16string_view name = folders[c.name];
            TreeFolderRead childRead;
            if (c.entered) {
                childRead = readAhead_.take(c.read);
                countFolder();
                // Asked again after the read: a cancel may have cut it short, and the folder must
                // not then be recorded as unreadable.
                if (cancelled())
                    return;
            }
            if (c.unknown || (c.entered && !childRead.read)) {
                listing_.unreadable_.push_back(
                    {joined(relative, name), c.unknown ? c.unknown : childRead.reason});
                // Points at the reason just pushed. The folder gets this one line in either mode,
                // and the continue keeps it from being added again.
                add(relative, name, static_cast<std::int32_t>(listing_.unreadable_.size() - 1));
                continue;
            }
            if (mode == ListingMode::SubFolders)
                add(relative, name);
            if (c.entered)
                list(c.native, joined(relative, name), level + 1, childRead);
        }
    }

    const ListingRequest& request_;
    const TreeOptions& options_;
    const TreeReader& reader_;
    ReadProgress* progress_;
    // Its destructor waits for reads under way, so the reader and the progress must outlive the
    // walker even after a cancel.
    ReadAhead readAhead_;
    NameDecoder decode_;
    const PatternList patterns_;
    const PatternList exclusions_;
    const char16_t separator_;
    const char native_;
    std::optional<std::uint64_t> topVolume_;
    // Shared by the whole walk, not kept for one branch: a folder reachable by two paths is
    // entered only at the first claim.
    std::set<FolderIdentity> entered_;
    bool stopped_ = false;
    TreeListing listing_;
};

TreeListing walkTree(const ListingRequest& request, const TreeOptions& options, const TreeReader& reader,
                     ReadProgress* progress, NameDecoder decode)
{
    return TreeWalker(request, options, reader, progress, decode).walk(std::nullopt);
}

TreeListing walkTree(const ListingRequest& request, TreeFolderRead topRead, const TreeOptions& options,
                     const TreeReader& reader, ReadProgress* progress, NameDecoder decode)
{
    return TreeWalker(request, options, reader, progress, decode).walk(std::move(topRead));
}

// Sorts a read into sub-folders and matching files without going deeper. Hidden entries and those
// that are neither file nor folder are left out, and the entries keep the order in which they are
// read here.
FolderContents flatContents(const TreeFolderRead& read, const PatternList& filePatterns)
{
    FolderContents contents;
    for (const TreeEntry& entry : read.entries) {
        if (entry.hidden)
            continue;
        if (entry.kind == TreeEntryKind::Folder)
            contents.subFolders.emplace_back(read.nameOf(entry));
        else if (entry.kind == TreeEntryKind::File)
            contents.files.addIfMatches(read.nameOf(entry), filePatterns);
    }
    return contents;
}

} // namespace sorvanta
