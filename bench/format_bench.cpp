// The listing formats against the plain listing over one large folder, in
// process: each subject reads the folder, filters, sorts and writes the
// text, as a rebuild does. Medians of interleaved runs with a warm cache;
// the ratio is to the plain listing.
//
//   sorvanta_format_bench [FILES...]   (default 100000)
#include "bench_folder.h"
#include "core/listing_engine.h"
#include "core/listing_text.h"
#include "platform/entry_stat.h"
#include "platform/qt/posix_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace sorvanta;
namespace fs = std::filesystem;

namespace {

// The folder is named after its count, so each size keeps its own files and a later run with the
// same count finds them finished. Passing true gives file i a length of i % 97 bytes, so sizes
// differ from 0 to 96.
std::string makeFolder(std::size_t count)
{
    return makeBenchFolder(fs::temp_directory_path() / "sorvanta-format-bench" / std::to_string(count), count, true);
}

// The text must parse: std::get throws std::bad_variant_access if parseLineTemplate returns
// anything but a LineTemplate.
ListingFormat templateFormat(std::u16string_view text)
{
    ListingFormat f;
    f.preset = FormatPreset::Template;
    f.templateText = text;
    f.line = std::get<LineTemplate>(parseLineTemplate(text));
    return f;
}

struct Subject {
    const char* name;
    ListingFormat format;
};

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty())
        sizes.push_back(100000);

    ListingFormat tsv;
    tsv.preset = FormatPreset::Tsv;
    ListingFormat byTime;
    byTime.sort = {SortKey::Time, true};
    // The plain listing has to stay first, because the report takes the median of subject 0 as the
    // divisor for every ratio.
    const std::vector<Subject> subjects = {{"plain", {}},
                                           {"template {n:3}. {name}", templateFormat(u"{n:3}. {name}")},
                                           {"TSV (sizes and times)", tsv},
                                           {"plain, sorted by time", byTime}};
    const PosixPlatform platform;
    const FileSystemFacts facts;
    std::printf("%-9s %-26s %10s %8s\n", "files", "subject", "median s", "ratio");
    for (const std::size_t size : sizes) {
        const std::string dir = makeFolder(size);
        ListingRequest request;
        request.folder = std::u16string(dir.begin(), dir.end());
        request.nativeFolder = dir;
        request.mode = ListingMode::Files;
        // Leaves out the .txt names, those with i % 20 == 7: of 100000 files, 95000 end in .mp3.
        request.filePatterns = u"*.mp3";
        // Both counts are odd, so the middle element after sorting is the true median: index 1 of
        // 3, index 2 of 5.
        const int rounds = size >= 1000000 ? 3 : 5;
        std::vector<std::vector<double>> times(subjects.size());
        std::size_t check = 0;
        for (int round = 0; round < rounds + 1; ++round) { // the first warms the cache
            for (std::size_t s = 0; s < subjects.size(); ++s) {
                const auto start = std::chrono::steady_clock::now();
                // The folder is read anew for each subject, so a ratio compares whole rebuilds and
                // not the formatting alone. The clock stops before this listing is destroyed,
                // which keeps its teardown out of the time.
                const Listing listing = runListing(request, platform);
                check += listingTextIn(request, listing, subjects[s].format, facts).size();
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (round > 0)
                    times[s].push_back(seconds);
            }
        }
        double plain = 0;
        for (std::size_t s = 0; s < subjects.size(); ++s) {
            std::sort(times[s].begin(), times[s].end());
            const double median = times[s][times[s].size() / 2];
            // Set before the first row is printed, so plain shows 1.00x; medians of 0.02 and 0.03
            // would give 1.50x.
            if (s == 0)
                plain = median;
            std::printf("%-9zu %-26s %10.4f %7.2fx\n", size, subjects[s].name, median, median / plain);
        }
    }
    return 0;
}
