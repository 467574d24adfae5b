#pragma once

#include <string_view>

namespace velmora {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A message box: the program's Czech texts go in (UTF-8), the user's answer comes back. Closing
// the box without a choice answers Cancel (or No where there is no Cancel).
class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual MessageAnswer show(std::string_view title, std::string_view text, MessageIcon icon,
                             MessageButtons buttons) = 0;

  void error(std::string_view title, std::string_view text) {
    show(title, text, MessageIcon::Error, MessageButtons::Ok);
  }
  void information(std::string_view title, std::string_view text) {
    show(title, text, MessageIcon::Information, MessageButtons::Ok);
  }
};

}  // namespace velmora
