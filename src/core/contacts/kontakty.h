#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/readstatus.h"
#include "core/base/tnstring.h"
#include "core/catalogue/sloupce.h"
#include "core/contacts/kontakt.h"
#include "core/contacts/skupinykontaktu.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;
class Collation;

// A text too long for the length prefix the file gives it: what a save refuses.
struct TooLongText {
  std::int32_t contact = -1;  // the contact's position, or -1
  std::int32_t group = -1;    // the group's position, or -1 (neither: the creator tag)
  std::string_view field;     // the field's key (kontaktFields), or "Nazev" / "Popis" of a group
  std::int32_t length = 0;
  std::int32_t limit = 0;  // the most bytes the file can hold there
};

// The address book: the contacts, their groups and the contacts file. Lives in AppObjects
// from start-up to shutdown. What to do with settings and messages when the file is opened or
// saved is ContactsDocument's (core/app).
//
// Contacts live each in their own allocation: a contact keeps its address while the array
// grows, shrinks or is sorted. Positions run from 0.
class TNKontakty {
 public:
  static constexpr std::string_view kMagic = "TavoContacts";
  static constexpr std::uint16_t kFormatVersion = 1;
  static constexpr std::uint16_t kApplicationId = 4;
  static constexpr std::string_view kNewCreator = "kuriel-2";
  // The most contacts the address book accepts; the pages check it before they add one.
  static constexpr std::int32_t kCapacity = 5000;
  // Sort columns: by full name, or the array order as it is.
  static constexpr std::int32_t kSortByName = 0;
  static constexpr std::int32_t kSortKeepOrder = 1;

  // The character order of the sort; it must outlive the address book. The object starts reset.
  explicit TNKontakty(const Collation& order);
  TNKontakty(TNKontakty&&) noexcept = default;
  TNKontakty& operator=(TNKontakty&&) noexcept = default;
  TNKontakty(const TNKontakty&) = delete;
  TNKontakty& operator=(const TNKontakty&) = delete;
  ~TNKontakty() = default;

  // A new address book: no contacts, the five default groups, no columns, every member at its
  // new value. False when memory runs out for the groups.
  [[nodiscard]] bool reset();

  // The contacts.
  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(contacts_.size()); }
  [[nodiscard]] bool isFull() const { return count() >= kCapacity; }
  [[nodiscard]] const TNKontakt& contact(std::int32_t position) const {
    return *contacts_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] TNKontakt& contact(std::int32_t position) {
    return *contacts_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] bool validPosition(std::int32_t position) const {
    return position >= 0 && position < count();
  }
  // The identifier the next added contact gets.
  [[nodiscard]] std::int32_t nextContactId() const { return nextContactId_; }
  // Positions in display order; as long as the contacts array and the identity after every
  // sort.
  [[nodiscard]] std::span<const std::int32_t> displayIndex() const { return displayIndex_; }

  // Appends a new contact with the next identifier and that full name (code page 1250); it stays
  // last until the next sort. Sets the modified and changed flags. Its position, or -1 when
  // memory runs out (or no identifier is left); nothing is added then.
  [[nodiscard]] std::int32_t addContact(std::string_view fullName);
  // Removes the contact (a position outside the array is ignored), sets the modified and changed
  // flags and sorts with the requested sort.
  void deleteContact(std::int32_t position);
  // Removes every contact marked OznacenoKOdstraneni: each takes the place of the last unmarked
  // contact behind it, so the order of the others holds only through the next sort. How many were
  // removed.
  std::int32_t compact();
  // Orders the contacts: by full name in the collating order (kSortByName), ties keeping their
  // order, or not at all (any other column). Stores the request; nothing happens when the same
  // sort is already applied and nothing changed since. Clears the changed flag.
  void sort(std::int32_t column, bool descending);

  // The whole contacts file. WrongFormat (another magic, a version other than 1) and Damaged
  // (ends early, a count the rest cannot hold, bytes after the last contact) leave the address
  // book exactly as it was; Ok replaces it with the file's content, sorted with the requested
  // sort. The modified and changed flags are the caller's to set.
  [[nodiscard]] ReadStatus readFile(BinaryReader& in);
  // Writes the whole file. The writer writes no extra bytes after the contacts, so the header
  // says so: after a file with extra bytes, flag 0 and count 0. A text longer than its length
  // prefix can express is never cut: the write is refused before anything is written (error,
  // when given, tells which in Czech) and the writer fails.
  [[nodiscard]] bool writeFile(BinaryWriter& out, std::string* error = nullptr) const;
  // readFile from a file; CannotOpen when it cannot be opened for reading.
  [[nodiscard]] ReadStatus load(const std::filesystem::path& path);
  // writeFile to a temporary file beside path, renamed over path once complete: a failed save
  // leaves the previous file as it was. error, when given, tells what went wrong.
  [[nodiscard]] bool save(const std::filesystem::path& path, std::string* error = nullptr) const;

  // The first text that the file could not hold, or nothing. The pages limit their input (see
  // kontaktFields), so this finds something only when other code put in a longer text.
  [[nodiscard]] std::optional<TooLongText> findTooLongText() const;
  // A Czech message for the user about such a text.
  [[nodiscard]] std::string describe(const TooLongText& text) const;

  // The contacts differ from the current file: asked about before New, Open and Restore, and
  // saved on exit.
  bool modified = false;
  // The contacts changed since they were last sorted: the sort and the contact index look.
  bool changed = false;
  // The creator tag of the file (code page 1250).
  TNString creator;
  // The contact the contact page edits; copied into the address book only on confirm.
  TNKontakt workingContact;
  TNSkupinyKontaktu groups;
  // The copy the group editor edits; copied back only on confirm.
  TNSkupinyKontaktu temporaryGroups;
  // As read from the file (both 0 on a new address book).
  std::int32_t extraBytesFlag = 0;
  std::int32_t extraBytesCount = 0;
  std::int32_t requestedSortColumn = kSortByName;
  bool requestedSortDescending = false;
  std::int32_t appliedSortColumn = -1;  // -1 until the first sort
  bool appliedSortDescending = false;
  // The address book's selected contact (a position) and the list row last clicked; -1: none.
  std::int32_t selectedContact = -1;
  std::int32_t lastClickedRow = -1;
  // A column set the file carries; this program neither shows nor changes it.
  TNSloupce columns;

 private:
  [[nodiscard]] bool readBody(BinaryReader& in);
  [[nodiscard]] bool resetDisplayIndex();

  const Collation* order_;
  std::vector<std::unique_ptr<TNKontakt>> contacts_;
  std::vector<std::int32_t> displayIndex_;
  std::int32_t nextContactId_ = 1;
};

}  // namespace velmora
