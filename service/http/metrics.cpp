/*
 * Keeps per-endpoint counters in memory and renders them as Prometheus text. record updates one
 * endpoint's counts, refusals and latency histogram under the mutex. text reads them all under the
 * same mutex, so a scrape never sees half an update. An endpoint appears in the output only after
 * its first request, and endpoints are sorted by name.
 */
#include "http/metrics.h"

#include <cstdio>

namespace velmora::service::http {

void Metrics::record(const std::string& endpoint, int status, bool refused, double seconds) {
  const std::lock_guard lock(mutex_);
  Endpoint& counters = endpoints_[endpoint];
  ++counters.byStatus[status];
  // A request counts as an error either when the handler flagged it or when its status is 400 or
  // more, so a refused 200 and a plain 500 both count.
  if (refused || status >= 400) {
    ++counters.refused;
  }
  // Buckets are cumulative, as Prometheus expects: a 0.003 s request increments every bucket from
  // 0.005 up, eight of the eleven.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) {
      ++counters.buckets[i];
    }
  }
  ++counters.count;
  counters.sum += seconds;
}

std::string Metrics::text(std::size_t openConnections) const {
  const std::lock_guard lock(mutex_);
  std::string out;
  char line[256];
  out += "# HELP velmora_requests_total Requests answered, by endpoint and HTTP status.\n";
  out += "# TYPE velmora_requests_total counter\n";
  for (const auto& [name, counters] : endpoints_) {
    for (const auto& [status, count] : counters.byStatus) {
      std::snprintf(line, sizeof line,
                    "velmora_requests_total{endpoint=\"%s\",status=\"%d\"} %llu\n", name.c_str(),
                    status, static_cast<unsigned long long>(count));
      out += line;
    }
  }
  out += "# HELP velmora_errors_total Requests refused: damaged, over a limit, or failed.\n";
  out += "# TYPE velmora_errors_total counter\n";
  for (const auto& [name, counters] : endpoints_) {
    std::snprintf(line, sizeof line, "velmora_errors_total{endpoint=\"%s\"} %llu\n", name.c_str(),
                  static_cast<unsigned long long>(counters.refused));
    out += line;
  }
  out += "# HELP velmora_request_duration_seconds Time from a whole request to its answer.\n";
  out += "# TYPE velmora_request_duration_seconds histogram\n";
  for (const auto& [name, counters] : endpoints_) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      std::snprintf(line, sizeof line,
                    "velmora_request_duration_seconds_bucket{endpoint=\"%s\",le=\"%g\"} %llu\n",
                    name.c_str(), kBuckets[i],
                    static_cast<unsigned long long>(counters.buckets[i]));
      out += line;
    }
    // The +Inf bucket is the total count, since every request falls at or below infinity.
    std::snprintf(line, sizeof line,
                  "velmora_request_duration_seconds_bucket{endpoint=\"%s\",le=\"+Inf\"} %llu\n"
                  "velmora_request_duration_seconds_sum{endpoint=\"%s\"} %.6f\n"
                  "velmora_request_duration_seconds_count{endpoint=\"%s\"} %llu\n",
                  name.c_str(), static_cast<unsigned long long>(counters.count), name.c_str(),
                  counters.sum, name.c_str(), static_cast<unsigned long long>(counters.count));
    out += line;
  }
  out += "# HELP velmora_open_connections Connections open now.\n";
  out += "# TYPE velmora_open_connections gauge\n";
  // The caller passes in the open connections; they are not counted here.
  out += "velmora_open_connections " + std::to_string(openConnections) + "\n";
  return out;
}

}  // namespace velmora::service::http
