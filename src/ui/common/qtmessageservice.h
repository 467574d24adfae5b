#pragma once

#include "core/app/messageservice.h"

class QWidget;

namespace velmora::ui {

// Message boxes as QMessageBox, parented to the active window.
class QtMessageService final : public MessageService {
 public:
  MessageAnswer show(std::string_view title, std::string_view text, MessageIcon icon,
                     MessageButtons buttons) override;
};

}  // namespace velmora::ui
