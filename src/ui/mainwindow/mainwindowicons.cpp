#include "ui/mainwindow/mainwindowicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "core/catalogue/mediaitem.h"

namespace velmora::ui {
namespace {

constexpr QColor kOutline{0x30, 0x30, 0x30};

// A transparent 16-pixel canvas, drawn on by the function given.
template <typename Draw>
QPixmap drawIcon(Draw draw) {
  QPixmap pixmap(kSmallIconSide, kSmallIconSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

void drawNote(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1.2));
  painter.setBrush(QColor(0x2B, 0x5C, 0xB8));
  painter.drawEllipse(QRectF(2.5, 10.5, 5, 4));
  painter.drawEllipse(QRectF(9.5, 9, 5, 4));
  painter.setPen(QPen(kOutline, 1.6));
  painter.drawLine(QPointF(7.2, 12.5), QPointF(7.2, 2.5));
  painter.drawLine(QPointF(14.2, 11), QPointF(14.2, 1.5));
  painter.drawLine(QPointF(7.2, 2.5), QPointF(14.2, 1.5));
}

void drawFilm(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(0x44, 0x44, 0x44));
  painter.drawRect(QRectF(1.5, 2.5, 13, 11));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
  for (int i = 0; i < 4; ++i) {
    painter.drawRect(QRectF(2.5 + 3.2 * i, 3.5, 1.6, 1.5));
    painter.drawRect(QRectF(2.5 + 3.2 * i, 11, 1.6, 1.5));
  }
  painter.setBrush(QColor(0x9C, 0xC8, 0xF0));
  painter.drawRect(QRectF(3, 6, 10, 4));
}

void drawBook(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(0xB0, 0x30, 0x20));
  painter.drawRect(QRectF(3.5, 1.5, 10, 13));
  painter.setBrush(QColor(0xF4, 0xEE, 0xDC));
  painter.drawRect(QRectF(3.5, 12, 10, 2.5));
  painter.setPen(QPen(QColor(0xF4, 0xEE, 0xDC), 1));
  painter.drawLine(QPointF(6, 4.5), QPointF(11, 4.5));
  painter.drawLine(QPointF(6, 6.5), QPointF(11, 6.5));
}

void drawCircle(QPainter& painter, const QColor& fill) {
  painter.setPen(QPen(fill.darker(140), 1));
  painter.setBrush(fill);
  painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void drawCheck(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
}

void drawCross(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
  painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

void drawWorking(QPainter& painter) {
  drawCircle(painter, QColor(0xF0, 0xF0, 0xF0));
  painter.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(8, 8), QPointF(8, 4));
  painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void drawTransfer(QPainter& painter) {
  const QColor blue(0x2B, 0x5C, 0xB8);
  painter.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(5, 2.5), QPointF(5, 13));
  painter.drawPolyline(QPolygonF({QPointF(2.5, 10.5), QPointF(5, 13), QPointF(7.5, 10.5)}));
  painter.drawLine(QPointF(11, 13.5), QPointF(11, 3));
  painter.drawPolyline(QPolygonF({QPointF(8.5, 5.5), QPointF(11, 3), QPointF(13.5, 5.5)}));
}

void drawWarning(QPainter& painter) {
  QPainterPath triangle;
  triangle.moveTo(8, 1.5);
  triangle.lineTo(14.5, 14);
  triangle.lineTo(1.5, 14);
  triangle.closeSubpath();
  painter.setPen(QPen(QColor(0x90, 0x70, 0x00), 1));
  painter.setBrush(QColor(0xF5, 0xC4, 0x18));
  painter.drawPath(triangle);
  painter.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(8, 5.5), QPointF(8, 9.5));
  painter.drawPoint(QPointF(8, 12));
}

}  // namespace

QPixmap kindIcon(std::int32_t typ) {
  switch (typ) {
    case TNMediaItem::kAudio:
      return drawIcon(drawNote);
    case TNMediaItem::kVideo:
      return drawIcon(drawFilm);
    case TNMediaItem::kKniha:
      return drawIcon(drawBook);
    default:
      return {};
  }
}

QPixmap onlineIcon(bool connected) {
  return drawIcon([connected](QPainter& painter) {
    drawCircle(painter, connected ? QColor(0x2E, 0xA0, 0x43) : QColor(0x9A, 0x9A, 0x9A));
    if (connected) {
      drawCheck(painter);
    } else {
      drawCross(painter);
    }
  });
}

QPixmap actionIcon(int index) {
  switch (index) {
    case static_cast<int>(ActionIcon::Working):
      return drawIcon(drawWorking);
    case static_cast<int>(ActionIcon::Transfer):
      return drawIcon(drawTransfer);
    case static_cast<int>(ActionIcon::Done):
      return drawIcon([](QPainter& painter) {
        drawCircle(painter, QColor(0x2E, 0xA0, 0x43));
        drawCheck(painter);
      });
    case static_cast<int>(ActionIcon::Warning):
      return drawIcon(drawWarning);
    default:
      return {};
  }
}

QPixmap loadCoverPlaceholder(const std::filesystem::path& programFolder) {
  QPixmap placeholder;
  if (!placeholder.load(QString::fromStdString((programFolder / "neni.bmp").string()))) {
    return {};
  }
  return placeholder;
}

}  // namespace velmora::ui
