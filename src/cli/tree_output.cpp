/*
 * Turns one walk down a folder tree into the bytes to put out, with a warning line for each
 * sub-folder that could not be read. The walk's lines are laid out as one UTF-16 text first; line
 * ends and encoding come last, chosen by whether an output file, an encoding or neither was asked
 * for. An unreadable top folder or a failed encoding yields a reason and no bytes.
 */
#include "cli/tree_output.h"

#include "cli/formatted_output.h"
#include "cli/standard_output.h"
#include "core/file_text.h"
#include "core/path_functions.h"
#include "core/system_reason.h"
#include "core/tree_walk.h"
#include "core/utf.h"
#include "platform/export_bytes.h"

#include <algorithm>

namespace sorvanta {

namespace {

#ifndef _WIN32
// On POSIX a name that is not UTF-8 keeps its bytes to the output, as the
// flat listing keeps them; a CR or LF in a name is kept only between NULs.
void keepBytes(std::u16string& out, std::string_view name)
{
    out += bytePreservingText(name, false);
}
void keepBytesAndBreaks(std::u16string& out, std::string_view name)
{
    out += bytePreservingText(name, true);
}
#endif

// Unencodable text is tested for first, because std::get on the string would throw for it.
Outcome<std::string> encoded(std::variant<std::string, UnencodableText> bytes, ExportEncoding encoding)
{
    if (const auto* failure = std::get_if<UnencodableText>(&bytes))
        return Outcome<std::string>::failed(unencodableMessage(*failure, encoding));
    return Outcome<std::string>::of(std::get<std::string>(std::move(bytes)));
}

} // namespace

Outcome<TreeBytes> treeListingBytes(const ListArguments& list, const ListingRequest& request,
                                    const Platform& platform)
{
#ifdef _WIN32
    const NameDecoder decode = nullptr; // names are UTF-16 there and lose nothing
#else
    // The keeping decoders turn a stray byte 0xE9 into the lone surrogate U+DCE9, which
    // bytesOfPreservingText turns back, so they are used only where the output ends in that call.
    const bool toStandardOutput = !list.outputFile && !list.encoding;
    const NameDecoder decode =
        !toStandardOutput ? nullptr : (list.entryEnd == EntryEnd::Nul ? keepBytesAndBreaks : keepBytes);
#endif
    const TreeListing listing = walkTree(request, list.tree, platform.tree, nullptr, decode);
    const std::string cannotRead = "sorvanta: cannot read folder ";
    if (!listing.folderRead) {
        const std::string folder = cannotRead + list.folder.toStdString();
        return Outcome<TreeBytes>::failed(
            listing.readError
                ? folder + ": " + utf16ToUtf8(systemReasonText(listing.readError, platform.codec))
                : folder);
    }
    TreeBytes result;
    const char16_t sep = request.options.separator;
    for (const UnreadableFolder& folder : listing.unreadable()) {
        result.warnings.push_back(cannotRead +
                                  bytesOfPreservingText(joinPath(request.folder, folder.path, sep)) + ": " +
                                  utf16ToUtf8(systemReasonText(folder.reason, platform.codec)));
    }
    const std::u16string text = listing.text(request.folder, request.mode, request.options, platform.codec);
    Outcome<std::string> bytes;
    if (list.outputFile) {
        const ExportEncoding encoding = list.encoding.value_or(ExportEncoding::Automatic);
        // A line end given without an encoding goes through exportBytes as Automatic.
        bytes = list.encoding || list.lineEnd != LineEnd::CrLf
                    ? encoded(exportBytes(text, {encoding, list.lineEnd}, platform.codec), encoding)
                    : Outcome<std::string>::of(encodeFileText(platform.codec, text + u"\r\n"));
    } else if (list.encoding) {
        bytes = encoded(formattedStandardOutput(text, list.entryEnd, list.encoding, platform.codec),
                        *list.encoding);
    } else {
#ifdef _WIN32
        bytes = Outcome<std::string>::of(
            encodeFileText(platform.codec, withEntryEnds(text, listing.size(), list.entryEnd)));
#else
        // Ends are set before the bytes are restored: an escaped CR is still U+DC0D when
        // withEntryEnds erases plain CRs, so it survives. No entries give no bytes, while the
        // plain file branch above still writes its CR LF.
        bytes = Outcome<std::string>::of(bytesOfPreservingText(withEntryEnds(text, listing.size(), list.entryEnd)));
#endif
    }
    // The warnings gathered so far are dropped here, as a failed outcome carries only its reason.
    if (!bytes)
        return Outcome<TreeBytes>::failed(bytes.reason);
    result.bytes = std::move(*bytes.value);
    return Outcome<TreeBytes>::of(std::move(result));
}

} // namespace sorvanta
