// The order list: its columns, cell texts and query.
#include "printing/print_order_list.h"

#include <iterator>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "foundation/framework/config_manager.h"
#include "foundation/helpers/money_helpers.h"
#include "printing/print_record_columns.h"

// Creation through the runtime class relies on the default constructor below, which supplies the
// type name and the columns.
IMPLEMENT_DYNCREATE(CPrintOrderList, CPrintList)

namespace {

// The list hands its record to the column functions untyped. The cast holds because OnDraw passes
// the address of a COrder; these columns must not be used with another record type.
const COrder& Of(void* record) { return *static_cast<const COrder*>(record); }

// The column functions share one contract: the result may point into the buffer s, into the record
// or to a literal. It is therefore good only until the buffer is reused or the next row is read,
// and must be drawn before that.
LPCTSTR FormatId(void* r, CString& s) {
  s.Format(L"%d", Of(r).id);
  return s;
}
// Returns a literal and leaves the buffer untouched, so a caller must use the returned pointer,
// not s.
LPCTSTR FormatOnline(void* r, CString&) { return Of(r).oIsOnline ? L"线上" : L"门店"; }
LPCTSTR FormatDeliveryType(void* r, CString& s) { return Of(r).GetDeliveryTypeName(s); }
// Points straight into the record, whose text is replaced when the next order is fetched.
LPCTSTR FormatNumber(void* r, CString&) { return Of(r).oNumber; }
LPCTSTR FormatRoom(void* r, CString&) { return Of(r).oRoomName; }
LPCTSTR FormatStatus(void* r, CString& s) { return Of(r).GetStatusName(s); }
LPCTSTR FormatCommitAt(void* r, CString& s) { return Of(r).GetCommitAt(s); }
LPCTSTR FormatSubject(void* r, CString&) { return Of(r).oSubject; }
LPCTSTR FormatReceiver(void* r, CString&) { return Of(r).oReceiver; }
LPCTSTR FormatMobile(void* r, CString&) { return Of(r).oMobile; }
LPCTSTR FormatCustomerNumber(void* r, CString&) { return Of(r).oCustomerNumber; }
LPCTSTR FormatPrice(void* r, CString& s) { return PELKFormatPrice(Of(r).oPrice, s); }
LPCTSTR FormatPaidAmount(void* r, CString& s) { return PELKFormatPrice(Of(r).oPaidAmount, s); }
// GetString gives both branches a plain pointer. In the fallback, that pointer leads into the
// record and s stays unused.
LPCTSTR FormatPaidMethod(void* r, CString& s) {
  CConfigManager* config = CConfigManager::GetInstance();
  // Without the configuration's names the code itself is the best there is.
  return config != nullptr ? config->GetPayMethod(Of(r).oPaidType, s) : Of(r).oPaidType.GetString();
}
LPCTSTR FormatAddress(void* r, CString&) { return Of(r).oAddress; }
// Refused is tested first, as it would otherwise count as merely not synced. A synced order leaves
// the cell blank, and every state other than these two reads "未同步".
LPCTSTR FormatModify(void* r, CString&) {
  const int modify = Of(r).oModify;
  return modify == ORDER_REFUSED ? L"上传失败" : modify != ORDER_SYNCED ? L"未同步" : L"";
}

// The "customer" and "address" columns sort by the customer and the delivery
// station: what groups the rows the views show. The widths hold each figure
// at its largest whole on one line at a list's 12 pt (a 16-digit order or
// card number, money 999999.99, a 32-bit id, a time with seconds).
tagCOLUMN_INFO g_orderColumns[] = {
    {0, OrderCol::id, L"id", L"OID", 1, 25, FormatId},
    {1, OrderCol::oIsOnline, L"online", L"来源", 1, 10, FormatOnline},
    {2, OrderCol::oDeliveryType, L"deliverytype", L"配送", 1, 10, FormatDeliveryType},
    {3, OrderCol::oNumber, L"number", L"订单号", 1, 40, FormatNumber},
    {4, OrderCol::oRoomName, L"room", L"桌号", 1, 10, FormatRoom},
    {5, OrderCol::oStatus, L"status", L"状态", 1, 16, FormatStatus},
    {6, OrderCol::oCommitAt, L"commitAt", L"下单时间", 1, 40, FormatCommitAt},
    {7, OrderCol::oSubject, L"subject", L"商品", 1, 50, FormatSubject},
    {8, OrderCol::oCustomerId, L"customer", L"会员", 1, 12, FormatReceiver},
    {9, OrderCol::oMobile, L"mobile", L"手机", 1, 30, FormatMobile},
    {10, OrderCol::oCustomerNumber, L"cnumber", L"卡号", 1, 40, FormatCustomerNumber},
    {11, OrderCol::oPrice, L"totalPrice", L"总价", 1, 22, FormatPrice},
    {12, OrderCol::oPaidAmount, L"paidAmount", L"已付款", 1, 22, FormatPaidAmount},
    {13, OrderCol::oPaidType, L"paidMethod", L"付款方式", 1, 22, FormatPaidMethod},
    {14, OrderCol::oDeliveryStationId, L"address", L"地址", 1, 60, FormatAddress},
    {15, OrderCol::oModify, L"isModify", L"同步", 1, 20, FormatModify},
};

}  // namespace

// The count follows the array, so a new column needs only its row. The array is not const and all
// lists are given the same one, so a change made to it through one list would show in the others.
CPrintOrderList::CPrintOrderList()
    : CPrintFilterList(L"OrderList", g_orderColumns, static_cast<int>(std::size(g_orderColumns))) {}

CPrintOrderList::~CPrintOrderList() = default;

// One local order serves as the query's filter, as the buffer each row is read into and as the
// record the column functions read.
void CPrintOrderList::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  COrder order;
  // Works on a copy, because fetching rows overwrites the record and the stored filter must
  // survive for the next draw.
  CopyFilterRecord(order, GetFilterOrder());
  // Set after the copy, so that the mask asked for here is the one the query sees. The bits come
  // from the field definitions, so a column added there is read without a change here.
  order.m_ullMask = pelkprint::AllColumnBits(COrder::GetFieldDefine()) & ~OrderCol::updated_at;
  // Taken once, before the query starts. The lambdas below capture these locals by reference, so
  // they may run only while OnDraw is active.
  const ULONGLONG orderBy = GetListOrderBy();
  const int ascending = IsAscending();
  DrawList(
      pDC, rect, size, &order,
      [&](CDataManager& data) {
        return data.StartGetOrder(order, 0, 0, &GetFilterCondition(), nullptr, 0, orderBy, ascending);
      },
      [&](CDataManager& data, CDBSmartQuery* query) {
        // GetNextOrder needs somewhere to put a package number; the list asks for none and drops
        // it.
        CString packageNumber;
        return data.GetNextOrder(query, order, 0, packageNumber) != 0;
      });
}
