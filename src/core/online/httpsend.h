#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "core/online/tnweb.h"

namespace velmora {
class TNSetup;
}  // namespace velmora

// The two ways the program talks to the web service: send and parse, or send and read a result
// code with its text.
namespace velmora::online {

// The proxy the settings name (Proxy_Pouzivat, Proxy_Host, Proxy_Port, Proxy_Overovat,
// Proxy_User, Proxy_Pass). Read it on the thread that owns the settings and hand the copy on.
ProxySettings proxyFromSettings(const TNSetup& setup);

// One request through the proxy: the answer text (empty when nothing came), parsed into target
// when one is given. stop, when given, cuts a request short at the program's close.
std::string httpSend(const ProxySettings& proxy, std::string_view address, TNWebData* target,
                     const std::atomic<bool>* stop = nullptr,
                     const RequestLimits& limits = RequestLimits());

// The result code of an answer: -2 for an empty answer (no connection), the number of
// "ReturnCode", or -1 without it; "ReturnText", when present, goes to text.
int returnCodeOf(const std::string& answer, const TNWebData& data, std::string* text);

}  // namespace velmora::online
