// Times what the user waits for, each run a process of its own, against the
// floor and the yardstick a user knows, taken in turn so that a busier moment
// of the machine falls on all of them alike.
//
//   sorvanta_bench [sizes...]     default: 10000 100000 (add 1000000 2000000)
//   sorvanta_bench --rounds N ... rounds of interleaved runs (default: 11,
//                                 5 from a million files)
//
// For each size, the start to the full listing on the clipboard: the program
// started from a saved folder of that many files (settings, folder list, file
// list, sort, text, the pane filled and painted, the clipboard set through
// QClipboard), against a raw getdents64 loop over the same folder (the floor)
// and `ls -1` run directly under LC_ALL=C.UTF-8; medians, ratios and the
// program's peak memory.
// Then the start to the first listing against a bare Qt window and the same
// window showing only the captions, each as the median ratio of paired rounds
// (at least 61) with its quartiles; and from the largest folder as the
// current folder onto a small saved folder, against a start from a small
// current folder. Last, for each size in one window: a keystroke
// at the end of the listing and Ctrl+End, each handled and painted; an option
// change (numbering) rebuilt and painted; and where one rebuild's time goes,
// phase by phase.
//
//   sorvanta_bench --blocks [sizes...]  default: 100000 1000000
//                                 the longest block of the window's thread
//                                 for each kind of action (the start, an
//                                 option change, a folder click, a drop, a
//                                 drive change), beside the time until the
//                                 whole listing is in the pane
//   sorvanta_bench --start [rounds]  the start against a bare window alone
//                                 (default: 61 paired rounds); under X with
//                                 QT_QPA_PLATFORM=xcb, as users start it
//   sorvanta_bench --sort [sizes...]  the natural sort alone, over a folder's
//                                 names and over as many names in scripts with
//                                 letter case beyond ASCII
//   sorvanta_bench --patterns     a user's 表示拡張子.ini of 61,440 patterns:
//                                 merged into a group, and 60,000 patterns of
//                                 each form matched against 100,000 names,
//                                 beside the group's own four
//
// Folders are made once under $TMPDIR/sorvanta-bench and kept for later runs.
// Every run finds the folder in the page cache: the times are warm ones.
#include "bench_folder.h"
#include "core/file_type_patterns.h"
#include "core/listing_engine.h"
#include "core/name_list.h"
#include "core/natural_sort.h"
#include "core/type_group_file.h"
#include "core/utf.h"
#include "getdents_count.h"
#include "platform/allocator_tuning.h"
#include "platform/qt/posix_platform.h"
#include "platform/qt/qt_text.h"
#include "ui/application.h"
#include "ui/control_table.h"
#include "ui/drive_chooser.h"
#include "ui/folder_list.h"
#include "ui/form1.h"
#include "ui/qt_screens.h"
#include "ui/qt_seams.h"
#include "ui/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorvanta;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kReadyFd = 3; // a child writes one byte here once its work is on screen

class NoDialogs : public Dialogs {
public:
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void messageBox(QWidget*, const QString&, const QString&, MessageStyle) override {}
    QString browseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

// The real platform with 設定.ini in a folder of the bench's choosing.
class BenchPlatform : public PosixPlatform {
public:
    explicit BenchPlatform(std::u16string settings) : settings_(std::move(settings)) {}
    std::u16string settingsFolder() const override { return settings_; }

private:
    std::u16string settings_;
};

fs::path benchRoot()
{
    return fs::temp_directory_path() / "sorvanta-bench";
}

std::string makeFolder(const std::string& label, std::size_t count)
{
    return makeBenchFolder(benchRoot() / label, count, false);
}

// A settings folder whose 設定.ini restores `folder` (or none at all).
std::string settingsFor(const std::string& label, const std::string& folder)
{
    const fs::path dir = benchRoot() / "settings" / label;
    fs::create_directories(dir);
    const fs::path file = dir / "設定.ini";
    if (folder.empty())
        fs::remove(file);
    else
        std::ofstream(file.string(), std::ios::binary) << "\"" << folder << "\"\r\n100\r\n100\r\n"
                                                       << 354 * 15 << "\r\n"
                                                       << 492 * 15 << "\r\n";
    return dir.string();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- the children ----

void signalReady()
{
    const char byte = 1;
    if (write(kReadyFd, &byte, 1) != 1)
        _exit(3);
    // The user waits for nothing after this: no teardown of a million lines.
    _exit(0);
}

// Says it is ready once the watched widget has painted.
class PaintedThenReady : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &signalReady);
        return QObject::eventFilter(watched, event);
    }
};

