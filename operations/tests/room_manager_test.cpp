// The room manager as a service: one instance per process, an event thread
// that runs while it is started.
#include <gtest/gtest.h>

#include "operations/room_manager.h"

namespace {

TEST(RoomManagerTest, InstanceAndEventThreadFollowTheLifeCycle) {
  EXPECT_EQ(nullptr, CRoomManager::GetInstance());
  {
    CRoomManager rooms;
    EXPECT_EQ(&rooms, CRoomManager::GetInstance());
    ASSERT_EQ(0u, rooms.Initialize());
    ASSERT_EQ(0u, rooms.Startup());
    EXPECT_TRUE(rooms.IsStarted());
    EXPECT_NE(0u, rooms.GetEventThreadId());
    rooms.Shutdown();
    EXPECT_FALSE(rooms.IsStarted());
    EXPECT_EQ(0u, rooms.GetEventThreadId());
    rooms.Cleanup();
  }
  EXPECT_EQ(nullptr, CRoomManager::GetInstance());
}

}  // namespace
