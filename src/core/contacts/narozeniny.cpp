/*
 * Scans the address book in array order and, for each contact whose reminder is on and whose
 * corrected birthday has today's month and day, builds an entry with the contact's position, its
 * name converted from code page 1250 with the birthday suffix, and the hint.
 */
#include "core/contacts/narozeniny.h"

#include "core/base/tndatumcas.h"
#include "core/contacts/kontakty.h"
#include "core/listview/frontainformaci.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

// The date comes by value, so checkDate corrects only this local copy and the contact's stored
// birthday is left as it was.
bool isBirthday(TNDatumCas birthday, const CivilDateTime& today) {
  birthday.checkDate();
  return birthday.month == today.month && birthday.day == today.day;
}

}  // namespace

std::vector<BirthdayEntry> birthdaysToday(const TNKontakty& contacts, const CivilDateTime& today) {
  std::vector<BirthdayEntry> entries;
  for (std::int32_t i = 0; i < contacts.count(); ++i) {
    const TNKontakt& contact = contacts.contact(i);
    if (!contact.Upozornovat || !isBirthday(contact.DatumNarozeni, today)) {
      continue;
    }
    entries.push_back(
        {i,
         cp1250::toUtf8(contact.CeleJmeno.view()) + std::string(TNFrontaInformaci::kBirthdaySuffix),
         std::string(TNFrontaInformaci::kBirthdayHint)});
  }
  return entries;
}

}  // namespace velmora
