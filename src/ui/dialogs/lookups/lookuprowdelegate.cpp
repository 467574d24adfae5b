/*
 * Paints a lookup list row directly rather than through the style. It fills a flat background,
 * then draws the display text at a fixed offset, with colours chosen by selection and by the
 * view's focus. sizeHint adds the same offsets on both sides, so the text gets equal margins.
 */
#include "ui/dialogs/lookups/lookuprowdelegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace velmora::ui {
namespace {

constexpr int kLeft = 6;
constexpr int kTop = 1;

}  // namespace

LookupRowDelegate::LookupRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

void LookupRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // Three cases: selected with focus, selected without focus, and not selected. Hover and
  // focus-rectangle marks are not drawn.
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  QColor background = option.palette.color(QPalette::Active, QPalette::Base);
  QColor foreground = option.palette.color(QPalette::Active, QPalette::Text);
  if (selected && view_->hasFocus()) {
    background = option.palette.color(QPalette::Active, QPalette::Highlight);
    foreground = option.palette.color(QPalette::Active, QPalette::HighlightedText);
  } else if (selected) {
    background = QColor(kUnfocusedSelection);
    foreground = Qt::black;
  }
  // save and restore keep the pen and font set here from reaching the view's next painting.
  painter->save();
  painter->fillRect(option.rect, background);
  painter->setPen(foreground);
  painter->setFont(option.font);
  painter->drawText(option.rect.adjusted(kLeft, kTop, 0, 0),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QSize LookupRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  // Example: text 40 pixels wide with a font height of 15 gives 52 by 17.
  return {kLeft + option.fontMetrics.horizontalAdvance(text) + kLeft,
          kTop + option.fontMetrics.height() + kTop};
}

}  // namespace velmora::ui
