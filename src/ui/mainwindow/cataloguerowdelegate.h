#pragma once

#include <QAbstractItemDelegate>
#include <QCache>
#include <QFont>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

#include "core/catalogue/coverstore.h"
#include "core/listview/rowcontent.h"
#include "platform/qtimagecodec.h"

class QAbstractItemView;

namespace velmora {
class Clock;
struct TNMediaObal;
}  // namespace velmora

namespace velmora::ui {

class CatalogueListModel;

// Paints one row of list2Seznam from the record behind it, column by column along the visible
// columns of the current view type: background by selection and focus, the sort column's grey,
// texts, the kind icon and the first cover's thumbnail (decoded once and kept).
class CatalogueRowDelegate final : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  CatalogueRowDelegate(const CatalogueListModel& model, const Clock& clock,
                       QAbstractItemView* view);

  // The list's font: Arial (the desktop's sans-serif where it is missing) 11 pixels high.
  [[nodiscard]] static QFont listFont();

  // How a row of an owner-drawn list is painted: selected or current (they look the same), the
  // list's focus, and the row's area across the list's whole width, whatever the columns add up
  // to.
  struct RowState {
    bool marked = false;
    bool focus = false;
    QRect rect;
  };
  [[nodiscard]] static RowState rowState(const QAbstractItemView& view,
                                         const QStyleOptionViewItem& option, int row);

  // The row height the current column set needs in the list's font; the view takes it with
  // setRowHeight when a tab is shown.
  [[nodiscard]] int neededRowHeight() const;
  void setRowHeight(int height) { rowHeight_ = height; }
  [[nodiscard]] int rowHeight() const { return rowHeight_; }
  // The sum of the visible columns' widths.
  [[nodiscard]] int rowWidth() const;

  struct Cell {
    std::int32_t column = -1;  // position in the set
    int x = 0;                 // left edge in the row
    int width = 0;
    bool leftAligned = true;
    listview::CellContent content;
  };
  // What a row shows, one cell per visible column in set order; empty for a row without a
  // record. The painter draws exactly these.
  [[nodiscard]] std::vector<Cell> cells(int row) const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override;

  // Forgets the decoded thumbnails.
  void clearThumbnails() { thumbnails_.clear(); }

 private:
  [[nodiscard]] listview::LoanLookup loanLookup() const;
  // One line of a text cell; row is the row's top left corner.
  void drawText(QPainter* painter, const Cell& cell, QPoint row, int line, const QString& text,
                bool bold) const;
  [[nodiscard]] QImage thumbnail(const TNMediaObal& cover) const;

  const CatalogueListModel& model_;
  QAbstractItemView* view_;
  QFont font_;
  QFont boldFont_;
  int textHeight_ = 0;
  int rowHeight_ = 0;
  platform::QtImageCodec codec_;
  CoverStore covers_;
  // Decoded list pictures by the thumbnail's bytes; a picture that cannot be decoded is kept as
  // a null image so it is not tried again on every paint.
  mutable QCache<std::size_t, QImage> thumbnails_;
};

}  // namespace velmora::ui
