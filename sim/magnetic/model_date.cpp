/*
 * Parses and prints dates in the YYYY-MM-DD form, and turns a date into the decimal year the
 * magnetic model counts in. Today reads the system clock and truncates it to whole days.
 */
#include "sim/magnetic/model_date.h"

#include <charconv>
#include <cstdio>

namespace sim::magnetic {
namespace {

// from_chars also accepts a leading minus sign, so the loop rejects any character but a digit. The
// field must be read to its end, so "-1" and "1a" both give none.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = Digits(text.substr(0, 4));
  const auto month = Digits(text.substr(5, 2));
  const auto day = Digits(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const Date date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                  std::chrono::day(static_cast<unsigned>(*day))};
  // ok() rejects numbers that are not a calendar day. For example, 2025-02-30 reads as three
  // numbers but yields none here.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string DateText(Date date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

Date Today() {
  return Date{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
}

double DecimalYear(Date date) {
  using std::chrono::sys_days;
  const sys_days start{date.year() / std::chrono::January / 1};
  const sys_days next{(date.year() + std::chrono::years(1)) / std::chrono::January / 1};
  // The date's day offset from January 1 is divided by the year's length, 365 or 366. For
  // 2025-07-02 that is 182 / 365, giving about 2025.4986.
  return static_cast<int>(date.year()) + static_cast<double>((sys_days{date} - start).count()) /
                                             static_cast<double>((next - start).count());
}

}  // namespace sim::magnetic
