// The table book: a tablet's order committed on an opened table keeps what
// the till put on it and tells which lines are new; every refusal or failed
// write leaves every row as it was; guests moving, an order seated and a
// table asked for its bill check the tables as they stand inside the
// transaction.
#include <functional>
#include <set>
#include <string>

#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "operations/table_book.h"
#include "operations/tests/room_fixture.h"

namespace pelk::opstest {
namespace {

using tablebook::BOOK_FAULT;
using tablebook::BookStep;

// Lines reach an order in two ways here: the till stores each one by a call of its own, while a
// tablet's lines are handed over as a step for the table book to run during its commit.
class TableBookTest : public RoomTest {
 protected:
  // Table A opened for guests: its order, with no line yet.
  UINT OpenA() {
    CRoom table = Room(tableA);
    COrderDinner dinner = Guests(L"李雷", 2);
    CUIntArray others;
    EXPECT_EQ(0u, Rooms().Open(table, dinner, others));
    return table.rOrderId;
  }
  // A line of product for the order, stored the way the till stores one.
  UINT TillLine(UINT orderId, UINT productId, const char* guid) {
    COrder order = Order(orderId);
    COrderProduct line = NewLine(productId, guid, 1);
    EXPECT_EQ(0u, Orders().AddOrderLine(order, line));
    order.oPrice = order.oProductPrice;
    // Only the two price columns are written, and only to the row with this id.
    order.m_ullMask = OrderCol::oProductPrice | OrderCol::oPrice;
    order.m_ullWhere = OrderCol::id;
    EXPECT_EQ(0u, Data().SetOrder(order));
    return line.id;
  }
  COrderProduct NewLine(UINT productId, const char* guid, UINT count) {
    COrderProduct line;
    line.CopyProduct(Product(productId));
    // Widens the guid char by char, which holds only for plain ASCII such as C1 or T1.
    line.opGuid = CString(std::wstring(guid, guid + std::char_traits<char>::length(guid)).c_str());
    line.opCount = count;
    return line;
  }
  // The lines step of a tablet: each product once, stored through the table book.
  tablebook::LinesStep TabletLines(std::vector<UINT> products) {
    // products is captured by value because the step runs after TabletLines has returned. It stops
    // with 99 at the first refused line and returns 0 once all are stored; the guids start from T1
    // on each run.
    return [this, products](COrder& order) {
      int n = 0;
      for (UINT productId : products) {
        const std::string guid = "T" + std::to_string(++n);
        COrderProduct line = NewLine(productId, guid.c_str(), 1);
        CProduct product = Product(productId);
        CProduct shortPart;
        BOOK_FAULT fault;
        if (tablebook::AddTabletLine(order, line, product, {}, shortPart, fault) != RESULT_OK) return 99;
      }
      return 0;
    };
  }
  // Order and dinner are read at the time of the call, so they include whatever the case's prepare
  // has changed.
  DWORD Commit(UINT orderId, const tablebook::LinesStep& lines, CUIntArray& added, BOOK_FAULT& fault) {
    COrder order = Order(orderId);
    COrderDinner dinner = Dinner(orderId);
    return tablebook::CommitTableOrder(order, 0, dinner, 0, {tableA}, lines, added, fault);
  }
};

// The till puts a cola and a burger on the order, then the tablet sends a cola and a set meal. The
// commit must add its price to the till's, report only the ids it made and take table A into
// service.
TEST_P(TableBookTest, CommittedOrderKeepsTheTillsLinesAndNamesOnlyTheNewOnes) {
  const UINT oid = OpenA();
  const UINT till1 = TillLine(oid, cola, "C1"), till2 = TillLine(oid, burger, "C2");
  const UINT tillPrice = Order(oid).oPrice;
  ASSERT_NE(0u, tillPrice);

  CUIntArray added;
  BOOK_FAULT fault;
  ASSERT_EQ(0u, Commit(oid, TabletLines({cola, meal}), added, fault));
  std::set<UINT> addedIds;
  for (INT_PTR i = 0; i < added.GetSize(); ++i) addedIds.insert(added[i]);
  std::set<UINT> expected;
  UINT tabletPrice = 0;
  // The new lines are worked out from the stored rows, as those that are not one of the till's
  // two. The expected ids and price therefore do not rest on what the commit reports.
  for (const COrderProduct& line : Lines(oid))
    if (line.id != till1 && line.id != till2) {
      expected.insert(line.id);
      tabletPrice += line.opTotalPrice;
    }
  EXPECT_EQ(2u + kSubProducts, expected.size());  // the cola, the set meal and its parts
  EXPECT_EQ(expected, addedIds);
  EXPECT_EQ(tillPrice + tabletPrice, Order(oid).oPrice);
  EXPECT_EQ(static_cast<int>(RoomState::kService), Room(tableA).rStatusCode);
  EXPECT_EQ(8, Product(cola).pSalableStock);
}

// A case with an event fails through a trigger on the named table; the others are refused without
// one. In both, fault must name the step that stopped the call, and the rows must match the
// picture taken after prepare.
TEST_P(TableBookTest, RefusalsAndFailedWritesLeaveEveryRowAsItWas) {
  const UINT oid = OpenA();
  TillLine(oid, cola, "C1");
  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* event;
    const char* table;
    std::function<DWORD(BOOK_FAULT&)> run;
    BookStep step;
  } cases[] = {
      {"lines refused", [] {}, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         CUIntArray added;
         // The burger line is stored first and only then does the step return 7, so there is a
         // line and its stock to undo. The 1 would mean that storing had failed; either value
         // refuses the commit.
         return Commit(
             oid, [&](COrder& order) { return TabletLines({burger})(order) ? 1 : 7; }, added, f);
       },
       BookStep::kLines},
      {"order paid meanwhile", [&] { Exec(L"UPDATE pelkOrder SET oIsPaid = 1"); }, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         CUIntArray added;
         return Commit(oid, TabletLines({burger}), added, f);
       },
       BookStep::kOrderClosed},
      {"table ordered meanwhile", [&] { PutTable(tableA, 3, oid); }, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         CUIntArray added;
         return Commit(oid, TabletLines({burger}), added, f);
       },
       BookStep::kTable},
      {"table write", [] {}, "UPDATE", "pelkRoom",
       [&](BOOK_FAULT& f) {
         CUIntArray added;
         return Commit(oid, TabletLines({burger}), added, f);
       },
       BookStep::kServeTables},
      {"dinner write", [] {}, "UPDATE", "pelkOrderDinner",
       [&](BOOK_FAULT& f) {
         CUIntArray added;
         return Commit(oid, TabletLines({burger}), added, f);
       },
       BookStep::kSaveDinner},
      {"second line to remove unknown", [] {}, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         COrder order = Order(oid);
         // C1 is the guid of the till's line and the second guid matches no line, so C1 must still
         // be there after the failure.
         return tablebook::DeleteTabletLines(order, {L"C1", L"nothing"}, f);
       },
       BookStep::kFindLine},
      {"new order on a taken table", [] {}, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         COrder order;
         Orders().InitNewOrder(order);
         COrderDinner dinner;
         // B is free and stands first, A is taken: the refusal must leave no order, dinner or line
         // behind, and B as free as before.
         return tablebook::PlaceTabletOrder(order, dinner, {tableB, tableA}, TabletLines({burger}), f);
       },
       BookStep::kTable},
      {"bill of another order", [&] { PutTable(tableA, 3, oid); }, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         CRoom table = Room(tableA);
         // The number has to be that of the order the table holds; the next test passes the right
         // one and the call succeeds.
         const CString number = L"not-the-number";
         return tablebook::AskForBill(table, &number, f);
       },
       BookStep::kWrongOrder},
      {"move: order write", [] {}, "UPDATE", "pelkOrder",
       [&](BOOK_FAULT& f) {
         CRoom source = Room(tableA), target = Room(tableB);
         tablemove::MoveStep moved;
         return tablebook::ChangeTable(source, target, RoomState::kOpen, RoomState::kOpen,
                                       tablemove::MoveNaming::kTarget, moved, f);
       },
       BookStep::kSaveOrder},
      {"move to a table taken meanwhile", [&] { PutTable(tableB, 2, 0); }, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         // The caller's copy of B is made to say state 0 while the row holds 2, so only a look at
         // the row itself can refuse the move.
         CRoom source = Room(tableA), target = Room(tableB);
         target.rStatusCode = 0;  // as the caller read it before
         tablemove::MoveStep moved;
         return tablebook::ChangeTable(source, target, RoomState::kIdle, RoomState::kReserved,
                                       tablemove::MoveNaming::kDinnerNames, moved, f);
       },
       BookStep::kTableState},
      {"seat at a table taken meanwhile", [&] { PutTable(tableB, 1, oid); }, nullptr, nullptr,
       [&](BOOK_FAULT& f) {
         CRoom table = Room(tableB);
         // B already holds this very order in state 1, and that is enough to refuse.
         COrder order = Order(oid);
         return tablebook::SeatOrder(table, order, CUser(), CCustomer(), f);
       },
       BookStep::kTableState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    const StoredRows before = Rows();
    if (c.event) FailOn("fail_book", c.event, c.table);
    BOOK_FAULT fault;
    EXPECT_NE(0u, c.run(fault));
    EXPECT_EQ(c.step, fault.step);
    if (c.event) DropTrigger("fail_book");
    ExpectRowsAsBefore(before);
    // Every case starts from the same point: no order paid, A on its order in state 2 and B free.
    // A trigger still in place could refuse these updates, so it is dropped first.
    Exec(L"UPDATE pelkOrder SET oIsPaid = 0");
    PutTable(tableA, 2, oid);
    PutTable(tableB, 0, 0);
  }
}

