/*
 * Converts the model's date-time values to and from QDate, and sets up the date picker the pages
 * share.
 */
#include "ui/common/dates.h"

namespace velmora::ui {

QDate toQDate(const TNDatumCas& value) {
  // Year 0 means no date. Other impossible days, such as 31 February, make the constructed QDate
  // invalid on their own.
  if (value.year == 0) {
    return {};
  }
  return {value.year, value.month, value.day};
}

void setDatePart(TNDatumCas& value, QDate date) {
  // An invalid date leaves every field of value as it was.
  if (!date.isValid()) {
    return;
  }
  value.day = static_cast<std::uint16_t>(date.day());
  value.month = static_cast<std::uint16_t>(date.month());
  value.year = static_cast<std::uint16_t>(date.year());
}

DatePicker::DatePicker(const char* objectName, QWidget* parent) : QDateEdit(parent) {
  setObjectName(QString::fromLatin1(objectName));
  setCalendarPopup(true);
  setDisplayFormat(QStringLiteral("d.M.yyyy"));
  // The lower bound keeps the picker off year 0, which toQDate reads as no date.
  setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
}

bool DatePicker::focusNextPrevChild(bool next) {
  // QDateEdit would take Tab to step through its sections.
  return QWidget::focusNextPrevChild(next);
}

void showDate(QDateEdit* picker, const TNDatumCas& value) {
  const QDate date = toQDate(value);
  // For an invalid date the picker keeps whatever it showed before.
  if (date.isValid()) {
    picker->setDate(date);
  }
}

}  // namespace velmora::ui
