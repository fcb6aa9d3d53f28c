/*
 * Keeps the filter of a list, that is name and value entries, a where text and a sort column, and
 * moves it to and from markup. The entries are heap objects owned by m_listFilter, and
 * DeleteAllFilters frees them. LoadFilter looks for filterList, where and orderBy in the order
 * SaveFilter writes them, because FindElem searches forward only.
 */
#include "printing/data_filter.h"

#include <algorithm>

#include "platform/xml/markup.h"
#include "printing/data_filter_value.h"

CDataFilter::CDataFilter() = default;

CDataFilter::~CDataFilter() { DeleteAllFilters(); }

void CDataFilter::AddFilter(const tagPRINTLISTFIELD& entry) {
  m_listFilter.AddTail(new tagPRINTLISTFIELD(entry));
}

void CDataFilter::AddFilter(LPCTSTR name, LPCTSTR value) {
  m_listFilter.AddTail(new tagPRINTLISTFIELD{CString(name), CString(value)});
}

void CDataFilter::AddFilter(LPCTSTR name, int value) {
  CString text;
  text.Format(L"%ld", value);
  AddFilter(name, text);
}

void CDataFilter::DeleteAllFilters() {
  while (!m_listFilter.IsEmpty()) delete m_listFilter.RemoveHead();
  m_recordEntries.clear();
}

void CDataFilter::SetOrderBy(ULONGLONG column, int ascending) {
  m_ullOrderBy = column;
  m_nAscending = ascending;
}

ULONGLONG CDataFilter::GetOrderByColumn(const tagFILED_DEFINE* table) const {
  // The sort value must have exactly one bit set: 8 & 7 is 0 and passes, while 6 & 5 is 4 and
  // gives 0, as does a null table or an unlisted bit.
  if (m_ullOrderBy == 0 || (m_ullOrderBy & (m_ullOrderBy - 1)) != 0) return 0;
  for (const tagFILED_DEFINE* column = table; column && column->name; ++column)
    if (column->bit == m_ullOrderBy) return m_ullOrderBy;
  return 0;
}

DWORD CDataFilter::SaveFilter(CMarkup& markup) {
  if (!markup.AddElem(L"filterList")) return DATA_FILTER_BAD_MARKUP;
  if (!m_listFilter.IsEmpty()) {
    markup.IntoElem();
    for (POSITION pos = m_listFilter.GetHeadPosition(); pos;) {
      const tagPRINTLISTFIELD* entry = m_listFilter.GetNext(pos);
      markup.AddElem(L"filter", entry->value);
      markup.SetAttrib(L"name", entry->name);
    }
    markup.OutOfElem();
  }
  markup.AddElem(L"where", m_strWhere);
  CString orderBy;
  orderBy.Format(L"%I64u", m_ullOrderBy);
  markup.AddElem(L"orderBy", orderBy);
  markup.SetAttrib(L"asc", m_nAscending ? 1 : 0);
  return 0;
}

// Entries are appended to those already held, and a part missing from the markup leaves its member
// as it was.
DWORD CDataFilter::LoadFilter(CMarkup& markup) {
  if (markup.FindElem(L"filterList")) {
    markup.IntoElem();
    while (markup.FindElem(L"filter")) AddFilter(markup.GetAttrib(L"name"), markup.GetData());
    markup.OutOfElem();
  }
  if (markup.FindElem(L"where")) m_strWhere = markup.GetData();
  if (markup.FindElem(L"orderBy")) {
    m_ullOrderBy = static_cast<ULONGLONG>(FilterParseInt64(markup.GetData()));
    if (markup.HasAttrib(L"asc")) m_nAscending = markup.GetAttribInt(L"asc");
  }
  return 0;
}
