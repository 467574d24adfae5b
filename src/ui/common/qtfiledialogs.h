#pragma once

#include "core/app/filedialogs.h"

namespace velmora::ui {

// The file dialogs of Qt, over the active window.
class QtFileDialogs final : public FileDialogs {
 public:
  std::optional<FileDialogChoice> ask(const FileDialogRequest& request) override;
};

}  // namespace velmora::ui
