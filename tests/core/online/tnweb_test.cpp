/*
 * Tests TNWeb, which sends one HTTP request and keeps its answer, against the test service. They
 * check that any status counts as an answer, that an empty body reads as "OK", that parsing
 * happens only on request, and that time and size limits, closed ports and foreign schemes make
 * the request fail with the answer cleared. They also cover a stop flag ending a request in
 * progress, routing through a proxy, and how the service's base address is chosen.
 */
#include "core/online/tnweb.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/app/tnsetup.h"
#include "core/online/service.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

using test::TestService;

TEST(TNWebTest, AnyAnswerCountsWhateverItsStatusAndAnEmptyBodyReadsOk) {
  TestService service;
  service.answer("login.php", "[Login:1:][IDInstalace:77:]");
  service.on("chyba.php", [](const TestService::Request&) {
    // A status of 500 still yields kOk; the status and the parsed items are still available.
    return TestService::Reply{500, "[ReturnCode:3:]", {}};
  });
  service.answer("prazdna.php", "");

  TNWeb web;
  // The second argument asks for the answer to be parsed into items; with false, parsed() stays
  // empty.
  ASSERT_EQ(web.send(service.baseAddress() + "login.php?appid=4", true), TNWeb::kOk);
  EXPECT_EQ(web.answer(), "[Login:1:][IDInstalace:77:]");
  ASSERT_NE(web.parsed().item("IDInstalace"), nullptr);
  EXPECT_EQ(web.parsed().item("IDInstalace")->number, 77);
  const auto seen = service.requestsTo("login.php");
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].query, "appid=4");
  EXPECT_EQ(seen[0].userAgent, TNWeb::kUserAgent);

  ASSERT_EQ(web.send(service.baseAddress() + "chyba.php", true), TNWeb::kOk);
  EXPECT_EQ(web.status(), 500);
  ASSERT_NE(web.parsed().item("ReturnCode"), nullptr);
  EXPECT_EQ(web.parsed().item("ReturnCode")->number, 3);

  ASSERT_EQ(web.send(service.baseAddress() + "prazdna.php", true), TNWeb::kOk);
  // An empty body reads as the text "OK", which yields no items.
  EXPECT_EQ(web.answer(), "OK");
  EXPECT_EQ(web.parsed().count(), 0);
}

TEST(TNWebTest, TheAnswerIsTheBodyByteForByte) {
  TestService service;
  std::string bytes;
  // Every byte from 1 to 255, then a NUL and an item: the answer must keep each byte, including
  // the NUL, with no text conversion.
  for (int i = 1; i < 256; ++i) {
    bytes.push_back(static_cast<char>(i));
  }
  bytes.push_back('\0');
  bytes += "[A:\xe8:]";
  service.answer("bajty.php", bytes);
  TNWeb web;
  ASSERT_EQ(web.send(service.baseAddress() + "bajty.php", false), TNWeb::kOk);
  EXPECT_EQ(web.answer(), bytes);
  EXPECT_EQ(web.parsed().count(), 0);  // not asked to parse
}

TEST(TNWebTest, NoAnswerSlowOrOversizedAnswersAndForeignSchemesFail) {
  TestService service;
  service.on("pomala.php", [](const TestService::Request&) {
    // The 800 ms delay exceeds the 300 ms total limit, and 200000 bytes exceed the 100000-byte
    // cap, so both requests fail and leave the answer empty.
    return TestService::Reply{200, "[A:1:]", std::chrono::milliseconds(800)};
  });
  service.answer("velka.php", std::string(200000, 'x'));

  TNWeb web;
  RequestLimits limits;
  limits.totalTimeout = std::chrono::milliseconds(300);
  limits.maxAnswerBytes = 100000;
  web.setLimits(limits);
  EXPECT_EQ(web.send(service.baseAddress() + "pomala.php", true), TNWeb::kFailed);
  EXPECT_TRUE(web.answer().empty());
  EXPECT_EQ(web.send(service.baseAddress() + "velka.php", true), TNWeb::kFailed);
  EXPECT_TRUE(web.answer().empty());
  EXPECT_EQ(web.send("http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/", true),
            TNWeb::kFailed);
  // A non-HTTP scheme fails before any request is made.
  EXPECT_EQ(web.send("file:///etc/passwd", true), TNWeb::kFailed);
  EXPECT_TRUE(web.answer().empty());
}

