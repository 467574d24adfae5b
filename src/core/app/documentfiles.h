#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

class MessageService;

// What the catalogue and the contacts share when they open, save and ask about their files.

// An existing regular file this user can read.
[[nodiscard]] bool readableFile(const std::string& path);
// The file name without its folder.
[[nodiscard]] std::string fileNamePart(std::string_view path);

enum class SaveAnswer { Save, DontSave, Cancel };
// Yes, No or Cancel to a question whether to save.
[[nodiscard]] SaveAnswer askToSave(MessageService& messages, std::string_view title,
                                   std::string_view text);

// Asks whether to save changes before they are replaced: after Yes, what save says (changes the
// user wanted kept are not dropped when their save did not happen); after No, true; after
// Cancel, false.
[[nodiscard]] bool askToSaveFirst(MessageService& messages, std::string_view title,
                                  std::string_view text, const std::function<bool()>& save);

// Tells the window (onBusy, may be empty) while a file is read or written; it ends before any
// message is shown.
class BusyScope {
 public:
  explicit BusyScope(const std::function<void(bool)>& onBusy);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  const std::function<void(bool)>& onBusy_;
};

}  // namespace velmora
