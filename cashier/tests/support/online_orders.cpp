/*
 * Plays the cloud's side of online orders and puts retry timers under the test's control.
 * OrderCloud answers order requests from state that the test changes under a mutex: queued replies
 * go first, then the standing reply, then an unknown-order error. ManualTimers stands in front of
 * the installed timer service, keeps the timers of one owner kind on a clock of its own and passes
 * the others on. The remaining helpers prepare rows and read the till's log for what happened.
 */
#include "cashier/tests/support/online_orders.h"

#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <chrono>

#include "cashier/managers/order_manager.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/framework/timer_manager.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

namespace {

std::string Compact(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, value);
}

}  // namespace

std::string OnlineOrderReply(const std::wstring& number, const std::vector<CloudLine>& lines) {
  static int nextRid = 7000;
  const std::string num = win::ToUtf8(number);
  Json::Value order(Json::objectValue);
  order["id"] = ++nextRid;
  order["guid"] = "G-" + num;
  order["number"] = num;
  order["isOnline"] = 1;
  order["status"] = "NEW";
  UINT total = 0;
  Json::Value products(Json::arrayValue);
  for (const CloudLine& line : lines) {
    Json::Value item(Json::objectValue);
    item["id"] = ++nextRid;
    item["guid"] = "L-" + std::to_string(nextRid);
    item["pguid"] = win::ToUtf8(line.productGuid);
    item["count"] = line.count;
    item["price"] = line.price;
    // Two of a product at 350 add 700 to the total, while productCount below counts lines and
    // grows by 1.
    total += line.count * line.price;
    products.append(item);
  }
  order["price"] = total;
  order["productPrice"] = total;
  order["productCount"] = static_cast<int>(lines.size());
  order["products"] = products;
  Json::Value root(Json::objectValue);
  root["errCode"] = 0;
  root["order"] = order;
  return Compact(root);
}

std::string UnknownOrderReply() { return "{\"errCode\":40004,\"errMsg\":\"no such order\"}"; }

OrderCloud::OrderCloud() : state_(std::make_shared<State>()) {
  // The handler shares ownership of the state rather than holding this, so a request still being
  // answered can outlive the OrderCloud.
  std::shared_ptr<State> state = state_;
  Cloud().SetHandler("POST", "/order/get", [state](const RecordedRequest& request) {
    const auto* field = request.Field("onum");
    const std::string number = field != nullptr ? field->value : "";
    std::unique_lock<std::mutex> lock(state->mutex);
    // Counted before the wait, so a test can see that a request has arrived while its reply is
    // held.
    ++state->requests[number];
    state->lastToken = request.QueryValue("access_token");
    // Waiting gives up the mutex, so Set, Queue and Release can run meanwhile, and replies are
    // looked up only afterwards. After 20 seconds the request is answered even if still held, so a
    // forgotten Release cannot block it for good.
    state->released.wait_for(lock, std::chrono::seconds(20), [&] { return !state->held; });
    auto& queued = state->queued[number];
    if (!queued.empty()) {
      // Each queued reply is used once, in the order added, and carries its own delay; after the
      // last one the standing reply applies again.
      ScriptedReply reply = ScriptedReply::Ok(queued.front().first);
      reply.delayMs = queued.front().second;
      queued.erase(queued.begin());
      return reply;
    }
    auto it = state->replies.find(number);
    return ScriptedReply::Ok(it != state->replies.end() ? it->second : UnknownOrderReply());
  });
}

OrderCloud::~OrderCloud() {
  // Wakes held requests first, then puts in a handler that no longer refers to the state.
  Release();
  Cloud().SetHandler("POST", "/order/get",
                     [](const RecordedRequest&) { return ScriptedReply::Ok(UnknownOrderReply()); });
}

void OrderCloud::Set(const std::wstring& number, const std::string& reply) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->replies[win::ToUtf8(number)] = reply;
}

void OrderCloud::Queue(const std::wstring& number, const std::string& reply, int delayMs) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->queued[win::ToUtf8(number)].emplace_back(reply, delayMs);
}

void OrderCloud::Hold() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->held = true;
}

void OrderCloud::Release() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->held = false;
  }
  // Notified after the lock is dropped, so a woken handler can take the mutex at once.
  state_->released.notify_all();
}

int OrderCloud::Requests(const std::wstring& number) const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Looks up without inserting; a number that was never asked for gives 0.
  auto it = state_->requests.find(win::ToUtf8(number));
  return it != state_->requests.end() ? it->second : 0;
}

std::string OrderCloud::LastToken() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->lastToken;
}

UINT AddHiddenOnlineOrder(CDataManager& data, UINT bid, const std::wstring& number) {
  COrder order;
  order.oBusinessId = bid;
  order.oNumber = number.c_str();
  order.oSubject = L"网上订单";
  order.oIsOnline = 1;
  order.oIsPaid = 1;
  order.oHidden = 1;
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  EXPECT_EQ(data.AddOrder(order), 0u);
  return order.id;
}

