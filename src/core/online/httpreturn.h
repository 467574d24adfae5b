#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/app/messageservice.h"
#include "core/online/tnweb.h"

// A request whose answer is a result code with a text for the user (ReturnCode, ReturnText).
namespace velmora::online {

// What the user is told about a result code.
struct ReturnMessage {
  std::string title;
  std::string text;
  MessageIcon icon = MessageIcon::None;
};

// -2 and -1: no connection; 1: the service's text as done; any other code: the service's text as
// an error. The service writes its text in code page 1250.
ReturnMessage returnMessage(int code, std::string_view resultText);

// Reads the result code of an answer (returnCodeOf), shows returnMessage when messages is given
// and hands the service's text (code page 1250) to resultText when given.
int readReturn(const std::string& answer, const TNWebData& data, MessageService* messages,
               std::string* resultText);

// Sends the address through the proxy and reads its result code (returnCodeOf). onBusy, when
// given, hears true before the request and false once it is over, before any message. messages,
// when given, shows returnMessage. The service's text (code page 1250) goes to resultText when
// given.
int httpReturn(const ProxySettings& proxy, std::string_view address, MessageService* messages,
               std::string* resultText, const std::function<void(bool)>& onBusy = {});

}  // namespace velmora::online
