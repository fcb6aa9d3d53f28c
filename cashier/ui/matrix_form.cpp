/*
 * Runs the form's locked and unlocked states from a table that holds a handler for a state and an
 * event. Timer calls are wrapped as events and posted through the event manager, and their handler
 * reads the parameters back by position. Locking hides the main window; a quit while locked first
 * unlocks, then posts a second quit for the unlocked state to carry out. The manager and event
 * manager are held as plain pointers and not deleted here.
 */
#include "cashier/ui/matrix_form.h"

#include "cashier/base/main_window.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixForm";

}  // namespace

CMatrixForm::CMatrixForm(CMyUIManager* pManager, CEventManager* pEventManager)
    : CMatrix(FORM_STATE_COUNT, FORM_EVENT_COUNT), m_pManager(pManager), m_pEventManager(pEventManager) {
  // The casts turn members of this class into the base's pointer type, which holds only while the
  // table is called on a CMatrixForm.
  SetMatrixFunc(FORM_STATE_UNLOCKED, FORM_EVENT_LOCK, static_cast<MATRIX_FUNC>(&CMatrixForm::OnUnlockedLock));
  SetMatrixFunc(FORM_STATE_UNLOCKED, FORM_EVENT_UNLOCK,
                static_cast<MATRIX_FUNC>(&CMatrixForm::OnUnlockedUnlock));
  SetMatrixFunc(FORM_STATE_UNLOCKED, FORM_EVENT_QUIT, static_cast<MATRIX_FUNC>(&CMatrixForm::OnUnlockedQuit));
  // The timer is given a handler for the unlocked state only.
  SetMatrixFunc(FORM_STATE_UNLOCKED, FORM_EVENT_TIMER,
                static_cast<MATRIX_FUNC>(&CMatrixForm::OnUnlockedTimer));
  SetMatrixFunc(FORM_STATE_LOCKED, FORM_EVENT_LOCK, static_cast<MATRIX_FUNC>(&CMatrixForm::OnLockedLock));
  SetMatrixFunc(FORM_STATE_LOCKED, FORM_EVENT_UNLOCK, static_cast<MATRIX_FUNC>(&CMatrixForm::OnLockedUnlock));
  SetMatrixFunc(FORM_STATE_LOCKED, FORM_EVENT_QUIT, static_cast<MATRIX_FUNC>(&CMatrixForm::OnLockedQuit));
  const struct {
    int nEventId;
    MATRIX_FUNC pfn;
  } both[] = {
      {FORM_EVENT_FILE_TASK_NOTIFY, static_cast<MATRIX_FUNC>(&CMatrixForm::OnFileTaskNotify)},
      {FORM_EVENT_ORDER_CHANGED, static_cast<MATRIX_FUNC>(&CMatrixForm::OnOrderChanged)},
      {FORM_EVENT_ORDER_RECV_ONLINE, static_cast<MATRIX_FUNC>(&CMatrixForm::OnOrderRecvOnline)},
      {FORM_EVENT_ROOM_CHANGED, static_cast<MATRIX_FUNC>(&CMatrixForm::OnRoomChanged)},
      {FORM_EVENT_MSVR_LOGIN_NOTIFY, static_cast<MATRIX_FUNC>(&CMatrixForm::OnMsvrLoginNotify)},
      {FORM_EVENT_MSVR_LOGOUT_NOTIFY, static_cast<MATRIX_FUNC>(&CMatrixForm::OnMsvrLogoutNotify)},
      {FORM_EVENT_KITCHEN_PRINTED, static_cast<MATRIX_FUNC>(&CMatrixForm::OnKitchenPrinted)},
  };
  for (const auto& cell : both) {
    // Both corners name the same event, so one call covers it for the two states.
    FillMatrixFunc(FORM_STATE_UNLOCKED, cell.nEventId, FORM_STATE_LOCKED, cell.nEventId, cell.pfn);
  }
}

CMatrixForm::~CMatrixForm() = default;

CMainWindow* CMatrixForm::MainDlg() const {
  return m_pManager != nullptr ? m_pManager->GetMainDlg() : nullptr;
}

DWORD CMatrixForm::Post(CEventDataForm& event) {
  if (m_pManager == nullptr || m_pEventManager == nullptr) return RESULT_UNSUPPORTED;
  event.SetKind(m_pManager->GetEventKind());
  return m_pEventManager->PostEvent(&event);
}

void CMatrixForm::OnTimer(DWORD, DWORD idTimerInfo, LONG lParam) {
  CEventDataForm event;
  // OnUnlockedTimer reads parameter 0 as the timer value and parameter 1 as the target window, so
  // the order of the two calls below must stay.
  event.SetEventId(FORM_EVENT_TIMER);
  event.AddParamInt(static_cast<int>(idTimerInfo));
  // Going through INT_PTR sign-extends the 32-bit value, as a window handle kept in 32 bits needs
  // on 64-bit Windows.
  event.AddParamPoint(reinterpret_cast<void*>(static_cast<INT_PTR>(lParam)));
  Post(event);
}

DWORD CMatrixForm::OnUnlockedLock(CEventData* pEvent) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_UNLOCKED_LOCK", L"pEvent=%p", pEvent);
  // Nothing of the till shows the main window again.
  CMainWindow* main = MainDlg();
  if (main != nullptr && main->GetSafeHwnd() != nullptr) main->ShowWindow(SW_HIDE);
  // The state changes even when there is no main window to hide.
  ChangeStatus(FORM_STATE_LOCKED);
  return RESULT_OK;
}

// A repeated unlock succeeds and changes nothing, as a repeated lock does in OnLockedLock.
DWORD CMatrixForm::OnUnlockedUnlock(CEventData* pEvent) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_UNLOCKED_UNLOCK", L"pEvent=%p", pEvent);
  return RESULT_OK;
}

DWORD CMatrixForm::OnUnlockedQuit(CEventData* pEvent) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_UNLOCKED_QUIT", L"pEvent=%p", pEvent);
  if (m_pManager != nullptr) m_pManager->DoQuit();
  return RESULT_OK;
}

DWORD CMatrixForm::OnUnlockedTimer(CEventData* pEvent) {
  HWND target = static_cast<HWND>(pEvent->GetParamPoint(1));
  // The window may have been destroyed between the post and this call; its tick is then dropped.
  if (target != nullptr && ::IsWindow(target)) {
    ::SendMessageW(target, WM_UI_TIMER, static_cast<WPARAM>(pEvent->GetParamLONG(0)), 0);
  }
  return RESULT_OK;
}

DWORD CMatrixForm::OnLockedLock(CEventData* pEvent) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_LOCKED_LOCK", L"pEvent=%p", pEvent);
  return RESULT_OK;
}

DWORD CMatrixForm::OnLockedUnlock(CEventData* pEvent) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_LOCKED_UNLOCK", L"pEvent=%p", pEvent);
  ChangeStatus(FORM_STATE_UNLOCKED);
  return RESULT_OK;
}

DWORD CMatrixForm::OnLockedQuit(CEventData* pEvent) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_LOCKED_QUIT", L"pEvent=%p", pEvent);
  // Done before the post, so the second quit meets OnUnlockedQuit even if it is handled at once.
  ChangeStatus(FORM_STATE_UNLOCKED);
  // Handled again, now by UNLOCKED x QUIT.
  CEventDataForm quit;
  quit.SetEventId(FORM_EVENT_QUIT);
  // A failed post is reported to the caller, with the form already unlocked.
  return Post(quit);
}
