#include "core/online/proxy.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

using test::TestService;

constexpr const char* kTestPath = "/system/funkce/test-proxy.php";

class FakeSystemProxy final : public SystemProxy {
 public:
  SystemProxySetting setting;
  [[nodiscard]] SystemProxySetting current() const override { return setting; }
};

TEST(ProxyTestAddress, IsOnTheMakersServerOfTheService) {
  EXPECT_EQ(proxyTestAddress("https://www.orvanta.cz/produkty/software/velmora/app/"),
            "https://www.orvanta.cz/system/funkce/test-proxy.php");
  EXPECT_EQ(proxyTestAddress("http://127.0.0.1:8080/produkty/x/"),
            "http://127.0.0.1:8080/system/funkce/test-proxy.php");
}

struct BodyCase {
  const char* body;
  bool passes;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
  *os << '"' << c.body << '"';
}

class TestConnectionBody : public testing::TestWithParam<BodyCase> {};

TEST_P(TestConnectionBody, PassesOnlyOnTheExactItemAndSendsNoUserAgent) {
  TestService service;
  service.answer(kTestPath, GetParam().body);
  const ProxyTest probe(proxyTestAddress(service.baseAddress()));
  EXPECT_EQ(testConnection(probe, ProxySettings{}), GetParam().passes);
  const auto seen = service.requestsTo(kTestPath);
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_EQ(seen[0].userAgent, "");
}

INSTANTIATE_TEST_SUITE_P(Bodies, TestConnectionBody,
                         testing::Values(BodyCase{"[ProxyTest:1:]", true},
                                         BodyCase{"[ProxyTest:1:]\n", false},
                                         BodyCase{"[ProxyTest:1:]\r\n", false},
                                         BodyCase{" [ProxyTest:1:]", false},
                                         BodyCase{"[ProxyTest:0:]", false}, BodyCase{"", false}));

TEST(TestConnection, FailsWithoutAnAnswerAndGoesThroughTheProxyWithItsCredentials) {
  const ProxyTest unreachable("http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) +
                              kTestPath);
  EXPECT_FALSE(testConnection(unreachable, ProxySettings{}));

  // The service stands in for the proxy: it sees the whole address of the maker's server.
  TestService proxy;
  proxy.answer(unreachable.address, "[ProxyTest:1:]");
  ProxySettings through{.use = true,
                        .host = "127.0.0.1",
                        .port = std::to_string(proxy.port()),
                        .authenticate = true,
                        .user = "jan",
                        .password = "tajne"};
  EXPECT_TRUE(testConnection(unreachable, through));
  EXPECT_EQ(proxy.requestsTo(unreachable.address).size(), 1U);

  through.port = "";  // not usable: nothing is sent
  EXPECT_FALSE(testConnection(unreachable, through));
  EXPECT_EQ(proxy.requestsTo(unreachable.address).size(), 1U);
}

struct PartsCase {
  const char* server;
  const char* host;
  const char* port;
};

void PrintTo(const PartsCase& c, std::ostream* os) {
  *os << '"' << c.server << '"';
}

class ProxyServerParts : public testing::TestWithParam<PartsCase> {};

TEST_P(ProxyServerParts, SplitsAtTheLastColon) {
  const FoundProxy found = proxyServerParts(GetParam().server);
  EXPECT_EQ(found.host, GetParam().host);
  EXPECT_EQ(found.port, GetParam().port);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProxyServerParts,
    testing::Values(PartsCase{"10.0.0.1:3128", "10.0.0.1", "3128"},
                    PartsCase{"[::1]:8080", "[::1]", "8080"}, PartsCase{"a:b:3128", "a:b", "3128"},
                    PartsCase{"http://proxy.firma.cz:8080/", "proxy.firma.cz", "8080"},
                    PartsCase{"http://jan:tajne@proxy.firma.cz:3128", "proxy.firma.cz", "3128"},
                    PartsCase{"proxy.firma.cz", "proxy.firma.cz", ""},
                    PartsCase{"[::1]", "[::1]", ""},
                    PartsCase{"p1.cz:81;p2.cz:82", "p1.cz", "81"}));

