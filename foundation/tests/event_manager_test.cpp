// Managers and events: kinds in Initialize order, the life cycle driven from
// run-time classes, events through the dispatch thread to each manager's event
// thread and matrix, send-before-post ordering, refused events deleted.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/framework/event_data.h"
#include "foundation/framework/event_kinds.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/manager_registry.h"
#include "foundation/framework/matrix.h"
#include "foundation/framework/result_codes.h"
#include "testing/wait.h"

using pelk::testing::WaitUntil;

namespace {

// Counts live events so tests see that none is leaked.
std::atomic<int> g_liveEvents{0};
// The copy constructor has to count too, because the destructor counts down for copies as well.
// Clone is overridden so that a clone is again a CountedEvent; a plain CEventData clone would
// escape the count.
class CountedEvent : public CEventData {
 public:
  CountedEvent() { ++g_liveEvents; }
  CountedEvent(const CountedEvent& src) : CEventData(src) { ++g_liveEvents; }
  ~CountedEvent() override { --g_liveEvents; }
  std::unique_ptr<CEventData> Clone() const override { return std::make_unique<CountedEvent>(*this); }
};

// The trace is written by the test thread and by the managers' event threads, hence the mutex.
std::mutex g_traceMutex;
std::vector<std::wstring> g_trace;
void Trace(const std::wstring& what) {
  std::lock_guard<std::mutex> guard(g_traceMutex);
  g_trace.push_back(what);
}
// Moving the vector out leaves it empty, so a call both returns the trace so far and starts a new
// one.
std::vector<std::wstring> TakeTrace() {
  std::lock_guard<std::mutex> guard(g_traceMutex);
  return std::move(g_trace);
}

}  // namespace

// A manager with an event thread whose matrix records each event's first
// parameter; event id 1 blocks until released, to let a queue build up.
class CTestEventManager : public CManager {
  // Lets the registry create the manager from its RUNTIME_CLASS. It needs a default constructor
  // and the matching IMPLEMENT_DYNCREATE below.
  DECLARE_DYNCREATE(CTestEventManager)

 public:
  class CTestMatrix : public CMatrix {
   public:
    // One row and three columns, the column being the event id: 0 records, 1 blocks, 2 is left
    // without a handler and 3 lies outside. The tests rely on these four cases.
    CTestMatrix() : CMatrix(1, 3) {
      // The cast turns a member of the derived class into the base's function type. That holds
      // only as long as the table is run on a CTestMatrix object.
      SetMatrixFunc(0, 0, static_cast<MATRIX_FUNC>(&CTestMatrix::OnRecord));
      SetMatrixFunc(0, 1, static_cast<MATRIX_FUNC>(&CTestMatrix::OnBlock));
    }
    DWORD OnRecord(CEventData* e) {
      Trace(static_cast<LPCWSTR>(e->GetParamBSTRAsCString(0)));
      return 0;
    }
    // Keeps the event thread busy until another thread sets release; without that the thread
    // cannot end, and a shutdown waiting for it does not return.
    DWORD OnBlock(CEventData*) {
      while (!release.load()) std::this_thread::yield();
      return 0;
    }
    std::atomic<bool> release{false};
  };

  DWORD Initialize() override {
    Trace(L"init");
    // Made here and not in the constructor, so m_pMatrix is null before Initialize and tests must
    // start the manager before they use it.
    m_pMatrix = new CTestMatrix;
    return CManager::Initialize();
  }
  DWORD Startup() override {
    Trace(L"startup");
    // The base Startup runs only when the event thread could be started; otherwise the error goes
    // back to the registry.
    DWORD ret = StartEventThread();
    return ret ? ret : CManager::Startup();
  }
  void Shutdown() override {
    Trace(L"shutdown");
    CManager::Shutdown();
  }
  void Cleanup() override {
    Trace(L"cleanup");
    // The base cleans up while the matrix still exists. Setting the pointer to null afterwards
    // lets a second Cleanup, or one without Initialize, pass, and TearDown tests it before use.
    CManager::Cleanup();
    delete m_pMatrix;
    m_pMatrix = nullptr;
  }
  CMatrix* GetMatrix() override { return m_pMatrix; }
  // Gives a test the result of the matrix directly, without the dispatch thread or the event queue
  // in between.
  DWORD RunMatrix(CEventData* e) { return ExecuteMatrix(e); }
  CTestMatrix* m_pMatrix = nullptr;
};
IMPLEMENT_DYNCREATE(CTestEventManager, CManager)

