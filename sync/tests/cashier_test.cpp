// Cashier tasks: the set body by field mask, the full reader (UTC sync time,
// templates, stations that are not known here), the list, and the till's
// own cashier read again after the cloud changed it.
#include <gtest/gtest.h>

#include "data/credentials/secret_records.h"

#include <set>
#include <string>

#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/print_template.h"
#include "data/records/station.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "sync/master/cashier_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// The set body and the get answer are both checked against this one instant, so a conversion
// through local time would show up on a machine whose zone is not UTC.
constexpr LONGLONG kEightUtc = 1704182400;  // 2024-01-02 08:00:00 UTC

// Stores one station "SG1" and one cashier "CG1" that belongs to it, and keeps their row ids in
// sid and cid. It holds env by reference, so the environment has to be declared before the world
// and outlive it.
struct CashierWorld {
  explicit CashierWorld(MasterEnv& env) : env(env) {
    // The station goes in first because InitCashier needs its row id, which is read from the
    // record after the insert.
    CStation station;
    station.InitStation(env.bid);
    station.sGuid = L"SG1";
    station.sDisplay = L"门店一";
    EXPECT_EQ(env.Data().AddStation(station), 0u);
    sid = station.id;
    CCashier cashier;
    cashier.InitCashier(env.bid, sid);
    cashier.cGuid = L"CG1";
    cashier.cName = L"一号台";
    cashier.cSyncTime = kEightUtc;
    cashier.cCustomSync = 1;
    cashier.cCustomBillPrint = 1;
    cashier.cCustomRechargeBill = 0;
    EXPECT_EQ(env.Data().AddCashier(cashier), 0u);
    cid = cashier.id;
  }

  // The mask has every bit from 1 to 20 but not bit 0, the id column, so the id comes from the
  // insert and is then read from the record. Compare 0x1FFFFF, used below to read a whole
  // template.
  UINT AddTemplate(const wchar_t* guid) {
    CPrintTemplate pt;
    pt.ptGuid = guid;
    pt.ptName = L"bill";
    pt.m_ullMask = 0x1FFFFE;
    EXPECT_EQ(env.Data().AddPrintTemplate(pt), 0u);
    return pt.id;
  }

  // Points the cashier at two template rows. The ids are not checked here, which lets a test name
  // templates that do not exist.
  void SetTemplates(UINT bill, UINT recharge) {
    CCashier cashier;
    cashier.id = cid;
    cashier.cPrintBillTemplateId = bill;
    cashier.cRechargeBillTemplateId = recharge;
    // Only the two template columns are written. The rest of this fresh record holds defaults, and
    // a wider mask would overwrite the stored GUID and name that the tests look for later.
    cashier.m_ullMask = 0x80 | 0x200;
    cashier.m_ullWhere = 0x1;
    EXPECT_EQ(env.Data().SetCashier(cashier), 0u);
  }

  // Reads the row anew from the database on each call, so a test sees what the task stored and not
  // a record it filled itself.
  CCashier Cashier(UINT id) {
    CCashier cashier;
    cashier.id = id;
    cashier.m_ullMask = CashierCol::kAll;
    cashier.m_ullWhere = CashierCol::id;
    EXPECT_EQ(env.Data().GetCashier(cashier), 0u);
    return cashier;
  }

  MasterEnv& env;
  UINT sid = 0;
  UINT cid = 0;
};

// One field mask handed to the set task, whether the cashier's two template ids lead to real rows,
// and the exact member names the request body must then have.
struct SetBodyCase {
  ULONGLONG fset;
  bool templates;
  std::set<std::string> keys;
};

class SetBodyTest : public ::testing::TestWithParam<SetBodyCase> {};

