// The Windows half of the platform layer, over the Windows API alone (no Qt),
// so the Windows lane builds and tests it under Wine. The wide-character
// calls stand in for the 8-bit ones: they behave the same for drive texts and
// lose no path to the ANSI code page.
#pragma once

#ifdef _WIN32

#include "core/platform.h"
#include "platform/checked_file_store.h"
#include "platform/directory_reader.h"
#include "platform/entry_stat.h"
#include "platform/tree_directory_reader.h"

namespace sorvanta {

class WindowsPlatform : public FolderReader,
                        public Volumes,
                        public Locations,
                        public TextCodec,
                        public TreeReader {
public:
    // The seams, answered by this object.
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
    std::u16string driveOf(std::u16string_view path) const override;
    DriveKind driveKind(std::u16string_view driveText) const override;

    char16_t separator() const override { return u'\\'; }
    std::u16string programFolder() const override;
    std::u16string settingsFolder() const override;
    std::string startFolder() const override;

    std::string encodeText(std::u16string_view text) const override;
    std::u16string decodeText(std::string_view bytes) const override;
    bool canEncode(std::u16string_view text) const override;

private:
    CheckedFileStore files_;
    FileSystemFacts facts_;
};

} // namespace sorvanta

#endif
