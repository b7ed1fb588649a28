// `sorvanta --list`: the listing the window's pane would show for the same
// folder and options, through the same engine, on standard output or in a
// file as the export writes it.
#pragma once

#include "cli/command_line.h"
#include "core/listing_engine.h"
#include "core/outcome.h"
#include "core/platform.h"

#include <optional>
#include <string>

namespace sorvanta {

// The request the window builds when it lists `list.folder` with these
// options.
ListingRequest listRequest(const ListArguments& list, const Platform& platform);

// The bytes to print: every entry ended as asked, or with an output file the
// export's bytes (the pane's text and a final CR LF). Nothing, with the line
// that says why, when the folder cannot be read.
Outcome<std::string> listingBytes(const ListArguments& list, const Platform& platform);

// Prints the listing or writes it to the output file, then ends the process
// with the exit status once standard output and standard error are flushed:
// a million names' buffers, the platform and Qt are not taken down one by
// one first (tens of milliseconds at a million names).
[[noreturn]] void runListCommand(const ListArguments& list);

} // namespace sorvanta
