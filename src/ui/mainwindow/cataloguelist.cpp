#include "ui/mainwindow/cataloguelist.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <utility>

#include "ui/mainwindow/cataloguerowdelegate.h"

namespace velmora::ui {

CatalogueList::CatalogueList(QWidget* parent) : QListView(parent) {
  setObjectName(QStringLiteral("list2Seznam"));
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);
  // Every row has the same height: only the first row's size is ever asked for, and only the
  // rows in view are painted.
  setUniformItemSizes(true);
  setLayoutMode(QListView::SinglePass);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setMouseTracking(false);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  setPalette(colours);
}

int CatalogueList::topRow() const {
  return verticalScrollBar()->value();
}

void CatalogueList::setTopRow(int row) {
  verticalScrollBar()->setValue(row);
}

void CatalogueList::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    // Qt's own handling: Ctrl and Shift extend the selection.
    QListView::mousePressEvent(event);
  } else {
    // Another button selects only the row under the mouse.
    clearSelection();
    if (index.isValid()) {
      selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
  }
  if (!index.isValid() && selectionModel() != nullptr) {
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  setFocus(Qt::MouseFocusReason);
  emit rowPressed(event->button(), index.isValid() ? index.row() : -1,
                  event->globalPosition().toPoint());
}

void CatalogueList::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  touch();
}

void CatalogueList::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double click that did not come after a press on the same row counts as that press first,
  // so the row under the mouse (or none below the rows) is what it acts on.
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || index != currentIndex()) {
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    mousePressEvent(&press);
  }
  event->accept();
  emit doubleClickedInList();
}

void CatalogueList::keyPressEvent(QKeyEvent* event) {
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();
    emit enterPressed();
    return;
  }
  if (plain && event->key() == Qt::Key_Delete) {
    event->accept();
    emit deletePressed();
    return;
  }
  QListView::keyPressEvent(event);
}

void CatalogueList::keyReleaseEvent(QKeyEvent* event) {
  QListView::keyReleaseEvent(event);
  touch();
}

void CatalogueList::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  touch();
}

void CatalogueList::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  touch();
}

void CatalogueList::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  // The mouse's menu opens on the press; this is the keyboard's.
  if (event->reason() != QContextMenuEvent::Mouse) {
    const QModelIndex current = currentIndex();
    const QPoint at = current.isValid() ? visualRect(current).center() : QPoint(8, 8);
    emit menuKeyPressed(viewport()->mapToGlobal(at));
  }
}

void CatalogueList::dropEvent(QDropEvent* event) {
  // Rows are not moved by dragging.
  event->ignore();
  touch();
}

void CatalogueList::touch() {
  viewport()->update();
  emit touched();
}

QHeaderView* makeListHeader(QStandardItemModel* model, const QString& objectName,
                            const CatalogueList& list, QWidget* parent) {
  auto* header = new QHeaderView(Qt::Horizontal, parent);
  header->setObjectName(objectName);
  header->setModel(model);
  header->setSectionsClickable(true);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setSortIndicatorShown(false);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(0);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setFont(CatalogueRowDelegate::listFont());
  // One line of caption: the style would otherwise size the header for wrapped captions.
  header->setFixedHeight(header->fontMetrics().height() + 8);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(list.horizontalScrollBar(), &QScrollBar::valueChanged, header,
                   &QHeaderView::setOffset);
  return header;
}

void connectListHeader(QHeaderView* header, QMenu* menu, const bool& building,
                       std::function<void(int)> clicked, std::function<void()> resized) {
  QObject::connect(header, &QHeaderView::customContextMenuRequested, menu,
                   [header, menu](QPoint at) { menu->popup(header->mapToGlobal(at)); });
  QObject::connect(header, &QHeaderView::sectionClicked, header, std::move(clicked));
  QObject::connect(header, &QHeaderView::sectionResized, header,
                   [&building, resized = std::move(resized)] {
                     if (!building) {
                       resized();
                     }
                   });
}

}  // namespace velmora::ui
