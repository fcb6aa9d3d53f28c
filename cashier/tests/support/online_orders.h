// Online orders for the till's tests: the shared fake cloud answering
// "/order/get" per order number (held on request, counted), the hidden order
// a new-order notice stores, the user whose token the downloads use, a
// manual clock for the online-order manager's retry timers, and readers of
// what a download changed.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cashier/tests/support/till_env.h"
#include "foundation/framework/timer_service.h"
#include "platform/win/types.h"

namespace cashier::tilltest {

// One line of an order as the cloud sends it.
struct CloudLine {
  std::wstring productGuid;
  UINT count = 1;
  UINT price = 100;
};

// The cloud's answer to "/order/get" for an online order with these lines.
std::string OnlineOrderReply(const std::wstring& number, const std::vector<CloudLine>& lines);
// The cloud's refusal (it does not know the order).
std::string UnknownOrderReply();

// The shared fake cloud's "/order/get" while it lives: the reply set for the
// order number sent ("onum"), else the refusal. Replies may be held back
// until Release (at most 20 s, so a failing test does not hang).
class OrderCloud {
 public:
  OrderCloud();
  ~OrderCloud();
  OrderCloud(const OrderCloud&) = delete;
  OrderCloud& operator=(const OrderCloud&) = delete;

  void Set(const std::wstring& number, const std::string& reply);
  // A reply for the next request of the number only (before the one set),
  // sent after delayMs.
  void Queue(const std::wstring& number, const std::string& reply, int delayMs = 0);
  void Hold();
  void Release();
  // Requests for the number so far.
  int Requests(const std::wstring& number) const;
  // The access token the last request carried.
  std::string LastToken() const;

 private:
  struct State {
    mutable std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::map<std::string, std::string> replies;
    std::map<std::string, std::vector<std::pair<std::string, int>>> queued;
    std::map<std::string, int> requests;
    std::string lastToken;
  };
  std::shared_ptr<State> state_;
};

// Stores the header a new-order notice stores: paid, online, hidden. Its id.
UINT AddHiddenOnlineOrder(CDataManager& data, UINT bid, const std::wstring& number);
// Gives the user a valid cloud token and makes it the downloads' user.
void UseForDownloads(CDataManager& data, UINT uid, LPCWSTR token = L"T-ONLINE");

// Whether the UI was told of the order (CMyUIManager::OrderNotifyRecvOnline).
bool UiToldOf(TillEnv& till, UINT oid);
// Whether a line of exactly that text came from that function.
bool LoggedBy(TillEnv& till, const wchar_t* function, const std::wstring& text);

// A manual clock for the timers of one manager (by its event kind): they run
// only when the test advances the clock, on the test's thread. Every other
// timer goes on to the timer service installed before.
class ManualTimers : public ITimerService {
 public:
  explicit ManualTimers(DWORD ownerKind);
  ~ManualTimers();
  ManualTimers(const ManualTimers&) = delete;
  ManualTimers& operator=(const ManualTimers&) = delete;

  // Moves the clock on by ms and fires the timers then due, earliest first.
  void Advance(DWORD ms);
  ULONGLONG Now() const;
  // When the running timers are due (on this clock), earliest first.
  std::vector<ULONGLONG> Due() const;

  DWORD StartTimer(DWORD idTimerInfo, PELK_TIMER_CALLBACK pfnCallback, void* pData, LONG lParam) override;
  DWORD StopTimer(DWORD idTimer) override;
  DWORD StopAllInfoTimers(DWORD idTimerInfo) override;
  BOOL IsTimerStart(DWORD idTimerInfo) override;

 private:
  struct Timer {
    DWORD info = 0;
    ULONGLONG due = 0;
    PELK_TIMER_CALLBACK callback = nullptr;
    void* data = nullptr;
    LONG lParam = 0;
  };
  // Whether the info is one of the owner's (its elapse then in elapse).
  bool Ours(DWORD idTimerInfo, DWORD* elapse) const;

  ITimerService* next_;
  DWORD owner_;
  mutable std::mutex mutex_;
  ULONGLONG now_ = 0;
  DWORD nextId_ = 0x40000000;  // apart from the timer manager's ids
  std::map<DWORD, Timer> timers_;
};

}  // namespace cashier::tilltest
