/*
 * Paints the whole panel with a gradient from top_ at the upper edge to bottom_ at the lower edge.
 */
#include "ui/common/gradientpanel.h"

#include <QLinearGradient>
#include <QPainter>

namespace velmora::ui {

GradientPanel::GradientPanel(QColor top, QColor bottom, QWidget* parent)
    : QWidget(parent), top_(top), bottom_(bottom) {}

void GradientPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The gradient spans the current height, so it stretches whenever the panel is resized.
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, top_);
  gradient.setColorAt(1, bottom_);
  painter.fillRect(rect(), gradient);
}

}  // namespace velmora::ui
