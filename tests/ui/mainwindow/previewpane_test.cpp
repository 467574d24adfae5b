/*
 * Tests the preview pane that shows one catalogue record, using ProgramFixture's objects and
 * services. Records go straight into the catalogue with CP1250 text. showRecord(position) then
 * fills the pane's child widgets, which the tests find by object name. The tests cover each record
 * kind and the empty state, and the first cover's thumbnail scaled to display size. They also
 * cover which link addresses reach the desktop recorder, and the pane's height inside a splitter
 * together with the toggle action and the settings it keeps.
 */
#include "ui/mainwindow/previewpane.h"

#include <QAction>
#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include "core/app/settingkeys.h"
#include "programfixture.h"
#include "protocol/cp1250.h"
#include "ui/common/linklabel.h"

namespace velmora::ui {
namespace {

// Turns UTF-8 literals into the CP1250 bytes that record fields hold, so tests can write accented
// text directly.
TNString cp(std::string_view utf8) {
  return TNString(cp1250::fromUtf8(utf8).bytes);
}

// Encodes a solid-colour image of the given size as JPEG at quality 90, a valid thumbnail whose
// only property that matters is its size.
std::string jpegBytes(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(0x40, 0x80, 0xC0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 90);
  return bytes.toStdString();
}

class PreviewPaneTest : public test::ProgramFixture {
 protected:
  // A record at the next catalogue position.
  TNMediaItem& add(std::int32_t kind, std::string_view title) {
    // The returned position is where the record lands, and tests pass that number to showRecord.
    const std::int32_t position = objects.catalogue.addRecord(kind);
    EXPECT_GE(position, 0);
    TNMediaItem& record = objects.catalogue.record(position);
    record.Nazev = cp(title);
    return record;
  }
  template <typename T = QLabel>
  T* child(PreviewPane& pane, const char* name) {
    // Looks the widget up by object name; the EXPECT names a missing widget in the failure output.
    auto* found = pane.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString text(PreviewPane& pane, const char* name) { return child(pane, name)->text(); }
  bool shows(PreviewPane& pane, const char* name) {
    // isVisibleTo(&pane) judges visibility relative to the pane, so it gives the same answer
    // whether or not the pane itself is on screen.
    return child<QWidget>(pane, name)->isVisibleTo(&pane);
  }
};

TEST_F(PreviewPaneTest, ShowsEachKindAndTheEmptyState) {
  TNMediaItem& album = add(TNMediaItem::kAudio, "Kid A");
  // With Pujceno set, the lend button offers the return caption; the film, left unset, offers the
  // lend caption.
  album.Pujceno = 1;
  album.Interpret = cp("Radiohead");
  album.Hodnoceni = 80;
  TNMediaItem& film = add(TNMediaItem::kVideo, "Pelíšky");
  film.DatumVydani.year = 1999;
  film.Jazyk = cp("čeština");
  film.ZemePuvodu = cp("Česko");
  film.PuvodniNazev = cp("Cosy Dens");
  film.Popis = cp("Vánoce 1967.");
  TNMediaItem& book = add(TNMediaItem::kKniha, "Saturnin");
  book.Pujceno = 1;

  PreviewPane pane(services());
  // Records every lendCaptionChanged emission; after each showRecord the last one must match the
  // button's caption.
  QSignalSpy captions(&pane, &PreviewPane::lendCaptionChanged);
  struct Case {
    int position;
    const char* kind;
    const char* title;
    const char* lend;
  };
  const Case cases[] = {
      {0, "AUDIO", "Kid A", "Vrátit audio"},
      {1, "VIDEO", "Pelíšky", "Půjčit video"},
      {2, "KNIHA", "Saturnin", "Vrátit knihu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    pane.showRecord(c.position);
    EXPECT_EQ(text(pane, "labelNahledTyp"), QString::fromUtf8(c.kind));
    EXPECT_FALSE(child(pane, "imgNahledTyp")->pixmap().isNull());
    EXPECT_EQ(text(pane, "labelNahledNazev"), QString::fromUtf8(c.title));
    EXPECT_EQ(text(pane, "labelNahledNazevStin"), QString::fromUtf8(c.title));
    EXPECT_TRUE(shows(pane, "labelNahledHodnoceni"));
    EXPECT_TRUE(shows(pane, "labelNahledHodnoceniNadpis"));
    EXPECT_EQ(text(pane, "labelNahledHodnoceniNadpis"), QStringLiteral("Hodnocení:"));
    EXPECT_EQ(child(pane, "imgNahled")->toolTip(), QStringLiteral("Obal není"));
    // Records without a cover show the 135 × 135 placeholder named in the failure message.
    EXPECT_EQ(child(pane, "imgNahled")->pixmap().size(), QSize(135, 135)) << "neni.bmp";
    EXPECT_EQ(child<QPushButton>(pane, "btnPujcitVratit")->text(), QString::fromUtf8(c.lend));
    EXPECT_TRUE(child<QPushButton>(pane, "btnPujcitVratit")->isEnabled());
    EXPECT_TRUE(shows(pane, "labelNahledVidora"));
    EXPECT_EQ(child(pane, "labelNahledVidora")->toolTip(), QString::fromUtf8(c.title));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last().at(0).toString(), QString::fromUtf8(c.lend));
  }
  // The album's and the film's own fields.
  pane.showRecord(0);
  EXPECT_EQ(text(pane, "labelNahledHodnoceni"), QStringLiteral("80%"));
  EXPECT_EQ(text(pane, "labelNahledHodnoceniStin"), QStringLiteral("80%"));
  EXPECT_EQ(text(pane, "labelNahledInterpret"), QStringLiteral("Radiohead"));
  EXPECT_EQ(text(pane, "labelNahledInterpretStin"), QStringLiteral("Radiohead"));
  pane.showRecord(1);
  EXPECT_EQ(text(pane, "labelNahledRok"), QStringLiteral("1999"));
  EXPECT_EQ(text(pane, "labelNahledJazyk"), QStringLiteral("čeština"));
  EXPECT_EQ(text(pane, "labelNahledZemePuvodu"), QStringLiteral("Česko"));
  EXPECT_EQ(text(pane, "labelNahledPuvodniNazev"), QStringLiteral("Cosy Dens"));
  EXPECT_EQ(text(pane, "labelNahledPopis"), QStringLiteral("Vánoce 1967."));
  // Showing the film clears the album's interpreter label, so fields are reset and not only
  // overwritten where set.
  EXPECT_EQ(text(pane, "labelNahledInterpret"), QString()) << "nothing left from the album";

  // No current record, or a position the catalogue lacks: the empty state.
  for (const int position : {-1, 3}) {
    SCOPED_TRACE(position);
    pane.showRecord(1);
    pane.showRecord(position);
    // Either position is normalised to -1.
    EXPECT_EQ(pane.position(), -1);
    EXPECT_EQ(child(pane, "imgNahled")->toolTip(), QStringLiteral("Obal není"));
    // The empty state still shows a placeholder picture, while the kind icon is cleared.
    EXPECT_FALSE(child(pane, "imgNahled")->pixmap().isNull());
    EXPECT_EQ(text(pane, "labelNahledTyp"), QString());
    EXPECT_TRUE(child(pane, "imgNahledTyp")->pixmap().isNull());
    EXPECT_FALSE(shows(pane, "labelNahledHodnoceni"));
    EXPECT_FALSE(shows(pane, "labelNahledHodnoceniNadpis"));
    EXPECT_EQ(text(pane, "labelNahledNazev"), QStringLiteral("Bez názvu"));
    EXPECT_EQ(text(pane, "labelNahledNazevStin"), QStringLiteral("Bez názvu"));
    for (const char* name : {"labelNahledInterpret", "labelNahledInterpretStin",
                             "labelNahledPuvodniNazev", "labelNahledRok", "labelNahledJazyk",
                             "labelNahledZemePuvodu", "labelNahledWww", "labelNahledPopis"}) {
      EXPECT_EQ(text(pane, name), QString()) << name;
    }
    EXPECT_FALSE(shows(pane, "labelNahledVidora"));
    EXPECT_EQ(child<QPushButton>(pane, "btnPujcitVratit")->text(),
              QStringLiteral("Půjčit / Vrátit"));
    // With no record, the lend button is disabled and shows the combined caption.
    EXPECT_FALSE(child<QPushButton>(pane, "btnPujcitVratit")->isEnabled());
    EXPECT_EQ(pane.lendCaption(), QStringLiteral("Půjčit / Vrátit"));
  }
}

TEST_F(PreviewPaneTest, FirstCoverAtDisplaySizeWithItsCaption) {
  TNMediaItem& album = add(TNMediaItem::kAudio, "Kid A");
  ASSERT_GE(album.Obaly.add(), 0);
  album.Obaly[0].Nazev = cp("Přední strana");
  // 270 × 180 is twice 135 × 90, so fitting the 135-pixel width keeps its 3:2 shape.
  album.Obaly[0].Nahled = TNString(jpegBytes(270, 180));
  ASSERT_GE(album.Obaly.add(), 0);
  album.Obaly[1].Nazev = cp("Zadní strana");
  // A 100 × 300 cover would fit as 45 × 135, so the 135 × 90 check below also shows that only the
  // first cover is used.
  album.Obaly[1].Nahled = TNString(jpegBytes(100, 300));
  // A cover whose thumbnail is damaged falls back to the placeholder.
  TNMediaItem& damaged = add(TNMediaItem::kKniha, "Saturnin");
  ASSERT_GE(damaged.Obaly.add(), 0);
  damaged.Obaly[0].Nazev = cp("Obálka");
  damaged.Obaly[0].Nahled = TNString(std::string_view("no picture here"));

  PreviewPane pane(services());
  pane.showRecord(0);
  auto* picture = child(pane, "imgNahled");
  EXPECT_EQ(picture->pixmap().size(), QSize(135, 90));
  EXPECT_EQ(picture->toolTip(), QStringLiteral("Přední strana"));

  pane.showRecord(1);
  // The thumbnail that cannot be decoded gives the 135 × 135 placeholder and its tooltip, not an
  // empty picture.
  EXPECT_EQ(picture->pixmap().size(), QSize(135, 135));
  EXPECT_EQ(picture->toolTip(), QStringLiteral("Obal není"));
}

TEST_F(PreviewPaneTest, LinksOpenThroughTheDesktopOnlyForTheWebAndMail) {
  // The referrer code appears as the rf parameter of the search address opened from
  // labelNahledVidora.
  objects.program.referrerCode = "42";
  TNMediaItem& film = add(TNMediaItem::kVideo, "Pelíšky");
  film.Homepage = cp("www.pelisky.cz");
  film.FanClubHomepage = cp("javascript:alert(1)");
  TNMediaItem& other = add(TNMediaItem::kVideo, "Obecná škola");
  other.Homepage = cp("http://www.orvanta.cz/velmora/");
  other.FanClubHomepage = cp("mailto:fans@example.com");

  PreviewPane pane(services());
  // The pane is sized and shown so the link labels are visible and take a real mouse click.
  pane.resize(600, 220);
  pane.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
  const auto click = [&](const char* name) {
    auto* link = child<LinkLabel>(pane, name);
    ASSERT_TRUE(link->isVisible()) << name;
    QTest::mouseClick(link, Qt::LeftButton);
  };

  pane.showRecord(0);
  click("labelNahledWww");
  click("labelNahledFanClub");  // a script is never handed over
  click("labelNahledVidora");
  pane.showRecord(1);
  click("labelNahledWww");
  click("labelNahledFanClub");

  // Five clicks give four addresses in click order: the web, search and mailto links go through
  // and the script link is dropped.
  EXPECT_EQ(desktop.addresses,
            (std::vector<std::string>{
                "http://www.pelisky.cz",
                "http://www.orvanta.cz/vidora/hledat/?data=Pel%ED%9Aky&rf=42",
                // A record's own link opens as typed, even on the maker's server.
                "http://www.orvanta.cz/velmora/",
                "mailto:fans@example.com",
            }));
}

TEST_F(PreviewPaneTest, HeightStaysInRangeAndComesBackAfterSwitchingOffAndOn) {
  // The stored 180-pixel height and the visible flag are what applySettings reads below.
  objects.setup.setNumber(keys::VyskaNahledu, 180, TNSetup::Word);
  objects.setup.setNumber(keys::ZobrazitNahled, 1, TNSetup::YesNo);
  add(TNMediaItem::kVideo, "Pelíšky");

  QWidget page;
  // The pane sits under a plain widget in a vertical splitter, so its height comes from the
  // splitter's sizes.
  auto* splitter = new QSplitter(Qt::Vertical, &page);
  auto* list = new QWidget(splitter);
  auto* pane = new PreviewPane(services(), splitter);
  splitter->addWidget(list);
  splitter->addWidget(pane);
  auto* layout = new QVBoxLayout(&page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  page.resize(600, 500);
  pane->applySettings();
  pane->showRecord(0);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  EXPECT_EQ(pane->height(), 180);
  QAction* toggle = pane->toggleAction();
  // The toggle is the checkable action, checked because the setting was 1.
  EXPECT_EQ(toggle->objectName(), QStringLiteral("mnuZobrNahled"));
  EXPECT_TRUE(toggle->isChecked());

  // The user drags the splitter, then switches the preview off and on.
  splitter->setSizes({500 - splitter->handleWidth() - 220, 220});
  ASSERT_EQ(pane->height(), 220);
  toggle->trigger();
  EXPECT_FALSE(pane->isVisible());
  EXPECT_FALSE(objects.setup.getYesNo(keys::ZobrazitNahled));
  // While hidden, the pane still reports its last visible height for storing rather than 0.
  EXPECT_EQ(pane->heightToStore(), 220);
  // While hidden, it shows the empty-state title instead of the record.
  EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("labelNahledNazev"))->text(),
            QStringLiteral("Bez názvu"));
  // Resizing while hidden checks that the pane comes back at its own 220 and not at a share of the
  // new 560.
  page.resize(600, 560);  // the window changes meanwhile
  ASSERT_TRUE(QTest::qWaitFor([&] { return splitter->height() == 560; }));

