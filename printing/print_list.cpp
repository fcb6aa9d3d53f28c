// CPrintList: the column layout texts, the table they describe and sorting
// through the table.
#include "printing/print_list.h"

#include <cwchar>
#include <vector>

#include "printing/data_filter.h"
#include "printing/print_list_internal.h"

// Converts between the three layout texts and their working form: the show flags and widths in the
// column table, and m_listColumns, the shown rows in display order. LoadColumnInfo goes from texts
// to table and list, SaveColumnInfo goes back. The text setters change nothing else, so a new text
// takes effect only at the next LoadColumnInfo. The list holds pointers into the table, not
// copies, so the table must outlive its use here. The sort helpers translate between a row number
// and the filter's order-by column.
IMPLEMENT_DYNAMIC(CPrintList, CPrintObject)

namespace {

// The pieces of a layout text between commas. A comma at the end closes the
// last piece rather than opening an empty one (the order text ends so).
std::vector<int> SplitLayoutText(const CString& text) {
  std::vector<int> values;
  const wchar_t* piece = text.GetString();
  // "2,0,1," gives 2, 0, 1, while "5,,7" gives 5, 0, 7, as an empty piece in the middle reads as
  // 0; an empty text gives no values.
  while (*piece != 0) {
    values.push_back(pelkprint::ParseLayoutInt(piece));
    const wchar_t* comma = wcschr(piece, L',');
    if (comma == nullptr) break;
    piece = comma + 1;
  }
  return values;
}

int ClampWidth(int nWidthMM) {
  if (nWidthMM < PELK_PRINTLIST_MIN_WIDTH) return PELK_PRINTLIST_MIN_WIDTH;
  if (nWidthMM > PELK_PRINTLIST_MAX_WIDTH) return PELK_PRINTLIST_MAX_WIDTH;
  return nWidthMM;
}

}  // namespace

namespace pelkprint {

std::mutex& ColumnTableLock() {
  // Created at the first call. The mutex is not recursive, so a method holding it must not call
  // another that takes it, such as SaveColumnInfo.
  static std::mutex lock;
  return lock;
}

int ParseLayoutInt(const wchar_t* text) {
  // Leading blanks, a sign and digits up to the first other character; no
  // digits read as 0, values past the int range as its ends.
  while (*text == L' ' || *text == L'\t') ++text;
  bool negative = false;
  if (*text == L'-' || *text == L'+') negative = *text++ == L'-';
  long long value = 0;
  for (; *text >= L'0' && *text <= L'9'; ++text) {
    value = value * 10 + (*text - L'0');
    // Capping at every digit keeps long input from overflowing. The cap is one above the int
    // maximum so that "-2147483648" survives; a positive 2147483648 is cut to 2147483647 below.
    if (value > 2147483648LL) value = 2147483648LL;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) value = 2147483647LL;
  return static_cast<int>(value);
}

}  // namespace pelkprint

CPrintList::CPrintList(LPCTSTR lpszTypeName) : CPrintObject(lpszTypeName) {}

CPrintList::~CPrintList() = default;

void CPrintList::SetColumnInfo(tagCOLUMN_INFO* pFirst, int nCount) {
  m_pColumns = pFirst;
  // A null table always gets a count of 0, so the index checks and loops elsewhere need no null
  // test of their own.
  m_nColumnCount = pFirst != nullptr && nCount > 0 ? nCount : 0;
  // The old entries point into the previous table; the list stays empty until LoadColumnInfo runs.
  m_listColumns.RemoveAll();
}

void CPrintList::ShowColumn(int nIndex, BOOL bShow) {
  if (nIndex < 0 || nIndex >= m_nColumnCount) return;
  std::lock_guard<std::mutex> hold(pelkprint::ColumnTableLock());
  // Only the flag changes. LoadColumnInfo must rebuild the list to reflect it, and a show text
  // that is not empty overwrites the flag there unless SaveColumnInfo has run first.
  m_pColumns[nIndex].show = bShow ? 1 : 0;
}

BOOL CPrintList::SetLayoutText(CString& target, LPCTSTR lpszText, LPCTSTR lpszName) {
  const size_t length = lpszText != nullptr ? wcslen(lpszText) : 0;
  if (length > static_cast<size_t>(PELK_PRINTLIST_TEXT_MAX)) {
    PRINT_LIST_LOG('e', "CPrintList::SetLayoutText", L"layout text too long:name=%s,length=%d", lpszName,
                   static_cast<int>(length));
    return FALSE;
  }
  // Null clears the text, and LoadColumnInfo then leaves that part of the table as it stands.
  target = lpszText != nullptr ? lpszText : L"";
  return TRUE;
}

