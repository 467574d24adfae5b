#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/app/messageservice.h"

namespace velmora::test {

// Records every message box and answers from a script; without a scripted answer it takes the
// first button's answer (OK or Yes).
class ScriptedMessages final : public MessageService {
 public:
  struct Shown {
    std::string title;
    std::string text;
    MessageIcon icon;
    MessageButtons buttons;
  };

  MessageAnswer show(std::string_view title, std::string_view text, MessageIcon icon,
                     MessageButtons buttons) override;

  void answer(MessageAnswer next) { script_.push_back(next); }
  [[nodiscard]] const std::vector<Shown>& shown() const { return shown_; }
  [[nodiscard]] bool scriptUsedUp() const { return script_.empty(); }
  void clear() { shown_.clear(); }

 private:
  std::deque<MessageAnswer> script_;
  std::vector<Shown> shown_;
};

}  // namespace velmora::test
