// Stock tasks against the fake cloud: the stock and allocation lists, the
// single and batch confirmations with their one transaction per allocation,
// and the main-stock upload in pages of 20.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/records/product.h"
#include "data/records/product_stock_allocation.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "sync/catalogue/stock_columns.h"
#include "sync/catalogue/stock_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using namespace pelkstock;
using pelk::testing::ScriptedReply;

// A station (cloud id 9, GUID "S-1"), two products with stock 10 and two
// employees known by GUID.
class StockTest : public ::testing::Test {
 protected:
  // Gives each test the same starting data. The checks are EXPECTs because the ASSERT macros
  // return from the function, which a constructor does not allow.
  StockTest() {
    CStation station;
    station.sBusinessId = env_.bid;
    station.sRid = 9;
    station.sGuid = L"S-1";
    station.m_ullMask = StationCol::sRid | StationCol::sBusinessId | StationCol::sGuid;
    EXPECT_EQ(env_.Data().AddStation(station), 0u);
    sid_ = station.id;
    for (const wchar_t* guid : {L"P-1", L"P-2"}) AddProduct(guid, 10);
    // The GUIDs are what the cloud sends for the delivery user and the receiver; the first names
    // are what the allocation row must show for them.
    for (const auto& [guid, first] : {std::pair{L"U-D", L"送"}, std::pair{L"U-R", L"收"}}) {
      CUser user;
      user.uBusinessId = env_.bid;
      user.uUsername = guid;
      user.uGuid = guid;
      user.uFirstName = first;
      user.m_ullMask = UserCol::uBusinessId | UserCol::uUsername | UserCol::uGuid | UserCol::uFirstName;
      EXPECT_EQ(env_.Data().AddUser(user), 0u);
    }
  }

  // Both figures start out equal, so a task that changes just one of them shows up as two
  // different numbers in Stock.
  UINT AddProduct(const wchar_t* guid, int stock) {
    CProduct product;
    product.pBusinessId = env_.bid;
    product.pGuid = guid;
    product.pName = CString(L"商品") + guid;
    product.pStock = product.pSalableStock = stock;
    product.m_ullMask = ProductCol::pBusinessId | ProductCol::pGuid | ProductCol::pName | ProductCol::pStock |
                        ProductCol::pSalableStock;
    EXPECT_EQ(env_.Data().AddProduct(product), 0u);
    return product.id;
  }

  // "stock/salable" of a product.
  std::string Stock(const wchar_t* guid) {
    // Returns "none" when the lookup fails, a text that no expected pair of figures equals, so a
    // product that cannot be read fails the comparison.
    CProduct product;
    product.pGuid = guid;
    product.m_ullMask = ProductCol::pStock | ProductCol::pSalableStock;
    product.m_ullWhere = ProductCol::pGuid;
    if (env_.Data().GetProduct(product) != 0) return "none";
    return std::to_string(product.pStock) + "/" + std::to_string(product.pSalableStock);
  }

  // A local allocation of a product, not yet received; returns its id.
  UINT AddAllocation(UINT rid, const wchar_t* productGuid, int type = 0) {
    // The product is read first because the allocation row holds its id and name next to its GUID.
    // The rid is the cloud's id, by which requests and replies name the allocation; the returned
    // id is the local one, which the single confirmation takes.
    CProduct product;
    product.pGuid = productGuid;
    product.m_ullMask = ProductCol::id | ProductCol::pName;
    product.m_ullWhere = ProductCol::pGuid;
    EXPECT_EQ(env_.Data().GetProduct(product), 0u);
    CProductStockAllocation a;
    a.psaRid = rid;
    a.psaBusinessId = env_.bid;
    a.psaStationId = sid_;
    a.psaProductId = product.id;
    a.psaProductGuid = productGuid;
    a.psaProductName = product.pName;
    a.psaType = type;
    a.psaCount = 5;
    a.m_ullMask = ProductStockAllocationCol::kAll & ~ProductStockAllocationCol::id;
    EXPECT_EQ(env_.Data().AddProductStockAllocation(a), 0u);
    return a.id;
  }

