/*
 * Turns one service request into a result code and a message. httpReturn sends the address while
 * the busy callback is on, then readReturn takes the code from returnCodeOf, shows returnMessage
 * when a message service is given and hands back the service's raw text.
 */
#include "core/online/httpreturn.h"

#include "core/app/documentfiles.h"
#include "core/online/httpsend.h"
#include "protocol/cp1250.h"

namespace velmora::online {

namespace {

constexpr std::string_view kNoConnectionEnd =
    ")!\nZkontrolujte, zda jste připojeni k internetu a opakujte akci.";

}  // namespace

ReturnMessage returnMessage(int code, std::string_view resultText) {
  // Example: code -2 gives "...navázat (-2)!" followed by the hint to check the internet
  // connection.
  if (code == -2 || code == -1) {
    std::string text = "Spojení se serverem se nepodařilo navázat (";
    text += std::to_string(code);
    text += kNoConnectionEnd;
    return {"Chyba", std::move(text), MessageIcon::Error};
  }
  if (code == 1) {
    return {"Dokončeno", cp1250::toUtf8(resultText), MessageIcon::None};
  }
  return {"Chyba", cp1250::toUtf8(resultText), MessageIcon::Error};
}

int readReturn(const std::string& answer, const TNWebData& data, MessageService* messages,
               std::string* resultText) {
  std::string text;
  const int code = returnCodeOf(answer, data, &text);
  if (messages != nullptr) {
    const ReturnMessage message = returnMessage(code, text);
    messages->show(message.title, message.text, message.icon, MessageButtons::Ok);
  }
  if (resultText != nullptr) {
    *resultText = std::move(text);
  }
  return code;
}

int httpReturn(const ProxySettings& proxy, std::string_view address, MessageService* messages,
               std::string* resultText, const std::function<void(bool)>& onBusy) {
  std::string answer;
  TNWebData data;
  {
    const BusyScope busy(onBusy);
    answer = httpSend(proxy, address, &data);
  }
  return readReturn(answer, data, messages, resultText);
}

}  // namespace velmora::online
