// Event detection over a recording against the ASD reader's own forward scan of the same
// file (bench_reader_scan's), side by side in one run with the file in the page cache,
// and the time detection takes, which the player waits for before it shows the marks.
#include "bench_support.h"
#include "event_detection.h"
#include "reader_scan.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_event_detection RECORDING.asd\n");
        return 2;
    }
    const char* path = argv[1];
    asd::AsdReader reader;
    bench::ByteCounter counter;
    std::string error;
    std::size_t found = 0;
    auto detect = [&] {
        const auto events = events::DetectEvents(path, {}, error);
        found = events ? events->size() : 0;
        return events.has_value();
    };
    // The first runs also warm the cache.
    if (!bench::ScanRecording(reader, path, counter) || counter.bytes == 0 || !detect()) {
        std::fprintf(stderr, "bench_event_detection: %s is not a recording with frames\n", path);
        return 1;
    }
    const double megabytes = static_cast<double>(reader.FileSize()) / 1e6;
    std::vector<double> scan;
    std::vector<double> detection;
    for (int i = 0; i < bench::kRepetitions; ++i) {
        scan.push_back(bench::SecondsOf([&] { bench::ScanRecording(reader, path, counter); }));
        detection.push_back(bench::SecondsOf(detect));
    }
    const double seconds = bench::Median(detection);
    bench::PrintRatio("event detection", megabytes / seconds, "reader forward scan",
                      megabytes / bench::Median(scan), "MB/s", 0.8);
    std::printf("event detection of %.1f MB: %.1f ms, %zu events (goal < 50 ms for 3 minutes)\n",
                megabytes, seconds * 1000, found);
    return 0;
}
