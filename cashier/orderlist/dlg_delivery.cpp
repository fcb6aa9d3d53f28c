// The courier delivery dialog: the delivery record first (temporary), then
// the cloud's delivery call; a retry updates the same record.
#include "cashier/orderlist/dlg_delivery.h"

#include "cashier/base/till_skin.h"
#include "cashier/orderlist/delivery_steps.h"
#include "cashier/skin_ids/dlg_delivery_ids.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/delivery_company.h"
#include "data/records/record_time.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/log/log_sink.h"
#include "foundation/ui/ui_manager.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_delivery;

#define DELIVERY_DLG_LOG(level, function, ...) \
  __LogOutputA(level, L"CDlgDelivery", this, "CDlgDelivery::" function, __LINE__, __VA_ARGS__)

IMPLEMENT_DYNAMIC(CDlgDelivery, CDlgDeliveryBase)

BEGIN_MESSAGE_MAP(CDlgDelivery, CDlgDeliveryBase)
ON_CBN_SELENDOK(ids::kComboCompany, OnSelendokCompany)
END_MESSAGE_MAP()

CDlgDelivery::CDlgDelivery(UINT orderId, CWnd* pParent)
    : CDlgDeliveryBase(IDD, {ids::kWindow, ids::kOrderNumber, ids::kSubject, ids::kDeliveryType}, pParent) {
  m_order.id = orderId;
}

void CDlgDelivery::DoDataExchange(CDataExchange* pDX) {
  CDlgDeliveryBase::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditTracking, m_delivery.dNumber);
  DDX_Text(pDX, ids::kEditReceiver, m_delivery.dName);
  DDX_Text(pDX, ids::kEditMobile, m_delivery.dMobile);
  // The fee is exchanged as text because the record holds whole fen; CheckUpdateData converts it.
  DDX_Text(pDX, ids::kEditFee, m_strFee);
}

// Fills the combo with the stored companies and selects the one in m_delivery. With entries
// carrying 0, 3 and 7 and a dcid of 7 the third is chosen; a dcid found nowhere falls back to the
// first entry.
void CDlgDelivery::LoadCompany() {
  DELIVERY_DLG_LOG('i', "LoadCompany", L"oid=%u", m_order.id);
  HWND combo = ::GetDlgItem(m_hWnd, ids::kComboCompany);
  if (combo == nullptr) return;
  ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  auto add = [combo](LPCWSTR text, UINT data) {
    const LRESULT index = ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    // CB_ADDSTRING returns where the entry landed, which a sorting combo decides, or a negative
    // error; the id goes to that same entry.
    if (index >= 0) ::SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
  };
  // Added without the database, so there is a choice even if the query fails; its 0 is the dcid
  // CheckUpdateData asks about.
  add(L"其他快递", 0);
  if (CDataManager* data = CDataManager::GetInstance()) {
    CDeliveryCompany row;
    row.m_ullMask = DeliveryCompanyCol::id | DeliveryCompanyCol::dcName;
    CDBSmartQuery* query = data->StartGetDeliveryCompany(row);
    if (query != nullptr) {
      while (data->GetNextDeliveryCompany(query, row)) add(row.dcName, row.id);
      data->EndQuery(query);
    } else if (data->LastCursorFailed()) {
      DELIVERY_DLG_LOG('e', "LoadCompany", L"query delivery company fail:oid=%u", m_order.id);
    }
  }
  const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
  qvsSetElementEnabled(m_hWnd, nullptr, ids::kCompany, count > 0, nullptr, TRUE);
  int chosen = 0;
  for (int i = 0; i < count; ++i) {
    if (static_cast<UINT>(::SendMessageW(combo, CB_GETITEMDATA, i, 0)) == m_delivery.dcid) {
      chosen = i;
      break;
    }
  }
  if (count > 0) {
    ::SendMessageW(combo, CB_SETCURSEL, chosen, 0);
    // Written back so that the record agrees with the fallback selection too, without waiting for
    // the user to pick an entry.
    m_delivery.dcid = static_cast<UINT>(::SendMessageW(combo, CB_GETITEMDATA, chosen, 0));
  }
}

