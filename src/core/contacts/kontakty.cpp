/*
 * Keeps the address book's contacts, each behind its own unique_ptr, beside a display index of
 * positions, and reads and writes the whole contacts file. Loading reads into a fresh object and
 * moves it over this one only when the header, the counts and every contact check out, then sorts.
 * Saving first scans every stored text against its length prefix and refuses the whole write on
 * the first one that is too long. It then writes the header, groups, columns and contacts in the
 * order the reader expects. Adding and deleting set the changed flag, which lets the next sort run
 * again.
 */
#include "core/contacts/kontakty.h"

#include <algorithm>
#include <climits>
#include <new>
#include <numeric>
#include <stdexcept>

#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/collation.h"
#include "core/base/fileheader.h"
#include "core/base/stablesort.h"
#include "core/catalogue/identifiers.h"
#include "core/catalogue/recordfields.h"
#include "core/contacts/kontaktfields.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

// Growing the arrays from a count in the file is bounded by the file's size; this only keeps a
// damaged count from reserving more than it needs.
constexpr std::size_t kReserveLimit = 1 << 16;

// Yields nothing when the text fits. For example, a 300-character text under an 8-bit prefix gives
// length 300 and limit 255; the caller fills in where it was found.
std::optional<TooLongText> tooLong(const TNString& text, int prefixBits) {
  const auto limit = TNString::maxLengthFor(prefixBits);
  if (static_cast<std::uint32_t>(text.length()) <= limit) {
    return std::nullopt;
  }
  TooLongText found;
  found.length = text.length();
  found.limit = static_cast<std::int32_t>(limit);
  return found;
}

}  // namespace

TNKontakty::TNKontakty(const Collation& order) : order_(&order) {
  // The constructor cannot report the failure, so reset's result is dropped.
  static_cast<void>(reset());
}

bool TNKontakty::reset() {
  // Swapping with an empty vector also releases the capacity, which clear would keep.
  std::vector<std::unique_ptr<TNKontakt>>().swap(contacts_);
  std::vector<std::int32_t>().swap(displayIndex_);
  nextContactId_ = 1;
  modified = false;
  changed = false;
  creator = TNString(kNewCreator);
  workingContact.reset();
  temporaryGroups.clear();
  extraBytesFlag = 0;
  extraBytesCount = 0;
  requestedSortColumn = kSortByName;
  requestedSortDescending = false;
  appliedSortColumn = -1;
  appliedSortDescending = false;
  selectedContact = -1;
  lastClickedRow = -1;
  columns = TNSloupce{};
  // The groups are reset last: every other member is already back to its new value even when this
  // fails.
  return groups.resetToDefaults();
}

