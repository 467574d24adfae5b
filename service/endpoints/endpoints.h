#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/storage.h"

// The web service's endpoints: the protocol's rules on top of the storage, no SQL and no HTTP.
namespace velmora::service {

// Limits of what one installation or one network address may ask for.
struct ServiceLimits {
  std::int64_t fillsPerMinute = 30;           // per installation and per address
  std::int64_t uploadsPerMinute = 12;         // per installation; the program sends one in 14 s
  std::int64_t uploadsPerMinuteAddress = 60;  // several installations behind one address
  std::int64_t recommendationsPerDay = 5;     // per installation
  std::int64_t recommendationsPerDayAddress = 20;
  std::int64_t newInstallationsPerHourAddress = 60;
};

struct ServiceConfig {
  // The program's home page the login hands out (Homepage); empty: none.
  std::string homepage;
  ServiceLimits limits;
};

struct ServiceRequest {
  std::string_view method;
  std::string_view path;   // without the query
  std::string_view query;  // raw, without "?"
  std::string_view peer;   // the client's network address (only for the limits, never logged)
  std::int64_t now = 0;    // seconds since 1970
};

struct ServiceAnswer {
  int status = 200;
  std::string contentType = "text/plain; charset=windows-1250";
  std::string body;
  std::string endpoint;           // for the log and the metrics ("login.php", "other")
  std::int32_t installation = 0;  // the idinst the request named, 0 for none
  bool refused = false;           // a limit, a damaged request or a protocol error
};

// The base path of the maker's web server; the endpoints are also served from the root.
inline constexpr std::string_view kServicePath = "/produkty/software/velmora/app/";
inline constexpr std::string_view kProxyTestPath = "/system/funkce/test-proxy.php";

class Endpoints {
 public:
  Endpoints(Storage& storage, ServiceConfig config)
      : storage_(storage), config_(std::move(config)) {}

  ServiceAnswer handle(const ServiceRequest& request);

 private:
  ServiceAnswer login(const ServiceRequest& request, const class Query& query);
  ServiceAnswer news(const class Query& query);
  ServiceAnswer update(const class Query& query);
  ServiceAnswer download(const class Query& query);
  ServiceAnswer fill(const ServiceRequest& request, const class Query& query);
  ServiceAnswer upload(const ServiceRequest& request, const class Query& query);
  ServiceAnswer recommend(const ServiceRequest& request, const class Query& query);
  static ServiceAnswer homePage();

  Storage& storage_;
  ServiceConfig config_;
};

}  // namespace velmora::service
