// The contacts file reader on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/collation.h"
#include "core/base/readstatus.h"
#include "core/contacts/kontakty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using velmora::ReadStatus;
  using velmora::TNKontakty;
  static const velmora::Collation order;

  velmora::MemoryReader in({data, size});
  TNKontakty contacts(order);
  const ReadStatus status = contacts.readFile(in);
  if (status != ReadStatus::Ok) {
    // A file not read leaves the new address book as it was.
    if (contacts.count() != 0 || contacts.groups.count() != 5) {
      __builtin_trap();
    }
    return 0;
  }
  // What was read writes back, and that reads back.
  velmora::MemoryWriter out;
  if (!contacts.writeFile(out)) {
    __builtin_trap();
  }
  velmora::MemoryReader again(out.bytes());
  TNKontakty back(order);
  velmora::MemoryWriter second;
  if (back.readFile(again) != ReadStatus::Ok || !back.writeFile(second)) {
    __builtin_trap();
  }
  // Sorted as the open leaves it, to the same bytes. Names with zero bytes in them need not
  // compare consistently, and then a second sort may order them otherwise.
  bool sorted = true;
  for (std::int32_t i = 1; i < contacts.count() && sorted; ++i) {
    sorted = order.compare(contacts.contact(i - 1).CeleJmeno, contacts.contact(i).CeleJmeno) <= 0;
  }
  if (sorted && second.bytes() != out.bytes()) {
    __builtin_trap();
  }
  return 0;
}
