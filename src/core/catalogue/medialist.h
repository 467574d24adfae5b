#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/clock.h"
#include "core/base/textarena.h"
#include "core/base/tndatumcas.h"
#include "core/base/tnstring.h"
#include "core/catalogue/cataloguelookups.h"
#include "core/catalogue/filtr.h"
#include "core/catalogue/mediaitem.h"
#include "core/catalogue/recordspan.h"
#include "core/catalogue/sloupce.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;
class Collation;
class TNMediaPujcky;

// The catalogue: the database header, the records in file order, the lookup lists, the column
// sets of the list views and the rows of the four list tabs. With the lending register it is
// stored in one catalogue file (extension dtb).
//
// Records are held each in its own allocation, so a record's address stays put while the array
// around it grows, shrinks or is reordered: the search worker reads records while the UI thread
// holds positions and references.
class TNMediaList {
 public:
  static constexpr std::string_view kMagic = "TavoMediaList";
  // The format version this program writes; it reads 1 and 2.
  static constexpr int kFormatVersion = 2;
  static constexpr int kColumnSets = 5;
  static constexpr int kTabs = 4;

  enum class ReadResult {
    Ok,
    CannotOpen,        // load() only: the file cannot be opened for reading
    WrongVersion,      // not a catalogue file, or a format version this program does not read
    PasswordRequired,  // protected, and the password given does not match
    Damaged,           // truncated or inconsistent content
  };

  // An empty catalogue: no records, empty lookup lists and column sets. Open, New and a failed
  // open make it a new catalogue (reset). order sorts the built-in lookup entries; it must live as
  // long as the catalogue.
  explicit TNMediaList(const Collation& order);
  TNMediaList(const TNMediaList&) = delete;
  TNMediaList& operator=(const TNMediaList&) = delete;

  // A new catalogue, created now: no records, counter 1, header defaults, every lookup list and
  // its editing copy at their built-in entries, the built-in column sets, tab 0, empty tabs.
  // The lending register is emptied separately (TNMediaPujcky::clear). False when memory runs
  // out.
  [[nodiscard]] bool reset(const Clock& clock);

  // Records, in file order.
  [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(records_.size()); }
  [[nodiscard]] bool contains(std::int32_t position) const {
    return position >= 0 && position < count();
  }
  // The record at a position inside the catalogue.
  [[nodiscard]] TNMediaItem& record(std::int32_t position) {
    return *records_[static_cast<std::size_t>(position)];
  }
  [[nodiscard]] const TNMediaItem& record(std::int32_t position) const {
    return *records_[static_cast<std::size_t>(position)];
  }
  // Every record in stored order, for the list and the search worker. The span stays valid
  // until records are added or removed.
  [[nodiscard]] RecordSpan records() const { return records_; }
  // Position of the first record with that identifier, or -1.
  [[nodiscard]] std::int32_t findById(std::int32_t id) const;
  // Bytes the texts of the records read from the file take from the system, besides the heap.
  [[nodiscard]] std::size_t textMemory() const { return texts_.capacity(); }
  // The identifier the next added record receives.
  [[nodiscard]] std::int32_t nextRecordId() const { return nextRecordId_; }

  // Appends a record of that kind (0 to 3) with the next identifier. Its position, or -1 for
  // another kind, when memory runs out or when the counter has no identifier left.
  [[nodiscard]] std::int32_t addRecord(std::int32_t kind);
  // Appends initialised records (identifier 0) or drops the records past the new count. False for
  // a negative count or when memory runs out (nothing changes then).
  [[nodiscard]] bool resize(std::int32_t newCount);
  // False (and nothing changes) when a position is outside the catalogue.
  bool swap(std::int32_t a, std::int32_t b);
  // Removes for good every record marked OznacenoKOdstraneni: each marked record found from the
  // front changes place with the last unmarked record behind it, then the marked tail is cut off,
  // so the order of the remaining records changes. Returns how many were removed.
  std::int32_t removeMarked();
  // True when code is empty or no record other than the one at ignorePosition has exactly that
  // Kod (byte for byte, case-sensitive).
  [[nodiscard]] bool codeIsFree(std::string_view code, std::int32_t ignorePosition) const;
  // Gives every record whose identifier is 0 or less the next identifier, marking the catalogue
  // modified. Returns how many got one.
  std::int32_t assignMissingIdentifiers();
  // The three sample records of the first start: an album, a film and a book. False when memory
  // runs out.
  [[nodiscard]] bool addSampleRecords();

  // With modified, the catalogue counts as modified (this never clears it); with refresh, the list
  // views and all four tabs must rebuild their rows.
  void mark(bool refresh, bool modified);
  void clearModified() { modified = false; }

