/*
 * Runs an HTTP/1.1 server on Boost.Beast over a pool of threads that share one io_context. The
 * acceptor hands each connection to a Session on its own strand. The Session reads one request at
 * a time, passes it to the handler and writes the answer, looping while keep-alive holds. Sessions
 * live in a shared set that caps connections and lets stop find them. close removes a session and
 * wakes stop, which waits up to a deadline for the set to empty before it stops the threads.
 */
#include "http/server.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace velmora::service::http {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = net::ip::tcp;

class Session;

// What the sessions share with the server: the handler, the limits, the list of open sessions.
struct Shared {
  Handler handler;
  Limits limits;
  // Set once by stop; sessions check it before each read and before keeping a connection alive.
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::condition_variable gone;
  // Holds a reference to each open session, besides those held by pending handlers; it is guarded
  // by mutex, and its size is the connection count.
  std::set<std::shared_ptr<Session>> sessions;
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(tcp::socket socket, std::string peer, Shared& shared)
      : stream_(std::move(socket)), peer_(std::move(peer)), shared_(shared) {}

  void start() {
    // Dispatches onto the socket's strand, so every handler of this session runs serialized,
    // including those that touch reading_ and closed_.
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->read(); });
  }

  // The server stops: an idle session closes now, a busy one after its answer.
  void stopWhenIdle() {
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
      // Only a session waiting for a request is closed. One that is in the handler or writing
      // finishes, and its answer goes out without keep-alive because stopping is set.
      if (self->reading_) {
        self->close();
      }
    });
  }

 private:
  void read() {
    if (shared_.stopping.load()) {
      close();
      return;
    }
    // A Beast parser serves one message, so each request gets a fresh one; buffer_ survives so
    // that bytes the client already sent stay for the next request.
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.maxHeaderBytes));
    parser_->body_limit(shared_.limits.maxBodyBytes);
    reading_ = true;
    // The deadline covers the whole request, headers and body; when it expires the read ends with
    // a timeout, which closes the connection quietly.
    stream_.expires_after(shared_.limits.readDeadline);
    bhttp::async_read(stream_, buffer_, *parser_,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        self->reading_ = false;
                        self->onRead(error);
                      });
  }

  void onRead(beast::error_code error) {
    // Ordinary ends of a connection, a timeout and a cancelled read close without an answer.
    if (error == bhttp::error::end_of_stream || error == net::error::operation_aborted ||
        error == beast::error::timeout || error == net::error::connection_reset ||
        error == net::error::eof) {
      close();
      return;
    }
    if (error) {
      // A request the parser cannot take: say why, then hang up.
      const bool tooLarge =
          error == bhttp::error::header_limit || error == bhttp::error::buffer_overflow;
      const bool bodyTooLarge = error == bhttp::error::body_limit;
      Response refused;
      // 431 for oversized headers, 413 for an oversized body, 400 for anything else; keep-alive is
      // off, so the connection closes after this answer.
      refused.status = tooLarge ? 431 : bodyTooLarge ? 413 : 400;
      refused.body = tooLarge       ? "Request too large\n"
                     : bodyTooLarge ? "Body too large\n"
                                    : "Bad request\n";
      send(refused, false);
      return;
    }
    const auto& message = parser_->get();
    Request request;
    request.method = std::string(message.method_string());
    const std::string_view target(message.target().data(), message.target().size());
    const std::size_t mark = target.find('?');
    request.path = std::string(target.substr(0, mark));
    request.query =
        mark == std::string_view::npos ? std::string() : std::string(target.substr(mark + 1));
    request.peer = peer_;
    for (const auto& field : message) {
      request.headers.emplace(
          lower(std::string_view(field.name_string().data(), field.name_string().size())),
          std::string(field.value()));
    }
    request.body = message.body();
    Response response;
    try {
      response = shared_.handler(request);
    } catch (const std::exception&) {
      response = Response{};
      response.status = 500;
      response.body = "Internal error\n";
    }
    send(response, message.keep_alive() && !shared_.stopping.load());
  }

  void send(const Response& response, bool keepAlive) {
    // Shared, and captured in the write handler, so the message outlives the asynchronous write.
    auto message = std::make_shared<bhttp::response<bhttp::string_body>>();
    message->version(11);
    message->result(static_cast<unsigned>(response.status));
    message->set(bhttp::field::content_type, response.contentType);
    message->set(bhttp::field::cache_control, "no-store");
    message->set("X-Content-Type-Options", "nosniff");
    for (const auto& [name, value] : response.headers) {
      message->insert(name, value);
    }
    message->body() = response.body;
    message->keep_alive(keepAlive);
    message->prepare_payload();
    stream_.expires_after(shared_.limits.writeDeadline);
    bhttp::async_write(
        stream_, *message,
        [self = shared_from_this(), message, keepAlive](beast::error_code error, std::size_t) {
          if (error || !keepAlive) {
            self->close();
          } else {
            self->read();
          }
        });
  }

  void close() {
    if (closed_) {
      return;
    }
    closed_ = true;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
    const std::lock_guard lock(shared_.mutex);
    // Drops the set's reference; the session lives on while the current handler holds self.
    shared_.sessions.erase(shared_from_this());
    shared_.gone.notify_all();
  }

  beast::tcp_stream stream_;
  std::string peer_;
  Shared& shared_;
  beast::flat_buffer buffer_;
  std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
  bool reading_ = false;
  bool closed_ = false;
};

}  // namespace

