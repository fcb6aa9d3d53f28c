/*
 * Turns a display pattern into a list of parts once, then formats or edits a SYSTEMTIME one part
 * at a time. Parsing yields literal and field parts in pattern order, and joining the text of each
 * part gives the whole display. Edits go through SetFieldValue, which checks the value against the
 * limits for the current date and then repairs the day and weekday, so the date fields stay
 * consistent.
 */
#include "platform/ui/controls/date_format.h"

#include "platform/ui/controls/date_math.h"

namespace ui::controls {
namespace {

DateField FieldOf(wchar_t letter) {
  switch (letter) {
    case L'y': return DateField::Year;
    case L'M': return DateField::Month;
    case L'd': return DateField::Day;
    case L'H': return DateField::Hour24;
    case L'h': return DateField::Hour12;
    case L'm': return DateField::Minute;
    case L's': return DateField::Second;
    case L't': return DateField::AmPm;
    default: return DateField::Literal;
  }
}

void AppendLiteral(std::vector<DateFormatPart>& parts, wchar_t c) {
  // Neighbouring literal characters, quoted or not, gather in one part; a new part starts only at
  // the beginning or after a field.
  if (parts.empty() || parts.back().field != DateField::Literal) parts.push_back(DateFormatPart{});
  parts.back().literal.push_back(c);
}

std::wstring Padded(int value, int width) {
  std::wstring text = std::to_wstring(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), L'0');
  return text;
}

}  // namespace

std::vector<DateFormatPart> ParseDateFormat(const std::wstring& pattern) {
  std::vector<DateFormatPart> parts;
  for (size_t i = 0; i < pattern.size();) {
    const wchar_t c = pattern[i];
    if (c == L'\'') {
      ++i;
      if (i < pattern.size() && pattern[i] == L'\'') {  // '' is one quote
        AppendLiteral(parts, L'\'');
        ++i;
        continue;
      }
      while (i < pattern.size()) {
        if (pattern[i] == L'\'') {
          // Inside quotes a doubled quote is text and does not close the run: 'o''clock' becomes
          // the single literal o'clock.
          if (i + 1 < pattern.size() && pattern[i + 1] == L'\'') {
            AppendLiteral(parts, L'\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        AppendLiteral(parts, pattern[i++]);
      }
      // A run with no closing quote simply ends with the pattern, and what it gathered stays
      // literal.
      continue;
    }
    const DateField field = FieldOf(c);
    if (field == DateField::Literal) {
      AppendLiteral(parts, c);
      ++i;
      continue;
    }
    // A run of the same letter is one field and its length is the width, so "yyyy/M" gives Year 4,
    // the literal "/" and Month 1.
    size_t end = i;
    while (end < pattern.size() && pattern[end] == c) ++end;
    parts.push_back(DateFormatPart{field, static_cast<int>(end - i), {}});
    i = end;
  }
  return parts;
}

std::wstring FormatDatePart(const DateFormatPart& part, const SYSTEMTIME& st) {
  switch (part.field) {
    case DateField::Literal: return part.literal;
    // For 2024, one or two letters give "24" and three or more give "2024".
    case DateField::Year: return part.width <= 2 ? Padded(st.wYear % 100, 2) : Padded(st.wYear, 4);
    case DateField::AmPm: return st.wHour < 12 ? L"上午" : L"下午";
    default: return Padded(FieldValue(part.field, st), part.width >= 2 ? 2 : 1);
  }
}

int FieldMinimum(DateField field) {
  switch (field) {
    case DateField::Year: return 1601;
    case DateField::Month:
    case DateField::Day:
    case DateField::Hour12: return 1;
    default: return 0;
  }
}

int FieldMaximum(DateField field, const SYSTEMTIME& st) {
  switch (field) {
    case DateField::Year: return 9999;
    case DateField::Month: return 12;
    // The limit follows the year and month now in st, so 30 is refused as a day while st is in
    // February.
    case DateField::Day: return DaysInMonth(st.wYear, st.wMonth);
    case DateField::Hour24: return 23;
    case DateField::Hour12: return 12;
    case DateField::Minute:
    case DateField::Second: return 59;
    case DateField::AmPm: return 1;
    default: return 0;
  }
}

int FieldValue(DateField field, const SYSTEMTIME& st) {
  switch (field) {
    case DateField::Year: return st.wYear;
    case DateField::Month: return st.wMonth;
    case DateField::Day: return st.wDay;
    case DateField::Hour24: return st.wHour;
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    case DateField::Hour12: return st.wHour % 12 == 0 ? 12 : st.wHour % 12;
    case DateField::Minute: return st.wMinute;
    case DateField::Second: return st.wSecond;
    case DateField::AmPm: return st.wHour >= 12 ? 1 : 0;
    default: return 0;
  }
}

bool SetFieldValue(DateField field, int value, SYSTEMTIME& st) {
  // A refused value leaves st untouched. A literal has the range 0 to 0, so 0 passes here and is
  // turned down by the switch below, also before any change.
  if (value < FieldMinimum(field) || value > FieldMaximum(field, st)) return false;
  const auto v = static_cast<WORD>(value);
  switch (field) {
    case DateField::Year: st.wYear = v; break;
    case DateField::Month: st.wMonth = v; break;
    case DateField::Day: st.wDay = v; break;
    case DateField::Hour24: st.wHour = v; break;
    // Keeps the half of the day: entering 12 gives hour 0 when st is before noon and hour 12 when
    // it is not.
    case DateField::Hour12: st.wHour = static_cast<WORD>(value % 12 + (st.wHour >= 12 ? 12 : 0)); break;
    case DateField::Minute: st.wMinute = v; break;
    case DateField::Second: st.wSecond = v; break;
    case DateField::AmPm: st.wHour = static_cast<WORD>(st.wHour % 12 + (value != 0 ? 12 : 0)); break;
    default: return false;
  }
  // A shorter month or a common year cuts the day.
  const int days = DaysInMonth(st.wYear, st.wMonth);
  if (st.wDay > days) st.wDay = static_cast<WORD>(days);
  // Follows the cut above, because the weekday must match the final day.
  st.wDayOfWeek = static_cast<WORD>(DayOfWeek(st.wYear, st.wMonth, st.wDay));
  return true;
}

}  // namespace ui::controls
