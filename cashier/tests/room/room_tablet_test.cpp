// A tablet at work through the till's local API while the cashier watches:
// the table's tile follows the tablet's order, and the order view showing
// that order reads it again when the tablet adds to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/webserver_manager.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/tests/support/api_call.h"
#include "cashier/tests/support/room_env.h"
#include "cashier/ui/api_licenser.h"
#include "data/data_manager.h"
#include "data/records/user.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_room_main;

Json::Value Call(int port, const std::string& pathAndQuery, const Json::Value* body = nullptr) {
  return ApiCall(port, pathAndQuery, body);
}

// The guid names the order line and is made up by the test (T1, T2, T3), while pguid names the
// product and must be a GUID read from the catalogue, converted to UTF-8 for the JSON body.
Json::Value Line(const char* guid, const CString& product, int count) {
  Json::Value line(Json::objectValue);
  line["guid"] = guid;
  line["pguid"] = win::ToUtf8(product.GetString());
  line["count"] = count;
  return line;
}

// The application registers the till's API listener around its main window;
// the test's main window gets it the same way.
class TabletTest : public RoomViewTest {
 protected:
  // The base fixture comes up before the listener is registered, and TearDown undoes the two in
  // reverse, so the registration lies wholly within the base fixture's life.
  void SetUp() override {
    RoomViewTest::SetUp();
    listener_ = CWebserverManager::GetInstance()->RegisterEventLicenser(&GetApiLicenser());
  }
  void TearDown() override {
    if (listener_ != 0) CWebserverManager::GetInstance()->UnregisterEventLicenser(listener_);
    RoomViewTest::TearDown();
  }
  // 0 means nothing is registered, so TearDown skips the unregistering if SetUp did not get that
  // far.
  unsigned long listener_ = 0;
};

// The steps hand token, saler, guid and oid on through these locals, which the lambdas capture by
// reference; they must stay in scope until Run() returns.
TEST_F(TabletTest, TabletOrderTurnsTheTileAndTheShownOrderIsReadAgain) {
  const int port = Env().Till().ApiPort();
  std::string token, saler, guid;
  UINT oid = 0;
  Shown()
      .Then([&] {
        CUser clerk;
        clerk.id = Env().Station().uid;
        // The mask picks the columns and the where field the one to match: here every column of
        // the row with this id. The write below narrows the mask to uGuid, so it stores nothing
        // else of the clerk.
        clerk.m_ullMask = UserCol::kAll;
        clerk.m_ullWhere = UserCol::id;
        EXPECT_EQ(Env().Data().GetUser(clerk), 0u);
        if (clerk.uGuid.IsEmpty()) {  // tablets name the waiter by GUID
          clerk.CreateGuid();
          clerk.m_ullMask = UserCol::uGuid;
          EXPECT_EQ(Env().Data().SetUser(clerk), 0u);
        }
        saler = win::ToUtf8(clerk.uGuid.GetString());
        Json::Value r = Call(port, "/auth?user=clerk&pwd=1234");
        token = r["access_token"].asString();
        // The steps use EXPECT because an ASSERT macro returns void and would not compile in a
        // lambda that returns bool.
        EXPECT_FALSE(token.empty()) << r.toStyledString();
        r = Call(port, "/room/open?room=A1&peopleCount=2&salerGuid=" + saler + "&access_token=" + token);
        EXPECT_EQ(r["errCode"].asInt(), 0) << r.toStyledString();
        guid = r["room"]["orderInfo"]["guid"].asString();

        Json::Value body(Json::objectValue);
        body["guid"] = guid;
        body["salerGuid"] = saler;
        // append returns a reference to the object just added, so the name is set inside the
        // array.
        body["rooms"].append(Json::Value(Json::objectValue))["name"] = "A1";
        body["products"].append(Line("T1", Env().ReadProduct(Env().Catalogue().cola).pGuid, 2));
        body["products"].append(Line("T2", Env().ReadProduct(Env().Catalogue().kungPao).pGuid, 1));
        r = Call(port, "/room/order?access_token=" + token, &body);
        EXPECT_EQ(r["errCode"].asInt(), 0) << r.toStyledString();
        return true;
      })
      .Until([&] { return TileText(View(), Tables().a1, ids::kTileStatus) == L"已下单"; })
      .Then([&] {
        oid = Env().ReadRoom(Tables().a1).rOrderId;
        EXPECT_NE(oid, 0u);
        // Lines are counted, not pieces: 2 of T1 and 1 of T2 make two lines.
        EXPECT_EQ(Env().ReadLines(oid).size(), 2u);
        // One of three idle tables now has an order: the first total falls from 3 to 2 and the
        // fourth rises to 1.
        EXPECT_EQ(RoomTotals(View()), (std::vector<std::wstring>{L"2", L"0", L"0", L"1", L"0"}));
        // The cashier opens the table's order.
        auto* orders = DYNAMIC_DOWNCAST(CDlgOrderMain, dlg_.GetView(VIEW_ORDER));
        // The order is loaded before the view is switched to; LoadOrder answers 0 on success.
        EXPECT_TRUE(orders != nullptr && orders->LoadOrder(oid, 0) == 0);
        dlg_.ChangeView(VIEW_ORDER);
        Json::Value body(Json::objectValue);
        body["guid"] = guid;
        body["products"].append(Line("T3", Env().ReadProduct(Env().Catalogue().water).pGuid, 1));
        const Json::Value r = Call(port, "/order/addop?access_token=" + token, &body);
        EXPECT_EQ(r["errCode"].asInt(), 0) << r.toStyledString();
        return true;
      })
      .Until([&] {
        // The two loaded lines plus T3 make 3. The test itself does not load the order again, so
        // the count can reach 3 only if the view does.
        CDlgOrderMain* orders = dlg_.GetOrderView();
        return orders != nullptr && orders->GetOrder().GetProductCount() == 3;
      })
      .Then([&] {
        EXPECT_EQ(dlg_.GetOrderView()->GetOrder().id, oid);
        return true;
      });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