  // Reads the allocations sorted by cloud id, so that a test can pick them by position: with 100,
  // 101 and 102 stored, index 0 is 100. A query that was started must be closed with EndQuery; one
  // that could not start gives an empty list.
  std::vector<CProductStockAllocation> Allocations() {
    std::vector<CProductStockAllocation> rows;
    CProductStockAllocation row;
    row.m_ullMask = ProductStockAllocationCol::kAll;
    CDBSmartQuery* query =
        env_.Data().StartGetProductStockAllocation(row, 0, 0, nullptr, ProductStockAllocationCol::psaRid, 1);
    while (query && env_.Data().GetNextProductStockAllocation(query, row)) rows.push_back(row);
    if (query) env_.Data().EndQuery(query);
    return rows;
  }

  // The members follow the error code directly, so a non-empty text has to begin with a comma.
  static std::string Reply(const std::string& members) { return "{\"errCode\":0" + members + "}"; }

  MasterEnv env_;
  UINT sid_ = 0;
};

// The product name and the type 2 are fixed, which lets a test see whether the local or the
// cloud's value was stored. Further members go into extra, again with a leading comma.
std::string AllocationJson(unsigned rid, const char* product, const char* extra = "") {
  return "{\"id\":" + std::to_string(rid) + ",\"type\":2,\"productName\":\"云端名\",\"productGuid\":\"" +
         product +
         "\",\"provider\":\"供应商\",\"batchNumber\":\"B1\",\"allocAt\":\"2024-01-02 03:04:05\",\"count\":5" +
         extra + "}";
}

// The reply's stock replaces both figures instead of being added: 10/10 becomes 33/33. The unknown
// P-X stands in the middle and is logged by name, and P-2 after it is still updated.
TEST_F(StockTest, StockListOverwritesBothFiguresOfKnownProducts) {
  env_.Cloud().Queue(
      "POST", "/stock/list",
      ScriptedReply::Ok(Reply(",\"total\":3,\"pageSize\":20,\"page\":1,\"return\":3,\"products\":["
                              "{\"guid\":\"P-1\",\"stock\":33,\"name\":\"a\"},"
                              "{\"guid\":\"P-X\",\"stock\":4,\"name\":\"无此\"},"
                              "{\"guid\":\"P-2\",\"stock\":-3,\"name\":\"b\"}]")));
  CListStockTask task(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(task), 0u);
  EXPECT_EQ(Stock(L"P-1"), "33/33");
  EXPECT_EQ(Stock(L"P-2"), "0/0");  // below zero is stored as 0
  EXPECT_TRUE(env_.Logged(L"商品未找到:无此"));
  const auto requests = env_.RequestsTo("/stock/list");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(FieldValue(requests[0], "sid"), "9");
  EXPECT_EQ(requests[0].Field("stationGuid"), nullptr);  // the cloud id is enough
  EXPECT_EQ(requests[0].Field("fromdate"), nullptr);
}

// Clearing the cloud id makes the task fall back to the GUID. Together with the previous test this
// shows that one of the two identifies the station, not both.
TEST_F(StockTest, StockListOfAStationWithoutCloudIdSendsItsGuid) {
  EXPECT_EQ(env_.Data().ExecSQL(L"UPDATE pelkStation SET sRid=0"), 0u);
  env_.Cloud().Queue("POST", "/stock/list",
                     ScriptedReply::Ok(Reply(",\"total\":0,\"pageSize\":20,\"page\":1")));
  CListStockTask task(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(task), 0u);
  const auto requests = env_.RequestsTo("/stock/list");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(FieldValue(requests[0], "stationGuid"), "S-1");
  EXPECT_EQ(requests[0].Field("sid"), nullptr);
}

