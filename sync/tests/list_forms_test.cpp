// The form every paged list posts: its fields in the order the cloud reads
// them, each list's own keys placed where that list puts them, then "submit".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/customer.h"
#include "data/records/station.h"
#include "data/settings.h"
#include "sync/catalogue/category_tasks.h"
#include "sync/catalogue/product_tasks.h"
#include "sync/catalogue/stock_columns.h"
#include "sync/catalogue/stock_tasks.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/delivery_tasks.h"
#include "sync/master/printer_tasks.h"
#include "sync/master/room_tasks.h"
#include "sync/master/station_tasks.h"
#include "sync/members/card_tasks.h"
#include "sync/members/member_tasks.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// What a list task needs of the shop: a station known to the cloud and a member.
struct Shop {
  // These are local row ids read after the inserts. The tasks turn them into cloud keys: the
  // station's id goes in as sid and comes out as "sid=9", its sRid, or as "stationGuid=S-1".
  UINT bid, uid, sid, memberId;
};

// One list and the form it must post. make is a factory and not a ready task, because the cases
// are built when the suite is registered, before the test body has inserted the rows whose ids the
// constructors take.
struct FormCase {
  const char* name;
  const char* path;
  std::function<std::unique_ptr<CSyncTask>(const Shop&)> make;
  const char* form;  // "name=value" of every field, in order
};

// gtest finds this by argument-dependent lookup in FormCase's own namespace. Without it a failing
// case would be shown as the raw bytes of the struct.
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ListFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(ListFormTest, FieldsInTheListsOrder) {
  const FormCase& c = GetParam();
  MasterEnv env;
  CStation station;
  station.sBusinessId = env.bid;
  station.sRid = 9;
  station.sGuid = L"S-1";
  station.m_ullMask = StationCol::sRid | StationCol::sBusinessId | StationCol::sGuid;
  ASSERT_EQ(env.Data().AddStation(station), 0u);
  CCustomer member;
  member.bcBusinessId = env.bid;
  member.bcGuid = L"CU-1";
  member.m_ullMask = CustomerCol::bcBusinessId | CustomerCol::bcGuid;
  ASSERT_EQ(env.Data().AddCustomer(member), 0u);
  // A total of 0 leaves no second page to ask for, which is why exactly one request is expected
  // below.
  env.Cloud().Queue("POST", c.path,
                    ScriptedReply::Ok("{\"errCode\":0,\"total\":0,\"pageSize\":20,\"page\":1}"));

  std::unique_ptr<CSyncTask> task = c.make(Shop{env.bid, env.uid, station.id, member.id});
  EXPECT_EQ(env.Run(*task), 0u);
  const auto requests = env.RequestsTo(c.path);
  // This has to stop the test and not just record a failure, since requests[0] is read next.
  ASSERT_EQ(requests.size(), 1u);
  std::string form;
  // The fields are joined in the order they were recorded, so "page=1,sid=9" fails where
  // "sid=9,page=1" is expected, even though the values agree.
  for (const auto& field : requests[0].fields)
    form += (form.empty() ? "" : ",") + field.name + "=" + field.value;
  EXPECT_EQ(form, c.form);
}

// For tasks whose arguments after bid and uid are known at registration. They are captured by
// value because the returned function runs long after this call: Make<CListOrderTask>(0u, 0, 0ull,
// 0ull) later builds CListOrderTask(bid, uid, 0, 0, 0, 0).
template <typename Task, typename... Args>
std::function<std::unique_ptr<CSyncTask>(const Shop&)> Make(Args... args) {
  return [=](const Shop& s) -> std::unique_ptr<CSyncTask> {
    return std::make_unique<Task>(s.bid, s.uid, args...);
  };
}

// The station's id exists only once the test has inserted the row, so it can't be an argument of
// Make. This function is used as make itself and takes the id from the Shop.
template <typename Task>
std::unique_ptr<CSyncTask> WithStation(const Shop& s) {
  return std::make_unique<Task>(s.bid, s.uid, s.sid);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListFormTest,
    ::testing::Values(
        FormCase{"product", "/product/list", WithStation<CListProductTask>,
                 "sid=9,page=1,fromdate=0,hasdel=1,submit=upload"},
        FormCase{"stock", "/stock/list", WithStation<CListStockTask>, "sid=9,page=1,submit=upload"},
        FormCase{"member card", "/ccard/list",
                 [](const Shop& s) -> std::unique_ptr<CSyncTask> {
                   // The member's local id goes in, and its guid comes out as cguid.
                   return std::make_unique<CListCustomerCardTask>(s.bid, s.uid, s.memberId);
                 },
                 "cguid=CU-1,page=1,fromdate=0,submit=upload"},
        FormCase{"stock allocation", "/psa/list", WithStation<CListStockAllocationTask>,
                 "page=1,stationGuid=S-1,submit=upload"},
        FormCase{"printer", "/printer/list", WithStation<CListPrinterTask>,
                 "page=1,fromdate=0,stationGuid=S-1,submit=upload"},
        FormCase{"room", "/room/list", WithStation<CListRoomTask>,
                 "page=1,fromdate=0,stationGuid=S-1,submit=upload"},
        FormCase{"order", "/order/list", Make<CListOrderTask>(0u, 0, 0ull, 0ull),
                 "page=1,fromdate=0,submit=upload"},
        FormCase{"order of a station", "/order/list",
                 [](const Shop& s) -> std::unique_ptr<CSyncTask> {
                   // The same task and path as the case before, but with a station and a time
                   // range: 1 becomes online, 100 startAt and 200 endAt, and fromdate is no longer
                   // in the form.
                   return std::make_unique<CListOrderTask>(s.bid, s.uid, s.sid, 1, 100ull, 200ull);
                 },
                 "page=1,stationGuid=S-1,online=1,startAt=100,endAt=200,submit=upload"},
        FormCase{"category", "/cat/list", Make<CListCategoryTask>(), "page=1,fromdate=0,submit=upload"},
        FormCase{"delivery company", "/dc/list", Make<CListDeliveryCompanyTask>(),
                 "page=1,fromdate=0,submit=upload"},
        FormCase{"station", "/station/list", Make<CListStationTask>(), "page=1,fromdate=0,submit=upload"},
        FormCase{"cashier", "/cashier/list", Make<CListCashierTask>(), "page=1,fromdate=0,submit=upload"},
        FormCase{"member", "/customer/list", Make<CListCustomerTask>(), "page=1,fromdate=0,submit=upload"}),
    [](const ::testing::TestParamInfo<FormCase>& info) {
      // gtest takes only letters, digits and underscores in these names, so "order of a station"
      // becomes "order_of_a_station". Two cases must not end up with the same name after this. The
      // cast is needed because isalnum is undefined for a negative char.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace pelk::synctest
