#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

// The access log: one JSON object per line, with no personal data beyond the installation
// identifier: no address, no query, no user agent.
namespace velmora::service::http {

struct AccessEntry {
  std::int64_t time = 0;  // seconds since 1970
  std::string_view method;
  std::string_view endpoint;
  int status = 0;
  double milliseconds = 0;
  std::size_t bytes = 0;
  std::int32_t installation = 0;  // 0: none named
  bool refused = false;
};

class AccessLog {
 public:
  // "-" is the standard output; an empty path logs nothing. Throws std::runtime_error when the
  // file cannot be opened.
  explicit AccessLog(const std::string& path);
  ~AccessLog();
  AccessLog(const AccessLog&) = delete;
  AccessLog& operator=(const AccessLog&) = delete;

  void write(const AccessEntry& entry);
  static std::string line(const AccessEntry& entry);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool owned_ = false;
};

}  // namespace velmora::service::http
