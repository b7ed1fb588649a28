// Times the rebuild over large folders against raw enumeration of the same
// folder, in one run: medians, ratios and peak memory.
//
//   sorvanta_bench [sizes...]     default: 10000 100000
//   sorvanta_bench --blocks [sizes...]  default: 100000 1000000
//                                 the longest block of the window's thread
//                                 during a rebuild, beside the time until the
//                                 whole listing is in the pane
//   sorvanta_bench --startup      program start to the first listing painted,
//                                 against a bare Qt window that opens, paints
//                                 and quits, and the same window showing only
//                                 the captions (each a process of its own)
//
// Folders are made once under $TMPDIR/sorvanta-bench and kept for later runs.
#include "platform/allocator_tuning.h"
#include "platform/qt/posix_platform.h"
#include "platform/qt/qt_text.h"
#include "ui/application.h"
#include "ui/control_table.h"
#include "ui/form1.h"
#include "ui/seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorvanta;
namespace fs = std::filesystem;

namespace {

class NoDialogs : public Dialogs {
public:
    std::optional<QString> inputBox(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void messageBox(QWidget*, const QString&, const QString&, int) override {}
    QString browseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

// Keeps what it is given, as the system clipboard does.
class KeepingClipboard : public Clipboard {
public:
    void clear() override { text_ = QString(); }
    void setText(const QString& text) override { text_ = text; }

private:
    QString text_;
};

// Names like track0012345.mp3, one in ten Japanese, one in twenty not music.
std::string makeFolder(std::size_t count)
{
    const fs::path dir = fs::temp_directory_path() / "sorvanta-bench" / std::to_string(count);
    const fs::path done = dir / ".complete";
    if (fs::exists(done))
        return dir.string();
    fs::remove_all(dir);
    fs::create_directories(dir);
    char name[64];
    for (std::size_t i = 0; i < count; ++i) {
        const char* ext = i % 20 == 7 ? ".txt" : ".mp3";
        if (i % 10 == 3)
            std::snprintf(name, sizeof name, "曲%07zu%s", i, ext);
        else
            std::snprintf(name, sizeof name, "track%07zu%s", i, ext);
        std::ofstream((dir / name).string());
    }
    std::ofstream(done.string());
    return dir.string();
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <typename F> double medianSeconds(int runs, F f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return median(std::move(times));
}

std::size_t rawEnumerate(const std::string& dir)
{
    std::size_t n = 0;
    DIR* d = opendir(dir.c_str());
    while (readdir(d))
        ++n;
    closedir(d);
    return n;
}

// `ls -1` of the folder, as the yardstick a user knows.
void listWithLs(const std::string& dir)
{
    const std::string command = "LC_ALL=C.UTF-8 ls -1 '" + dir + "' >/dev/null";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "ls failed\n");
}

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Ends the event loop once the watched widget has painted.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};

// Starts as the program's main does, with scripted dialogs and clipboard.
int childForm()
{
    setUpApplication();
    PosixPlatform platform;
    NoDialogs dialogs;
    KeepingClipboard clipboard;
    Form1 form(platform, dialogs, clipboard);
    FirstPaint watcher;
    form.findChild<TextPane*>(QStringLiteral("Text1"))->viewport()->installEventFilter(&watcher);
    form.show();
    return QApplication::exec();
}

int childBare()
{
    QWidget window;
    window.resize(492, 354);
    FirstPaint watcher;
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
    FirstPaint watcher;
    label.installEventFilter(&watcher);
    window.show();
    return QApplication::exec();
}

// One process of the program in `dir`, started straight (no shell in the
// time), its output dropped; the time until it has ended.
double secondsToRun(const char* self, const char* mode, const std::string& dir)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // Only calls that are safe between fork and exec.
        if (chdir(dir.c_str()) != 0)
            _exit(127);
        execl(self, self, mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed\n", mode);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int startup(const char* self)
{
    const fs::path dir = fs::temp_directory_path() / "sorvanta-bench" / "startup";
    fs::create_directories(dir);
    for (int i = 0; i < 10; ++i)
        std::ofstream((dir / ("track" + std::to_string(i) + ".mp3")).string());
    const char* modes[] = {"--child-bare", "--child-captions", "--child-form"};
    std::vector<double> times[3];
    // Taken in turn, so a busier moment of the machine falls on all three.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the children inherit it
    constexpr int runs = 31;
    for (int run = 0; run < runs; ++run)
        for (int m = 0; m < 3; ++m)
            times[m].push_back(secondsToRun(self, modes[m], dir.string()));
    const double bare = median(times[0]), captions = median(times[1]), form = median(times[2]);
    std::printf("%-40s %10s %9s\n", "start to first paint (median of 31)", "s", "/bare");
    std::printf("%-40s %10.4f %8.2fx\n", "bare Qt window", bare, 1.0);
    std::printf("%-40s %10.4f %8.2fx\n", "same window, the captions in one label", captions, captions / bare);
    std::printf("%-40s %10.4f %8.2fx\n", "Sorvanta, ten files listed", form, form / bare);
    return 0;
}

} // namespace

// The longest time the window's thread goes without turning its event loop
// during a rebuild started as a click would start it, until the listing is
// in the pane whole: a timer ticking every millisecond measures the gaps.
int longestBlocks(std::vector<std::size_t> sizes)
{
    if (sizes.empty())
        sizes = {100000, 1000000};
    PosixPlatform platform;
    NoDialogs dialogs;
    KeepingClipboard clipboard;
    Form1 form(platform, dialogs, clipboard);
    form.show();
    QApplication::processEvents();
    auto* numberedBox = form.findChild<QCheckBox*>(QStringLiteral("Check1"));
    auto* folders = form.findChild<FolderList*>(QStringLiteral("Dir1"));
    auto* pane = form.findChild<TextPane*>(QStringLiteral("Text1"));

    std::printf("%-9s %12s %18s %18s\n", "files", "rebuild s", "longest block ms", "worst of runs ms");
    for (std::size_t size : sizes) {
        const std::string dir = makeFolder(size);
        folders->setPath(QString::fromStdString(dir));
        const int runs = size >= 1000000 ? 5 : 9;
        std::vector<double> rebuilds, blocks;
        for (int run = 0; run < runs; ++run) {
            numberedBox->setChecked(!numberedBox->isChecked());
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
                if (started && !form.listing().reading() && !pane->filling()) {
                    end = now;
                    loop.quit();
                }
            });
            QTimer::singleShot(0, [&] {
                clock.start();
                last = 0;
                started = true;
                form.listing().rebuild(); // what a click on an option runs
            });
            probe.start();
            loop.exec();
            probe.stop();
            rebuilds.push_back(static_cast<double>(end) / 1e9);
            blocks.push_back(static_cast<double>(worst) / 1e6);
        }
        std::printf("%-9zu %12.4f %18.1f %18.1f\n", size, median(rebuilds), median(blocks),
                    *std::max_element(blocks.begin(), blocks.end()));
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    keepLargeBuffersForReuse(); // as the program's main does
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--child-form")
        return childForm();
    if (mode == "--child-bare")
        return childBare();
    if (mode == "--child-captions")
        return childCaptions();
    if (mode == "--startup")
        return startup(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    if (mode == "--blocks") {
        std::vector<std::size_t> sizes;
        for (int i = 2; i < argc; ++i)
            sizes.push_back(std::stoul(argv[i]));
        return longestBlocks(std::move(sizes));
    }
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000};

