// The listing down one level of sub-folders against the flat listing of as
// many files in one folder, in process: each subject reads, filters, sorts
// and writes the text, as a rebuild does. Medians of interleaved runs with
// a warm cache; the ratio is to the flat listing.
//
//   sorvanta_tree_bench [FILES [FOLDERS]]   (default 1000000 in 1000)
#include "bench_folder.h"
#include "core/listing_engine.h"
#include "core/tree_walk.h"
#include "core/utf.h"
#include "platform/directory_reader.h"
#include "platform/tree_directory_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace sorvanta;
namespace fs = std::filesystem;

namespace {

// `folders` sub-folders of `count / folders` files each, made once.
std::string makeTree(const fs::path& dir, std::size_t count, std::size_t folders)
{
    const fs::path done = dir / ".complete";
    if (fs::exists(done))
        return dir.string();
    fs::remove_all(dir);
    char name[32];
    for (std::size_t i = 0; i < folders; ++i) {
        std::snprintf(name, sizeof name, "album%04zu", i);
        makeBenchFolder(dir / name, count / folders, false);
    }
    std::ofstream(done.string());
    return dir.string();
}

ListingRequest requestFor(const std::string& dir)
{
    ListingRequest request;
    request.folder = std::u16string(dir.begin(), dir.end());
    request.nativeFolder = dir;
    request.mode = ListingMode::Files;
    request.filePatterns = u"*.mp3";
    return request;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The bench's tree has no unreadable folder: the reasons' code page is moot.
class Utf8Codec : public sorvanta::TextCodec {
public:
    std::string encodeText(std::u16string_view text) const override { return sorvanta::utf16ToUtf8(text); }
    std::u16string decodeText(std::string_view bytes) const override { return sorvanta::utf8ToUtf16(bytes); }
    bool canEncode(std::u16string_view) const override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    const std::size_t files = argc > 1 ? std::stoul(argv[1]) : 1000000;
    const std::size_t folders = argc > 2 ? std::stoul(argv[2]) : 1000;
    const fs::path base = fs::temp_directory_path() / "sorvanta-tree-bench";
    const std::string flatDir = makeBenchFolder(base / ("flat-" + std::to_string(files)), files, false);
    const std::string treeDir =
        makeTree(base / ("tree-" + std::to_string(files) + "-" + std::to_string(folders)), files, folders);

    const DirectoryReader reader;
    const TreeDirectoryReader treeReader;
    TreeOptions depthOne;
    depthOne.depth = 1;
    struct Subject {
        std::string name;
        std::function<std::size_t()> run; // the listing's length, so nothing is optimised away
    };
    const std::vector<Subject> subjects = {
        {"flat, " + std::to_string(files) + " in one folder",
         [&] {
             const ListingRequest request = requestFor(flatDir);
             return runListing(request, reader).text().size();
         }},
        {"depth 1, " + std::to_string(folders) + " folders",
         [&] {
             const ListingRequest request = requestFor(treeDir);
             return walkTree(request, depthOne, treeReader)
                 .text(request.folder, request.mode, request.options, Utf8Codec())
                 .size();
         }},
        // What overlapping the reads could save at most: the reads alone.
        {"depth 1, the reads alone",
         [&] {
             std::size_t n = treeReader.readTreeFolder(treeDir, nullptr).entries.size();
             for (const auto& entry : fs::directory_iterator(treeDir)) {
                 if (entry.is_directory())
                     n += treeReader.readTreeFolder(entry.path().string(), nullptr).entries.size();
             }
             return n;
         }},
    };
    const int rounds = files >= 1000000 ? 5 : 9;
    std::vector<std::vector<double>> times(subjects.size());
    std::size_t check = 0;
    for (int round = 0; round < rounds + 1; ++round) { // the first warms the cache
        for (std::size_t s = 0; s < subjects.size(); ++s) {
            const auto start = std::chrono::steady_clock::now();
            check += subjects[s].run();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (round > 0)
                times[s].push_back(seconds);
        }
    }
    std::printf("%-34s %10s %8s\n", "subject", "median s", "ratio");
    const double flat = median(times[0]);
    for (std::size_t s = 0; s < subjects.size(); ++s)
        std::printf("%-34s %10.3f %8.2f\n", subjects[s].name.c_str(), median(times[s]),
                    median(times[s]) / flat);
    std::printf("(%zu units listed)\n", check);
    return 0;
}
