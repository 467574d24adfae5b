/*
 * Gives a page its defaults from its row: object name, texts and body size; host() and
 * closeDialog() reach the top-level window holding the page.
 */
#include "ui/dialogs/dialogpage.h"

#include "ui/common/text.h"
#include "ui/dialogs/dialoghost.h"

namespace velmora::ui {

DialogPage::DialogPage(const DialogContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
  setObjectName(fromUtf8(context_.row.name));
}

PageTexts DialogPage::texts() const {
  const auto& row = context_.row;
  return {fromUtf8(row.caption), fromUtf8(row.title), fromUtf8(row.subtitle)};
}

QSize DialogPage::bodySize() const {
  return {context_.row.bodyWidth, context_.row.bodyHeight};
}

DialogHost* DialogPage::host() const {
  // Before insertion the page is its own window, so the cast yields nullptr.
  return qobject_cast<DialogHost*>(window());
}

void DialogPage::closeDialog() {
  window()->close();
}

}  // namespace velmora::ui