  // The password. An empty password field matches only the empty text.
  [[nodiscard]] bool checkPassword(std::string_view password) const;
  // Stores a verifier of the password (an empty password clears it). False, with nothing
  // changed, when the verifier cannot be made.
  [[nodiscard]] bool setPassword(std::string_view password);
  void clearPassword() { password_.clear(); }
  [[nodiscard]] bool hasPassword() const { return !password_.empty(); }

  // Reads a whole catalogue file: the catalogue and the lending register. See ReadResult. On
  // WrongVersion nothing has changed. On PasswordRequired both are new and empty but for the
  // header fields read (name, owner, dates, protection, password), which the password prompt
  // checks against. On Damaged both are a new, empty catalogue and register (created 1.1.1980,
  // the format version of the file), never partly read data. The caller resets them after any
  // failure.
  [[nodiscard]] ReadResult readFile(BinaryReader& in, std::string_view password,
                                    TNMediaPujcky& loans);
  // Writes the whole file in format version 2 with the saved moment now. A password held in the
  // plain form of an older file is written as a verifier. Only when every byte was written does
  // the catalogue take the new saved moment, format version 2 and the verifier.
  [[nodiscard]] bool writeFile(BinaryWriter& out, TNMediaPujcky& loans, const Clock& clock);

  // Exchanges everything with other: records, header, lookup lists, column sets, tabs, working
  // copies and state. A catalogue read aside becomes the catalogue in one step, and the old
  // content goes with other.
  void swapContent(TNMediaList& other) noexcept;

  // readFile from a file.
  [[nodiscard]] ReadResult load(const std::filesystem::path& path, std::string_view password,
                                TNMediaPujcky& loans);
  // writeFile to a temporary file beside path, renamed over path once complete: a failed save
  // (full disk, no rights) leaves the previous file as it was, and the catalogue unchanged. The
  // reason of a failure goes to error when given. The file name and the modified flag are the
  // caller's.
  [[nodiscard]] bool save(const std::filesystem::path& path, TNMediaPujcky& loans,
                          const Clock& clock, std::string* error = nullptr);

  // The fields are grouped by size for a compact object.

  // The catalogue's file.
  TNString fileName;      // empty for a catalogue never saved
  TNString restoredFrom;  // the backup whose covers are copied at the next save

  // The database header.
  TNString appName;  // the program that created the file
  TNString name;
  TNString owner;
  TNString note;

  // One set per view type of the main list (0 to 3) and a fifth that is stored but never used.
  std::array<TNSloupce, kColumnSets> columnSets;
  TNSloupce workingColumns;  // the column page's copy, not stored
  std::array<TNFiltr, kTabs> tabs;

  CatalogueLookups lookups;
  CatalogueLookups editLookups;  // the lookup editors' copies

  // The record editor's working copy and a second one reset with it.
  TNMediaItem editorCopy;
  TNMediaItem spareCopy;

  int formatVersion = kFormatVersion;  // of the file last read; 2 after a write
  std::int32_t currentTab = 0;

  TNDatumCas created;
  TNDatumCas lastSaved;
  TNDatumCas spareDate;  // not stored

  // State of the catalogue.
  bool modified = false;
  bool refreshNeeded = false;
  bool lastOpenFailed = false;
  bool loaded = false;
  bool restoredCopyPending = false;  // covers of a restored backup are copied at the next save
  bool isProtected = false;          // opening the file requires the password
  std::uint8_t spareFlag = 0;        // not stored

 private:
  // reset() without the moment of creation, which stays 1.1.1980 12:00:00.
  [[nodiscard]] bool resetContent();
  [[nodiscard]] ReadResult readBody(BinaryReader& in, int version, std::string_view password,
                                    TNMediaPujcky& loans);
  // The stored form of the password for writing: a verifier. False when it cannot be made.
  [[nodiscard]] bool passwordForWriting(TNString& stored) const;
  // The saved moment and the password as the file will hold them.
  [[nodiscard]] bool prepareWrite(const Clock& clock, TNDatumCas& saved,
                                  TNString& storedPassword) const;
  // What a complete write changes in the catalogue.
  void finishWrite(const TNDatumCas& saved, TNString&& storedPassword);
  void writeBody(BinaryWriter& out, TNMediaPujcky& loans, const TNDatumCas& saved,
                 const TNString& storedPassword) const;

  const Collation* order_;
  // The texts of the records read from the file; declared before the records, which refer to it.
  TextArena texts_;
  std::vector<std::unique_ptr<TNMediaItem>> records_;
  TNString password_;  // a verifier, an older file's plain password, or empty
  std::int32_t nextRecordId_ = 1;
};

}  // namespace velmora
