/*
 * Turns the system clock into a calendar date and converts dates to and from fixed-width text,
 * where parsing accepts only days that the leap-year rule and month lengths allow.
 */
#include "platform/clock.hpp"

#include <cstdio>
#include <ctime>

namespace mulvorak {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads `count` decimal digits from text[pos...]; -1 if any is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

Date Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts months from 0 and years from 1900: March 2007 arrives as 2 and 107.
  return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::string FormatDate(Date date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
  return text;
}

std::optional<Date> ParseDate(std::string_view text) {
  // The length test comes first; it keeps every index used below inside the text.
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') return std::nullopt;
  const int day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
  if (day < 0 || month < 0 || year < 0) return std::nullopt;
  // The month range is tested before DaysInMonth uses it as an index. 29.02.2000 passes,
  // 29.02.1900 does not.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year))
    return std::nullopt;
  return Date{day, month, year};
}

}  // namespace mulvorak
