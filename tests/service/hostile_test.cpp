// Hostile and broken clients against a real velmora-service process: it refuses what it must,
// stores nothing wrong and keeps serving.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "protocol/answer.h"
#include "runningservice.h"
#include "support/testservice.h"

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// A client connection that sends raw bytes.
class RawClient {
 public:
  // Connects to the given port on the loopback address as soon as the client is built; a failed
  // connect is only recorded in connected_, so a caller must check connected() before it trusts
  // any later send or read.
  explicit RawClient(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  // Closing the descriptor is the only cleanup, so destroying a client is how the tests drop a
  // connection, as idle.clear() does below.
  ~RawClient() { ::close(fd_); }
  // Copying is deleted so that two objects never close the same descriptor.
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  [[nodiscard]] bool connected() const { return connected_; }
  // No more bytes come: a truncated request ends here.
  void finishSending() { ::shutdown(fd_, SHUT_WR); }
  // Loops because send may take fewer bytes than offered. MSG_NOSIGNAL makes a write to a
  // connection the service already closed fail with an error instead of raising SIGPIPE and ending
  // the test process. Returns false at the first error or zero-byte send and leaves the rest
  // unsent.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) {
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // Everything the service sends until it closes the connection (or the deadline passes).
  std::string readUntilClosed(std::chrono::milliseconds deadline = 20s) {
    std::string received;
    // The end time is fixed once, and each poll waits only for what is left of it. For example,
    // with the 20 s default and 19.5 s already spent, the next poll waits 500 ms.
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd ready{fd_, POLLIN, 0};
      // A used-up deadline, a poll timeout and a poll error all count as a timeout. An orderly
      // close (recv returning 0) returns without setting timedOut_, which is how the tests tell a
      // hang-up from a hang.
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
        timedOut_ = true;
        return received;
      }
      char buffer[65536];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) {
        return received;
      }
      received.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // timedOut_ is never reset, so once a read times out it stays true for the life of the client.
  [[nodiscard]] bool timedOut() const { return timedOut_; }

 private:
  int fd_;
  bool connected_ = false;
  bool timedOut_ = false;
};

// Takes the text before the first CRLF. With no CRLF, find gives npos and the whole response comes
// back, and an empty response gives an empty line.
std::string statusLine(const std::string& response) {
  return response.substr(0, response.find("\r\n"));
}

// Sends a one-shot request with Connection: close so that readUntilClosed ends at the service's
// close rather than at the deadline. The send result is ignored, so a failed connect shows up only
// as an empty response.
std::string get(int port, const std::string& target) {
  RawClient client(port);
  client.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  return client.readUntilClosed();
}

// The body starts after the first blank line (end + 4 skips the CRLF CRLF); with no blank line the
// result is empty.
std::string body(const std::string& response) {
  const std::size_t end = response.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : response.substr(end + 4);
}

class HostileClients : public testing::Test {
 protected:
  // The health probe: a fresh login whose body must start with "[Login:1:]". It runs after each
  // abuse to show the service still answers.
  bool stillServes() {
    return body(get(service.port(), "/login.php?appid=4&appprefix=vlmr1&idinst=-1&verze=108"))
        .starts_with("[Login:1:]");
  }
  // Logs in as a new installation and returns the text of its IDInstalace item, or "-1", the same
  // "no installation" value the request itself sends, when the answer lacks it.
  std::string installation() {
    const std::string answer =
        body(get(service.port(), "/login.php?appid=4&appprefix=vlmr1&idinst=-1&verze=108"));
    for (const auto& item : online::parseAnswer(answer)) {
      if (item.name == "IDInstalace") {
        return item.text;
      }
    }
    return "-1";
  }

  // These limits drive the tests below: the 8-connection cap is filled by eight idle clients, the
  // 1 s request timeout cuts off the slow client, and 10 fills per minute make most of a
  // 30-request flood fail.
  RunningService service{
      "sqlite", {"--max-connections", "8", "--request-timeout", "1", "--fills-per-minute", "10"}};
};

