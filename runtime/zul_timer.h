// Named timer items driven by one multimedia timer that ticks every 10 ms.
// An item is registered once (getting an id that is never reused), started
// and stopped by id, and removed by id.
#pragma once

#include <stdint.h>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/win/types.h"
#include "runtime/zul_hash_table.h"
#include "runtime/zul_lock.h"

struct zul_timer_record;

// Called on the timer's thread with the timer's lock held: it must not
// register, unregister, start or stop items of the same timer. A result of 0
// stops the item.
typedef int (*ZUL_TIMER_CALLBACK)(int id, zul_timer_record* item, void* user_data);

// What a caller fills in to register an item; the item keeps a copy.
struct zul_timer_record {
  char name[32];      // unique key: at most 31 characters
  uint32_t interval;  // milliseconds between firings
  int repeat;         // 0: stops after firing once
  void* user_data;
  ZUL_TIMER_CALLBACK callback;  // may be null
};

struct CZulTimerItem;

class CZulTimer {
 public:
  CZulTimer();
  virtual ~CZulTimer();
  CZulTimer(const CZulTimer&) = delete;
  CZulTimer& operator=(const CZulTimer&) = delete;

  // The new item's id; the existing id when the name is taken; -1 when the
  // record is null or memory ran out.
  int RegisterItem(const zul_timer_record* record);
  void UnregisterItem(int id);
  // 1 when a stopped item started; 0 for an unknown or running item.
  int StartItem(int id);
  void StopItem(int id);
  void Start();
  void StartMMR();
  void Stop();
  void FreeAllItems();

  // One tick at time now (ms of timeGetTime): the multimedia callback's body.
  void Tick(DWORD now);

  // 1 running, 0 stopped, -1 unknown id.
  int IsItemRunning(int id);

 private:
  struct List {
    CZulTimerItem* head = nullptr;
    CZulTimerItem* tail = nullptr;
    void PushBack(CZulTimerItem* item);
    void Remove(CZulTimerItem* item);
  };
  static void CALLBACK OnTimer(UINT timer_id, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);
  void MoveToStopped(CZulTimerItem* item);
  void Destroy(CZulTimerItem* item);

  int next_id_ = 1;
  CZulTimerItem* Find(int id) const;

  std::unordered_map<int, std::unique_ptr<CZulTimerItem>> items_;  // every item, by id
  CZulHashTable<const char*, CZulTimerItem*> names_;               // borrowed from items_
  List running_;
  List stopped_;
  CZulLock lock_;
  std::atomic<int> stop_{0};
  DWORD current_tick_ = 0;
  DWORD last_tick_ = 0;
  UINT period_ = 5;
  bool period_begun_ = false;
  UINT mm_timer_id_ = 0;
  std::vector<CZulTimerItem*> due_;  // reused by every tick
};

// The process-wide timer. Each returns -1 when no timer exists (before
// zul_timer_init or after zul_timer_cleanup).
int zul_timer_init();
void zul_timer_cleanup();
int zul_timer_register(const zul_timer_record* record);
int zul_timer_start_item(int id);
int zul_timer_stop_item(int id);
int zul_timer_unregister(int id);
