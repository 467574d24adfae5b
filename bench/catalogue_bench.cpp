// The catalogue file at the size the program must stay fast with: 100 000 records written and
// read in memory, against one plain pass over the same bytes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "benchdata.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/collation.h"
#include "core/base/cp1250.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"

namespace {

using namespace velmora;

using bench::kRecords;

class FixedClock final : public Clock {
 public:
  [[nodiscard]] CivilDateTime now() const override { return {2024, 3, 15, 10, 20, 30}; }
};

TNString words(std::mt19937& random, int count) {
  static const std::vector<std::string> kWords = [] {
    std::vector<std::string> list;
    for (const char* word : {"modrá", "noc", "černý", "les", "řeka", "světlo", "cesta", "zima",
                             "píseň", "krajina", "město", "kniha"}) {
      list.push_back(cp1250::fromUtf8(word).bytes);
    }
    return list;
  }();
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      text += ' ';
    }
    text += kWords[random() % kWords.size()];
  }
  return TNString(text);
}

// Records of the three kinds with the fields a real catalogue fills: titles, names, dates, a note
// and a description, categories, and the media, cast or chapters of the kind.
struct Catalogue {
  Catalogue() {
    std::mt19937 random(7);
    static_cast<void>(list.reset(clock));
    static_cast<void>(loans.clear());
    for (int i = 0; i < kRecords; ++i) {
      TNMediaItem& r = list.record(list.addRecord(1 + i % 3));
      r.Nazev = words(random, 3);
      r.PuvodniNazev = words(random, 2);
      r.Interpret = words(random, 2);
      r.Poznamka = words(random, 8);
      r.Popis = words(random, 25);
      r.Jazyk = words(random, 1);
      r.DatumVydani.year = static_cast<std::uint16_t>(1960 + i % 60);
      r.Kategorie = {1 + i % 77, 1 + (i * 7) % 77};
      if (auto* audio = r.audio()) {
        auto& medium = audio->Media[audio->Media.add()];
        medium.Typ = 1;
        for (int t = 0; t < 10; ++t) {
          auto& track = medium.Stopy[medium.Stopy.add()];
          track.Cislo = t + 1;
          track.Nazev = words(random, 3);
          track.DelkaMinuty = 3;
        }
      } else if (auto* video = r.video()) {
        video->Delka = 90 + i % 60;
        for (int c = 0; c < 4; ++c) {
          auto& person = video->Postavy[video->Postavy.add()];
          person.Herec = words(random, 2);
          person.Postava = words(random, 1);
        }
      } else if (auto* kniha = r.kniha()) {
        kniha->ISBN = "978-80-7203-451-5";
        kniha->PocetStran = 320;
        for (int c = 0; c < 8; ++c) {
          kniha->Kapitoly[kniha->Kapitoly.add()].Nazev = words(random, 2);
        }
      }
    }
    for (int i = 0; i < 500; ++i) {
      TNMediaPujcka& loan = loans.loan(loans.add());
      loan.Nazev = words(random, 3);
      loan.CeleJmeno = words(random, 2);
    }
    MemoryWriter out;
    static_cast<void>(list.writeFile(out, loans, clock));
    bytes = out.bytes();
  }

  FixedClock clock;
  Collation order;
  TNMediaList list{order};
  TNMediaPujcky loans;
  std::vector<std::uint8_t> bytes;
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

void BM_CatalogueWrite(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) {
    MemoryWriter out;
    benchmark::DoNotOptimize(c.list.writeFile(out, c.loans, c.clock));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(c.bytes.size()));
}
BENCHMARK(BM_CatalogueWrite)->Unit(benchmark::kMillisecond);

void BM_CatalogueRead(benchmark::State& state) {
  Catalogue& c = catalogue();
  TNMediaList list{c.order};
  TNMediaPujcky loans;
  for (auto _ : state) {
    MemoryReader in(c.bytes);
    const auto result = list.readFile(in, "", loans);
    if (result != TNMediaList::ReadResult::Ok || list.count() != kRecords) {
      state.SkipWithError("the catalogue did not read back");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(c.bytes.size()));
}
BENCHMARK(BM_CatalogueRead)->Unit(benchmark::kMillisecond);

// The floor: touching every byte of the file once.
void BM_PlainPassOverTheBytes(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const std::uint8_t byte : c.bytes) {
      sum += byte;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(c.bytes.size()));
}
BENCHMARK(BM_PlainPassOverTheBytes)->Unit(benchmark::kMillisecond);

// The same bytes pulled through the bounded reader a byte at a time, as the format readers do.
void BM_BoundedReaderPass(benchmark::State& state) {
  Catalogue& c = catalogue();
  for (auto _ : state) {
    MemoryReader in(c.bytes);
    std::uint64_t sum = 0;
    while (in.remaining() > 0) {
      sum += in.u8();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(c.bytes.size()));
}
BENCHMARK(BM_BoundedReaderPass)->Unit(benchmark::kMillisecond);

}  // namespace
