/*
 * A QListWidget whose rows a callback paints. Its Delegate fills each row's background by
 * selection and focus, sets the list's font and the text colour, and passes a Row to painter_.
 * When separators are on, the Delegate then draws a separator line under the row. The row height
 * is fixed once in the constructor, and sizeHint reports it for every row. Focus and leave events
 * repaint the viewport, since the selected colour depends on focus. header builds a matching fixed
 * column header.
 */
#include "ui/dialogs/record/drawnlist.h"

#include <QAbstractItemDelegate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <algorithm>

namespace velmora::ui {

class DrawnList::Delegate final : public QAbstractItemDelegate {
 public:
  explicit Delegate(DrawnList& list) : QAbstractItemDelegate(&list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // Unselected rows are black on white. A selected row is white on blue while the list has the
    // focus, and black on beige without it.
    QColor back = Qt::white;
    QColor text = Qt::black;
    if (option.state.testFlag(QStyle::State_Selected)) {
      if (list_.hasFocus()) {
        back = kSelectedFocused;
        text = Qt::white;
      } else {
        back = kSelectedUnfocused;
      }
    }
    // The callback may change the painter's font and pen; restore undoes that before the next row.
    painter->save();
    QRect rect = option.rect;
    // With separators, the rect handed to the callback stops one pixel short, and the line is
    // drawn on that pixel after the callback, so nothing covers it.
    if (list_.separators_) {
      rect.setBottom(rect.bottom() - 1);
    }
    painter->fillRect(rect, back);
    painter->setFont(list_.font());
    painter->setPen(text);
    list_.painter_(Row{*painter, rect, index.row(), text});
    if (list_.separators_) {
      painter->setPen(kSeparator);
      painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    painter->restore();
  }

  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& /*option*/,
                               const QModelIndex& /*index*/) const override {
    // Every row is as wide as the viewport and rowHeight_ high.
    return {list_.viewport()->width(), list_.rowHeight_};
  }

 private:
  DrawnList& list_;
};

DrawnList::DrawnList(int rowHeight, int lines, bool separators, Painter painter, QWidget* parent)
    : QListWidget(parent), separators_(separators), painter_(std::move(painter)), bold_(font()) {
  bold_.setBold(true);
  // The rows are as high as asked, unless the desktop's font needs more.
  const int lineHeight = std::max(QFontMetrics(font()).height(), QFontMetrics(bold_).height());
  // Text lines plus 4 pixels, plus 1 for a separator. Asked for 22 with one line, a font 16 high
  // and bold 17 high gives max(22, 21) = 22; a bold font 20 high gives 24.
  rowHeight_ = std::max(rowHeight, lines * lineHeight + 4 + (separators ? 1 : 0));
  setItemDelegate(new Delegate(*this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Without a horizontal scroll bar, rows always span the visible width that sizeHint reports.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
}

QHeaderView* DrawnList::header(const QStringList& captions, const QList<int>& widths,
                               QWidget* parent) {
  auto* header = new QHeaderView(Qt::Horizontal, parent);
  // The model has no rows and one column per caption; it only carries the labels.
  auto* model = new QStandardItemModel(0, static_cast<int>(captions.size()), header);
  model->setHorizontalHeaderLabels(captions);
  header->setModel(model);
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setStretchLastSection(true);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int i = 0; i < widths.size(); ++i) {
    header->resizeSection(i, widths[i]);
  }
  // Fixed sections: the user cannot drag the column widths.
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setFocusPolicy(Qt::NoFocus);
  // One line of caption: the style would otherwise let the header take the list's height.
  header->setFixedHeight(header->fontMetrics().height() + 8);
  return header;
}

void DrawnList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  // The delegate picks the selected row's colours by hasFocus, so a change of focus must repaint
  // the rows.
  viewport()->update();
}

void DrawnList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

void DrawnList::leaveEvent(QEvent* event) {
  QListWidget::leaveEvent(event);
  viewport()->update();
}

}  // namespace velmora::ui