void UseForDownloads(CDataManager& data, UINT uid, LPCWSTR token) {
  CUser user;
  user.id = uid;
  user.uAccessToken = token;
  user.uIsExpired = 0;
  // Only the token and the expiry flag are written, and m_ullWhere picks the row by id, so the
  // user's other columns stay as they are.
  user.m_ullMask = UserCol::uAccessToken | UserCol::uIsExpired;
  user.m_ullWhere = UserCol::id;
  EXPECT_EQ(data.SetUser(user), 0u);
  CMyOrderManager::SetLoginUserId(uid);
}

bool LoggedBy(TillEnv& till, const wchar_t* function, const std::wstring& text) {
  for (const LogLine& line : till.Log()) {
    // Both function and text must match exactly; a line that merely contains the text does not
    // count.
    if (line.function == function && line.text == text) return true;
  }
  return false;
}

bool UiToldOf(TillEnv& till, UINT oid) {
  return LoggedBy(till, L"CMyUIManager::OrderNotifyRecvOnline", L"oid=" + std::to_wstring(oid));
}

// --- ManualTimers ---

ManualTimers::ManualTimers(DWORD ownerKind) : next_(ITimerService::GetService()), owner_(ownerKind) {
  // next_ is read in the initialiser list, before this; the other way round it would be this
  // object and calls passed on would never end.
  Install(this);
}

ManualTimers::~ManualTimers() {
  Remove(this);
  // The timer manager goes back in charge when it still lives.
  if (next_ != nullptr && next_ == static_cast<ITimerService*>(CTimerManager::GetInstance())) Install(next_);
}

// Decides by the owner in the timer's registered info whether it belongs here. Without a manager
// or a matching info the answer is no, and the call goes to the next service. On success elapse
// receives the registered interval.
bool ManualTimers::Ours(DWORD idTimerInfo, DWORD* elapse) const {
  CTimerManager* manager = CTimerManager::GetInstance();
  CPelkTimerInfo info;
  if (manager == nullptr || manager->GetTimerInfo(idTimerInfo, &info) != RESULT_OK) return false;
  if (info.m_dwOwner != owner_) return false;
  if (elapse != nullptr) *elapse = info.m_dwElapse;
  return true;
}

DWORD ManualTimers::StartTimer(DWORD idTimerInfo, PELK_TIMER_CALLBACK pfnCallback, void* pData, LONG lParam) {
  DWORD elapse = 0;
  if (!Ours(idTimerInfo, &elapse))
    return next_ != nullptr ? next_->StartTimer(idTimerInfo, pfnCallback, pData, lParam) : 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const DWORD id = ++nextId_;
  // Due times are on the manual clock: an interval of 5000 started at 1000 is due at 6000,
  // whatever the real time.
  timers_[id] = Timer{idTimerInfo, now_ + elapse, pfnCallback, pData, lParam};
  return id;
}

DWORD ManualTimers::StopTimer(DWORD idTimer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A timer id does not tell its owner, so the own table is tried first and an id not found
    // there is passed on.
    if (timers_.erase(idTimer) != 0) return RESULT_OK;
  }
  return next_ != nullptr ? next_->StopTimer(idTimer) : RESULT_NOT_EXIST;
}

DWORD ManualTimers::StopAllInfoTimers(DWORD idTimerInfo) {
  if (!Ours(idTimerInfo, nullptr))
    return next_ != nullptr ? next_->StopAllInfoTimers(idTimerInfo) : RESULT_OK;
  std::lock_guard<std::mutex> lock(mutex_);
  std::erase_if(timers_, [&](const auto& entry) { return entry.second.info == idTimerInfo; });
  return RESULT_OK;
}

BOOL ManualTimers::IsTimerStart(DWORD idTimerInfo) {
  if (!Ours(idTimerInfo, nullptr)) return next_ != nullptr ? next_->IsTimerStart(idTimerInfo) : FALSE;
  std::lock_guard<std::mutex> lock(mutex_);
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const auto& entry) { return entry.second.info == idTimerInfo; });
}

// Fires due timers one by one, setting the clock to each due time before its callback. Timers that
// callbacks start are included if they fall within the span: from 0, Advance(2000) fires a timer
// due at 500, and one its callback starts with interval 1000 fires at 1500; the clock ends at
// 2000. Advance(0) fires what is already due.
void ManualTimers::Advance(DWORD ms) {
  ULONGLONG until = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    until = now_ + ms;
  }
  for (;;) {
    DWORD id = 0;
    Timer fired;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto next = std::min_element(timers_.begin(), timers_.end(),
                                   [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
      if (next == timers_.end() || next->second.due > until) {
        now_ = until;
        return;
      }
      id = next->first;
      fired = next->second;
      now_ = fired.due;
      timers_.erase(next);  // the retry timers fire once
    }
    // Called without the mutex, because a callback may start or stop timers here and std::mutex
    // cannot be locked twice by one thread. The entry is already erased, so IsTimerStart does not
    // count the timer that is firing.
    if (fired.callback != nullptr) fired.callback(id, fired.info, fired.data, fired.lParam);
  }
}

ULONGLONG ManualTimers::Now() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return now_;
}

std::vector<ULONGLONG> ManualTimers::Due() const {
  std::vector<ULONGLONG> due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : timers_) due.push_back(entry.second.due);
  }
  // Sorted by time, so a test can compare the list directly whatever order the timers were started
  // in.
  std::sort(due.begin(), due.end());
  return due;
}

}  // namespace cashier::tilltest
