// Today's date from the system clock, and the date as the title screen and the report header
// show it ("05.03.2007"). The date is passed in wherever it is shown, so tests fix it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mulvorak {

struct Date {
  int day = 1, month = 1, year = 2000;
  bool operator==(const Date&) const = default;
};

// The local date of the system clock.
Date Today();

// Two-digit day, point, two-digit month, point, four-digit year.
std::string FormatDate(Date date);

// "DD.MM.YYYY" exactly (two, two and four digits), a date that exists in the Gregorian
// calendar, years 1 to 9999; anything else is nullopt.
std::optional<Date> ParseDate(std::string_view text);

}  // namespace mulvorak
