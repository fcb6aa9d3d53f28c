/*
 * Runs the pop-up as a machine of four states moved on by window timers. A posted
 * WM_NOTIFY_SHOW_NEXT takes one item from the manager and starts or turns round the slide; the
 * display timer or a click sends the pop-up down again. Once hidden it posts the same message to
 * itself, so waiting notices follow until the list is empty. The handlers share m_nState, m_pItem
 * and m_rcWindow, and a change of state must go with stopping the old timer and starting the next.
 */
#include "cashier/managers/notify_dlg.h"

#include "cashier/base/till_skin.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/skin_ids/dlg_notify_ids.h"
#include "cashier/ui/ui_log.h"
#include "cashier/ui/window_class.h"
#include "foundation/framework/config_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_notify;

BEGIN_MESSAGE_MAP(CNotifytDlg, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_MESSAGE(WM_NOTIFY_SHOW_NEXT, OnShowNext)
ON_COMMAND(ids::kCmdClick, OnClickNotify)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CNotifytDlg";

// The configured step within its row's range: a step of 0 or less would
// never bring the pop-up in or out, and its timer would run for ever.
int ReadStep(int row) {
  const INI_ITEM& item = g_pelkIniItems[row];
  CConfigManager* config = CConfigManager::GetInstance();
  const int value = config != nullptr ? config->GetInt(row) : static_cast<int>(item.nDefault);
  const int low = static_cast<int>(item.nMin);
  const int high = static_cast<int>(item.nMax);
  // With a range of 1 to 50, a configured 0 would give 1 and 80 would give 50.
  return value < low ? low : (value > high ? high : value);
}

BOOL RegisterNotifyClass() { return PelkRegisterWindowClass(PELK_NOTIFY_WND_CLASS, FALSE); }

}  // namespace

CNotifytDlg::CNotifytDlg(CNotifyManager* pManager) : m_pManager(pManager) {}

CNotifytDlg::~CNotifytDlg() = default;

BOOL CNotifytDlg::CreateNotifyWindow() {
  if (!RegisterNotifyClass()) AfxMessageBox(L"Register Face Selection Class failed");
  m_nShowStep = ReadStep(INI_NOTIFY_SHOW_STEP);
  m_nHideStep = ReadStep(INI_NOTIFY_HIDE_STEP);
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, PELK_NOTIFY_WND_CLASS, L"", WS_POPUP, CRect(0, 0, 0, 0),
                  nullptr, 0);
}

int CNotifytDlg::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The skin gives the pop-up its size.
  const int ret = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  // A skin failure is only logged: returning 0 lets the window be created anyway.
  if (ret != QVS_OK) UI_LOG('e', kTag, "CNotifytDlg::OnCreate", L"skin notify window fail:ret=%d", ret);
  // The work area is copied once, so the manager must have read it before the pop-up is created.
  if (m_pManager != nullptr) m_rcWorkArea = m_pManager->GetWorkArea();
  return 0;
}

LRESULT CNotifytDlg::OnShowNext(WPARAM, LPARAM) {
  std::unique_ptr<CNotifyItem> item = m_pManager != nullptr ? m_pManager->TakeNotify() : nullptr;
  // With nothing pending, the item on screen, the state and the timers stay as they are. This is
  // also what ends the chain of messages after a slide-out.
  if (item == nullptr) return 0;
  m_pItem = std::move(item);  // the one on screen goes
  SetWindowText(m_pItem->GetTitle());
  qvsSetElementProp(m_hWnd, nullptr, ids::kContent, ids::kContentProp, m_pItem->GetContent(), nullptr, TRUE);
  switch (m_nState) {
    case STATE_HIDDEN: {
      RECT current{};
      GetWindowRect(&current);
      const int width = current.right - current.left;
      const int height = current.bottom - current.top;
      // The start position is right-aligned and just below the work area. For a work area of 1920
      // x 1040 and a window of 300 x 120 the left edge is 1620, the top 1040 and the bottom 1160;
      // a step of 20 brings it in after 6 ticks of 50 ms.
      m_rcWindow = RECT{m_rcWorkArea.right - width, m_rcWorkArea.bottom, m_rcWorkArea.right,
                        m_rcWorkArea.bottom + height};
      MoveWindow(&m_rcWindow, TRUE);
      m_nState = STATE_SLIDE_IN;
      SetTimer(TIMER_SLIDE_IN, kStepMs, nullptr);
      break;
    }
    case STATE_SLIDE_IN: break;  // the slide goes on with the new text
    // Setting a timer that is already running restarts it, so the new notice gets the full display
    // time.
    case STATE_SHOWN: SetTimer(TIMER_DISPLAY, kDisplayMs, nullptr); break;
    case STATE_SLIDE_OUT:
      KillTimer(TIMER_SLIDE_OUT);
      // The slide turns round from where the pop-up is now, without a jump back to the start
      // position.
      MoveBy(-m_nShowStep);
      m_nState = STATE_SLIDE_IN;
      SetTimer(TIMER_SLIDE_IN, kStepMs, nullptr);
      break;
    default: break;
  }
  // Not activated: the cashier's typing and scanning stay where they are.
  ShowWindow(SW_SHOWNOACTIVATE);
  return 0;
}