// The program as its main starts it, with the real clipboard and 設定.ini in
// the given folder: the settings read and the folder's read begun before the
// application object, as main begins them.
int childForm(int& argc, char** argv, const char* settingsFolder)
{
    nameApplication();
    BenchPlatform platform(u16(QString::fromLocal8Bit(settingsFolder)));
    BegunStart begun = beginStart(platform.seams(), {});
    QApplication app(argc, argv);
    setUpApplication();
    NoDialogs dialogs;
    QtClipboard clipboard;
    const QtScreens screens;
    Form1 form(platform.seams(), screens, dialogs, clipboard, {}, std::move(begun));
    // The window shows before its folder is read: ready once the listing is
    // in and painted, not at the empty pane's first paint.
    PaintedThenReady watcher;
    QWidget* pane = form.findChild<TextPane*>(QStringLiteral("Text1"))->viewport();
    const auto watchPaints = [&] {
        pane->installEventFilter(&watcher);
        pane->update();
    };
    if (form.listing().reading())
        QObject::connect(&form.listing(), &ListingController::listed, &form, watchPaints);
    else
        watchPaints();
    form.show();
    return QApplication::exec();
}

int childBare()
{
    QWidget window;
    window.resize(492, 354);
    PaintedThenReady watcher;
    window.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

// The floor under any window with these captions: the same window size with
// every caption of the controls in one label, in the same font, and nothing
// else. What Sorvanta takes beyond this is its own.
int childCaptions()
{
    setUpApplication();
    QWidget window;
    window.resize(492, 354);
    QStringList captions;
    for (const ControlRow& row : kControlTable)
        captions << qstr(row.caption);
    QLabel label(captions.join(u' '), &window);
    label.setWordWrap(true);
    label.setGeometry(0, 0, 492, 354);
    PaintedThenReady watcher;
    label.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

// The floor: every name of the folder through getdents64.
void getdentsLoop(const std::string& dir)
{
    if (countEntriesByGetdents(dir.c_str()) < 0)
        _exit(2);
    signalReady();
}

// ---- running them ----

struct Run {
    double seconds = 0;
    long peakMegabytes = 0;
};

// One child, its time until it said it was ready (or, without a ready pipe,
// until it ended) and its peak memory. `exec` empty: the child runs `inChild`
// in the bench's own process image, with no program start to pay.
Run runChild(const std::string& cwd, const std::vector<std::string>& exec,
             void (*inChild)(const std::string&), const std::string& argument, bool waitsForReady)
{
    int ready[2];
    if (pipe(ready) != 0)
        std::abort();
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        if (waitsForReady)
            dup2(ready[1], kReadyFd);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        if (exec.empty()) {
            inChild(argument);
            _exit(0);
        }
        std::vector<char*> argv;
        for (const std::string& a : exec)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(ready[1]);
    Run run;
    char byte;
    if (waitsForReady && read(ready[0], &byte, 1) == 1)
        run.seconds = secondsSince(start);
    close(ready[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!waitsForReady)
        run.seconds = secondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed\n", exec.empty() ? "child" : exec[0].c_str());
    run.peakMegabytes = usage.ru_maxrss / 1024;
    return run;
}

struct Subject {
    const char* name;
    std::string cwd;
    std::vector<std::string> exec;
    void (*inChild)(const std::string&) = nullptr;
    std::string argument;
    bool waitsForReady = true;
};

Subject process(const char* name, std::string cwd, std::vector<std::string> exec, bool waitsForReady = true)
{
    return {name, std::move(cwd), std::move(exec), nullptr, {}, waitsForReady};
}

Subject inBenchProcess(const char* name, void (*inChild)(const std::string&), std::string argument)
{
    return {name, {}, {}, inChild, std::move(argument), true};
}

// Rounds of every subject in turn; the median of each, and the largest peak.
std::vector<Run> interleaved(const std::vector<Subject>& subjects, int rounds)
{
    std::vector<std::vector<double>> times(subjects.size());
    std::vector<Run> result(subjects.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t s = 0; s < subjects.size(); ++s) {
            const Subject& subject = subjects[s];
            const Run run =
                runChild(subject.cwd, subject.exec, subject.inChild, subject.argument, subject.waitsForReady);
            times[s].push_back(run.seconds);
            result[s].peakMegabytes = std::max(result[s].peakMegabytes, run.peakMegabytes);
        }
    }
    for (std::size_t s = 0; s < subjects.size(); ++s)
        result[s].seconds = median(times[s]);
    return result;
}

// A subject's start against a baseline's as the ratio of paired runs: each
// round runs both, in alternating order, and gives one ratio, so that a
// busier moment of the machine falls on both halves of a pair. The median
// ratio with its quartiles; the medians of the times beside it.
struct Paired {
    double ratio = 0, lowerQuartile = 0, upperQuartile = 0;
    double baseSeconds = 0, subjectSeconds = 0;
};

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const std::size_t below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

Paired paired(const Subject& base, const Subject& subject, int rounds)
{
    const auto run = [](const Subject& s) {
        return runChild(s.cwd, s.exec, s.inChild, s.argument, s.waitsForReady).seconds;
    };
    std::vector<double> ratios, bases, subjects;
    for (int r = 0; r < rounds; ++r) {
        double b = 0, t = 0;
        if (r % 2 == 0) {
            b = run(base);
            t = run(subject);
        } else {
            t = run(subject);
            b = run(base);
        }
        bases.push_back(b);
        subjects.push_back(t);
        ratios.push_back(t / b);
    }
    return {quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75), quantile(bases, 0.5),
            quantile(subjects, 0.5)};
}

// The start against a bare Qt window, each in pairs of its own.
void startAgainstBare(const std::string& self, const std::string& small, const std::string& otherSmall,
                      const std::string& noSettings, int rounds)
{
    const Subject bare = process("bare", small, {self, "--child-bare"});
    const struct {
        const char* name;
        Subject subject;
    } rows[] = {
        {"the captions in one label", process("captions", small, {self, "--child-captions"})},
        {"Sorvanta, ten files of the current folder listed",
         process("program", otherSmall, {self, "--child-form", noSettings})},
    };
    std::printf("\nthe start against a bare Qt window, painted (%d paired rounds, %s)\n", rounds,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-50s %9s %9s %8s %15s\n", "", "bare s", "it s", "ratio", "quartiles");
    for (const auto& row : rows) {
        const Paired p = paired(bare, row.subject, rounds);
        std::printf("%-50s %9.4f %9.4f %7.2fx %7.2f-%.2fx\n", row.name, p.baseSeconds, p.subjectSeconds,
                    p.ratio, p.lowerQuartile, p.upperQuartile);
        std::fflush(stdout);
    }
}

// ---- inside one window ----

template <typename F> double medianSeconds(int runs, F f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        f();
        times.push_back(secondsSince(start));
    }
    return median(std::move(times));
}

// A key pressed and released on the pane, handled, and the pane painted.
void pressKey(TextPane* pane, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(pane, &press);
    QApplication::sendEvent(pane, &release);
    QApplication::processEvents();
    pane->viewport()->repaint();
}

struct InWindow {
    double keystroke = 0, ctrlEnd = 0, optionChange = 0;
    double read = 0, filterSort = 0, text = 0, paneFill = 0, paint = 0, clipboard = 0;
};

// Until the listing is in the pane: a large folder's text may come after the
// rebuild's own short wait.
void waitUntilListed(Form1& form)
{
    while (form.listing().reading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

InWindow timeInWindow(Form1& form, const std::string& dir, int runs)
{
    InWindow t;
    auto* numbered = form.findChild<QCheckBox*>(QStringLiteral("Check1"));
    auto* pane = form.findChild<TextPane*>(QStringLiteral("Text1"));
    numbered->setChecked(false);
    form.listing().open({FolderPath::fromNative(QByteArray::fromStdString(dir), u'/')},
                        OpenReason::FolderClick);
    waitUntilListed(form);
    pane->viewport()->repaint();

    pane->setFocus();
    std::vector<double> ends;
    for (int i = 0; i < runs; ++i) {
        pressKey(pane, Qt::Key_Home, Qt::ControlModifier);
        const auto start = Clock::now();
        pressKey(pane, Qt::Key_End, Qt::ControlModifier);
        ends.push_back(secondsSince(start));
    }
    t.ctrlEnd = median(ends);
    t.keystroke =
        medianSeconds(runs, [&] { pressKey(pane, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); });

    t.optionChange = medianSeconds(std::max(3, runs / 3), [&] {
        numbered->click();
        waitUntilListed(form);
        pane->viewport()->repaint();
    });

    // One rebuild's phases as the start's rebuild runs them, each alone.
    PosixPlatform platform;
    const PatternList everything;
    const std::u16string music(kInitialPatterns);
    FolderRead read;
    t.read = medianSeconds(3, [&] { read = platform.readFolder(dir, everything, FolderParts::Both); });
    ListingRequest request;
    request.folder = u16(QString::fromStdString(dir));
    request.nativeFolder = dir;
    request.filePatterns = music; // the start's options: music, with extension
    Listing listing;
    t.filterSort = medianSeconds(3, [&] {
        request.files = read.contents.files;
        listing = runListing(request, platform);
    });
    QString text;
    t.text = medianSeconds(3, [&] {
        text = QString(static_cast<qsizetype>(listing.textLength()), Qt::Uninitialized);
        listing.writeText(reinterpret_cast<char16_t*>(text.data()));
    });
    t.paneFill = medianSeconds(3, [&] {
        pane->setText(text);
        waitUntilListed(form);
    });
    t.paint = medianSeconds(3, [&] { pane->viewport()->repaint(); });
    QtClipboard clipboard;
    t.clipboard = medianSeconds(3, [&] { clipboard.setText(pane->text()); });
    return t;
}

// Every process run first, while the bench's own process is small: a fork
// copies the page tables of a process that holds a million-line window, and
// that would fall on every subject's time.
int benchmark(const std::string& self, std::vector<std::size_t> sizes, int roundsGiven)
{
    const std::string small = makeFolder("ten", 10);
    const std::string otherSmall = makeFolder("ten-more", 10);
    const std::string noSettings = settingsFor("none", "");
    ::setenv("LC_ALL", "C.UTF-8", 1); // for ls; the children inherit it

    std::printf("start to the full listing on the clipboard (medians of interleaved runs, warm cache)\n");
    std::printf("%-9s %7s %11s %9s %10s %10s %8s %8s\n", "files", "rounds", "getdents s", "ls -1 s",
                "program s", "/getdents", "/ls -1", "peak MB");
    std::vector<std::string> dirs;
    for (std::size_t size : sizes) {
        const std::string dir = makeFolder(std::to_string(size), size);
        dirs.push_back(dir);
        const std::string settings = settingsFor(std::to_string(size), dir);
        const int rounds = roundsGiven > 0 ? roundsGiven : (size >= 1000000 ? 5 : 11);
        const std::vector<Subject> subjects = {
            inBenchProcess("getdents", getdentsLoop, dir),
            process("ls", "", {"ls", "-1", dir}, false),
            process("program", small, {self, "--child-form", settings}),
        };
        const std::vector<Run> runs = interleaved(subjects, rounds);
        std::printf("%-9zu %7d %11.4f %9.4f %10.4f %9.2fx %7.2fx %8ld\n", size, rounds, runs[0].seconds,
                    runs[1].seconds, runs[2].seconds, runs[2].seconds / runs[0].seconds,
                    runs[2].seconds / runs[1].seconds, runs[2].peakMegabytes);
        std::fflush(stdout);
    }

    const std::string onSmall = settingsFor("small", small);
    const int startRounds = roundsGiven > 0 ? roundsGiven : 15;
    startAgainstBare(self, small, otherSmall, noSettings, std::max(startRounds, 61));
    const std::vector<Subject> starts = {
        process("saved small, small current", otherSmall, {self, "--child-form", onSmall}),
        process("saved small, large current", dirs.back(), {self, "--child-form", onSmall}),
    };
    const std::vector<Run> s = interleaved(starts, startRounds);
    std::printf("\nthe start from a saved folder (medians of %d interleaved runs)\n", startRounds);
    std::printf("%-58s %9.4f s\n", "Sorvanta onto a saved ten-file folder, from a small folder",
                s[0].seconds);
    const std::string fromLarge = "Sorvanta onto it from " + std::to_string(sizes.back()) + " files";
    std::printf("%-58s %9.4f s %7.2fx small\n", fromLarge.c_str(), s[1].seconds, s[1].seconds / s[0].seconds);
    std::fflush(stdout);

    BenchPlatform platform(u16(QString::fromStdString(noSettings)));
    NoDialogs dialogs;
    QtClipboard clipboard;
    const QtScreens screens;
    Form1 form(platform.seams(), screens, dialogs, clipboard);
    form.show();
    QApplication::processEvents();
    std::printf("\nin one window, each handled and painted (medians)\n");
    std::printf("%-9s %12s %11s %14s | %8s %12s %8s %8s %8s %11s\n", "files", "keystroke ms", "Ctrl+End ms",
                "option change s", "read s", "filter+sort", "text s", "pane s", "paint s", "clipboard s");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const InWindow t = timeInWindow(form, dirs[i], sizes[i] >= 1000000 ? 9 : 21);
        std::printf("%-9zu %12.2f %11.2f %14.4f | %8.4f %12.4f %8.4f %8.4f %8.4f %11.4f\n", sizes[i],
                    t.keystroke * 1000, t.ctrlEnd * 1000, t.optionChange, t.read, t.filterSort, t.text,
                    t.paneFill, t.paint, t.clipboard);
        std::fflush(stdout);
    }
    return 0;
}

// The real platform with the bench's folders as drives too, so that a drive
// change can list one.
class BlocksPlatform : public BenchPlatform {
public:
    BlocksPlatform(std::u16string settings, std::vector<std::string> drives)
        : BenchPlatform(std::move(settings)), drives_(std::move(drives))
    {
    }
    std::vector<Volume> volumes() const override { return withDrives(PosixPlatform::volumes()); }
    std::vector<Volume> volumeRoots() const override { return withDrives(PosixPlatform::volumeRoots()); }

private:
    std::vector<Volume> withDrives(std::vector<Volume> volumes) const
    {
        for (const std::string& d : drives_)
            volumes.push_back({u16(QString::fromStdString(d)), u16(QString::fromStdString(d))});
        return volumes;
    }
    std::vector<std::string> drives_;
};

struct Blocks {
    double seconds = 0; // until the listing is in the pane whole
    double longestMs = 0;
};

// The longest time the window's thread goes without turning its event loop
// from `act` until the listing is in the pane whole: a timer ticking every
// millisecond measures the gaps, `act`'s own time among them.
Blocks blocksOf(const std::function<void()>& act, const std::function<bool()>& listing)
{
    QElapsedTimer clock;
    qint64 last = -1, worst = 0, end = -1;
    bool started = false;
    QEventLoop loop;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            worst = std::max(worst, now - last);
        last = now;
        if (started && !listing()) {
            end = now;
            loop.quit();
        }
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        last = 0;
        started = true;
        act();
    });
    probe.start();
    loop.exec();
    probe.stop();
    return {static_cast<double>(end) / 1e9, static_cast<double>(worst) / 1e6};
}

