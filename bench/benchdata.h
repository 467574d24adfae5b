#pragma once

#include <cstddef>
#include <filesystem>
#include <random>
#include <string>

namespace velmora {
class Clock;
class TNMediaItem;
class TNMediaList;
}  // namespace velmora

// Generated data for the benchmarks: the same shapes of text and record for every program.
namespace velmora::bench {

// How many records the benchmarks build: 100 000, the size the program must stay fast at, or
// the positive count in VELMORA_BENCH_RECORDS for a quick run that only shows the programs work.
int recordCount();

// The folder of the running benchmark, where the build puts znaky.dat.
std::filesystem::path programFolder();

// Code page 1250 text of random letters (with Czech accents) and blanks.
std::string randomText(std::mt19937& random, std::size_t shortest, std::size_t longest);

// Fills the texts, release date, price, rating and the wish-list and bin flags the list views
// sort and filter by.
void fillListFields(TNMediaItem& record, std::mt19937& random);

// Makes list a catalogue of recordCount() records of the three kinds in turn, filled by
// fillListFields, as the program holds it after opening it from a file: written out and read
// back, so its records and texts lie in memory as an opened catalogue's do. False when that
// failed.
[[nodiscard]] bool makeListCatalogue(TNMediaList& list, const Clock& clock);

}  // namespace velmora::bench