// A manager without event thread or matrix.
class CPlainManager : public CManager {
  DECLARE_DYNCREATE(CPlainManager)

 public:
  DWORD RunMatrix(CEventData* e) { return ExecuteMatrix(e); }
};
IMPLEMENT_DYNCREATE(CPlainManager, CManager)

// A manager that holds the dispatch thread in ReceiveEvent until released.
class CStallManager : public CManager {
  DECLARE_DYNCREATE(CStallManager)

 public:
  DWORD ReceiveEvent(CEventData*) override {
    // Set before the loop: once a test sees it, the dispatch thread is held here and takes nothing
    // more from its queue.
    entered = true;
    while (!release.load()) std::this_thread::yield();
    return RESULT_INTERNAL_ERROR;  // refused: the dispatch thread deletes it
  }
  std::atomic<bool> entered{false}, release{false};
};
IMPLEMENT_DYNCREATE(CStallManager, CManager)

// A manager whose Initialize fails.
class CFailingManager : public CManager {
  DECLARE_DYNCREATE(CFailingManager)

 public:
  // Does not call the base Initialize, so this manager takes no event kind.
  DWORD Initialize() override {
    Trace(L"failing init");
    return RESULT_CREATE_THREAD_FAILED;
  }
};
IMPLEMENT_DYNCREATE(CFailingManager, CManager)

