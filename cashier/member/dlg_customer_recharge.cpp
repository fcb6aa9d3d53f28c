#include "cashier/member/dlg_customer_recharge.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/paydlg/dlg_bar_pay.h"
#include "cashier/paydlg/dlg_cash_pay.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "cashier/paydlg/recharge_bill.h"
#include "cashier/skin_ids/dlg_customer_recharge_ids.h"
#include "cashier/ui/money_input.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/cashier.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"
#include "sync/members/member_balance.h"

namespace ids = cashier::skin_ids::dlg_customer_recharge;

IMPLEMENT_DYNAMIC(CDlgCustomerRecharge, CDialog)

BEGIN_MESSAGE_MAP(CDlgCustomerRecharge, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_COMMAND_RANGE(ids::kCmdPreset10, ids::kCmdPreset2000, OnCmdPreset)
ON_COMMAND(ids::kCmdCash, OnCmdCash)
ON_COMMAND(ids::kCmdPos, OnCmdPos)
ON_COMMAND(ids::kCmdTransfer, OnCmdTransfer)
ON_COMMAND(ids::kCmdWeixin, OnCmdWeixin)
ON_COMMAND(ids::kCmdAlipay, OnCmdAlipay)
ON_UPDATE_COMMAND_UI(ids::kCmdCash, OnUpdatePay)
ON_UPDATE_COMMAND_UI(ids::kCmdPos, OnUpdatePay)
ON_UPDATE_COMMAND_UI(ids::kCmdTransfer, OnUpdatePay)
ON_UPDATE_COMMAND_UI(ids::kCmdWeixin, OnUpdateWeixin)
ON_UPDATE_COMMAND_UI(ids::kCmdAlipay, OnUpdateAlipay)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgCustomerRecharge";

// The preset amounts of commands 1036 to 1043, in yuan.
constexpr int kPresetYuan[] = {10, 20, 50, 100, 200, 500, 1000, 2000};

// The columns of the paid state read back after a payment.
constexpr ULONGLONG kPaidStateColumns =
    OrderCol::oIsTemp | OrderCol::oCancelable | OrderCol::oStatus | OrderCol::oPayKind | OrderCol::oPaidType |
    OrderCol::oIsPaid | OrderCol::oPaymentId | OrderCol::oPaidAmount | OrderCol::oOnlinePaidAmount |
    OrderCol::oCashPaidAmount | OrderCol::oCustomerPaidAmount | OrderCol::oCardPaidAmount |
    OrderCol::oPointPaidAmount | OrderCol::oPaidAt;

}  // namespace

CDlgCustomerRecharge::CDlgCustomerRecharge(CCustomer* pCustomer, CWnd* pParent)
    : CDialog(IDD, pParent), m_pCustomer(pCustomer) {}

CDlgCustomerRecharge::~CDlgCustomerRecharge() = default;

BOOL CDlgCustomerRecharge::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialog::OnInitDialog();
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  m_context.business = &tillsession::Business();
  m_context.cashier = &tillsession::Cashier();
  m_context.station = &tillsession::Station();
  m_context.user = &tillsession::User();
  return TRUE;
}

void CDlgCustomerRecharge::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditAmount, m_strAmount);
}

void CDlgCustomerRecharge::OnCancel() { EndDialog(IsRecharged() ? IDOK : IDCANCEL); }

LRESULT CDlgCustomerRecharge::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

void CDlgCustomerRecharge::SetStatusText(LPCWSTR text) {
  m_strStatus = text;
  qvsSetElementText(m_hWnd, nullptr, ids::kStatusText, m_strStatus, nullptr, TRUE);
}

BOOL CDlgCustomerRecharge::IsRecharged() const {
  return m_order.id != 0 && m_order.oPaidAmount > 0 && m_order.IsTotalPaid();
}

