/*
 * Paints each list row straight from the catalogue record the model gives for that row, so the
 * model holds no per-row data. The constructor measures the font's text height from a sample line
 * and derives the row height from the current column set; the view sets it again on each tab
 * change through setRowHeight. paint fills the row across the whole viewport, then walks cells():
 * one cell per visible column with its x offset. For each cell it draws the background, chosen by
 * sort column, selection and focus, then the text lines, the kind icon or the cover thumbnail, and
 * finally a one-pixel line at the row's bottom. Thumbnails are decoded through CoverStore and kept
 * in a QCache keyed by a hash of their bytes.
 */
#include "ui/mainwindow/cataloguerowdelegate.h"

#include <QAbstractItemView>
#include <QDate>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPainter>
#include <algorithm>

#include "core/app/appobjects.h"
#include "core/catalogue/mediaitem.h"
#include "core/listview/listsort.h"
#include "ui/common/text.h"
#include "ui/mainwindow/cataloguelistmodel.h"
#include "ui/mainwindow/kindicons.h"

namespace velmora::ui {
namespace {

// QColor::fromRgb(QRgb) ignores the top byte, so every colour painted here is opaque.
QColor rgb(std::uint32_t value) {
  return QColor::fromRgb(static_cast<QRgb>(value));
}

std::string shortDate(const TNDatumCas& value) {
  const QDate date(value.year, value.month, value.day);
  // The date is formatted in the default locale's short format.
  return QLocale().toString(date, QLocale::ShortFormat).toStdString();
}

// Thumbnails of a few hundred rows stay decoded (a 40-pixel picture is about 6 KB).
constexpr int kThumbnailsKept = 2000;

}  // namespace

// The initialiser order follows the members' declaration order: boldFont_ copies font_, and
// covers_ receives codec_, which is already constructed.
CatalogueRowDelegate::CatalogueRowDelegate(const CatalogueListModel& model, const Clock& clock,
                                           QAbstractItemView* view)
    : QAbstractItemDelegate(view),
      model_(model),
      view_(view),
      font_(listFont()),
      boldFont_(font_),
      covers_(codec_, clock),
      thumbnails_(kThumbnailsKept) {
  boldFont_.setBold(true);
  textHeight_ =
      QFontMetrics(font_).size(Qt::TextSingleLine, fromUtf8(listview::kLineHeightSample)).height();
  // The row height needs textHeight_, so it is computed after it.
  rowHeight_ = neededRowHeight();
}

QFont CatalogueRowDelegate::listFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

int CatalogueRowDelegate::neededRowHeight() const {
  return listview::rowHeight(textHeight_, model_.columns());
}

int CatalogueRowDelegate::rowWidth() const {
  // The sum is kept in 64 bits and clamped to 0..1048576 (1 << 20). For example, widths 100, 250
  // (hidden) and 80 give 180.
  std::int64_t width = 0;
  for (const TNSloupec& column : model_.columns().columns()) {
    if (column.visible) {
      width += column.width;
    }
  }
  return static_cast<int>(std::clamp<std::int64_t>(width, 0, 1 << 20));
}

listview::LoanLookup CatalogueRowDelegate::loanLookup() const {
  const TNMediaPujcky& loans = model_.objects().loans;
  // The lambda refers to the loan list, not a copy, so it sees the current loans; an unknown loan
  // id gives nullopt.
  return [&loans](std::int32_t loanId) -> std::optional<listview::LoanView> {
    const std::int32_t position = loans.findById(loanId);
    if (position < 0) {
      return std::nullopt;
    }
    const TNMediaPujcka& loan = loans.loan(position);
    return listview::LoanView{loan.PujcenoDne, loan.MaVratitDne, loan.CeleJmeno.view()};
  };
}

CatalogueRowDelegate::RowState CatalogueRowDelegate::rowState(const QAbstractItemView& view,
                                                              const QStyleOptionViewItem& option,
                                                              int row) {
  const QItemSelectionModel* selection = view.selectionModel();
  // A current row that is not selected still counts as marked, which is why the two look the same.
  const bool current = selection != nullptr && selection->currentIndex().isValid() &&
                       selection->currentIndex().row() == row;
  // The rect reaches the viewport's right edge: a row 400 wide starting at x 0 in a 600-pixel
  // viewport is painted 600 wide, so no unpainted strip remains after the last column.
  return {option.state.testFlag(QStyle::State_Selected) || current, view.hasFocus(),
          QRect(option.rect.left(), option.rect.top(),
                std::max(option.rect.width(), view.viewport()->width() - option.rect.left()),
                option.rect.height())};
}

std::vector<CatalogueRowDelegate::Cell> CatalogueRowDelegate::cells(int row) const {
  std::vector<Cell> result;
  const TNMediaItem* record = model_.record(row);
  if (record == nullptr) {
    return result;
  }
  const TNSloupce& columns = model_.columns();
  const listview::LoanLookup loans = loanLookup();
  int x = 0;
  // x grows only by visible columns, while column keeps the position in the full set. With widths
  // 50 (hidden), 120 and 80, the cells are column 1 at x 0 and column 2 at x 120.
  for (std::int32_t i = 0; i < columns.count(); ++i) {
    const TNSloupec& column = columns.column(i);
    if (!column.visible) {
      continue;
    }
    result.push_back(Cell{i, x, column.width, column.leftAligned,
                          listview::cellContent(column, *record, loans, shortDate)});
    x += column.width;
  }
  return result;
}

void CatalogueRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  const int row = index.row();
  const auto [marked, focus, rect] = rowState(*view_, option, row);

