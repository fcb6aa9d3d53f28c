// A member's price and a region's stock: the form fields asked, the answers
// read into the task only, and the product service's calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/records/customer.h"
#include "sync/calls/service_call.h"
#include "sync/catalogue/catalogue_columns.h"
#include "sync/catalogue/price_stock_tasks.h"
#include "sync/catalogue/product_sync_manager.h"
#include "sync/tests/catalogue_fixture.h"
#include "testing/fake_cloud/catalogue_generator.h"
#include "transfer/transfer_manager.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// The rid is the member's id in the cloud, with 0 for a member the cloud has not numbered. The
// returned id is the till's own.
UINT AddMember(CatalogueEnv& env, UINT rid) {
  CCustomer member;
  member.bcBusinessId = env.bid;
  member.bcDisplay = L"老王";
  member.rid = rid;
  member.m_ullMask = CustomerCol::bcBusinessId | CustomerCol::bcDisplay | CustomerCol::rid;
  EXPECT_EQ(env.Data().AddCustomer(member), 0u);
  return member.id;
}

// Gives the product the cloud id 321, which the requests must carry instead of the local id
// returned here. The update has no condition and sets the rid of every product, so add further
// products afterwards.
UINT AddCloudProduct(CatalogueEnv& env) {
  const UINT pid = env.AddProduct(L"PG", L"p", 100, 0);
  EXPECT_EQ(env.Data().ExecSQL(L"UPDATE pelkProduct SET rid=321"), 0u);
  return pid;
}

struct FieldCase {
  const char* name;
  int member;  // 0 none, 1 with cloud id 77, 2 without cloud id
  const wchar_t* region;
  std::vector<std::string> fields;  // "name=value" in the order sent
};

// Each case runs the task once against a bare success reply, since only the request matters here.
class PriceStockFieldsTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(PriceStockFieldsTest, FormAsksOnlyWhatIsGiven) {
  const FieldCase& c = GetParam();
  CatalogueEnv env;
  const UINT pid = AddCloudProduct(env);
  // A local id of 0 stands for no member, which differs from a member whose cloud id is 0.
  const UINT cid = c.member == 0 ? 0 : AddMember(env, c.member == 1 ? 77 : 0);
  env.Cloud().SetDefault("POST", "/product/gps", ScriptedReply::Ok("{\"errCode\":0}"));
  CGetPriceAndStockTask task(env.bid, env.uid, pid, cid, c.region);
  ASSERT_EQ(env.Run(task), 0u) << c.name;
  const auto sent = env.RequestsTo("/product/gps");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> fields;
  for (const auto& field : sent[0].fields)
    if (field.name != "submit") fields.push_back(field.name + "=" + field.value);  // the form's own
  // Comparing whole lists checks the order and also catches any extra field.
  EXPECT_EQ(fields, c.fields) << c.name;
}