TEST_P(SetBodyTest, MembersFollowTheFieldMask) {
  const SetBodyCase& c = GetParam();
  MasterEnv env;
  // The two AddTemplate arguments below may be evaluated in either order. That does no harm, since
  // both templates carry the name "bill" and the checks use nothing else of them.
  CashierWorld world(env);
  // Missing templates are named by ids no row has.
  world.SetTemplates(c.templates ? world.AddTemplate(L"T1") : 901,
                     c.templates ? world.AddTemplate(L"T2") : 902);
  env.Cloud().SetDefault("POST", "/cashier/set", ScriptedReply::Ok("{\"errCode\":0}"));

  CSetCashierTask task(env.bid, env.uid, world.cid, c.fset);
  ASSERT_EQ(env.Run(task), 0u);
  const auto sent = env.RequestsTo("/cashier/set");
  ASSERT_EQ(sent.size(), 1u);
  const Json::Value body = MasterEnv::Body(sent[0]);
  const std::vector<std::string> names = body.getMemberNames();
  // Comparing whole sets fails on an extra member as well as on a missing one. The guid is part of
  // every expected set, even for mask 0, because it tells the cloud which cashier is meant.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), c.keys) << std::hex << c.fset;
  EXPECT_EQ(body["guid"].asString(), "CG1");
  if (body.isMember("sguid")) {
    EXPECT_EQ(body["sguid"].asString(), "SG1");
  }
  if (body.isMember("syncTime")) {
    EXPECT_EQ(body["syncTime"].asString(), "2024-01-02 08:00:00");
  }
  if (body.isMember("printBillTemplate")) {
    EXPECT_EQ(body["printBillTemplate"]["name"].asString(), "bill");
  }
}

// One bit can bring several members: 0x10500 has three bits set (0x10000, 0x400 and 0x100) but
// gives seven members besides guid. With template ids that no row has, the two template objects
// are left out, five remain, and the task still succeeds.
INSTANTIATE_TEST_SUITE_P(
    Masks, SetBodyTest,
    ::testing::Values(SetBodyCase{0, true, {"guid"}}, SetBodyCase{0x28, true, {"guid", "name", "sguid"}},
                      SetBodyCase{0x10500,
                                  true,
                                  {"guid", "customSync", "syncTime", "autoSync", "customBillPrint",
                                   "printBillTemplate", "customRechargeBill", "rechargeBillTemplate"}},
                      SetBodyCase{0x10500,
                                  false,
                                  {"guid", "customSync", "syncTime", "autoSync", "customBillPrint",
                                   "customRechargeBill"}}));

// The station GUID matches no local station, and the template carries a bid of its own. The test
// expects the first to change nothing and the second to give way to env.bid.
const char kCashierReply[] =
    "{\"errCode\":0,\"cashier\":{\"id\":88,\"guid\":\"CG1\",\"sguid\":\"not-here\",\"name\":\"新名\",\"pwd\":"
    "\"p1\","
    "\"enableProductMang\":1,\"syncTime\":\"2024-01-02 08:00:00\",\"customBillPrint\":0,"
    "\"online\":{\"msgNumber\":\"M7\",\"loginMsvr\":1},"
    "\"printBillTemplate\":{\"guid\":\"T9\",\"bid\":3,\"name\":\"票据\",\"barcodePen\":\"0.5\"}}}";

TEST(CashierTest, GetStoresTheAnswerTwiceIntoTheSameTemplateAndRefreshesTheTillsCashier) {
  MasterEnv env;
  CashierWorld world(env);
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  ASSERT_NE(runtime, nullptr);
  // The runtime finds its current cashier through this GUID, so it must be set before the first
  // GetCashier call.
  env.Transfer().DataEnv().Config().SetStr(INI_CASHIER_GUID, L"CG1");  // the till's own cashier
  ASSERT_NE(runtime->GetCashier(), nullptr);
  // Reading the old name here makes the runtime hold the cashier before the task runs. The check
  // for the new name at the end then proves that it was read again.
  ASSERT_EQ(runtime->GetCashier()->cName, CString(L"一号台"));
  env.Cloud().SetDefault("POST", "/cashier/get", ScriptedReply::Ok(kCashierReply));

  // Remembers the template row made by the first run. The second run must find that row by its
  // GUID instead of adding another.
  UINT templateId = 0;
  for (int run = 0; run < 2; ++run) {
    CGetCashierTask task(env.bid, env.uid, world.cid);
    ASSERT_EQ(env.Run(task), 0u) << run;
    const CCashier stored = world.Cashier(world.cid);
    EXPECT_EQ(stored.cName, CString(L"新名"));
    EXPECT_EQ(stored.cRid, 88u);
    EXPECT_EQ(stored.cStationId, world.sid);  // the unknown station changes nothing
    EXPECT_EQ(stored.cSyncTime, kEightUtc);   // read as UTC
    EXPECT_EQ(stored.cPassword, CString(L"")) << "kept in the credential store";
    CString password;
    // The password must leave the cashier row empty and be readable from the credential store
    // under the local row id, not the cloud id 88.
    EXPECT_EQ(PelkGetCashierSecret(world.cid, password), 0u);
    EXPECT_EQ(password, CString(L"p1"));
    EXPECT_EQ(stored.cEnableProductMan, 1);
    EXPECT_EQ(stored.cAutoPrintCustomerPayBill, 0);  // follows "customBillPrint"
    EXPECT_EQ(stored.cMsgNumber, CString(L"M7"));
    EXPECT_EQ(stored.cUpdated, 1);
    ASSERT_NE(stored.cPrintBillTemplateId, 0u);
    if (run == 0) templateId = stored.cPrintBillTemplateId;
    EXPECT_EQ(stored.cPrintBillTemplateId, templateId) << "the second answer updates the same template";
  }
  CPrintTemplate pt;
  pt.id = templateId;
  pt.m_ullMask = 0x1FFFFF;
  pt.m_ullWhere = 0x1;
  ASSERT_EQ(env.Data().GetPrintTemplate(pt), 0u);
  EXPECT_EQ(pt.ptBusinessId, env.bid);
  EXPECT_FLOAT_EQ(pt.ptBarcodePen, 0.5f);
  // Counting all templates catches a duplicate row that the comparison of ids alone could miss.
  // Two answers with the same template GUID must leave one row.
  LONG count = 0;
  CPrintTemplate all;
  ASSERT_EQ(env.Data().GetPrintTemplateCount(all, nullptr, count), 0u);
  EXPECT_EQ(count, 1);
  ASSERT_NE(runtime->GetCashier(), nullptr);
  EXPECT_EQ(runtime->GetCashier()->cName, CString(L"新名"));
  EXPECT_TRUE(env.Logged(L"收银台信息更新完成。"));
}

