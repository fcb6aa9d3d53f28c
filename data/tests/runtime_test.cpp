// The runtime context: loading, replacing and failing to replace the
// current business, station, cashier and salesperson.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "data/runtime_manager.h"
#include "data/tests/data_test_env.h"

using pelk::datatest::DataEnv;

namespace {

// Stores one business, one station, one cashier and two users before each test and keeps their
// ids, so the tests can compare what the runtime context holds with known rows. Nothing is loaded
// into runtime_ here: each test starts without a current record and chooses by id, stored account
// name or configured GUID what to load.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configured station name matches the sName stored below, which is how the runtime finds
    // its station when no id is given.
    ASSERT_EQ(0u, env_.Open(pelk::datatest::kSqlite, "[station]\nname=front\n"));
    CDataManager& data = env_.Data();
    CBusiness business;
    business.bUsername = L"shop";
    business.bName = L"Shop";
    // The id is left out of the columns written; AddBusiness fills it into the record, and it is
    // read back just below. The station and the cashier need that id, so the order of these
    // inserts matters.
    business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
    ASSERT_EQ(0u, data.AddBusiness(business));
    business_ = business.id;
    CStation station;
    station.InitStation(business_);
    station.sName = L"front";
    ASSERT_EQ(0u, data.AddStation(station));
    station_ = station.id;
    CCashier cashier;
    cashier.InitCashier(business_, station_);
    cashier.cName = L"till-1";
    ASSERT_EQ(0u, data.AddCashier(cashier));
    cashier_ = cashier.id;
    guid_ = cashier.cGuid;
    // users_[0] is ann and users_[1] is bob. Username and first name are the same text, so a
    // record's id tells which name must go with it.
    for (LPCTSTR name : {L"ann", L"bob"}) {
      CUser user;
      user.uBusinessId = business_;
      user.uUsername = name;
      user.uFirstName = name;
      user.m_ullMask = UserCol::kAll & ~UserCol::id;
      ASSERT_EQ(0u, data.AddUser(user));
      users_.push_back(user.id);
    }
  }

  // Declared before runtime_ and therefore destroyed after it, so the database outlives the
  // context that loads from it.
  DataEnv env_;
  CRuntimeManager runtime_;
  UINT business_ = 0, station_ = 0, cashier_ = 0;
  CString guid_;
  std::vector<UINT> users_;
};

TEST_F(RuntimeTest, LoadsFromSettingsAndConfiguration) {
  EXPECT_EQ(nullptr, runtime_.GetBusiness());  // no business account stored yet
  ASSERT_EQ(0u, env_.Data().SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, L"shop"));
  // The same call that returned null above now loads the business: a failed look-up is not
  // remembered.
  ASSERT_NE(nullptr, runtime_.GetBusiness());
  EXPECT_EQ(business_, runtime_.GetBusinessId());
  EXPECT_EQ(station_, runtime_.GetStationId());

  EXPECT_EQ(nullptr, runtime_.GetCashier());  // no cashier GUID configured
  ASSERT_EQ(0u, env_.Config().SetStr(INI_CASHIER_GUID, guid_));
  // With 0 the call only reports the cashier held, which is still none although the GUID is now
  // configured; with 1 it loads the cashier first.
  EXPECT_EQ(0u, runtime_.GetCashierId(0));
  EXPECT_EQ(cashier_, runtime_.GetCashierId(1));
  EXPECT_EQ(1, runtime_.IsCashier(cashier_));
  EXPECT_EQ(1, runtime_.GetCashier()->cAutoSync);
}

