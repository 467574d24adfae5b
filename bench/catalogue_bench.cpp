// The catalogue file at the size the program must stay fast with: a generated catalogue of
// 100 000 records opened and saved, each against the plain read or write of the same bytes in the
// same run.
//
// Counters: bytes_per_second of the file; vsRaw, how many times longer than the plain read or
// write of the file took in the same iterations; peakMB, the most memory the process held during
// the benchmark, and startMB, what it held when the benchmark began; heapMB, how much more heap
// memory is in use after the last iteration than before the first (for the open: one catalogue,
// its texts' arena included); residentMB, how much the open added to the fresh process's memory.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchdata.h"
#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/collation.h"
#include "core/base/tncommon.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "generator/cataloguegenerator.h"

namespace {

using namespace velmora;

using Seconds = std::chrono::duration<double>;

class FixedClock final : public Clock {
 public:
  [[nodiscard]] CivilDateTime now() const override { return {2024, 3, 15, 10, 20, 30}; }
};

// Memory of the process in megabytes from /proc/self/status: "VmHWM" the peak, "VmRSS" now.
double memoryMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  while (status >> name) {
    if (name == field + ":") {
      double kilobytes = 0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
  }
  return 0;
}

// Heap memory in use in megabytes, whether or not the allocator has handed freed memory back.
double heapInUseMB() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Starts a new peak from what the process holds now.
void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The generated catalogue file in a temporary folder, made once for every benchmark.
struct CatalogueFile {
  CatalogueFile() : common(bench::programFolder()) {
    const int records = bench::recordCount();  // a wrong setting stops here, before any file
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder = pattern;
    path = folder / "katalog.dtb";
    // Generated in a child process, so that the memory counters of the benchmarks start from a
    // process that never held the generated catalogue.
    const pid_t child = ::fork();
    if (child == 0) {
      TNMediaList list{common.collation()};
      TNMediaPujcky loans;
      generator::GeneratorOptions options;
      options.records = records;
      const bool made = generator::generateCatalogue(options, clock, list, loans) &&
                        list.save(path, loans, clock);
      ::_exit(made ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::abort();
    }
    size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  }
  ~CatalogueFile() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  CatalogueFile(const CatalogueFile&) = delete;
  CatalogueFile& operator=(const CatalogueFile&) = delete;

  FixedClock clock;
  TNCommon common;
  std::filesystem::path folder;
  std::filesystem::path path;
  std::int64_t size = 0;
};

CatalogueFile& catalogueFile() {
  static CatalogueFile instance;
  return instance;
}

// The whole file into a buffer with plain reads: the floor of opening it. The buffer is sized
// and touched once, so that only the reading is measured.
void readRaw(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  bytes.resize(std::filesystem::file_size(path));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t done = 0;
  while (fd >= 0 && done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (fd >= 0) {
    ::close(fd);
  }
  bytes.resize(done);
}

std::vector<std::uint8_t> readRaw(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  readRaw(path, bytes);
  return bytes;
}

Seconds timed(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}

// Runs the program's operation (timed) and the plain one (paused) in every iteration and reports
// their ratio, the throughput over the file's bytes and the memory. afterEach, when given, runs
// untimed after every operation.
void compareWithRaw(benchmark::State& state, const std::function<bool()>& operation,
                    const std::function<void()>& raw, const std::function<void()>& afterEach = {}) {
  const CatalogueFile& file = catalogueFile();
  const double startMB = memoryMB("VmRSS");
  const double startHeapMB = heapInUseMB();
  resetPeakMemory();
  Seconds ours{0};
  Seconds plain{0};
  for (auto _ : state) {
    bool ok = true;
    ours += timed([&] { ok = operation(); });
    if (!ok) {
      state.SkipWithError("the catalogue did not open or save");
      return;
    }
    state.PauseTiming();
    plain += timed(raw);
    if (afterEach) {
      afterEach();
    }
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size);
  state.counters["vsRaw"] = plain.count() > 0 ? ours / plain : 0;
  state.counters["peakMB"] = memoryMB("VmHWM");
  state.counters["startMB"] = startMB;
  state.counters["heapMB"] = heapInUseMB() - startHeapMB;
}

void BM_OpenCatalogue(benchmark::State& state) {
  const CatalogueFile& file = catalogueFile();
  TNMediaPujcky loans;
  std::vector<std::uint8_t> buffer = readRaw(file.path);
  // Each open goes into a new catalogue; the one before is freed outside the measured time (a
  // process opening its first catalogue has nothing to free). The heap counter is one catalogue.
  auto list = std::make_unique<TNMediaList>(file.common.collation());
  double heapBefore = heapInUseMB();
  double heapOfOne = 0;
  compareWithRaw(
      state,
      [&] {
        return list->load(file.path, "", loans) == TNMediaList::ReadResult::Ok &&
               list->count() == bench::recordCount();
      },
      [&] {
        readRaw(file.path, buffer);
        benchmark::DoNotOptimize(buffer.data());
      },
      [&] {
        heapOfOne = heapInUseMB() - heapBefore +
                    static_cast<double>(list->textMemory()) / (1024.0 * 1024.0);
        list = std::make_unique<TNMediaList>(file.common.collation());
        (void)loans.clear();
        heapBefore = heapInUseMB();
      });
  state.counters["heapMB"] = heapOfOne;
}
BENCHMARK(BM_OpenCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// What one measured step of a child process reports to the benchmark.
struct FreshOpen {
  double openSeconds = 0;
  double rawSeconds = 0;
  double peakMB = 0;
  double heapMB = 0;
  double residentMB = 0;
  bool ok = false;
};

// The open as the program does it at start-up: in a process that has held nothing yet. Every
// iteration starts a child that reads the file plainly into a buffer, then opens it as a
// catalogue, and reports both times and its memory; the child ends without freeing anything.
void BM_OpenCatalogueInFreshProcess(benchmark::State& state) {
  const CatalogueFile& file = catalogueFile();
  Seconds ours{0};
  Seconds plain{0};
  FreshOpen last;
  for (auto _ : state) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      FreshOpen report;
      {
        std::vector<std::uint8_t> bytes;
        report.rawSeconds = timed([&] { readRaw(file.path, bytes); }).count();
      }
      const double heapBefore = heapInUseMB();
      const double residentBefore = memoryMB("VmRSS");
      auto* list = new TNMediaList(file.common.collation());
      auto* loans = new TNMediaPujcky;
      report.openSeconds = timed([&] {
                             report.ok =
                                 list->load(file.path, "", *loans) == TNMediaList::ReadResult::Ok &&
                                 list->count() == bench::recordCount();
                           }).count();
      report.peakMB = memoryMB("VmHWM");
      report.heapMB =
          heapInUseMB() - heapBefore + static_cast<double>(list->textMemory()) / (1024.0 * 1024.0);
      report.residentMB = memoryMB("VmRSS") - residentBefore;
      const bool sent = ::write(pipe[1], &report, sizeof report) == sizeof report;
      ::_exit(sent ? 0 : 1);
    }
    ::close(pipe[1]);
    FreshOpen report;
    const bool received = ::read(pipe[0], &report, sizeof report) == sizeof report;
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (child < 0 || !received || !report.ok) {
      state.SkipWithError("the catalogue did not open in the child");
      return;
    }
    state.SetIterationTime(report.openSeconds);
    ours += Seconds(report.openSeconds);
    plain += Seconds(report.rawSeconds);
    last = report;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * file.size);
  state.counters["vsRaw"] = plain.count() > 0 ? ours / plain : 0;
  state.counters["peakMB"] = last.peakMB;
  state.counters["heapMB"] = last.heapMB;
  state.counters["residentMB"] = last.residentMB;
}
BENCHMARK(BM_OpenCatalogueInFreshProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_SaveCatalogue(benchmark::State& state) {
  const CatalogueFile& file = catalogueFile();
  TNMediaList list{file.common.collation()};
  TNMediaPujcky loans;
  if (list.load(file.path, "", loans) != TNMediaList::ReadResult::Ok) {
    state.SkipWithError("the generated catalogue did not open");
    return;
  }
  const std::vector<std::uint8_t> bytes = readRaw(file.path);
  const std::filesystem::path target = file.folder / "ulozeny.dtb";
  const std::filesystem::path plainTarget = file.folder / "kopie.dtb";
  // Both go the same durable way: a temporary file, synced and renamed over the target.
  compareWithRaw(
      state, [&] { return list.save(target, loans, file.clock); },
      [&] {
        benchmark::DoNotOptimize(writeFileAtomically(plainTarget, bytes.data(), bytes.size()));
      });
}
BENCHMARK(BM_SaveCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same bytes pulled through the bounded reader a byte at a time, as the format readers do.
void BM_BoundedReaderPass(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = readRaw(catalogueFile().path);
  for (auto _ : state) {
    MemoryReader in(bytes);
    std::uint64_t sum = 0;
    while (in.remaining() > 0) {
      sum += in.u8();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_BoundedReaderPass)->Unit(benchmark::kMillisecond);

}  // namespace
