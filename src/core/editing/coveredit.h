#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/coverstore.h"
#include "core/catalogue/mediaobaly.h"
#include "core/catalogue/recordspan.h"

namespace velmora::editing {

// The cover pictures of one record while the editor works on a copy of it. A picture the user
// adds is copied into the covers folder at once, but no file is deleted before the edit ends:
// a confirmed edit deletes the files the record had or gained that it no longer uses, a cancelled
// edit the files it added; either only when no record of the catalogue uses the file (duplicated
// records share their pictures). So a cancelled edit leaves the stored record's covers and files
// exactly as they were.
class CoverEdit {
 public:
  CoverEdit(const CoverStore& store, std::filesystem::path folder);

  // The edit starts on these covers (the stored record's; none for a new record).
  void begin(const TNMediaObaly& stored);

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  // Copies the picture into the covers folder as the cover's picture with a new thumbnail. The
  // cover's previous file stays until the edit ends.
  [[nodiscard]] CoverStore::Result addPicture(TNMediaObal& cover,
                                              const std::filesystem::path& source);

  // After the working copy was stored into the catalogue.
  void confirmed(RecordSpan records);
  // After the working copy was thrown away.
  void cancelled(RecordSpan records);

  // The file names (code page 1250) the edit may leave unused: those the stored record had and
  // those added since begin().
  [[nodiscard]] const std::vector<std::string>& storedFiles() const { return stored_; }
  [[nodiscard]] const std::vector<std::string>& addedFiles() const { return added_; }

 private:
  void deleteUnused(const std::vector<std::string>& names, RecordSpan records) const;

  const CoverStore& store_;
  std::filesystem::path folder_;
  std::vector<std::string> stored_;
  std::vector<std::string> added_;
};

}  // namespace velmora::editing