TEST(TNWebTest, AStopFlagEndsARequestInProgress) {
  // The answer comes only when the test lets it go (or after a minute): the request can end
  // before that only through the stop flag. Declared before the service: its handler may still
  // use them while the service stops.
  std::mutex mutex;
  std::condition_variable released;
  bool letGo = false;
  TestService service;
  service.on("pomala.php", [&](const TestService::Request&) {
    std::unique_lock lock(mutex);
    released.wait_for(lock, std::chrono::minutes(1), [&] { return letGo; });
    return TestService::Reply{200, "[A:1:]"};
  });
  std::atomic<bool> stop{false};
  TNWeb web;
  RequestLimits limits;
  // A two-minute limit is longer than the handler's wait, so only the stop flag can end the
  // request early.
  limits.totalTimeout = std::chrono::minutes(2);
  web.setLimits(limits);
  web.setStopFlag(&stop);
  // The stopper sets the flag only once the service has the request, so the flag interrupts a
  // request in progress rather than preventing it.
  std::thread stopper([&] {
    // Once the request is in progress.
    EXPECT_TRUE(service.waitForRequests("pomala.php", 1));
    stop = true;
  });
  EXPECT_EQ(web.send(service.baseAddress() + "pomala.php", true), TNWeb::kFailed);
  EXPECT_TRUE(web.answer().empty());
  // The stopper is joined before the handler is released, so the handler's minute-long wait ends
  // at once and the service can shut down.
  stopper.join();
  {
    const std::lock_guard lock(mutex);
    letGo = true;
  }
  released.notify_all();
}

TEST(TNWebTest, RequestsGoThroughTheProxyTheSettingsName) {
  // The test service stands in for the proxy: a proxy is asked for the whole address.
  TestService proxy;
  // A proxy request carries the absolute address, so the answer is keyed by it; the reserved
  // .invalid host never resolves, so success shows the proxy was used.
  proxy.answer("http://velmora.invalid/", "[P:1:]");
  TNWeb web;
  ProxySettings settings;
  settings.use = true;
  settings.host = "127.0.0.1";
  settings.port = std::to_string(proxy.port());
  web.setProxy(settings);
  ASSERT_EQ(web.send("http://velmora.invalid/", true), TNWeb::kOk);
  EXPECT_EQ(web.answer(), "[P:1:]");

  // A port that is not a number makes the send fail.
  settings.port = "port";
  web.setProxy(settings);
  EXPECT_EQ(web.send("http://velmora.invalid/", true), TNWeb::kFailed);
}

TEST(ServiceAddressTest, TheVariableWinsOverTheSettingWhichWinsOverTheDefault) {
  TNSetup setup;
  ::unsetenv(kServiceUrlVariable);
  EXPECT_EQ(serviceBaseAddress(setup), kDefaultServiceBase);
  setup.setText(kServiceSetting, "http://127.0.0.1:8080/app", TNSetup::Text);
  // A setting without a trailing slash gets one.
  EXPECT_EQ(serviceBaseAddress(setup), "http://127.0.0.1:8080/app/");
  ::setenv(kServiceUrlVariable, "https://mirror.example/velmora/", 1);
  EXPECT_EQ(serviceBaseAddress(setup), "https://mirror.example/velmora/");
  ::setenv(kServiceUrlVariable, "ftp://mirror.example/", 1);
  // A variable with an ftp address is ignored, and the setting is used again.
  EXPECT_EQ(serviceBaseAddress(setup), "http://127.0.0.1:8080/app/");
  ::unsetenv(kServiceUrlVariable);

  // The web server keeps the scheme and host (with port) and drops the path.
  EXPECT_EQ(makerWebServer(kDefaultServiceBase), "https://www.orvanta.cz/");
  EXPECT_EQ(makerWebServer("http://127.0.0.1:8080/app/"), "http://127.0.0.1:8080/");
}

}  // namespace
}  // namespace velmora::online
