/*
 * Shows one member's card and starts its redemption. Opening the dialog reads the card, then the
 * definition and the member it points to, and fills the skin's elements from them. OK and the
 * redeem command both end in Redeem, which sends a cash voucher to its payment dialog and any
 * other card to CDlgConsumeCard. That dialog works directly on m_card, so the view and the redeem
 * button follow the new state once it closes.
 */
#include "cashier/member/dlg_customer_card_detail.h"

#include <cwchar>

#include "cashier/base/till_skin.h"
#include "cashier/member/card_texts.h"
#include "cashier/member/dlg_consume_card.h"
#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/skin_ids/dlg_customer_card_detail_ids.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_customer_card_detail;

IMPLEMENT_DYNAMIC(CDlgCustomerCardDetail, CDialog)

BEGIN_MESSAGE_MAP(CDlgCustomerCardDetail, CDialog)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_COMMAND(ids::kCmdRedeem, OnCmdRedeem)
ON_UPDATE_COMMAND_UI(ids::kCmdRedeem, OnUpdateRedeem)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgCustomerCardDetail";

}  // namespace

CDlgCustomerCardDetail::CDlgCustomerCardDetail(UINT ccid, CWnd* pParent) : CDialog(IDD, pParent) {
  // Only the id is kept here; the rows are read in OnInitDialog, where a failure can still close
  // the dialog.
  m_card.id = ccid;
}

CDlgCustomerCardDetail::~CDlgCustomerCardDetail() = default;

BOOL CDlgCustomerCardDetail::OnInitDialog() {
  CDialog::OnInitDialog();
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  if (!ReadCard()) {
    // ReadCard has already told the user why, so the dialog just ends before it is filled.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  UpdateView();
  return TRUE;
}

BOOL CDlgCustomerCardDetail::ReadCard() {
  const char* const fn = "CDlgCustomerCardDetail::ReadCard";
  CDataManager* data = CDataManager::GetInstance();
  m_card.m_ullMask = CustomerCardCol::kAll;
  m_card.m_ullWhere = CustomerCardCol::id;
  DWORD ret = data != nullptr ? data->GetCustomerCard(m_card) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"customer card not find:id=%u", m_card.id);
    AfxMessageBox(L"读取会员卡券详情失败");
    return FALSE;
  }
  // An id of 0 means the card has no definition, and its texts stay empty; an id that is set but
  // cannot be read fails the whole dialog. The member below follows the same rule. The data
  // manager cannot be null here, as that case returned above.
  if (m_card.ccCardId != 0) {
    m_definition.id = m_card.ccCardId;
    m_definition.m_ullMask = CardCol::kAll;
    m_definition.m_ullWhere = CardCol::id;
    if (data->GetCard(m_definition) != RESULT_OK) {
      UI_LOG('e', kTag, fn, L"card not find:id=%u", m_card.ccCardId);
      AfxMessageBox(L"读取卡券详情失败");
      return FALSE;
    }
  }
  if (m_card.ccCustomerId != 0) {
    // The whole member: a voucher's own order names the member by guid, name and mobile.
    m_customer.id = m_card.ccCustomerId;
    m_customer.m_ullMask = CustomerCol::kAll;
    m_customer.m_ullWhere = CustomerCol::id;
    if (data->GetCustomer(m_customer) != RESULT_OK) {
      UI_LOG('e', kTag, fn, L"customer not find:id=%u", m_card.ccCustomerId);
      AfxMessageBox(L"读取会员信息失败");
      return FALSE;
    }
  }
  return TRUE;
}

void CDlgCustomerCardDetail::SetElementText(LPCWSTR path, LPCWSTR text) {
  qvsSetElementText(m_hWnd, nullptr, path, text, nullptr, TRUE);
}

