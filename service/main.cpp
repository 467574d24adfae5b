// velmora-service: the maker's web service the program talks to. One command starts it:
//   velmora-service --data DIR --port N
// and `velmora-service admin --data DIR …` runs the maker's commands on the same database.

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "admin/admin.h"
#include "endpoints/endpoints.h"
#include "http/accesslog.h"
#include "http/metrics.h"
#include "http/server.h"
#include "mail/mailer.h"
#include "storage/sqlstorage.h"

namespace {

using namespace velmora::service;

// Printed together with kAdminUsage by usage and by --help.
constexpr const char* kUsage =
    "usage: velmora-service --data DIR [--port N] [--listen ADDRESS] [--threads N]\n"
    "         [--metrics-port N] [--homepage URL] [--access-log FILE|-] [--port-file FILE]\n"
    "         [--max-connections N] [--request-timeout SECONDS] [--behind-proxy]\n"
    "         [--fills-per-minute N] [--uploads-per-minute N] [--recommendations-per-day N]\n"
    "         [--smtp URL] [--smtp-user NAME] [--smtp-password-file FILE] [--mail-from ADDRESS]\n";

// Everything parse fills: the HTTP server options, the service limits and the mail settings, with
// data as the one required entry.
struct Settings {
  std::string data;
  http::Options http;
  std::uint16_t metricsPort = 0;
  std::string accessLog;
  bool accessLogGiven = false;
  std::string portFile;
  bool behindProxy = false;
  ServiceConfig service;
  MailSettings mail;
};

int usage() {
  std::fputs(kUsage, stderr);
  std::fputs(kAdminUsage, stderr);
  return 1;
}

// Accepts only a whole decimal number within [low, high]: "80x" stops strtol at 'x' and fails,
// "-1" with low 0 is out of range, an empty text fails; an overflowing value, clamped by strtol to
// the long limits, also lies outside every range used here.
std::optional<long> numberOf(const std::string& text, long low, long high) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::int64_t now() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

// Parses the options of a start; false for anything it does not know.
bool parse(const std::vector<std::string>& args, Settings& settings) {
  // Later occurrences of an option replace earlier ones; the check for --data comes only after all
  // arguments are read.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--behind-proxy") {
      settings.behindProxy = true;
      continue;
    }
    // Every option but --behind-proxy takes a value, so a name last on the line fails the whole
    // parse.
    if (i + 1 >= args.size()) {
      return false;
    }
    const std::string& value = args[++i];
    const auto number = [&](long low, long high) { return numberOf(value, low, high); };
    // When a numeric option has a value out of its range, its branch does not match and the chain
    // falls through to the final else, so "--port 70000" fails the parse instead of being skipped.
    if (name == "--data") {
      settings.data = value;
    } else if (name == "--port" && number(0, 65535)) {
      settings.http.port = static_cast<std::uint16_t>(*number(0, 65535));
    } else if (name == "--metrics-port" && number(1, 65535)) {
      settings.metricsPort = static_cast<std::uint16_t>(*number(1, 65535));
    } else if (name == "--listen") {
      settings.http.address = value;
    } else if (name == "--threads" && number(1, 64)) {
      settings.http.threads = static_cast<int>(*number(1, 64));
    } else if (name == "--max-connections" && number(1, 100000)) {
      settings.http.limits.maxConnections = static_cast<std::size_t>(*number(1, 100000));
    } else if (name == "--request-timeout" && number(1, 300)) {
      settings.http.limits.readDeadline = std::chrono::seconds(*number(1, 300));
    } else if (name == "--homepage") {
      settings.service.homepage = value;
    } else if (name == "--access-log") {
      settings.accessLog = value;
      settings.accessLogGiven = true;
    } else if (name == "--port-file") {
      settings.portFile = value;
    } else if (name == "--fills-per-minute" && number(1, 1000000)) {
      settings.service.limits.fillsPerMinute = *number(1, 1000000);
    } else if (name == "--uploads-per-minute" && number(1, 1000000)) {
      settings.service.limits.uploadsPerMinute = *number(1, 1000000);
      // The per-address limit is raised to at least the new global one: with a per-address limit
      // of 5, "--uploads-per-minute 20" makes both 20, while "--uploads-per-minute 3" leaves it at
      // 5.
      settings.service.limits.uploadsPerMinuteAddress =
          std::max(settings.service.limits.uploadsPerMinuteAddress, *number(1, 1000000));
    } else if (name == "--recommendations-per-day" && number(1, 1000000)) {
      settings.service.limits.recommendationsPerDay = *number(1, 1000000);
      settings.service.limits.recommendationsPerDayAddress =
          std::max(settings.service.limits.recommendationsPerDayAddress, *number(1, 1000000));
    } else if (name == "--smtp") {
      settings.mail.smtpUrl = value;
    } else if (name == "--smtp-user") {
      settings.mail.smtpUser = value;
    } else if (name == "--smtp-password-file") {
      std::ifstream in(value);
      // Only the first line of the file is taken as the password; an empty or unreadable file
      // stops the start.
      if (!std::getline(in, settings.mail.smtpPassword)) {
        std::fprintf(stderr, "velmora-service: cannot read %s\n", value.c_str());
        return false;
      }
    } else if (name == "--mail-from") {
      settings.mail.from = value;
    } else {
      return false;
    }
  }
  return !settings.data.empty();
}

