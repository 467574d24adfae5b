// The catalogue list at the catalogue's full size: rebuilding and sorting a tab, searching all
// records, and for scale one plain pass over the same records' bytes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "benchdata.h"
#include "core/base/binarywriter.h"
#include "core/base/tncommon.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/sloupce.h"
#include "core/listview/hledani.h"
#include "core/listview/tabs.h"

namespace {

using namespace velmora;
using bench::programFolder;

struct Catalogue {
  Catalogue() : common(programFolder()) {
    std::mt19937 random(2024);
    records.reserve(static_cast<std::size_t>(bench::recordCount()));
    for (int i = 0; i < bench::recordCount(); ++i) {
      auto record = std::make_unique<TNMediaItem>();
      record->ID = i + 1;
      (void)record->setKind(1 + static_cast<std::int32_t>(random() % 3));
      bench::fillListFields(*record, random);
      records.push_back(std::move(record));
    }
    MemoryWriter out;
    for (const auto& record : records) {
      (void)record->write(out, 2);
    }
    bytes = out.bytes();
  }

  TNCommon common;
  std::vector<std::unique_ptr<TNMediaItem>> records;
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
    benchmark::DoNotOptimize(listview::rebuildTab(tab, listview::kTabDatabaze, data.records, false,
                                                  columns, data.common.collation()));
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
    benchmark::DoNotOptimize(THledani::markHits(data.records, 0, data.records.size(), job));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(data.bytes.size()));
}
BENCHMARK(BM_SearchAllFields)->Unit(benchmark::kMillisecond);

void BM_ReadRecordBytesOnce(benchmark::State& state) {
  const Catalogue& data = catalogue();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const std::uint8_t byte : data.bytes) {
      sum += byte;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(data.bytes.size()));
  state.counters["bytes"] = static_cast<double>(data.bytes.size());
}
BENCHMARK(BM_ReadRecordBytesOnce)->Unit(benchmark::kMillisecond);

}  // namespace
