#include "core/catalogue/mediaobal.h"

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/catalogue/recordfields.h"

namespace velmora {

using namespace recordfields;

bool TNMediaObal::read(BinaryReader& in) {
  getText(in, Soubor, 16);
  // The thumbnail is binary and the only text stored as it is, not complemented. Its length is
  // checked against the rest of the source before the buffer is made.
  if (!Nahled.read(in, true, 32, false)) {
    in.fail();
  }
  getText(in, Nazev, 16);
  getText(in, Poznamka, 16);
  return in.ok();
}

bool TNMediaObal::write(BinaryWriter& out) const {
  putText(out, Soubor, 16);
  static_cast<void>(Nahled.write(out, true, 32, true, false));
  putText(out, Nazev, 16);
  putText(out, Poznamka, 16);
  return out.ok();
}

}  // namespace velmora
