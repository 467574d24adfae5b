#include "ui/common/dates.h"

#include <QDateEdit>

namespace velmora::ui {

QDate toQDate(const TNDatumCas& value) {
  if (value.year == 0) {
    return {};
  }
  return {value.year, value.month, value.day};
}

void setDatePart(TNDatumCas& value, QDate date) {
  if (!date.isValid()) {
    return;
  }
  value.day = static_cast<std::uint16_t>(date.day());
  value.month = static_cast<std::uint16_t>(date.month());
  value.year = static_cast<std::uint16_t>(date.year());
}

void setUpDatePicker(QDateEdit* picker) {
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("d.M.yyyy"));
  picker->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
}

void showDate(QDateEdit* picker, const TNDatumCas& value) {
  const QDate date = toQDate(value);
  if (date.isValid()) {
    picker->setDate(date);
  }
}

}  // namespace velmora::ui
