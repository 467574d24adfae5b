// The settings file reader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "core/app/tnsetup.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::MemoryReader in({data, size});
  velmora::TNSetup setup;
  if (setup.read(in, nullptr) == velmora::ReadStatus::Ok) {
    // What was read must write back.
    velmora::MemoryWriter out;
    (void)setup.write(out, nullptr);
  }
  return 0;
}
