#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "core/base/binarywriter.h"

namespace velmora {

// Writes a file by way of a temporary sibling. The target is replaced only by commit(), once the
// new bytes are flushed and synced; a failed or abandoned write leaves the previous file exactly
// as it was and removes the temporary. Where the file system allows, the temporary has no name
// until commit() (O_TMPFILE), so a process killed while writing leaves nothing behind; a named
// temporary that a killed process did leave (".<name>.tmp-<pid>-...") is removed at the next
// write of the same target.
//
// The program's files hold personal data, password verifiers and sealed passwords, so a new
// file is readable by its owner alone unless the caller asks for more.
class AtomicFileWriter final : public BinaryWriter {
 public:
  static constexpr unsigned kPrivate = 0600;

  // mode is the permission of a new file (the umask applies). A replaced file keeps its own
  // permission where that is stricter: it gets the bits both allow, so a 0644 file written with
  // 0600 becomes 0600 and a 0400 one stays 0400.
  explicit AtomicFileWriter(std::filesystem::path target, unsigned mode = kPrivate);
  ~AtomicFileWriter() override;

  [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
  // Flushes, syncs, renames over the target and syncs the folder. False on any failure, with
  // error() telling what went wrong; the target is then untouched.
  [[nodiscard]] bool commit();
  // As commit(), but the file takes its name only when no file of that name exists: an existing
  // one is never replaced (false, the error says so, and alreadyExists() is set).
  [[nodiscard]] bool commitNew();
  [[nodiscard]] bool alreadyExists() const { return alreadyExists_; }
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const std::filesystem::path& target() const { return target_; }

 protected:
  bool writeRaw(const void* src, std::size_t n) override;

 private:
  [[nodiscard]] bool finish(bool replace);
  bool flushBuffer();
  bool nameUnnamed();
  void noteError(const char* what, int err);
  void discard();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
  bool alreadyExists_ = false;
};

// Removes the temporaries of target that writers no longer running left behind.
void removeStaleTemporaries(const std::filesystem::path& target);

// Writes the whole of bytes to path atomically; false (with the reason in error) on failure.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path, const void* bytes,
                                       std::size_t size, std::string* error = nullptr,
                                       unsigned mode = AtomicFileWriter::kPrivate);

// Streams the rest of source into path in blocks (memory stays bounded whatever the size) and
// replaces path only when every byte was read and written; false on any failure, and the previous
// file at path stays exactly as it was.
[[nodiscard]] bool copyStreamAtomically(std::istream& source, const std::filesystem::path& path,
                                        std::string* error = nullptr);
// The same for a whole file; false also when source cannot be opened or is not a regular file.
// The copy is private (0600) whatever the source allows: copies are backups and covers.
[[nodiscard]] bool copyFileAtomically(const std::filesystem::path& source,
                                      const std::filesystem::path& path,
                                      std::string* error = nullptr);

// Creates the folder and any missing folder above it readable by the owner alone (0700); folders
// that exist keep their permissions. False when the folder does not exist afterwards.
[[nodiscard]] bool makePrivateFolders(const std::filesystem::path& folder);

}  // namespace velmora
