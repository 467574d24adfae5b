/*
 * Scripted answers are taken first in, first out, and every request is recorded before the answer
 * is chosen, including requests answered by a cancel.
 */
#include "support/scriptedfiledialogs.h"

namespace velmora::test {

std::optional<FileDialogChoice> ScriptedFileDialogs::ask(const FileDialogRequest& request) {
  asked_.push_back(request);
  if (script_.empty()) {
    return std::nullopt;
  }
  auto next = script_.front();
  script_.pop_front();
  return next;
}

void ScriptedFileDialogs::choose(std::string path, int filterIndex) {
  script_.push_back(FileDialogChoice{std::move(path), filterIndex});
}

void ScriptedFileDialogs::cancel() {
  script_.push_back(std::nullopt);
}

}  // namespace velmora::test
