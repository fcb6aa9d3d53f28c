// The kitchen bill: the order bill with a kitchen name and the chosen lines.
#include "printing/print_kitchen_bill.h"
#include "platform/win/tchar.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "printing/data_filter_value.h"
#include "printing/print_class_log.h"

// Prints a chosen set of order lines as the "products" table of an order bill, and carries those
// ids and the kitchen text through the XML. A table runs BeginTable, then GetNextTableLineData
// until it returns null, then EndTable; the three share m_nCurrent as the cursor and
// m_nTableOrderId as the order the lines must belong to. Because an object has a single cursor,
// only one "products" table can be open on it at a time. Other table ids go to CPrintOrderBill.
IMPLEMENT_DYNCREATE(CPrintKitchenBill, CPrintOrderBill)

namespace {

constexpr ULONGLONG kBillLineColumns =
    OrderProductCol::opName | OrderProductCol::opAttribute | OrderProductCol::opAttributeFee |
    OrderProductCol::opRemark | OrderProductCol::opEnableWeight | OrderProductCol::opWeights |
    OrderProductCol::opWeightUnit | OrderProductCol::opOtherFee | OrderProductCol::opCount |
    OrderProductCol::opProductPrice | OrderProductCol::opPrice;

bool IsProducts(LPCWSTR lpszId) { return lpszId != nullptr && _wcsicmp(lpszId, L"products") == 0; }

// Whether the id at `index` came earlier in the list: a line found twice (a
// product mapped twice into the kitchen's category) is still one dish.
bool ListedBefore(const CUIntArray& ids, INT_PTR index) {
  // With ids 7, 9, 7 the call for index 2 meets the 7 at index 0 and returns true; index 0 has
  // nothing before it and gives false.
  for (INT_PTR i = 0; i < index; ++i)
    if (ids[i] == ids[index]) return true;
  return false;
}

}  // namespace

CPrintKitchenBill::CPrintKitchenBill() : CPrintOrderBill(L"KitchenBill") {}

CPrintKitchenBill::~CPrintKitchenBill() = default;

void CPrintKitchenBill::SetOrderProducts(const CUIntArray& ids) {
  m_arrOrderProducts.RemoveAll();
  m_arrOrderProducts.Copy(ids);
}

DWORD CPrintKitchenBill::SaveData(CMarkup& xml) {
  const DWORD ret = SaveFilter(xml);
  if (ret != 0)
    PRINT_CLASS_LOG(L"CPrintKitchenBill", 'e', "CPrintKitchenBill::SaveData", L"save filter fail:ret=%d",
                    ret);
  xml.AddElem(L"kitchen", m_strKitchen);
  xml.AddElem(L"orderProductList");
  xml.IntoElem();
  for (INT_PTR i = 0; i < m_arrOrderProducts.GetSize(); ++i) {
    CString id;
    // Written unsigned, so an id such as 3000000000 does not turn negative; LoadData parses 64
    // bits before narrowing to UINT.
    id.Format(L"%u", m_arrOrderProducts[i]);
    xml.AddElem(L"orderProduct");
    xml.SetAttrib(L"id", id);
  }
  xml.OutOfElem();
  return 0;
}

DWORD CPrintKitchenBill::LoadData(CMarkup& xml) {
  const DWORD ret = LoadFilter(xml);
  if (ret != 0)
    PRINT_CLASS_LOG(L"CPrintKitchenBill", 'e', "CPrintKitchenBill::LoadData", L"load filter fail:ret=%d",
                    ret);
  // FindElem searches onward from the current position, which LoadFilter may have moved, so each
  // lookup starts again from the first element.
  xml.ResetMainPos();
  if (xml.FindElem(L"kitchen")) m_strKitchen = xml.GetData();
  // The ids are cleared even when the XML has no list, whereas a missing "kitchen" leaves the
  // former text in place.
  m_arrOrderProducts.RemoveAll();
  xml.ResetMainPos();
  if (xml.FindElem(L"orderProductList")) {
    xml.IntoElem();
    // Ids are unsigned 32-bit; anything that is not a number reads as 0, which ends the table.
    while (xml.FindElem(L"orderProduct"))
      m_arrOrderProducts.Add(static_cast<UINT>(FilterParseInt64(xml.GetAttrib(L"id"))));
    xml.OutOfElem();
  }
  return 0;
}

CPrintData* CPrintKitchenBill::BeginTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData) {
  if (!IsProducts(lpszId)) return CPrintOrderBill::BeginTable(pDC, xml, lpszId, pData);
  const UINT orderId = EnvOrderId(pData);
  // GetNextTableLineData uses the data manager without testing it, so no table may open without
  // one.
  if (orderId == 0 || CDataManager::GetInstance() == nullptr) return nullptr;
  m_nTableOrderId = orderId;
  m_nCurrent = 0;
  // One record serves the whole table: each row overwrites it and EndTable deletes it, so a row's
  // values last only until the next call.
  return new tagDRAWPRODUCTLINE;
}

CPrintData* CPrintKitchenBill::GetNextTableLineData(CDC* pDC, CMarkup& xml, LPCWSTR lpszId,
                                                    CPrintData* pTable) {
  if (!IsProducts(lpszId)) return CPrintOrderBill::GetNextTableLineData(pDC, xml, lpszId, pTable);
  auto* line = PrintDataAs<tagDRAWPRODUCTLINE>(pTable);
  if (line == nullptr) return nullptr;
  CDataManager* data = CDataManager::GetInstance();
  while (m_nCurrent >= 0 && m_nCurrent < m_arrOrderProducts.GetSize()) {
    // The cursor moves on before any check, so a skipped or unreadable id is not tried again; the
    // id in hand is therefore at m_nCurrent - 1 below.
    const UINT id = m_arrOrderProducts[m_nCurrent++];
    if (id == 0) {
      // Moves the cursor past the end, so a further call also returns null instead of going on
      // with the ids after the 0.
      m_nCurrent = static_cast<int>(m_arrOrderProducts.GetSize());
      return nullptr;
    }
    if (ListedBefore(m_arrOrderProducts, m_nCurrent - 1)) continue;
    // Only a line of this bill's order prints: an id from a caller may name
    // any row.
    line->line = COrderProduct();
    line->line.id = id;
    line->line.opOrderId = m_nTableOrderId;
    line->line.m_ullMask = kBillLineColumns;
    line->line.m_ullWhere = OrderProductCol::id | OrderProductCol::opOrderId;
    const DWORD ret = data->GetOrderProduct(line->line);
    if (ret == RESULT_OK) return line;
    PRINT_CLASS_LOG(L"CPrintKitchenBill", 'w', "CPrintKitchenBill::GetNextTableLineData",
                    L"order product not printed:id=%u,order=%u,ret=%d", id, m_nTableOrderId, ret);
  }
  return nullptr;
}

void CPrintKitchenBill::EndTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData,
                                 CPrintData* pTable) {
  if (!IsProducts(lpszId)) return CPrintOrderBill::EndTable(pDC, xml, lpszId, pData, pTable);
  // A negative cursor fails the loop condition in GetNextTableLineData, so no row is read until
  // BeginTable sets it to 0.
  m_nCurrent = -1;
  m_nTableOrderId = 0;
  delete PrintDataAs<tagDRAWPRODUCTLINE>(pTable);
}
