/*
 * Performs one bounded HTTP GET with libcurl and keeps the body, status and error on the TNWeb
 * object for the caller to read afterwards. send clears every result field and checks the address.
 * It then starts the library once per process, sets up an easy handle with limits, certificate
 * checks, proxy and callbacks, and runs the transfer synchronously. collect and progress share one
 * Transfer record: collect enforces the size limit and progress polls the stop flag, and either
 * can make curl_easy_perform fail.
 */
#include "core/online/tnweb.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace velmora::online {

namespace {

struct CurlGlobal {
  CurlGlobal() { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }
  ~CurlGlobal() { curl_global_cleanup(); }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;
  bool ok = false;
};

// As a function-local static, curl_global_init runs once, on the first call, and cleanup runs at
// program exit; a failed init is remembered, not retried.
bool curlReady() {
  static const CurlGlobal global;
  return global.ok;
}

struct Transfer {
  std::string body;
  std::size_t limit = 0;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Example: with the 4 MiB limit (4,194,304), a body of 4,194,300 bytes and a 100-byte chunk give
  // 4,194,400, so tooLarge is set and the chunk is refused.
  if (transfer->body.size() + n > transfer->limit) {
    transfer->tooLarge = true;
    return 0;  // ends the transfer with an error
  }
  transfer->body.append(data, n);
  return n;
}

int progress(void* user, curl_off_t /*dltotal*/, curl_off_t /*dlnow*/, curl_off_t /*ultotal*/,
             curl_off_t /*ulnow*/) {
  const auto* transfer = static_cast<const Transfer*>(user);
  // A nonzero return makes libcurl abort the transfer, so a set stop flag ends send with kFailed.
  return transfer->stop != nullptr && transfer->stop->load() ? 1 : 0;
}

struct EasyDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

}  // namespace

bool isWebAddress(std::string_view address) {
  const auto rest = [&](std::string_view scheme) {
    return address.starts_with(scheme) && address.size() > scheme.size();
  };
  return rest("http://") || rest("https://");
}

int TNWeb::send(std::string_view address, bool parse) {
  // Clearing first means a failure never leaves the previous request's answer, status or error
  // behind.
  answer_.clear();
  parsed_ = TNWebData();
  status_ = 0;
  error_.clear();
  if (!isWebAddress(address)) {
    error_ = "not a web address";
    return kFailed;
  }
  if (!curlReady()) {
    error_ = "the transfer library could not start";
    return kException;
  }
  const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
  if (!curl) {
    error_ = "the transfer library could not start";
    return kException;
  }
  Transfer transfer;
  transfer.limit = limits_.maxAnswerBytes;
  transfer.stop = stop_;
  const std::string url(address);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  // Without this the progress callback is never called and the stop flag would go unchecked.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  if (!userAgent_.empty()) {
    curl_easy_setopt(c, CURLOPT_USERAGENT, userAgent_.c_str());
  }
  if (proxy_.use) {
    long port = 0;
    const auto* first = proxy_.port.data();
    // The port must be all digits within 1..65535. "8080" passes; "8080x" leaves end short of the
    // string's end; "0" and "70000" fail the range.
    const auto [end, ec] = std::from_chars(first, first + proxy_.port.size(), port);
    if (proxy_.host.empty() || ec != std::errc() || end != first + proxy_.port.size() ||
        port <= 0 || port > 65535) {
      error_ = "the proxy's address is not usable";
      return kFailed;
    }
    curl_easy_setopt(c, CURLOPT_PROXY, proxy_.host.c_str());
    curl_easy_setopt(c, CURLOPT_PROXYPORT, port);
    curl_easy_setopt(c, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
    if (proxy_.authenticate) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxy_.user.c_str());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxy_.password.c_str());
    }
  } else {
    // Only the settings choose a proxy; the environment's is for the detection to find.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
  }

  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    // When collect refuses a chunk the library reports a write error; tooLarge tells that case
    // apart.
    error_ = transfer.tooLarge ? "the answer is larger than allowed" : curl_easy_strerror(result);
    return kFailed;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status_);
  answer_ = transfer.body.empty() ? std::string("OK") : std::move(transfer.body);
  if (parse) {
    parsed_ = TNWebData::parse(answer_);
  }
  return kOk;
}

}  // namespace velmora::online