// A null region behaves like an empty one: neither region nor qstock is sent. A member adds cid
// and qprice, even without a cloud id, when cid goes out as 0.
INSTANTIATE_TEST_SUITE_P(
    Questions, PriceStockFieldsTest,
    ::testing::Values(
        FieldCase{"product only", 0, L"", {"pid=321"}}, FieldCase{"null region", 0, nullptr, {"pid=321"}},
        FieldCase{
            "member and region", 1, L"浙江", {"pid=321", "cid=77", "qprice=1", "region=浙江", "qstock=1"}},
        FieldCase{"member without cloud id", 2, L"", {"pid=321", "cid=0", "qprice=1"}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
      // GoogleTest allows no spaces in test names, so "null region" becomes "null_region". The
      // cast to unsigned char is needed because isalnum is undefined for negative values.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// The cloud's name 王先生 differs from the stored 老王, so a write to the member row would show.
TEST(PriceStockTest, AnswersStayInTheTaskAndTheMemberRowIsUntouched) {
  CatalogueEnv env;
  const UINT pid = AddCloudProduct(env);
  const UINT cid = AddMember(env, 77);
  env.Cloud().SetDefault(
      "POST", "/product/gps",
      ScriptedReply::Ok(R"({"errCode":0,"price":{"name":"王先生","vip":"金卡","point":12,"price":880},)"
                        R"("stock":{"address":"仓库一","stock":5}})"));
  // With 0 as the second argument the call does not wait, so the outcome is announced through this
  // notification instead.
  CTransferNotify notify(env.Transfer().NoticeKind(), 3, 0, 0);
  CString error;
  CGetPriceAndStockTask task(env.bid, env.uid, pid, cid, L"浙江");
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, &notify, L"get stock"), 0u);
  // The return value above covers only the start of the call. The answers may be read once both
  // notices have arrived.
  ASSERT_TRUE(WaitFor([&] { return env.Transfer().Notices().Count() >= 2; }, 5000));
  // The manager's own task holds the answers, not the local one, which serves only to find it by
  // guid. The cast gives null if the task is gone or of another type.
  auto* done = dynamic_cast<CGetPriceAndStockTask*>(env.Transfer().Manager().GetTransferTask(task.ftGuid));
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->GetResult(), 0u);
  EXPECT_EQ(done->m_pid, pid);
  EXPECT_EQ(done->m_nVipPrice, 880u);
  EXPECT_EQ(done->m_nStock, 5u);
  EXPECT_EQ(done->m_strAddress, CString(L"仓库一"));
  EXPECT_EQ(done->m_customer.bcDisplay, CString(L"王先生"));
  EXPECT_EQ(done->m_customer.bcClass, CString(L"金卡"));
  EXPECT_EQ(done->m_customer.bcPoint, 12);
  // The mask lists exactly the member fields the reply carried, so a reader can tell them from
  // untouched defaults.
  EXPECT_EQ(done->m_customer.m_ullMask, CustomerCol::bcDisplay | CustomerCol::bcClass | CustomerCol::bcPoint);
  // Comes after the last use of done, which must not be touched once the manager has dropped the
  // task.
  env.Transfer().Manager().DeleteTransferTask(task.ftGuid);

  CCustomer member;
  member.id = cid;
  member.m_ullMask = CustomerCol::bcDisplay;
  member.m_ullWhere = CustomerCol::id;
  ASSERT_EQ(env.Data().GetCustomer(member), 0u);
  EXPECT_EQ(member.bcDisplay, CString(L"老王"));
}

TEST(PriceStockTest, ServiceCallsInTheWaitForm) {
  CatalogueEnv env;
  const UINT pid = AddCloudProduct(env);
  CProductSyncManager products;
  // Constructing the service makes it the shared instance.
  ASSERT_EQ(CProductSyncManager::GetInstance(), &products);
  env.Cloud().Queue("POST", "/product/gps", ScriptedReply::Ok(R"({"errCode":0})"));
  // Replies are used in the order queued: the plain success answers the stock call, the error the
  // price call.
  env.Cloud().Queue("POST", "/product/gps", ScriptedReply::Ok(pelk::testing::CloudErrorBody(10001, "不行")));
  CString error;
  EXPECT_EQ(products.GetRegionStock(env.uid, pid, L"浙江", 1, error, nullptr), 0u);
  // The cloud's code 10001 reaches the caller as result 7, while the original code stays readable
  // in the text and the log.
  EXPECT_EQ(products.GetVipPrice(env.uid, pid, 0, 1, error, nullptr), 7u);
  EXPECT_EQ(error, CString(L"[10001]不行"));
  EXPECT_TRUE(env.Logged(L"查询失败:[10001]不行"));
  // A product the till does not have: the data model's code, nothing asked.
  EXPECT_EQ(products.GetVipPrice(env.uid, pid + 1, 0, 1, error, nullptr), 5u);
  // Still two requests after three calls, so the unknown product was stopped before sending.
  EXPECT_EQ(env.RequestsTo("/product/gps").size(), 2u);
}

// A plain SyncEnv has no business set up. Each service call must then give 6 before a transfer row
// is written, so nothing is left to be sent later.
TEST(PriceStockTest, NoBusinessGivesSix) {
  SyncEnv env;
  CProductSyncManager products;
  CString error;
  EXPECT_EQ(products.GetVipPrice(1, 1, 1, 1, error, nullptr), 6u);
  EXPECT_EQ(products.GetRegionStock(1, 1, L"r", 1, error, nullptr), 6u);
  EXPECT_EQ(products.ConfirmReceiveStock(1, 1, 1, 1, error, nullptr), 6u);
  EXPECT_TRUE(env.Transfer().Rows().empty());
}

}  // namespace
}  // namespace pelk::synctest
