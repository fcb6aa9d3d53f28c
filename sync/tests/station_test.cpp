// Stations: the add body, the answer written back by row id, the station
// list, and the station service's calls for the business's own user.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/data_manager.h"
#include "data/records/station.h"
#include "sync/master/station_sync_manager.h"
#include "sync/master/station_tasks.h"
#include "sync/tests/master_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Name, city, province and package rule get known values, so that a test can tell a column the
// reply has overwritten from one it has left alone.
UINT AddStation(MasterEnv& env, const wchar_t* guid, const wchar_t* display) {
  CStation station;
  station.InitStation(env.bid);
  station.sGuid = guid;
  station.sDisplay = display;
  station.sName = L"name";
  station.sCity = L"city";
  station.sProvince = L"浙江";
  station.sPackageNumberRule = L"rule";
  EXPECT_EQ(env.Data().AddStation(station), 0u);
  return station.id;
}

// Reads by row id, which stays the same when a reply changes the station's GUID.
CStation Station(MasterEnv& env, UINT id) {
  CStation station;
  station.id = id;
  station.m_ullMask = StationCol::kAll;
  station.m_ullWhere = StationCol::id;
  EXPECT_EQ(env.Data().GetStation(station), 0u);
  return station;
}

// Follows one upload in both directions: which user's token and which members go out, and which
// members of the answer reach the row. The reply changes the GUID from SG1 to SG-CLOUD, so the
// answer can be matched to its station only by the local row id.
TEST(StationTest, AddSendsTheStationWithTheBusinessUsersTokenAndWritesBackTheAnswer) {
  MasterEnv env;
  // The business's account user is not the user whose id equals the business id.
  const UINT owner = env.AddUser(L"owner", L"pw", L"owner-token", 0, env.bid);
  ASSERT_NE(owner, env.bid);
  // Points the business at its account user; the mask limits the update to that column. The token
  // expected in the request is found through this link.
  CBusiness business;
  business.id = env.bid;
  business.bUid = owner;
  business.m_ullMask = 0x4;
  business.m_ullWhere = 0x1;
  ASSERT_EQ(env.Data().SetBusiness(business), 0u);
  // The fake cloud has to know this token, or it would have no reason to accept the upload.
  env.Auth().Accept("owner-token");
  const UINT sid = AddStation(env, L"SG1", L"门店一");
  env.Cloud().SetDefault("POST", "/station/add",
                         ScriptedReply::Ok("{\"errCode\":0,\"station\":{\"id\":17,\"guid\":\"SG-CLOUD\","
                                           "\"province\":\"别处\",\"city\":\"\"}}"));

  CString error;
  ASSERT_EQ(CStationSyncManager::AddStation(0, sid, 1, error, nullptr), 0u) << error.GetString();
  const auto sent = env.RequestsTo("/station/add");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(QueryParam(sent[0].query, "access_token"), "owner-token");
  const Json::Value body = MasterEnv::Body(sent[0]);
  const std::set<std::string> expected = {"guid",   "code",   "name",    "display",    "email",
                                          "mobile", "phone",  "country", "province",   "city",
                                          "area",   "street", "address", "postalCode", "packageNumberRule"};
  const std::vector<std::string> names = body.getMemberNames();
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
  // Columns that were not set, such as the street, must still be sent as text and not as null or
  // be left out.
  for (const std::string& key : expected) EXPECT_TRUE(body[key].isString()) << key;
  EXPECT_EQ(body["display"].asString(), "门店一");

  const CStation stored = Station(env, sid);
  EXPECT_EQ(stored.sRid, 17u);
  EXPECT_EQ(stored.sGuid, CString(L"SG-CLOUD"));
  EXPECT_EQ(stored.sProvince, CString(L"浙江"));  // never read from a reply
  EXPECT_EQ(stored.sCity, CString(L"city"));      // an empty text is not written
  EXPECT_EQ(stored.sName, CString(L"name"));
  EXPECT_TRUE(env.Logged(L"门店门店一上传成功。"));
}

// The display text is required. Without it the body cannot be built, and the task ends with 6
// before a request is made.
TEST(StationTest, StationWithoutDisplayIsNotSent) {
  MasterEnv env;
  const UINT sid = AddStation(env, L"SG1", L"");
  CAddStationTask task(env.bid, env.uid, sid);
  CString error;
  EXPECT_EQ(env.Run(task, &error), 6u);
  EXPECT_EQ(error, CString(L"(6)make station content failed"));
  EXPECT_EQ(env.Cloud().RequestCount(), 0u);
}

// The four elements are a known GUID, one without GUID, a new GUID and an empty object. The second
// fails, but SG2 behind it is still stored, so a bad station does not end the page. It does hold
// back the mark, which stays at 5 instead of 900, and the task's result is 0 all the same.
TEST(StationTest, ListAddsNewGuidsUpdatesKnownOnesAndRefusesAStationWithoutGuid) {
  MasterEnv env;
  const UINT known = AddStation(env, L"SG1", L"旧");
  env.SetMark(SETTING_SYNC_STATION_LAST_UPDATED, 5);
  env.Cloud().SetDefault(
      "POST", "/station/list",
      ScriptedReply::Ok(
          "{\"errCode\":0,\"fromDate\":900,\"total\":4,\"pageSize\":20,\"page\":1,\"return\":4,"
          "\"stations\":[{\"id\":70,\"guid\":\"SG1\",\"display\":\"新\"},{\"id\":71,\"name\":\"x\"},"
          "{\"id\":72,\"guid\":\"SG2\",\"display\":\"二\"},{}]}"));
  CListStationTask task(env.bid, env.uid);
  EXPECT_EQ(env.Run(task), 0u);  // the last element wrote nothing, which counts as stored
  const CStation updated = Station(env, known);
  EXPECT_EQ(updated.sRid, 70u);
  EXPECT_EQ(updated.sDisplay, CString(L"新"));
  CStation added;
  added.sGuid = L"SG2";
  added.m_ullMask = StationCol::kAll;
  // Selects by GUID, since the row id of a station added by the list is not known to the test.
  added.m_ullWhere = 0x8;
  ASSERT_EQ(env.Data().GetStation(added), 0u);
  EXPECT_EQ(added.sBusinessId, env.bid);
  EXPECT_EQ(added.sRid, 72u);
  EXPECT_EQ(env.Mark(SETTING_SYNC_STATION_LAST_UPDATED), 5);  // the one without guid failed
  EXPECT_TRUE(env.Logged(L"invalid station rid or guid"));
}

}  // namespace
}  // namespace pelk::synctest