// A folder list entry clicked as a mouse release clicks it.
void clickEntry(FolderList* list, const QString& path)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->entry(row - (list->count() - list->subFolderCount())) == path) {
            emit list->itemClicked(list->item(row));
            return;
        }
    }
    std::fprintf(stderr, "no entry %s\n", qPrintable(path));
    std::exit(1);
}

// Every kind of action that lists a folder, each started as the user starts
// it, at each size: the start (from a saved folder of that size), an option
// change, a folder click, a file dropped from the folder, a drive change.
int longestBlocks(std::vector<std::size_t> sizes)
{
    if (sizes.empty())
        sizes = {100000, 1000000};
    std::vector<std::string> dirs;
    for (std::size_t size : sizes)
        dirs.push_back(makeFolder(std::to_string(size), size));
    const QString parent = QString::fromStdString(benchRoot().string());
    NoDialogs dialogs;
    QtClipboard clipboard;
    const QtScreens screens;

    std::printf("%-9s %-13s %12s %18s %18s\n", "files", "action", "listed s", "longest block ms",
                "worst of runs ms");
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const QString dir = QString::fromStdString(dirs[i]);
        const int runs = sizes[i] >= 1000000 ? 5 : 9;
        BlocksPlatform platform(u16(QString::fromStdString(settingsFor(std::to_string(sizes[i]), dirs[i]))),
                                {dirs[i]});
        std::unique_ptr<Form1> form;
        const auto listing = [&] { return form->listing().reading(); };
        const auto report = [&](const char* action, const std::vector<Blocks>& b) {
            std::vector<double> seconds, longest;
            for (const Blocks& r : b) {
                seconds.push_back(r.seconds);
                longest.push_back(r.longestMs);
            }
            std::printf("%-9zu %-13s %12.4f %18.1f %18.1f\n", sizes[i], action, median(seconds),
                        median(longest), *std::max_element(longest.begin(), longest.end()));
            std::fflush(stdout);
        };

        std::vector<Blocks> starts;
        for (int run = 0; run < runs; ++run) {
            form.reset();
            QApplication::processEvents();
            starts.push_back(blocksOf(
                [&] {
                    form = std::make_unique<Form1>(platform.seams(), screens, dialogs, clipboard);
                    form->show();
                },
                [&] { return !form || form->listing().reading(); }));
        }
        report("start", starts);

        auto* numbered = form->findChild<QCheckBox*>(QStringLiteral("Check1"));
        auto* folders = form->findChild<FolderList*>(QStringLiteral("Dir1"));
        auto* drives = form->findChild<DriveChooser*>(QStringLiteral("Drive1"));
        const auto toParent = [&] {
            form->listing().open({FolderPath::fromText(parent, u'/')}, OpenReason::FolderClick);
            waitUntilListed(*form);
        };
        std::vector<Blocks> options, clicks, drops, driveChanges;
        for (int run = 0; run < runs; ++run) {
            options.push_back(blocksOf([&] { numbered->click(); }, listing));
            toParent();
            clicks.push_back(blocksOf([&] { clickEntry(folders, dir); }, listing));
            toParent();
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(dir + QStringLiteral("/track0000000.mp3"))});
            drops.push_back(blocksOf([&] { emit folders->dropped(&data); }, listing));
            toParent();
            driveChanges.push_back(blocksOf(
                [&] {
                    drives->setDrive(dir);
                    emit drives->activated(drives->currentIndex());
                },
                listing));
        }
        report("option", options);
        report("folder click", clicks);
        report("drop", drops);
        report("drive change", driveChanges);
    }
    return 0;
}