struct Server::Impl {
  // Uses at least one thread; the count is also the io_context's concurrency hint.
  explicit Impl(const Options& options)
      : threads(std::max(options.threads, 1)), io(threads), acceptor(io) {}

  void accept() {
    acceptor.async_accept(net::make_strand(io), [this](beast::error_code error,
                                                       tcp::socket socket) {
      if (error == net::error::operation_aborted || !acceptor.is_open()) {
        return;
      }
      if (!error) {
        beast::error_code peerError;
        const tcp::endpoint remote = socket.remote_endpoint(peerError);
        std::shared_ptr<Session> session;
        {
          const std::lock_guard lock(shared.mutex);
          // The cap counts open sessions; a connection beyond it, or one that arrives during stop,
          // is closed at once without an answer.
          if (shared.sessions.size() < shared.limits.maxConnections && !shared.stopping.load()) {
            session = std::make_shared<Session>(
                std::move(socket), peerError ? std::string() : remote.address().to_string(),
                shared);
            shared.sessions.insert(session);
          }
        }
        if (session) {
          session->start();
        } else {
          // Over the cap: hang up at once rather than let the queue grow.
          beast::error_code ignored;
          socket.close(ignored);
        }
      }
      // Any other accept error is skipped, and accepting goes on.
      accept();
    });
  }

  int threads;
  net::io_context io;
  tcp::acceptor acceptor;
  Shared shared;
  std::vector<std::thread> workers;
  std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
};

Server::Server(const Options& options, Handler handler) : impl_(std::make_unique<Impl>(options)) {
  impl_->shared.handler = std::move(handler);
  impl_->shared.limits = options.limits;
  // Binding happens in the constructor, so a taken port throws here, before start; port 0 lets the
  // system pick, and port() reports the result.
  const tcp::endpoint endpoint(net::ip::make_address(options.address), options.port);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(net::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen(net::socket_base::max_listen_connections);
}

Server::~Server() {
  stop(std::chrono::milliseconds(0));
}

std::uint16_t Server::port() const {
  return impl_->acceptor.local_endpoint().port();
}

void Server::start() {
  // The work guard keeps run from returning while no request is pending.
  impl_->work.emplace(impl_->io.get_executor());
  impl_->accept();
  for (int i = 0; i < impl_->threads; ++i) {
    impl_->workers.emplace_back([this] { impl_->io.run(); });
  }
}

void Server::stop(std::chrono::milliseconds deadline) {
  if (impl_->workers.empty()) {
    return;
  }
  impl_->shared.stopping.store(true);
  // Closing the acceptor on an io thread cancels the pending accept, whose handler then returns
  // without accepting again.
  net::post(impl_->io, [this] {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
  });
  std::vector<std::shared_ptr<Session>> open;
  {
    const std::lock_guard lock(impl_->shared.mutex);
    open.assign(impl_->shared.sessions.begin(), impl_->shared.sessions.end());
  }
  for (const auto& session : open) {
    session->stopWhenIdle();
  }
  open.clear();
  {
    std::unique_lock lock(impl_->shared.mutex);
    // Waits until every session has closed or the deadline passes; the destructor passes zero, so
    // it does not wait.
    impl_->shared.gone.wait_for(lock, deadline, [this] { return impl_->shared.sessions.empty(); });
  }
  impl_->work.reset();
  // Stopping the context abandons the sessions that are still open; clearing the set afterwards
  // releases its references.
  impl_->io.stop();
  for (std::thread& worker : impl_->workers) {
    worker.join();
  }
  impl_->workers.clear();
  const std::lock_guard lock(impl_->shared.mutex);
  impl_->shared.sessions.clear();
}

std::size_t Server::connections() const {
  const std::lock_guard lock(impl_->shared.mutex);
  return impl_->shared.sessions.size();
}

}  // namespace velmora::service::http
