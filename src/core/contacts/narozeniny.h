#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/clock.h"

namespace velmora {

class TNKontakty;

// One birthday of today, ready for the information bar: queue it as an item of kind
// TNFrontaInformaci::kBirthday with `position` as its value, never as a unique item.
struct BirthdayEntry {
  std::int32_t position = -1;  // the contact's position in the address book
  std::string text;            // UTF-8: the full name + " má dnes narozeniny."
  std::string hint;            // UTF-8
};

// The contacts, in array order, whose birthday reminder is on and whose birthday falls on today
// (the year does not matter). The birthday counts as the contact page shows it, corrected by
// the date rules (a stored 31.2. is the 1st of February). Someone born on 29 February is
// reminded on that day only.
//
// Reads the address book only; run it where nothing changes the contacts meanwhile (on the
// user-interface thread, or on a copy handed to the online thread).
[[nodiscard]] std::vector<BirthdayEntry> birthdaysToday(const TNKontakty& contacts,
                                                        const CivilDateTime& today);

}  // namespace velmora
