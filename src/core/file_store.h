// The seam of the settings and listing files on disk, named by the native
// bytes of their paths. The real store checks every write and never opens a
// device or FIFO in a file's place; a test may stand in for it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace sorvanta {

enum class PathKind { Gone, Folder, File };

// A store on a file system that may stop answering (a network mount whose
// server is gone): the calls named "bounded" give up after a few seconds,
// the rest wait as long as the system takes.
class FileStore {
public:
    virtual ~FileStore() = default;
    // What is at the path, links followed; nothing when its file system has
    // not answered within the bound.
    virtual std::optional<PathKind> boundedKindOf(const std::string& nativePath) const = 0;
    // Whether a regular file is there (a folder is none).
    virtual bool isFile(const std::string& nativePath) const = 0;
    // At most `limit` bytes from the start of a regular file; nothing when
    // the path is anything else or cannot be read.
    virtual std::optional<std::string> readStart(const std::string& nativePath, std::size_t limit) const = 0;
    // Replaces the file whole or leaves it as it was; empty on success,
    // else why it failed.
    virtual std::error_code write(const std::string& nativePath, std::string_view bytes) const = 0;
    // The same write, failed with std::errc::timed_out when the file system
    // has not answered within the bound (the write itself may still end).
    virtual std::error_code boundedWrite(const std::string& nativePath, std::string_view bytes) const = 0;
    // Removes what an interrupted write left beside the file.
    virtual void removeLeftovers(const std::string& nativePath) const = 0;
};

} // namespace sorvanta
