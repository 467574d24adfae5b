/*
 * Builds the benchmarks' data the same way on every run: the record count is read from the
 * environment once, texts and fields come from a seeded generator the caller owns, and
 * makeListCatalogue fills a list, writes it to memory and reads it back, so the benchmarks work on
 * a catalogue laid out like an opened one.
 */
#include "benchdata.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"

namespace velmora::bench {

namespace {

constexpr int kFullSize = 100000;

int recordCountFromEnvironment() {
  const char* value = std::getenv("VELMORA_BENCH_RECORDS");
  if (value == nullptr) {
    return kFullSize;
  }
  const std::string_view text(value);
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  // A partial parse such as "500x" leaves end short of the text's end and is refused like zero or
  // anything above 100000; the process then exits with code 2.
  if (error != std::errc{} || end != text.data() + text.size() || count < 1 || count > kFullSize) {
    std::fprintf(stderr, "VELMORA_BENCH_RECORDS must be a whole number from 1 to %d\n", kFullSize);
    std::exit(2);
  }
  return count;
}

}  // namespace

int recordCount() {
  // The static reads and checks the variable only on the first call.
  static const int count = recordCountFromEnvironment();
  return count;
}

std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string randomText(std::mt19937& random, std::size_t shortest, std::size_t longest) {
  static const std::string letters =
      "aAbcCdeEfghiIjklmnNoOprRsStTuUvyz    \xE1\xE8\xE9\xEC\xED\xF8\x9A\x9E\xFD\xC8\xD8\x8A";
  // The length is shortest plus a remainder of 0 to longest - shortest: for 5 and 40 it lies from
  // 5 to 40.
  std::string text(shortest + random() % (longest - shortest + 1), ' ');
  for (char& c : text) {
    c = letters[random() % letters.size()];
  }
  return text;
}

void fillListFields(TNMediaItem& record, std::mt19937& random) {
  record.Nazev = TNString(randomText(random, 5, 40));
  record.PuvodniNazev = TNString(randomText(random, 0, 40));
  record.Interpret = TNString(randomText(random, 5, 30));
  record.Jazyk = TNString(randomText(random, 0, 12));
  record.ZemePuvodu = TNString(randomText(random, 0, 12));
  record.Poznamka = TNString(randomText(random, 0, 200));
  record.Popis = TNString(randomText(random, 0, 600));
  // Days stop at 28 so every month gives a real date; years run from 1950 to 2024.
  record.DatumVydani.day = static_cast<std::uint16_t>(1 + random() % 28);
  record.DatumVydani.month = static_cast<std::uint16_t>(1 + random() % 12);
  record.DatumVydani.year = static_cast<std::uint16_t>(1950 + random() % 75);
  record.PorizovaciCena = static_cast<std::int32_t>(random() % 65536);
  record.Hodnoceni = static_cast<std::int32_t>(random() % 101);
  record.NaSeznamuPrani = random() % 10 == 0 ? 1 : 0;
  record.Smazano = random() % 20 == 0 ? 1 : 0;
}

bool makeListCatalogue(TNMediaList& list, const Clock& clock) {
  std::mt19937 random(2024);
  if (!list.reset(clock)) {
    return false;
  }
  for (int i = 0; i < recordCount(); ++i) {
    // Each record's kind is drawn from 1 to 3; a negative position means the add failed.
    const std::int32_t position = list.addRecord(1 + static_cast<std::int32_t>(random() % 3));
    if (position < 0) {
      return false;
    }
    fillListFields(list.record(position), random);
  }
  TNMediaPujcky loans;
  MemoryWriter out;
  if (!list.writeFile(out, loans, clock)) {
    return false;
  }
  MemoryReader in(out.bytes());
  return list.readFile(in, "", loans) == TNMediaList::ReadResult::Ok;
}

}  // namespace velmora::bench