TEST(CashierTest, GetRefusesACashierWithoutGuid) {
  MasterEnv env;
  CashierWorld world(env);
  CCashier cashier;
  cashier.id = world.cid;
  cashier.cGuid = L"";
  // Bit 0x10 selects the GUID column, so the stored GUID is blanked and the rest of the row stays.
  cashier.m_ullMask = 0x10;
  cashier.m_ullWhere = 0x1;
  ASSERT_EQ(env.Data().SetCashier(cashier), 0u);
  CGetCashierTask task(env.bid, env.uid, world.cid);
  CString error;
  // The check comes before any traffic: the task ends with 6 and its message, and the fake cloud
  // has counted no request.
  EXPECT_EQ(env.Run(task, &error), 6u);
  EXPECT_EQ(error, CString(L"无效的收银台GUID"));
  EXPECT_EQ(env.Cloud().RequestCount(), 0u);
}

TEST(CashierTest, ListStoresKnownStationsOnlyAndThenKeepsTheMark) {
  MasterEnv env;
  CashierWorld world(env);
  // A starting mark that differs from the answer's fromDate of 900 shows whether the task moved
  // it.
  env.SetMark(SETTING_SYNC_CASHIER_LAST_UPDATED, 5);
  // Three elements, three outcomes: CG1 exists and is renamed, CG2 is new at a known station and
  // is added, CG3 names an unknown station and is not stored.
  env.Cloud().SetDefault(
      "POST", "/cashier/list",
      ScriptedReply::Ok("{\"errCode\":0,\"fromDate\":900,\"total\":3,\"pageSize\":20,\"page\":1,\"return\":3,"
                        "\"cashiers\":[{\"id\":1,\"guid\":\"CG1\",\"sguid\":\"SG1\",\"name\":\"改名\"},"
                        "{\"id\":2,\"guid\":\"CG2\",\"sguid\":\"SG1\",\"name\":\"二号\"},"
                        "{\"id\":3,\"guid\":\"CG3\",\"sguid\":\"not-here\",\"name\":\"三号\"}]}"));
  CListCashierTask task(env.bid, env.uid);
  EXPECT_EQ(env.Run(task), 5u);  // the last element's look-up
  EXPECT_EQ(world.Cashier(world.cid).cName, CString(L"改名"));
  LONG count = 0;
  CCashier all;
  ASSERT_EQ(env.Data().GetCashierCount(all, nullptr, count), 0u);
  // CG1 and CG2 make two rows. The failed look-up for CG3 does not undo the elements before it,
  // but it does keep the mark at 5 instead of 900.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(env.Mark(SETTING_SYNC_CASHIER_LAST_UPDATED), 5);
}

}  // namespace
}  // namespace pelk::synctest
