#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}  // namespace httplib

namespace velmora::test {

// A web service on 127.0.0.1 for the online tests: it answers GET requests on paths the test
// gives, in whatever bytes the test wants (the service's item syntax, garbage, a huge body),
// after an optional delay, and keeps every request it saw. A path nobody answers gets 404 with
// an empty body.
class TestService {
 public:
  struct Request {
    std::string path;   // e.g. "/produkty/software/velmora/app/login.php"
    std::string query;  // the raw query, exactly as sent, without "?"
    std::string userAgent;
  };
  struct Reply {
    int status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
  };
  using Handler = std::function<Reply(const Request&)>;

  static constexpr const char* kServicePath = "/produkty/software/velmora/app/";

  TestService();
  ~TestService();
  TestService(const TestService&) = delete;
  TestService& operator=(const TestService&) = delete;

  // Answers the endpoint of the service (e.g. "login.php") or, when it starts with "/", that
  // path of the server; a whole address is the request line a proxy gets.
  void on(const std::string& endpoint, Handler handler);
  // The same with a fixed body.
  void answer(const std::string& endpoint, std::string body);

  [[nodiscard]] int port() const { return port_; }
  // http://127.0.0.1:<port>/produkty/software/velmora/app/
  [[nodiscard]] std::string baseAddress() const;
  // http://127.0.0.1:<port>/
  [[nodiscard]] std::string serverAddress() const;

  [[nodiscard]] std::vector<Request> requests() const;
  // The requests made to one endpoint (or path), in order.
  [[nodiscard]] std::vector<Request> requestsTo(const std::string& endpoint) const;
  // Waits (up to timeout) until at least count requests reached the endpoint.
  bool waitForRequests(const std::string& endpoint, std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

 private:
  [[nodiscard]] std::string pathOf(const std::string& endpoint) const;

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::vector<Request> requests_;
};

// A port on 127.0.0.1 on which nothing listens (bound, then released).
int closedLoopbackPort();

}  // namespace velmora::test
