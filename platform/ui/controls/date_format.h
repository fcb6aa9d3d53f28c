// The picker's display formats: "yyyy/M/d", "H:mm:ss", "yyyy'年'M'月'd'日'" and
// the like, as fields (year, month, ...) between literal texts.
#pragma once

#include <string>
#include <vector>

#include "platform/win/systime.h"

namespace ui::controls {

enum class DateField { Literal, Year, Month, Day, Hour24, Hour12, Minute, Second, AmPm };

struct DateFormatPart {
  DateField field = DateField::Literal;
  int width = 0;         // letters in the pattern: "yy" 2, "yyyy" 4, "MM" 2 (leading zero)
  std::wstring literal;  // the text of a literal part
};

// Splits a pattern; quoted text ('...', '' for a quote) and other characters
// are literal.
std::vector<DateFormatPart> ParseDateFormat(const std::wstring& pattern);

// The text of one part for the time.
std::wstring FormatDatePart(const DateFormatPart& part, const SYSTEMTIME& st);

// Smallest and largest value of a field, and its value in st.
int FieldMinimum(DateField field);
int FieldMaximum(DateField field, const SYSTEMTIME& st);
int FieldValue(DateField field, const SYSTEMTIME& st);
// Sets the field (the day cut to its month's length); false when out of range.
bool SetFieldValue(DateField field, int value, SYSTEMTIME& st);

}  // namespace ui::controls
