#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The HTTP layer: requests in, answers out, and every bound on the way (request size, time,
// connections). It knows nothing of the protocol; it serves whatever the handler answers, so
// HTML pages, cookies and forms fit as well as the program's GET requests.
namespace velmora::service::http {

struct Request {
  std::string method;                          // as sent ("GET", or "get" from an old proxy test)
  std::string path;                            // the target up to "?"
  std::string query;                           // after "?", raw
  std::string peer;                            // the client's address
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct Response {
  int status = 200;
  std::string contentType = "text/plain";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // extra ones (Set-Cookie, …)
};

using Handler = std::function<Response(const Request&)>;

struct Limits {
  std::size_t maxConnections = 512;
  // The request line and the headers together: the longest upload of a record fits.
  std::size_t maxHeaderBytes = (1U << 20U) + 16384;
  std::size_t maxBodyBytes = 65536;
  // From the first byte awaited to the last byte of the request: a slow client is cut off.
  std::chrono::milliseconds readDeadline{10000};
  std::chrono::milliseconds writeDeadline{30000};
};

struct Options {
  std::string address = "127.0.0.1";
  std::uint16_t port = 0;  // 0: any free port
  int threads = 2;
  Limits limits;
};

// Serves on its own threads until stopped.
class Server {
 public:
  // Binds at once (throws std::system_error when the address is taken).
  Server(const Options& options, Handler handler);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  [[nodiscard]] std::uint16_t port() const;
  void start();
  // Graceful: no new connections, idle ones are closed, requests being handled are answered;
  // returns when every connection is gone (or the deadline passed).
  void stop(std::chrono::milliseconds deadline = std::chrono::seconds(15));
  // Connections open now.
  [[nodiscard]] std::size_t connections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velmora::service::http
