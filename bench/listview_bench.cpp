// The catalogue list at the catalogue's full size: rebuilding and sorting a tab, searching all
// records, and for scale one plain pass over the same records' bytes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "benchdata.h"
#include "core/base/binarywriter.h"
#include "core/base/clock.h"
#include "core/base/tncommon.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/sloupce.h"
#include "core/listview/hledani.h"
#include "core/listview/tabs.h"

namespace {

using namespace velmora;
using bench::programFolder;

struct Catalogue {
  Catalogue() : common(programFolder()), list(common.collation()) {
    if (!bench::makeListCatalogue(list, clock)) {
      std::abort();
    }
    MemoryWriter out;
    for (const auto& record : list.records()) {
      (void)record->write(out, 2);
    }
    bytes = out.bytes();
  }

  TNCommon common;
  SystemClock clock;
  TNMediaList list;
  // The records as the file keeps them, for the plain pass.
  std::vector<std::uint8_t> bytes;
};

const Catalogue& catalogue() {
  static const Catalogue instance;
  return instance;
}

void rebuildSortedBy(benchmark::State& state, std::string_view column, bool ascending) {
  const Catalogue& data = catalogue();
  TNSloupce columns;
  (void)columns.restoreDefaults(0);
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    columns.column(i).sorted = columns.column(i).name.view() == column;
    columns.column(i).ascending = ascending;
  }
  TNFiltr tab;
  for (auto _ : state) {
    tab.needsRebuild = true;
    benchmark::DoNotOptimize(listview::rebuildTab(tab, listview::kTabDatabaze, data.list.records(),
                                                  false, columns, data.common.collation()));
  }
  state.counters["rows"] = static_cast<double>(tab.count());
}

void BM_RebuildTabByTitle(benchmark::State& state) {
  rebuildSortedBy(state, "slNazev", true);
}
BENCHMARK(BM_RebuildTabByTitle)->Unit(benchmark::kMillisecond);

void BM_RebuildTabByReleaseDate(benchmark::State& state) {
  rebuildSortedBy(state, "slDatumVydani", false);
}
BENCHMARK(BM_RebuildTabByReleaseDate)->Unit(benchmark::kMillisecond);

void BM_RebuildTabByPrice(benchmark::State& state) {
  rebuildSortedBy(state, "slPorizovaciCena", true);
}
BENCHMARK(BM_RebuildTabByPrice)->Unit(benchmark::kMillisecond);

void BM_RebuildTabUnsorted(benchmark::State& state) {
  rebuildSortedBy(state, "slPujceno", true);  // no key: only the walk and the filters
}
BENCHMARK(BM_RebuildTabUnsorted)->Unit(benchmark::kMillisecond);

void BM_SearchAllFields(benchmark::State& state) {
  const Catalogue& data = catalogue();
  // Found nowhere, so every field of every record is searched.
  const SearchRequest::Job job{"qqxq", 0};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        THledani::markHits(data.list.records(), 0, data.list.records().size(), job));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(data.bytes.size()));
}
BENCHMARK(BM_SearchAllFields)->Unit(benchmark::kMillisecond);

// One plain pass over the records' bytes: every byte read once, eight at a time, as fast as a
// simple loop over memory goes (the compiler makes it wider still).
void BM_ReadRecordBytesOnce(benchmark::State& state) {
  const Catalogue& data = catalogue();
  const std::size_t words = data.bytes.size() / sizeof(std::uint64_t);
  for (auto _ : state) {
    std::uint64_t mix = 0;
    for (std::size_t i = 0; i < words; ++i) {
      std::uint64_t word = 0;
      std::memcpy(&word, data.bytes.data() + i * sizeof word, sizeof word);
      mix ^= word;
    }
    benchmark::DoNotOptimize(mix);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(data.bytes.size()));
  state.counters["bytes"] = static_cast<double>(data.bytes.size());
}
BENCHMARK(BM_ReadRecordBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace
