/*
 * Draws all the small pictures the main window uses in code, except the cover placeholder, which
 * is read from a file. Each public function picks a drawing routine and passes it to drawIcon.
 * drawIcon gives the routine a transparent, antialiased square kSmallIconSide pixels wide.
 * Composite icons call a base routine and then an overlay on the same painter, so the overlay
 * lands on top. Many coordinates end in .5 so that one-pixel lines centred there cover whole
 * pixels rather than blurring over two. A kind or index with no picture gives a null pixmap.
 */
#include "ui/mainwindow/mainwindowicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "core/catalogue/mediaitem.h"

namespace velmora::ui {
namespace {

// The dark outline shared by most pictures.
constexpr QColor kOutline{0x30, 0x30, 0x30};

// A transparent 16-pixel canvas, drawn on by the function given.
template <typename Draw>
QPixmap drawIcon(Draw draw) {
  // A new QPixmap's content is undefined, so it is filled transparent before anything is drawn.
  QPixmap pixmap(kSmallIconSide, kSmallIconSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter);
  return pixmap;
}

// The two heads are drawn first, then the stems at each head's right edge (about 7.2 and 14.2),
// then the beam joining the stems' tops.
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

// Four holes per edge, 3.2 apart, start at x 2.5, 5.7, 8.9 and 12.1. The last hole ends at 13.7,
// inside the frame's right edge at 14.5.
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

// The red cover is drawn first, then a pale band of pages at its foot and two pale title lines.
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

// A 13-pixel disc filled with the given colour and outlined in that colour darkened by a factor of
// 140.
void drawCircle(QPainter& painter, const QColor& fill) {
  painter.setPen(QPen(fill.darker(140), 1));
  painter.setBrush(fill);
  painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

// White strokes meant to be drawn over a filled disc.
void drawCheck(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5.5)}));
}

void drawCross(QPainter& painter) {
  painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
  painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

// A pale clock face whose hands start at the centre (8,8), one pointing up and one down to the
// right.
void drawWorking(QPainter& painter) {
  drawCircle(painter, QColor(0xF0, 0xF0, 0xF0));
  painter.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(8, 8), QPointF(8, 4));
  painter.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

// A down arrow on the left and an up arrow on the right, for goods going out and coming back.
void drawTransfer(QPainter& painter) {
  const QColor blue(0x2B, 0x5C, 0xB8);
  painter.setPen(QPen(blue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(5, 2.5), QPointF(5, 13));
  painter.drawPolyline(QPolygonF({QPointF(2.5, 10.5), QPointF(5, 13), QPointF(7.5, 10.5)}));
  painter.drawLine(QPointF(11, 13.5), QPointF(11, 3));
  painter.drawPolyline(QPolygonF({QPointF(8.5, 5.5), QPointF(11, 3), QPointF(13.5, 5.5)}));
}

// A yellow triangle, then a stroke and a dot drawn with round caps for the exclamation mark.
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

const QColor kPaper{0xFF, 0xFF, 0xFF};
const QColor kBlue{0x2B, 0x5C, 0xB8};

// A sheet of paper with its top right corner folded.
void drawSheet(QPainter& painter, const QRectF& area) {
  const qreal fold = 3.5;
  QPainterPath sheet;
  sheet.moveTo(area.left(), area.top());
  sheet.lineTo(area.right() - fold, area.top());
  sheet.lineTo(area.right(), area.top() + fold);
  sheet.lineTo(area.right(), area.bottom());
  sheet.lineTo(area.left(), area.bottom());
  sheet.closeSubpath();
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(kPaper);
  painter.drawPath(sheet);
  painter.drawLine(QPointF(area.right() - fold, area.top()),
                   QPointF(area.right() - fold, area.top() + fold));
  painter.drawLine(QPointF(area.right() - fold, area.top() + fold),
                   QPointF(area.right(), area.top() + fold));
}

void drawTextLines(QPainter& painter, qreal left, qreal right, qreal top, int count) {
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  for (int i = 0; i < count; ++i) {
    painter.drawLine(QPointF(left, top + 2 * i), QPointF(right, top + 2 * i));
  }
}

// A green plus in the bottom right corner: something new.
void drawPlus(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x2E, 0xA0, 0x43));
  painter.drawRect(QRectF(9, 11, 7, 2.4));
  painter.drawRect(QRectF(11.3, 8.7, 2.4, 7));
}

// The back with its tab is drawn first; the lighter front flap is drawn over it, leaning right so
// the folder looks open.
void drawFolder(QPainter& painter) {
  painter.setPen(QPen(QColor(0x9A, 0x70, 0x10), 1));
  painter.setBrush(QColor(0xF2, 0xC1, 0x4E));
  QPainterPath back;
  back.moveTo(1.5, 3.5);
  back.lineTo(6, 3.5);
  back.lineTo(7.5, 5);
  back.lineTo(13.5, 5);
  back.lineTo(13.5, 13.5);
  back.lineTo(1.5, 13.5);
  back.closeSubpath();
  painter.drawPath(back);
  painter.setBrush(QColor(0xF8, 0xD8, 0x7C));
  painter.drawPolygon(
      QPolygonF({QPointF(1.5, 13.5), QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5)}));
}

// A blue body with a white label at the top and a grey plate at the bottom; a blue slot is drawn
// on the label without an outline.
void drawDisk(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(kBlue);
  painter.drawRect(QRectF(1.5, 1.5, 13, 13));
  painter.setBrush(kPaper);
  painter.drawRect(QRectF(4, 1.5, 8, 5));
  painter.setBrush(QColor(0xD0, 0xD0, 0xD0));
  painter.drawRect(QRectF(4, 9.5, 8, 5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBlue);
  painter.drawRect(QRectF(9, 2.5, 1.8, 3));
}

// The back sheet is drawn first and the front sheet overlaps it; the text lines go on the front
// sheet only.
void drawCopy(QPainter& painter) {
  drawSheet(painter, QRectF(1.5, 1.5, 9, 11));
  drawSheet(painter, QRectF(5.5, 4.5, 9, 11));
  drawTextLines(painter, 7.5, 12.5, 9, 3);
}

// Crossing blades with round caps, then two unfilled red rings as handles below them.
void drawScissors(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(4.5, 1.5), QPointF(10.5, 10));
  painter.drawLine(QPointF(11.5, 1.5), QPointF(5.5, 10));
  painter.setPen(QPen(QColor(0xB0, 0x30, 0x20), 1.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(1.5, 10, 4.5, 4.5));
  painter.drawEllipse(QRectF(10, 10, 4.5, 4.5));
}

// A brown board, a white sheet and a grey clip across the top edge, with text lines on the sheet.
void drawClipboard(QPainter& painter) {
  painter.setPen(QPen(QColor(0x60, 0x40, 0x20), 1));
  painter.setBrush(QColor(0xB8, 0x86, 0x4B));
  painter.drawRect(QRectF(2.5, 2.5, 11, 12));
  painter.setBrush(kPaper);
  painter.drawRect(QRectF(4.5, 4.5, 7, 8.5));
  painter.setBrush(QColor(0x90, 0x90, 0x90));
  painter.drawRect(QRectF(5.5, 1.5, 5, 2.5));
  drawTextLines(painter, 6, 10, 7, 3);
}

// A thick red cross drawn corner to corner.
void drawDeleteCross(QPainter& painter) {
  painter.setPen(QPen(QColor(0xC8, 0x20, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
  painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

// A record card: a sheet with lines of text.
void drawRecord(QPainter& painter) {
  drawSheet(painter, QRectF(1.5, 1.5, 10, 13));
  drawTextLines(painter, 3.5, 9.5, 5, 4);
}

// A yellow body on the diagonal and a pale triangular tip at the bottom left.
void drawPencil(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(0xF5, 0xC4, 0x18));
  painter.drawPolygon(QPolygonF({QPointF(11, 2), QPointF(14, 5), QPointF(6, 13), QPointF(3, 10)}));
  painter.setBrush(QColor(0xF4, 0xEE, 0xDC));
  painter.drawPolygon(QPolygonF({QPointF(3, 10), QPointF(6, 13), QPointF(1.5, 14.5)}));
}

// An address book: a bound card with a person's head and shoulders.
void drawAddressBook(QPainter& painter) {
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(QColor(0x3A, 0x6E, 0xA5));
  painter.drawRect(QRectF(2.5, 1.5, 11, 13));
  painter.setBrush(kPaper);
  painter.drawRect(QRectF(4.5, 2.5, 8, 11));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x60, 0x60, 0x60));
  painter.drawEllipse(QRectF(6.5, 4, 4, 4));
  painter.drawChord(QRectF(5.5, 8.5, 6, 6), 0, 180 * 16);
}

// A bold 11-pixel question mark centred in the blue disc.
void drawQuestion(QPainter& painter) {
  drawCircle(painter, kBlue);
  QFont mark = painter.font();
  mark.setBold(true);
  mark.setPixelSize(11);
  painter.setFont(mark);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

// The same three kinds that KindIcons draws; any other kind gives a null pixmap.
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

// Green with a check when connected, grey with a cross otherwise.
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

// Takes a plain int and compares it with the ActionIcon values; an int that matches none of them
// gives a null pixmap.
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

// Lend reuses the transfer arrows and Loans reuses the clipboard that Paste uses. The return after
// the switch covers values outside the enum.
QPixmap commandIcon(CommandIcon icon) {
  switch (icon) {
    case CommandIcon::NewFile:
      return drawIcon([](QPainter& painter) {
        drawSheet(painter, QRectF(2.5, 1.5, 10, 13));
        drawPlus(painter);
      });
    case CommandIcon::OpenFile:
      return drawIcon(drawFolder);
    case CommandIcon::SaveFile:
      return drawIcon(drawDisk);
    case CommandIcon::Copy:
      return drawIcon(drawCopy);
    case CommandIcon::Cut:
      return drawIcon(drawScissors);
    case CommandIcon::Paste:
      return drawIcon(drawClipboard);
    case CommandIcon::Delete:
      return drawIcon(drawDeleteCross);
    case CommandIcon::NewRecord:
      return drawIcon([](QPainter& painter) {
        drawRecord(painter);
        drawPlus(painter);
      });
    case CommandIcon::EditRecord:
      return drawIcon([](QPainter& painter) {
        drawRecord(painter);
        drawPencil(painter);
      });
    case CommandIcon::LendRecord:
      return drawIcon(drawTransfer);
    case CommandIcon::Loans:
      return drawIcon(drawClipboard);
    case CommandIcon::AddressBook:
      return drawIcon(drawAddressBook);
    case CommandIcon::Help:
      return drawIcon(drawQuestion);
  }
  return {};
}

// Reads neni.bmp from the program folder; if it is missing or cannot be read, a null pixmap is
// returned.
QPixmap loadCoverPlaceholder(const std::filesystem::path& programFolder) {
  QPixmap placeholder;
  if (!placeholder.load(QString::fromStdString((programFolder / "neni.bmp").string()))) {
    return {};
  }
  return placeholder;
}

}  // namespace velmora::ui
