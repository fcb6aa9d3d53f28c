// The direct payments' own order ("ONLYPAY"): filled and stored just before
// the first payment, deleted or cancelled when the cashier gives up.
#include "cashier/base/till_session.h"
#include "cashier/paydlg/dlg_pay_base.h"
#include "cashier/paydlg/pay_dlg_log.h"
#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/records/business.h"
#include "data/records/order_status.h"
#include "data/records/record_time.h"
#include "foundation/helpers/number_helpers.h"
#include "operations/order_manager.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"
#include "sync/payments/pay_task.h"

namespace ids = cashier::skin_ids::pay_dialog_ids;

IMPLEMENT_DYNAMIC(CDlgDirectPay, CDlgPayBase)

#define DIRECT_LOG(level, function, ...) PAYDLG_LOG(level, "CDlgDirectPay", function, __VA_ARGS__)

CDlgDirectPay::CDlgDirectPay(const CCustomer* pCustomer, CWnd* pParent)
    : CDlgPayBase(&m_order, pCustomer, pParent) {
  m_nPart = 0;
  m_bUploadFirst = 0;
}

CDlgDirectPay::~CDlgDirectPay() = default;

void CDlgDirectPay::InitOrder() {
  COrder& o = m_order;
  // Every column but the id, which the database gives.
  o.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  o.m_ullWhere = 0;
  o.id = 0;
  o.oRid = 0;
  UINT businessRid = 0, stationRid = 0;
  COrderManager::FillTillOrderOwners(o, tillsession::Business(), tillsession::Station(),
                                     tillsession::Cashier(), tillsession::User());
  businessRid = tillsession::Business().rbid;
  stationRid = tillsession::Station().sRid;
  PELKCreateGuid(o.oGuid);
  o.oType = L"ONLYPAY";
  o.oIsOnline = 0;
  o.oIsCancel = 0;
  o.oCancelable = 1;
  o.oIsTemp = 0;
  o.MakeOrderNumber(businessRid, stationRid);
  o.oDeliveryType = L"INSTORE";
  o.oModify = 1;
  o.oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  if (m_customer.id != 0) COrderManager::FillOrderMember(o, m_customer);
  if (o.oSubject.IsEmpty()) o.MakeSubject();
  o.oCommitAt = o.created_at = o.updated_at = PelkRecordNow();
}

int CDlgDirectPay::OnBeforePay() {
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return 0;
  if (m_order.id == 0) {
    InitOrder();
    const DWORD ret = orders->AddPayOrder(m_order);
    if (ret != 0) {
      DIRECT_LOG('e', "OnBeforePay", L"add order fail:ret=%d", ret);
      MessageBox(L"订单添加失败", nullptr, MB_OK);
      return 0;
    }
  } else if (m_order.m_ullMask != 0) {
    const DWORD ret = orders->SavePayOrder(m_order);
    if (ret != 0) {
      DIRECT_LOG('e', "OnBeforePay", L"update order fail:ret=%d", ret);
      MessageBox(L"订单保存失败", nullptr, MB_OK);
      return 0;
    }
  }
  m_order.m_ullMask = 0;
  m_order.m_ullWhere = 0;
  return 1;
}

void CDlgDirectPay::OnPaySuccess(CTransferTask* pTask) {
  SetStatusText(L"支付完成！");
  m_bPaid = 1;
  if (pTask != nullptr && m_order.IsRecharge()) {
    if (auto* pay = dynamic_cast<CPayTask*>(pTask)) m_customer = *pay->GetCustomer();
  }
  if (tillsession::Cashier().cAutoPrintCustomerPayBill && m_order.id != 0) {
    if (CPrintManager* print = CPrintManager::GetInstance()) print->PrintBill(m_order.id, m_hWnd);
  }
  if (CWnd* ok = GetDlgItem(ids::kOk)) {
    ok->EnableWindow(FALSE);
    ok->ShowWindow(SW_HIDE);
  }
  // The skin lays its buttons out by element: hidden there too, or it shows it again.
  qvsSetElementVisible(m_hWnd, nullptr, L"buttons/ok", FALSE, nullptr, TRUE);
  if (CWnd* cancel = GetDlgItem(ids::kCancel)) {
    cancel->EnableWindow(TRUE);
    cancel->SetWindowText(L"关闭");
  }
  qvsSetElementText(m_hWnd, nullptr, L"buttons/cancel", L"关闭", nullptr, TRUE);
}

void CDlgDirectPay::OnOK() {
  if (m_bPaid) {
    EndDialog(IDOK);
    return;
  }
  CDlgPayBase::OnOK();
}

void CDlgDirectPay::OnCancel() {
  if (!m_bPaid && m_order.id != 0) {
    if (IsTaskRunning() || IsPaymentInDoubt()) {
      // The call may still be charged: the order stays until the follow-up
      // finds it unpaid, and is given up then.
      LeaveRunningCalls(m_order.id);
    } else if (IOrderBook* orders = IOrderBook::Get()) {
      // Deleted when the cloud never had it, else marked cancelled (and
      // cancelled in the cloud); the failures are logged there.
      orders->CancelPayOrder(m_nUserId, m_order);
    }
  }
  CDlgPayBase::OnCancel();
}
