// The notification manager ("notify"): the tray icon and the notices of
// online orders. Until the notifications are built into the till it has the
// manager life cycle and answers every call as "nothing to do".
#pragma once

#include "foundation/framework/manager.h"

class COrder;

class CNotifyManager : public CManager {
  DECLARE_DYNCREATE(CNotifyManager)

 public:
  CNotifyManager();
  ~CNotifyManager() override;
  static CNotifyManager* GetInstance();

  // Creates the tray window; 0 (no tray yet).
  DWORD CreateTray();
  // The tray's handle for qvsTrayUpdateMainTask; null while there is no tray.
  void* GetTrayHandle() const { return nullptr; }
  // Adds a message notice for the order and shows it; 0 (nothing shown yet).
  DWORD AddMsgNotify(const COrder& order);
};
