// Room states and the guests a room takes from a dine-in order.
#include <gtest/gtest.h>

#include "data/records/order_dinner.h"
#include "data/records/room.h"

namespace {

// A room's flag columns. Going from state 4 back to idle must mark all five, while CopyOrder must
// mark none of them.
constexpr ULONGLONG kFlags =
    RoomCol::rCancelable | RoomCol::rIsReserved | RoomCol::rIsOpen | RoomCol::rInService | RoomCol::rInPay;

TEST(RoomRecordTest, SetStatus) {
  // Each row gives a starting state, the new state, and the flag values and marks expected after
  // the change. States 5 and -1 are ignored: a new room stays IDLE with nothing marked. Flags that
  // a state does not mark keep their value, so reserving an open room (2, then 1) leaves rIsOpen
  // at 1.
  struct Case {
    int from;  // the room is first put in this state (-1: a new room)
    int status;
    LPCTSTR text;
    int reserved, open, service, pay;
    ULONGLONG flagsMarked;
  } cases[] = {
      {-1, 5, L"IDLE", 0, 0, 0, 0, 0},
      {-1, -1, L"IDLE", 0, 0, 0, 0, 0},
      {-1, 1, L"RESERVED", 1, 0, 0, 0, RoomCol::rIsReserved},
      {2, 1, L"RESERVED", 1, 1, 0, 0, RoomCol::rIsReserved},
      {1, 2, L"OPEN", 1, 1, 0, 0, RoomCol::rIsOpen | RoomCol::rInService | RoomCol::rInPay},
      {2, 3, L"SERVICE", 0, 1, 1, 0, RoomCol::rIsOpen | RoomCol::rInService},
      {-1, 4, L"WAITPAY", 0, 0, 0, 1, RoomCol::rIsOpen | RoomCol::rInPay},
      {4, 0, L"IDLE", 0, 0, 0, 0, kFlags},
  };
  for (const Case& c : cases) {
    CRoom room;
    if (c.from >= 0) room.SetStatus(c.from);
    // Cleared so that the mask compared below holds only what the second SetStatus marks.
    room.m_ullMask = 0;
    room.SetStatus(c.status);
    EXPECT_EQ(CString(c.text), room.rStatus) << c.status;
    EXPECT_EQ(c.reserved, room.rIsReserved) << c.status;
    EXPECT_EQ(c.open, room.rIsOpen) << c.status;
    EXPECT_EQ(c.service, room.rInService) << c.status;
    EXPECT_EQ(c.pay, room.rInPay) << c.status;
    // A change that is taken marks the status text and code along with its flags; an ignored one
    // must leave the mask at 0.
    const ULONGLONG state = c.flagsMarked ? RoomCol::rStatus | RoomCol::rStatusCode : 0;
    EXPECT_EQ(state | c.flagsMarked, room.m_ullMask) << c.status;
  }
  EXPECT_STREQ(L"#room.pay", garRoomStatusInfo[4].style);
  EXPECT_STREQ(L"已开台", garRoomStatusInfo[2].name);
}

TEST(RoomRecordTest, TakeMoveAndEndAnOrder) {
  COrderDinner dinner;
  EXPECT_EQ(dinner.created_at, dinner.odReservedAt);
  EXPECT_EQ(dinner.created_at, dinner.odServiceAt);
  dinner.odOrderId = 8;
  dinner.odOrderNumber = L"1008";
  dinner.odCustomer = L"Li";
  dinner.odPeopleCount = 4;

  CRoom room;
  room.SetStatus(2);
  room.m_ullMask = 0;
  room.CopyOrder(dinner);
  EXPECT_EQ(8u, room.rOrderId);
  EXPECT_EQ(4, room.rPeopleCount);
  EXPECT_EQ(1, room.rModify);
  EXPECT_EQ(CString(L"OPEN"), room.rStatus);  // the state is the caller's to set
  EXPECT_EQ(0u, room.m_ullMask & (kFlags | RoomCol::rStatus));

  CRoom other;
  other.m_ullMask = 0;
  // The order and the open flag move over, but the source's rModify of 1 does not: the target
  // keeps 0 and the column stays unmarked.
  other.ChangeFrom(room);
  EXPECT_EQ(CString(L"1008"), other.rOrderNumber);
  EXPECT_EQ(1, other.rIsOpen);
  EXPECT_EQ(0, other.rModify);
  EXPECT_EQ(0u, other.m_ullMask & RoomCol::rModify);

  CRoom idle;
  idle.m_ullMask = 0;
  // Ending an order on a room that never had one still sets rModify and marks the guest columns.
  idle.EndOrder();
  EXPECT_EQ(1, idle.rModify);
  EXPECT_EQ(0, idle.rIsOpen);
  const ULONGLONG guests = RoomCol::rOrderId | RoomCol::rOrderNumber | RoomCol::rUsername | RoomCol::rMobile |
                           RoomCol::rPeopleCount | RoomCol::rRemark | RoomCol::rModify;
  EXPECT_EQ(guests, idle.m_ullMask & guests);
  room.EndOrder();
  EXPECT_EQ(0u, room.rOrderId);
  EXPECT_EQ(0, room.rIsOpen);

  const CRoom copy(room);
  EXPECT_EQ(0u, copy.m_ullMask);
  // Reset leaves both times at 0, whereas a new order has them equal to its created_at.
  dinner.Reset();
  EXPECT_EQ(0, dinner.odReservedAt);
  EXPECT_EQ(0, dinner.odServiceAt);
  EXPECT_TRUE(dinner.odOrderNumber.IsEmpty());
}

}  // namespace