TEST_F(RuntimeTest, FailedReplacementKeepsTheCurrentRecordWhole) {
  ASSERT_EQ(0u, runtime_.SetBusinessId(business_));
  ASSERT_EQ(0u, runtime_.SetStationId(station_));
  ASSERT_EQ(0u, runtime_.SetCashierId(cashier_));
  ASSERT_EQ(0u, runtime_.SetSalerId(users_[0]));

  // No row has id 999, so each call returns 5. The checks below read both the id and a name, to
  // catch a record that was emptied or partly overwritten before the look-up failed.
  EXPECT_EQ(5u, runtime_.SetBusinessId(999));
  EXPECT_EQ(5u, runtime_.SetStationId(999));
  EXPECT_EQ(5u, runtime_.SetCashierId(999));
  EXPECT_EQ(5u, runtime_.SetSalerId(999));

  EXPECT_EQ(business_, runtime_.GetBusinessId());
  EXPECT_EQ(CString(L"Shop"), runtime_.GetBusiness()->bName);
  EXPECT_EQ(station_, runtime_.GetStationId());
  EXPECT_EQ(CString(L"front"), runtime_.GetStation()->sName);
  // Asked with 0, so that a fresh load cannot hide a cashier lost by the failed call.
  EXPECT_EQ(cashier_, runtime_.GetCashierId(0));
  EXPECT_EQ(CString(L"till-1"), runtime_.GetCashier()->cName);
  EXPECT_EQ(users_[0], runtime_.GetSalerId());
  EXPECT_EQ(CString(L"ann"), runtime_.GetSaler()->uUsername);
}

TEST_F(RuntimeTest, SalespersonLogInAndOut) {
  EXPECT_EQ(0u, runtime_.GetSalerId());
  ASSERT_EQ(0u, runtime_.SetSalerId(users_[1]));
  EXPECT_EQ(CString(L"bob"), runtime_.GetSaler()->GetDisplay());
  // Id 0 is a log-out and succeeds, unlike an unknown id. GetSaler then returns an empty record
  // rather than null.
  ASSERT_EQ(0u, runtime_.SetSalerId(0));
  EXPECT_EQ(0u, runtime_.GetSalerId());
  ASSERT_NE(nullptr, runtime_.GetSaler());
  EXPECT_TRUE(runtime_.GetSaler()->uUsername.IsEmpty());
}

// The main window reads the session again (a new log-in, a log-out, the
// settings closed): a record changed in the database since is read again,
// also for the id or the name already held.
TEST_F(RuntimeTest, LoadingTheRecordHeldReadsItAgain) {
  // LoadBusiness and LoadCashier take no argument: they find their rows through this account name
  // and this GUID.
  ASSERT_EQ(0u, env_.Data().SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, L"shop"));
  ASSERT_EQ(0u, env_.Config().SetStr(INI_CASHIER_GUID, guid_));
  CDataManager& data = env_.Data();
  const struct {
    const char* name;
    std::function<DWORD()> load;
    std::function<DWORD(LPCTSTR)> rename;
    std::function<CString()> current;
  } cases[] = {
      {"business by id", [&] { return runtime_.SetBusinessId(business_); },
       [&](LPCTSTR text) {
         CBusiness b;
         b.id = business_;
         b.bName = text;
         // m_ullMask picks the column to write and m_ullWhere the column that selects the row, so
         // only bName of this one business changes. The other renames work the same way.
         b.m_ullMask = BusinessCol::bName;
         b.m_ullWhere = BusinessCol::id;
         return data.SetBusiness(b);
       },
       [&] { return runtime_.GetBusiness()->bName; }},
      {"business by account", [&] { return runtime_.LoadBusiness(); }, nullptr, nullptr},
      {"station by id", [&] { return runtime_.SetStationId(station_); },
       [&](LPCTSTR text) {
         CStation st;
         st.id = station_;
         // The display text is changed and not sName, because the next case finds the station by
         // its name "front".
         st.sDisplay = text;
         st.m_ullMask = StationCol::sDisplay;
         st.m_ullWhere = StationCol::id;
         return data.SetStation(st);
       },
       [&] { return runtime_.GetStation()->sDisplay; }},
      {"station by name", [&] { return runtime_.LoadStation(); }, nullptr, nullptr},
      {"cashier by guid", [&] { return runtime_.LoadCashier(); },
       [&](LPCTSTR text) {
         CCashier c;
         c.id = cashier_;
         c.cName = text;
         c.m_ullMask = CashierCol::cName;
         c.m_ullWhere = CashierCol::id;
         return data.SetCashier(c);
       },
       [&] { return runtime_.GetCashier()->cName; }},
      {"salesperson by id", [&] { return runtime_.SetSalerId(users_[0]); },
       [&](LPCTSTR text) {
         CUser u;
         u.id = users_[0];
         u.uFirstName = text;
         u.m_ullMask = UserCol::uFirstName;
         u.m_ullWhere = UserCol::id;
         return data.SetUser(u);
       },
       [&] { return runtime_.GetSaler()->uFirstName; }},
  };
  // A case without its own rename and read takes the previous case's.
  std::function<DWORD(LPCTSTR)> rename;
  std::function<CString()> current;
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of the rows matters: "station by name" uses the functions of "station by id" just
    // before it.
    if (c.rename) rename = c.rename, current = c.current;
    // The first load makes this the record already held, so the second one has to go back to the
    // database although its key is the same.
    ASSERT_EQ(0u, c.load());
    CString text;
    // The counter gives every case a text of its own, so one left by an earlier case cannot pass.
    // The business loaded by account, for example, holds "renamed 1" and must come back as
    // "renamed 2".
    text.Format(L"renamed %d", ++round);
    ASSERT_EQ(0u, rename(text));
    ASSERT_EQ(0u, c.load());
    EXPECT_EQ(text, current());
  }
}

