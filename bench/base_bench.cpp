// The primitives every list and file leans on: the collating compare and the settings file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "benchdata.h"
#include "core/app/tnsetup.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/tncommon.h"

namespace {

using namespace velmora;
using bench::programFolder;

std::vector<std::string> randomNames(std::size_t count) {
  // The fixed seed gives every run the same 1024 names, each 5 to 29 characters long (5 plus a
  // remainder of 0 to 24).
  std::mt19937 random(42);
  const std::string letters = "aAbcCdeEfghiIjklmnNoOprRsStTuUvyz \xE1\xE8\xE9\xEC\xF8\x9A\x9E\xFD";
  std::vector<std::string> names(count);
  for (auto& name : names) {
    const std::size_t length = 5 + random() % 25;
    for (std::size_t i = 0; i < length; ++i) {
      name.push_back(letters[random() % letters.size()]);
    }
  }
  return names;
}

void BM_CollatingCompare(benchmark::State& state) {
  const TNCommon common(programFolder());
  const auto names = randomNames(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    // Each pass pairs a name with the one seven places on, wrapping at 1024: at i = 1020 it
    // compares names[1020] with names[3].
    benchmark::DoNotOptimize(common.collation().compare(names[i % 1024], names[(i + 7) % 1024]));
    ++i;
  }
}
BENCHMARK(BM_CollatingCompare);

void BM_SettingsWriteAndRead(benchmark::State& state) {
  const TNSetup setup;
  for (auto _ : state) {
    MemoryWriter out;
    (void)setup.write(out, nullptr);
    MemoryReader in(out.bytes());
    TNSetup back;
    benchmark::DoNotOptimize(back.read(in, nullptr));
  }
}
BENCHMARK(BM_SettingsWriteAndRead);

}  // namespace
