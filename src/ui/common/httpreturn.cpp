/*
 * Sends one request to the service on a worker through RequestProgress, then reads the result code
 * from the answer.
 */
#include "ui/common/httpreturn.h"

#include "core/app/appobjects.h"
#include "core/online/httpreturn.h"
#include "core/online/httpsend.h"
#include "ui/common/requestprogress.h"

namespace velmora::ui {

std::optional<int> httpReturn(QWidget* window, const Services& services, std::string_view address,
                              const QString& waitingFor, bool showMessages,
                              std::string* resultText) {
  // Read here: the settings belong to this thread.
  const online::ProxySettings proxy = online::proxyFromSettings(services.objects.setup);
  const std::string request(address);
  std::string answer;
  online::TNWebData data;
  // The lambda fills answer and data by reference on the worker; this function reads them only
  // after run returns true.
  if (!RequestProgress::run(window, waitingFor, [&](const std::atomic<bool>& stop) {
        answer = online::httpSend(proxy, request, &data, &stop);
      })) {
    // A false from run means the user cancelled, so no code is read and nothing is shown.
    return std::nullopt;
  }
  // A null message sink makes readReturn show nothing.
  return online::readReturn(answer, data, showMessages ? &services.messages : nullptr, resultText);
}

}  // namespace velmora::ui
