/*
 * Shows a birthday reminder for the contact at the context's index: the contact's full name in
 * large bold type, a fixed sentence and today's date from the services clock. prepare refuses the
 * page when the index is not a valid address-book position. The button opens page "NovyKontakt"
 * for the same index, and the name is drawn again once that call returns, so it reflects any edit
 * made there.
 */
#include "ui/dialogs/contacts/birthdaypage.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/appobjects.h"
#include "core/base/clock.h"
#include "ui/common/text.h"
#include "ui/dialogs/dialogmanager.h"

namespace velmora::ui {

BirthdayPage::BirthdayPage(const DialogContext& context)
    : DialogPage(context), name_(new QLabel), date_(new QLabel) {
  name_->setObjectName(QStringLiteral("label10CeleJmeno"));
  QFont nameFont = name_->font();
  nameFont.setBold(true);
  // The name is shown 4 points larger than the label's default size.
  nameFont.setPointSize(nameFont.pointSize() + 4);
  name_->setFont(nameFont);
  name_->setAlignment(Qt::AlignCenter);
  name_->setWordWrap(true);
  auto* says = new QLabel(QStringLiteral("má dnes narozeniny!"));
  says->setAlignment(Qt::AlignCenter);
  date_->setObjectName(QStringLiteral("label10Datum"));
  date_->setAlignment(Qt::AlignCenter);
  auto* edit = new QPushButton(QStringLiteral("Upravit kontakt"));
  edit->setObjectName(QStringLiteral("btn10UpravitKontakt"));
  connect(edit, &QPushButton::clicked, this, [this] {
    // showContact runs after open returns, so a name changed on the contact page shows here at
    // once.
    this->context().dialogs.open("NovyKontakt", this->context().index, 0);
    showContact();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addStretch(1);
  layout->addWidget(name_);
  layout->addWidget(says);
  layout->addSpacing(8);
  layout->addWidget(date_);
  layout->addStretch(1);
  layout->addWidget(edit, 0, Qt::AlignCenter);
}

bool BirthdayPage::prepare() {
  if (!context().services.objects.contacts.validPosition(context().index)) {
    return false;
  }
  showContact();
  return true;
}

void BirthdayPage::showContact() {
  const TNKontakty& contacts = context().services.objects.contacts;
  // This is checked again because showContact also runs after the contact page, not only from
  // prepare. An invalid index leaves both labels as they were.
  if (!contacts.validPosition(context().index)) {
    return;
  }
  // CeleJmeno is held as CP1250 bytes and converted for the label.
  name_->setText(fromCp1250(contacts.contact(context().index).CeleJmeno));
  const CivilDateTime today = context().services.clock.now();
  // The program's own locale (Czech), not the environment's.
  date_->setText(
      QStringLiteral("Dnes je ") +
      QLocale().toString(QDate(today.year, today.month, today.day), QLocale::ShortFormat));
}

}  // namespace velmora::ui
