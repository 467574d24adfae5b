#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/catalogue/imagecodec.h"
#include "core/catalogue/mediaobaly.h"
#include "core/catalogue/recordspan.h"

namespace velmora {

class Clock;

// The covers folder of a catalogue and the pictures in it: adding a picture, making the
// thumbnail that travels inside the catalogue file, decoding it for display and removing a
// cover. A cover's file name comes from the catalogue file, so it is used only when it is a
// plain name inside the covers folder: nothing outside that folder is ever opened or deleted.
class CoverStore {
 public:
  static constexpr std::int32_t kThumbnailSide = 135;
  static constexpr int kThumbnailQuality = 80;
  static constexpr std::int32_t kDisplaySide = 135;  // editor and preview pane
  static constexpr std::int32_t kListSide = 40;      // the list's preview column
  static constexpr std::string_view kFolderPrefix = "obaly_";
  // Names tried after the current second's is taken.
  static constexpr int kNameAttempts = 1000;

  enum class Result {
    Ok,
    CannotOpenSource,
    NoFolder,     // the covers folder cannot be created
    CopyFailed,   // no free name, or the copy could not be written
    UnsafeName,   // the cover's file name is not a plain name inside the folder
    FileMissing,  // the cover's file does not exist
    NotAPicture,  // the file holds no JPEG picture
    NoMemory,
  };

  static constexpr std::string_view kErrorTitle = "Chyba";

  // The covers folder: "obaly_" and the catalogue's file name, beside the catalogue or, in
  // portable mode, in the user's data folder. A catalogue never saved has the folder "obaly_"
  // in the user's data folder.
  [[nodiscard]] static std::filesystem::path coversFolder(
      const std::filesystem::path& catalogueFile, bool portable,
      const std::filesystem::path& userDataFolder);
  // The covers folder that belongs to a copy of the catalogue (a backup): in the copy's folder,
  // named after the current catalogue.
  [[nodiscard]] static std::filesystem::path coversFolderOfCopy(
      const std::filesystem::path& copyPath, const std::filesystem::path& catalogueFile);
  // Creates the folder when missing, for the user alone (0700); false when it cannot.
  [[nodiscard]] static bool ensureFolder(const std::filesystem::path& folder);

  // Whether a stored file name (code page 1250) is a plain name: not empty, no folder
  // separator, not "." or "..", no zero byte.
  [[nodiscard]] static bool isPlainFileName(std::string_view name);
  // The cover file's path inside the folder, or nothing for a name that is not plain.
  [[nodiscard]] static std::optional<std::filesystem::path> coverFile(
      const std::filesystem::path& folder, const TNString& name);

  // The size that fits the longer side to the given side, keeping the proportions (truncated),
  // never below one pixel.
  [[nodiscard]] static ImageCodec::Size fitToSide(ImageCodec::Size source, std::int32_t side);

  // The message box text for a result, naming the file (UTF-8), or empty when the result has
  // none.
  [[nodiscard]] static std::string message(Result result, std::string_view fileName);

  // Whether any record's cover uses the file name.
  [[nodiscard]] static bool usedByAnyRecord(RecordSpan records, const TNString& name);

  CoverStore(const ImageCodec& codec, const Clock& clock) : codec_(codec), clock_(clock) {}

  // Copies the picture into the covers folder under a name no other file has ("img", the
  // current time in seconds and ".jpg", the next number while taken) and makes the thumbnail.
  // On failure the cover has neither file name nor thumbnail and no copy is left behind.
  [[nodiscard]] Result addPicture(const std::filesystem::path& coversFolder, TNMediaObal& cover,
                                  const std::filesystem::path& source) const;
  // Rebuilds Nahled from the cover's file: longer side 135, JPEG quality 80, in memory.
  [[nodiscard]] Result makeThumbnail(const std::filesystem::path& coversFolder,
                                     TNMediaObal& cover) const;
  // The thumbnail decoded and scaled to fit the side; nothing without a thumbnail.
  [[nodiscard]] std::unique_ptr<ImageCodec::Image> decodeForDisplay(const TNMediaObal& cover,
                                                                    std::int32_t side) const;
  // Removes the cover from the list and deletes its file, unless usedElsewhere says another
  // cover still uses it (a duplicated record, or the stored record while the editor works on a
  // copy). False for a position outside the list.
  bool removeCover(const std::filesystem::path& coversFolder, TNMediaObaly& covers, int position,
                   const std::function<bool(const TNString&)>& usedElsewhere = {}) const;

 private:
  const ImageCodec& codec_;
  const Clock& clock_;
};

}  // namespace velmora
