/*
 * Checks and stores the record editor's working copy. checkRecord requires a title and a code
 * unused by other records. stampRecord sets the creation date and change time. storeRecord copies
 * the record aside, appends a record when the index is outside the catalogue, then replaces the
 * target while keeping its identifier and loan link, holding the guard's locks around the changes.
 */
#include "core/editing/recordstore.h"

#include <new>
#include <utility>

#include "core/base/clock.h"
#include "core/catalogue/medialist.h"
#include "core/listview/recordguard.h"

namespace velmora::editing {

RecordCheck checkRecord(const TNMediaList& catalogue, std::string_view title, std::string_view code,
                        std::int32_t index) {
  if (title.empty()) {
    return RecordCheck::NoTitle;
  }
  // An index outside the catalogue becomes -1, so no record is excluded. Inside, the record's own
  // current code is not counted as taken.
  const std::int32_t ignored = catalogue.contains(index) ? index : -1;
  if (!catalogue.codeIsFree(code, ignored)) {
    return RecordCheck::CodeTaken;
  }
  return RecordCheck::Ok;
}

void stampRecord(TNMediaItem& working, bool isNew, const Clock& clock) {
  const CivilDateTime now = clock.now();
  if (isNew) {
    // A new record gets only the date of its creation, while the change stamp gets the full time.
    working.Vytvoreno.setDate(now);
  }
  working.Zmeneno.set(now);
}

std::int32_t storeRecord(TNMediaList& catalogue, const TNMediaItem& working, std::int32_t index,
                         RecordGuard& guard) {
  // The copy is made aside, so a record is never left half copied.
  TNMediaItem stored;
  try {
    if (!stored.copyFrom(working, true)) {
      return -1;
    }
  } catch (const std::bad_alloc&) {
    return -1;
  }
  std::int32_t position = index;
  if (!catalogue.contains(position)) {
    // The structure lock lasts only while the catalogue grows; it ends with this block.
    const RecordGuard::StructureLock noSearch = guard.lockStructure();
    position = catalogue.addRecord(working.Typ);
    if (position < 0) {
      return -1;
    }
  }
  TNMediaItem& target = catalogue.record(position);
  // The identifier and loan link come from the target, for a new record those addRecord gave it,
  // so the working copy's values never overwrite them.
  stored.ID = target.ID;
  stored.IDPujcky = target.IDPujcky;
  {
    const RecordGuard::ContentLock editing = guard.lockContent();
    target = std::move(stored);
  }
  catalogue.mark(true, true);
  return position;
}

}  // namespace velmora::editing
