// The online-order manager ("order"): downloads the online orders the chat
// connection announces (the order book lowers the stock of what they sold in
// the transaction that stores the download) and tells the UI
// (ORDER_RECV_ONLINE). Its base is the order and table operations' manager,
// so the till's views find those operations through COrderManager::GetInstance.
//
// All its work runs on its own event thread through CMatrixOrder, one event
// at a time, so the map of orders being downloaded needs no lock. A download
// that fails is tried again on that thread after 30 s, 2 min and 10 min.
//
//   order_manager.cpp           life cycle, notices and the retry timers
//   order_manager_download.cpp  starting a download and taking its end
#pragma once

#include <memory>

#include <map>
#include <mutex>

#include "operations/order_manager.h"
#include "platform/afx/collections.h"
#include "platform/win/cstring.h"

class CMatrixOrder;

class CMyOrderManager : public COrderManager {
  DECLARE_DYNCREATE(CMyOrderManager)

 public:
  CMyOrderManager();
  ~CMyOrderManager() override;
  static CMyOrderManager* GetInstance();

  DWORD Initialize() override;  // the state machine (1 x 3), the retry timer infos, then the base
  DWORD Startup() override;     // the event thread, then the base
  void Shutdown() override;     // the event thread stopped, its retry timers too, then the base
  void Cleanup() override;

  // The chat connection stored a new online order (any thread): posts
  // RECV_ONLINE (notification id, order id) and returns at once.
  DWORD NotifyRecvOnlineOrder(UINT nid, UINT oid);

  // The user whose access the downloads use: the last one who logged in at
  // the main window (0 before any log-in). Set by the main window; any thread.
  static void SetLoginUserId(UINT uid);
  static UINT GetLoginUserId();

  // The delays of the three tries after a failed download (ms): 30 s, 2 min, 10 min.
  static const DWORD kRetryDelays[3];

  // --- Run on the event thread by CMatrixOrder (order_manager_download.cpp) ---
  // 0 when the download task started; 9 when the order downloads already;
  // 0 without a task when the order was downloaded before; else the start's error.
  DWORD OnMtxDownloadOnlineOrder(UINT oid);
  // The task of that order ended with result: 0 done (order shown, UI told),
  // 5 when no download of it is known, else the result (a retry is planned).
  DWORD OnMtxEndDownloadOnlineOrder(UINT oid, DWORD result);
  // Whether the order's download runs now (any thread).
  BOOL IsDownloading(UINT oid) const;
  // Whether an end of the order's download with that attempt number (the
  // notification's last parameter) belongs to the download that runs now.
  BOOL IsCurrentDownload(UINT oid, UINT attempt) const;

 protected:
  CMatrix* GetMatrix() override;

 private:
  friend class CMatrixOrder;
  // A failed download: the order leaves the downloading map and its next try
  // (DOWNLOAD_ONLINE from a one-shot timer) is planned while tries are left.
  void PlanRetry(UINT oid);
  // Whether the cloud's copy of the stored order was merged (shown, with the
  // cloud's GUID); the read's code.
  DWORD ReadMerged(UINT oid, bool& merged, CString& number);
  void RegisterRetryTimers();
  void StopRetryTimers();
  // 0..2 for a retry timer info, -1 for any other (any thread: fixed after Initialize).
  int RetryInfoIndex(DWORD idTimerInfo) const;
  void ResetTries(UINT oid);

  std::unique_ptr<CMatrixOrder> m_pMatrix;
  // Written on the event thread only; the lock lets other threads ask IsDownloading.
  mutable std::mutex m_downloadingMutex;
  // Order id to the number of its running download attempt, which its task's
  // end notification carries: the end of an older task of the same order
  // (restored after a restart, or started by hand) is told apart by it.
  CMap<UINT, UINT, UINT, UINT> m_downloading{10};
  UINT m_nextAttempt = 1;               // event thread only
  std::map<UINT, int> m_tries;          // failed tries per order since its last notice (event thread only)
  DWORD m_idRetryInfos[3] = {0, 0, 0};  // one-shot timer infos of the three delays
};
