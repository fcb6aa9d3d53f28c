/*
 * Builds and tears down the surroundings a sync test runs in, and gives tests short ways to seed
 * and read back user and business rows. The constructor points the configured base address at the
 * fake cloud before the sync manager starts, and the destructor stops the transfer workers before
 * the managers they use go away. The row helpers report database errors as test failures and carry
 * on, so a test can go on running with incomplete data.
 */
#include "sync/tests/sync_test_env.h"

#include <gtest/gtest.h>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_records.h"
#include "data/credentials/secret_values.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "sync/master/record_columns.h"

namespace pelk::synctest {

SyncEnv::SyncEnv(pelk::datatest::Backend backend) : transfer_(backend) {
  // The fake cloud is shared by all tests in the program. Clearing comes before CloudAuth is
  // attached, so that nothing it sets up is wiped.
  Cloud().ClearRoutes();
  Cloud().ClearRequests();
  auth_ = std::make_unique<CloudAuth>(Cloud());
  transfer_.DataEnv().Config().SetStr(INI_PELKUN_SYNC_BASEURL,
                                      pelk::transfertest::Wide(Cloud().HttpBase() + "/"));
  runtime_ = std::make_unique<CRuntimeManager>();
  orders_ = std::make_unique<COrderManager>();  // the order book the tasks store through
  sync_ = std::make_unique<CSyncManager>();
  // A constructor cannot return an error, so a failed start is recorded as a test failure and the
  // object is still built.
  EXPECT_EQ(sync_->Initialize(), 0u);
  EXPECT_EQ(sync_->Startup(), 0u);
}

// Takes things down in the reverse order of their creation. The members' own destructors then find
// these pointers empty, and transfer_, declared first, goes last.
SyncEnv::~SyncEnv() {
  transfer_.StopManager();  // no worker outlives the managers it calls
  sync_->Shutdown();
  sync_->Cleanup();
  sync_.reset();
  orders_.reset();
  runtime_.reset();
  Cloud().ClearRoutes();
}

UINT SyncEnv::AddUser(const wchar_t* name, const wchar_t* accessPwd, const wchar_t* token, int expired,
                      UINT bid, const wchar_t* guid) {
  CUser user;
  user.uBusinessId = bid;
  user.uUsername = name;
  user.uGuid = guid;
  user.uAccessPwd = accessPwd;
  user.uAccessToken = token;
  user.uIsExpired = expired;
  // Every column but the id is written. The id is read back from the record after the insert.
  user.m_ullMask = UserCol::kAll & ~UserCol::id;
  EXPECT_EQ(PelkAddUserWithSecret(Data(), user), 0u);
  return user.id;
}

// The where mask selects by id and the column mask asks for the whole row. If the row is missing,
// the test fails but still gets a record holding the id.
CUser SyncEnv::User(UINT id) {
  CUser user;
  user.id = id;
  user.m_ullMask = UserCol::kAll;
  user.m_ullWhere = UserCol::id;
  EXPECT_EQ(Data().GetUser(user), 0u) << "user " << id;
  return user;
}

CString SyncEnv::StoredBusinessPassword(UINT bid) {
  CString value;
  PelkGetSecret(PelkBusinessSecretName(bid), value);
  return value;
}

CString SyncEnv::StoredUserPassword(UINT uid) {
  CString value;
  PelkGetUserSecret(uid, value);
  return value;
}

// Rows come back in id order, so tests can index into the result. If the query cannot be started,
// the list is empty.
std::vector<CUser> SyncEnv::Users() {
  std::vector<CUser> users;
  CUser filter;
  filter.m_ullMask = UserCol::kAll;
  CDBSmartQuery* query = Data().StartGetUser(filter, 0, 0, nullptr, UserCol::id, 1);
  CUser row;
  row.m_ullMask = UserCol::kAll;
  while (query && Data().GetNextUser(query, row)) users.push_back(row);
  if (query) Data().EndQuery(query);
  return users;
}

std::vector<CBusiness> SyncEnv::Businesses() {
  std::vector<CBusiness> rows;
  CBusiness filter;
  filter.m_ullMask = 0x3FFF;
  CDBSmartQuery* query = Data().StartGetBusiness(filter, 0, 0, nullptr, BusinessCol::id, 1);
  CBusiness row;
  row.m_ullMask = 0x3FFF;
  while (query && Data().GetNextBusiness(query, row)) rows.push_back(row);
  if (query) Data().EndQuery(query);
  return rows;
}

// Adding the row does not make it current. The setting does that, and it refers to the business by
// its username, not its id.
UINT SyncEnv::AddCurrentBusiness(const wchar_t* name, UINT uid) {
  CBusiness business;
  business.bUsername = name;
  business.bUid = uid;
  business.m_ullMask = BusinessCol::bUsername | BusinessCol::bUid;
  EXPECT_EQ(Data().AddBusiness(business), 0u);
  EXPECT_EQ(Data().SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, name), 0u);
  return business.id;
}

bool SyncEnv::WaitNoTasks(int ms) {
  return WaitFor([this] { return transfer_.Manager().GetAllTransferTask().empty(); }, ms);
}

}  // namespace pelk::synctest
