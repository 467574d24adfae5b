#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

// Counters of this process for /metrics (the Prometheus text format): requests and errors by
// endpoint, and a histogram of the time each took. Each process counts its own; the scraper
// adds them up.
namespace velmora::service::http {

class Metrics {
 public:
  void record(const std::string& endpoint, int status, bool refused, double seconds);
  // gauges: connections open now
  [[nodiscard]] std::string text(std::size_t openConnections) const;

 private:
  static constexpr std::array<double, 11> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1.0};
  struct Endpoint {
    std::map<int, std::uint64_t> byStatus;
    std::uint64_t refused = 0;
    std::array<std::uint64_t, kBuckets.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Endpoint> endpoints_;
};

}  // namespace velmora::service::http
