/*
 * Holds the confirm and close buttons and the help link in a bar of fixed height, and places them
 * by hand from the right edge on every resize instead of through a layout.
 */
#include "ui/dialogs/buttonbar.h"

#include <QPushButton>
#include <algorithm>

#include "ui/common/linklabel.h"

namespace velmora::ui {

ButtonBar::ButtonBar(QWidget* parent)
    : QWidget(parent),
      confirm_(new QPushButton(this)),
      close_(new QPushButton(this)),
      help_(new LinkLabel(QString(), this)) {
  setObjectName(QStringLiteral("pBottom"));
  confirm_->setObjectName(QStringLiteral("btnUlozit"));
  close_->setObjectName(QStringLiteral("btnZavrit"));
  help_->setObjectName(QStringLiteral("labelNapoveda"));
  setFixedHeight(kHeight);
}

// Example with a 36-pixel bar and a button hint of 23: the button height becomes 25 and its top 5.
// Each button keeps its current width. Close ends 5 pixels from the right edge, and confirm ends 3
// pixels left of close. The help link runs from x 8 to 16 pixels short of the leftmost visible
// button, never narrower than 0.
void ButtonBar::layoutButtons() {
  const auto place = [this](QPushButton* button, int right) {
    const int buttonHeight = std::min(height(), std::max(25, button->sizeHint().height()));
    button->setGeometry(right - button->width(), (height() - buttonHeight) / 2, button->width(),
                        buttonHeight);
  };
  place(close_, width() - kRightMargin);
  place(confirm_, close_->x() - kButtonGap);
  const int helpHeight = help_->sizeHint().height();
  help_->setGeometry(8, (height() - helpHeight) / 2,
                     std::max(0, (confirm_->isHidden() ? close_->x() : confirm_->x()) - 16),
                     helpHeight);
}

void ButtonBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutButtons();
}

}  // namespace velmora::ui
