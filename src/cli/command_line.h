// The program's command line. With no argument the window opens as always;
// a FOLDER or FILE opens the window there; --list prints a listing without a
// window; --help and --version print and end.
#pragma once

#include "cli/standard_output.h"
#include "core/export_encoding.h"
#include "core/listing_format.h"
#include "core/listing_rule.h"
#include "core/tree_walk.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace sorvanta {

// The options of a listing on standard output. The defaults are the window's
// at a first start: file names of the music group, with extension, not
// numbered, no path, no cut.
struct ListArguments {
    QByteArray folder; // raw bytes, as given
    ListingMode mode = ListingMode::Files;
    std::size_t typeGroup = 1; // index into the type groups: 音楽
    bool numbered = false;
    bool fullPath = false;
    bool withExtension = true;
    std::int16_t cutCount = 0;
    EntryEnd entryEnd = kNativeEntryEnd; // after every entry on standard output
    // Write the export's bytes there instead; "-" is standard output.
    std::optional<QByteArray> outputFile;
    // Chosen by --format, --preset, --sort, --reverse: plain by default.
    ListingFormat format;
    // --encoding (for both outputs) and --line-end (for the output file).
    std::optional<ExportEncoding> encoding;
    LineEnd lineEnd = LineEnd::CrLf;
    // --depth, --exclude, --hidden, --follow, --one-file-system: the flat
    // listing unless one of them is chosen.
    TreeOptions tree;
};

struct CommandLine {
    enum class Action { Window, List, Help, Version, UsageError };
    Action action = Action::Window;
    std::optional<QByteArray> startPath; // the window's FOLDER or FILE
    ListArguments list;
    QString error; // what is wrong, for a usage error
};

// The arguments as the parser takes them. On POSIX an argument is bytes, and
// each byte becomes one Latin-1 character, so that a path that is not valid
// UTF-8 reaches the file system unchanged.
QStringList argumentTexts(int argc, char** argv);

CommandLine parseCommandLine(const QStringList& arguments);

// Carries out every action but the window's: prints the help, the version, a
// usage error or a listing. Returns the exit status: 0 done, 1 the folder
// could not be read or the file not written, 2 a usage error.
int runCommandLine(int argc, char** argv, const CommandLine& commandLine);

} // namespace sorvanta