namespace {

// The kind must have been handed out already, as SetKind refuses others and the event then stays
// at kind 0. The returned object is the caller's own and counts as one live event.
CountedEvent MakeEvent(DWORD kind, int id, const wchar_t* tag) {
  CountedEvent e;
  e.SetKind(kind);
  e.SetEventId(id);
  e.AddParam(COleVariant(tag));
  return e;
}

int CollectErrors(void* user, char level, LPCWSTR, const void*, LPCWSTR, int, LPCWSTR text) {
  if (level == 'e') static_cast<std::vector<std::wstring>*>(user)->push_back(text);
  return 0;
}

TEST(ManagerLifeCycle, KindsFollowInitializeOrder) {
  CManagerRegistry registry;
  registry.Register(L"a", RUNTIME_CLASS(CPlainManager));
  registry.Register(L"event", RUNTIME_CLASS(CEventManager));
  registry.Register(L"b", RUNTIME_CLASS(CPlainManager));
  ASSERT_EQ(registry.CreateAll(), 0u);
  // Earlier tests have moved the process-wide counter, so the kinds are compared relative to its
  // value just before InitializeAll.
  const DWORD first = CEventKinds::GetNext();
  ASSERT_EQ(registry.InitializeAll(), 0u);
  EXPECT_EQ(registry.GetManager(L"a")->GetEventKind(), first);
  EXPECT_EQ(registry.GetManager(L"event")->GetEventKind(), first + 1);
  EXPECT_EQ(registry.GetManager(L"b")->GetEventKind(), first + 2);
  EXPECT_EQ(CEventManager::GetManagerByEventKind(first + 1), registry.GetManager(L"event"));
  EXPECT_TRUE(CEventManager::IsValidEventKind(first + 2));
  // Three managers took first to first + 2, so first + 3 is the next free kind and not valid yet;
  // 0 means no kind.
  EXPECT_FALSE(CEventManager::IsValidEventKind(first + 3));
  EXPECT_FALSE(CEventManager::IsValidEventKind(0));
  registry.ShutdownAll();
}

TEST(ManagerLifeCycle, RunsInOrderAndStopsAtTheFirstFailure) {
  CLogManager log;  // constructed, not initialised: callbacks only
  std::vector<std::wstring> errors;
  DWORD id = log.AddLogCallback(CollectErrors, &errors);
  // Throws away what earlier tests left in the trace.
  TakeTrace();
  {
    CManagerRegistry registry;
    registry.Register(L"one", RUNTIME_CLASS(CTestEventManager));
    registry.Register(L"two", RUNTIME_CLASS(CTestEventManager));
    ASSERT_EQ(registry.CreateAll(), 0u);
    ASSERT_EQ(registry.InitializeAll(), 0u);
    ASSERT_EQ(registry.StartupAll(), 0u);
    EXPECT_TRUE(registry.GetManager(L"two")->IsStarted());
    registry.ShutdownAll();
    EXPECT_FALSE(registry.GetManager(L"one")->IsStarted());
  }
  // The registry goes through its managers phase by phase: both are shut down before the first is
  // cleaned up.
  EXPECT_EQ(TakeTrace(), (std::vector<std::wstring>{L"init", L"init", L"startup", L"startup", L"shutdown",
                                                    L"shutdown", L"cleanup", L"cleanup"}));
  {
    CManagerRegistry registry;
    registry.Register(L"one", RUNTIME_CLASS(CTestEventManager));
    registry.Register(L"bad", RUNTIME_CLASS(CFailingManager));
    registry.Register(L"three", RUNTIME_CLASS(CTestEventManager));
    ASSERT_EQ(registry.CreateAll(), 0u);
    EXPECT_EQ(registry.InitializeAll(), RESULT_CREATE_THREAD_FAILED);
    EXPECT_EQ(registry.GetManager(L"three")->GetEventKind(), 0u);
    registry.ShutdownAll();
  }
  // InitializeAll stopped at "bad", so "three" has no "init" line. Shutdown and clean-up still
  // reach it, which is why a manager must stand both without having been initialised. The failing
  // manager writes no lines for them.
  EXPECT_EQ(TakeTrace(), (std::vector<std::wstring>{L"init", L"failing init", L"shutdown", L"shutdown",
                                                    L"cleanup", L"cleanup"}));
  ASSERT_EQ(errors.size(), 1u);
  // One error line, naming the manager; 17 is the value of RESULT_CREATE_THREAD_FAILED.
  EXPECT_EQ(errors[0], L"bad manager initialize failed:ret=17");
  // errors is destroyed before log, so the callback must not outlive it.
  log.RemoveLogCallback(id);
}

// Four managers in one registry: one with an event thread, one without, one that can hold up the
// dispatch thread, and the event manager itself. The registry owns them, and the typed pointers
// are borrowed until DeleteAll in TearDown.
class EventFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_.Register(L"test", RUNTIME_CLASS(CTestEventManager));
    registry_.Register(L"plain", RUNTIME_CLASS(CPlainManager));
    registry_.Register(L"stall", RUNTIME_CLASS(CStallManager));
    registry_.Register(L"event", RUNTIME_CLASS(CEventManager));
    ASSERT_EQ(registry_.CreateAll(), 0u);
    events_ = static_cast<CEventManager*>(registry_.GetManager(L"event"));
    test_ = static_cast<CTestEventManager*>(registry_.GetManager(L"test"));
    plain_ = static_cast<CPlainManager*>(registry_.GetManager(L"plain"));
    stall_ = static_cast<CStallManager*>(registry_.GetManager(L"stall"));
    TakeTrace();
  }
  // Not part of SetUp, so that a test can look at the state between InitializeAll and StartupAll.
  // The life cycle lines are dropped from the trace.
  void Start() {
    ASSERT_EQ(registry_.InitializeAll(), 0u);
    ASSERT_EQ(registry_.StartupAll(), 0u);
    TakeTrace();
  }
  void TearDown() override {
    // Both blocks are lifted before the shutdown, or the event thread in OnBlock and the dispatch
    // thread in ReceiveEvent could not end. The matrix is null when a test never initialised the
    // managers.
    if (test_->m_pMatrix) test_->m_pMatrix->release = true;
    stall_->release = true;
    registry_.ShutdownAll();
    registry_.DeleteAll();
    // The test body has returned, so its own events are gone too; anything still counted here was
    // leaked by a queue or a manager.
    EXPECT_EQ(g_liveEvents, 0);
  }
  // Takes the trace and leaves out the life cycle lines, which Restart and Shutdown add in the
  // middle of a test.
  std::vector<std::wstring> Records() {
    auto trace = TakeTrace();
    std::erase_if(trace, [](const std::wstring& s) {
      return s == L"init" || s == L"startup" || s == L"shutdown" || s == L"cleanup";
    });
    return trace;
  }
  CManagerRegistry registry_;
  CEventManager* events_ = nullptr;
  CTestEventManager* test_ = nullptr;
  CPlainManager* plain_ = nullptr;
  CStallManager* stall_ = nullptr;
};

TEST_F(EventFlow, PostBeforeStartupIsRefused) {
  ASSERT_EQ(registry_.InitializeAll(), 0u);
  // The kind is valid by now, so the refusal comes from the dispatch thread not running yet and
  // not from the event.
  CountedEvent e = MakeEvent(test_->GetEventKind(), 0, L"early");
  EXPECT_EQ(events_->PostEvent(&e), RESULT_STOPPED);
  // SetKind refuses 0 as well, so the event has no receiver, and both ways of handing it in say so
  // at once.
  CountedEvent noKind = MakeEvent(0, 0, L"nobody");
  ASSERT_EQ(registry_.StartupAll(), 0u);
  EXPECT_EQ(events_->PostEvent(&noKind), RESULT_UNSUPPORTED);
  EXPECT_EQ(events_->SendEvent(&noKind), RESULT_UNSUPPORTED);  // still the caller's
}

