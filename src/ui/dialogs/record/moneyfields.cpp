/*
 * Edits one amount as a crowns field and a hundredths field that accept digits only and are
 * limited to five and two characters. Each field gets a leave check. The check first applies the
 * field's own range, then checks that crowns times 100 plus hundredths, taken from both fields at
 * that moment, does not exceed editing::kMaxStoredAmount. show() splits a stored amount into the
 * two fields, and amount() joins their current texts. moneyRow creates the two edits and lays them
 * out in one row with their labels.
 */
#include "ui/dialogs/record/moneyfields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/base/money.h"
#include "core/editing/fieldrules.h"
#include "ui/dialogs/record/numberfields.h"

namespace velmora::ui {
namespace {

// These are the maximum input lengths of the crowns and hundredths fields.
constexpr int kCrownsLength = 5;
constexpr int kHundredthsLength = 2;

// The field's text is read as it stands, through digitsToNumber, not as a value already checked.
std::int64_t numberIn(const QLineEdit* edit) {
  return digitsToNumber(edit->text().toStdString());
}

}  // namespace

MoneyFields::MoneyFields(QLineEdit* crowns, QLineEdit* hundredths, std::string_view fieldName,
                         MessageService& messages, QObject* parent)
    : QObject(parent),
      crowns_(crowns),
      hundredths_(hundredths),
      crownsDigits_(DigitsOnly::install(crowns)),
      hundredthsDigits_(DigitsOnly::install(hundredths)),
      limitMessage_(editing::amountLimitMessage(fieldName)) {
  crowns->setMaxLength(kCrownsLength);
  hundredths->setMaxLength(kHundredthsLength);

  const std::string name(fieldName);
  // Only a value that passes its own range goes on to the combined check. For example, crowns 12
  // with hundredths 34 gives 1234, which is compared with kMaxStoredAmount. With at most five
  // digits, value * 100 stays far inside the 64-bit range.
  const LeaveCheck::Rule crownsRange = LeaveCheck::range(name, editing::kCrowns);
  LeaveCheck::install(
      crowns, messages,
      [this, crownsRange](std::int64_t value) {
        std::string problem = crownsRange(value);
        if (problem.empty() && value * 100 + numberIn(hundredths_) > editing::kMaxStoredAmount) {
          problem = limitMessage_;
        }
        return problem;
      },
      LeaveCheck::whole);
  // The hundredths field's range check uses the field name followed by " - haléře", and checks
  // against editing::kHundredths.
  const LeaveCheck::Rule hundredthsRange =
      LeaveCheck::range(name + " - haléře", editing::kHundredths);
  LeaveCheck::install(
      hundredths, messages,
      [this, hundredthsRange](std::int64_t value) {
        std::string problem = hundredthsRange(value);
        // This reads the crowns field's current text, so both checks use the same combined amount.
        if (problem.empty() && numberIn(crowns_) * 100 + value > editing::kMaxStoredAmount) {
          problem = limitMessage_;
        }
        return problem;
      },
      LeaveCheck::twoDigits);
}

// splitMoney gives the whole and hundredths parts. Each part is shown with the text that the same
// formatter used by its leave check produces, together with its number.
void MoneyFields::show(std::int32_t amount) {
  const MoneyParts parts = splitMoney(amount);
  crownsDigits_->show(LeaveCheck::whole(parts.whole), parts.whole);
  hundredthsDigits_->show(LeaveCheck::twoDigits(parts.hundredths), parts.hundredths);
}

std::int32_t MoneyFields::amount() const {
  // The fields hold at most five and two digits.
  return joinMoney(static_cast<std::int32_t>(numberIn(crowns_)),
                   static_cast<std::int32_t>(numberIn(hundredths_)));
}

// The two edits are created on page and handed back through the out-pointers. Their widths are
// fixed to the advance of seven and four zeros in their font. The returned layout is not yet
// installed anywhere; the caller places it.
QHBoxLayout* moneyRow(QWidget* page, const char* crownsName, const char* hundredthsName,
                      QLineEdit** crowns, QLineEdit** hundredths) {
  *crowns = new QLineEdit(page);
  (*crowns)->setObjectName(QString::fromLatin1(crownsName));
  (*crowns)->setAlignment(Qt::AlignRight);
  (*crowns)->setFixedWidth((*crowns)->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  *hundredths = new QLineEdit(page);
  (*hundredths)->setObjectName(QString::fromLatin1(hundredthsName));
  (*hundredths)
      ->setFixedWidth((*hundredths)->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
  // A comma label sits between the fields and a currency label after them. The stretch keeps the
  // row packed to the left.
  auto* row = new QHBoxLayout;
  row->setSpacing(2);
  row->addWidget(*crowns);
  row->addWidget(new QLabel(QStringLiteral(","), page));
  row->addWidget(*hundredths);
  row->addWidget(new QLabel(QStringLiteral("Kč"), page));
  row->addStretch(1);
  return row;
}

}  // namespace velmora::ui