TEST_F(RuntimeTest, OutdatedCashierIsReadAgainByGuid) {
  ASSERT_EQ(0u, env_.Config().SetStr(INI_CASHIER_GUID, guid_));
  const CCashier* loaded = runtime_.GetCashier();
  ASSERT_NE(nullptr, loaded);
  // A reload that brings nothing new keeps the record it has (no new copy per sync).
  runtime_.SetCashierOutdate();
  EXPECT_EQ(loaded, runtime_.GetCashier());
  CCashier change;
  change.id = cashier_;
  change.cName = L"renamed";
  change.m_ullMask = 0x20;  // cName
  change.m_ullWhere = CashierCol::id;
  ASSERT_EQ(0u, env_.Data().SetCashier(change));
  // A write to the database alone does not reach the record held; it is read again only after
  // SetCashierOutdate.
  EXPECT_EQ(CString(L"till-1"), runtime_.GetCashier()->cName);
  runtime_.SetCashierOutdate();
  EXPECT_EQ(cashier_, runtime_.GetCashierId(1));
  EXPECT_EQ(CString(L"renamed"), runtime_.GetCashier()->cName);
  EXPECT_EQ(CString(L"till-1"), loaded->cName);  // a pointer handed out earlier stays valid
}

TEST_F(RuntimeTest, ReadersNeverSeeAHalfReplacedRecord) {
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop.load()) {
      // The pointer is fetched once, and id and name are read from that same record. Two calls
      // could fall on either side of a replacement and report a mismatch that is not one.
      const CUser* saler = runtime_.GetSaler();
      const UINT id = saler->id;
      const CString name = saler->uUsername;
      // Reads made before the first log-in find neither id and are not counted.
      if ((id == users_[0] && name != L"ann") || (id == users_[1] && name != L"bob")) ++torn;
    }
  });
  // Switches between ann and bob, with a failing replacement after each switch, so the reader
  // meets both kinds of call.
  for (int i = 0; i < 200; ++i) {
    runtime_.SetSalerId(users_[i % 2]);
    runtime_.SetSalerId(999);  // fails
  }
  stop.store(true);
  // The thread uses stop and torn by reference, so it must end before the count is read and the
  // locals go away.
  reader.join();
  EXPECT_EQ(0, torn.load());
}

}  // namespace