TEST_P(TableBookTest, GuestsMoveAndOrdersAreSeated) {
  const UINT oid = OpenA();
  COrderDinner dinner = Dinner(oid);
  // The dinner is made to name a second table, so that the move shows one name replaced and the
  // other kept: A,C becomes B,C.
  dinner.odRoomName = L"A,C";
  dinner.m_ullMask = OrderDinnerCol::odRoomName;
  dinner.m_ullWhere = OrderDinnerCol::id;
  ASSERT_EQ(0u, Data().SetOrderDinner(dinner));

  // The cashier's move: the order names every table of its dinner.
  CRoom source = Room(tableA), target = Room(tableB);
  BOOK_FAULT fault;
  tablemove::MoveStep moved;
  // The order and its open state go from A to B, and A is released. The order takes the dinner's
  // whole name list, while its oRoomId is B alone.
  ASSERT_EQ(0u, tablebook::ChangeTable(source, target, RoomState::kIdle, RoomState::kReserved,
                                       tablemove::MoveNaming::kDinnerNames, moved, fault));
  EXPECT_EQ(0u, Room(tableA).rOrderId);
  EXPECT_EQ(oid, Room(tableB).rOrderId);
  EXPECT_EQ(static_cast<int>(RoomState::kOpen), Room(tableB).rStatusCode);
  EXPECT_STREQ(L"B,C", Dinner(oid).odRoomName.GetString());
  EXPECT_EQ(tableB, Order(oid).oRoomId);
  EXPECT_STREQ(Dinner(oid).odRoomName.GetString(), Order(oid).oRoomName.GetString());

  // A till order seated at the free table A.
  COrder order = NewOrder({{cola, 1}});
  CRoom table = Room(tableA);
  ASSERT_EQ(0u, tablebook::SeatOrder(table, order, Saler(), CCustomer(), fault));
  EXPECT_EQ(order.id, Room(tableA).rOrderId);
  EXPECT_EQ(static_cast<int>(RoomState::kService), Room(tableA).rStatusCode);
  EXPECT_EQ(tableA, Order(order.id).oRoomId);
  EXPECT_EQ(1u, Dinner(order.id).odRoomCount);

  // Its bill asked for by the table's own order number.
  const CString number = Order(order.id).oNumber;
  // The table object from the seating is used on through bill and end, taking the row from service
  // to waiting for payment and then to no order.
  ASSERT_EQ(0u, tablebook::AskForBill(table, &number, fault));
  EXPECT_EQ(static_cast<int>(RoomState::kWaitPay), Room(tableA).rStatusCode);
  ASSERT_EQ(0u, tablebook::EndTable(table, fault));
  EXPECT_EQ(0u, Room(tableA).rOrderId);
}

PELK_BACKEND_TESTS(TableBookTest);

}  // namespace
}  // namespace pelk::opstest
