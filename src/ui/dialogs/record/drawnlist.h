#pragma once

#include <QColor>
#include <QFont>
#include <QListWidget>
#include <QStringList>
#include <functional>

class QHeaderView;
class QPainter;

namespace velmora::ui {

// A list of the sub-list tabs whose rows the tab draws itself (tracks, cast and crew, chapters).
// Each row carries a plain text for the keyboard search and for assistive tools; the picture of a
// row is painted by the tab at paint time. The selected row is drawn blue with white text while
// the list has the focus, and beige with black text when it has not.
class DrawnList final : public QListWidget {
  Q_OBJECT

 public:
  static inline const QColor kSelectedFocused{49, 106, 197};
  static inline const QColor kSelectedUnfocused{239, 235, 215};
  static inline const QColor kSeparator{239, 235, 215};

  struct Row {
    QPainter& painter;
    QRect rect;  // the row without its separator
    int row = 0;
    QColor text;  // the colour of the row's texts
  };
  using Painter = std::function<void(const Row&)>;

  // rowHeight is the least height; a larger desktop font gets the height its lines need.
  DrawnList(int rowHeight, int lines, bool separators, Painter painter, QWidget* parent = nullptr);

  [[nodiscard]] int rowHeight() const { return rowHeight_; }
  [[nodiscard]] const QFont& boldFont() const { return bold_; }

  // A column header above the list: fixed sections of the given widths, scrolling with it.
  static QHeaderView* header(const QStringList& captions, const QList<int>& widths,
                             QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  class Delegate;

  int rowHeight_;
  bool separators_;
  Painter painter_;
  QFont bold_;
};

}  // namespace velmora::ui
