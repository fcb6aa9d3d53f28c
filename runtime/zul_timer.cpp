/*
 * Runs named interval timers from one periodic multimedia timer. Registering puts an item on the
 * stopped list, starting moves it to the running list, and each tick counts the running items down
 * by the real time elapsed and calls those that reach zero. The item map owns the items, while the
 * name table and both lists hold plain pointers, so they must change together under lock_. The
 * zul_timer_ functions at the end guard one shared instance with a separate mutex, and the other
 * calls fail until zul_timer_init has made it.
 */
#include "runtime/zul_timer.h"

#include <string.h>

#include <mutex>
#include <new>

#include "platform/win/mmtimer.h"
#include "runtime/zul_log.h"

namespace {

// Length of one tick in milliseconds, and so the resolution of the intervals.
constexpr DWORD kTickMs = 10;
constexpr const char* kClass = "zul_timer";

}  // namespace

struct CZulTimerItem {
  zul_timer_record record;
  int running = 0;
  int id = 0;
  // Intervals are held in whole ticks of kTickMs and are at least 1.
  uint32_t interval_ticks = 1;
  uint32_t remaining_ticks = 1;
  CZulTimerItem* prev = nullptr;  // in the running or the stopped list
  CZulTimerItem* next = nullptr;
};

void CZulTimer::List::PushBack(CZulTimerItem* item) {
  item->prev = tail;
  item->next = nullptr;
  if (tail != nullptr) {
    tail->next = item;
  } else {
    head = item;
  }
  tail = item;
}

// The item must be on this very list: at either end, head or tail of this list is rewritten.
void CZulTimer::List::Remove(CZulTimerItem* item) {
  if (item->prev != nullptr) {
    item->prev->next = item->next;
  } else {
    head = item->next;
  }
  if (item->next != nullptr) {
    item->next->prev = item->prev;
  } else {
    tail = item->prev;
  }
  item->prev = item->next = nullptr;
}

CZulTimer::CZulTimer() = default;

CZulTimer::~CZulTimer() {
  // A tick must not run into a destroyed timer.
  if (mm_timer_id_ != 0) Stop();
  FreeAllItems();
}

// Names are unique: a second registration under a known name logs an error and returns the
// existing id, leaving that item's record unchanged. A new item starts out stopped.
int CZulTimer::RegisterItem(const zul_timer_record* record) {
  if (record == nullptr) return -1;
  // The name field may lack its terminator: never read past its 31 characters.
  char name[sizeof(record->name)];
  size_t len = strnlen(record->name, sizeof(name) - 1);
  memcpy(name, record->name, len);
  name[len] = '\0';
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::RegisterItem", __LINE__, "name=%s", name);

  CZulSmartLock guard(lock_);
  CZulTimerItem* item = nullptr;
  if (names_.Lookup(name, item)) {
    zul_log_output('e', nullptr, kClass, this, "CZulTimer::RegisterItem", __LINE__, "timer already exist:%s",
                   name);
    return item->id;
  }
  std::unique_ptr<CZulTimerItem> made(new (std::nothrow) CZulTimerItem);
  if (made == nullptr) return -1;
  made->record = *record;
  memcpy(made->record.name, name, sizeof(name));
  made->id = next_id_;
  // Division rounds down: 25 ms becomes 2 ticks, and 5 ms becomes 0, which is raised to 1.
  made->interval_ticks = record->interval / kTickMs;
  if (made->interval_ticks == 0) made->interval_ticks = 1;
  made->remaining_ticks = made->interval_ticks;
  // The name slot is obtained before the item enters the map, so a failure here simply drops the
  // new item with no list or map to undo.
  CZulTimerItem** by_name = names_.SetSlot(name);
  if (by_name == nullptr) return -1;
  item = made.get();
  // From here the map owns the item; the id is read through item because made gives up its pointer
  // in this call.
  items_.emplace(item->id, std::move(made));
  *by_name = item;
  ++next_id_;
  stopped_.PushBack(item);
  return item->id;
}

// Needs lock_ held. The list and the name table are cleared first, as both steps read the item
// that the erase deletes.
void CZulTimer::Destroy(CZulTimerItem* item) {
  (item->running ? running_ : stopped_).Remove(item);
  names_.Remove(item->record.name);
  const int id = item->id;  // the erase deletes the item
  items_.erase(id);
}