TEST_F(EventFlow, PostedEventsKeepTheirOrderAndASentOneOvertakes) {
  Start();
  // The dispatch thread is held inside the stall manager's ReceiveEvent while the queue fills.
  CountedEvent hold = MakeEvent(stall_->GetEventKind(), 0, L"hold");
  ASSERT_EQ(events_->PostEvent(&hold), 0u);
  // Without this wait, S1 and S2 could overtake "hold" itself, or the order would depend on how
  // far the dispatch thread had come.
  ASSERT_TRUE(WaitUntil([&] { return stall_->entered.load(); }, 2000));
  const DWORD kind = test_->GetEventKind();
  for (const wchar_t* tag : {L"A", L"B", L"C"}) {
    CountedEvent e = MakeEvent(kind, 0, tag);
    ASSERT_EQ(events_->PostEvent(&e), 0u);  // the caller's object may go at once
  }
  // A sent event is handed over, not copied as a posted one is, so it must come from the heap;
  // once accepted it is no longer the caller's.
  ASSERT_EQ(events_->SendEvent(new CountedEvent(MakeEvent(kind, 0, L"S1"))), 0u);
  ASSERT_EQ(events_->SendEvent(new CountedEvent(MakeEvent(kind, 0, L"S2"))), 0u);
  stall_->release = true;
  ASSERT_TRUE(WaitUntil([&] { return g_liveEvents == 1; }, 2000));  // only the caller's own is left
  // A sent event goes to the front of the queue. A, B, C becomes S1, A, B, C and then S2, S1, A,
  // B, C, so the later of two sent events comes first.
  EXPECT_EQ(Records(), (std::vector<std::wstring>{L"S2", L"S1", L"A", L"B", L"C"}));
}

TEST_F(EventFlow, CleanupDispatchesWhatIsStillQueued) {
  Start();
  CountedEvent hold = MakeEvent(stall_->GetEventKind(), 0, L"hold");
  ASSERT_EQ(events_->PostEvent(&hold), 0u);
  ASSERT_TRUE(WaitUntil([&] { return stall_->entered.load(); }, 2000));
  for (const wchar_t* tag : {L"A", L"B", L"C"}) {
    CountedEvent e = MakeEvent(test_->GetEventKind(), 0, tag);
    ASSERT_EQ(events_->PostEvent(&e), 0u);
  }
  // The delay gives Cleanup time to start waiting while the queue is still held up.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stall_->release = true;
  });
  events_->Cleanup();  // the dispatch thread hands out the queue before it stops
  releaser.join();
  // Handing out is not handling: Cleanup ends the dispatch thread, while the manager's own event
  // thread may still be working on the three events.
  ASSERT_TRUE(WaitUntil([] { return g_liveEvents == 1; }, 2000));  // only the caller's own is left
  EXPECT_EQ(Records(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(EventFlow, EventsForAManagerWithoutThreadAreDeleted) {
  Start();
  CountedEvent e = MakeEvent(plain_->GetEventKind(), 0, L"lost");
  // Posting succeeds because the kind is valid. The refusal comes later, on the dispatch thread,
  // which then deletes its copy.
  ASSERT_EQ(events_->PostEvent(&e), 0u);
  ASSERT_TRUE(WaitUntil([] { return g_liveEvents == 1; }, 2000));  // only the caller's own is left
  // A refused event stays with the caller, so an object on the stack may be passed here.
  EXPECT_EQ(plain_->ReceiveEvent(&e), RESULT_INTERNAL_ERROR);
}

TEST_F(EventFlow, MatrixResultsReachTheCaller) {
  Start();
  CountedEvent e = MakeEvent(test_->GetEventKind(), 3, L"x");
  // The matrix has columns 0 to 2. Id 3 is out of range, id 2 is in range but has no handler, and
  // the plain manager has no matrix at all: three different results.
  EXPECT_EQ(test_->RunMatrix(&e), MATRIX_RESULT_OUT_OF_RANGE);
  e.SetEventId(2);
  EXPECT_EQ(test_->RunMatrix(&e), MATRIX_RESULT_NO_HANDLER);
  EXPECT_EQ(plain_->RunMatrix(&e), RESULT_UNSUPPORTED);
}

TEST_F(EventFlow, QueuedEventsAreHandledOrDeletedAtShutdown) {
  Start();
  const DWORD kind = test_->GetEventKind();
  // Id 1 keeps the event thread in OnBlock, so the 50 events after it pile up behind it, in the
  // manager's queue or still on their way there.
  CountedEvent block = MakeEvent(kind, 1, L"block");
  ASSERT_EQ(events_->PostEvent(&block), 0u);
  for (int i = 0; i < 50; ++i) {
    CountedEvent e = MakeEvent(kind, 0, L"late");
    ASSERT_EQ(events_->PostEvent(&e), 0u);
  }
  // Release from another thread while shutdown waits: whatever was not handled is deleted (TearDown checks).
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    test_->m_pMatrix->release = true;
  });
  // Only this manager is shut down, not cleaned up, so the matrix is still there for the releaser
  // thread.
  test_->Shutdown();
  releaser.join();
  CountedEvent after = MakeEvent(kind, 0, L"after");
  EXPECT_EQ(events_->PostEvent(&after), 0u);  // queued, then refused by the stopped manager and deleted
  // The two left are block and after; the 50 originals ended with their loop passes, and their
  // copies must be handled or deleted.
  ASSERT_TRUE(WaitUntil([] { return g_liveEvents == 2; }, 2000));  // the callers' own two
}