DWORD CDlgCustomerRecharge::AddOrder() {
  // An earlier attempt whose call was in doubt may have been booked by its
  // follow-up meanwhile: the stored paid state decides, not the one read then.
  if (m_order.id != 0) {
    const DWORD read = ReadPaidState();
    if (read != RESULT_OK) return read;
  }
  if (IsRecharged()) {
    MessageBox(L"本次充值已完成，请重新打开充值！", nullptr, MB_OK);
    EndDialog(IDOK);
    return RESULT_CANCELLED;
  }
  UpdateData(TRUE);
  // Read as decimal text into fen (a float would turn 2.10 into 209 fen);
  // what is not an amount, or more than the till books, is said and refused.
  DWORD amount = 0;
  const PELK_PRICE_READ read = PELKReadPrice(m_strAmount, amount);
  if (read != PELK_PRICE_TAKEN) {
    m_nAmount = 0;
    MessageBox(PelkMoneyRefusal(read), nullptr, MB_OK);
    return RESULT_INVALID_PARAM;
  }
  m_nAmount = amount;
  if (m_nAmount == 0) {
    MessageBox(L"请输入充值金额", nullptr, MB_OK);
    return RESULT_INVALID_PARAM;
  }
  if (m_pCustomer == nullptr || m_pCustomer->id == 0) {
    MessageBox(L"无效的会员！", nullptr, MB_OK);
    return RESULT_INVALID_PARAM;
  }
  const CString refusal = PelkRechargeRefusal(m_pCustomer->bcAmount, m_nAmount);
  if (!refusal.IsEmpty()) {
    UI_LOG('w', kTag, "CDlgCustomerRecharge::AddOrder", L"refused:balance past the bound,cid=%u,amount=%u",
           m_pCustomer->id, m_nAmount);
    m_nAmount = 0;
    MessageBox(refusal, nullptr, MB_OK);
    return RESULT_AMOUNT_TOO_LARGE;
  }
  // A recharge of the card whose outcome the cloud has not told yet could
  // be charged besides a new one: the new one waits for it.
  const CString unsettled = CPayCallRelay::UnsettledRechargeText(m_pCustomer->id);
  if (!unsettled.IsEmpty()) {
    UI_LOG('w', kTag, "CDlgCustomerRecharge::AddOrder", L"refused:a recharge of the card is in doubt,cid=%u",
           m_pCustomer->id);
    SetStatusText(unsettled);
    return RESULT_ALREADY_RUNNING;
  }
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) return RESULT_INTERNAL_ERROR;

  if (m_order.id != 0) {
    // An earlier attempt was cancelled: the same order takes the new amount.
    // Its subject names the amount, and a changed order goes up to the cloud
    // again before a wallet payment (it may hold the old amount there).
    const DWORD ret = orders->ChangeRechargeAmount(m_order, m_nAmount, PelkRechargeSubject(m_nAmount));
    if (ret != RESULT_OK) {
      UI_LOG('e', kTag, "CDlgCustomerRecharge::AddOrder", L"update order price fail:ret=%d,oid=%u", ret,
             m_order.id);
      return ret;
    }
    return RESULT_OK;
  }

  PelkFillRechargeOrder(m_order, m_context, *m_pCustomer, m_nAmount);
  const DWORD ret = orders->AddPayOrder(m_order);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, "CDlgCustomerRecharge::AddOrder", L"add order fail:ret=%d", ret);
    MessageBox(L"订单添加失败！", nullptr, MB_OK);
    return ret;
  }
  UI_LOG('i', kTag, "CDlgCustomerRecharge::AddOrder", L"recharge order added:oid=%u,price=%u", m_order.id,
         m_order.oPrice);
  return RESULT_OK;
}

void CDlgCustomerRecharge::TakeBalance(const CCustomer& paid) {
  if (m_pCustomer == nullptr) return;
  // The pay dialog's member is the one the cloud returned; a reply without
  // it leaves the shown balance rather than showing an empty one.
  if (paid.bcNumber != m_pCustomer->bcNumber) {
    UI_LOG('w', kTag, "CDlgCustomerRecharge::TakeBalance", L"no member in the pay reply:oid=%u", m_order.id);
    return;
  }
  m_pCustomer->bcAmount = paid.bcAmount;
  m_pCustomer->bcPoint = paid.bcPoint;
}

