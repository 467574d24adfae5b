// The catalogue file reader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/clock.h"
#include "core/base/collation.h"
#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"

namespace {

class FixedClock final : public velmora::Clock {
 public:
  [[nodiscard]] velmora::CivilDateTime now() const override { return {2024, 3, 15, 10, 20, 30}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::TNMediaList;
  static const velmora::Collation order;
  static const FixedClock clock;

  velmora::MemoryReader in({data, size});
  TNMediaList list(order);
  velmora::TNMediaPujcky loans;
  // A password makes the writer hash it, which is slow and tells nothing about the reader.
  if (list.readFile(in, "", loans) != TNMediaList::ReadResult::Ok || list.hasPassword()) {
    return 0;
  }
  // What was read writes back, and that reads back to the same bytes.
  velmora::MemoryWriter out;
  if (!list.writeFile(out, loans, clock)) {
    __builtin_trap();
  }
  // Lists kept as the file holds them are made when first looked at: that too must hold for
  // whatever the reader let through.
  for (const auto& record : list.records()) {
    velmora::TNMediaItem copy;
    velmora::MemoryWriter copied;
    if (!copy.copyFrom(*record, true) || !copy.write(copied, TNMediaList::kFormatVersion)) {
      __builtin_trap();
    }
  }
  velmora::MemoryReader again(out.bytes());
  TNMediaList back(order);
  velmora::TNMediaPujcky backLoans;
  velmora::MemoryWriter second;
  if (back.readFile(again, "", backLoans) != TNMediaList::ReadResult::Ok ||
      !back.writeFile(second, backLoans, clock) || second.bytes() != out.bytes()) {
    __builtin_trap();
  }
  return 0;
}