// ---- the sort alone ----

// The folder's names as the listing holds them.
NameList folderNames(const std::string& dir)
{
    const PatternList everything;
    NameList names;
    DIR* d = opendir(dir.c_str());
    while (const dirent* entry = readdir(d)) {
        if (entry->d_name[0] != '.')
            names.addIfMatches(entry->d_name, everything);
    }
    closedir(d);
    return names;
}

// As many names in scripts with letter case beyond ASCII (Czech, Greek,
// Cyrillic, full-width Latin), in a scrambled order, so that the sort folds
// every letter through the table.
std::vector<std::u16string> accentedNames(std::size_t count)
{
    const std::u16string stems[] = {u"Čeština ", u"ŁÓDŹ ", u"Ελληνικά ", u"Дорожка ", u"ＴＲＡＣＫ"};
    std::vector<std::u16string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t n = (i * 2654435761u) % count;
        std::u16string digits;
        for (std::size_t v = n, k = 0; k < 7; ++k, v /= 10)
            digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
        names.push_back(stems[n % 5] + digits + u".flac");
    }
    return names;
}

int sortBenchmark(const std::vector<std::size_t>& sizes)
{
    std::printf("%-9s %10s %12s\n", "names", "sort s", "accented s");
    for (std::size_t size : sizes) {
        const int runs = size >= 1000000 ? 5 : 9;
        const NameList names = folderNames(makeFolder(std::to_string(size), size));
        const std::vector<std::u16string> accented = accentedNames(size);
        const std::vector<std::u16string_view> accentedViews(accented.begin(), accented.end());
        const double sortFolder = medianSeconds(runs, [&] { naturalSortOrder(names.views()); });
        const double sortAccented = medianSeconds(runs, [&] { naturalSortOrder(accentedViews); });
        std::printf("%-9zu %10.4f %12.4f\n", size, sortFolder, sortAccented);
        std::fflush(stdout);
    }
    return 0;
}

