// The UI state machine: 2 states (UNLOCKED, LOCKED) by the 13 UI event ids,
// run on the GUI thread by the UI manager's event window.
#pragma once

#include "foundation/framework/matrix.h"

class CMyUIManager;
class CEventManager;
class CMainWindow;
class CEventDataForm;

enum EFormState : int { FORM_STATE_UNLOCKED = 0, FORM_STATE_LOCKED = 1, FORM_STATE_COUNT = 2 };

class CMatrixForm : public CMatrix {
 public:
  CMatrixForm(CMyUIManager* pManager, CEventManager* pEventManager);
  ~CMatrixForm() override;

  // An information timer of the UI manager fired (timer thread): posts TIMER
  // with the timer's data and the target window.
  void OnTimer(DWORD idTimer, DWORD idTimerInfo, LONG lParam) override;

 private:
  // LOCK, UNLOCK, QUIT and TIMER (matrix_form.cpp).
  DWORD OnUnlockedLock(CEventData* pEvent);
  DWORD OnUnlockedUnlock(CEventData* pEvent);
  DWORD OnUnlockedQuit(CEventData* pEvent);
  DWORD OnUnlockedTimer(CEventData* pEvent);
  DWORD OnLockedLock(CEventData* pEvent);
  DWORD OnLockedUnlock(CEventData* pEvent);
  DWORD OnLockedQuit(CEventData* pEvent);
  // The notifications, the same in both states (matrix_form_notify.cpp).
  DWORD OnFileTaskNotify(CEventData* pEvent);
  DWORD OnOrderChanged(CEventData* pEvent);
  DWORD OnOrderRecvOnline(CEventData* pEvent);
  DWORD OnRoomChanged(CEventData* pEvent);
  DWORD OnMsvrLoginNotify(CEventData* pEvent);
  DWORD OnMsvrLogoutNotify(CEventData* pEvent);
  DWORD OnKitchenPrinted(CEventData* pEvent);

  CMainWindow* MainDlg() const;
  // Posts the event with the UI manager's kind through the event manager.
  DWORD Post(CEventDataForm& event);

  CMyUIManager* m_pManager;        // the manager that owns this machine
  CEventManager* m_pEventManager;  // not owned
};

class COrder;
// Who is told of an online order once it was shown: the notification manager
// sets itself here when it is made (the UI floor does not know the managers).
using OnlineOrderNotifier = void (*)(const COrder& order);
void SetOnlineOrderNotifier(OnlineOrderNotifier notifier);
