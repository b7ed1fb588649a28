/*
 * Turns the program's arguments into a CommandLine and carries out the actions that need no
 * window. argumentTexts puts each argument into a form with one character per byte;
 * parseCommandLine runs QCommandLineParser over that form, decodes text values as UTF-8, keeps
 * paths as raw bytes, and returns a usage error at the first problem it meets. One Options type
 * supplies the parser, the look-ups and the help text. The listing options are read in a fixed
 * order: later checks need fields filled earlier. runCommandLine then prints, or hands the list to
 * runListCommand, which ends the process itself.
 */
#include "cli/command_line.h"

#include "cli/help_text.h"
#include "cli/list_command.h"
#include "cli/toolkit_options.h"
#include "core/file_type_patterns.h"
#include "platform/qt/qt_text.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

#include <array>
#include <cstdio>
#include <vector>

namespace sorvanta {

namespace {

// Undoes argumentTexts: each character from U+0000 to U+00FF becomes the byte it stands for, so a
// path comes out exactly as it was given. A character above U+00FF has no Latin-1 byte and would
// be lost, so pass only text that came through argumentTexts.
QByteArray argumentBytes(const QString& text)
{
    return text.toLatin1();
}

// For values that are read as text, not as paths. The two bytes C3 A9 arrive as two characters;
// they are turned into bytes again and decoded as the one character é. Bytes that are not valid
// UTF-8 come out as replacement characters, which is why paths go through argumentBytes instead.
QString argumentText(const QString& text)
{
    return QString::fromUtf8(argumentBytes(text));
}

// The ASCII names of the type groups, in the groups' order.
constexpr std::array<const char*, 6> kTypeAliases = {"pictures", "music",  "archives",
                                                     "video",    "office", "all"};

// The caption must match exactly, the alias in either case, so both 音楽 and Music give index 1. One
// index runs over both arrays, so a group added to kFileTypeGroups needs its alias at the same
// place in kTypeAliases.
std::optional<std::size_t> typeGroupNamed(const QString& name)
{
    for (std::size_t i = 0; i < kFileTypeGroups.size(); ++i) {
        if (name == qstr(kFileTypeGroups[i].caption) ||
            name.compare(QLatin1String(kTypeAliases[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

// An option with a value name takes a value; one without is a plain switch. The parser gets
// copies, but all() and parseCommandLine work with the addresses of these members, so the object
// has to outlive the pointers taken from it.
struct Options {
    QCommandLineOption list{
        QStringLiteral("list"),
        QStringLiteral("Print the listing of FOLDER (or of FILE's folder) on standard output, one "
                       "entry a line; no window opens.")};
    QCommandLineOption folders{
        QStringLiteral("folders"),
        QStringLiteral("List the names of the sub-folders (フォルダー名) instead of the "
                       "file names (ファイル名).")};
    QCommandLineOption type{
        QStringLiteral("type"),
        QStringLiteral("The file type group: 画像 (pictures), 圧縮 (archives), 動画 (video), "
                       "音楽 (music, the default), オフィス (office) or すべて (all)."),
        QStringLiteral("group")};
    QCommandLineOption numbered{QStringLiteral("numbered"),
                                QStringLiteral("Number the lines (ファイル番号).")};
    QCommandLineOption fullPath{QStringLiteral("full-path"),
                                QStringLiteral("Put the folder path in front of each name (フルパス); "
                                               "not together with a cut.")};
    QCommandLineOption noExtension{QStringLiteral("no-extension"),
                                   QStringLiteral("Leave out the files' extensions (拡張子(無)).")};
    QCommandLineOption cut{QStringLiteral("cut"),
                           QStringLiteral("Cut N leading characters from every name (任意字数カット)."),
                           QStringLiteral("N")};
#ifdef _WIN32
    QCommandLineOption lineFeeds{QStringLiteral("lf"), QStringLiteral("End every line with LF.")};
    QCommandLineOption crLf{QStringLiteral("crlf"),
                            QStringLiteral("End every line with CR LF, the default here.")};
#else
    QCommandLineOption lineFeeds{QStringLiteral("lf"),
                                 QStringLiteral("End every line with LF, the default here.")};
    QCommandLineOption crLf{QStringLiteral("crlf"), QStringLiteral("End every line with CR LF.")};
#endif
    // The one-letter name comes first because helpText aligns by the length of the first name. The
    // messages about clashing line ends take the last name, so they say --null.
    QCommandLineOption null{{QStringLiteral("0"), QStringLiteral("null")},
                            QStringLiteral("End every entry with NUL instead, for names that hold line "
                                           "breaks (as find -print0).")};
    QCommandLineOption output{
        QStringLiteral("output"),
        QStringLiteral("Write the listing to FILE as the export buttons do (CR LF between lines and "
                       "after the last), replacing it whole; FILE - is standard output."),
        QStringLiteral("FILE")};
    QCommandLineOption format{
        QStringLiteral("format"),
        QStringLiteral("Write each line by TEMPLATE: text with fields in braces, {n} (the number, when "
                       "--numbered), {n:3} (padded to 3), {name} (as the listing shows it), {stem}, {ext}, "
                       "{path}, {folder}, {size}, {size:h} (3.4 MB), {mtime} (ISO 8601), {mtime:%Y-%m-%d} "
                       "(strftime codes); {{ and }} for braces."),
        QStringLiteral("TEMPLATE")};
    QCommandLineOption preset{
        QStringLiteral("preset"),
        QStringLiteral("A ready format: tsv or csv (name, size, modified, with a header line), markdown "
                       "(a list) or m3u8 (a playlist)."),
        QStringLiteral("NAME")};
    QCommandLineOption sort{QStringLiteral("sort"),
                            QStringLiteral("Sort by name (natural, the default), ext, size or time; ties by "
                                           "name."),
                            QStringLiteral("KEY")};
    QCommandLineOption reverse{QStringLiteral("reverse"), QStringLiteral("Sort in descending order.")};
    QCommandLineOption encoding{
        QStringLiteral("encoding"),
        QStringLiteral("Encode the output as auto (the export's own rule, the default), utf-8, utf-8-bom, "
                       "shift_jis (code page 932) or utf-16le (with a byte-order mark). A name it cannot "
                       "hold fails the listing; nothing is written."),
        QStringLiteral("NAME")};
    QCommandLineOption lineEnd{QStringLiteral("line-end"),
                               QStringLiteral("End the lines of --output with crlf (the default) or lf."),
                               QStringLiteral("END")};
    QCommandLineOption depth{
        QStringLiteral("depth"),
        QStringLiteral("Go down N levels into the sub-folders (0, the default, lists FOLDER alone): each "
                       "entry by its path below FOLDER, a folder's own entries before its sub-folders'."),
        QStringLiteral("N")};
    QCommandLineOption exclude{
        QStringLiteral("exclude"),
        QStringLiteral("Leave out the files and folders whose names match LIST, patterns as the type groups "
                       "write them (node_modules;*.tmp;.git); an excluded folder is never read."),
        QStringLiteral("LIST")};
    QCommandLineOption hidden{
        QStringLiteral("hidden"),
        QStringLiteral("List hidden files and folders too (names that start with a dot; "
                       "the hidden attribute on Windows).")};
    QCommandLineOption follow{QStringLiteral("follow"),
                              QStringLiteral("Go down into symbolic links to folders (and junctions); each "
                                             "folder is still read once, so a loop ends.")};
    QCommandLineOption oneFileSystem{QStringLiteral("one-file-system"),
                                     QStringLiteral("Do not go down into a folder on another file system.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version.")};

    // Both the parser and the help text are fed from this one table, in this order. An option
    // missing here is unknown to the parser and does not show in the help, even if
    // parseCommandLine asks for it.
    std::vector<const QCommandLineOption*> all() const
    {
        return {&list,    &folders, &type,   &numbered,      &fullPath,  &noExtension, &cut,  &depth,
                &exclude, &hidden,  &follow, &oneFileSystem, &lineFeeds, &crLf,        &null, &output,
                &format,  &preset,  &sort,   &reverse,       &encoding,  &lineEnd,     &help, &version};
    }

    void addTo(QCommandLineParser& parser) const
    {
        for (const QCommandLineOption* option : all())
            parser.addOption(*option);
    }

    QString helpText() const
    {
        std::vector<HelpItem> items;
        for (const QCommandLineOption* option : all()) {
            QStringList names;
            for (const QString& name : option->names())
                names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
            QString term = names.join(QStringLiteral(", "));
            if (option->names().first().size() > 1)
                term.prepend(QStringLiteral("    ")); // long names line up under those with a short one
            if (!option->valueName().isEmpty())
                term += QStringLiteral(" <%1>").arg(option->valueName());
            items.push_back({term, option->description()});
        }
        return formattedHelp(
            QStringLiteral("Usage: sorvanta [options] [FOLDER | FILE]"),
            QStringLiteral(
                "Sorvanta lists a folder's sub-folders, or its files of one type group, one name a line.\n"
                "With no argument the window opens on the folder of the last run; with FOLDER it opens "
                "there, and with FILE on the file's folder. Qt's own options (-style fusion, -platform "
                "xcb, -reverse) go to the window."),
            {{QStringLiteral("Options:"), items},
             {QStringLiteral("Arguments:"),
              {{QStringLiteral("FOLDER | FILE"),
                QStringLiteral("A FOLDER to open or list, or a FILE whose folder opens or is listed.")}}}});
    }
};

std::u16string u16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// Qt takes --reverse for a window laid out right to left; a listing opens no
// window, so there it sorts in descending order.
bool reversedListing(const QStringList& arguments)
{
    // Whatever follows a bare -- is an operand. In "--list -- --reverse" the last word names a
    // path, so only the part before the -- is searched.
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = end < 0 ? arguments : arguments.mid(0, end);
    return options.contains(QStringLiteral("--list")) && options.contains(QStringLiteral("--reverse"));
}

// --format, --preset, --sort, --reverse, --encoding and --line-end into
// `list`; what is wrong with them, or nothing.
QString parseFormatOptions(const QCommandLineParser& parser, const Options& options, bool reversedListing,
                           ListArguments& list)
{
    // Tested before either branch runs, since both set list.format.preset and the later one would
    // win.
    if (parser.isSet(options.format) && parser.isSet(options.preset))
        return QStringLiteral("--format and --preset cannot go together");
    if (parser.isSet(options.format)) {
        const QString text = argumentText(parser.value(options.format));
        auto parsed = parseLineTemplate(u16(text));
        if (const auto* error = std::get_if<TemplateError>(&parsed))
            return error->field.empty()
                       ? QStringLiteral("--format: %1").arg(QString::fromStdString(error->reason))
                       : QStringLiteral("--format: %1 %2")
                             .arg(qstr(error->field), QString::fromStdString(error->reason));
        list.format.preset = FormatPreset::Template;
        list.format.templateText = u16(text);
        list.format.line = std::get<LineTemplate>(std::move(parsed));
    }
    if (parser.isSet(options.preset)) {
        const QString name = argumentText(parser.value(options.preset));
        const auto preset = presetNamed(u16(name));
        // Template needs a parsed line, which only --format supplies, and Plain is what a listing
        // has without the option, so neither is accepted as a preset even if the name is known.
        if (!preset || *preset == FormatPreset::Template || *preset == FormatPreset::Plain)
            return QStringLiteral("unknown preset: %1 (tsv, csv, markdown or m3u8)").arg(name);
        list.format.preset = *preset;
    }
    if (parser.isSet(options.sort)) {
        const QString name = argumentText(parser.value(options.sort));
        const auto key = sortKeyNamed(u16(name));
        if (!key)
            return QStringLiteral("unknown sort: %1 (name, ext, size or time)").arg(name);
        list.format.sort.key = *key;
    }
    // Either source is enough. The parser saw the arguments after withoutToolkitOptions, while
    // reversedListing searched the full list, so the switch counts even if it was taken out as one
    // of the toolkit's.
    list.format.sort.descending = parser.isSet(options.reverse) || reversedListing;
    if (parser.isSet(options.encoding)) {
        const QString name = argumentText(parser.value(options.encoding));
        // Without --encoding the field stays empty, and that differs from auto: for a flat
        // listing, listingBytes takes its plain path only while it is empty, and a named encoding,
        // auto included, goes through formattedBytes.
        list.encoding = exportEncodingNamed(u16(name));
        if (!list.encoding)
            return QStringLiteral("unknown encoding: %1 (auto, utf-8, utf-8-bom, shift_jis or utf-16le)")
                .arg(name);
    }
    if (parser.isSet(options.lineEnd)) {
        // Needs list.outputFile to be filled already, so parseCommandLine reads --output before it
        // calls this function.
        if (!list.outputFile)
            return QStringLiteral(
                "--line-end goes with --output; --lf and --crlf end standard output's lines");
        const QString name = argumentText(parser.value(options.lineEnd));
        const auto end = lineEndNamed(u16(name));
        if (!end)
            return QStringLiteral("unknown line end: %1 (crlf or lf)").arg(name);
        list.lineEnd = *end;
    }
    return {};
}

// --depth, --exclude, --hidden, --follow and --one-file-system into `list`;
// what is wrong with them, or nothing.
QString parseTreeOptions(const QCommandLineParser& parser, const Options& options, ListArguments& list)
{
    TreeOptions& tree = list.tree;
    if (parser.isSet(options.depth)) {
        bool ok = false;
        const QString value = argumentText(parser.value(options.depth));
        // toInt clears ok for text that is no number, for an empty value and for one too large for
        // an int, so 3000000000 is refused just like "two". A value of -1 converts well and is
        // caught by the range test.
        tree.depth = value.toInt(&ok);
        if (!ok || tree.depth < 0)
            return QStringLiteral("--depth takes a whole number from 0, not %1").arg(value);
    }
    if (parser.isSet(options.exclude))
        tree.exclusions = u16(argumentText(parser.value(options.exclude)));
    tree.hidden = parser.isSet(options.hidden);
    tree.followLinks = parser.isSet(options.follow);
    tree.oneFileSystem = parser.isSet(options.oneFileSystem);
    // Comes last because it looks at the whole result: the tree fields set above and the format
    // that parseFormatOptions has filled before. Called the other way round, list.format would
    // still be plain and the clash would go unnoticed.
    if (tree.chosen() && !list.format.isPlain())
        return QStringLiteral("--depth, --exclude and --hidden list in the plain format only, not with "
                              "--format, --preset or --sort");
    return {};
}

CommandLine usageError(const QString& error)
{
    CommandLine result;
    result.action = CommandLine::Action::UsageError;
    result.error = error;
    return result;
}

void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

} // namespace

// The program's name stays in the list as its first entry, which QCommandLineParser expects and
// skips.
QStringList argumentTexts(int argc, char** argv)
{
    QStringList texts;
#ifdef _WIN32
    // argv holds each argument in the ANSI code page's best fit, losing a
    // name outside it; the wide command line holds them whole, carried as
    // UTF-8 bytes, the native form of a path here.
    int count = 0;
    // A null result means the call failed; the loop over argv below then serves instead.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        // A name with é becomes the bytes C3 A9 and then two characters, the same form as the loop
        // over argv gives for UTF-8 bytes, so argumentBytes works alike on both systems.
        for (int i = 0; i < count; ++i)
            texts << QString::fromLatin1(QString::fromWCharArray(wide[i]).toUtf8());
        LocalFree(wide);
        return texts;
    }
#endif
    for (int i = 0; i < argc; ++i)
        texts << QString::fromLatin1(argv[i]);
    return texts;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const Options options;
    options.addTo(parser);
    // parse only reports failure, where process would print and end the program by itself. The
    // message may quote an argument in its one-character-per-byte form, so the whole message is
    // decoded; its ASCII words stay as they are.
    if (!parser.parse(withoutToolkitOptions(arguments)))
        return usageError(argumentText(parser.errorText()));

    CommandLine result;
    // Help and version win over the checks below: --help with two paths still prints the help. An
    // unknown option has already failed in parse.
    if (parser.isSet(options.help)) {
        result.action = CommandLine::Action::Help;
        return result;
    }
    if (parser.isSet(options.version)) {
        result.action = CommandLine::Action::Version;
        return result;
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() > 1)
        return usageError(QStringLiteral("one FOLDER or FILE at most"));

    const bool listing = parser.isSet(options.list);
    if (!listing) {
        // Each option except --list, --help and --version is named here, since they shape a
        // listing and not the window. A new listing option must be added to this list as well as
        // to all(), or it would be accepted and ignored without --list.
        for (const QCommandLineOption* option :
             {&options.folders,      &options.type,    &options.numbered,  &options.fullPath,
              &options.noExtension,  &options.cut,     &options.lineFeeds, &options.crLf,
              &options.null,         &options.output,  &options.format,    &options.preset,
              &options.sort,         &options.reverse, &options.encoding,  &options.lineEnd,
              &options.depth,        &options.exclude, &options.hidden,    &options.follow,
              &options.oneFileSystem}) {
            if (parser.isSet(*option))
                return usageError(QStringLiteral("--%1 goes with --list").arg(option->names().first()));
        }
        if (!paths.isEmpty())
            result.startPath = argumentBytes(paths.first());
        return result;
    }

    if (paths.isEmpty())
        return usageError(QStringLiteral("--list needs a FOLDER"));
    ListArguments& list = result.list;
    list.folder = argumentBytes(paths.first());
    if (parser.isSet(options.folders))
        list.mode = ListingMode::SubFolders;
    if (parser.isSet(options.type)) {
        const QString name = argumentText(parser.value(options.type));
        const auto group = typeGroupNamed(name);
        if (!group)
            return usageError(QStringLiteral("unknown type group: %1").arg(name));
        list.typeGroup = *group;
    }
    list.numbered = parser.isSet(options.numbered);
    list.fullPath = parser.isSet(options.fullPath);
    list.withExtension = !parser.isSet(options.noExtension);
    if (parser.isSet(options.cut)) {
        bool ok = false;
        const QString value = argumentText(parser.value(options.cut));
        // toShort refuses what does not fit 16 bits instead of wrapping: 40000 clears ok and is an
        // error, -5 is taken.
        list.cutCount = value.toShort(&ok);
        if (!ok)
            return usageError(
                QStringLiteral("--cut takes a whole number from -32768 to 32767, not %1").arg(value));
    }
    // A cut of 0 is the same as no cut, so --full-path --cut 0 passes.
    if (list.fullPath && list.cutCount != 0)
        return usageError(QStringLiteral("--full-path and --cut %1 cannot go together: a cut drops the path")
                              .arg(list.cutCount));
    // At most one of the three may be set. For --lf -0 the loop keeps --lf in end, meets the
    // second and reports "--lf and --null cannot go together". The same switch given twice is met
    // once and passes.
    const std::vector<const QCommandLineOption*> ends{&options.lineFeeds, &options.crLf, &options.null};
    const QCommandLineOption* end = nullptr;
    for (const QCommandLineOption* option : ends) {
        if (!parser.isSet(*option))
            continue;
        if (end)
            return usageError(QStringLiteral("--%1 and --%2 cannot go together")
                                  .arg(end->names().last(), option->names().last()));
        end = option;
    }
    if (end == &options.lineFeeds)
        list.entryEnd = EntryEnd::LineFeed;
    else if (end == &options.crLf)
        list.entryEnd = EntryEnd::CarriageReturnLineFeed;
    else if (end == &options.null)
        list.entryEnd = EntryEnd::Nul;
    // Has to follow the loop above, since it looks at end. The refusal holds for --output - too:
    // once outputFile is set the export's line ends apply, wherever the bytes go.
    if (parser.isSet(options.output)) {
        if (end)
            return usageError(
                QStringLiteral("--output writes the export's CR LF; --%1 is for standard output")
                    .arg(end->names().last()));
        list.outputFile = argumentBytes(parser.value(options.output));
    }
    // Format before tree: parseTreeOptions tests the format this call fills in. The unfiltered
    // arguments go to reversedListing, not the list the parser saw.
    if (const QString problem = parseFormatOptions(parser, options, reversedListing(arguments), list);
        !problem.isEmpty())
        return usageError(problem);
    if (const QString problem = parseTreeOptions(parser, options, list); !problem.isEmpty())
        return usageError(problem);
    // Set last, so List is returned only when every check above has passed.
    result.action = CommandLine::Action::List;
    return result;
}

int runCommandLine(int argc, char** argv, const CommandLine& commandLine)
{
    // Qt Core alone: the program's folder and the file functions work, and
    // nothing connects to a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sorvanta"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORVANTA_VERSION));

    switch (commandLine.action) {
    case CommandLine::Action::Help: {
        print(stdout, Options().helpText());
        return 0;
    }
    case CommandLine::Action::Version:
        print(stdout, QStringLiteral("sorvanta %1\n").arg(QCoreApplication::applicationVersion()));
        return 0;
    // Goes to standard error, so a pipe that reads the listing gets nothing, and the status 2 sets
    // it apart from a folder that cannot be read, which gives 1.
    case CommandLine::Action::UsageError:
        print(stderr, QStringLiteral("sorvanta: %1\nUsage: sorvanta [options] [FOLDER | FILE]\n"
                                     "Try 'sorvanta --help' for the options.\n")
                          .arg(commandLine.error));
        return 2;
    // runListCommand ends the process with its own status and does not return, so control never
    // goes on into the Window case.
    case CommandLine::Action::List:
        runListCommand(commandLine.list);
    case CommandLine::Action::Window:
        break;
    }
    // Reached only for Window, which this function does not carry out.
    return 2;
}

} // namespace sorvanta
