// The POSIX platform: volumes from the mount table and sysfs, "/" as the
// separator, UTF-8 as the 8-bit text, readdir for folders and the checked
// file store, each behind its seam.
#pragma once

#include "core/platform.h"
#include "platform/checked_file_store.h"
#include "platform/directory_reader.h"
#include "platform/entry_stat.h"
#include "platform/tree_directory_reader.h"

#include <atomic>
#include <memory>
#include <string>

namespace sorvanta {

class PosixPlatform : public FolderReader,
                      public Volumes,
                      public Locations,
                      public TextCodec,
                      public TreeReader {
public:
    // `sysfsRoot` is /sys on a real machine.
    explicit PosixPlatform(std::string sysfsRoot = "/sys");

    // The seams, answered by this object (and what derives from it).
    Platform seams() const { return {*this, *this, *this, files_, *this, facts_, *this}; }

    FolderRead readFolder(std::string_view nativeFolder, const PatternList& filePatterns, FolderParts parts,
                          ReadProgress* progress = nullptr) const override
    {
        return readFolderEntries(nativeFolder, filePatterns, parts, progress);
    }
    TreeFolderRead readTreeFolder(std::string_view nativeFolder, ReadProgress* progress) const override
    {
        return readTreeFolderEntries(nativeFolder, progress);
    }
    IdentityRead folderIdentity(std::string_view nativeFolder) const override
    {
        return folderIdentityOf(nativeFolder);
    }

    std::vector<Volume> volumes() const override;
    std::vector<Volume> volumeRoots() const override;
    std::u16string driveOf(std::u16string_view path) const override;
    DriveKind driveKind(std::u16string_view driveText) const override;
    std::unique_ptr<VolumeWatch> watchVolumes(std::function<void()> changed) const override;

    char16_t separator() const override { return u'/'; }
    std::u16string programFolder() const override;
    std::u16string settingsFolder() const override;
    std::string startFolder() const override;

    std::string encodeText(std::u16string_view text) const override;
    std::u16string decodeText(std::string_view bytes) const override;
    bool canEncode(std::u16string_view) const override { return true; } // UTF-8 holds all

private:
    std::string sysfsRoot_;
    CheckedFileStore files_;
    FileSystemFacts facts_;
    // Set while a mount has not answered for its label: the volumes then
    // come from the mount table alone.
    std::shared_ptr<std::atomic<bool>> stillWaiting_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace sorvanta
