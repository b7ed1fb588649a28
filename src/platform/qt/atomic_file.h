// Replacing a file whole or not at all, for the settings and listing files.
#pragma once

#include <QString>

#include <string>

namespace sorvanta {

// Through a save file: a write that fails (a full disk, a read-only medium)
// leaves an earlier file of that name whole instead of truncated, and counts
// as a failure.
bool writeFileAtomically(const QString& path, const std::string& bytes);

} // namespace sorvanta
