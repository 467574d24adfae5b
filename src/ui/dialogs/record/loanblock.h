#pragma once

#include <QGroupBox>
#include <cstdint>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {
class TNMediaItem;
class TNMediaList;
class TNMediaPujcky;
}  // namespace velmora

namespace velmora::ui {

// The record editor's section " Půjčování:": whether the record is lent and, from the lending
// register, to whom, since when and until when. Nothing here is stored; "Upravit půjčku"
// (btn15Pujcka) is for the page to act on.
class LoanBlock final : public QGroupBox {
  Q_OBJECT

 public:
  explicit LoanBlock(QWidget* parent = nullptr);

  // The loan of the stored record with the working copy's identifier, looked up in the register.
  void show(const TNMediaItem& working, const TNMediaList& catalogue, const TNMediaPujcky& loans);
  // The identifier of the loan shown, or -1 when the record is not lent or its loan is unknown.
  [[nodiscard]] std::int32_t loanId() const { return loanId_; }
  [[nodiscard]] QPushButton* editButton() const { return edit_; }

 private:
  QLineEdit* lent_;
  QLineEdit* borrower_;
  QLabel* lentOnLabel_;
  QDateEdit* lentOn_;
  QLabel* dueLabel_;
  QDateEdit* due_;
  QPushButton* edit_;
  std::int32_t loanId_ = -1;
};

}  // namespace velmora::ui
