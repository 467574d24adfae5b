#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/app/filedialogs.h"

namespace velmora::test {

// Records every file dialog asked for and answers from a script; without a scripted answer the
// user cancels.
class ScriptedFileDialogs final : public FileDialogs {
 public:
  std::optional<FileDialogChoice> ask(const FileDialogRequest& request) override;

  // The next dialog returns this path (with the filter index).
  void choose(std::string path, int filterIndex = 1);
  // The next dialog is cancelled.
  void cancel();

  [[nodiscard]] const std::vector<FileDialogRequest>& asked() const { return asked_; }
  [[nodiscard]] bool scriptUsedUp() const { return script_.empty(); }

 private:
  std::deque<std::optional<FileDialogChoice>> script_;
  std::vector<FileDialogRequest> asked_;
};

}  // namespace velmora::test