void CDlgCustomerCardDetail::UpdateView() {
  UpdateData(FALSE);
  SetFrameColor(m_definition.cColor);
  SetElementText(ids::kTitleText, m_definition.cTitle);
  SetElementText(ids::kSubtitleText, m_definition.cSubtitle);
  SetElementText(ids::kDurationText, PelkCardDuration(m_card));
  SetElementText(ids::kCodeText, m_card.ccCode);
  SetElementText(ids::kDescText, m_definition.cDescription);
  SetElementText(ids::kDetailText, m_definition.cDetail);
}

void CDlgCustomerCardDetail::SetFrameColor(LPCWSTR color) {
  // A card without a colour keeps the skin's frame.
  if (color == nullptr || *color == L'\0') return;
  void* back = nullptr;
  if (qvsFindElement(m_hWnd, nullptr, ids::kCardBack, nullptr, &back) != QVS_OK || back == nullptr) {
    UI_LOG('e', kTag, "CDlgCustomerCardDetail::SetFrameColor", L"no element:%s", ids::kCardBack);
    return;
  }
  // The skin's rectangles take their border colour side by side ("<width> solid <colour>"):
  // each side keeps the width the skin gave it.
  for (const wchar_t* side : {L"borderleft", L"bordertop", L"borderright", L"borderbottom"}) {
    // Example: a side holding "2 solid #cccccc" and the colour "#ff8800" give "2 solid #ff8800",
    // because wcstol stops after the 2. A side whose property is empty gets width 0.
    wchar_t current[64] = {};
    qvsGetElementProp(back, side, current, 64, nullptr);
    CString border;
    border.Format(L"%d solid %s", static_cast<int>(wcstol(current, nullptr, 10)), color);
    qvsSetElementProp(back, side, border, nullptr, TRUE);
  }
}

LRESULT CDlgCustomerCardDetail::OnKickIdle(WPARAM, LPARAM) {
  // The modal loop sends WM_KICKIDLE when its queue is empty. This runs the update handlers, so
  // OnUpdateRedeem sees a changed ccUsable without being called by hand. Returning 0 ends the idle
  // round.
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

void CDlgCustomerCardDetail::OnOK() {
  // OK has two roles: it redeems while the card is usable and leaves this dialog open, and it
  // closes the dialog once the card is used up.
  if (m_card.ccUsable) {
    Redeem();
    return;
  }
  EndDialog(IDOK);
}

void CDlgCustomerCardDetail::OnCmdRedeem() {
  // Checked again because the button's state is refreshed only at idle time, so a command may
  // arrive before it is disabled.
  if (m_card.ccUsable) Redeem();
}

void CDlgCustomerCardDetail::OnUpdateRedeem(CCmdUI* pCmdUI) { pCmdUI->Enable(m_card.ccUsable != 0); }

void CDlgCustomerCardDetail::Redeem() {
  if (m_card.ccType == L"CASH") {
    // The member is passed only when ReadCard loaded one; its id is 0 otherwise.
    CDlgCashCardPayDirect dlg(m_customer.id != 0 ? &m_customer : nullptr, m_card.ccCode, this);
    // A bill is printed only for a confirmed, paid voucher whose order has an id.
    if (dlg.DoModal() != IDOK || !dlg.m_bPaid || dlg.GetOwnOrder().id == 0) return;
    CPrintManager* print = CPrintManager::GetInstance();
    const DWORD ret =
        print != nullptr ? print->PrintBill(dlg.GetOwnOrder().id, m_hWnd) : RESULT_INTERNAL_ERROR;
    // A failed print is only logged, since the payment is already made by then.
    if (ret != RESULT_OK)
      UI_LOG('e', kTag, "CDlgCustomerCardDetail::Redeem", L"print bill fail:ret=%u,oid=%u", ret,
             dlg.GetOwnOrder().id);
    return;
  }
  CDlgConsumeCard dlg(&m_card, this);
  // The result is not looked at: after a success the dialog is left through Cancel, so IDCANCEL
  // does not mean that nothing was redeemed.
  dlg.DoModal();
  // The redemption wrote the card's new state into m_card.
  UpdateView();
}
