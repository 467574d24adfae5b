/*
 * Writes one JSON line per answered request to a file, to the standard output or nowhere. line
 * formats an entry, and write appends it under a mutex and flushes each line.
 */
#include "http/accesslog.h"

#include <ctime>
#include <stdexcept>

namespace velmora::service::http {
namespace {

// The names the service gives are its own words; anything else is escaped all the same.
std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace

AccessLog::AccessLog(const std::string& path) {
  if (path.empty()) {
    return;
  }
  if (path == "-") {
    file_ = stdout;
    return;
  }
  // Appends to an existing log; the e flag, a glibc extension, sets close-on-exec on the
  // descriptor.
  file_ = std::fopen(path.c_str(), "ae");
  if (file_ == nullptr) {
    throw std::runtime_error("cannot open the access log " + path);
  }
  // Only a file opened here is closed by the destructor; stdout stays open.
  owned_ = true;
}

AccessLog::~AccessLog() {
  if (owned_) {
    std::fclose(file_);
  }
}

std::string AccessLog::line(const AccessEntry& entry) {
  char time[32];
  const std::time_t seconds = entry.time;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  std::strftime(time, sizeof time, "%Y-%m-%dT%H:%M:%SZ", &utc);
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, ",\"status\":%d,\"ms\":%.3f,\"bytes\":%zu", entry.status,
                entry.milliseconds, entry.bytes);
  std::string out = "{\"time\":\"" + std::string(time) +
                    "\",\"method\":" + jsonString(entry.method) +
                    ",\"endpoint\":" + jsonString(entry.endpoint) + numbers;
  if (entry.installation > 0) {
    out += ",\"installation\":" + std::to_string(entry.installation);
  }
  out += entry.refused ? ",\"refused\":true}" : "}";
  return out;
}

void AccessLog::write(const AccessEntry& entry) {
  if (file_ == nullptr) {
    return;
  }
  // The line is built before the lock, so only the write and the flush are serialized, and lines
  // from concurrent requests stay whole.
  const std::string text = line(entry) + "\n";
  const std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fflush(file_);
}

}  // namespace velmora::service::http
