/*
 * Paints the rows of the loans overview from the model's loans and the register's column set. The
 * constructor fixes the list font, its bold form and the taller of their line heights. rowHeight()
 * and rowWidth() derive a row's size from the columns. paint() walks the visible columns left to
 * right, filling each cell and drawing either its kind icon or up to two lines of text.
 */
#include "ui/dialogs/loans/loanrowdelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/catalogue/mediapujcky.h"
#include "core/listview/listsort.h"
#include "core/listview/loanoverview.h"
#include "core/listview/rowcontent.h"
#include "ui/common/text.h"
#include "ui/dialogs/loans/loanlistmodel.h"
#include "ui/mainwindow/cataloguerowdelegate.h"
#include "ui/mainwindow/kindicons.h"

namespace velmora::ui {
namespace {

QColor rgb(std::uint32_t value) {
  return QColor::fromRgb(static_cast<QRgb>(value));
}

// Texts start this far below the row's top.
constexpr int kTextTop = 2;

}  // namespace

LoanRowDelegate::LoanRowDelegate(const LoanListModel& model, QAbstractItemView* view)
    : QAbstractItemDelegate(view),
      model_(model),
      view_(view),
      font_(CatalogueRowDelegate::listFont()),
      boldFont_(font_) {
  boldFont_.setBold(true);
  // The taller of the two fonts sets the line step, so bold and plain lines share one pitch within
  // a cell.
  textHeight_ = std::max(QFontMetrics(font_).height(), QFontMetrics(boldFont_).height());
}

int LoanRowDelegate::rowHeight() const {
  return listview::loanRowHeight(textHeight_, model_.loans().columns());
}

int LoanRowDelegate::rowWidth() const {
  std::int64_t width = 0;
  for (const TNSloupec& column : model_.loans().columns().columns()) {
    if (column.visible) {
      width += column.width;
    }
  }
  // The sum is taken in 64 bits and clamped to 0..1048576 before it becomes an int; e.g. widths
  // 200 and 150 plus a hidden 80 give 350.
  return static_cast<int>(std::clamp<std::int64_t>(width, 0, 1 << 20));
}

void LoanRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // rowState gives whether the row is marked, whether it has focus, and the rectangle to paint.
  const auto [marked, focus, rect] = CatalogueRowDelegate::rowState(*view_, option, index.row());

  painter->save();
  painter->fillRect(rect, rgb(listview::rowColours(marked, focus).background));
  if (const TNMediaPujcka* loan = model_.loan(index.row())) {
    TNSloupce& columns = model_.loans().columns();
    const std::int32_t sortColumn = listview::sortColumnPosition(columns);
    int x = rect.left();
    // Cells are placed by the running x, so hidden columns take no space, while the sort column is
    // matched by its position i in the full set rather than among the visible ones.
    for (std::int32_t i = 0; i < columns.count(); ++i) {
      const TNSloupec& column = columns.column(i);
      if (!column.visible) {
        continue;
      }
      const QRect area(x, rect.top(), column.width, rect.height());
      x += column.width;
      const listview::Colours colours = listview::cellColours(i == sortColumn, marked, focus);
      painter->fillRect(area, rgb(colours.background));
      const listview::CellContent content = listview::loanCellContent(column, *loan);
      if (content.kind == listview::CellContent::Kind::TypeIcon) {
        painter->drawImage(
            QPoint(area.left() + listview::kTypeIconX, area.top() + listview::kTypeIconY),
            KindIcons::icon(content.typ));
        continue;
      }
      // Cells of any other kind keep only their background.
      if (content.kind != listview::CellContent::Kind::Text) {
        continue;
      }
      painter->setPen(rgb(colours.text));
      const auto line = [&](int number, const std::string& text, bool bold) {
        if (text.empty()) {
          return;
        }
        const QString shown = fromUtf8(text);
        const QFont& font = bold ? boldFont_ : font_;
        const QFontMetrics metrics(font);
        painter->setFont(font);
        const int left = listview::textLeft(area.left(), area.width(),
                                            metrics.horizontalAdvance(shown), column.leftAligned);
        const int top = area.top() + kTextTop + number * (textHeight_ + 1);
        // Not clipped: a long text runs on until the next column's background covers it.
        painter->drawText(QPoint(left, top + metrics.ascent()), shown);
      };
      line(0, content.firstLine, content.firstLineBold);
      if (content.secondLine) {
        line(1, *content.secondLine, false);
      }
    }
  }
  // The closing line is drawn last, over the bottom pixel row of the cells.
  painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), rgb(listview::kRowLine));
  painter->restore();
}

QSize LoanRowDelegate::sizeHint(const QStyleOptionViewItem& /*option*/,
                                const QModelIndex& /*index*/) const {
  return {rowWidth(), rowHeight()};
}

}  // namespace velmora::ui
