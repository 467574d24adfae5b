#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/online/webdata.h"

namespace velmora::online {

// The proxy a request goes through, as the settings keep it.
struct ProxySettings {
  bool use = false;
  std::string host;
  std::string port;
  bool authenticate = false;
  std::string user;
  std::string password;
};

// Bounds of one request: the service's answers are short, so a slow or endless answer is cut
// off rather than waited for.
struct RequestLimits {
  std::chrono::milliseconds connectTimeout{10000};
  std::chrono::milliseconds totalTimeout{30000};
  std::size_t maxAnswerBytes = 4U << 20U;
};

// An http or https address with something after its scheme: the only kind the program fetches.
bool isWebAddress(std::string_view address);

// One GET request to the web service and its answer. Only http and https addresses are
// fetched; redirects are not followed; https is verified against the system's certificates.
// Nothing here logs: addresses may carry what the user typed and the proxy's password is a
// secret.
class TNWeb {
 public:
  static constexpr int kOk = 1;
  static constexpr int kFailed = -1;
  static constexpr int kException = -2;
  // The user agent the service has always seen.
  static constexpr std::string_view kUserAgent =
      "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)";

  void setProxy(ProxySettings proxy) { proxy_ = std::move(proxy); }
  void setLimits(const RequestLimits& limits) { limits_ = limits; }
  // Empty: no user agent header at all.
  void setUserAgent(std::string_view agent) { userAgent_ = agent; }
  // A request in progress ends early once stop becomes true (the program is closing).
  void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }

  // kOk when an answer arrived, whatever its HTTP status: the answer is the body byte for byte,
  // "OK" for an empty body, and parsed when asked. kFailed (empty answer) when no answer came,
  // it was larger than the limit, or the request was stopped; kException when the request could
  // not even be prepared.
  int send(std::string_view address, bool parse);

  [[nodiscard]] const std::string& answer() const { return answer_; }
  [[nodiscard]] const TNWebData& parsed() const { return parsed_; }
  // The HTTP status of the last answer (0 without one).
  [[nodiscard]] long status() const { return status_; }
  // Why the last request failed, in the transfer library's words; never the address.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  ProxySettings proxy_;
  RequestLimits limits_;
  std::string userAgent_{kUserAgent};
  const std::atomic<bool>* stop_ = nullptr;
  std::string answer_;
  TNWebData parsed_;
  long status_ = 0;
  std::string error_;
};

}  // namespace velmora::online
