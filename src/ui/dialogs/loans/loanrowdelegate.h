#pragma once

#include <QAbstractItemDelegate>
#include <QFont>

class QAbstractItemView;

namespace velmora::ui {

class LoanListModel;

// Paints one row of the loans overview from the loan behind it, column by column along the
// visible columns of the overview's set: the colours of selection and focus, the sort column's
// grey, the texts and the kind icon, and the line that closes the row.
class LoanRowDelegate final : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  LoanRowDelegate(const LoanListModel& model, QAbstractItemView* view);

  // The row height the visible columns need in the list's font (22 pixels at the least).
  [[nodiscard]] int rowHeight() const;
  // The sum of the visible columns' widths.
  [[nodiscard]] int rowWidth() const;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override;

 private:
  const LoanListModel& model_;
  QAbstractItemView* view_;
  QFont font_;
  QFont boldFont_;
  int textHeight_ = 0;
};

}  // namespace velmora::ui