void CNotifytDlg::OnTimer(UINT_PTR nIDEvent) {
  switch (nIDEvent) {
    case TIMER_SLIDE_IN:
      // A timer message already in the queue can still arrive after KillTimer; the state check
      // keeps it from moving the window.
      if (m_nState != STATE_SLIDE_IN) {
        KillTimer(TIMER_SLIDE_IN);
        return;
      }
      MoveBy(-m_nShowStep);
      // Tested with <= because a step need not hit the edge exactly: a bottom of 1045 with a step
      // of 20 goes to 1025, and the pop-up rests 15 pixels above an edge at 1040.
      if (m_rcWindow.bottom <= m_rcWorkArea.bottom) {
        KillTimer(TIMER_SLIDE_IN);
        m_nState = STATE_SHOWN;
        SetTimer(TIMER_DISPLAY, kDisplayMs, nullptr);
      }
      return;
    case TIMER_SLIDE_OUT:
      if (m_nState != STATE_SLIDE_OUT) {
        KillTimer(TIMER_SLIDE_OUT);
        return;
      }
      MoveBy(m_nHideStep);
      if (m_rcWindow.top >= m_rcWorkArea.bottom) {
        KillTimer(TIMER_SLIDE_OUT);
        m_nState = STATE_HIDDEN;
        ShowWindow(SW_HIDE);
        m_pItem.reset();
        // The next notice is asked for only after the state is hidden, so it starts a fresh slide
        // from below.
        PostMessage(WM_NOTIFY_SHOW_NEXT);
      }
      return;
    case TIMER_DISPLAY: StartSlideOut(); return;
    default: CWnd::OnTimer(nIDEvent); return;
  }
}

void CNotifytDlg::OnClickNotify() {
  if (m_pItem == nullptr) return;
  // The item is told first, because StartSlideOut may release it.
  m_pItem->OnClick();
  StartSlideOut();
}

void CNotifytDlg::StartSlideOut() {
  switch (m_nState) {
    case STATE_SLIDE_IN:
    case STATE_SHOWN:
      // Just one timer runs in each of these two states, so the state tells which to stop. Left
      // running, the display timer would fire during the way down.
      KillTimer(m_nState == STATE_SLIDE_IN ? TIMER_SLIDE_IN : TIMER_DISPLAY);
      MoveBy(m_nHideStep);
      m_nState = STATE_SLIDE_OUT;
      SetTimer(TIMER_SLIDE_OUT, kStepMs, nullptr);
      break;
    case STATE_HIDDEN:
      KillTimer(TIMER_DISPLAY);
      // An item held while hidden has no slide-out to release it, so it is dropped here and the
      // next notice asked for.
      if (m_pItem != nullptr) {
        m_pItem.reset();
        PostMessage(WM_NOTIFY_SHOW_NEXT);
      }
      break;
    default: break;  // already on its way out
  }
}

// Screen coordinates grow downwards, so a negative dy raises the pop-up. The end tests in OnTimer
// read m_rcWindow, not the real window position.
void CNotifytDlg::MoveBy(int dy) {
  ::OffsetRect(&m_rcWindow, 0, dy);
  MoveWindow(&m_rcWindow, TRUE);
}
