#include "benchdata.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/catalogue/mediaitem.h"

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
  if (error != std::errc{} || end != text.data() + text.size() || count < 1 || count > kFullSize) {
    std::fprintf(stderr, "VELMORA_BENCH_RECORDS must be a whole number from 1 to %d\n", kFullSize);
    std::exit(2);
  }
  return count;
}

}  // namespace

int recordCount() {
  static const int count = recordCountFromEnvironment();
  return count;
}

std::filesystem::path programFolder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string randomText(std::mt19937& random, std::size_t shortest, std::size_t longest) {
  static const std::string letters =
      "aAbcCdeEfghiIjklmnNoOprRsStTuUvyz    \xE1\xE8\xE9\xEC\xED\xF8\x9A\x9E\xFD\xC8\xD8\x8A";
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
  record.DatumVydani.day = static_cast<std::uint16_t>(1 + random() % 28);
  record.DatumVydani.month = static_cast<std::uint16_t>(1 + random() % 12);
  record.DatumVydani.year = static_cast<std::uint16_t>(1950 + random() % 75);
  record.PorizovaciCena = static_cast<std::int32_t>(random() % 65536);
  record.Hodnoceni = static_cast<std::int32_t>(random() % 101);
  record.NaSeznamuPrani = random() % 10 == 0 ? 1 : 0;
  record.Smazano = random() % 20 == 0 ? 1 : 0;
}

}  // namespace velmora::bench
