/*
 * Paints the small kind pictures on transparent, premultiplied ARGB images KindIcons::kSide pixels
 * square. They are handed out by kind number: 1 audio, 2 video, 3 book, and any other value gets a
 * null image. Each picture is drawn once, on the first call to icon, into a function-local static
 * and returned by reference.
 */
#include "ui/mainwindow/kindicons.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora::ui {
namespace {

QImage blank() {
  QImage image(KindIcons::kSide, KindIcons::kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

}  // namespace

const QImage& KindIcons::icon(std::int32_t typ) {
  // QImage needs no application object, so the pictures may outlive it.
  static const QImage audioIcon = audio();
  static const QImage videoIcon = video();
  static const QImage bookIcon = book();
  // A default QImage is null; returning a static keeps the reference valid for every unknown kind.
  static const QImage none;
  switch (typ) {
    case 1:
      return audioIcon;
    case 2:
      return videoIcon;
    case 3:
      return bookIcon;
    default:
      return none;
  }
}

QImage KindIcons::audio() {
  QImage image = blank();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x1F, 0x4E, 0x9A);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  // Two beamed quavers.
  painter.drawEllipse(QRectF(1.5, 10.5, 5, 4));
  painter.drawEllipse(QRectF(9.5, 9, 5, 4));
  painter.drawRect(QRectF(5.5, 2, 1.5, 10.5));
  painter.drawRect(QRectF(13.5, 1, 1.5, 10));
  QPainterPath beam;
  beam.moveTo(5.5, 2);
  beam.lineTo(15, 0.5);
  beam.lineTo(15, 3.5);
  beam.lineTo(5.5, 5);
  beam.closeSubpath();
  painter.drawPath(beam);
  return image;
}

QImage KindIcons::video() {
  QImage image = blank();
  QPainter painter(&image);
  const QColor film(0x30, 0x30, 0x30);
  painter.fillRect(QRect(1, 2, 14, 12), film);
  // Sprocket holes along both edges and a light frame in the middle.
  for (int x = 2; x < 15; x += 3) {
    painter.fillRect(QRect(x, 3, 2, 1), Qt::white);
    painter.fillRect(QRect(x, 12, 2, 1), Qt::white);
  }
  painter.fillRect(QRect(3, 5, 10, 6), QColor(0x9C, 0xC8, 0xF0));
  return image;
}

QImage KindIcons::book() {
  QImage image = blank();
  QPainter painter(&image);
  // Drawn in order: the cover, then the page over it, then a darker spine strip over the left
  // edge.
  painter.fillRect(QRect(2, 1, 12, 14), QColor(0xA0, 0x30, 0x20));
  painter.fillRect(QRect(4, 2, 9, 12), QColor(0xF4, 0xEE, 0xDC));
  painter.fillRect(QRect(2, 1, 3, 14), QColor(0x80, 0x20, 0x10));
  painter.setPen(QColor(0x90, 0x90, 0x90));
  // y takes the values 5, 7, 9 and 11: four grey text lines on the page.
  for (int y = 5; y < 13; y += 2) {
    painter.drawLine(6, y, 11, y);
  }
  return image;
}

}  // namespace velmora::ui