TEST_F(HostileClients, BrokenAndOversizedRequestsAreRefusedAndTheServiceGoesOn) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string status;  // empty: the connection is simply closed
  };
  // 20000 lines such as "X-0: " plus 60 'v' and CRLF, 67 bytes for the shortest, add up to about
  // 1.4 MB of headers.
  std::string manyHeaders = "GET /login.php HTTP/1.1\r\n";
  for (int i = 0; i < 20000; ++i) {
    manyHeaders += "X-" + std::to_string(i) + ": " + std::string(60, 'v') + "\r\n";
  }
  // 2U << 20U is 2 MiB of 'a'. The binary case gives its length, 17, outright because the literal
  // starts with a NUL byte that would otherwise end it at once. The body case announces a million
  // bytes but sends 100000.
  const Case cases[] = {
      {"truncated", "GET /login.php?appid=4&idinst=-1 HTTP/1.1\r\nHost: x\r\n", ""},
      {"request line of 2 MiB",
       "GET /login.php?x=" + std::string(2U << 20U, 'a') + " HTTP/1.1\r\n\r\n", "HTTP/1.1 431"},
      {"headers beyond the bound", manyHeaders + "\r\n", "HTTP/1.1 431"},
      {"no HTTP at all", std::string("\x00\xff\x16\x03\x01 hello\r\n\r\n", 17), "HTTP/1.1 400"},
      {"a body beyond the bound",
       "POST /login.php HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n" + std::string(100000, 'b'),
       "HTTP/1.1 413"},
  };
  // Each case gets its own connection, and finishSending tells the service that no more bytes will
  // come.
  for (const Case& c : cases) {
    RawClient client(service.port());
    ASSERT_TRUE(client.connected());
    client.send(c.bytes);
    client.finishSending();
    const std::string response = client.readUntilClosed();
    EXPECT_FALSE(client.timedOut()) << c.name;
    // Only the first c.status.size() characters are compared, so any reason phrase matches. For
    // the truncated case that length is 0, so only the close and the probe are checked.
    EXPECT_EQ(statusLine(response).substr(0, c.status.size()), c.status) << c.name;
    EXPECT_TRUE(stillServes()) << c.name;
  }
}

TEST_F(HostileClients, ASlowClientIsCutOffAndTheConnectionCapHolds) {
  RawClient slow(service.port());
  slow.send("GET /login.php?appid=4 HTTP/1.1\r\nX-Slow: ");
  // The request deadline (1 s here) closes it, trickle or not.
  EXPECT_EQ(slow.readUntilClosed(), "");
  // No timeout means the service closed the connection well before the client's 20 s deadline.
  EXPECT_FALSE(slow.timedOut());

  // Eight open connections that each sent one byte fill the cap of 8; the vector keeps them alive.
  std::vector<std::unique_ptr<RawClient>> idle;
  for (int i = 0; i < 8; ++i) {
    idle.push_back(std::make_unique<RawClient>(service.port()));
    idle.back()->send("G");
  }
  RawClient ninth(service.port());
  ninth.send("GET /login.php HTTP/1.1\r\n\r\n");
  EXPECT_EQ(ninth.readUntilClosed(), "") << "over the cap the service hangs up at once";
  EXPECT_FALSE(ninth.timedOut());
  // Destroying the clients closes all eight sockets.
  idle.clear();
  // Once the service has seen them go, it takes new clients again.
  const auto end = std::chrono::steady_clock::now() + 10s;
  bool served = false;
  while (!served && std::chrono::steady_clock::now() < end) {
    served = stillServes();
  }
  EXPECT_TRUE(served);
}

