/*
 * Keeps a date and time as separate fields, repairs out-of-range parts and orders two moments. It
 * reads and writes them packed: day and month one byte each, a 2-byte year, hour and minute one
 * byte each, then optional seconds (1 byte) and milliseconds (2 bytes). The optional parts are
 * read only when the same flags are given as when written.
 */
#include "core/base/tndatumcas.h"

#include <array>

#include "core/base/binaryreader.h"
#include "core/base/binarywriter.h"

namespace velmora {

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) {
    return 0;
  }
  // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

void TNDatumCas::reset() {
  *this = TNDatumCas{};
  checkDate();
  checkTime();
}

void TNDatumCas::checkDate() {
  if (year < 1 || year > 9999) {
    year = 1980;
  }
  if (month < 1 || month > 12) {
    month = 1;
  }
  // Year and month are repaired first because the day's limit depends on both, so 2023-02-29
  // becomes 2023-02-01.
  if (day < 1 || day > daysInMonth(year, month)) {
    day = 1;
  }
}

void TNDatumCas::checkTime() {
  // Only upper limits are tested, and an invalid part takes a fixed value rather than being
  // clamped.
  if (hour > 23) {
    hour = 12;
  }
  if (minute > 59) {
    minute = 0;
  }
  if (second > 59) {
    second = 0;
  }
}

void TNDatumCas::setDate(const CivilDateTime& moment) {
  // Values are cast without checks; checkDate or toDate repairs them.
  year = static_cast<std::uint16_t>(moment.year);
  month = static_cast<std::uint16_t>(moment.month);
  day = static_cast<std::uint16_t>(moment.day);
}

void TNDatumCas::setTime(const CivilDateTime& moment) {
  hour = static_cast<std::uint16_t>(moment.hour);
  minute = static_cast<std::uint16_t>(moment.minute);
  second = static_cast<std::uint16_t>(moment.second);
  millisecond = static_cast<std::uint16_t>(moment.millisecond);
}

void TNDatumCas::set(const CivilDateTime& moment) {
  setDate(moment);
  setTime(moment);
}

std::chrono::year_month_day TNDatumCas::toDate() {
  // Repairs the stored date first, so the chrono date is always valid.
  checkDate();
  return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{month},
                                     std::chrono::day{day}};
}

int TNDatumCas::compare(const TNDatumCas& a, const TNDatumCas& b) {
  const std::array<std::pair<int, int>, 6> parts = {{{a.year, b.year},
                                                     {a.month, b.month},
                                                     {a.day, b.day},
                                                     {a.hour, b.hour},
                                                     {a.minute, b.minute},
                                                     {a.second, b.second}}};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].first != parts[i].second) {
      // The size of the result names the first differing part, from 1 for year to 6 for second.
      // For example, 10:00 against 09:00 on the same day gives 4. Milliseconds are not compared.
      const int rank = static_cast<int>(i) + 1;
      return parts[i].first > parts[i].second ? rank : -rank;
    }
  }
  return 0;
}

bool TNDatumCas::writeDate(BinaryWriter& out) const {
  out.writeUnsigned(day, 1);
  out.writeUnsigned(month, 1);
  return out.writeUnsigned(year, 2);
}

bool TNDatumCas::readDate(BinaryReader& in) {
  day = in.u8();
  month = in.u8();
  year = in.u16();
  return in.ok();
}

bool TNDatumCas::writeTime(BinaryWriter& out, bool withSeconds, bool withMilliseconds) const {
  out.writeUnsigned(hour, 1);
  out.writeUnsigned(minute, 1);
  if (withSeconds) {
    out.writeUnsigned(second, 1);
  }
  if (withMilliseconds) {
    out.writeUnsigned(millisecond, 2);
  }
  return out.ok();
}

bool TNDatumCas::readTime(BinaryReader& in, bool withSeconds, bool withMilliseconds) {
  hour = in.u8();
  minute = in.u8();
  // When withSeconds is false, second keeps its earlier value.
  if (withSeconds) {
    second = in.u8();
  }
  if (withMilliseconds) {
    millisecond = in.u16();
  }
  return in.ok();
}

bool TNDatumCas::writeDateTime(BinaryWriter& out, bool withSeconds, bool withMilliseconds) const {
  writeDate(out);
  return writeTime(out, withSeconds, withMilliseconds);
}

bool TNDatumCas::readDateTime(BinaryReader& in, bool withSeconds, bool withMilliseconds) {
  readDate(in);
  return readTime(in, withSeconds, withMilliseconds);
}

}  // namespace velmora
