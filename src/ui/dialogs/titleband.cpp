/*
 * Draws the title band at the top of a dialog window. It is a fixed-height widget holding two
 * shadowed labels in a vertical layout, with the subtitle indented under the title, and paintEvent
 * paints a horizontal gradient behind them. setTexts changes both labels together, and title() and
 * subtitle() read them back.
 */
#include "ui/dialogs/titleband.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/common/shadowedlabel.h"

namespace velmora::ui {

TitleBand::TitleBand(QWidget* parent)
    : QWidget(parent),
      title_(new ShadowedLabel(QStringLiteral("labelNadpis"), this)),
      subtitle_(new ShadowedLabel(QStringLiteral("labelSubNadpis"), this)) {
  setObjectName(QStringLiteral("pNadpis"));
  setFixedHeight(kHeight);

  QFont titleFont = font();
  titleFont.setBold(true);
  // The title is bold and 1.25 times the widget's font size; an 8 pt font becomes 10 pt.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
  title_->setTextFont(titleFont);
  title_->setColours(QColor(0x00, 0x20, 0x60), QColor(0xC0, 0xC8, 0xD8));
  subtitle_->setColours(QColor(0x20, 0x20, 0x20), QColor(0xD8, 0xDC, 0xE4));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 4, 10, 4);
  layout->setSpacing(0);
  layout->addWidget(title_);
  auto* subtitleRow = new QHBoxLayout;
  // This margin adds to the outer 10 px margin, so the subtitle starts 24 px from the left edge,
  // under the title.
  subtitleRow->setContentsMargins(14, 0, 0, 0);
  subtitleRow->addWidget(subtitle_);
  layout->addLayout(subtitleRow);
}

void TitleBand::setTexts(const QString& title, const QString& subtitle) {
  title_->setText(title);
  subtitle_->setText(subtitle);
}

QString TitleBand::title() const {
  return title_->text();
}

QString TitleBand::subtitle() const {
  return subtitle_->text();
}

void TitleBand::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // The gradient runs across the full width, from white at the left edge to the blue-grey at the
  // right.
  QLinearGradient gradient(0, 0, width(), 0);
  gradient.setColorAt(0, Qt::white);
  gradient.setColorAt(1, QColor(0xB8, 0xCC, 0xE8));
  painter.fillRect(rect(), gradient);
  painter.setPen(QColor(0x80, 0x90, 0xA8));
  // The line is drawn on the last pixel row, height() - 1, which is the bottom edge of the band.
  painter.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace velmora::ui
