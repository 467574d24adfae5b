/*
 * Lays out the status bar's text and its three fixed-width panels, and sizes each panel to its
 * current text. Panel measures its text with its font and sets its own fixed width, so the layout
 * cannot stretch it; collapse shrinks it to the stub. The online panel also carries the update
 * marker as a child label, which widens the panel while it is shown. setOnline and setUpdateMarker
 * share onlineVisible_ and the marker's visibility to keep that extra room right across text
 * changes.
 */
#include "ui/mainwindow/statuspanels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "core/app/tnglobal.h"
#include "ui/mainwindow/mainwindowicons.h"

namespace velmora::ui {

// One panel of fixed width: an optional picture and a text placed by pixels, as the panel's
// width follows the text.
class StatusPanels::Panel final : public QFrame {
 public:
  Panel(const QString& textName, const QString& iconName, bool whiteIconBox, QWidget* parent)
      : QFrame(parent), icon_(new QLabel(this)), text_(new QLabel(this)) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    text_->setObjectName(textName);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    icon_->setObjectName(iconName);
    icon_->setAlignment(Qt::AlignCenter);
    if (whiteIconBox) {
      icon_->setAutoFillBackground(true);
      QPalette white = icon_->palette();
      white.setColor(QPalette::Window, Qt::white);
      icon_->setPalette(white);
    }
    // The action panel's picture gets a 20-pixel white box; the other pictures get the small icon
    // side.
    icon_->setFixedSize(whiteIconBox ? 20 : kSmallIconSide, whiteIconBox ? 20 : kSmallIconSide);
    icon_->hide();
  }

  // The text, with the picture in front of it when there is one.
  void showContent(const QString& text, const QPixmap& picture) {
    const int textWidth = text_->fontMetrics().horizontalAdvance(text);
    text_->setText(text);
    text_->show();
    if (!picture.isNull()) {
      icon_->setPixmap(picture);
      icon_->show();
      textLeft_ = kTextLeftWithIcon;
      // For a text 50 pixels wide: 26 + 50 + 15 = 91 pixels with a picture, and 2 * 6 + 50 + 2 =
      // 64 without one.
      setFixedWidth(kTextLeftWithIcon + textWidth + kRoomAfterText);
    } else {
      icon_->clear();
      icon_->hide();
      textLeft_ = kTextLeft;
      setFixedWidth(2 * kTextLeft + textWidth + 2);
    }
    // Placed at once as well, because a fixed width equal to the current one brings no resize
    // event.
    placeContent();
  }

  void collapse() {
    text_->hide();
    icon_->hide();
    setFixedWidth(kHiddenWidth);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QFrame::resizeEvent(event);
    placeContent();
  }

 private:
  void placeContent() {
    // The picture is centred in the strip left of kTextLeftWithIcon: a 20-pixel box starts at (26
    // - 20) / 2 = 3.
    const int iconLeft = (kTextLeftWithIcon - icon_->width()) / 2;
    icon_->move(iconLeft, (height() - icon_->height()) / 2);
    // The text label runs from its start to the panel's right edge, and its width never goes below
    // 0.
    text_->setGeometry(textLeft_, 0, std::max(0, width() - textLeft_), height());
  }

  QLabel* icon_;
  QLabel* text_;
  int textLeft_ = kTextLeft;
};

// The minor version is padded to two digits: 1 and 8 give "Verze 1.08".
StatusPanels::StatusPanels(const TNGlobal& global, QWidget* parent)
    : QWidget(parent),
      statusText_(new QLabel(this)),
      action_(new Panel(QStringLiteral("labelStatusAkce"), QStringLiteral("imgStatusAkce"), true,
                        this)),
      version_(new Panel(QStringLiteral("labelStatusVerze"), {}, false, this)),
      online_(new Panel(QStringLiteral("labelStatusOnline"), QStringLiteral("imgStatusOnline"),
                        false, this)),
      updateMarker_(new QLabel(QStringLiteral("*"), online_)),
      versionText_(QStringLiteral("Verze %1.%2")
                       .arg(global.majorVersion)
                       .arg(global.minorVersion, 2, 10, QLatin1Char('0'))) {
  setObjectName(QStringLiteral("pStatusPanely"));
  statusText_->setObjectName(QStringLiteral("labelStatusText"));
  action_->setObjectName(QStringLiteral("pStatusAkce"));
  version_->setObjectName(QStringLiteral("pStatusVerze"));
  online_->setObjectName(QStringLiteral("pStatusOnline"));

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(statusText_, 1);
  layout->addWidget(action_);
  layout->addWidget(version_);
  layout->addWidget(online_);

  updateMarker_->setObjectName(QStringLiteral("labelStatusOnlineUpdate"));
  updateMarker_->setToolTip(QStringLiteral("Stahuji data pro automatickou aktualizaci"));
  updateMarker_->setAlignment(Qt::AlignCenter);
  updateMarker_->hide();

  setVersionVisible(true);
  // Starts with the action panel collapsed to its stub.
  setAction({}, -1, false);
  setOnline(global.online);
}

QWidget* StatusPanels::actionPanel() const {
  return action_;
}

QWidget* StatusPanels::versionPanel() const {
  return version_;
}

QWidget* StatusPanels::onlinePanel() const {
  return online_;
}

void StatusPanels::setStatusText(const QString& text) {
  statusText_->setText(text);
}

void StatusPanels::setAction(const QString& text, int iconIndex, bool visible) {
  if (!visible) {
    action_->collapse();
    return;
  }
  action_->showContent(text, actionIcon(iconIndex));
}

void StatusPanels::setVersionVisible(bool visible) {
  if (visible) {
    version_->showContent(versionText_, {});
  } else {
    version_->collapse();
  }
}

void StatusPanels::setOnline(bool connected, bool visible) {
  onlineVisible_ = visible;
  if (!visible) {
    online_->collapse();
    updateMarker_->hide();
    return;
  }
  // showContent resets the panel's width and drops the marker's room. The marker's state is
  // therefore read first, and a shown marker is hidden and shown again so its room is added to the
  // new width.
  const bool marker = !updateMarker_->isHidden();
  online_->showContent(connected ? QStringLiteral("Připojeno") : QStringLiteral("Nepřipojeno"),
                       onlineIcon(connected));
  if (marker) {
    updateMarker_->hide();
    setUpdateMarker(true);
  }
}

void StatusPanels::setUpdateMarker(bool visible) {
  // Nothing happens when the marker already has the requested state, and it is not shown while the
  // online panel is collapsed.
  if (visible == !updateMarker_->isHidden() || (visible && !onlineVisible_)) {
    return;
  }
  // The panel grows by the marker's room and gives it back.
  const int room = updateMarker_->fontMetrics().horizontalAdvance(updateMarker_->text()) + 6;
  // minimumWidth is the fixed width set last. For example, a 7-pixel "*" gives room 13; a
  // 100-pixel panel grows to 113, and the marker sits at 113 - 13 - 2 = 98, 13 pixels wide.
  const int width = online_->minimumWidth() + (visible ? room : -room);
  online_->setFixedWidth(width);
  updateMarker_->setGeometry(width - room - 2, 0, room, online_->height());
  updateMarker_->setVisible(visible);
}

}  // namespace velmora::ui
