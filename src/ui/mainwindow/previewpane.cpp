/*
 * Shows the selected catalogue record in a scrollable pane: its cover, kind, rating, title,
 * people, year, language, country, links, description and a lend button. showRecord picks the
 * record by position, and fill writes every widget from previewContent. refresh repeats showRecord
 * for the current position, for example after the pane is shown or hidden. Visibility follows the
 * ZobrazitNahled setting through the toggle action, applySettings and setPreviewShown. Height is
 * handled by applyHeight, which trades space with the neighbouring splitter widget, while
 * storedHeight_ and heightToStore keep the wished-for height across hides and small windows.
 */
#include "ui/mainwindow/previewpane.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

#include "core/app/appobjects.h"
#include "core/app/appshell.h"
#include "core/app/desktop.h"
#include "core/app/settingkeys.h"
#include "ui/common/linklabel.h"
#include "ui/common/shadowedlabel.h"
#include "ui/common/text.h"
#include "ui/mainwindow/mainwindowicons.h"

namespace velmora::ui {
namespace {

// Space right of the rating, so it keeps clear of the scroll bar.
constexpr int kRatingRightMargin = 16;
// The content's inner margin on every side. The rating's extra spacing subtracts it, so the rating
// ends kRatingRightMargin from the edge.
constexpr int kMargin = 8;

QFont scaledBold(QFont font, double factor) {
  font.setBold(true);
  // Example: a 10-point base font with factor 1.4 becomes 14 points, bold.
  font.setPointSizeF(font.pointSizeF() * factor);
  return font;
}

ShadowedLabel* shadowed(const char* name, const QFont& font, QWidget* parent) {
  auto* label = new ShadowedLabel(QString::fromLatin1(name), parent);
  label->setTextFont(font);
  label->setColours(QColor(0x20, 0x20, 0x20), QColor(0xD0, 0xD0, 0xD0));
  return label;
}

QLabel* plain(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // Selectable by mouse, so the shown text can be copied.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// The placeholder is read from the program folder once, here. If it is a null pixmap, a record
// without a cover shows an empty picture.
PreviewPane::PreviewPane(Services services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      covers_(codec_, services.clock),
      placeholder_(loadCoverPlaceholder(services.objects.folders.programFolder())),
      toggle_(new QAction(QStringLiteral("Náhled záznamu"), this)),
      range_{PreviewHeightRange::kMinimum, QWIDGETSIZE_MAX} {
  setObjectName(QStringLiteral("p2Detail"));
  setMinimumHeight(range_.minimum);

  toggle_->setObjectName(QStringLiteral("mnuZobrNahled"));
  toggle_->setCheckable(true);
  // The action starts checked. applySettings later sets the tick from the setting with signals
  // blocked, so that change does not reach setPreviewShown.
  toggle_->setChecked(true);
  // toggled fires on any change of the check state, including a setChecked call from code. For
  // that reason the other setters block signals around setChecked.
  connect(toggle_, &QAction::toggled, this, &PreviewPane::setPreviewShown);

  buildContent();
  // Starts with the empty state (no record), so no default text shows before the first showRecord.
  fill(nullptr);
}

PreviewPane::~PreviewPane() = default;

void PreviewPane::buildContent() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("sbNahled"));
  scroll_->setFrameShape(QFrame::NoFrame);
  // The content is resized to the viewport's width, and with horizontal scrolling off, only
  // vertical scrolling remains.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll_);

  // Created without a parent; setWidget at the end gives it to the scroll area, which then owns
  // it.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("p2DetailObsah"));
  content->setBackgroundRole(QPalette::Base);
  content->setAutoFillBackground(true);

  picture_ = new QLabel(content);
  picture_->setObjectName(QStringLiteral("imgNahled"));
  picture_->setFixedSize(kPictureSide, kPictureSide);
  picture_->setAlignment(Qt::AlignCenter);

  kindIcon_ = new QLabel(content);
  kindIcon_->setObjectName(QStringLiteral("imgNahledTyp"));
  kindIcon_->setFixedSize(kSmallIconSide, kSmallIconSide);
  kindText_ = plain("labelNahledTyp", content);
  kindText_->setFont(scaledBold(font(), 1.0));
  ratingCaption_ = new QLabel(fromUtf8(PreviewContent::kRatingCaption), content);
  ratingCaption_->setObjectName(QStringLiteral("labelNahledHodnoceniNadpis"));
  rating_ = shadowed("labelNahledHodnoceni", scaledBold(font(), 1.2), content);

  title_ = shadowed("labelNahledNazev", scaledBold(font(), 1.4), content);
  performer_ = shadowed("labelNahledInterpret", scaledBold(font(), 1.1), content);
  originalTitle_ = plain("labelNahledPuvodniNazev", content);
  QFont italic = originalTitle_->font();
  italic.setItalic(true);
  originalTitle_->setFont(italic);
  year_ = plain("labelNahledRok", content);
  language_ = plain("labelNahledJazyk", content);
  country_ = plain("labelNahledZemePuvodu", content);

  homepageLink_ = new LinkLabel({}, content);
  homepageLink_->setObjectName(QStringLiteral("labelNahledWww"));
  connect(homepageLink_, &LinkLabel::clicked, this, [this] { openTypedLink(homepage_); });
  fanClubLink_ = new LinkLabel({}, content);
  fanClubLink_->setObjectName(QStringLiteral("labelNahledFanClub"));
  connect(fanClubLink_, &LinkLabel::clicked, this, [this] { openTypedLink(fanClub_); });

  description_ = plain("labelNahledPopis", content);
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  filmLink_ = new LinkLabel(QStringLiteral("Hledat na Vidoře"), content);
  filmLink_->setObjectName(QStringLiteral("labelNahledVidora"));
  connect(filmLink_, &LinkLabel::clicked, this, &PreviewPane::openFilmSite);

  lend_ = new QPushButton(content);
  lend_->setObjectName(QStringLiteral("btnPujcitVratit"));
  connect(lend_, &QPushButton::clicked, this, &PreviewPane::lendRequested);

  // The rating keeps its place at the right whatever the kind line holds.
  auto* heading = new QHBoxLayout;
  heading->setSpacing(4);
  heading->addWidget(kindIcon_);
  heading->addWidget(kindText_);
  heading->addStretch(1);
  heading->addWidget(ratingCaption_);
  heading->addWidget(rating_);
  // The content layout already adds kMargin on the right, so only the difference is added here: 16
  // - 8 = 8 pixels.
  heading->addSpacing(kRatingRightMargin - kMargin);

  auto* facts = new QHBoxLayout;
  facts->setSpacing(12);
  facts->addWidget(year_);
  facts->addWidget(language_);
  facts->addWidget(country_);
  facts->addStretch(1);

  auto* links = new QHBoxLayout;
  links->setSpacing(12);
  links->addWidget(homepageLink_);
  links->addWidget(fanClubLink_);
  links->addStretch(1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(filmLink_);
  bottom->addStretch(1);
  bottom->addWidget(lend_);

  auto* details = new QVBoxLayout;
  details->setSpacing(2);
  details->addLayout(heading);
  details->addWidget(title_);
  details->addWidget(performer_);
  details->addWidget(originalTitle_);
  details->addLayout(facts);
  details->addLayout(links);
  details->addSpacing(4);
  // Stretch factor 1 lets the description take any spare height, which pushes the bottom row down.
  details->addWidget(description_, 1);
  details->addSpacing(kMargin);
  details->addLayout(bottom);

  auto* layout = new QHBoxLayout(content);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(10);
  // The cover is a fixed kPictureSide square kept at the top, while the details take the remaining
  // width.
  layout->addWidget(picture_, 0, Qt::AlignTop);
  layout->addLayout(details, 1);

  scroll_->setWidget(content);
}

void PreviewPane::applySettings() {
  // The stored height comes from the window placement and is raised to at least the minimum; a
  // stored 0, for example, becomes kMinimum.
  storedHeight_ =
      std::max(PreviewHeightRange::kMinimum, services_.shell.storedPlacement().previewHeight);
  const bool shown = services_.objects.setup.getYesNo(keys::ZobrazitNahled);
  {
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(shown);
  }
  shown_ = !shown;  // so that the pane takes its height either way
  applyVisibility(shown);
}

void PreviewPane::setPreviewShown(bool shown) {
  // The setting is written first, then the tick is set with signals blocked. This avoids
  // re-entering this method when it was called from outside the action.
  services_.objects.setup.setNumber(keys::ZobrazitNahled, shown ? 1 : 0, TNSetup::YesNo);
  {
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(shown);
  }
  // When the state is unchanged, applyVisibility is skipped, so the height is neither reapplied
  // nor saved over.
  if (shown != shown_) {
    applyVisibility(shown);
  }
}

void PreviewPane::applyVisibility(bool shown) {
  // The current height is saved only when a pane that is actually on screen gets hidden, and it is
  // clamped to the range first.
  if (!shown && shown_ && isVisible()) {
    storedHeight_ = range_.clamp(height());
  }
  shown_ = shown;
  // Disabled together with hidden, so its links and button take no input while hidden.
  setEnabled(shown);
  setVisible(shown);
  if (shown) {
    applyHeight(storedHeight_);
  }
  // refresh goes through showRecord. A hidden pane is filled with the empty state, and a shown
  // pane is refilled with the current record.
  refresh();
}

void PreviewPane::applyHeight(int height) {
  height = range_.clamp(height);
  // The height is shared only when the parent is a splitter holding at least two widgets.
  // Otherwise the pane simply resizes itself.
  auto* splitter = qobject_cast<QSplitter*>(parentWidget());
  const int index = splitter != nullptr ? splitter->indexOf(this) : -1;
  if (index < 0 || splitter->count() < 2) {
    resize(width(), height);
    return;
  }
  // The widget above the pane (the list) gives or takes the difference; the pane keeps its
  // height when the window is resized.
  QList<int> sizes = splitter->sizes();
  // The neighbour is the widget before the pane, or the one after it when the pane is the
  // splitter's first widget.
  const int neighbour = index > 0 ? index - 1 : index + 1;
  // A splitter never laid out yet has no sizes: its own height is what there is to share.
  const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
  // Example: sizes [400, 200] with the pane at index 1 and a new height of 250 give the neighbour
  // max(0, 400 + 200 - 250) = 350, so the total of 600 is kept. With no sizes yet, a 600-pixel
  // splitter also gives 350.
  sizes[neighbour] = total > 0 ? std::max(0, sizes[neighbour] + sizes[index] - height)
                               : std::max(0, splitter->height() - height);
  sizes[index] = height;
  splitter->setStretchFactor(index, 0);
  splitter->setStretchFactor(neighbour, 1);
  splitter->setSizes(sizes);
}

void PreviewPane::setHeightRange(PreviewHeightRange range) {
  // A maximum below the minimum is raised to it; {200, 100}, for example, becomes {200, 200}. This
  // keeps clamp's range non-empty.
  range.maximum = std::max(range.minimum, range.maximum);
  range_ = range;
  setMinimumHeight(range.minimum);
  // Capped at QWIDGETSIZE_MAX, the largest height a widget accepts.
  setMaximumHeight(std::min(range.maximum, QWIDGETSIZE_MAX));
}

// While shown and on screen, this returns the live height. Otherwise it returns the height saved
// at hiding, or the one loaded from the placement.
int PreviewPane::heightToStore() const {
  // The height wished for is kept whole: a window made small for a while does not shrink it.
  return range_.clamp(shown_ && isVisible() ? height() : storedHeight_);
}

QString PreviewPane::lendCaption() const {
  return lend_->text();
}

void PreviewPane::showRecord(int position) {
  const TNMediaList& catalogue = services_.objects.catalogue;
  // A position outside the catalogue becomes -1. fill shows -1 as the empty state, and
  // openFilmSite treats it as no record.
  position_ = catalogue.contains(position) ? position : -1;
  // While the pane is hidden, nullptr is passed even for a valid record. position_ is still kept,
  // so refresh can show that record once the pane is shown again.
  fill(shown_ && position_ >= 0 ? &catalogue.record(position_) : nullptr);
}

void PreviewPane::refresh() {
  showRecord(position_);
}

void PreviewPane::fill(const TNMediaItem* record) {
  const PreviewContent content = previewContent(record);

  showCover(record);
  kindIcon_->setPixmap(kindIcon(content.typ));
  kindText_->setText(fromUtf8(content.kindText));
  // The rating and its caption are hidden together when the content has no rating.
  rating_->setText(content.rating ? fromUtf8(*content.rating) : QString());
  rating_->setVisible(content.rating.has_value());
  ratingCaption_->setVisible(content.rating.has_value());

  title_->setText(fromUtf8(content.title));
  performer_->setText(fromUtf8(content.performer));
  originalTitle_->setText(fromUtf8(content.originalTitle));
  year_->setText(fromUtf8(content.year));
  language_->setText(fromUtf8(content.language));
  country_->setText(fromUtf8(content.country));
  description_->setText(fromUtf8(content.description));

  homepage_ = content.homepage;
  fanClub_ = content.fanClub;
  // The raw title bytes are kept for openFilmSite, which builds its search address from them
  // rather than from the shown text.
  titleBytes_ = content.titleBytes;
  homepageLink_->setText(fromUtf8(homepage_));
  homepageLink_->setVisible(!homepage_.empty());
  fanClubLink_->setText(fromUtf8(fanClub_));
  fanClubLink_->setVisible(!fanClub_.empty());
  filmLink_->setToolTip(fromUtf8(content.title));
  filmLink_->setVisible(content.hasRecord);

  lend_->setText(fromUtf8(content.lendCaption));
  lend_->setEnabled(content.hasRecord);
  // Emitted on every fill, whether or not the caption changed.
  emit lendCaptionChanged(lend_->text());

  // Each filled record starts scrolled to the top.
  scroll_->verticalScrollBar()->setValue(0);
}

void PreviewPane::showCover(const TNMediaItem* record) {
  // Only the record's first cover is shown.
  if (record != nullptr && record->Obaly.count() > 0) {
    const TNMediaObal& cover = record->Obaly[0];
    const auto picture = covers_.decodeForDisplay(cover, CoverStore::kDisplaySide);
    // When decoding gives no picture, or the image is null, control falls through to the
    // placeholder.
    const QImage image = picture ? platform::QtImageCodec::toQImage(*picture) : QImage();
    if (!image.isNull()) {
      picture_->setPixmap(QPixmap::fromImage(image));
      // The tooltip is the cover's own name, converted from CP1250.
      picture_->setToolTip(fromCp1250(cover.Nazev));
      return;
    }
  }
  // A cover whose thumbnail is missing or damaged shows the placeholder too.
  picture_->setPixmap(placeholder_);
  picture_->setToolTip(fromUtf8(PreviewContent::kNoCover));
}

void PreviewPane::openTypedLink(const std::string& typed) {
  // A record's own links open as typed, without the referrer.
  if (const auto address = linkAddress(typed)) {
    (void)services_.desktop.openAddress(*address);
  }
}

void PreviewPane::openFilmSite() {
  // While the pane is hidden, fill ran with no record, so titleBytes_ holds no record's title;
  // this check keeps the search from running on it.
  if (position_ < 0 || !shown_) {
    return;
  }
  (void)services_.desktop.openAddress(
      filmSiteAddress(titleBytes_, services_.objects.program.referrerCode));
}

}  // namespace velmora::ui
