// The online-order manager ("order"): downloads announced online orders.
// Until online orders are built into the till it has the manager life cycle
// and answers every call as "nothing to do". It is the till's order manager
// too: the views change orders through its COrderManager operations.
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