TEST_F(HostileClients, HostileQueriesStoreNothingWrongAndFloodsAreRefused) {
  const std::string id = installation();
  const std::string upload = "/uloz-mediaitem.php?appid=4&appprefix=vlmr1&idinst=" + id +
                             "&verze=108&IDZaznamu=%2D1&Typ=2&Nazev=";
  // Bytes the code page does not hold: refused for good, nothing stored.
  EXPECT_EQ(body(get(service.port(), upload + "Zlo%98in")).substr(0, 14), "[IDZaznamu:0:]");
  // SQL in a title is a title.
  EXPECT_TRUE(body(get(service.port(), upload + "x%27%29%3B+DROP+TABLE+titles%3B%2D%2D"))
                  .starts_with("[IDZaznamu:"));
  // --all lists every title; the SQL text must appear verbatim, and nothing from the refused
  // upload may appear.
  const RunningService::Result titles = service.admin({"titles", "list", "--all"});
  EXPECT_EQ(titles.exitCode, 0);
  EXPECT_NE(titles.output.find("x'); DROP TABLE titles;--"), std::string::npos) << titles.output;
  EXPECT_EQ(titles.output.find("Zlo"), std::string::npos);

  // At 10 fills per minute, at most 10 of 30 quick fills should pass, so at least 20 answers must
  // be error codes.
  int refused = 0;
  for (int i = 0; i < 30; ++i) {
    const std::string answer =
        body(get(service.port(), "/automaticky-vyplnit.php?idinst=" + id +
                                     "&OdPozice=-1&Typ=2&Nazev=Nic&PuvodniNazev=&Interpret="));
    refused += answer.starts_with("[ErrorCode:") ? 1 : 0;
  }
  EXPECT_GE(refused, 20);
  EXPECT_TRUE(stillServes());
  // stop returns the service's exit code, and 0 means it ended without error.
  EXPECT_EQ(service.stop(), 0);
}

TEST(ServiceRecords, TheLogNamesNoAddressAndTheMetricsStayOnTheMachine) {
  // The metrics port comes from a helper and is handed to the service, so this test does without
  // the fixture.
  const int metricsPort = closedLoopbackPort();
  RunningService service("sqlite", {"--metrics-port", std::to_string(metricsPort)});
  const std::string login =
      body(get(service.port(), "/login.php?appid=4&appprefix=vlmr1&idinst=-1&verze=108"));
  get(service.port(), "/novinky.php?appid=4&idinst=-1&verze=108&cas=0&id=%ZZ");
  const std::string metrics = get(metricsPort, "/metrics");
  EXPECT_NE(metrics.find("velmora_requests_total{endpoint=\"login.php\",status=\"200\"} 1"),
            std::string::npos)
      << metrics;
  EXPECT_NE(metrics.find("velmora_errors_total{endpoint=\"novinky.php\"} 1"), std::string::npos);
  EXPECT_NE(metrics.find("velmora_request_duration_seconds_count{endpoint=\"login.php\"} 1"),
            std::string::npos);
  // The metrics port does not answer protocol endpoints.
  EXPECT_EQ(statusLine(get(metricsPort, "/login.php")), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(service.stop(), 0);
  // The log is read only after stop has returned.
  const std::string log = slurp(service.dataFolder() / "access.log");
  EXPECT_NE(log.find("\"endpoint\":\"login.php\""), std::string::npos) << log;
  // 13 is the length of "[IDInstalace:", so id points at the first digit, and the next ':' ends
  // the number; "[IDInstalace:42:]" yields "42".
  const std::size_t id = login.find("[IDInstalace:") + 13;
  EXPECT_NE(log.find("\"installation\":" + login.substr(id, login.find(':', id) - id)),
            std::string::npos)
      << log;
  // The log must hold neither the client address nor the appprefix parameter.
  EXPECT_EQ(log.find("127.0.0.1"), std::string::npos);
  EXPECT_EQ(log.find("appprefix"), std::string::npos);
}

}  // namespace
}  // namespace velmora::test