void CDlgDelivery::OnSelendokCompany() {
  HWND combo = ::GetDlgItem(m_hWnd, ids::kComboCompany);
  const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return;
  m_delivery.dcid = static_cast<UINT>(::SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// Moves the controls into m_delivery and stops at the first refused check. Fields read so far stay
// in m_delivery, but nothing is stored: PrepareDelivery calls StoreDelivery only after TRUE.
BOOL CDlgDelivery::CheckUpdateData() {
  if (!UpdateData(TRUE)) return FALSE;
  if (m_delivery.dcid == 0 &&
      MessageBox(L"您已经选择其他快递公司，请确认是否正确？", nullptr, MB_OKCANCEL) != IDOK)
    return FALSE;
  if (m_delivery.dNumber.IsEmpty()) {
    MessageBox(L"请输入快递单号", nullptr, MB_OK);
    return FALSE;
  }
  // Decimal text to fen, digit by digit: a float would make 1.05 yuan 104 fen.
  const DWORD fen = PELKParsePrice(m_strFee, PELK_PRICE_CUT);
  // The text 12.30 becomes 1230 fen. A result of 0 is accepted only after the user confirms, and
  // is stored as 0.
  if (fen < 1) {
    if (MessageBox(L"快递费用未填写，请确认是否正确？", nullptr, MB_OKCANCEL) != IDOK) return FALSE;
    m_delivery.dFee = 0;
  } else {
    m_delivery.dFee = static_cast<int>(fen);
  }
  HWND combo = ::GetDlgItem(m_hWnd, ids::kComboCompany);
  const LRESULT index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // Emptied first, so that with no selection the name of an earlier attempt does not remain.
  m_delivery.dCompany.Empty();
  if (index >= 0) {
    wchar_t name[256] = {};
    // The length excludes the terminator: 255 characters fit the buffer, and a longer name is not
    // copied and stays empty.
    if (::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < 256)
      ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(name));
    m_delivery.dCompany = name;
  }
  DELIVERY_DLG_LOG('i', "CheckUpdateData", L"oid=%u,dcid=%u,num=%s,fee=%ld,user=%s,mobile=%s", m_order.id,
                   m_delivery.dcid, m_delivery.dNumber.GetString(), m_delivery.dFee,
                   m_delivery.dName.GetString(), m_delivery.dMobile.GetString());
  return TRUE;
}

// The id of m_delivery chooses the path: 0 inserts a temporary record, anything else updates the
// one an earlier attempt stored, so a retry makes no second record.
BOOL CDlgDelivery::StoreDelivery() {
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) {
    PELKAutoAlert(L"无法保存快递记录");
    return FALSE;
  }
  if (m_delivery.id != 0) {
    CDelivery row(m_delivery);
    row.updated_at = PelkRecordNow();
    // Only what the dialog can change, and the time, is written; oid, bid, eid and dTemp keep
    // their stored values.
    row.m_ullMask = DeliveryCol::dcid | DeliveryCol::dFee | DeliveryCol::dNumber | DeliveryCol::dCompany |
                    DeliveryCol::dName | DeliveryCol::dMobile | DeliveryCol::updated_at;
    const DWORD ret = orders->StoreOrderDelivery(row);
    if (ret != RESULT_OK) {
      PELKAutoAlert(L"无法保存快递记录");
      DELIVERY_DLG_LOG('e', "DoDelivery", L"fail update delivery:ret=%d,oid=%u,did=%u", ret, m_order.id,
                       m_delivery.id);
      return FALSE;
    }
  } else {
    // Works on a copy: if the insert fails m_delivery keeps id 0, and the next attempt inserts
    // again instead of updating a record that does not exist.
    CDelivery row(m_delivery);
    CRuntimeManager* runtime = CRuntimeManager::GetInstance();
    row.bid = runtime != nullptr ? runtime->GetBusinessId() : m_order.oBusinessId;
    row.oid = m_order.id;
    row.eid = 0;
    row.dTemp = 1;
    row.created_at = row.updated_at = PelkRecordNow();
    const DWORD ret = orders->StoreOrderDelivery(row);
    if (ret != RESULT_OK) {
      PELKAutoAlert(L"无法保存快递记录");
      DELIVERY_DLG_LOG('e', "DoDelivery", L"fail save delivery:ret=%d,oid=%u", ret, m_order.id);
      return FALSE;
    }
    // Takes over the stored row with its id, which PrepareDelivery hands to the delivery call and
    // OnCancelDelivery uses to drop the record.
    m_delivery = row;
    DELIVERY_DLG_LOG('i', "DoDelivery", L"create temp delivery id=%u oid=%u", m_delivery.id, m_order.id);
  }
  return TRUE;
}

BOOL CDlgDelivery::PrepareDelivery(UINT& deliveryId) {
  if (!CheckUpdateData() || !StoreDelivery()) return FALSE;
  deliveryId = m_delivery.id;
  return TRUE;
}

void CDlgDelivery::OnCancelDelivery() {
  // The cloud may have confirmed it meanwhile: then it stays (the failures are logged there).
  IOrderBook* orders = IOrderBook::Get();
  // An id of 0 means no record was stored, so there is nothing to drop.
  if (m_delivery.id != 0 && orders != nullptr) orders->DropTempDelivery(m_delivery.id);
}