// The settings, the maker's server (unreachable unless a test answers it directly) and the
// proxy the system names.
class DetectProxy : public testing::Test {
 protected:
  DetectProxy() {
    setup.setNumber(keys::Proxy_Pouzivat, 1, TNSetup::YesNo);
    setup.setNumber(keys::Proxy_Overovat, 1, TNSetup::YesNo);
    setup.setText(keys::Proxy_Host, "stary.cz", TNSetup::Text);
    setup.setText(keys::Proxy_Port, "1", TNSetup::Text);
  }

  int detect(bool test, bool apply) { return detectProxy(probe, test, apply, system, store); }

  TNSetup setup;
  SetupProxyStore store{setup};
  FakeSystemProxy system;
  TestService maker;
  TestService proxy;
  std::string unreachable =
      "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + kTestPath;
  ProxyTest probe{unreachable};
};

TEST_F(DetectProxy, ADirectConnectionGivesThreeAndApplySwitchesTheProxyOff) {
  maker.answer(kTestPath, "[ProxyTest:1:]");
  probe.address = proxyTestAddress(maker.baseAddress());
  system.setting = {true, "127.0.0.1:" + std::to_string(proxy.port())};

  EXPECT_EQ(detect(true, false), kDirectWorks);
  EXPECT_TRUE(setup.getYesNo(keys::Proxy_Pouzivat));

  EXPECT_EQ(detect(true, true), kDirectWorks);
  EXPECT_FALSE(setup.getYesNo(keys::Proxy_Pouzivat));
  EXPECT_FALSE(setup.getYesNo(keys::Proxy_Overovat));
  EXPECT_EQ(setup.getText(keys::Proxy_Host).str(), "stary.cz");
  EXPECT_TRUE(proxy.requests().empty());
}

TEST_F(DetectProxy, AWorkingSystemProxyGivesTwoAndApplyTakesIt) {
  proxy.answer(unreachable, "[ProxyTest:1:]");
  system.setting = {true, "http://127.0.0.1:" + std::to_string(proxy.port()) + "/"};

  EXPECT_EQ(detect(true, false), kProxyWorks);
  EXPECT_EQ(setup.getText(keys::Docasne_Proxy_Host).str(), "127.0.0.1");
  EXPECT_EQ(setup.getText(keys::Docasne_Proxy_Port).str(), std::to_string(proxy.port()));
  EXPECT_EQ(setup.getText(keys::Proxy_Host).str(), "stary.cz");  // not applied

  EXPECT_EQ(detect(true, true), kProxyWorks);
  EXPECT_TRUE(setup.getYesNo(keys::Proxy_Pouzivat));
  EXPECT_FALSE(setup.getYesNo(keys::Proxy_Overovat));
  EXPECT_EQ(setup.getText(keys::Proxy_Host).str(), "127.0.0.1");
  EXPECT_EQ(setup.getText(keys::Proxy_Port).str(), std::to_string(proxy.port()));
}

TEST_F(DetectProxy, ASystemProxyThatFailsOrIsNotTestedGivesOneAndChangesNothingApplied) {
  proxy.answer(unreachable, "[ProxyTest:1:]\n");
  system.setting = {true, "127.0.0.1:" + std::to_string(proxy.port())};
  EXPECT_EQ(detect(true, true), kProxyUntested);
  EXPECT_EQ(setup.getText(keys::Docasne_Proxy_Port).str(), std::to_string(proxy.port()));
  EXPECT_EQ(setup.getText(keys::Proxy_Host).str(), "stary.cz");
  EXPECT_TRUE(setup.getYesNo(keys::Proxy_Pouzivat));

  system.setting = {true, "127.0.0.1:" + std::to_string(test::closedLoopbackPort())};
  EXPECT_EQ(detect(true, true), kProxyUntested);

  // Without the test nothing is sent at all.
  const std::size_t before = proxy.requests().size();
  system.setting = {true, "127.0.0.1:" + std::to_string(proxy.port())};
  EXPECT_EQ(detect(false, true), kProxyUntested);
  EXPECT_EQ(proxy.requests().size(), before);
}

TEST_F(DetectProxy, NoSystemProxyAndNoDirectConnectionGivesZero) {
  EXPECT_EQ(detect(true, true), kNoProxyFound);
  EXPECT_EQ(detect(false, false), kNoProxyFound);
  EXPECT_EQ(setup.indexOf(keys::Docasne_Proxy_Host), -1);
  EXPECT_TRUE(setup.getYesNo(keys::Proxy_Pouzivat));
}

}  // namespace
}  // namespace velmora::online
