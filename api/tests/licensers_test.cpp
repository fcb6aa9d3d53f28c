// Change listeners: order, removal while a notification runs on another
// thread, and the hand-over at Startup.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "api/webserver_manager.h"

namespace {

// One log is shared by several recorders, so it shows the order across listeners as well as the
// events. The sign tells the event and the thousands tell the listener: room 5 seen by tag 2 is
// logged as -2005, order 7 seen by tag 3 as 3007.
struct Recorder : CApiEventLicenser {
  Recorder(std::vector<int>* log, int tag) : log_(log), tag_(tag) {}
  void OnOrderChanged(UINT oid) override { log_->push_back(tag_ * 1000 + static_cast<int>(oid)); }
  void OnRoomChanged(UINT rid) override { log_->push_back(-(tag_ * 1000 + static_cast<int>(rid))); }
  std::vector<int>* log_;
  int tag_;
};

TEST(Licensers, CalledInRegistrationOrderUntilUnregistered) {
  CWebserverManager manager;
  std::vector<int> log;
  Recorder a(&log, 1), b(&log, 2), c(&log, 3);
  const unsigned long ida = manager.RegisterEventLicenser(&a);
  const unsigned long idb = manager.RegisterEventLicenser(&b);
  manager.RegisterEventLicenser(&c);
  EXPECT_EQ(ida, a.m_ulId);
  EXPECT_NE(ida, idb);
  manager.FireOnRoomChanged(5);
  manager.UnregisterEventLicenser(idb);
  manager.UnregisterEventLicenser(9999);  // unknown: nothing changes
  manager.FireOnOrderChanged(7);
  EXPECT_EQ((std::vector<int>{-1005, -2005, -3005, 1007, 3007}), log);
}

// The cashier unregisters at exit while a request may be notifying: the
// removal waits for the notification, and the listener is never called after.
struct Blocking : CApiEventLicenser {
  void OnOrderChanged(UINT) override {
    // Set before the spin, so the test knows the notification is inside the listener before it
    // tries to remove it.
    entered = true;
    while (!release) std::this_thread::yield();
    ++calls;
  }
  void OnRoomChanged(UINT) override {}
  std::atomic<bool> entered{false}, release{false};
  std::atomic<int> calls{0};
};

TEST(Licensers, UnregisterWaitsForRunningNotification) {
  CWebserverManager manager;
  Blocking listener;
  const unsigned long id = manager.RegisterEventLicenser(&listener);
  auto firing = std::async(std::launch::async, [&] { manager.FireOnOrderChanged(1); });
  while (!listener.entered) std::this_thread::yield();
  std::atomic<bool> removed{false};
  auto removing = std::async(std::launch::async, [&] {
    manager.UnregisterEventLicenser(id);
    removed = true;
  });
  // Gives the removing thread time to reach its wait. The callback is still spinning here, so the
  // removal must not have returned.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(removed.load());
  // Has to come before both get() calls: the notification ends only after the release, and the
  // removal waits for the notification.
  listener.release = true;
  firing.get();
  removing.get();
  EXPECT_EQ(1, listener.calls.load());
  manager.FireOnOrderChanged(2);
  EXPECT_EQ(1, listener.calls.load());
}

// Removes another listener, not itself, from inside the callback. That removal runs on the
// notifying thread, so waiting there for the notification to finish would hang.
struct SelfRemoving : CApiEventLicenser {
  void OnOrderChanged(UINT) override { manager->UnregisterEventLicenser(other); }
  void OnRoomChanged(UINT) override {}
  CWebserverManager* manager = nullptr;
  unsigned long other = 0;
};

TEST(Licensers, RemovalFromInsideANotificationSkipsTheRemoved) {
  CWebserverManager manager;
  std::vector<int> log;
  SelfRemoving first;
  Recorder second(&log, 2);
  first.manager = &manager;
  manager.RegisterEventLicenser(&first);
  // The second listener is registered after the first, so it is still due when the first one
  // removes it; its id exists only from here on.
  first.other = manager.RegisterEventLicenser(&second);
  manager.FireOnOrderChanged(3);
  EXPECT_TRUE(log.empty());
}

struct Counted : CApiEventLicenser {
  explicit Counted(std::atomic<int>* gone) : gone_(gone) {}
  ~Counted() override { ++*gone_; }
  void OnOrderChanged(UINT) override {}
  void OnRoomChanged(UINT) override {}
  std::atomic<int>* gone_;
};

TEST(Licensers, StartupDestroysListenersHandedOverBeforeIt) {
  std::atomic<int> gone{0};
  {
    CWebserverManager manager;
    EXPECT_EQ(&manager, CWebserverManager::GetInstance());
    manager.RegisterEventLicenser(new Counted(&gone));
    manager.RegisterEventLicenser(new Counted(&gone));
    manager.Startup();
    EXPECT_EQ(2, gone.load());
    // Lives on the stack and is registered after Startup, so the manager must not delete it. It is
    // declared after the manager and therefore destroyed before the manager's destructor runs.
    Counted kept(&gone);
    manager.RegisterEventLicenser(&kept);
    manager.Shutdown();
    manager.Cleanup();
  }  // the destructor empties the table without destroying `kept` twice
  // Two were destroyed by Startup and one by leaving the block; a higher count would mean the
  // manager had deleted the stack object as well.
  EXPECT_EQ(3, gone.load());
  EXPECT_EQ(nullptr, CWebserverManager::GetInstance());
}

}  // namespace
