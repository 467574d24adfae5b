/*
 * A label that restyles itself as the pointer enters and leaves, and emits clicked on a
 * left-button release inside it.
 */
#include "ui/common/linklabel.h"

#include <QMouseEvent>

namespace velmora::ui {

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setHovered(false);
}

// Font and palette are taken as copies, changed, and set back whole.
void LinkLabel::setHovered(bool hovered) {
  QFont linkFont = font();
  linkFont.setUnderline(!hovered);
  setFont(linkFont);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, hovered ? Qt::red : Qt::blue);
  setPalette(colours);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
  setHovered(false);
  QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Checking the rectangle means a press dragged off the label and released outside it emits
  // nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace velmora::ui
