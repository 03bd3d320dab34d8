/*
 * Parses dates written with numbers or an English month name, and formats them by a letter pattern
 * or in a fixed month/day/year form. ParseDate trims blanks, tries '/' and then '-' as separators,
 * then three blank-separated words. Every path ends in Checked, which holds the month to 1..12 and
 * the day to its month's length, leap years included.
 */
#include "platform/text/dates.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/text/ascii_case.h"

namespace ombrel {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1..12; Checked tests that before calling.
int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsAsciiDigit);
}

// Only called on text AllDigits accepted, of at most four digits, so it cannot overflow.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

// A day or month: one or two digits.
std::optional<int> SmallNumber(std::string_view text) {
  if (!AllDigits(text) || text.size() > 2) return std::nullopt;
  return Number(text);
}

// A year of two digits (00-29 are 20xx, 30-99 are 19xx) or four.
std::optional<int> Year(std::string_view text) {
  if (!AllDigits(text)) return std::nullopt;
  if (text.size() == 2) {
    const int year = Number(text);
    // For example "29" gives 2029 and "30" gives 1930; three or five digits, and "0000", give
    // nothing.
    return year < 30 ? 2000 + year : 1900 + year;
  }
  if (text.size() == 4 && Number(text) > 0) return Number(text);
  return std::nullopt;
}

// 1..12 for a month's full English name or its first three letters.
std::optional<int> MonthNumber(std::string_view text) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    const std::string_view name = kMonthNames[i];
    // Case is ignored, so "mar", "MARCH" and "March" all give 3; other abbreviations such as
    // "Sept" do not match.
    if (EqualsIgnoreCase(text, name) || EqualsIgnoreCase(text, name.substr(0, 3))) {
      return static_cast<int>(i + 1);
    }
  }
  return std::nullopt;
}

std::optional<Date> Checked(std::optional<int> year, std::optional<int> month, std::optional<int> day) {
  // The month range is tested before DaysInMonth indexes its table with it, as the ||
  // short-circuits.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
      *day > DaysInMonth(*year, *month)) {
    return std::nullopt;
  }
  return Date{*year, *month, *day};
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(separators, start);
    // Empty pieces are kept, so "1//2001" gives three parts and then fails in SmallNumber.
    parts.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string Padded(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

}  // namespace

std::optional<Date> ParseDate(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;

  // Numbers only: m/d/yyyy, m/d/yy, m-d-yyyy, m-d-yy, yyyy-mm-dd.
  for (const char separator : {'/', '-'}) {
    const std::vector<std::string_view> parts = Split(text, std::string_view(&separator, 1));
    // Three parts by a separator settle the result: "5-March-2001" fails here and is not tried as
    // words.
    if (parts.size() != 3) continue;
    // A four-digit first part with '-' is year-month-day, so "2001-03-05" gives 5 March 2001.
    // Everything else is month/day/year, as "3/5/01" for the same day.
    if (separator == '-' && parts[0].size() == 4) {
      return Checked(Year(parts[0]), SmallNumber(parts[1]), SmallNumber(parts[2]));
    }
    return Checked(Year(parts[2]), SmallNumber(parts[0]), SmallNumber(parts[1]));
  }

  // With the month's name: "March 5, 2001", "Mar 5 2001", "5 March 2001".
  std::vector<std::string_view> words;
  for (std::string_view word : Split(text, " \t")) {
    if (!word.empty()) words.push_back(word);
  }
  if (words.size() != 3) return std::nullopt;
  if (const auto month = MonthNumber(words[0])) {
    std::string_view day = words[1];
    // Only the day may carry a trailing comma, as in "March 5, 2001".
    if (!day.empty() && day.back() == ',') day.remove_suffix(1);
    return Checked(Year(words[2]), month, SmallNumber(day));
  }
  if (const auto month = MonthNumber(words[1])) {
    return Checked(Year(words[2]), month, SmallNumber(words[0]));
  }
  return std::nullopt;
}

std::string FormatDate(const Date& date, std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    const char letter = AsciiLower(pattern[i]);
    std::size_t run = 1;
    while (i + run < pattern.size() && AsciiLower(pattern[i + run]) == letter) ++run;
    const bool validMonth = date.month >= 1 && date.month <= 12;
    // With a month outside 1..12, m runs fall through to the last branch and are copied as
    // written.
    if (letter == 'm' && validMonth) {
      const std::string name = kMonthNames[static_cast<std::size_t>(date.month - 1)];
      out += run >= 4 ? name : run == 3 ? name.substr(0, 3) : Padded(date.month, static_cast<int>(run));
    } else if (letter == 'd') {
      out += Padded(date.day, run >= 2 ? 2 : 1);
    } else if (letter == 'y') {
      // One or two y give the last two digits (2001 gives "01"); three or more give four.
      out += run <= 2 ? Padded(date.year % 100, 2) : Padded(date.year, 4);
    } else {
      // Any other run is copied as is; there is no way to write a literal m, d or y.
      out.append(pattern.substr(i, run));
    }
    i += run;
  }
  return out;
}

std::string GeneralDate(const DateTime& when) {
  std::string text = std::to_string(when.date.month) + "/" + std::to_string(when.date.day) + "/" +
                     Padded(when.date.year, 4);
  // Exactly midnight shows the date alone.
  if (when.hour == 0 && when.minute == 0 && when.second == 0) return text;
  // Hour 0 shows as 12 AM and hour 13 as 1 PM, so 13:05:09 gives "1:05:09 PM".
  const int hour12 = when.hour % 12 == 0 ? 12 : when.hour % 12;
  return text + " " + std::to_string(hour12) + ":" + Padded(when.minute, 2) + ":" +
         Padded(when.second, 2) + (when.hour < 12 ? " AM" : " PM");
}

}  // namespace ombrel