// Behind a reverse proxy on this machine the client's address is the one the proxy names.
std::string clientAddress(const http::Request& request, bool behindProxy) {
  // The header is taken only when the flag is set and the connection comes from loopback, where
  // the proxy runs; any other peer keeps its own address even if it sends the header. Header names
  // are lower case in Request.
  if (behindProxy && (request.peer == "127.0.0.1" || request.peer == "::1")) {
    if (const auto found = request.headers.find("x-real-ip"); found != request.headers.end()) {
      return found->second;
    }
  }
  return request.peer;
}

// The port goes to "<path>.tmp" first and is renamed over the target, so a reader of the path
// finds either no file or the whole line. The inner scope closes the stream before the rename.
bool writePortFile(const std::string& path, std::uint16_t port) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << port << "\n";
    if (!out.flush()) {
      return false;
    }
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

int serve(Settings& settings) {
  // The storage gets one more than the number of HTTP threads as its second argument.
  std::unique_ptr<Storage> storage =
      openSqliteStorage(settings.data, static_cast<std::size_t>(settings.http.threads) + 1);
  storage->prune(now());
  http::AccessLog log(settings.accessLogGiven
                          ? settings.accessLog
                          : (std::filesystem::path(settings.data) / "access.log").string());
  http::Metrics metrics;
  Endpoints endpoints(*storage, settings.service);
  const bool behindProxy = settings.behindProxy;

  // The handler captures log, metrics and endpoints by reference; they are declared before the
  // server, so they are destroyed after it.
  http::Server server(settings.http, [&](const http::Request& request) {
    const auto started = std::chrono::steady_clock::now();
    const std::string peer = clientAddress(request, behindProxy);
    ServiceRequest in{request.method, request.path, request.query, peer, now()};
    ServiceAnswer answer;
    try {
      answer = endpoints.handle(in);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "velmora-service: %s\n", error.what());
      answer = ServiceAnswer{};
      answer.status = 503;
      answer.endpoint = "error";
      answer.body = "Service unavailable\n";
      answer.refused = true;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    metrics.record(answer.endpoint, answer.status, answer.refused, seconds);
    log.write({in.now, request.method, answer.endpoint, answer.status, seconds * 1000,
               answer.body.size(), answer.installation, answer.refused});
    http::Response response;
    response.status = answer.status;
    response.contentType = answer.contentType;
    response.body = std::move(answer.body);
    return response;
  });

  // Declared after the server, so it is destroyed first; its handler reads server.connections().
  std::unique_ptr<http::Server> metricsServer;
  if (settings.metricsPort != 0) {
    http::Options options;
    options.address = "127.0.0.1";  // never outside the machine
    options.port = settings.metricsPort;
    options.threads = 1;
    options.limits.maxConnections = 16;
    options.limits.maxHeaderBytes = 16384;
    // Only /metrics is answered; any other path gets a 404 with the default empty body.
    metricsServer = std::make_unique<http::Server>(options, [&](const http::Request& request) {
      http::Response response;
      if (request.path != "/metrics") {
        response.status = 404;
        return response;
      }
      response.contentType = "text/plain; version=0.0.4";
      response.body = metrics.text(server.connections());
      return response;
    });
  }

  // The spool folder is always "spool" under the data folder; no option changes it.
  settings.mail.spoolFolder = std::filesystem::path(settings.data) / "spool";
  Mailer mailer(*storage, settings.mail);

  server.start();
  if (metricsServer) {
    metricsServer->start();
  }
  mailer.start();
  // Written after start, so with "--port 0" the file holds the port the server actually took.
  if (!settings.portFile.empty() && !writePortFile(settings.portFile, server.port())) {
    std::fprintf(stderr, "velmora-service: cannot write %s\n", settings.portFile.c_str());
  }
  std::fprintf(stderr, "velmora-service: listening on %s:%u, data in %s\n",
               settings.http.address.c_str(), server.port(), settings.data.c_str());

  // SIGTERM or SIGINT: no new requests, those in flight are answered, nothing half written.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  for (;;) {
    const timespec hour{3600, 0};
    // Returns on a stop signal or after an hour; a timeout or an interruption returns -1 and leads
    // to an hourly prune.
    const int caught = sigtimedwait(&stopSignals, nullptr, &hour);
    if (caught == SIGTERM || caught == SIGINT) {
      break;
    }
    try {
      storage->prune(now());
    } catch (const std::exception&) {
      // The database is busy; the next hour prunes.
    }
  }
  std::fprintf(stderr, "velmora-service: stopping\n");
  // The public server stops first so no new requests arrive; the mailer stops last and finishes
  // the message it is sending.
  server.stop();
  if (metricsServer) {
    metricsServer->stop();
  }
  mailer.stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Every thread inherits the blocked signals; the main thread alone waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // The mask is set before any thread exists, so every thread inherits it and only the
  // sigtimedwait in serve takes these signals.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // With SIGPIPE ignored, writing to a socket the client closed fails with an error instead of
  // ending the process.
  signal(SIGPIPE, SIG_IGN);

  // Help is given only when it is the sole argument; anywhere else "--help" is an unknown option.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    std::fputs(kAdminUsage, stdout);
    return 0;
  }
  try {
    if (!args.empty() && args[0] == "admin") {
      // admin --data DIR COMMAND …
      if (args.size() < 4 || args[1] != "--data") {
        return usage();
      }
      std::unique_ptr<Storage> storage = openSqliteStorage(args[2], 1);
      return runAdmin(*storage, std::vector<std::string>(args.begin() + 3, args.end()));
    }
    Settings settings;
    if (!parse(args, settings)) {
      return usage();
    }
    return serve(settings);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "velmora-service: %s\n", error.what());
    return 1;
  }
}