// The first list inserts a row, the second finds it again by cloud id 100 and updates it. A column
// that is filled on insert is not necessarily changed later, so both runs are needed to see the
// difference.
TEST_F(StockTest, AllocationListStoresKnownProductsAndLaterChangesOnlyTheListedColumns) {
  const std::string first =
      AllocationJson(100, "P-1", ",\"deliveryUser\":\"U-D\",\"receiverGuid\":\"U-NONE\"") + "," +
      AllocationJson(101, "P-UNKNOWN");
  env_.Cloud().Queue("POST", "/psa/list",
                     ScriptedReply::Ok(Reply(",\"total\":2,\"pageSize\":20,\"page\":1,\"return\":2,"
                                             "\"allocations\":[" +
                                             first + "]")));
  CListStockAllocationTask task(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(task), 0u);
  auto rows = Allocations();
  ASSERT_EQ(rows.size(), 1u);  // the unknown product's allocation is not stored
  EXPECT_EQ(rows[0].psaRid, 100u);
  EXPECT_EQ(rows[0].psaProductName, CString(L"商品P-1"));  // the local name wins
  EXPECT_EQ(rows[0].psaStationId, sid_);
  EXPECT_EQ(rows[0].psaDeliveryUser, CString(L"送"));
  EXPECT_EQ(rows[0].psaReceivedGuid, CString(L"U-NONE"));
  EXPECT_EQ(rows[0].psaReceivedUid, 0u);  // unknown receiver: stored without
  EXPECT_EQ(rows[0].psaReceiver, CString(L""));
  const auto request = env_.RequestsTo("/psa/list").at(0);
  EXPECT_EQ(FieldValue(request, "stationGuid"), "S-1");
  EXPECT_EQ(request.Field("fromdate"), nullptr);

  // The same allocation again, with another type, provider, batch and product
  // and received: only the listed columns change.
  env_.Cloud().Queue("POST", "/psa/list",
                     ScriptedReply::Ok(Reply(
                         ",\"total\":1,\"pageSize\":20,\"page\":1,\"return\":1,\"allocations\":[{\"id\":100,"
                         "\"type\":1,\"productGuid\":\"P-2\",\"provider\":\"别家\",\"batchNumber\":\"B9\","
                         "\"count\":7,\"isReceived\":1,\"receiverGuid\":\"U-R\"}]")));
  CListStockAllocationTask again(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(again), 0u);
  rows = Allocations();
  // Still one row: the second reply was matched to the stored allocation and not added beside it.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].psaType, 2);
  EXPECT_EQ(rows[0].psaProvider, CString(L"供应商"));
  EXPECT_EQ(rows[0].psaBatchNumber, CString(L"B1"));
  EXPECT_EQ(rows[0].psaProductGuid, CString(L"P-1"));
  // Count, received flag and receiver are taken from the second reply. The receiver's name comes
  // from the local user with GUID U-R, as the reply sends no name.
  EXPECT_EQ(rows[0].psaCount, 7);
  EXPECT_EQ(rows[0].psaIsReceived, 1);
  EXPECT_EQ(rows[0].psaReceiver, CString(L"收"));
}

// One reply to a single confirmation and the state it must leave behind, in the stock and in the
// allocation.
struct ConfirmCase {
  const char* name;
  std::string reply;
  DWORD result;
  const char* stock;  // P-1 afterwards (10/10 before)
  int received;       // the allocation's psaIsReceived afterwards
};

// StockTest is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConfirmTest : public StockTest, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, OneAllocation) {
  const ConfirmCase& c = GetParam();
  const UINT psaid = AddAllocation(100, L"P-1");
  // P-1's salable stock may not become 15: the second offset of +5 fails.
  ASSERT_EQ(env_.Data().ExecSQL(L"CREATE TRIGGER refuse_15 BEFORE UPDATE OF pSalableStock ON pelkProduct "
                                L"WHEN NEW.pSalableStock=15 BEGIN SELECT RAISE(ABORT,'refused'); END"),
            0u);
  // The replies are sent with a successful HTTP answer even when they hold an error code or no
  // JSON, so the result comes from judging the body.
  env_.Cloud().Queue("POST", "/psa/rcv", ScriptedReply::Ok(c.reply));
  CConfirmReceiveStockTask task(env_.bid, env_.uid, sid_, psaid);
  EXPECT_EQ(env_.Run(task), c.result) << c.name;
  EXPECT_EQ(Stock(L"P-1"), c.stock) << c.name;
  EXPECT_EQ(Allocations().at(0).psaIsReceived, c.received) << c.name;
  const auto request = env_.RequestsTo("/psa/rcv").at(0);
  // The request names the allocation by its cloud id 100, not by the local id that the task was
  // given.
  EXPECT_EQ(FieldValue(request, "psaid"), "100");
  EXPECT_EQ(FieldValue(request, "stationGuid"), "S-1");
}

const std::string kReceived = ",\"allocation\":" + AllocationJson(100, "P-1", ",\"isReceived\":1");

