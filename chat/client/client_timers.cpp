// The client's six named timers on the runtime's process-wide timer. An
// expiry only queues a timer message; the control thread acts on it.
#include <stdio.h>

#include <atomic>

#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/client/client_test_hooks.h"
#include "runtime/zul_timer.h"

namespace {

// The log class name for all the timer functions here.
constexpr const char* kClass = "ECTImer";

// A row's position is the timer's index: CtrlStartTimer, CtrlStopTimer, m_timerIds and the queued
// message all use it, so the rows must keep the order of the index constants.
struct EC_TIMER_ROW {
  const char* name;
  uint32_t interval;  // ms
  int repeat;
};

constexpr EC_TIMER_ROW kTimers[EC_TIMER_COUNT] = {
    {"register", 30000, 0}, {"login", 30000, 0}, {"logout", 5000, 0},
    {"reconnect", 5000, 0}, {"method", 5000, 0}, {"keepalive", 30000, 1},
};

// Read once per CtrlInitTimer, so a change does not reach timers already registered.
std::atomic<uint32_t> g_timerDivisor{1};

}  // namespace

// Zero becomes 1, because CtrlInitTimer divides by this value.
void ECTestSetTimerDivisor(uint32_t divisor) { g_timerDivisor = divisor == 0 ? 1 : divisor; }

void CEClient::CtrlInitTimer() {
  EC_TRACE(kClass, this, "CEClient::CtrlInitTimer", "");
  const uint32_t divisor = g_timerDivisor.load();
  for (uint32_t i = 0; i < EC_TIMER_COUNT; ++i) {
    zul_timer_record record = {};
    snprintf(record.name, sizeof(record.name), "%s:%s", m_name.c_str(), kTimers[i].name);
    // Whole-number division: a divisor of 100 turns 30000 ms into 300 and 5000 ms into 50.
    record.interval = kTimers[i].interval / divisor;
    record.repeat = kTimers[i].repeat;
    record.user_data = this;
    record.callback = &CEClient::OnTimerExpired;
    const int id = zul_timer_register(&record);
    if (id < 1)
      EC_LOG('e', kClass, this, "CEClient::CtrlInitTimer", "fail register timer:%s", kTimers[i].name);
    // A failed registration is kept as 0, which start, stop and close all skip; the client goes on
    // without that timer.
    m_timerIds[i] = id < 1 ? 0 : id;
  }
}

void CEClient::CtrlCloseTimer() {
  EC_TRACE(kClass, this, "CEClient::CtrlCloseTimer", "");
  for (int id : m_timerIds) {
    if (id > 0) {
      zul_timer_stop_item(id);
      zul_timer_unregister(id);
    }
  }
  // Only once every item is gone: an expiry running meanwhile still reads the ids.
  for (int& id : m_timerIds) id = 0;
}

void CEClient::CtrlStartTimer(uint32_t index) {
  EC_LOG('i', kClass, this, "CEClient::CtrlStartTimer", "[%s]id=(%d)%s", m_name.c_str(), index,
         kTimers[index].name);
  if (m_timerIds[index] > 0) zul_timer_start_item(m_timerIds[index]);
}

void CEClient::CtrlStopTimer(uint32_t index) {
  EC_LOG('i', kClass, this, "CEClient::CtrlStopTimer", "[%s]id=(%d)%s", m_name.c_str(), index,
         kTimers[index].name);
  if (m_timerIds[index] > 0) zul_timer_stop_item(m_timerIds[index]);
}

// Posts nothing unless the control thread is marked as running, since that thread is the one to
// act on the message.
int CEClient::OnTimerExpired(int id, zul_timer_record* /*item*/, void* user) {
  CEClient* client = static_cast<CEClient*>(user);
  if (client->m_flags.load() & EC_FLAG_CTRL_RUNNING) {
    CECMsgTimer msg;
    msg.m_id = static_cast<uint32_t>(id);
    // One past the last index, so it stands for "no match". The message is posted even if no id
    // matches.
    msg.m_index = EC_TIMER_COUNT;
    for (uint32_t i = 0; i < EC_TIMER_COUNT; ++i) {
      if (client->m_timerIds[i] == id) msg.m_index = i;
    }
    client->PostMsg(msg);
  }
  return 1;
}
