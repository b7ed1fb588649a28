// Times the rebuild over large folders against raw enumeration of the same
// folder, in one run: medians, ratios and peak memory.
//
//   sorvanta_bench [sizes...]     default: 10000 100000
//
// Folders are made once under $TMPDIR/sorvanta-bench and kept for later runs.
#include "platform/posix_platform.h"
#include "window/form1.h"
#include "window/seams.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>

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

class NullClipboard : public Clipboard {
public:
    void clear() override {}
    void setText(const QString&) override {}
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

template <typename F> double medianSeconds(int runs, F f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

long peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty())
        sizes = {10000, 100000};

    PosixPlatform platform;
    NoDialogs dialogs;
    NullClipboard clipboard;
    Form1 form(platform, dialogs, clipboard);
    form.show();
    QApplication::processEvents();

    std::printf("%-10s %12s %14s %14s %8s %8s %10s\n", "files", "readdir s", "rebuild s", "numbered s",
                "ratio", "ratio#", "peak MB");
    for (std::size_t size : sizes) {
        const std::string dir = makeFolder(size);
        const int runs = size >= 1000000 ? 3 : 5;
        const double raw = medianSeconds(runs, [&] { rawEnumerate(dir); });
        form.Check1->setChecked(false);
        form.Check3->setChecked(true);
        form.Dir1->setPath(QString::fromStdString(dir));
        auto rebuild = [&] {
            form.displayCheck();
            form.Text1->viewport()->repaint(); // first paint included
        };
        const double full = medianSeconds(runs, rebuild);
        form.Check1->setChecked(true);
        const double numbered = medianSeconds(runs, rebuild);
        std::printf("%-10zu %12.4f %14.4f %14.4f %7.1fx %7.1fx %10ld\n", size, raw, full, numbered,
                    full / raw, numbered / raw, peakMegabytes());
        std::fflush(stdout);
    }
    return 0;
}