void CDlgCustomerRecharge::PayOffline(LPCWSTR method) {
  if (AddOrder() != RESULT_OK) return;
  SetStatusText(L"正在通过现金充值...");
  CDlgCashPay dlg(&m_order, m_pCustomer, method, 1, this);
  dlg.m_nPart = 0;
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) {
    SetStatusText(L"现金充值成功。");
    TakeBalance(dlg.m_customer);
    OnRecharged();
  } else {
    SetStatusText(CancelledText(L"已取消现金充值"));
  }
}

void CDlgCustomerRecharge::PayWeixin() {
  if (AddOrder() != RESULT_OK) return;
  SetStatusText(L"正在通过微信付款...");
  CDlgWxmicroPay dlg(&m_order, m_pCustomer, this);
  dlg.m_nPart = 0;
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) {
    TakeBalance(dlg.m_customer);
    OnRecharged();
  } else {
    SetStatusText(CancelledText(L"已取消微信付款。"));
  }
}

CString CDlgCustomerRecharge::CancelledText(LPCWSTR cancelled) const {
  // The pay dialog closed on a call the cloud may still have booked: it is
  // being confirmed, not cancelled.
  return CPayCallRelay::IsUnsettled(m_order.id) ? CString(L"充值结果未知，正在向云端确认...")
                                                : CString(cancelled);
}

DWORD CDlgCustomerRecharge::ReadPaidState() {
  CDataManager* data = CDataManager::GetInstance();
  COrder paid;
  paid.id = m_order.id;
  paid.m_ullMask = kPaidStateColumns;
  paid.m_ullWhere = OrderCol::id;
  const DWORD ret = data != nullptr ? data->GetOrderEx(paid) : RESULT_INTERNAL_ERROR;
  if (ret == RESULT_OK) {
    m_order.oIsTemp = paid.oIsTemp;
    m_order.oCancelable = paid.oCancelable;
    m_order.oStatus = paid.oStatus;
    m_order.CopyPaidInfo(paid);
  } else {
    UI_LOG('e', kTag, "CDlgCustomerRecharge::ReadPaidState", L"get order fail:ret=%d,oid=%u", ret,
           m_order.id);
  }
  return ret;
}

void CDlgCustomerRecharge::OnRecharged() {
  ReadPaidState();
  const DWORD printed = PelkPrintRechargeBillIfAsked(m_order.id, m_hWnd);
  if (printed != RESULT_OK)
    UI_LOG('e', kTag, "CDlgCustomerRecharge::OnRecharged", L"print recharge bill fail:ret=%d,oid=%u", printed,
           m_order.id);
  SetStatusText(L"充值成功！");
}

// --- commands ---

void CDlgCustomerRecharge::OnCmdPreset(UINT nID) {
  const int yuan = kPresetYuan[nID - ids::kCmdPreset10];
  m_strAmount.Format(L"%d", yuan);
  SetDlgItemText(ids::kEditAmount, m_strAmount);
}

void CDlgCustomerRecharge::OnCmdCash() { PayOffline(L"CASH"); }
void CDlgCustomerRecharge::OnCmdPos() { PayOffline(L"POS"); }
void CDlgCustomerRecharge::OnCmdTransfer() { PayOffline(L"TRANSFER"); }
void CDlgCustomerRecharge::OnCmdWeixin() { PayWeixin(); }
// Shown by the cashier's switch; a recharge is not taken by Alipay.
void CDlgCustomerRecharge::OnCmdAlipay() {}

void CDlgCustomerRecharge::OnUpdatePay(CCmdUI* pCmdUI) { pCmdUI->Enable(!IsRecharged()); }

void CDlgCustomerRecharge::OnUpdateWeixin(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableWxpay && !IsRecharged());
}

void CDlgCustomerRecharge::OnUpdateAlipay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableAlipay && !IsRecharged());
}
