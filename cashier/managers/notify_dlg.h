// CNotifytDlg: the pop-up ("PELK_NOTIFY", skin "DlgNotify") that slides up
// from below the lower right corner of the work area to show a notice, stays
// for the display time and slides back down. It takes its notices one by one
// from the notification manager's pending list; a notice that comes while
// another is on screen replaces it at once.
#pragma once

#include <memory>

#include "cashier/managers/notify_item.h"
#include "platform/afx/afxwin.h"

class CNotifyManager;

constexpr wchar_t PELK_NOTIFY_WND_CLASS[] = L"PELK_NOTIFY";
// Posted to show the next pending notice.
constexpr UINT WM_NOTIFY_SHOW_NEXT = WM_USER + 100;

class CNotifytDlg : public CWnd {
 public:
  enum { STATE_HIDDEN = 0, STATE_SLIDE_IN = 1, STATE_SHOWN = 2, STATE_SLIDE_OUT = 3 };
  enum { TIMER_SLIDE_IN = 1, TIMER_SLIDE_OUT = 2, TIMER_DISPLAY = 3 };
  static constexpr UINT kStepMs = 50;
  static constexpr UINT kDisplayMs = 2000;

  explicit CNotifytDlg(CNotifyManager* pManager);
  ~CNotifytDlg() override;

  // Registers the class when missing (a failure is shown, and the window is
  // still attempted), reads the steps and makes the hidden window.
  BOOL CreateNotifyWindow();

  int GetState() const { return m_nState; }
  int GetShowStep() const { return m_nShowStep; }
  int GetHideStep() const { return m_nHideStep; }
  const RECT& GetNotifyRect() const { return m_rcWindow; }
  CNotifyItem* GetCurrentItem() const { return m_pItem.get(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg LRESULT OnShowNext(WPARAM wParam, LPARAM lParam);
  afx_msg void OnClickNotify();
  DECLARE_MESSAGE_MAP()

  // Moves the rectangle by dy and the window with it.
  void MoveBy(int dy);
  // Timer 3 and a click: the pop-up starts down.
  void StartSlideOut();

  CNotifyManager* m_pManager;  // the manager that owns this window
  int m_nState = STATE_HIDDEN;
  int m_nShowStep = 20;
  int m_nHideStep = 10;
  std::unique_ptr<CNotifyItem> m_pItem;
  RECT m_rcWindow{};
  RECT m_rcWorkArea{};
};