    PosixPlatform platform;
    NoDialogs dialogs;
    KeepingClipboard clipboard;
    Form1 form(platform, dialogs, clipboard);
    form.show();
    QApplication::processEvents();
    // The controls by their object names, as a user's tools find them.
    auto* numberedBox = form.findChild<QCheckBox*>(QStringLiteral("Check1"));
    auto* fullPath = form.findChild<QCheckBox*>(QStringLiteral("Check3"));
    auto* folders = form.findChild<FolderList*>(QStringLiteral("Dir1"));
    auto* pane = form.findChild<TextPane*>(QStringLiteral("Text1"));

    std::printf("%-9s %10s %10s %10s %11s %9s %9s %9s %8s\n", "files", "readdir s", "ls -1 s", "rebuild s",
                "numbered s", "/readdir", "/ls -1", "# /ls -1", "peak MB");
    for (std::size_t size : sizes) {
        const std::string dir = makeFolder(size);
        const int runs = size >= 1000000 ? 3 : 5;
        const double raw = medianSeconds(runs, [&] { rawEnumerate(dir); });
        const double ls = medianSeconds(runs, [&] { listWithLs(dir); });
        numberedBox->setChecked(false);
        fullPath->setChecked(true);
        folders->setPath(QString::fromStdString(dir));
        auto rebuild = [&] {
            form.listing().rebuild();
            // Until the listing is in the pane whole, when it came later
            // than the rebuild's own wait.
            while (form.listing().reading() || pane->filling())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            pane->viewport()->repaint(); // first paint included
        };
        const double full = medianSeconds(runs, rebuild);
        // A change of option on the listed folder: numbering on.
        const double numbered = medianSeconds(runs, [&] {
            numberedBox->setChecked(!numberedBox->isChecked());
            rebuild();
        });
        std::printf("%-9zu %10.4f %10.4f %10.4f %11.4f %8.2fx %8.2fx %8.2fx %8ld\n", size, raw, ls, full,
                    numbered, full / raw, full / ls, numbered / ls, peakMegabytes());
        std::fflush(stdout);
    }
    return 0;
}