  painter->save();
  const listview::Colours rowColours = listview::rowColours(marked, focus);
  painter->fillRect(rect, rgb(rowColours.background));
  if (TNMediaItem* record = model_.record(row)) {
    TNSloupce& columns = model_.columns();
    (void)listview::repairLoanForRow(*record, columns, loanLookup());
    // The sort column is a position in the full set, which is the same numbering as Cell::column.
    const std::int32_t sortColumn = listview::sortColumnPosition(columns);
    for (const Cell& cell : cells(row)) {
      const listview::Colours colours =
          listview::cellColours(cell.column == sortColumn, marked, focus);
      const QRect area(rect.left() + cell.x, rect.top(), cell.width, rect.height());
      painter->fillRect(area, rgb(colours.background));
      painter->setPen(rgb(colours.text));
      const listview::CellContent& content = cell.content;
      switch (content.kind) {
        case listview::CellContent::Kind::Text:
          // The row's corner is passed rather than the cell's area, because drawText adds cell.x
          // itself.
          drawText(painter, cell, rect.topLeft(), 0, fromUtf8(content.firstLine),
                   content.firstLineBold);
          if (content.secondLine) {
            drawText(painter, cell, rect.topLeft(), 1, fromUtf8(*content.secondLine), false);
          }
          break;
        case listview::CellContent::Kind::TypeIcon:
          painter->drawImage(
              QPoint(area.left() + listview::kTypeIconX, area.top() + listview::kTypeIconY),
              KindIcons::icon(content.typ));
          break;
        case listview::CellContent::Kind::CoverThumbnail:
          // Only the first cover is drawn; an empty or undecodable thumbnail yields a null image
          // and leaves the cell with its background.
          if (const QImage image = thumbnail(record->Obaly[0]); !image.isNull()) {
            painter->drawImage(
                QPoint(area.left() + listview::kThumbnailX, area.top() + listview::kThumbnailY),
                image);
          }
          break;
        case listview::CellContent::Kind::Nothing:
          break;
      }
    }
  }
  // The row line is drawn after the cells so that it lies over them.
  painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), rgb(listview::kRowLine));
  painter->restore();
}

void CatalogueRowDelegate::drawText(QPainter* painter, const Cell& cell, QPoint row, int line,
                                    const QString& text, bool bold) const {
  const int rowLeft = row.x();
  const int top = row.y();
  if (text.isEmpty()) {
    return;
  }
  const QFont& font = bold ? boldFont_ : font_;
  const QFontMetrics metrics(font);
  painter->setFont(font);
  const int left = listview::textLeft(rowLeft + cell.x, cell.width, metrics.horizontalAdvance(text),
                                      cell.leftAligned);
  // Lines are spaced textHeight_ + 1 apart; drawText with a QPoint takes the baseline, so the
  // ascent is added to the line top.
  const int y = top + listview::textTop(line, textHeight_ + 1);
  // Not clipped: a long text runs on until the next column's background covers it.
  painter->drawText(QPoint(left, y + metrics.ascent()), text);
}

QSize CatalogueRowDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                                     const QModelIndex& /*index*/) const {
  // Every row reports the same size: the sum of the visible columns and the current row height.
  // This makes the list's horizontal extent follow the visible columns.
  return {rowWidth(), rowHeight_};
}

QImage CatalogueRowDelegate::thumbnail(const TNMediaObal& cover) const {
  const std::string_view bytes = cover.Nahled.view();
  if (bytes.empty()) {
    return {};
  }
  // The key hashes both the bytes and their length, so equal thumbnails on different records share
  // one decoded image.
  const std::size_t key = qHashMulti(
      0, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), bytes.size());
  if (const QImage* kept = thumbnails_.object(key)) {
    return *kept;
  }
  QImage image;
  if (const auto decoded = covers_.decodeForDisplay(cover, CoverStore::kListSide)) {
    image = platform::QtImageCodec::toQImage(*decoded);
  }
  // QCache takes ownership of the new image at the default cost of 1, so up to kThumbnailsKept
  // pictures are kept. A failed decode is kept too, as a null image.
  thumbnails_.insert(key, new QImage(image));
  return image;
}

}  // namespace velmora::ui
