// The online-order manager ("order"): downloads announced online orders.
// Until online orders are built into the till it has the manager life cycle
// and answers every call as "nothing to do".
#pragma once

#include "foundation/framework/manager.h"
#include "platform/win/cstring.h"

class CMyOrderManager : public CManager {
  DECLARE_DYNCREATE(CMyOrderManager)

 public:
  CMyOrderManager();
  ~CMyOrderManager() override;
  static CMyOrderManager* GetInstance();

  // The chat connection announced an online order; 0 (nothing to download yet).
  DWORD NotifyRecvOnlineOrder(LPCWSTR lpszOrderNumber);
};
