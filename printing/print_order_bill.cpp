// The order bill: its tag table, print-file data, drawing pass and tables.
#include "printing/print_order_bill.h"
#include "platform/win/tchar.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_bill_pass.h"
#include "printing/print_class_log.h"

// Prints the receipt of one order from an XML template whose tags are bound to handlers in
// kOrderBillTags. OnDraw reads the order and its related rows into one environment, then DrawXml
// works through the template with it. For the "products" and "pays" tables, BeginTable makes a
// line object, GetNextTableLineData refills it row by row and EndTable releases it. The same table
// id must reach all three calls, because it decides which kind of line object is meant.
IMPLEMENT_DYNCREATE(CPrintOrderBill, CPrintOrderTemplate)

namespace {

constexpr ULONGLONG kSalerColumns =
    UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName | UserCol::uLastName;
// Only the columns in this mask are requested for a product line, so a tag handler that needs
// another field needs its column added here. kBillPayColumns does the same for payments.
constexpr ULONGLONG kBillLineColumns =
    OrderProductCol::opName | OrderProductCol::opAttribute | OrderProductCol::opAttributeFee |
    OrderProductCol::opRemark | OrderProductCol::opEnableWeight | OrderProductCol::opWeights |
    OrderProductCol::opWeightUnit | OrderProductCol::opOtherFee | OrderProductCol::opCount |
    OrderProductCol::opProductPrice | OrderProductCol::opPrice;
constexpr ULONGLONG kBillPayColumns =
    PaymentCol::pNum | PaymentCol::pCardNum | PaymentCol::pMethod | PaymentCol::pTotalFee;
constexpr int kPageSpaceMM = 5;

// L## pastes the prefix onto the argument, so tag and caption must be plain string literals: "oid"
// becomes L"oid". The cast brings handlers of this class and of its bases to one member pointer
// type.
#define ORDER_TAG(index, tag, caption, handler) \
  { index, L##tag, L##caption, 0, PrintTagHandler(&handler) }

// The index repeats the row's position, 0 to 39, so a row put in the middle means renumbering
// those after it. Captions need not be unique: "oTotalPrice" and "opTotalPrice" share one, and the
// tag tells them apart.
const tagPRINTXMLTEMPLATEITEM kOrderBillTags[] = {
    ORDER_TAG(0, "oid", "OID", CPrintOrderBill::OrderTagDrawID),
    ORDER_TAG(1, "oBusiness", "企业", CPrintObject::DrawBusiness),
    ORDER_TAG(2, "oStation", "门店", CPrintOrderBill::OrderTagDrawStation),
    ORDER_TAG(3, "oCashier", "收银台", CPrintOrderBill::OrderTagDrawCashier),
    ORDER_TAG(4, "oKitchen", "厨房", CPrintOrderBill::OrderTagDrawKitchen),
    ORDER_TAG(5, "oSaler", "收银员", CPrintOrderBill::OrderTagDrawSaler),
    ORDER_TAG(6, "oNumber", "订单号", CPrintOrderBill::OrderTagDrawNumber),
    ORDER_TAG(7, "oNumberBarcode", "订单号条码", CPrintOrderBill::OrderTagDrawNumberBarcode),
    ORDER_TAG(8, "oPackageNumber", "运单号", CPrintOrderBill::OrderTagDrawPackageNumber),
    ORDER_TAG(9, "oPackageNumberBarcode", "运单条码", CPrintOrderBill::OrderTagDrawPackageNumberBarcode),
    ORDER_TAG(10, "oStatus", "状态", CPrintOrderBill::OrderTagDrawStatus),
    ORDER_TAG(11, "oSubject", "商品", CPrintOrderBill::OrderTagDrawSubject),
    ORDER_TAG(12, "oProductPrice", "原价", CPrintOrderBill::OrderTagDrawProductPrice),
    ORDER_TAG(13, "oTotalPrice", "总价", CPrintOrderBill::OrderTagDrawTotalPrice),
    ORDER_TAG(14, "discountPrice", "优惠", CPrintOrderBill::OrderTagDrawDiscountPrice),
    ORDER_TAG(15, "oPaid", "实收", CPrintOrderBill::OrderTagDrawPaid),
    ORDER_TAG(16, "oCustomerNumber", "会员卡", CPrintOrderBill::OrderTagDrawCustomerNumber),
    ORDER_TAG(17, "oReceiver", "收货人", CPrintOrderBill::OrderTagDrawReceiver),
    ORDER_TAG(18, "oAddress", "地址", CPrintOrderBill::OrderTagDrawAddress),
    ORDER_TAG(19, "oMobile", "手机", CPrintOrderBill::OrderTagDrawMobile),
    ORDER_TAG(20, "oCommitAt", "下单时间", CPrintOrderBill::OrderTagDrawCommitAt),
    ORDER_TAG(21, "oCategoryCount", "分类商品数量", CPrintOrderBill::OrderTagDrawCategoryCount),
    ORDER_TAG(22, "oCategoryPrice", "分类商品总计", CPrintOrderBill::OrderTagDrawCategoryPrice),
    ORDER_TAG(23, "oRoom", "包厢", CPrintOrderBill::OrderTagDrawRoom),
    ORDER_TAG(24, "oPeopleCount", "人数", CPrintOrderBill::OrderTagDrawPeopleCount),
    ORDER_TAG(25, "cChangePoint", "变更积分", CPrintOrderBill::OrderCustomerTagDrawChangePoint),
    ORDER_TAG(26, "cTotalPoint", "剩余积分", CPrintOrderBill::OrderCustomerTagDrawTotalPoint),
    ORDER_TAG(27, "remark", "备注", CPrintObject::DrawRemark),
    ORDER_TAG(28, "opName", "商品名称", CPrintOrderBill::OrderProductTagDrawName),
    ORDER_TAG(29, "opFullName", "商品和规格", CPrintOrderBill::OrderProductTagDrawFullName),
    ORDER_TAG(30, "opAttribute", "规格", CPrintOrderBill::OrderProductTagDrawAttribute),
    ORDER_TAG(31, "opRemark", "其他", CPrintOrderBill::OrderProductTagDrawRemark),
    ORDER_TAG(32, "opWeight", "重量", CPrintOrderBill::OrderProductTagDrawWeight),
    ORDER_TAG(33, "opPrice", "单价", CPrintOrderBill::OrderProductTagDrawPrice),
    ORDER_TAG(34, "opCount", "数量", CPrintOrderBill::OrderProductTagDrawCount),
    ORDER_TAG(35, "opTotalPrice", "总价", CPrintOrderBill::OrderProductTagDrawTotalPrice),
    ORDER_TAG(36, "pMethod", "方式", CPrintOrderBill::OrderPayTagMethod),
    ORDER_TAG(37, "pNumber", "流水", CPrintOrderBill::OrderPayTagNumber),
    ORDER_TAG(38, "pCard", "卡号", CPrintOrderBill::OrderPayTagCard),
    ORDER_TAG(39, "pFee", "金额", CPrintOrderBill::OrderPayTagFee),
};

#undef ORDER_TAG

// A template may write "Pays" or "PAYS" for "pays"; a null id matches no table.
bool IsTable(LPCWSTR lpszId, LPCWSTR lpszName) {
  return lpszId != nullptr && _wcsicmp(lpszId, lpszName) == 0;
}

// The dinner, saler, customer and category sums of the order just read. A row
// that is not found leaves its fields empty or 0.
void ReadOrderNeighbours(CDataManager& data, tagDRAWORDERENV& env) {
  // In each lookup here the key field is filled, m_ullMask names the columns to read and
  // m_ullWhere names the field to match. A key without its where bit would not take part in the
  // search.
  env.dinner.odOrderId = env.order.id;
  env.dinner.m_ullMask = OrderDinnerCol::kAll;
  env.dinner.m_ullWhere = OrderDinnerCol::odOrderId;
  data.GetOrderDinner(env.dinner);
  // An id of 0 means the order has no saler, so no lookup is made and the saler fields stay as
  // they were; the customer below is treated the same way.
  if (env.order.oSalerId != 0) {
    env.saler.id = env.order.oSalerId;
    env.saler.m_ullMask = kSalerColumns;
    env.saler.m_ullWhere = UserCol::id;
    data.GetUser(env.saler);
  }
  if (env.order.oCustomerId != 0) {
    env.customer.id = env.order.oCustomerId;
    env.customer.m_ullMask = CustomerCol::kAll;
    env.customer.m_ullWhere = CustomerCol::id;
    data.GetCustomer(env.customer);
  }
  if (CDBSmartQuery* query = data.StartGetOrderProductCateogrySummary(env.order.id)) {
    // One info is refilled for each row and copied out under its name before the next row
    // overwrites it.
    tagDRAWCATEGORYINFO info;
    while (data.GetNextOrderProductCategorySummary(query, info.name, info.count, info.total))
      env.categories[info.name] = info;
    // Reached only for a query that started; a null query skips the whole block and has nothing to
    // end.
    data.EndQuery(query);
  }
}

}  // namespace

// Delegates to the protected constructor, so the order bill and the bills derived from it get the
// same tags and page space.
CPrintOrderBill::CPrintOrderBill() : CPrintOrderBill(L"OrderBill") {}

CPrintOrderBill::CPrintOrderBill(LPCWSTR lpszTypeName)
    : CPrintOrderTemplate(lpszTypeName, kOrderBillTags, sizeof(kOrderBillTags) / sizeof(kOrderBillTags[0])) {
  // Runs after the base constructors, so 5 mm replaces the 10 mm that CPrintObject starts with.
  m_nPageSpace = kPageSpaceMM;
}

CPrintOrderBill::~CPrintOrderBill() = default;

DWORD CPrintOrderBill::SaveData(CMarkup& xml) { return SaveOrderFilter(xml, L"CPrintOrderBill"); }

DWORD CPrintOrderBill::LoadData(CMarkup& xml) {
  const DWORD ret = LoadOrderFilter(xml, L"CPrintOrderBill");
  // An error from the filter is passed on unchanged. A filter that reads well but names no order
  // falls through, is logged and becomes RESULT_INVALID_PARAM.
  if (ret != RESULT_OK || NamesAnOrder()) return ret;
  PRINT_CLASS_LOG(L"CPrintOrderBill", 'e', "CPrintOrderBill::LoadData",
                  L"load filter fail:ret=%d,no order named", RESULT_INVALID_PARAM);
  return RESULT_INVALID_PARAM;
}

// Looks at the where mask and not at the order's id: an id that is filled in without its where bit
// does not count as naming an order.
bool CPrintOrderBill::NamesAnOrder() const { return GetFilterOrder().m_ullWhere != 0; }

void CPrintOrderBill::OnDraw(CView*, CDC* pDC, const CRect& rect, CSize& size) {
  CMarkup xml;
  // Parsing comes before PrepareDrawContext, so this return leaves size untouched and needs no
  // PopFont.
  if (!xml.SetDoc(m_strTemplate.IsEmpty() ? gszPrintOrderBillDefaultTemplate : m_strTemplate.GetString()))
    return;

  tagDRAWORDERENV env;
  env.order = GetFilterOrder();
  // Sets the where mask explicitly, so that GetOrder matches on the same fields as the filter.
  env.order.m_ullWhere = GetFilterOrder().m_ullWhere;
  env.order.m_ullMask = OrderCol::kAll & ~OrderCol::updated_at;

  PrepareDrawContext(pDC, m_context, rect);
  // The height starts at 0 and gets its final value once drawing is done.
  size = CSize(rect.Width(), 0);
  CDataManager* data = CDataManager::GetInstance();
  // An empty where mask would read whatever order comes first.
  const bool named = NamesAnOrder();
  if (!named)
    PRINT_CLASS_LOG(L"CPrintOrderBill", 'e', "CPrintOrderBill::OnDraw",
                    L"no order printed:empty order filter");
  // The tests run left to right, so an unnamed order never reaches the database. If any test
  // fails, only the drawing is skipped; the height and the font are still settled below.
  if (named && data != nullptr && data->GetOrder(env.order) == RESULT_OK) {
    ReadOrderNeighbours(*data, env);
    DrawXml(pDC, xml, &env, m_context);
    PrintPassFinishPage(m_context);
  }
  size.cy = PrintPassHeight(m_context, rect);
  // Must be reached on every path after PrepareDrawContext, so an early return added in between
  // would have to do this too.
  m_context.PopFont(pDC);
}

// Null stands for no table and is the answer for any id other than "pays" and "products". Whatever
// else is returned has to go back through EndTable with the same id.
CPrintData* CPrintOrderBill::BeginTable(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData* pData) {
  if (IsTable(lpszId, L"pays")) return BeginPayTable(pData);
  if (!IsTable(lpszId, L"products")) return nullptr;
  return BeginProductTable(pData, kBillLineColumns);
}

CPrintData* CPrintOrderBill::GetNextTableLineData(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData* pTable) {
  if (IsTable(lpszId, L"pays")) return NextPayLine(pTable);
  // Any id but "pays" is taken as products, which holds because BeginTable gives no table for
  // other ids.
  return NextProductLine(pTable);
}

void CPrintOrderBill::EndTable(CDC*, CMarkup&, LPCWSTR lpszId, CPrintData*, CPrintData* pTable) {
  // The two tables use different line types, so the id picks the matching release.
  if (IsTable(lpszId, L"pays")) return EndPayTable(pTable);
  EndProductTable(pTable);
}

CPrintData* CPrintOrderBill::BeginPayTable(CPrintData* pData) {
  CDataManager* data = CDataManager::GetInstance();
  const UINT orderId = EnvOrderId(pData);
  // Checked before the allocation, so nothing has to be freed on this path.
  if (data == nullptr || orderId == 0) return nullptr;
  // The line object owns the open query and the current payment; EndPayTable frees both.
  auto* line = new tagDRAWPAYLINE;
  line->payment.pOrderId = orderId;
  line->payment.m_ullMask = kBillPayColumns;
  line->payment.m_ullWhere = PaymentCol::pOrderId;
  // The query may be null. The line is returned all the same: NextPayLine then ends the table at
  // once and EndPayTable still deletes the line.
  line->query = data->StartGetPayment(line->payment);
  return line;
}

// Returns the same object for each row with its payment overwritten, so a row's values must be
// used before the next call. For an order with two payments it returns the line twice and then
// null.
CPrintData* CPrintOrderBill::NextPayLine(CPrintData* pTable) {
  auto* line = PrintDataAs<tagDRAWPAYLINE>(pTable);
  if (line == nullptr || line->query == nullptr) return nullptr;
  return CDataManager::GetInstance()->GetNextPayment(line->query, line->payment) ? line : nullptr;
}

void CPrintOrderBill::EndPayTable(CPrintData* pTable) {
  auto* line = PrintDataAs<tagDRAWPAYLINE>(pTable);
  if (line == nullptr) return;
  // The query is ended while the line still holds its pointer; after the delete it could no longer
  // be reached.
  if (line->query != nullptr) CDataManager::GetInstance()->EndQuery(line->query);
  delete line;
}
