// The notification manager ("notify"): the till's notification-area icon,
// hosted by a hidden tray window, and the sliding pop-up that announces new
// online orders. Everything here runs on the GUI thread.
#pragma once

#include <deque>
#include <memory>

#include "cashier/managers/tray_wnd.h"
#include "foundation/framework/manager.h"

class COrder;
class CNotifyItem;
class CNotifytDlg;

class CNotifyManager : public CManager {
  DECLARE_DYNCREATE(CNotifyManager)

 public:
  CNotifyManager();
  ~CNotifyManager() override;
  static CNotifyManager* GetInstance();

  // Takes the screen's work area, then the base's initialisation.
  DWORD Initialize() override;
  // The pop-up and the tray window go, then the base's clean-up.
  void Cleanup() override;

  // Creates the tray window; 0, or the system error when it cannot be made
  // (logged and told; the till runs without an icon).
  DWORD CreateTray();
  // Removes the icon and the tray window (CreateTray makes them again).
  void DestroyTray();
  // The tray's handle for qvsTrayUpdateMainTask; null while there is no tray.
  void* GetTrayHandle() const { return m_wndTray.GetTrayCtrl(); }
  CTrayWnd& GetTrayWnd() { return m_wndTray; }

  // Queues a notice of the new online order and shows it; 0.
  DWORD AddMsgNotify(const COrder& order);
  // Has the pop-up show the next pending notice (made on first use).
  void ShowNotify();
  // The oldest pending notice, handed over; null when none waits.
  std::unique_ptr<CNotifyItem> TakeNotify();
  size_t GetPendingCount() const { return m_pending.size(); }

  const RECT& GetWorkArea() const { return m_rcWorkArea; }
  // The pop-up, null before the first notice.
  CNotifytDlg* GetNotifyDlg() const { return m_pNotifyDlg.get(); }
  // Destroys the pop-up; the next notice makes a new one (reading its steps again).
  void DestroyNotifyDlg();

 private:
  CTrayWnd m_wndTray;
  std::unique_ptr<CNotifytDlg> m_pNotifyDlg;
  std::deque<std::unique_ptr<CNotifyItem>> m_pending;
  RECT m_rcWorkArea{};
};
