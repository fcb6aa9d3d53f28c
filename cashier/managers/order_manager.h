// The online-order manager ("order"): downloads announced online orders.
// Its base is the order and table operations' manager, so the till's views
// find those operations through COrderManager::GetInstance. Until online
// orders are built into the till it answers every download as "nothing to do".
#pragma once

#include "operations/order_manager.h"
#include "platform/win/cstring.h"

class CMyOrderManager : public COrderManager {
  DECLARE_DYNCREATE(CMyOrderManager)

 public:
  CMyOrderManager();
  ~CMyOrderManager() override;
  static CMyOrderManager* GetInstance();

  // The chat connection announced an online order; 0 (nothing to download yet).
  DWORD NotifyRecvOnlineOrder(LPCWSTR lpszOrderNumber);
};
