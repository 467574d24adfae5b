/*
 * Runs a cpp-httplib server on a background thread, bound to a free port on 127.0.0.1. A single
 * catch-all GET route records each request and dispatches it to a handler looked up by its exact
 * path. The handlers and the request log share mutex_, because the server thread writes them while
 * the test thread registers handlers and reads requests. The handler itself runs outside the lock,
 * so a delayed reply blocks neither recording nor registration. closedLoopbackPort finds a free
 * loopback port by binding to port 0 and then releasing it.
 */
#include "support/testservice.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace velmora::test {

TestService::TestService() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& in, httplib::Response& out) {
    Request request;
    request.path = in.path;
    // The query is cut from the raw target instead of taken from the parsed parameters, so it
    // stays exactly as sent: "/a?x=1" gives the query "x=1".
    const std::size_t mark = in.target.find('?');
    request.query = mark == std::string::npos ? std::string() : in.target.substr(mark + 1);
    request.userAgent = in.get_header_value("User-Agent");
    Handler handler;
    {
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
      if (const auto found = handlers_.find(request.path); found != handlers_.end()) {
        // The handler is copied so that it can be called after the lock is released, even if on()
        // replaces it in the meantime.
        handler = found->second;
      }
    }
    if (!handler) {
      out.status = 404;
      return;
    }
    const Reply reply = handler(request);
    if (reply.delay.count() > 0) {
      std::this_thread::sleep_for(reply.delay);
    }
    out.status = reply.status;
    out.set_content(reply.body, "text/plain");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    throw std::runtime_error("the test service could not listen on 127.0.0.1");
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // bind_to_any_port has the socket listening already; this waits for the accept loop.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

TestService::~TestService() {
  server_->stop();
  if (thread_.joinable()) {
    thread_.join();
  }
}

std::string TestService::pathOf(const std::string& endpoint) const {
  return endpoint.starts_with('/') || endpoint.find("://") != std::string::npos
             ? endpoint
             : std::string(kServicePath) + endpoint;
}

void TestService::on(const std::string& endpoint, Handler handler) {
  const std::lock_guard lock(mutex_);
  handlers_[pathOf(endpoint)] = std::move(handler);
}

void TestService::answer(const std::string& endpoint, std::string body) {
  on(endpoint, [body = std::move(body)](const Request&) { return Reply{200, body, {}}; });
}

std::string TestService::serverAddress() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string TestService::baseAddress() const {
  return "http://127.0.0.1:" + std::to_string(port_) + kServicePath;
}

std::vector<TestService::Request> TestService::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<TestService::Request> TestService::requestsTo(const std::string& endpoint) const {
  const std::string path = pathOf(endpoint);
  std::vector<Request> found;
  const std::lock_guard lock(mutex_);
  for (const Request& request : requests_) {
    if (request.path == path) {
      found.push_back(request);
    }
  }
  return found;
}

bool TestService::waitForRequests(const std::string& endpoint, std::size_t count,
                                  std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  // Each 10 ms poll copies the matching requests; the count is checked before the deadline, so a
  // zero timeout still succeeds when the requests have already arrived.
  while (requestsTo(endpoint).size() < count) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

int closedLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) {
    // Port 9 is also the fallback when bind or getsockname fails.
    return 9;  // discard: nothing answers there on a test machine
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 9;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace velmora::test
