// Forward scan of a recording by the ASD reader (every chunk body read, nothing
// decoded) against `cat FILE > /dev/null`, both with the file in the page cache.
#include "bench_support.h"
#include "reader_scan.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_reader_scan RECORDING.asd\n");
        return 2;
    }
    const char* path = argv[1];
    asd::AsdReader reader;
    bench::ByteCounter counter;
    // The first scan and cat also warm the cache.
    if (!bench::ScanRecording(reader, path, counter) || counter.bytes == 0 ||
        bench::CatSeconds(path) < 0) {
        std::fprintf(stderr, "bench_reader_scan: no frames read from %s\n", path);
        return 1;
    }
    const double megabytes = static_cast<double>(reader.FileSize()) / 1e6;
    std::vector<double> scan;
    std::vector<double> cat;
    for (int i = 0; i < bench::kRepetitions; ++i) {
        cat.push_back(bench::CatSeconds(path));
        scan.push_back(bench::SecondsOf([&] { bench::ScanRecording(reader, path, counter); }));
    }
    bench::PrintRatio("reader forward scan", megabytes / bench::Median(scan), "cat",
                      megabytes / bench::Median(cat), "MB/s", 0.5);
    return 0;
}