// From 10/10, an addStock of -2 gives 8/8, and a reply without addStock leaves the figures alone.
// Code 10001 gives result 7 with its addStock of 3 ignored. In the failing case 10 + 5 = 15 meets
// the trigger, and the result is 11 with the received flag back at 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConfirmTest,
    ::testing::Values(
        ConfirmCase{"lowered", "{\"errCode\":0,\"addStock\":-2" + kReceived + "}", 0, "8/8", 1},
        ConfirmCase{"no addStock", "{\"errCode\":0}", 0, "10/10", 0},
        // The server refuses, yet its allocation is kept; no stock changes.
        ConfirmCase{"error with allocation",
                    "{\"errCode\":10001,\"errMsg\":\"no\",\"addStock\":3" + kReceived + "}", 7, "10/10", 1},
        // The second offset fails: both figures and the allocation roll back.
        ConfirmCase{"failing offset", "{\"errCode\":0,\"addStock\":5" + kReceived + "}", 11, "10/10", 0},
        ConfirmCase{"not json", "<html>", 6, "10/10", 0}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) {
      // Test names may not hold spaces, so "no addStock" becomes "no_addStock". The cast is needed
      // because isalnum is undefined for negative char values.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The reply brings no allocation, so the product to raise is found through the local one: 10 + 5
// gives 15/15.
TEST_F(StockTest, ConfirmRaisesBothFigures) {
  const UINT psaid = AddAllocation(100, L"P-2");
  env_.Cloud().Queue("POST", "/psa/rcv", ScriptedReply::Ok("{\"errCode\":0,\"addStock\":5}"));
  CConfirmReceiveStockTask task(env_.bid, env_.uid, sid_, psaid);
  EXPECT_EQ(env_.Run(task), 0u);
  EXPECT_EQ(Stock(L"P-2"), "15/15");
  CString error;
  // An allocation id of 0 is refused as a bad parameter, with no reply queued for it.
  CConfirmReceiveStockTask none(env_.bid, env_.uid, sid_, 0);
  EXPECT_EQ(env_.Run(none, &error), 6u);
  EXPECT_EQ(error, CString(L"库存参数失败"));
}

// The refused element 101 stands between two good ones and must not undo or stop them. P-1 goes
// from 10 to 15; P-2 goes from 10 to 12 through element 102, and the 9 of the refused element is
// not added.
TEST_F(StockTest, BatchConfirmsEachElementInItsOwnTransaction) {
  AddAllocation(100, L"P-1");
  AddAllocation(101, L"P-2");
  AddAllocation(102, L"P-2");
  env_.Cloud().Queue("POST", "/psa/batchrcv",
                     ScriptedReply::Ok("{\"errCode\":0,\"psas\":["
                                       "{\"id\":100,\"errCode\":0,\"addStock\":5,\"allocation\":" +
                                       AllocationJson(100, "P-1", ",\"isReceived\":1") +
                                       "},"
                                       "{\"id\":101,\"errCode\":30001,\"errMsg\":\"refused\",\"addStock\":9},"
                                       // No allocation: its product is the local allocation's.
                                       "{\"id\":102,\"errCode\":0,\"addStock\":2}]}"));
  CBatchConfirmReceiveStockTask task(env_.bid, env_.uid, sid_, 0);
  EXPECT_EQ(env_.Run(task), 0u);
  EXPECT_EQ(Stock(L"P-1"), "15/15");
  EXPECT_EQ(Stock(L"P-2"), "12/12");
  EXPECT_EQ(Allocations().at(0).psaIsReceived, 1);
  EXPECT_TRUE(env_.Logged(L"收货确认失败:RID=101,refused"));
  // Both sid and psas hold cloud ids, and the allocations are sent in rising order.
  EXPECT_EQ(MasterEnv::Body(env_.RequestsTo("/psa/batchrcv").at(0)),
            MasterEnv::Parse("{\"sid\":9,\"psas\":[100,101,102]}"));
}

TEST_F(StockTest, BatchSendsAtMostTwentyAndModeOneOnlyReturnsAndDispatches) {
  // Allocations 3 and 22 get type 1 and the other twenty type 0; number 50 below gets type 2. That
  // makes 23 open allocations, three more than one request takes.
  for (UINT rid = 1; rid <= 22; ++rid) AddAllocation(rid, L"P-1", rid == 3 || rid == 22 ? 1 : 0);
  AddAllocation(50, L"P-1", 2);
  env_.Cloud().SetDefault("POST", "/psa/batchrcv", ScriptedReply::Ok("{\"errCode\":0}"));
  CBatchConfirmReceiveStockTask all(env_.bid, env_.uid, sid_, 0);
  EXPECT_EQ(env_.Run(all), 0u);
  // The first reply confirmed no element, so allocation 3 is still open for this run although it
  // may have been sent before. Mode 1 picks types 1 and 2, which leaves 3, 22 and 50.
  CBatchConfirmReceiveStockTask mode1(env_.bid, env_.uid, sid_, 1);
  EXPECT_EQ(env_.Run(mode1), 0u);
  const auto requests = env_.RequestsTo("/psa/batchrcv");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(MasterEnv::Body(requests[0])["psas"].size(), 20u);
  EXPECT_EQ(MasterEnv::Body(requests[1])["psas"], MasterEnv::Parse("[3,22,50]"));
}

// Having nothing to do counts as success: the result is 0, and the explanation is handed back in
// the error text.
TEST_F(StockTest, BatchWithNothingToConfirmSendsNothing) {
  CString error;
  CBatchConfirmReceiveStockTask task(env_.bid, env_.uid, sid_, 0);
  EXPECT_EQ(env_.Run(task, &error), 0u);
  EXPECT_EQ(error, CString(L"没有待确认的库存更新记录"));
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

TEST_F(StockTest, UploadSendsTwentyProductsARequest) {
  // The 43 products added here and the fixture's two make 45, which split into pages of 20, 20 and
  // 5. The last page shows that a partly filled one is sent too.
  for (int i = 3; i <= 45; ++i) AddProduct((L"P-" + std::to_wstring(i)).c_str(), i);
  env_.Cloud().SetDefault("POST", "/stock/upload", ScriptedReply::Ok("{\"errCode\":0}"));
  CUploadStationStockTask task(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(task), 0u);
  const auto requests = env_.RequestsTo("/stock/upload");
  ASSERT_EQ(requests.size(), 3u);
  std::vector<unsigned> counts;
  for (const auto& request : requests) {
    const Json::Value body = MasterEnv::Body(request);
    EXPECT_EQ(body["stationGuid"].asString(), "S-1");
    EXPECT_EQ(body["count"].asUInt(), body["products"].size());
    counts.push_back(body["products"].size());
  }
  EXPECT_EQ(counts, (std::vector<unsigned>{20, 20, 5}));
  EXPECT_EQ(MasterEnv::Body(requests[0])["products"][0], MasterEnv::Parse("{\"guid\":\"P-1\",\"stock\":10}"));
  EXPECT_TRUE(env_.Logged(L"商品库存上传完成。"));
}

// The queued reset is used before the default reply, so the first attempt loses its answer and the
// second gets one. The two bodies must be equal: the repeat is the same page and does not move on
// to other products.
TEST_F(StockTest, UploadPageWhoseReplyIsLostIsSentOnceMore) {
  env_.Cloud().Queue("POST", "/stock/upload", ScriptedReply::Reset());
  env_.Cloud().SetDefault("POST", "/stock/upload", ScriptedReply::Ok("{\"errCode\":0}"));
  CUploadStationStockTask task(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(task), 0u);
  const auto requests = env_.RequestsTo("/stock/upload");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body, requests[1].body);

  // Lost twice: the page has failed.
  env_.Cloud().ClearRequests();
  // Two resets use up both attempts. The default reply would answer a third one, so a count of 2
  // proves that the task gives up, with 15 and the page's offset in the log.
  env_.Cloud().Queue("POST", "/stock/upload", ScriptedReply::Reset());
  env_.Cloud().Queue("POST", "/stock/upload", ScriptedReply::Reset());
  CUploadStationStockTask lost(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(lost), 15u);
  EXPECT_EQ(env_.RequestsTo("/stock/upload").size(), 2u);
  EXPECT_TRUE(env_.Logged(L"库存上传失败(offset=0)"));
}

// With no products there is no page to send, not even an empty one, and the task still ends with
// its normal completion line.
TEST_F(StockTest, UploadWithoutProductsSendsNothing) {
  EXPECT_EQ(env_.Data().ExecSQL(L"DELETE FROM pelkProduct"), 0u);
  CUploadStationStockTask task(env_.bid, env_.uid, sid_);
  EXPECT_EQ(env_.Run(task), 0u);
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
  EXPECT_TRUE(env_.Logged(L"商品库存上传完成。"));
}

}  // namespace
}  // namespace pelk::synctest
