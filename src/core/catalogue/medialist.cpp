/*
 * Holds a whole catalogue in memory and moves it to and from its file. Records are owned through
 * unique_ptr, their texts live in one arena beside them, and nextRecordId_ hands out identifiers
 * that are not reused. Reading goes header, database header, column sets, lending register, lookup
 * lists, records, and damage resets everything. Saving runs prepareWrite, writeBody, finishWrite,
 * so the list changes only after the bytes are written.
 */
#include "core/catalogue/medialist.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/base/atomicfile.h"
#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"
#include "core/base/collation.h"
#include "core/base/fileheader.h"
#include "core/catalogue/identifiers.h"
#include "core/catalogue/mediapujcky.h"
#include "core/catalogue/passwordverifier.h"
#include "core/catalogue/recordfields.h"
#include "protocol/cp1250.h"

namespace velmora {

using namespace recordfields;

namespace {

// Written into the header of every saved file; readHeader ignores it.
constexpr std::uint16_t kApplicationId = 4;

// The fewest bytes a record takes on file: kind 0, every text empty, no identifiers, not lent and,
// in version 2, no covers. They bound the record count before anything is allocated for it.
constexpr std::uint64_t kMinRecordBytesV1 = 64;
constexpr std::uint64_t kMinRecordBytesV2 = 84;

// Pointers reserved ahead of reading; the rest grows with what is actually read.
constexpr std::size_t kReserveLimit = 4096;

// Any version other than 1 takes the version-2 bound, so 1000 records need at least 84000 bytes
// left.
std::uint64_t minRecordBytes(int formatVersion) {
  return formatVersion == 1 ? kMinRecordBytesV1 : kMinRecordBytesV2;
}

// Turns a UTF-8 literal into the code page 1250 bytes that record texts hold.
TNString cp(std::string_view utf8) {
  return TNString(std::string_view(cp1250::fromUtf8(utf8).bytes));
}

const TNString& defaultName() {
  static const TNString text = cp("Moje multimediální databáze");
  return text;
}

constexpr std::string_view kAppName = "Velmora";

// Reads the file header. 1 or 2 is the format version; 0 a file this program does not read; -1 a
// catalogue file that ends inside its header.
int readHeader(BinaryReader& in) {
  std::uint16_t applicationId = 0;  // not looked at: other programs wrote other numbers
  const int version = readVersionedHeader(in, TNMediaList::kMagic, applicationId);
  // Negative results pass through, 1 and 2 pass, and any other version, for example 3, becomes 0.
  return version < 0 || version == 1 || version == 2 ? version : 0;
}

}  // namespace

// Only a pointer is kept, so the collation must outlive this list.
TNMediaList::TNMediaList(const Collation& order) : order_(&order) {}

bool TNMediaList::resetContent() {
  // Swapping with an empty vector frees the capacity too. The records go before texts_ is cleared,
  // since their texts live in that arena.
  std::vector<std::unique_ptr<TNMediaItem>>().swap(records_);
  texts_.clear();
  nextRecordId_ = 1;
  modified = false;
  refreshNeeded = false;
  lastOpenFailed = false;
  loaded = false;
  restoredCopyPending = false;
  restoredFrom.clear();
  formatVersion = kFormatVersion;
  fileName.clear();
  appName.assign(kAppName);
  created.reset();
  lastSaved.reset();
  spareDate.reset();
  name.assign(defaultName());
  owner.clear();
  password_.clear();
  isProtected = false;
  note.clear();
  editorCopy.initialise();
  spareCopy.initialise();
  bool ok = lookups.resetToDefaults(*order_) && editLookups.resetToDefaults(*order_);
  for (int i = 0; i < kColumnSets; ++i) {
    // The call comes before && ok, so every column set is restored even after an earlier failure.
    ok = columnSets[static_cast<std::size_t>(i)].restoreDefaults(i) && ok;
  }
  workingColumns.clear();
  currentTab = 0;
  for (auto& tab : tabs) {
    std::vector<TNJedenFiltr>().swap(tab.entries);
    tab.needsRebuild = true;
  }
  spareFlag = 0;
  return ok;
}

// One reading of the clock stamps the creation date and both editor copies, so all carry the same
// moment.
bool TNMediaList::reset(const Clock& clock) {
  const bool ok = resetContent();
  const CivilDateTime now = clock.now();
  created.set(now);
  editorCopy.resetAsNew(now);
  spareCopy.resetAsNew(now);
  return ok;
}

std::int32_t TNMediaList::findById(std::int32_t id) const {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (records_[i]->ID == id) {
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

// The record is built and given its kind before it joins the list, and the counter moves only
// afterwards, so any failure leaves both as they were. Returns the new record's position.
std::int32_t TNMediaList::addRecord(std::int32_t kind) {
  if (kind < TNMediaItem::kNoKind || kind > TNMediaItem::kKniha) {
    return -1;
  }
  // An identifier is never handed out twice, so a counter at its end gives no more.
  if (nextRecordId_ == INT32_MAX || records_.size() >= static_cast<std::size_t>(INT32_MAX)) {
    return -1;
  }
  try {
    auto item = std::make_unique<TNMediaItem>();
    if (!item->setKind(kind)) {
      return -1;
    }
    item->ID = nextRecordId_;
    records_.push_back(std::move(item));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  ++nextRecordId_;
  return count() - 1;
}

bool TNMediaList::resize(std::int32_t newCount) {
  if (newCount < 0) {
    return false;
  }
  const auto wanted = static_cast<std::size_t>(newCount);
  // Shrinking destroys the records past newCount. Growing builds the new records in a separate
  // vector and reserves records_ before the moves, so running out of memory leaves the list
  // unchanged. New records keep ID 0 until assignMissingIdentifiers numbers them.
  if (wanted <= records_.size()) {
    records_.resize(wanted);
    return true;
  }
  try {
    std::vector<std::unique_ptr<TNMediaItem>> added;
    added.reserve(wanted - records_.size());
    while (records_.size() + added.size() < wanted) {
      added.push_back(std::make_unique<TNMediaItem>());
    }
    records_.reserve(wanted);
    std::move(added.begin(), added.end(), std::back_inserter(records_));
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  return true;
}

bool TNMediaList::swap(std::int32_t a, std::int32_t b) {
  if (!contains(a) || !contains(b)) {
    return false;
  }
  std::swap(records_[static_cast<std::size_t>(a)], records_[static_cast<std::size_t>(b)]);
  return true;
}

// Swaps each marked record from the front with the last unmarked one, then erases the marked tail;
// kept records may change order. Example: M K M K swaps 0 and 3 to K K M M, last becomes 2, i=2
// ends the loop, and 2 are removed.
std::int32_t TNMediaList::removeMarked() {
  const auto marked = [this](std::int32_t i) { return record(i).OznacenoKOdstraneni != 0; };
  std::int32_t last = count() - 1;
  for (std::int32_t i = 0; i <= last; ++i) {
    if (!marked(i)) {
      continue;
    }
    while (last > i && marked(last)) {
      --last;
    }
    // Everything from i on is marked, so there is nothing left to swap.
    if (last == i) {
      break;
    }
    swap(i, last);
    --last;
  }
  // Everything from the first marked record on is marked now.
  const auto firstMarked = std::find_if(records_.begin(), records_.end(), [](const auto& item) {
    return item->OznacenoKOdstraneni != 0;
  });
  const auto removed = static_cast<std::int32_t>(records_.end() - firstMarked);
  records_.erase(firstMarked, records_.end());
  return removed;
}

// An empty code never clashes; ignorePosition keeps the edited record's own code from counting,
// and codes compare byte for byte.
bool TNMediaList::codeIsFree(std::string_view code, std::int32_t ignorePosition) const {
  if (code.empty()) {
    return true;
  }
  for (std::int32_t i = 0; i < count(); ++i) {
    if (i != ignorePosition && record(i).Kod.view() == code) {
      return false;
    }
  }
  return true;
}

// Numbers every record whose ID is 0 or below and marks the list modified without asking for a
// refresh. Once the counter reaches INT32_MAX the remaining records keep their ID.
std::int32_t TNMediaList::assignMissingIdentifiers() {
  std::int32_t assigned = 0;
  for (auto& item : records_) {
    if (item->ID > 0 || nextRecordId_ == INT32_MAX) {
      continue;
    }
    item->ID = nextRecordId_++;
    mark(false, true);
    ++assigned;
  }
  return assigned;
}

// Only sets flags, never clears them; a refresh also tells every tab to rebuild its entries.
void TNMediaList::mark(bool refresh, bool isModified) {
  if (isModified) {
    modified = true;
  }
  if (refresh) {
    refreshNeeded = true;
    for (auto& tab : tabs) {
      tab.needsRebuild = true;
    }
  }
}

bool TNMediaList::checkPassword(std::string_view password) const {
  return passwordverifier::matches(password_.view(), password);
}

// An empty password clears the stored value; otherwise only a verifier is stored. When none can be
// made, false is returned and the old value stays.
bool TNMediaList::setPassword(std::string_view password) {
  if (password.empty()) {
    password_.clear();
    return true;
  }
  const auto verifier = passwordverifier::make(password);
  if (!verifier) {
    return false;
  }
  return password_.assign(std::string_view(*verifier));
}

// An empty value or an existing verifier is passed on as it is; anything else gets a verifier made
// now, and false when that fails.
bool TNMediaList::passwordForWriting(TNString& stored) const {
  if (password_.empty() || passwordverifier::isVerifier(password_.view())) {
    stored.assign(password_);
    return true;
  }
  // An older file's password in plain text is never written back as it is.
  const auto verifier = passwordverifier::make(password_.view());
  return verifier && stored.assign(std::string_view(*verifier));
}

// Version 0 gives WrongVersion with the list untouched, and a cut-off header counts as damage. On
// damage, list and loans are reset and formatVersion keeps the file's version when it is known.
// PasswordRequired returns without a reset, so the header fields read so far stay.
TNMediaList::ReadResult TNMediaList::readFile(BinaryReader& in, std::string_view password,
                                              TNMediaPujcky& loans) {
  const int version = readHeader(in);
  if (version == 0) {
    return ReadResult::WrongVersion;
  }
  ReadResult result = ReadResult::Damaged;
  if (version > 0) {
    try {
      result = readBody(in, version, password, loans);
    } catch (const std::bad_alloc&) {
      result = ReadResult::Damaged;
    }
  }
  if (result == ReadResult::Damaged) {
    // Nothing half read stays behind.
    static_cast<void>(resetContent());
    static_cast<void>(loans.clear());
    if (version > 0) {
      formatVersion = version;
    }
  }
  return result;
}

TNMediaList::ReadResult TNMediaList::readBody(BinaryReader& in, int version,
                                              std::string_view password, TNMediaPujcky& loans) {
  if (!resetContent() || !loans.clear()) {
    return ReadResult::Damaged;
  }
  formatVersion = version;

  // The database header.
  const std::int32_t recordCount = in.i32();
  nextRecordId_ = in.i32();
  getText(in, appName, 8);
  created.readDateTime(in);
  lastSaved.readDateTime(in);
  getText(in, name, 8);
  getText(in, owner, 8);
  isProtected = in.flag();
  getText(in, password_, 8);
  if (!in.ok()) {
    return ReadResult::Damaged;
  }
  // The password is checked right after the database header, before the note and anything later is
  // read.
  if (isProtected && !checkPassword(password)) {
    return ReadResult::PasswordRequired;
  }
  getText(in, note, 16);
  if (version == 1) {
    // The one set of an old file is read past; the built-in sets replace it.
    TNSloupce old;
    if (!old.read(in)) {
      return ReadResult::Damaged;
    }
  } else {
    for (auto& set : columnSets) {
      if (!set.read(in)) {
        return ReadResult::Damaged;
      }
    }
  }
  const std::uint64_t minRecord = minRecordBytes(version);
  // canHold rejects a count the remaining bytes cannot hold at minRecord bytes each, before
  // anything is reserved for it.
  if (!in.ok() || recordCount < 0 ||
      !in.canHold(static_cast<std::uint64_t>(recordCount), minRecord)) {
    return ReadResult::Damaged;
  }

  // The lending register and the lookup lists.
  if (!loans.read(in, version) || !lookups.read(in, version)) {
    return ReadResult::Damaged;
  }

  // The records.
  if (!in.ok() || !in.canHold(static_cast<std::uint64_t>(recordCount), minRecord)) {
    return ReadResult::Damaged;
  }
  // The records' texts go into one arena instead of an allocation each; the records are
  // declared after it, so they go first.
  TextArena texts;
  std::vector<std::unique_ptr<TNMediaItem>> records;
  // Capped at kReserveLimit so a large but plausible count reserves little before records are
  // actually read.
  records.reserve(std::min<std::size_t>(static_cast<std::size_t>(recordCount), kReserveLimit));
  // Texts go into the arena only until the reset below; on any return before the move, arena and
  // records are destroyed here.
  in.setTextArena(&texts);
  bool complete = true;
  for (std::int32_t i = 0; i < recordCount && complete; ++i) {
    auto item = std::make_unique<TNMediaItem>();
    complete = item->read(in, version);
    records.push_back(std::move(item));
  }
  in.setTextArena(nullptr);
  // Nothing follows the last record: more bytes mean a count that does not fit the file.
  if (!complete || !in.ok() || in.remaining() != 0) {
    return ReadResult::Damaged;
  }
  // Only a complete read reaches the members; records_ is empty after resetContent, so the swap
  // just installs the records.
  texts_ = std::move(texts);
  records_.swap(records);
  // The counter is recomputed from the stored value and every record's ID, then records without a
  // positive ID get one, which marks the list modified.
  nextRecordId_ =
      nextIdentifier(nextRecordId_, records_, [](const auto& item) { return item->ID; });
  assignMissingIdentifiers();
  return ReadResult::Ok;
}

void TNMediaList::writeBody(BinaryWriter& out, TNMediaPujcky& loans, const TNDatumCas& saved,
                            const TNString& storedPassword) const {
  // Always writes kFormatVersion with every column set, whatever version was read. A failing part
  // ends the write early; callers see it through the writer's state.
  writeFileHeader(out, kMagic, kFormatVersion, kApplicationId);
  out.i32(count());
  out.i32(nextRecordId_);
  putText(out, appName, 8);
  created.writeDateTime(out);
  saved.writeDateTime(out);
  putText(out, name, 8);
  putText(out, owner, 8);
  out.flag(isProtected);
  putText(out, storedPassword, 8);
  putText(out, note, 16);
  for (const auto& set : columnSets) {
    if (!set.write(out)) {
      return;
    }
  }
  if (!loans.write(out) || !lookups.write(out)) {
    return;
  }
  for (const auto& item : records_) {
    if (!item->write(out, kFormatVersion)) {
      return;
    }
  }
}

bool TNMediaList::prepareWrite(const Clock& clock, TNDatumCas& saved,
                               TNString& storedPassword) const {
  // Fills only its outputs, so the list is unchanged until finishWrite; false means no verifier
  // could be made.
  saved.set(clock.now());
  saved.millisecond = 0;  // the file keeps whole seconds
  return passwordForWriting(storedPassword);
}

void TNMediaList::finishWrite(const TNDatumCas& saved, TNString&& storedPassword) {
  // Runs only after the bytes are written: the list now counts as kFormatVersion and keeps the
  // password form that was stored.
  lastSaved = saved;
  formatVersion = kFormatVersion;
  password_ = std::move(storedPassword);
}

bool TNMediaList::writeFile(BinaryWriter& out, TNMediaPujcky& loans, const Clock& clock) {
  TNDatumCas saved;
  TNString storedPassword;
  if (!prepareWrite(clock, saved, storedPassword)) {
    // Fails the writer too, so it reports the failure like a failed write.
    out.fail();
    return false;
  }
  writeBody(out, loans, saved, storedPassword);
  if (!out.ok()) {
    return false;
  }
  finishWrite(saved, std::move(storedPassword));
  return true;
}

void TNMediaList::swapContent(TNMediaList& other) noexcept {
  using std::swap;
  // The arena and the records that refer to it change places together.
  swap(texts_, other.texts_);
  swap(records_, other.records_);
  swap(password_, other.password_);
  swap(nextRecordId_, other.nextRecordId_);
  swap(order_, other.order_);
  swap(fileName, other.fileName);
  swap(restoredFrom, other.restoredFrom);
  swap(appName, other.appName);
  swap(name, other.name);
  swap(owner, other.owner);
  swap(note, other.note);
  swap(columnSets, other.columnSets);
  swap(workingColumns, other.workingColumns);
  swap(tabs, other.tabs);
  swap(lookups, other.lookups);
  swap(editLookups, other.editLookups);
  swap(editorCopy, other.editorCopy);
  swap(spareCopy, other.spareCopy);
  swap(formatVersion, other.formatVersion);
  swap(currentTab, other.currentTab);
  swap(created, other.created);
  swap(lastSaved, other.lastSaved);
  swap(spareDate, other.spareDate);
  swap(modified, other.modified);
  swap(refreshNeeded, other.refreshNeeded);
  swap(lastOpenFailed, other.lastOpenFailed);
  swap(loaded, other.loaded);
  swap(restoredCopyPending, other.restoredCopyPending);
  swap(isProtected, other.isProtected);
  swap(spareFlag, other.spareFlag);
}

TNMediaList::ReadResult TNMediaList::load(const std::filesystem::path& path,
                                          std::string_view password, TNMediaPujcky& loans) {
  auto in = FileReader::open(path);
  if (!in) {
    // A file that cannot be opened leaves list and loans untouched.
    return ReadResult::CannotOpen;
  }
  return readFile(*in, password, loans);
}

bool TNMediaList::save(const std::filesystem::path& path, TNMediaPujcky& loans, const Clock& clock,
                       std::string* error) {
  TNDatumCas saved;
  TNString storedPassword;
  if (!prepareWrite(clock, saved, storedPassword)) {
    if (error != nullptr) {
      *error = "the password verifier cannot be made";
    }
    return false;
  }
  // The list takes the new save time and password form only when commit succeeds; otherwise error,
  // when given, gets the writer's reason.
  AtomicFileWriter out(path);
  writeBody(out, loans, saved, storedPassword);
  if (!out.commit()) {
    if (error != nullptr) {
      *error = out.error();
    }
    return false;
  }
  finishWrite(saved, std::move(storedPassword));
  return true;
}

}  // namespace velmora
