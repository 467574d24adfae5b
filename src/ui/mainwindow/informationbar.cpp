/*
 * Wraps a TNFrontaInformaci queue in a widget. Each producer call queues an item and then presents
 * the newest one. Showing an item sets the label's text and tooltip, emits soundRequested and
 * starts the slide timer, which grows the bar up to kOpenHeight. A left click released on the
 * label runs the item's click action and then dismisses it; the close button only dismisses.
 * Dismissing collapses the bar to zero height and hides it, then shows whichever item the queue
 * returns next.
 */
#include "ui/mainwindow/informationbar.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "core/app/appobjects.h"
#include "core/app/desktop.h"
#include "core/app/messageservice.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

// Painted as the bar's background through the palette's Window role, which autoFillBackground
// makes visible.
const QColor kBarColour(0x00, 0x40, 0x80);

}  // namespace

InformationBar::InformationBar(Services services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      queue_(services.clock),
      text_(new QLabel(this)),
      close_(new QToolButton(this)),
      slide_(new QTimer(this)) {
  setObjectName(QStringLiteral("pInfo"));
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, kBarColour);
  setPalette(colours);

  text_->setObjectName(QStringLiteral("labelInfo"));
  text_->setCursor(Qt::PointingHandCursor);
  text_->installEventFilter(this);
  // Sets the label's not-hovered look: an 11-pixel bold white font.
  setTextHovered(false);

  close_->setObjectName(QStringLiteral("btnInfoZavrit"));
  close_->setText(QStringLiteral("X"));
  close_->setToolTip(fromUtf8(TNFrontaInformaci::kCloseHint));
  close_->setAutoRaise(true);
  connect(close_, &QToolButton::clicked, this, &InformationBar::closeShown);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 0, 4, 0);
  layout->addWidget(text_, 1);
  layout->addWidget(close_);

  slide_->setObjectName(QStringLiteral("timerAnimace"));
  slide_->setInterval(kSlideStepMs);
  connect(slide_, &QTimer::timeout, this, &InformationBar::slideStep);
  // The bar starts hidden, empty and zero pixels high.
  collapse();
}

// A fixed height stops the layout from stretching the bar while it slides.
void InformationBar::setBarHeight(int height) {
  barHeight_ = height;
  setFixedHeight(height);
}

// The timer runs only from showItem (step 1) until the last step, or until the bar collapses.
void InformationBar::slideStep() {
  // Heights over the six ticks after showItem: 5, 10, 15, 20, 25, then 29 (capped at kOpenHeight).
  setBarHeight(std::min(barHeight_ + kSlideStepPixels, kOpenHeight));
  // showItem sets slideStep_ to 1, and each tick raises it by one. On the sixth tick it becomes 7,
  // which is more than kSlideSteps, so the timer stops.
  if (++slideStep_ > kSlideSteps) {
    slideStep_ = 0;
    slide_->stop();
  }
}

int InformationBar::queueNewVersion() {
  const int index = queue_.queueNewVersion();
  presentNewest();
  return index;
}

int InformationBar::queueBirthday(std::string_view contactName, std::int32_t contactPosition) {
  const int index = queue_.queueBirthday(contactName, contactPosition);
  presentNewest();
  return index;
}

int InformationBar::queueNews(std::string_view title, std::string_view text) {
  const int index = queue_.queueNews(title, text);
  presentNewest();
  return index;
}

int InformationBar::queueUpdateDownloaded(std::string_view hint) {
  const int index = queue_.queueUpdateDownloaded(hint);
  presentNewest();
  return index;
}

int InformationBar::queueUpdateBySystem() {
  const int index = queue_.queueUpdateBySystem();
  presentNewest();
  return index;
}

void InformationBar::presentNewest() {
  // A unique item queued again is already on show: no second sound, no second slide.
  const int newest = queue_.newest();
  if (newest >= 0 && newest != queue_.shown()) {
    showItem(newest);
  }
}

void InformationBar::showItem(int index) {
  // The queue returns the index it actually shows, or a negative value when there is nothing to
  // show; in that case the bar stays as it is.
  const int shown = queue_.show(index);
  if (shown < 0) {
    return;
  }
  const TNInformace& item = queue_.item(shown);
  text_->setText(fromUtf8(item.text));
  text_->setToolTip(fromUtf8(item.hint));
  emit soundRequested();
  show();
  // Restarting from step 1 replays the slide even when the bar is already open, but the height
  // cannot pass kOpenHeight.
  slideStep_ = 1;
  slide_->start();
}

void InformationBar::activateShown() {
  const int index = queue_.shown();
  if (index < 0) {
    return;
  }
  // The queue decides the action from the item, the setup and the referrer code; the bar only
  // carries it out.
  const InfoAction action =
      queue_.clickAction(index, services_.objects.setup, services_.objects.program.referrerCode);
  switch (action.kind) {
    case InfoAction::Kind::OpenAddress:
      (void)services_.desktop.openAddress(action.address);
      break;
    case InfoAction::Kind::OpenBirthday:
      emit birthdayRequested(action.contact);
      break;
    case InfoAction::Kind::ShowMessage:
      services_.messages.information(action.title, action.text);
      break;
    case InfoAction::Kind::None:
      break;
  }
  // Items are only ever appended while the action runs (a message box lets queued calls in),
  // so the index still names the item clicked.
  dismiss(index);
}

void InformationBar::closeShown() {
  const int index = queue_.shown();
  if (index >= 0) {
    dismiss(index);
  }
}

void InformationBar::dismiss(int index) {
  // Collapsing first means the next item slides in again from zero height.
  collapse();
  const int next = queue_.dismiss(index);
  if (next >= 0) {
    showItem(next);
  }
}

void InformationBar::collapse() {
  slide_->stop();
  slideStep_ = 0;
  setBarHeight(0);
  text_->clear();
  text_->setToolTip({});
  setTextHovered(false);
  hide();
}

void InformationBar::setTextHovered(bool hovered) {
  QFont textFont = text_->font();
  textFont.setPixelSize(11);
  textFont.setBold(true);
  // Hovering adds an underline and turns the text yellow; otherwise it is white.
  textFont.setUnderline(hovered);
  text_->setFont(textFont);
  QPalette colours = text_->palette();
  colours.setColor(QPalette::WindowText, hovered ? Qt::yellow : Qt::white);
  text_->setPalette(colours);
}

bool InformationBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text_) {
    switch (event->type()) {
      case QEvent::Enter:
        setTextHovered(true);
        break;
      case QEvent::Leave:
        setTextHovered(false);
        break;
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the label, as after dragging off it, does not activate the item.
        if (mouse->button() == Qt::LeftButton &&
            text_->rect().contains(mouse->position().toPoint())) {
          activateShown();
          // The release is consumed so the label does not handle it as well.
          return true;
        }
        break;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace velmora::ui