CZulTimerItem* CZulTimer::Find(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second.get();
}

void CZulTimer::UnregisterItem(int id) {
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::UnregisterItem", __LINE__, "id=%d", id);
  CZulSmartLock guard(lock_);
  if (CZulTimerItem* item = Find(id)) Destroy(item);
}

// Gives 1 only when the item actually changed lists; an unknown id or an item already running
// gives 0.
int CZulTimer::StartItem(int id) {
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::StartItem", __LINE__, "id=%d", id);
  CZulSmartLock guard(lock_);
  CZulTimerItem* item = Find(id);
  if (item == nullptr || item->running) return 0;
  // The countdown goes on where it stopped.
  stopped_.Remove(item);
  running_.PushBack(item);
  item->running = 1;
  return 1;
}

// Leaves remaining_ticks alone: an item stopped with 3 ticks left resumes with 3, while Tick
// refills the count before it calls this.
void CZulTimer::MoveToStopped(CZulTimerItem* item) {
  running_.Remove(item);
  stopped_.PushBack(item);
  item->running = 0;
}

void CZulTimer::StopItem(int id) {
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::StopItem", __LINE__, "id=%d", id);
  CZulSmartLock guard(lock_);
  CZulTimerItem* item = Find(id);
  if (item != nullptr && item->running) MoveToStopped(item);
}

// Gives -1 for an unknown id, else 1 or 0.
int CZulTimer::IsItemRunning(int id) {
  CZulSmartLock guard(lock_);
  CZulTimerItem* item = Find(id);
  if (item == nullptr) return -1;
  return item->running;
}

void CZulTimer::Start() {
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::Start", __LINE__, "");
  StartMMR();
}

