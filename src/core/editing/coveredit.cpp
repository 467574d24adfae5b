/*
 * Tracks the cover picture files of one record during an edit. begin records the file names the
 * stored record had. addPicture copies each new picture through the CoverStore and records its
 * name. Exactly one of confirmed or cancelled then ends the edit, deleting from those lists the
 * files no catalogue record still uses and clearing both lists for the next begin.
 */
#include "core/editing/coveredit.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace velmora::editing {
namespace {

// Empty names and names already listed are skipped, so each file is checked only once at the end.
void remember(std::vector<std::string>& names, const TNString& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name.view()) == names.end()) {
    names.emplace_back(name.view());
  }
}

}  // namespace

CoverEdit::CoverEdit(const CoverStore& store, std::filesystem::path folder)
    : store_(store), folder_(std::move(folder)) {}

void CoverEdit::begin(const TNMediaObaly& stored) {
  stored_.clear();
  added_.clear();
  for (const TNMediaObal& cover : stored) {
    remember(stored_, cover.Soubor);
  }
}

CoverStore::Result CoverEdit::addPicture(TNMediaObal& cover, const std::filesystem::path& source) {
  TNMediaObal replacement;
  // The picture goes into a fresh cover, so on failure the edited cover keeps its file and
  // thumbnail. On success only those two fields are taken over.
  const CoverStore::Result result = store_.addPicture(folder_, replacement, source);
  if (result == CoverStore::Result::Ok) {
    remember(added_, replacement.Soubor);
    cover.Soubor = std::move(replacement.Soubor);
    cover.Nahled = std::move(replacement.Nahled);
  }
  return result;
}

void CoverEdit::confirmed(RecordSpan records) {
  deleteUnused(stored_, records);
  deleteUnused(added_, records);
  stored_.clear();
  added_.clear();
}

void CoverEdit::cancelled(RecordSpan records) {
  // Files of the stored record are not considered, since the discarded copy never changed them on
  // disk.
  deleteUnused(added_, records);
  stored_.clear();
  added_.clear();
}

void CoverEdit::deleteUnused(const std::vector<std::string>& names, RecordSpan records) const {
  for (const std::string& name : names) {
    const TNString stored(name);
    if (CoverStore::usedByAnyRecord(records, stored)) {
      continue;
    }
    // Only a plain name inside the covers folder is ever deleted.
    if (const auto file = CoverStore::coverFile(folder_, stored)) {
      // The error_code overload keeps a file that cannot be removed from throwing; that file is
      // simply left in place.
      std::error_code ignored;
      std::filesystem::remove(*file, ignored);
    }
  }
}

}  // namespace velmora::editing
