#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace velmora::ui {

// A row of a list editor: the name 6 pixels from the left and 1 from the top. The selected row
// keeps the desktop's selection colours while the list has the focus, and stays visible in a
// pale colour with black text when it has not.
class LookupRowDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr QRgb kUnfocusedSelection = qRgb(239, 235, 215);

  explicit LookupRowDelegate(QAbstractItemView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                               const QModelIndex& index) const override;

 private:
  QAbstractItemView* view_;
};

}  // namespace velmora::ui
