/*
 * Records each message box, then answers from the queue in order; with the queue empty, Ok and
 * OkCancel boxes get Ok and every other button set gets Yes.
 */
#include "support/scriptedmessages.h"

namespace velmora::test {

MessageAnswer ScriptedMessages::show(std::string_view title, std::string_view text,
                                     MessageIcon icon, MessageButtons buttons) {
  shown_.push_back(Shown{std::string(title), std::string(text), icon, buttons});
  if (!script_.empty()) {
    const MessageAnswer next = script_.front();
    script_.pop_front();
    return next;
  }
  return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                              : MessageAnswer::Yes;
}

}  // namespace velmora::test
