/*
 * Keeps a record's release year and release date in step between a four-digit year field and a
 * date picker. show binds the working copy and fills both controls. An accepted year goes straight
 * into the working copy and redraws the picker. read writes the picker's date back only while the
 * date-is-set mark is on, and otherwise clears the year.
 */
#include "ui/dialogs/record/releasedatefields.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/catalogue/mediaitem.h"
#include "ui/common/dates.h"
#include "ui/dialogs/record/numberfields.h"

namespace velmora::ui {
namespace {

constexpr int kYearLength = 4;
constexpr editing::NumberRange kYears{0, 9999};

QString yearText(std::int64_t year) {
  // A year of 0 stands for an unknown year and shows as an empty field; 1998 shows as "1998".
  return year == 0 ? QString() : QString::number(year);
}

}  // namespace

ReleaseDateFields::ReleaseDateFields(QLineEdit* year, QDateEdit* picker, MessageService& messages,
                                     QObject* parent)
    : QObject(parent), year_(year), picker_(picker), digits_(DigitsOnly::install(year)) {
  year->setMaxLength(kYearLength);
  connect(digits_, &DigitsOnly::numberAccepted, this, &ReleaseDateFields::yearAccepted);
  LeaveCheck::install(year, messages, LeaveCheck::range("Rok vydání", kYears), yearText);
  connect(picker, &QDateEdit::dateChanged, this, [this] {
    if (!showing_) {
      dateSet_ = true;
    }
  });
}

void ReleaseDateFields::show(TNMediaItem& working) {
  working_ = &working;
  const std::int64_t year = working.DatumVydani.year;
  digits_->show(yearText(year), year);
  dateSet_ = year != 0;
  // Raised around showDate so that the dateChanged signal caused by the redraw does not set the
  // mark; for year 0 the mark stays off.
  showing_ = true;
  showDate(picker_, working.DatumVydani);
  showing_ = false;
}

void ReleaseDateFields::yearAccepted(std::int64_t year) {
  if (working_ == nullptr) {
    return;
  }
  // The field takes four digits, so the year fits.
  working_->DatumVydani.year = static_cast<std::uint16_t>(year);
  dateSet_ = year != 0;
  showing_ = true;
  showDate(picker_, working_->DatumVydani);
  showing_ = false;
}

void ReleaseDateFields::read(TNMediaItem& working) const {
  if (dateSet_) {
    setDatePart(working.DatumVydani, picker_->date());
  } else {
    working.DatumVydani.year = 0;
  }
}

}  // namespace velmora::ui
