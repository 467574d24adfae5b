#include "ui/dialogs/record/foundrecordpage.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/common/text.h"

namespace velmora::ui {

FoundRecordPage::FoundRecordPage(const DialogContext& context)
    : DialogPage(context), text_(new QPlainTextEdit(this)) {
  text_->setObjectName(QStringLiteral("memo22Text"));
  text_->setReadOnly(true);
  // Keyboard users still move through the text and select it.
  text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 8);
  layout->addWidget(text_);
}

void FoundRecordPage::showing() {
  // The summary's lines end with CR LF; the memo shows each as one line end.
  QString summary = fromCp1250(std::string_view(context().global().foundRecordSummary));
  summary.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text_->setPlainText(summary);
  text_->setFocus(Qt::OtherFocusReason);
}

bool FoundRecordPage::store() {
  context().global().acceptFoundRecord = true;
  return true;
}

}  // namespace velmora::ui
