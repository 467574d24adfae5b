/*
 * Maps the proxy values and the last detected host and port onto TNSetup keys, reading and writing
 * the settings on every call. The booleans are stored as the numbers 1 and 0 of yes/no settings.
 */
#include "core/online/proxysettingsstore.h"

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"

namespace velmora::online {

ProxyValues SetupProxyStore::proxy() const {
  ProxyValues values;
  values.use = setup_.getYesNo(keys::Proxy_Pouzivat);
  values.host = setup_.getText(keys::Proxy_Host).str();
  values.port = setup_.getText(keys::Proxy_Port).str();
  values.authenticate = setup_.getYesNo(keys::Proxy_Overovat);
  return values;
}

void SetupProxyStore::setProxy(const ProxyValues& values) {
  setup_.setNumber(keys::Proxy_Pouzivat, values.use ? 1 : 0, TNSetup::YesNo);
  setup_.setText(keys::Proxy_Host, values.host, TNSetup::Text);
  setup_.setText(keys::Proxy_Port, values.port, TNSetup::Text);
  setup_.setNumber(keys::Proxy_Overovat, values.authenticate ? 1 : 0, TNSetup::YesNo);
}

// The found values have their own keys, so a detection alone does not change the proxy the
// requests use.
FoundProxy SetupProxyStore::found() const {
  return {setup_.getText(keys::Docasne_Proxy_Host).str(),
          setup_.getText(keys::Docasne_Proxy_Port).str()};
}

void SetupProxyStore::setFound(const FoundProxy& found) {
  setup_.setText(keys::Docasne_Proxy_Host, found.host, TNSetup::Text);
  setup_.setText(keys::Docasne_Proxy_Port, found.port, TNSetup::Text);
}

}  // namespace velmora::online