bool TNKontakty::resetDisplayIndex() {
  try {
    // A resize is enough because iota below rewrites every entry.
    displayIndex_.resize(contacts_.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::iota(displayIndex_.begin(), displayIndex_.end(), 0);
  return true;
}

std::int32_t TNKontakty::addContact(std::string_view fullName) {
  // Refusing INT32_MAX keeps the increment below from overflowing.
  if (nextContactId_ == INT32_MAX || contacts_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    return -1;
  }
  try {
    auto contact = std::make_unique<TNKontakt>();
    // A name that cannot be assigned adds nothing and uses up no identifier.
    if (!contact->CeleJmeno.assign(fullName)) {
      return -1;
    }
    // Both vectors reserve before anything changes. Since the two are equally long, the push_back
    // on the display index after the try then finds room and cannot throw.
    contacts_.reserve(contacts_.size() + 1);
    displayIndex_.reserve(contacts_.size() + 1);
    // The identifier is given only once every allocation has succeeded.
    contact->ID = nextContactId_;
    contacts_.push_back(std::move(contact));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ++nextContactId_;
  // The new contact is last: with 3 contacts before the call, its position is 3.
  const std::int32_t position = count() - 1;
  displayIndex_.push_back(position);
  modified = true;
  changed = true;
  return position;
}

void TNKontakty::deleteContact(std::int32_t position) {
  if (!validPosition(position)) {
    return;
  }
  // Old marks are cleared first, so compact removes only this contact.
  for (auto& contact : contacts_) {
    contact->OznacenoKOdstraneni = false;
  }
  contact(position).OznacenoKOdstraneni = true;
  compact();
  modified = true;
  changed = true;
  // changed is now true, so the sort runs even when the same column is already applied.
  sort(requestedSortColumn, requestedSortDescending);
}

std::int32_t TNKontakty::compact() {
  // Each marked contact takes the place of the last unmarked one, which fills the gap until the
  // next sort; then the marked tail goes.
  const auto marked = [this](std::int32_t p) { return contact(p).OznacenoKOdstraneni; };
  // Example: [A, X, B, C] with X marked. At j=1 the last unmarked contact, C, swaps in, giving [A,
  // C, B, X] and limit 2. X is then skipped and trimmed as the marked tail, leaving [A, C, B].
  std::int32_t limit = count() - 1;
  for (std::int32_t j = 0; j < count(); ++j) {
    if (!marked(j) || j >= limit) {
      continue;
    }
    std::int32_t last = count() - 1;
    while (last > j && marked(last)) {
      --last;
    }
    if (last > j) {
      std::swap(contacts_[static_cast<std::size_t>(j)], contacts_[static_cast<std::size_t>(last)]);
    }
    --limit;
  }
  std::int32_t removed = 0;
  // Counts the marked contacts gathered at the end of the array.
  while (removed < count() && marked(count() - 1 - removed)) {
    ++removed;
  }
  contacts_.resize(contacts_.size() - static_cast<std::size_t>(removed));
  // Truncating an identity index leaves an identity.
  displayIndex_.resize(contacts_.size());
  return removed;
}

void TNKontakty::sort(std::int32_t column, bool descending) {
  requestedSortColumn = column;
  requestedSortDescending = descending;
  // A repeated request is a no-op until something sets changed.
  if (column == appliedSortColumn && descending == appliedSortDescending && !changed) {
    return;
  }
  if (column == kSortByName) {
    const Collation& order = *order_;
    // Equal names compare false both ways, so the stable sort keeps their order.
    stableSort(contacts_.begin(), contacts_.end(), [&](const auto& a, const auto& b) {
      const int c = order.compare(a->CeleJmeno, b->CeleJmeno);
      return descending ? c < 0 : c > 0;
    });
  }
  // The display index is as long as the array already; only its content starts over.
  std::iota(displayIndex_.begin(), displayIndex_.end(), 0);
  // Recorded for kSortKeepOrder too, which leaves the array as it is.
  appliedSortColumn = column;
  appliedSortDescending = descending;
  changed = false;
}

ReadStatus TNKontakty::readFile(BinaryReader& in) {
  std::uint16_t applicationId = 0;  // not looked at: the sibling application writes its own
  const int version = readVersionedHeader(in, kMagic, applicationId);
  // A negative version means the header itself could not be read.
  if (version < 0) {
    return ReadStatus::Damaged;
  }
  if (version != kFormatVersion) {
    return ReadStatus::WrongFormat;
  }
  // Read aside and taken over only when complete: a damaged file leaves nothing half read.
  try {
    // The fresh object starts reset and shares the collation. The move below also replaces the
    // working contact, the selection and the flags with their new values.
    TNKontakty fresh(*order_);
    if (!fresh.readBody(in)) {
      return ReadStatus::Damaged;
    }
    // Its applied column is still -1, so this sort always runs.
    fresh.sort(fresh.requestedSortColumn, fresh.requestedSortDescending);
    *this = std::move(fresh);
  } catch (const std::bad_alloc&) {
    // Running out of memory reads as damage; this object is untouched either way.
    return ReadStatus::Damaged;
  } catch (const std::length_error&) {
    return ReadStatus::Damaged;
  }
  return ReadStatus::Ok;
}

bool TNKontakty::readBody(BinaryReader& in) {
  // The creator tag has a 1-byte length.
  recordfields::getText(in, creator, 8);
  const std::int32_t contactCount = in.i32();
  const std::int32_t groupCount = in.i32();
  // A negative count fails at once. canHold weighs the count against the smallest contact before
  // the groups are read.
  const std::uint64_t minContact = kontaktMinBytes();
  if (!in.ok() || contactCount < 0 ||
      !in.canHold(static_cast<std::uint64_t>(contactCount), minContact)) {
    return false;
  }
  if (!groups.read(in, groupCount)) {
    return false;
  }
  // Taken from the file, then passed to nextIdentifier with every contact's ID once the contacts
  // are in.
  nextContactId_ = in.i32();
  if (!columns.read(in)) {
    return false;
  }
  extraBytesFlag = in.i32();
  extraBytesCount = in.i32();
  // A negative extra count matters only when the flag announces extra bytes.
  if (!in.ok() || (extraBytesFlag > 0 && extraBytesCount < 0)) {
    return false;
  }
  // Example: flag 1 and count 8 check each contact at the minimum plus 8 bytes and skip 8 bytes
  // after it. With a flag of 0 or less, the count is ignored.
  const std::uint64_t extra = extraBytesFlag > 0 ? static_cast<std::uint64_t>(extraBytesCount) : 0;
  if (!in.canHold(static_cast<std::uint64_t>(contactCount), minContact + extra)) {
    return false;
  }

  contacts_.reserve(std::min(static_cast<std::size_t>(contactCount), kReserveLimit));
  for (std::int32_t i = 0; i < contactCount; ++i) {
    auto contact = std::make_unique<TNKontakt>();
    // The extra bytes after each contact are skipped unread.
    if (!contact->read(in) || !in.skip(extra)) {
      return false;
    }
    contacts_.push_back(std::move(contact));
  }
  // Nothing follows the last contact: more bytes mean a count that does not fit the file.
  if (!in.ok() || in.remaining() != 0) {
    return false;
  }
  nextContactId_ =
      nextIdentifier(nextContactId_, contacts_, [](const auto& contact) { return contact->ID; });
  // False only when memory runs out for the index, which readFile reports as Damaged.
  return resetDisplayIndex();
}

std::optional<TooLongText> TNKontakty::findTooLongText() const {
  // Search order: the creator tag, then each group's name before its description, then contacts by
  // position with their texts in file order. The first hit is returned.
  if (auto found = tooLong(creator, 8)) {
    found->field = "creator";
    return found;
  }
  for (std::int32_t g = 0; g < groups.count(); ++g) {
    const auto& group = groups.group(g);
    auto found = tooLong(group.Nazev, 8);
    if (found) {
      found->field = "Nazev";
    } else if ((found = tooLong(group.Popis, 16))) {
      found->field = "Popis";
    }
    if (found) {
      found->group = g;
      return found;
    }
  }
  for (std::int32_t c = 0; c < count(); ++c) {
    for (const auto& field : kontaktFields()) {
      if (!field.isText()) {
        continue;
      }
      if (auto found = tooLong(field.text(contact(c)), field.bytes * 8)) {
        found->contact = c;
        found->field = field.key;
        return found;
      }
    }
  }
  return std::nullopt;
}

std::string TNKontakty::describe(const TooLongText& text) const {
  std::string where;
  // A valid contact position wins, then a valid group; anything else means the creator tag.
  if (validPosition(text.contact)) {
    where = "Položka " + std::string(text.field) + " kontaktu \"" +
            cp1250::toUtf8(contact(text.contact).CeleJmeno.view()) + "\"";
  } else if (text.group >= 0 && text.group < groups.count()) {
    where = std::string(text.field == "Nazev" ? "Název" : "Popis") + " skupiny \"" +
            cp1250::toUtf8(groups.group(text.group).Nazev.view()) + "\"";
  } else {
    where = "Značka tvůrce souboru";
  }
  // The Czech message gives the length and the limit, says the contacts were not saved, and asks
  // for the text to be shortened.
  return where + " má " + std::to_string(text.length) +
         " znaků, soubor kontaktů jich na tomto místě pojme nejvýše " + std::to_string(text.limit) +
         ".\nKontakty nebyly uloženy. Zkraťte prosím tento text a uložte je znovu.";
}

bool TNKontakty::writeFile(BinaryWriter& out, std::string* error) const {
  if (const auto found = findTooLongText()) {
    if (error != nullptr) {
      *error = describe(*found);
    }
    // Failing the writer keeps save from committing; nothing has been written at this point.
    out.fail();
    return false;
  }
  // The application identifier is written but never checked on reading.
  writeFileHeader(out, kMagic, kFormatVersion, kApplicationId);
  // The creator tag was checked above, so its result can be dropped.
  static_cast<void>(creator.writeText(out, 8));
  // The counts come before the groups and contacts, as readBody expects them.
  out.i32(count());
  out.i32(groups.count());
  if (!groups.write(out)) {
    return false;
  }
  out.i32(nextContactId_);
  if (!columns.write(out)) {
    return false;
  }
  // No extra bytes follow the contacts written here; a header that announced some would make
  // the file unreadable.
  const bool announcesExtra = extraBytesFlag > 0;
  // Example: a file read with flag 1 and count 8 is written back as 0 and 0, because its contacts
  // are written without those 8 bytes. A flag of 0 or less is written back as read, together with
  // its count.
  out.i32(announcesExtra ? 0 : extraBytesFlag);
  out.i32(announcesExtra ? 0 : extraBytesCount);
  for (const auto& contact : contacts_) {
    if (!contact->write(out)) {
      return false;
    }
  }
  // The contacts are the file's end; nothing follows them.
  return out.ok();
}

ReadStatus TNKontakty::load(const std::filesystem::path& path) {
  auto in = FileReader::open(path);
  if (!in) {
    return ReadStatus::CannotOpen;
  }
  // A file that opens but does not read leaves the address book as it was, as readFile promises.
  return readFile(*in);
}

bool TNKontakty::save(const std::filesystem::path& path, std::string* error) const {
  AtomicFileWriter out(path);
  std::string refused;
  if (!writeFile(out, &refused)) {
    if (error != nullptr) {
      *error = refused.empty() ? out.error() : refused;
    }
    return false;
  }
  // Commit is reached only after a complete write.
  if (!out.commit()) {
    if (error != nullptr) {
      *error = out.error();
    }
    return false;
  }
  return true;
}

}  // namespace velmora
