/*
 * Shows, in a read-only group box, whether the working record is lent and, for a lent record, the
 * borrower and the two dates taken from the loan register. The constructor builds display-only
 * line edits and date pickers into a form layout. show() resets the loan identifier, finds the
 * stored record by the working copy's ID, follows that record's loan identifier into the register,
 * and fills the fields from the loan it finds. The date rows and the edit button are shown and
 * enabled according to the lent flag alone.
 */
#include "ui/dialogs/record/loanblock.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/catalogue/medialist.h"
#include "core/catalogue/mediapujcky.h"
#include "ui/common/dates.h"
#include "ui/common/text.h"

namespace velmora::ui {
namespace {

// The picker only displays a date: it has no calendar popup, cannot be edited, and has no spin
// buttons.
QDateEdit* shownDate(const char* name, QWidget* parent) {
  auto* picker = new DatePicker(name, parent);
  picker->setCalendarPopup(false);
  picker->setReadOnly(true);
  picker->setButtonSymbols(QAbstractSpinBox::NoButtons);
  return picker;
}

// The object name is set from the Latin-1 text of name, and the edit is read-only.
QLineEdit* shownText(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

// Visibility and the enabled state both follow shown, so a hidden row is also disabled and cannot
// take focus.
void showRow(QWidget* label, QWidget* field, bool shown) {
  for (QWidget* widget : {label, field}) {
    widget->setVisible(shown);
    widget->setEnabled(shown);
  }
}

}  // namespace

LoanBlock::LoanBlock(QWidget* parent)
    : QGroupBox(QStringLiteral(" Půjčování:"), parent),
      lent_(shownText("edit15Pujceno", this)),
      borrower_(shownText("edit15Pujcujici", this)),
      lentOnLabel_(new QLabel(QStringLiteral("Půjčeno dne:"), this)),
      lentOn_(shownDate("date15PujcenoDne", this)),
      dueLabel_(new QLabel(QStringLiteral("Má vrátit dne:"), this)),
      due_(shownDate("date15MaVratitDne", this)),
      edit_(new QPushButton(QStringLiteral("Upravit půjčku"), this)) {
  setObjectName(QStringLiteral("group15Pujcovani"));
  edit_->setObjectName(QStringLiteral("btn15Pujcka"));
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Půjčeno:"), lent_);
  form->addRow(QStringLiteral("Půjčující:"), borrower_);
  form->addRow(lentOnLabel_, lentOn_);
  form->addRow(dueLabel_, due_);
  form->addRow(QString(), edit_);
}

void LoanBlock::show(const TNMediaItem& working, const TNMediaList& catalogue,
                     const TNMediaPujcky& loans) {
  // The identifier is reset first, so loanId() gives -1 for a record that is not lent or whose
  // loan is not found.
  loanId_ = -1;
  const bool lent = working.Pujceno != 0;
  lent_->setText(lent ? QStringLiteral("ANO") : QStringLiteral("NE"));
  borrower_->clear();
  if (lent) {
    // The loan identifier comes from the stored catalogue record, not from the working copy. A
    // miss in either lookup gives -1, which leaves the borrower empty and loanId_ at -1.
    const std::int32_t stored = catalogue.findById(working.ID);
    const std::int32_t position =
        stored >= 0 ? loans.findById(catalogue.record(stored).IDPujcky) : -1;
    if (position >= 0) {
      const TNMediaPujcka& loan = loans.loan(position);
      loanId_ = loan.ID;
      borrower_->setText(fromCp1250(loan.CeleJmeno));
      showDate(lentOn_, loan.PujcenoDne);
      showDate(due_, loan.MaVratitDne);
    }
  }
  // These rows follow the lent flag only, so they are shown even when no loan was found in the
  // register.
  showRow(lentOnLabel_, lentOn_, lent);
  showRow(dueLabel_, due_, lent);
  edit_->setVisible(lent);
  edit_->setEnabled(lent);
}

}  // namespace velmora::ui
