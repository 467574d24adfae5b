/*
 * Checks the status-bar text and the information queue: which notices are queued once and which
 * each time, which item is shown first, how dismissing moves on, and what clicking each kind of
 * item does. The queue fixture drives time through a FixedClock, so the time stamp of each queued
 * item is whatever at() last set.
 */
#include <gtest/gtest.h>

#include "core/app/settingkeys.h"
#include "core/app/tnsetup.h"
#include "core/listview/frontainformaci.h"
#include "core/listview/statustext.h"
#include "support/fixedclock.h"

namespace velmora {
namespace {

// Only the file name of the path is shown; an empty path leaves the text after the last label
// empty.
TEST(StatusTextTest, CountsAndTheFileNameWithoutItsFolder) {
  EXPECT_EQ(catalogueStatusText(10, 3, 25, "/home/jana/Dokumenty/filmy.dtb"),
            "Položek: 10 | Označených: 3 | Celkem: 25 | Soubor: filmy.dtb");
  EXPECT_EQ(catalogueStatusText(0, 0, 0, ""), "Položek: 0 | Označených: 0 | Celkem: 0 | Soubor: ");
}

class InformationQueueTest : public testing::Test {
 protected:
  // Sets the fixed clock to this time of one fixed day; the queue takes its time stamps from this
  // clock.
  void at(int hour, int minute, int second) { clock_.set({2024, 5, 17, hour, minute, second, 0}); }