  toggle->trigger();
  // Showing it again restores both the 220 height and the current record's title.
  EXPECT_TRUE(QTest::qWaitFor([&] { return pane->isVisible() && pane->height() == 220; }));
  EXPECT_TRUE(pane->isVisible());
  EXPECT_TRUE(pane->isEnabled());
  EXPECT_TRUE(objects.setup.getYesNo(keys::ZobrazitNahled));
  EXPECT_EQ(pane->height(), 220);
  EXPECT_EQ(pane->findChild<QLabel*>(QStringLiteral("labelNahledNazev"))->text(),
            QStringLiteral("Pelíšky"));

  // A smaller list area lowers the limit: one list row stays visible.
  const PreviewHeightRange range =
      previewHeightRange(splitter->height(), 20, 18, splitter->handleWidth(), 400);
  ASSERT_LT(range.maximum, 220);
  pane->setHeightRange(range);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pane->height() == range.maximum; }));
  EXPECT_EQ(pane->height(), range.maximum);
  EXPECT_EQ(pane->heightToStore(), range.maximum);
}

TEST_F(PreviewPaneTest, StartsHiddenWhenTheSettingSaysSo) {
  objects.setup.setNumber(keys::ZobrazitNahled, 0, TNSetup::YesNo);
  objects.setup.setNumber(keys::VyskaNahledu, 3, TNSetup::Word);  // below the minimum
  add(TNMediaItem::kAudio, "Kid A");
  PreviewPane pane(services());
  pane.applySettings();
  pane.showRecord(0);
  EXPECT_TRUE(pane.isHidden());
  EXPECT_FALSE(pane.toggleAction()->isChecked());
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("labelNahledNazev"))->text(),
            QStringLiteral("Bez názvu"));
  EXPECT_EQ(pane.heightToStore(), 15) << "never below the minimum, even while hidden";

  pane.toggleAction()->trigger();
  EXPECT_FALSE(pane.isHidden());
  // Shown again, the pane takes the clamped 15 rather than the stored 3.
  EXPECT_EQ(pane.height(), 15);
  EXPECT_EQ(pane.findChild<QLabel*>(QStringLiteral("labelNahledNazev"))->text(),
            QStringLiteral("Kid A"));
}

}  // namespace
}  // namespace velmora::ui