BOOL CPrintList::SetColumnShows(LPCTSTR lpszText) { return SetLayoutText(m_strShows, lpszText, L"show"); }
BOOL CPrintList::SetColumnOrders(LPCTSTR lpszText) { return SetLayoutText(m_strOrders, lpszText, L"order"); }
BOOL CPrintList::SetColumnWidths(LPCTSTR lpszText) { return SetLayoutText(m_strWidths, lpszText, L"width"); }

void CPrintList::SetColumnListColumnWidth(int nPosition, int nWidthMM) {
  if (nPosition < 0 || nPosition >= m_listColumns.GetCount()) return;
  std::lock_guard<std::mutex> hold(pelkprint::ColumnTableLock());
  m_listColumns.GetAt(m_listColumns.FindIndex(nPosition))->width = ClampWidth(nWidthMM);
}

void CPrintList::LoadColumnInfo() {
  std::lock_guard<std::mutex> hold(pelkprint::ColumnTableLock());
  // Values match rows by position: rows beyond the end of a short text keep their flags, and
  // surplus values are ignored.
  if (!m_strShows.IsEmpty()) {
    const std::vector<int> shows = SplitLayoutText(m_strShows);
    for (size_t i = 0; i < shows.size() && i < static_cast<size_t>(m_nColumnCount); ++i)
      m_pColumns[i].show = shows[i] != 0 ? 1 : 0;
  }
  if (!m_strWidths.IsEmpty()) {
    const std::vector<int> widths = SplitLayoutText(m_strWidths);
    for (size_t i = 0; i < widths.size() && i < static_cast<size_t>(m_nColumnCount); ++i)
      m_pColumns[i].width = ClampWidth(widths[i]);
  }

  m_listColumns.RemoveAll();
  // Marks the rows the order text has dealt with. With four rows, row 1 hidden, "2,0,2," places 2
  // and 0, skips the repeat, and the last loop adds 3.
  std::vector<bool> placed(static_cast<size_t>(m_nColumnCount), false);
  if (!m_strOrders.IsEmpty()) {
    for (int index : SplitLayoutText(m_strOrders)) {
      // A row named twice is placed once, where it is first named.
      if (index < 0 || index >= m_nColumnCount || placed[static_cast<size_t>(index)]) continue;
      placed[static_cast<size_t>(index)] = true;
      if (m_pColumns[index].show) m_listColumns.AddTail(&m_pColumns[index]);
    }
  }
  // Shown rows the order text does not name follow in table order.
  for (int i = 0; i < m_nColumnCount; ++i)
    if (!placed[static_cast<size_t>(i)] && m_pColumns[i].show) m_listColumns.AddTail(&m_pColumns[i]);
}

void CPrintList::SaveColumnInfo() {
  std::lock_guard<std::mutex> hold(pelkprint::ColumnTableLock());
  CString shows, widths, value;
  for (int i = 0; i < m_nColumnCount; ++i) {
    value.Format(i == 0 ? L"%d" : L",%d", m_pColumns[i].show);
    shows += value;
    value.Format(i == 0 ? L"%d" : L",%d", m_pColumns[i].width);
    widths += value;
  }
  m_strShows = shows;
  m_strWidths = widths;
  // An empty list may just mean that LoadColumnInfo has not run yet; writing it out would erase
  // the user's order.
  if (m_listColumns.IsEmpty()) return;
  CString orders;
  for (POSITION pos = m_listColumns.GetHeadPosition(); pos != nullptr;) {
    // LoadColumnInfo uses this number as an array position, so a row's index must equal its place
    // in the table or another column comes back.
    value.Format(L"%d,", m_listColumns.GetNext(pos)->index);
    orders += value;
  }
  m_strOrders = orders;
}

void CPrintList::SetOrderByRow(CDataFilter& filter, int nRow, BOOL bAscending) const {
  // As unsigned, a negative row becomes a huge number, so one comparison rejects both ends.
  if (static_cast<unsigned>(nRow) >= static_cast<unsigned>(m_nColumnCount)) return;
  filter.SetOrderBy(m_pColumns[nRow].sortColumn, bAscending ? 1 : 0);
}

int CPrintList::GetOrderByRow(const CDataFilter& filter) const {
  for (int i = 0; i < m_nColumnCount; ++i)
    if (m_pColumns[i].sortColumn == filter.GetOrderBy()) return i;
  return -1;
}

ULONGLONG CPrintList::GetRowOrderBy(const CDataFilter& filter) const {
  const int row = GetOrderByRow(filter);
  // An order-by of 0 can match a row that does not sort, but the result is 0 either way.
  return row >= 0 ? m_pColumns[row].sortColumn : 0;
}
