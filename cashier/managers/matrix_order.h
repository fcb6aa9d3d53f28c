// The online-order manager's state machine: one state (ONLINE) by three
// events, run on the manager's event thread; and the manager's event class.
#pragma once

#include "foundation/framework/event_data.h"
#include "foundation/framework/matrix.h"

class CMyOrderManager;

enum EMatrixOrderStatus : int { MATRIX_ORDER_STATUS_ONLINE = 0, MATRIX_ORDER_STATUS_COUNT = 1 };

enum EMatrixOrderEvent : int {
  MATRIX_ORDER_EVENT_RECV_ONLINE = 0,          // 0: notification id, 1: order id
  MATRIX_ORDER_EVENT_DOWNLOAD_ONLINE = 1,      // 0: order id (also the retries)
  MATRIX_ORDER_EVENT_END_DOWNLOAD_ONLINE = 2,  // 0: transfer event, 1: task GUID, 2: order id, 3: attempt
  MATRIX_ORDER_EVENT_COUNT = 3,
};

class CEventDataOrder : public CEventData {
 public:
  CEventDataOrder() = default;
  CEventDataOrder(const CEventDataOrder& src) = default;
  CEventDataOrder& operator=(const CEventDataOrder& src) = default;
  ~CEventDataOrder() override = default;

  // A copy of the kind of the order manager's, with event id and parameters.
  std::unique_ptr<CEventData> Clone() const override;
};

class CMatrixOrder : public CMatrix {
 public:
  explicit CMatrixOrder(CMyOrderManager* pManager);  // 1 x 3
  ~CMatrixOrder() override;

  // Fills the three cells; 0.
  DWORD Initialize();
  // A timer of the manager fired (timer thread): a retry timer posts
  // DOWNLOAD_ONLINE with its order to the manager; any other posts the UI's TIMER.
  void OnTimer(DWORD idTimer, DWORD idTimerInfo, LONG lParam) override;

  DWORD MTX_ONLINE_RECV_ONLINE(CEventData* pEvent);
  DWORD MTX_ONLINE_DOWNLOAD_ONLINE(CEventData* pEvent);
  DWORD MTX_ONLINE_END_DOWNLOAD_ONLINE(CEventData* pEvent);

 private:
  CMyOrderManager* m_pManager;  // the manager that owns this machine
};
