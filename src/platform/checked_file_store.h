// The real file store: the checked writes and bounded reads of file_store.h
// behind the core's seam.
#pragma once

#include "core/file_store.h"

namespace sorvanta {

class CheckedFileStore : public FileStore {
public:
    std::optional<PathKind> boundedKindOf(const std::string& nativePath) const override;
    bool isFile(const std::string& nativePath) const override;
    std::optional<std::string> readStart(const std::string& nativePath, std::size_t limit) const override;
    std::error_code write(const std::string& nativePath, std::string_view bytes) const override;
    std::error_code boundedWrite(const std::string& nativePath, std::string_view bytes) const override;
    void removeLeftovers(const std::string& nativePath) const override;
};

} // namespace sorvanta
