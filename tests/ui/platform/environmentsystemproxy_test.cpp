/*
 * Tests how EnvironmentSystemProxy picks its proxy from the four proxy variables, set one after
 * another in the live process environment. The fixture empties all four before each test and
 * restores them afterwards, so each result depends only on what the test itself sets.
 */
#include "platform/environmentsystemproxy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace velmora::platform {
namespace {

constexpr std::array<const char*, 4> kVariables = {"https_proxy", "HTTPS_PROXY", "http_proxy",
                                                   "HTTP_PROXY"};

// Clears the proxy variables for a test and puts back what the environment had.
class EnvironmentSystemProxyTest : public testing::Test {
 protected:
  // Saves each variable's value before unsetting it; a variable that was absent leaves its slot
  // empty, and the destructor reads an empty slot as "unset it again".
  EnvironmentSystemProxyTest() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (const char* value = std::getenv(kVariables[i]); value != nullptr) {
        saved_[i] = value;
      }
      ::unsetenv(kVariables[i]);
    }
  }
  ~EnvironmentSystemProxyTest() override {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (saved_[i]) {
        ::setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(kVariables[i]);
      }
    }
  }

 private:
  // Slot i belongs to kVariables[i].
  std::array<std::optional<std::string>, 4> saved_;
};

TEST_F(EnvironmentSystemProxyTest, TakesHttpsThenHttpAndAnEmptyValueIsUnset) {
  // The same const object answers differently after each setenv, so current() reads the
  // environment on every call. Each step adds a variable that ranks higher: http_proxy beats
  // HTTP_PROXY, HTTPS_PROXY beats both http ones, and an empty https_proxy is passed over in
  // favour of HTTPS_PROXY.
  const EnvironmentSystemProxy system;
  EXPECT_FALSE(system.current().enabled);

  ::setenv("HTTP_PROXY", "http://velky:80/", 1);
  EXPECT_TRUE(system.current().enabled);
  EXPECT_EQ(system.current().server, "http://velky:80/");
  ::setenv("http_proxy", "maly:8080", 1);
  EXPECT_EQ(system.current().server, "maly:8080");
  ::setenv("HTTPS_PROXY", "bezpecny:3128", 1);
  EXPECT_EQ(system.current().server, "bezpecny:3128");
  ::setenv("https_proxy", "", 1);
  EXPECT_EQ(system.current().server, "bezpecny:3128");
}

}  // namespace
}  // namespace velmora::platform
