#pragma once

#include <QListView>
#include <functional>

class QHeaderView;
class QMenu;
class QStandardItemModel;

namespace velmora::ui {

// list2Seznam: the owner-drawn, multi-selection list of the catalogue. It keeps Qt's own
// selection handling for the left button and reports what the catalogue view acts on: presses
// with the row under the mouse, double clicks, Enter and Delete, and the events after which the
// view repaints and refreshes the status text.
class CatalogueList final : public QListView {
  Q_OBJECT

 public:
  explicit CatalogueList(QWidget* parent = nullptr);

  // The row shown first at the top of the list, and scrolling to make a row the first shown.
  [[nodiscard]] int topRow() const;
  void setTopRow(int row);
  // Lays the rows out again now (after a change of row height or row width).
  void relayout() { doItemsLayout(); }

 signals:
  // After a mouse press: row is the row under the mouse, -1 below the last row.
  void rowPressed(Qt::MouseButton button, int row, QPoint globalPosition);
  void doubleClickedInList();
  void enterPressed();
  void deletePressed();
  // The context-menu key.
  void menuKeyPressed(QPoint globalPosition);
  // A key or the mouse was released, the focus came or went, or a drag ended here.
  void touched();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void touch();
};

// The header that goes above a list: captions in the list's font on one line, clickable, never
// moved or stretched, following the list when it scrolls sideways; its context menu is the
// owner's (CustomContextMenu).
[[nodiscard]] QHeaderView* makeListHeader(QStandardItemModel* model, const QString& objectName,
                                          const CatalogueList& list, QWidget* parent);

// The header's commands: its pop-up menu at the pointer, a click on a section, and a section
// resized by the user (not while `building` says the owner is laying the header out).
void connectListHeader(QHeaderView* header, QMenu* menu, const bool& building,
                       std::function<void(int)> clicked, std::function<void()> resized);

}  // namespace velmora::ui
