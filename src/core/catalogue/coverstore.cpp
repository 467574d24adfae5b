/*
 * Places cover pictures in a catalogue's covers folder and turns them into JPEG thumbnails kept in
 * the cover's Nahled. addPicture takes an unused name by creating the file exclusively, copies the
 * source into it, records the name in Soubor and calls makeThumbnail; whenever a step fails it
 * deletes the copy and clears both fields. Every path built from a stored name goes through
 * coverFile, which accepts only a plain name and converts it from code page 1250 to UTF-8.
 * removeCover drops a cover from its list and deletes the file unless the caller's check reports
 * another use.
 */
#include "core/catalogue/coverstore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

#include "core/base/atomicfile.h"
#include "core/base/clock.h"
#include "core/base/messagetext.h"
#include "protocol/cp1250.h"

namespace velmora {
namespace {

constexpr std::string_view kMissingMessage = "Chyba při načítání obalu!\nSoubor %s neexistuje!";
constexpr std::string_view kNotAPictureMessage =
    "Chyba při načítání obalu!\nSoubor %s neobsahuje obrázek JPEG!";
constexpr std::string_view kNoMemoryMessage =
    "Nedostatek paměti pro zpracování příkazu (1)!\nUkončete některé programy a opakujte akci.";

// Takes the name for us alone: an existing file of that name is never touched.
enum class Reserve { Taken, Exists, Failed };
// O_EXCL makes creation fail with EEXIST when the name already exists, so a file that another
// cover owns is never opened for writing; the empty 0600 file only holds the name until the copy
// is written to it.
Reserve reserve(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return errno == EEXIST ? Reserve::Exists : Reserve::Failed;
  }
  ::close(fd);
  return Reserve::Taken;
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() separates a read error from the normal end of file, which sets only eof and fail.
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::filesystem::path CoverStore::coversFolder(const std::filesystem::path& catalogueFile,
                                               bool portable,
                                               const std::filesystem::path& userDataFolder) {
  // For example /data/filmy.kat gives /data/obaly_filmy.kat; an empty path has an empty file name,
  // so it gives a folder named obaly_ alone.
  const std::string name = std::string(kFolderPrefix) + catalogueFile.filename().string();
  if (catalogueFile.empty() || portable) {
    return userDataFolder / name;
  }
  return catalogueFile.parent_path() / name;
}

std::filesystem::path CoverStore::coversFolderOfCopy(const std::filesystem::path& copyPath,
                                                     const std::filesystem::path& catalogueFile) {
  return copyPath.parent_path() / (std::string(kFolderPrefix) + catalogueFile.filename().string());
}

bool CoverStore::ensureFolder(const std::filesystem::path& folder) {
  return makePrivateFolders(folder);
}

bool CoverStore::isPlainFileName(std::string_view name) {
  // The separator set is built with an explicit length of 3 so that the zero byte belongs to it; a
  // literal alone would end at that byte.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<std::filesystem::path> CoverStore::coverFile(const std::filesystem::path& folder,
                                                           const TNString& name) {
  if (!isPlainFileName(name.view())) {
    return std::nullopt;
  }
  return folder / cp1250::toUtf8(name.view());
}

ImageCodec::Size CoverStore::fitToSide(ImageCodec::Size source, std::int32_t side) {
  if (source.width <= 0 || source.height <= 0 || side <= 0) {
    return {};
  }
  // Products are taken in 64 bits, so side times a large dimension cannot overflow. For 400 by 300
  // and side 135 the height is 135*300/400 = 101.25, truncated to 101; for 10000 by 10 the result
  // would be 0 and is raised to 1.
  const auto scaledSide = [side](std::int64_t along, std::int64_t across) {
    // A very long, thin picture would otherwise get a side of no pixels.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(side * along / across, 1, side));
  };
  if (source.width < source.height) {
    return {scaledSide(source.width, source.height), side};
  }
  return {side, scaledSide(source.height, source.width)};
}

std::string CoverStore::message(Result result, std::string_view fileName) {
  switch (result) {
    // A name that is not plain is reported like a missing file.
    case Result::UnsafeName:
    case Result::FileMissing:
      return withName(kMissingMessage, fileName);
    case Result::NotAPicture:
      return withName(kNotAPictureMessage, fileName);
    case Result::NoMemory:
      return std::string(kNoMemoryMessage);
    default:
      return {};
  }
}

bool CoverStore::usedByAnyRecord(RecordSpan records, const TNString& name) {
  return std::any_of(records.begin(), records.end(), [&name](const auto& record) {
    // Null record pointers in the span are skipped.
    return record != nullptr &&
           std::any_of(record->Obaly.begin(), record->Obaly.end(),
                       [&name](const TNMediaObal& cover) { return cover.Soubor == name; });
  });
}

CoverStore::Result CoverStore::addPicture(const std::filesystem::path& folder, TNMediaObal& cover,
                                          const std::filesystem::path& source) const {
  const auto fail = [&cover](Result result) {
    cover.Soubor.clear();
    cover.Nahled.clear();
    return result;
  };
  std::ifstream in(source, std::ios::binary);
  // The source is opened before the folder is made, so a missing source creates nothing.
  if (!in) {
    return fail(Result::CannotOpenSource);
  }
  if (!ensureFolder(folder)) {
    return fail(Result::NoFolder);
  }
  const std::int64_t now = secondsSince1970(clock_.now());
  std::string name;
  std::filesystem::path target;
  Reserve reserved = Reserve::Exists;
  // Names count up from the current second: if img5000.jpg exists, img5001.jpg is tried next, for
  // up to kNameAttempts names; any error other than an existing name ends the loop at once.
  for (int attempt = 0; attempt < kNameAttempts && reserved == Reserve::Exists; ++attempt) {
    name = "img" + std::to_string(now + attempt) + ".jpg";
    target = folder / name;
    reserved = reserve(target);
  }
  if (reserved != Reserve::Taken) {
    return fail(Result::CopyFailed);
  }
  std::error_code ignored;
  // The copy targets the reserved name; on failure that file is removed so that no empty file is
  // left holding the name.
  if (!copyStreamAtomically(in, target)) {
    std::filesystem::remove(target, ignored);
    return fail(Result::CopyFailed);
  }
  if (!cover.Soubor.assign(std::string_view(name))) {
    std::filesystem::remove(target, ignored);
    return fail(Result::NoMemory);
  }
  const Result made = makeThumbnail(folder, cover);
  if (made != Result::Ok) {
    // The copy is of no use without its thumbnail, and nothing refers to it.
    std::filesystem::remove(target, ignored);
    return fail(made);
  }
  return Result::Ok;
}

CoverStore::Result CoverStore::makeThumbnail(const std::filesystem::path& folder,
                                             TNMediaObal& cover) const {
  const std::optional<std::filesystem::path> file = coverFile(folder, cover.Soubor);
  if (!file) {
    return Result::UnsafeName;
  }
  std::error_code error;
  // The error_code form reports a missing or unreadable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(*file, error)) {
    return Result::FileMissing;
  }
  // Reading the whole file and decoding it may allocate; running out of memory there becomes
  // NoMemory instead of an exception.
  try {
    const std::optional<std::string> bytes = readWhole(*file);
    if (!bytes) {
      return Result::FileMissing;
    }
    const std::unique_ptr<ImageCodec::Image> picture = codec_.decodeJpeg(*bytes);
    if (picture == nullptr) {
      return Result::NotAPicture;
    }
    const std::unique_ptr<ImageCodec::Image> small =
        codec_.scaled(*picture, fitToSide(picture->size(), kThumbnailSide));
    if (small == nullptr) {
      return Result::NotAPicture;
    }
    const std::optional<std::string> jpeg = codec_.encodeJpeg(*small, kThumbnailQuality);
    if (!jpeg) {
      return Result::NoMemory;
    }
    if (!cover.Nahled.assign(std::string_view(*jpeg))) {
      return Result::NoMemory;
    }
  } catch (const std::bad_alloc&) {
    return Result::NoMemory;
  }
  return Result::Ok;
}

std::unique_ptr<ImageCodec::Image> CoverStore::decodeForDisplay(const TNMediaObal& cover,
                                                                std::int32_t side) const {
  // Only the stored thumbnail is decoded; the cover's file in the folder is not read.
  if (cover.Nahled.empty()) {
    return nullptr;
  }
  const std::unique_ptr<ImageCodec::Image> picture = codec_.decodeJpeg(cover.Nahled.view());
  if (picture == nullptr) {
    return nullptr;
  }
  return codec_.scaled(*picture, fitToSide(picture->size(), side));
}

bool CoverStore::removeCover(const std::filesystem::path& folder, TNMediaObaly& covers,
                             int position,
                             const std::function<bool(const TNString&)>& usedElsewhere) const {
  if (!covers.contains(position)) {
    return false;
  }
  // The name is copied first so that it outlives the list entry that remove takes away.
  TNString name;
  name.assign(covers[position].Soubor);
  covers.remove(position);
  const std::optional<std::filesystem::path> file = coverFile(folder, name);
  // Without usedElsewhere no other use is assumed and the file is deleted; a delete error is
  // ignored and the result stays true.
  if (file && !(usedElsewhere && usedElsewhere(name))) {
    std::error_code ignored;
    std::filesystem::remove(*file, ignored);
  }
  return true;
}

}  // namespace velmora
