// Position listeners of an element instance: told after the area changed,
// with flags for an unchanged size (0x1) and an unchanged top-left corner
// (0x2); each listener held once and never owned.
#include <gtest/gtest.h>

#include <vector>

#include "skin/tests/element_instance_fixture.h"

namespace {

struct Recorder : CQVSDrawElementInstPositionListener {
  void OnPositionChanged(const QVSINSTEVENT& event) override { events.push_back(event); }
  std::vector<QVSINSTEVENT> events;
};

constexpr RECT kFirst{2, 3, 100, 50};

TEST_F(ElementInstanceTest, PositionListenerFlagsSayWhatStayed) {
  struct Case {
    const char* name;
    RECT next;
    DWORD flags;
  } const cases[] = {
      {"moved only", {7, 9, 105, 56}, 0x1},
      {"grown in place", {2, 3, 120, 80}, 0x2},
      {"shrunk in place", {2, 3, 90, 40}, 0x2},
      {"moved and grown", {5, 3, 110, 50}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder;
    CQVSDrawElementInst* inst = Make(L"e", {});
    ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kFirst, nullptr, 0, 0, 0, 0), QVS_OK);
    inst->AddPositionListener(&recorder);
    ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &c.next, nullptr, 0, 0, 0, 0), QVS_OK);
    ASSERT_EQ(recorder.events.size(), 1u);
    const QVSINSTEVENT& event = recorder.events[0];
    EXPECT_EQ(event.flags, c.flags);
    EXPECT_EQ(event.kind, QVS_INSTEVENT_POSITION);
    EXPECT_EQ(event.instance, inst);
    EXPECT_TRUE(EqualRect(&event.oldArea, &kFirst));
    EXPECT_TRUE(EqualRect(&event.newArea, &c.next));
    EXPECT_TRUE(EqualRect(&event.newArea, &inst->GetArea()));  // told after the change
    inst->RemovePositionListener(&recorder);
  }
}

// Registered twice, told once; an unchanged area tells nobody; a removed
// listener hears no more.
TEST_F(ElementInstanceTest, PositionListenerHeldOnceAndToldOnlyOfChanges) {
  Recorder recorder, other;
  CQVSDrawElementInst* inst = Make(L"e", {{L"width", L"10"}});
  inst->AddPositionListener(&recorder);
  inst->AddPositionListener(&other);
  inst->AddPositionListener(&recorder);
  const RECT moved{5, 3, 105, 50};
  for (const RECT& ref : {kFirst, kFirst, moved})
    ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &ref, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(other.events.size(), 2u);
  inst->RemovePositionListener(&recorder);
  ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kFirst, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(other.events.size(), 3u);
  inst->RemovePositionListener(&other);
}

// Any record passed on is stamped as a position change of this instance; the
// position listener itself passes on only position changes.
TEST_F(ElementInstanceTest, NotifyEventListenersStampsTheRecord) {
  Recorder recorder;
  CQVSDrawElementInst* inst = Make(L"e", {});
  inst->AddPositionListener(&recorder);
  QVSINSTEVENT event{};
  event.kind = 9;
  event.flags = 0x3;
  inst->NotifyEventListeners(&event);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].kind, QVS_INSTEVENT_POSITION);
  EXPECT_EQ(recorder.events[0].instance, inst);
  EXPECT_EQ(recorder.events[0].flags, 0x3u);
  event.kind = 9;
  static_cast<CQVSDrawElementInstEventListener&>(recorder).OnEvent(event);
  EXPECT_EQ(recorder.events.size(), 1u);
  inst->RemovePositionListener(&recorder);
}

// A listener that leaves while it is told does not stop the others hearing.
TEST_F(ElementInstanceTest, PositionListenerMayLeaveWhileTold) {
  struct Leaving : CQVSDrawElementInstPositionListener {
    void OnPositionChanged(const QVSINSTEVENT& event) override {
      ++told;
      event.instance->RemovePositionListener(this);
    }
    int told = 0;
  } leaving;
  Recorder after;
  CQVSDrawElementInst* inst = Make(L"e", {});
  inst->AddPositionListener(&leaving);
  inst->AddPositionListener(&after);
  const RECT moved{5, 3, 105, 50};
  for (const RECT& ref : {kFirst, moved})
    ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &ref, nullptr, 0, 0, 0, 0), QVS_OK);
  EXPECT_EQ(leaving.told, 1);
  EXPECT_EQ(after.events.size(), 2u);
  inst->RemovePositionListener(&after);
}

}  // namespace
