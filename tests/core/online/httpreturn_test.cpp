#include "core/online/httpreturn.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/scriptedmessages.h"
#include "support/testservice.h"

namespace velmora::online {
namespace {

using test::TestService;

struct MessageCase {
  int code;
  const char* title;
  const char* text;
  MessageIcon icon;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.code;
}

class ReturnMessageOf : public testing::TestWithParam<MessageCase> {};

TEST_P(ReturnMessageOf, TellsTheUserWhatTheCodeMeans) {
  // The service's text comes in code page 1250.
  const ReturnMessage message = returnMessage(GetParam().code,
                                              "Text slu\x9E"
                                              "by");
  EXPECT_EQ(message.title, GetParam().title);
  EXPECT_EQ(message.text, GetParam().text);
  EXPECT_EQ(message.icon, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ReturnMessageOf,
    testing::Values(
        MessageCase{-2, "Chyba",
                    "Spojení se serverem se nepodařilo navázat (-2)!\nZkontrolujte, zda jste "
                    "připojeni k internetu a opakujte akci.",
                    MessageIcon::Error},
        MessageCase{-1, "Chyba",
                    "Spojení se serverem se nepodařilo navázat (-1)!\nZkontrolujte, zda jste "
                    "připojeni k internetu a opakujte akci.",
                    MessageIcon::Error},
        MessageCase{1, "Dokončeno", "Text služby", MessageIcon::None},
        MessageCase{0, "Chyba", "Text služby", MessageIcon::Error},
        MessageCase{7, "Chyba", "Text služby", MessageIcon::Error}));

TEST(HttpReturn, ReadsTheCodeShowsItsMessageAfterTheBusyTime) {
  TestService service;
  service.answer("ok.php", "[ReturnCode:1:][ReturnText:Odesl\xE1no.:]");
  service.answer("chyba.php", "[ReturnCode:5:][ReturnText:Neplatn\xE1 adresa.:]");
  service.answer("prazdna.php", "");
  const std::string nowhere =
      "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/x.php";

  test::ScriptedMessages messages;
  std::vector<std::string> events;
  const auto busy = [&](bool on) { events.emplace_back(on ? "busy" : "idle"); };

  std::string text;
  EXPECT_EQ(httpReturn({}, service.baseAddress() + "ok.php", &messages, &text, busy), 1);
  EXPECT_EQ(text, "Odesl\xE1no.");
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "idle"}));
  ASSERT_EQ(messages.shown().size(), 1U);
  EXPECT_EQ(messages.shown()[0].title, "Dokončeno");
  EXPECT_EQ(messages.shown()[0].text, "Odesláno.");

  EXPECT_EQ(httpReturn({}, service.baseAddress() + "chyba.php", &messages, &text), 5);
  EXPECT_EQ(messages.shown().back().text, "Neplatná adresa.");
  EXPECT_EQ(messages.shown().back().icon, MessageIcon::Error);

  // An empty body reads "OK" and has no ReturnCode.
  EXPECT_EQ(httpReturn({}, service.baseAddress() + "prazdna.php", &messages, nullptr), -1);
  EXPECT_EQ(httpReturn({}, nowhere, &messages, nullptr), -2);
  EXPECT_TRUE(
      messages.shown().back().text.starts_with("Spojení se serverem se nepodařilo navázat (-2)"));

  const std::size_t shown = messages.shown().size();
  EXPECT_EQ(httpReturn({}, service.baseAddress() + "ok.php", nullptr, nullptr), 1);
  EXPECT_EQ(messages.shown().size(), shown);
}

}  // namespace
}  // namespace velmora::online