  test::FixedClock clock_;
  TNFrontaInformaci queue_{clock_};
};

// Queueing returns the item's index. New-version, news and update-downloaded notices return the
// index of the item already queued when queued again, even with new text, while every birthday
// adds a new item.
TEST_F(InformationQueueTest, UniqueKindsQueueOnceBirthdaysEachTime) {
  at(8, 0, 0);
  EXPECT_EQ(queue_.queueNewVersion(), 0);
  at(9, 0, 0);
  EXPECT_EQ(queue_.queueNewVersion(), 0);  // the queued notice, not a second one
  EXPECT_EQ(queue_.count(), 1);
  EXPECT_EQ(queue_.item(0).text,
            "Na internetu je pro Vás zdarma k dispozici aktualizace aplikace. Stahujte ZDE.");
  EXPECT_EQ(queue_.item(0).hint, "Kliknutím otevřete domovskou www stránku programu");

  EXPECT_EQ(queue_.queueNews("Nadpis", "Text"), 1);
  EXPECT_EQ(queue_.queueNews("Jiný nadpis", "Jiný text"), 1);
  EXPECT_EQ(queue_.queueUpdateDownloaded("hint"), 2);
  EXPECT_EQ(queue_.queueUpdateDownloaded("hint"), 2);

  at(9, 30, 0);
  EXPECT_EQ(queue_.queueBirthday("Jana Nováková", 4), 3);
  at(9, 31, 0);
  EXPECT_EQ(queue_.queueBirthday("Petr Svoboda", 9), 4);
  EXPECT_EQ(queue_.count(), 5);
  EXPECT_EQ(queue_.item(4).text, "Petr Svoboda má dnes narozeniny.");
  EXPECT_EQ(queue_.item(4).value, 9);
  EXPECT_EQ(queue_.item(4).kind, TNFrontaInformaci::kBirthday);
}

// show(kNewest) picks the latest time stamp, not the last queued item: Eva at 7:00:05 wins over
// the new-version notice queued later at 6:00. dismiss removes the item and returns the index now
// shown.
TEST_F(InformationQueueTest, TheNewestIsShownFirstAndDismissingShowsTheNext) {
  EXPECT_EQ(queue_.show(TNFrontaInformaci::kNewest), -1);  // nothing to show
  at(7, 0, 0);
  queue_.queueBirthday("Jana", 1);
  queue_.queueBirthday("Petr", 2);  // the same second: the first of the two is shown first
  at(7, 0, 5);
  queue_.queueBirthday("Eva", 3);
  at(6, 0, 0);  // the clock went back: a time stamp decides, not the queue position
  queue_.queueNewVersion();

  EXPECT_EQ(queue_.show(TNFrontaInformaci::kNewest), 2);
  EXPECT_EQ(queue_.shown(), 2);
  EXPECT_EQ(queue_.dismiss(2), 0);  // Jana; Eva is gone and later items moved up
  EXPECT_EQ(queue_.item(1).text, "Petr má dnes narozeniny.");
  EXPECT_EQ(queue_.item(2).kind, TNFrontaInformaci::kNewVersion);
  EXPECT_EQ(queue_.dismiss(0), 0);  // Petr, now at 0
  EXPECT_EQ(queue_.item(0).text, "Petr má dnes narozeniny.");
  EXPECT_EQ(queue_.dismiss(0), 0);  // the new-version notice, now at 0
  EXPECT_EQ(queue_.item(0).kind, TNFrontaInformaci::kNewVersion);
  // Dismissing the last item leaves the bar empty.
  EXPECT_EQ(queue_.dismiss(0), -1);
  EXPECT_EQ(queue_.shown(), -1);
  EXPECT_EQ(queue_.count(), 0);

  // An index outside the queue changes nothing.
  queue_.queueBirthday("Jana", 1);
  // An index inside the queue is shown. Index 5 returns -1 and keeps item 0 shown.
  EXPECT_EQ(queue_.show(0), 0);
  EXPECT_EQ(queue_.show(5), -1);
  EXPECT_EQ(queue_.shown(), 0);
}

// Address clicks append an rf parameter with the given code, using ? or & depending on whether the
// stored address already has a query.
TEST_F(InformationQueueTest, ClickActions) {
  TNSetup setup;
  setup.setText(keys::Homepage, "http://www.orvanta.cz/velmora/", TNSetup::ShortText);
  setup.setText(keys::Novinky_Odkaz, "http://www.orvanta.cz/novinky?id=3", TNSetup::ShortText);
  const int version = queue_.queueNewVersion();
  const int birthday = queue_.queueBirthday("Jana", 12);
  const int news = queue_.queueNews("Nadpis", "Text");
  const int update = queue_.queueUpdateDownloaded("Soubory jsou připraveny");

  const InfoAction home = queue_.clickAction(version, setup, "123");
  EXPECT_EQ(home.kind, InfoAction::Kind::OpenAddress);
  EXPECT_EQ(home.address, "http://www.orvanta.cz/velmora/?rf=123");
  const InfoAction newsLink = queue_.clickAction(news, setup, "123");
  EXPECT_EQ(newsLink.address, "http://www.orvanta.cz/novinky?id=3&rf=123");
  // News may point anywhere: the referrer code goes to the maker's server only.
  TNSetup elsewhere;
  elsewhere.setText(keys::Novinky_Odkaz, "http://www.example.com/clanek?id=3", TNSetup::ShortText);
  EXPECT_EQ(queue_.clickAction(news, elsewhere, "123").address,
            "http://www.example.com/clanek?id=3");
  // A birthday click carries the value given when it was queued as the contact. An update notice
  // shows a message with a fixed title, while its hint stays the text it was queued with.
  const InfoAction contact = queue_.clickAction(birthday, setup, "123");
  EXPECT_EQ(contact.kind, InfoAction::Kind::OpenBirthday);
  EXPECT_EQ(contact.contact, 12);
  const InfoAction message = queue_.clickAction(update, setup, "123");
  EXPECT_EQ(message.kind, InfoAction::Kind::ShowMessage);
  EXPECT_EQ(message.title, "Automatická aktualizace");
  EXPECT_EQ(queue_.item(update).hint, "Soubory jsou připraveny");

  // No address stored: nothing to open.
  EXPECT_EQ(queue_.clickAction(version, TNSetup(), "123").kind, InfoAction::Kind::None);
  // An index that is not in the queue gives no action.
  EXPECT_EQ(queue_.clickAction(9, setup, "123").kind, InfoAction::Kind::None);
}

}  // namespace
}  // namespace velmora