TEST_F(EventFlow, ShutdownEndsAThreadWhoseQueueIsFull) {
  Start();
  const DWORD kind = test_->GetEventKind();
  // Goes to the manager directly, past the dispatch thread, so the test sees the refusal of a full
  // queue itself. An accepted event belongs to the manager.
  ASSERT_EQ(test_->ReceiveEvent(new CountedEvent(MakeEvent(kind, 1, L"block"))), 0u);
  bool refused = false;
  // The upper bound makes the test fail at the assertion below instead of running on, should the
  // queue never refuse.
  for (int i = 0; i < 20000 && !refused; ++i) {
    auto* filler = new CountedEvent(MakeEvent(kind, 2, L"filler"));  // no handler: dropped when run
    if (test_->ReceiveEvent(filler) != 0u) {
      delete filler;
      refused = true;
    }
  }
  ASSERT_TRUE(refused);  // the thread's queue is full: the quit message cannot go in yet
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    test_->m_pMatrix->release = true;
  });
  // Has to keep trying until the released thread has made room for the quit message; giving up
  // after one attempt would leave the thread running.
  test_->Shutdown();
  releaser.join();
  EXPECT_EQ(test_->GetEventThreadId(), 0u);
}

// Startup does not wait for the event thread: an event posted at once waits
// for its queue and is handled, however soon after the start it comes.
TEST_F(EventFlow, EventPostedAtOnceAfterEachStartIsHandled) {
  Start();
  // Repeated because the gap between the thread's start and the creation of its queue is short,
  // and a single pass could miss it.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(test_->Restart(), 0u);
    CountedEvent e = MakeEvent(test_->GetEventKind(), 0, L"at once");
    ASSERT_EQ(events_->PostEvent(&e), 0u) << "start " << i;
    ASSERT_TRUE(WaitUntil([] { return g_liveEvents == 1; }, 5000)) << "start " << i;  // only e is left
  }
  // A live count of 1 would also be reached if the events were deleted unhandled; the 50 records
  // show that they ran through the matrix.
  EXPECT_EQ(Records().size(), 50u);
}

TEST_F(EventFlow, RestartGivesANewEventThread) {
  Start();
  const DWORD before = test_->GetEventThreadId();
  EXPECT_NE(before, 0u);
  EXPECT_EQ(test_->Restart(), 0u);
  EXPECT_NE(test_->GetEventThreadId(), 0u);
  EXPECT_NE(test_->GetEventThreadId(), before);
  // The kind outlasts the restart, so an event with it reaches the new thread.
  CountedEvent e = MakeEvent(test_->GetEventKind(), 0, L"again");
  ASSERT_EQ(events_->PostEvent(&e), 0u);
  ASSERT_TRUE(WaitUntil([] { return g_liveEvents == 1; }, 2000));
  EXPECT_EQ(Records(), std::vector<std::wstring>{L"again"});
  test_->Shutdown();
  test_->Shutdown();  // twice: only clears the flag again
  EXPECT_FALSE(test_->IsStarted());
}

}  // namespace
