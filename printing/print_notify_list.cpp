// The notification list: its columns, cell texts and query.
#include "printing/print_notify_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "data/records/notify_columns.h"
#include "foundation/helpers/time_helpers.h"
#include "printing/print_record_columns.h"

// Draws the notification list from one CNotify record that is refilled for each row. OnDraw copies
// the filter into that record and hands DrawList two callbacks, one that starts the query and one
// that steps to the next row. The column table ties each column to a formatter, which gets the
// record back as an untyped pointer and turns one field into cell text.
IMPLEMENT_DYNCREATE(CPrintNotifyList, CPrintList)

namespace {

// The cast is unchecked, so these formatters fit only a list whose record is a CNotify, as OnDraw
// passes it.
const CNotify& Of(void* record) { return *static_cast<const CNotify*>(record); }

// The result points into the caller's s, so it holds only until s is changed or destroyed.
LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
LPCTSTR FormatType(void* r, CString&) { return Of(r).GetTypeDisp(); }
LPCTSTR FormatTitle(void* r, CString&) { return Of(r).nTitle; }
LPCTSTR FormatFrom(void* r, CString&) { return Of(r).nFrom; }
LPCTSTR FormatDownload(void* r, CString&) { return Of(r).nDownload ? L"已下载" : L"未下载"; }
LPCTSTR FormatSendAt(void* r, CString& s) {
  return PELKFormatDateTime(Of(r).nSendAt, L"%y-%m-%d %H:%M:%S", s, FALSE);
}

// Widths hold each figure at its largest whole on one line at a list's 12 pt.
tagCOLUMN_INFO g_notifyColumns[] = {
    {0, NotifyCol::id, L"id", L"ID", 1, 25, FormatId},
    {1, NotifyCol::nType, L"nType", L"类型", 1, 16, FormatType},
    {2, NotifyCol::nTitle, L"nTitle", L"标题", 1, 64, FormatTitle},
    {3, NotifyCol::nFrom, L"nFrom", L"来自", 1, 16, FormatFrom},
    {4, NotifyCol::nDownload, L"nDownload", L"状态", 1, 26, FormatDownload},
    {5, NotifyCol::nSendAt, L"nSendAt", L"时间", 1, 36, FormatSendAt},
};

}  // namespace

// std::size takes the count from the array, so a new row in the table needs no second change here.
CPrintNotifyList::CPrintNotifyList()
    : CPrintFilterList(L"NotifyList", g_notifyColumns, static_cast<int>(std::size(g_notifyColumns))) {}

CPrintNotifyList::~CPrintNotifyList() = default;

void CPrintNotifyList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CNotify notify;
  CopyFilterRecord(notify, GetFilterNotify());
  // Asks for the full set of columns whatever mask the filter carried, since the formatters read
  // fields the filter need not name.
  notify.m_ullMask = pelkprint::AllColumnBits(CNotify::GetFieldDefine());
  const ULONGLONG orderBy = GetListOrderBy();
  const int ascending = IsAscending();
  DrawList(
      pDC, rect, size, &notify,
      [&](CDataManager& data) {
        return data.StartGetNotify(notify, 0, 0, &GetFilterCondition(), nullptr, orderBy, ascending);
      },
      [&](CDataManager& data, CDBSmartQuery* query) { return data.GetNextNotify(query, notify) != 0; });
}
