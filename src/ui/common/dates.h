#pragma once

#include <QDate>
#include <QDateEdit>

#include "core/base/tndatumcas.h"

// Dates between the model and Qt's date pickers.
namespace velmora::ui {

// The date part, or an invalid date when it names no day of the calendar (a year of 0 included).
[[nodiscard]] QDate toQDate(const TNDatumCas& value);
// Sets the date part from a valid date; the time part stays.
void setDatePart(TNDatumCas& value, QDate date);

// A date picker as the pages use it: a calendar pop-up, day.month.year, every year the model
// keeps from 100 on. Tab moves on to the next field, as in any other field of a form; the arrow
// keys move between day, month and year.
class DatePicker final : public QDateEdit {
  Q_OBJECT

 public:
  explicit DatePicker(const char* objectName, QWidget* parent = nullptr);

 protected:
  bool focusNextPrevChild(bool next) override;
};
// Shows the date, or leaves the picker as it is when the date names no day of the calendar.
void showDate(QDateEdit* picker, const TNDatumCas& value);

}  // namespace velmora::ui
