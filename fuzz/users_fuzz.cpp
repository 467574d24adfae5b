// The users file reader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "core/app/uzivatele.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/passwordverifier.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  velmora::MemoryReader in({data, size});
  velmora::TNUzivatele users;
  if (users.read(in, nullptr) != velmora::ReadStatus::Ok) {
    return 0;
  }
  // What was read must write back; plain passwords are left out of it, since each would cost a
  // verifier's work.
  for (int i = 0; i < users.count(); ++i) {
    const auto& check = users.account(i).passwordCheck;
    if (!check.empty() && !velmora::passwordverifier::isVerifier(check)) {
      return 0;
    }
  }
  velmora::MemoryWriter out;
  (void)users.write(out, nullptr);
  return 0;
}