void CZulTimer::StartMMR() {
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::StartMMR", __LINE__, "");
  if (mm_timer_id_ != 0) return;
  stop_ = 0;
  TIMECAPS caps;
  // Fits period_ into the range the device supports; if the query fails, it is used as it stands.
  if (timeGetDevCaps(&caps, sizeof(caps)) == TIMERR_NOERROR) {
    if (period_ < caps.wPeriodMin) period_ = caps.wPeriodMin;
    if (period_ >= caps.wPeriodMax) period_ = caps.wPeriodMax;
  }
  // Remembered so that Stop calls timeEndPeriod only to match a timeBeginPeriod that succeeded.
  period_begun_ = timeBeginPeriod(period_) == TIMERR_NOERROR;
  {
    // Sets the baseline before the first tick can arrive, so time spent stopped is not counted
    // against the items.
    CZulSmartLock guard(lock_);
    current_tick_ = last_tick_ = timeGetTime();
  }
  mm_timer_id_ = timeSetEvent(kTickMs, period_, &CZulTimer::OnTimer, reinterpret_cast<DWORD_PTR>(this),
                              TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
  if (mm_timer_id_ != 0) {
    zul_log_output('i', nullptr, kClass, this, "CZulTimer::StartMMR", __LINE__, "Call timeSetEvent OK\n");
  } else {
    // No event exists in this case, but the timer period may have been raised and has to be given
    // back.
    Stop();
    zul_log_output('e', nullptr, kClass, this, "CZulTimer::StartMMR", __LINE__, "Call timeSetEvent failed\n");
  }
}

// Must be called without lock_: timeKillEvent waits for a running tick, and that tick may itself
// be waiting for lock_. Setting stop_ first lets a tick in progress leave its loops early.
void CZulTimer::Stop() {
  stop_ = 1;
  if (mm_timer_id_ != 0) {
    // Once this returns the tick is not running and will not run again.
    timeKillEvent(mm_timer_id_);
    mm_timer_id_ = 0;
  }
  if (period_begun_) {
    timeEndPeriod(period_);
    period_begun_ = false;
  }
  zul_log_output('i', nullptr, kClass, this, "CZulTimer::Stop", __LINE__, "Stop timer OK");
}

void CZulTimer::FreeAllItems() {
  CZulMethodLog trace('i', nullptr, kClass, this, "CZulTimer::FreeAllItems", __LINE__, "");
  CZulSmartLock guard(lock_);
  names_.Clear();
  items_.clear();
  running_ = List();
  stopped_ = List();
}

// Static entry point for the system timer; user is the this pointer that StartMMR passed to
// timeSetEvent.
void CALLBACK CZulTimer::OnTimer(UINT /*timer_id*/, UINT /*msg*/, DWORD_PTR user, DWORD_PTR /*dw1*/,
                                 DWORD_PTR /*dw2*/) {
  reinterpret_cast<CZulTimer*>(user)->Tick(timeGetTime());
}

void CZulTimer::Tick(DWORD now) {
  CZulSmartLock guard(lock_);
  current_tick_ = now;
  // Whole ticks of real time since the last counted one. A tick that comes
  // early (the one after a late tick) counts nothing: counting it as one made
  // timers fire early on a loaded machine.
  const DWORD elapsed = (current_tick_ - last_tick_) / kTickMs;
  // last_tick_ stays put here, so the odd milliseconds add up until they make a whole tick.
  if (elapsed == 0) return;

  due_.clear();
  // Due items are only collected in this pass, because MoveToStopped relinks the list being
  // walked. The subtraction stops at 0, since the unsigned count would wrap.
  for (CZulTimerItem* item = running_.head; item != nullptr && stop_ == 0; item = item->next) {
    item->remaining_ticks = item->remaining_ticks > elapsed ? item->remaining_ticks - elapsed : 0;
    if (item->remaining_ticks == 0) due_.push_back(item);
  }
  for (CZulTimerItem* item : due_) {
    // A running item skipped here keeps 0 ticks left and comes due again at the first counted tick
    // after a restart.
    if (stop_ != 0) break;
    // The callback runs with lock_ held. Without a callback, keep is 0 and the item stops after
    // its first expiry.
    int keep = item->record.callback != nullptr
                   ? item->record.callback(item->id, &item->record, item->record.user_data)
                   : 0;
    // Refilled rather than caught up: an item of 2 ticks that expires after a gap of 5 is called
    // once and then waits 2 more.
    item->remaining_ticks = item->interval_ticks;
    // An item that is no longer running is already on the stopped list and must not be removed
    // from the running one.
    if (item->running && (keep == 0 || item->record.repeat == 0)) MoveToStopped(item);
  }
  // Advances by whole ticks only: from 1000 to a now of 1034, elapsed is 3 and last_tick_ becomes
  // 1030, leaving 4 ms for the next tick.
  last_tick_ += elapsed * kTickMs;
}

// The process-wide instance; its mutex keeps cleanup from destroying it under
// a caller.
namespace {
std::mutex g_timer_mutex;
std::unique_ptr<CZulTimer> g_timer;
}  // namespace

// Repeated calls keep the existing instance and return 0; they are not counted, so a single
// cleanup ends it.
int zul_timer_init() {
  std::lock_guard<std::mutex> lock(g_timer_mutex);
  if (g_timer == nullptr) {
    g_timer.reset(new (std::nothrow) CZulTimer);
    if (g_timer == nullptr) return -1;
    g_timer->Start();
  }
  return 0;
}

void zul_timer_cleanup() {
  std::lock_guard<std::mutex> lock(g_timer_mutex);
  if (g_timer == nullptr) return;
  g_timer->Stop();
  g_timer.reset();
}

int zul_timer_register(const zul_timer_record* record) {
  std::lock_guard<std::mutex> lock(g_timer_mutex);
  return g_timer != nullptr ? g_timer->RegisterItem(record) : -1;
}

// Turns StartItem's 1 or 0 into 0 or -1, so starting an item that already runs reports -1.
int zul_timer_start_item(int id) {
  std::lock_guard<std::mutex> lock(g_timer_mutex);
  return g_timer != nullptr && g_timer->StartItem(id) != 0 ? 0 : -1;
}

// Reports -1 only when there is no instance; an unknown id still gives 0, as StopItem returns
// nothing.
int zul_timer_stop_item(int id) {
  std::lock_guard<std::mutex> lock(g_timer_mutex);
  if (g_timer == nullptr) return -1;
  g_timer->StopItem(id);
  return 0;
}

int zul_timer_unregister(int id) {
  std::lock_guard<std::mutex> lock(g_timer_mutex);
  if (g_timer == nullptr) return -1;
  g_timer->UnregisterItem(id);
  return 0;
}
