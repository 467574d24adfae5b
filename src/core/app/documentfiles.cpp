/*
 * Helpers shared by the file commands: checking a path before reading, taking the file name off a
 * path, turning a Yes/No/Cancel message into a save decision, and a scope that reports busy on
 * entry and idle on exit.
 */
#include "core/app/documentfiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/app/messageservice.h"

namespace velmora {

bool readableFile(const std::string& path) {
  std::error_code error;
  // The error_code overload returns false instead of throwing for a missing path; opening the
  // stream then checks that the file can be read.
  if (!std::filesystem::is_regular_file(path, error)) {
    return false;
  }
  const std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

std::string fileNamePart(std::string_view path) {
  return std::filesystem::path(path).filename().string();
}

SaveAnswer askToSave(MessageService& messages, std::string_view title, std::string_view text) {
  switch (messages.show(title, text, MessageIcon::Question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return SaveAnswer::Save;
    case MessageAnswer::No:
      return SaveAnswer::DontSave;
    // Ok and Cancel both end up as Cancel, so any answer other than Yes or No stops the caller.
    case MessageAnswer::Ok:
    case MessageAnswer::Cancel:
      break;
  }
  return SaveAnswer::Cancel;
}

bool askToSaveFirst(MessageService& messages, std::string_view title, std::string_view text,
                    const std::function<bool()>& save) {
  switch (askToSave(messages, title, text)) {
    case SaveAnswer::Save:
      return save();
    case SaveAnswer::DontSave:
      return true;
    case SaveAnswer::Cancel:
      break;
  }
  return false;
}

// onBusy_ is held by reference, so the callback must outlive the scope; the callback is read again
// at destruction.
BusyScope::BusyScope(const std::function<void(bool)>& onBusy) : onBusy_(onBusy) {
  if (onBusy_) {
    onBusy_(true);
  }
}

BusyScope::~BusyScope() {
  if (onBusy_) {
    onBusy_(false);
  }
}

}  // namespace velmora
