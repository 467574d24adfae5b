/*
 * Checks the three information pages: their texts, their sizes, their links and the notice's check
 * box. followLink opens a page, clicks one link label inside the modal loop, closes the window and
 * returns the single address the desktop seam received. The link tests change the referrer code
 * and the home-page setting between calls to see how the address is built.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/app/settingkeys.h"
#include "dialogfixture.h"
#include "ui/common/linklabel.h"

namespace velmora::ui {
namespace {

using testing_support::DialogFixture;

class InfoPagesTest : public DialogFixture {
 protected:
  // Opens the page and clicks its link.
  std::string followLink(const char* page, const char* link) {
    // Cleared so that each call sees only the address opened by its own click.
    desktop.addresses.clear();
    whenShown(0, [&](DialogHost& host) {
      auto* label = child<LinkLabel>(host, link);
      ASSERT_NE(label, nullptr);
      QTest::mouseClick(label, Qt::LeftButton);
      host.close();
    });
    manager().open(page, 0, 0);
    EXPECT_EQ(desktop.addresses.size(), 1u);
    // Returns an empty string when nothing was opened, so the caller's comparison fails instead of
    // back() being read from an empty vector.
    return desktop.addresses.empty() ? std::string() : desktop.addresses.back();
  }
};

TEST_F(InfoPagesTest, PagesShowTheirTextsWholeInTheirBodySize) {
  struct Page {
    const char* name;
    QSize body;
  };
  for (const Page& page : {Page{"OProgramu", {429, 286}}, Page{"KontaktNaVyrobce", {445, 169}},
                           Page{"ViteZe", {541, 369}}}) {
    whenShown(0, [&](DialogHost& host) {
      // The body size holds unless the desktop's font needs more room.
      EXPECT_GE(host.width(), page.body.width()) << page.name;
      // 56 for the title band and 36 for the bottom bar; for example, the about page must be at
      // least 286 + 92 = 378 pixels high.
      EXPECT_GE(host.height(), page.body.height() + 56 + 36) << page.name;
      expectNothingClipped(host);
      host.close();
    });
    manager().open(page.name, 0, 0);
  }
}

TEST_F(InfoPagesTest, AboutPageShowsTheProductAndVersion) {
  whenShown(0, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("O programu Velmora"));
    EXPECT_EQ(child<QLabel>(host, "labelNadpis")->text(), QStringLiteral("Velmora"));
    EXPECT_FALSE(child<QLabel>(host, "labelSubNadpis")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(host, "label0Nazev")->text(), QStringLiteral("Velmora 1"));
    EXPECT_EQ(child<QLabel>(host, "label0NazevStin")->text(), QStringLiteral("Velmora 1"));
    // The version label keeps two spaces on each side.
    EXPECT_EQ(child<QLabel>(host, "label0Verze")->text(), QStringLiteral("  verze 1.08  "));
    auto* link = child<LinkLabel>(host, "label0Homepage");
    EXPECT_EQ(link->text(), QStringLiteral("www.orvanta.cz"));
    EXPECT_EQ(link->toolTip(), QStringLiteral("Otevře domovskou www stránku aplikace"));
    host.close();
  });
  manager().open("OProgramu", 0, 0);
}

TEST_F(InfoPagesTest, MakerContactPageNamesTheMaker) {
  whenShown(0, [&](DialogHost& host) {
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Kontakt na výrobce"));
    EXPECT_EQ(child<QLabel>(host, "label4Vyrobce")->text(),
              QStringLiteral("Výrobcem aplikace \"Velmora\" je firma"));
    EXPECT_EQ(child<QLabel>(host, "label4Firma")->text(), QStringLiteral("Orvanta"));
    EXPECT_EQ(child<LinkLabel>(host, "label4Homepage")->toolTip(),
              QStringLiteral("Vstupte na naše www stránky..."));
    host.close();
  });
  manager().open("KontaktNaVyrobce", 0, 0);
}

TEST_F(InfoPagesTest, LinksOpenTheirAddressesWithTheReferrerOnTheMakersServer) {
  EXPECT_EQ(followLink("OProgramu", "label0Homepage"), "http://www.orvanta.cz/velmora/");
  EXPECT_EQ(followLink("KontaktNaVyrobce", "label4Homepage"), "http://www.orvanta.cz/");

  // Once a referrer code is set, it is appended to both addresses as an rf query parameter.
  objects.program.referrerCode = "12345";
  EXPECT_EQ(followLink("OProgramu", "label0Homepage"), "http://www.orvanta.cz/velmora/?rf=12345");
  EXPECT_EQ(followLink("KontaktNaVyrobce", "label4Homepage"), "http://www.orvanta.cz/?rf=12345");

  // The service may move the program's home page; another host never gets the code.
  objects.setup.setText(keys::Homepage, "https://velmora.example.org/?lang=cs", TNSetup::LongText);
  EXPECT_EQ(followLink("OProgramu", "label0Homepage"), "https://velmora.example.org/?lang=cs");
}

TEST_F(InfoPagesTest, NoticeStoresItsCheckBoxAtEveryClick) {
  // The setting starts as true, so the box opens checked.
  objects.setup.setNumber(keys::NezobrazovatViteZe, 1, TNSetup::YesNo);
  whenShown(0, [&](DialogHost& host) {
    auto* check = child<QCheckBox>(host, "check33JizNezobrazovat");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QStringLiteral("Tento dialog příště nezobrazovat"));
    EXPECT_TRUE(check->isChecked()) << "shown from the setting";
    EXPECT_EQ(host.focusWidget(), host.closeButton());
    // Clicks 5 pixels from the left and halfway down, which hits the check box's square.
    const QPoint box(5, check->height() / 2);
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    // Each click writes the setting at once, before the dialog closes.
    EXPECT_FALSE(objects.setup.getYesNo(keys::NezobrazovatViteZe));
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    EXPECT_TRUE(objects.setup.getYesNo(keys::NezobrazovatViteZe));
    QTest::mouseClick(check, Qt::LeftButton, {}, box);
    EXPECT_FALSE(objects.setup.getYesNo(keys::NezobrazovatViteZe));
    host.closeButton()->click();
  });
  manager().open("ViteZe", 0, 0);
  // Closing keeps the value left by the last click, and the item still has the YesNo kind.
  EXPECT_FALSE(objects.setup.getYesNo(keys::NezobrazovatViteZe)) << "Zavřít keeps the choice";
  const TNSetupItem* item = objects.setup.find(keys::NezobrazovatViteZe);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, TNSetup::YesNo);
}

}  // namespace
}  // namespace velmora::ui
