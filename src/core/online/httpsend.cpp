/*
 * Copies the proxy settings out of TNSetup and wraps TNWeb for one request; returnCodeOf then
 * reads the ReturnCode and ReturnText items of the parsed answer.
 */
#include "core/online/httpsend.h"

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"

namespace velmora::online {

ProxySettings proxyFromSettings(const TNSetup& setup) {
  ProxySettings proxy;
  proxy.use = setup.getYesNo(keys::Proxy_Pouzivat);
  proxy.host = setup.getText(keys::Proxy_Host).str();
  proxy.port = setup.getText(keys::Proxy_Port).str();
  proxy.authenticate = setup.getYesNo(keys::Proxy_Overovat);
  proxy.user = setup.getText(keys::Proxy_User).str();
  proxy.password = setup.getText(keys::Proxy_Pass).str();
  return proxy;
}

std::string httpSend(const ProxySettings& proxy, std::string_view address, TNWebData* target,
                     const std::atomic<bool>* stop, const RequestLimits& limits) {
  TNWeb web;
  web.setProxy(proxy);
  web.setLimits(limits);
  web.setStopFlag(stop);
  // Parsing is asked for only when a target is given; on failure the target is reset, so the
  // caller never reads an earlier answer.
  if (web.send(address, target != nullptr) != TNWeb::kOk) {
    if (target != nullptr) {
      *target = TNWebData();
    }
    return {};
  }
  if (target != nullptr) {
    *target = web.parsed();
  }
  return web.answer();
}

int returnCodeOf(const std::string& answer, const TNWebData& data, std::string* text) {
  // An empty answer is tested first, so it gives -2 whatever data holds.
  if (answer.empty()) {
    return -2;
  }
  // ReturnText is copied even when ReturnCode is missing and the result is -1.
  if (const TNWebDataItem* returned = data.item("ReturnText"); returned != nullptr && text) {
    *text = returned->text.str();
  }
  const TNWebDataItem* code = data.item("ReturnCode");
  return code == nullptr ? -1 : code->number;
}

}  // namespace velmora::online