// ---- many patterns ----

// `count` patterns made by `make`, one a line as a user's 表示拡張子.ini holds
// them for the music group.
template <typename F> std::string patternFile(std::size_t count, F make)
{
    std::string file = "音楽=";
    for (std::size_t i = 0; i < count; ++i)
        file += (i ? ";" : "") + make(i);
    return file;
}

std::string utf8Of(char32_t c)
{
    return utf16ToUtf8(c < 0x10000 ? std::u16string(1, static_cast<char16_t>(c))
                                   : std::u16string{static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                                    static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))});
}

int patternBenchmark()
{
    constexpr std::size_t kNames = 100000;
    std::vector<std::string> names;
    names.reserve(kNames);
    for (std::size_t i = 0; i < kNames; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "track%07zu.%s", i, i % 2 ? "mp3" : "flac");
        names.push_back(name);
    }
    // The hostile file: every pattern one distinct character, the most that
    // fit under the read limit.
    const std::string oneCharacter = patternFile(61440, [](std::size_t i) {
        const char32_t c = static_cast<char32_t>(0x4E00 + i); // CJK and beyond, all distinct
        return utf8Of(c < 0xD800 ? c : c + 0x800);            // no surrogate
    });
    struct Row {
        const char* name;
        std::string file; // empty: the group's own patterns alone
    };
    const Row rows[] = {
        {"the group's own 4", {}},
        {"61,440 one-character", oneCharacter},
        {"60,000 *.extension", patternFile(60000, [](std::size_t i) { return "*.x" + std::to_string(i); })},
        {"60,000 whole names",
         patternFile(60000, [](std::size_t i) { return "song" + std::to_string(i) + ".mp3"; })},
        {"1,000 with ? or inner *",
         patternFile(1000, [](std::size_t i) { return "t*" + std::to_string(i) + ".mp?"; })},
    };
    std::printf("%zu names; medians of 5 (seconds)\n", kNames);
    std::printf("%-24s %9s %9s %9s %9s\n", "patterns", "file KB", "merge", "compile", "match");
    for (const Row& row : rows) {
        const TypeGroupAdditions added = readTypeGroupFile(row.file);
        std::u16string list;
        const double merge = medianSeconds(5, [&] { list = typeGroupPatterns(kInitialGroup, added); });
        const double compile = medianSeconds(5, [&] { PatternList patterns(list); });
        const PatternList patterns(list);
        std::size_t matched = 0;
        const double match = medianSeconds(5, [&] {
            NameList kept;
            for (const std::string& n : names)
                kept.addIfMatches(n, patterns);
            matched = kept.size();
        });
        std::printf("%-24s %9.1f %9.4f %9.4f %9.4f   (%zu listed)\n", row.name, row.file.size() / 1024.0,
                    merge, compile, match, matched);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the children inherit it
    keepLargeBuffersForReuse();                  // as the program's main does
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--child-form" && argc > 2)
        return childForm(argc, argv, argv[2]);
    QApplication app(argc, argv);
    if (mode == "--child-bare")
        return childBare();
    if (mode == "--child-captions")
        return childCaptions();

    // The figures are the window's under this platform: offscreen unless
    // QT_QPA_PLATFORM says otherwise (bench/window_bench.py runs the real
    // program under X).
    std::printf("window platform: %s\n", qPrintable(QGuiApplication::platformName()));
    if (mode == "--patterns")
        return patternBenchmark();
    if (mode == "--start") {
        const int rounds = argc > 2 ? std::stoi(argv[2]) : 61;
        startAgainstBare(QCoreApplication::applicationFilePath().toStdString(), makeFolder("ten", 10),
                         makeFolder("ten-more", 10), settingsFor("none", ""), rounds);
        return 0;
    }
    if (mode == "--blocks") {
        std::vector<std::size_t> sizes;
        for (int i = 2; i < argc; ++i)
            sizes.push_back(std::stoul(argv[i]));
        return longestBlocks(std::move(sizes));
    }

    int rounds = 0;
    bool sortOnly = false;
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--sort")
            sortOnly = true;
        else if (std::string(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::stoi(argv[++i]);
        else
            sizes.push_back(std::stoul(argv[i]));
    }
    if (sizes.empty())
        sizes = {10000, 100000};
    if (sortOnly)
        return sortBenchmark(sizes);
    return benchmark(QCoreApplication::applicationFilePath().toStdString(), sizes, rounds);
}
