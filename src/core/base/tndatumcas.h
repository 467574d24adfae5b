#pragma once

#include <chrono>
#include <cstdint>

#include "core/base/clock.h"

namespace velmora {

class BinaryReader;
class BinaryWriter;

// A calendar date and time of day as seven small numbers, in the order the files keep them.
// A year of 0 marks a date that is not set.
struct TNDatumCas {
  std::uint16_t day = 1;
  std::uint16_t month = 1;
  std::uint16_t year = 1980;
  std::uint16_t hour = 12;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t millisecond = 0;

  // 1.1.1980 12:00:00.000.
  void reset();
  // Replace out-of-range parts by fixed values: year, then month, then the day against them.
  void checkDate();
  void checkTime();

  void setDate(const CivilDateTime& moment);
  void setTime(const CivilDateTime& moment);
  void set(const CivilDateTime& moment);
  // The date part after the date check.
  [[nodiscard]] std::chrono::year_month_day toDate();
  void copy(const TNDatumCas& other) { *this = other; }

  // 0 when equal to the second; otherwise positive when a is later, and the magnitude names the
  // first part that differs: 1 year, 2 month, 3 day, 4 hour, 5 minute, 6 second.
  static int compare(const TNDatumCas& a, const TNDatumCas& b);

  // Day (1 byte), month (1 byte), year (2 bytes).
  bool writeDate(BinaryWriter& out) const;
  bool readDate(BinaryReader& in);
  // Hour, minute (1 byte each), then the second (1 byte) and milliseconds (2 bytes) when asked.
  bool writeTime(BinaryWriter& out, bool withSeconds, bool withMilliseconds) const;
  bool readTime(BinaryReader& in, bool withSeconds, bool withMilliseconds);
  bool writeDateTime(BinaryWriter& out, bool withSeconds = true,
                     bool withMilliseconds = false) const;
  bool readDateTime(BinaryReader& in, bool withSeconds = true, bool withMilliseconds = false);

  friend bool operator==(const TNDatumCas&, const TNDatumCas&) = default;
};

// Days in the month of the year, by the Gregorian calendar (0 for a month outside 1 to 12).
int daysInMonth(int year, int month);

}  // namespace velmora
