/*
 * Builds a catalogue in memory and saves it together with an empty loan list, failing early on any
 * step that reports false.
 */
#include "support/savedcatalogue.h"

#include <string>

#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"

namespace velmora::test {

bool saveCatalogue(const std::filesystem::path& path, const Collation& order, const Clock& clock,
                   int count, const char* password) {
  TNMediaList list(order);
  TNMediaPujcky loans;
  if (!list.reset(clock) || !loans.clear()) {
    return false;
  }
  list.name = "Filmy";
  for (int i = 1; i <= count; ++i) {
    // A negative index from addRecord stops the build before anything is saved.
    const std::int32_t at = list.addRecord(TNMediaItem::kAudio);
    if (at < 0) {
      return false;
    }
    list.record(at).Nazev = TNString("Album " + std::to_string(i));
  }
  if (password != nullptr) {
    if (!list.setPassword(password)) {
      return false;
    }
    // Protection is set only after setPassword has succeeded.
    list.isProtected = true;
  }
  return list.save(path, loans, clock);
}

}  // namespace velmora::test
