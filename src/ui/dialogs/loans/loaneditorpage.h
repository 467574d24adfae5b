#pragma once

#include <QString>
#include <cstdint>

#include "core/catalogue/mediapujcka.h"
#include "ui/dialogs/dialogpage.h"
#include "ui/dialogs/record/fieldbindings.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velmora::ui {

class DigitsOnly;
class MoneyFields;

// Page "Pujcka": a new loan of a catalogue record, or an existing loan, edited on the register's
// working loan. The dialog's index is a loan identifier (-1 for a new loan), its kind the
// position of the record the loan belongs to (-1 from the overview and the record editor).
// Confirming stores the loan into the register and links the record to it; cancelling changes
// nothing.
class LoanEditorPage final : public DialogPage {
  Q_OBJECT

 public:
  explicit LoanEditorPage(const DialogContext& context);

  [[nodiscard]] PageTexts texts() const override;
  [[nodiscard]] bool prepare() override;
  void showing() override;
  [[nodiscard]] bool store() override;

  // ZobrazAktivniPujcku: the working loan in every control, then the returned-state rule.
  void showLoan();
  // The position in the register of the loan edited, or -1 for a new loan.
  [[nodiscard]] std::int32_t position() const { return position_; }
  // The user changed one of the three dates since the page was shown.
  [[nodiscard]] bool datesChanged() const { return datesChanged_; }

 private:
  [[nodiscard]] TNMediaPujcka& working() const;
  // The record the loan belongs to, or nullptr.
  [[nodiscard]] const TNMediaItem* record() const;

  void buildMediumBox(QWidget* box);
  void buildBorrowerBox(QWidget* box);
  // A text field bound to a loan field; it takes at most `limit` characters (bytes of code page
  // 1250), or a longer stored text whole.
  QLineEdit* textField(QWidget* parent, const char* name, TNString TNMediaPujcka::*field,
                       int limit);
  QDateEdit* dateField(QWidget* parent, const char* name, TNDatumCas TNMediaPujcka::*field);

  // The date lent, the due date and the date returned as the pickers show them.
  [[nodiscard]] TNDatumCas shownDate(const QDateEdit* picker, const TNDatumCas& stored) const;
  // The returned-state rule: conduct, badge and the date returned by the check box and dates.
  void applyReturnedState();
  void datePicked();
  void payAll();
  void writeEmail();
  // "Najít v adresáři kontaktů": the borrower's fields from a contact picked in the address book.
  void findInAddressBook();
  void readControls();
  void focusField(QWidget* field);

  std::int32_t position_ = -1;
  bool showing_ = false;
  bool datesChanged_ = false;

  FieldBindings<TNMediaPujcka> fields_;
  // The limits of the text fields, raised while a longer stored text is shown.
  std::vector<std::pair<QLineEdit*, int>> limits_;

  QLabel* heading_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLabel* performerLabel_ = nullptr;
  QLineEdit* year_ = nullptr;
  DigitsOnly* yearDigits_ = nullptr;
  QDateEdit* lentOn_ = nullptr;
  QDateEdit* due_ = nullptr;
  QCheckBox* returned_ = nullptr;
  QDateEdit* returnedOn_ = nullptr;
  QLabel* conductCaption_ = nullptr;
  QLabel* conduct_ = nullptr;
  QLabel* badge_ = nullptr;
  MoneyFields* fee_ = nullptr;
  MoneyFields* paid_ = nullptr;
  QLineEdit* borrower_ = nullptr;
  QLineEdit* email_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  // The note as shown: an untouched note is stored back with the bytes it had.
  QString shownNote_;
};

}  // namespace velmora::ui
