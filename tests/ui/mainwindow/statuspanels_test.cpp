/*
 * Checks the status bar panels built on a TNGlobal: the status text, the version, the online state
 * and an action panel that shows text with an optional picture. Child labels are found by object
 * name. Expected widths are computed from the label's own font metrics, so the checks hold for
 * whatever fonts the machine has.
 */
#include "ui/mainwindow/statuspanels.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "core/app/tnglobal.h"

namespace velmora::ui {
namespace {

class StatusPanelsTest : public testing::Test {
 protected:
  QLabel* label(const char* name) { return panels.findChild<QLabel*>(QString::fromLatin1(name)); }
  // Pixel width of the text in that label's font; for example, with an advance of 150 the action
  // panel with a picture should be 26 + 150 + 15 = 191 wide.
  int advance(const char* name, const QString& text) {
    return label(name)->fontMetrics().horizontalAdvance(text);
  }

  TNGlobal global;
  // Declared after global so that global is built first, since members are initialised in
  // declaration order and panels takes it at construction.
  StatusPanels panels{global};
};

TEST_F(StatusPanelsTest, StartsWithVersionAndOfflineAndNoAction) {
  panels.setStatusText(QStringLiteral("Připraven"));
  EXPECT_EQ(label("labelStatusText")->text(), QStringLiteral("Připraven"));
  EXPECT_EQ(label("labelStatusVerze")->text(), QStringLiteral("Verze 1.08"));
  EXPECT_EQ(label("labelStatusOnline")->text(), QStringLiteral("Nepřipojeno"));
  EXPECT_EQ(panels.actionPanel()->width(), StatusPanels::kHiddenWidth);
  EXPECT_TRUE(label("labelStatusAkce")->isHidden());
}

TEST_F(StatusPanelsTest, ActionTextWithAndWithoutItsPicture) {
  const QString text = QStringLiteral("Přihlašování k serveru...");
  const int width = advance("labelStatusAkce", text);

  panels.setAction(text, 0, true);
  EXPECT_EQ(label("labelStatusAkce")->text(), text);
  EXPECT_FALSE(label("imgStatusAkce")->isHidden());
  EXPECT_FALSE(label("imgStatusAkce")->pixmap().isNull());
  // With a picture the text starts at 26, to the right of the image.
  EXPECT_EQ(label("labelStatusAkce")->x(), 26);
  EXPECT_EQ(panels.actionPanel()->width(), 26 + width + 15);

  // Without a picture, or with one the list lacks, the text starts at 6.
  for (const int index : {-1, 99}) {
    panels.setAction(text, index, true);
    EXPECT_TRUE(label("imgStatusAkce")->isHidden()) << index;
    EXPECT_EQ(label("labelStatusAkce")->x(), 6) << index;
    EXPECT_EQ(panels.actionPanel()->width(), 2 * 6 + width + 2) << index;
  }
}

TEST_F(StatusPanelsTest, HiddenPanelsShrinkToSixPixels) {
  // The false argument hides the action panel even though it is given text and a valid picture.
  panels.setAction(QStringLiteral("Odesílání"), 1, false);
  panels.setVersionVisible(false);
  panels.setOnline(true, false);
  for (QWidget* panel : {panels.actionPanel(), panels.versionPanel(), panels.onlinePanel()}) {
    EXPECT_EQ(panel->width(), 6) << panel->objectName().toStdString();
  }
  EXPECT_TRUE(label("labelStatusAkce")->isHidden());
  EXPECT_TRUE(label("labelStatusVerze")->isHidden());
  EXPECT_TRUE(label("imgStatusOnline")->isHidden());

  panels.setVersionVisible(true);
  EXPECT_EQ(label("labelStatusVerze")->text(), QStringLiteral("Verze 1.08"));
  EXPECT_GT(panels.versionPanel()->width(), 6);
}

TEST_F(StatusPanelsTest, OnlineTextAndPictureFollowTheState) {
  panels.setOnline(true);
  EXPECT_EQ(label("labelStatusOnline")->text(), QStringLiteral("Připojeno"));
  const QImage connected = label("imgStatusOnline")->pixmap().toImage();
  panels.setOnline(false);
  EXPECT_EQ(label("labelStatusOnline")->text(), QStringLiteral("Nepřipojeno"));
  const QImage offline = label("imgStatusOnline")->pixmap().toImage();
  EXPECT_FALSE(connected.isNull());
  EXPECT_FALSE(offline.isNull());
  // The two states must use different images, not just different texts.
  EXPECT_NE(connected, offline);
  EXPECT_GT(panels.onlinePanel()->width(),
            advance("labelStatusOnline", QStringLiteral("Nepřipojeno")));
}

}  // namespace
}  // namespace velmora::ui
