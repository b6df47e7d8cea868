// Dates as the bench takes them ("2026-12-13", UTC) and as the magnetic
// model counts time (decimal years).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace sim::magnetic {

using Date = std::chrono::year_month_day;

// "YYYY-MM-DD", a day the calendar has; none for anything else.
std::optional<Date> ParseDate(std::string_view text);
std::string DateText(Date date);

// Today in UTC by the system clock.
Date Today();

// The year plus the part of it gone by at 00:00 UTC of the date.
double DecimalYear(Date date);

}  // namespace sim::magnetic
