// Passwords an older version left in the clear move to the credential store
// at start-up; the password settings live there; the remember switch decides
// whether the log-in password is kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_upgrade.h"
#include "data/credentials/secret_values.h"
#include "data/credentials/tests/secret_scan.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/setting.h"
#include "data/records/transfer.h"
#include "data/records/user.h"
#include "data/tests/backend_test.h"
#include "foundation/framework/result_codes.h"

namespace {

using pelk::credtest::ColumnsHolding;
using pelk::credtest::SqliteFilesHold;

// The result code is dropped: for a name that is not stored the value stays empty, and the
// comparison with the expected password fails.
CString Stored(const std::string& name) {
  CString value;
  PelkGetSecret(name, value);
  return value;
}

// Runs on the back end given by GetParam() and keeps the ids of the added rows, from which the
// store names are built.
class SecretMoveTest : public pelk::datatest::BackendTest {
 protected:
  // Rows as an older version wrote them: passwords in the clear.
  void AddClearRows() {
    CBusiness business;
    business.bUsername = L"shop";
    business.bPassword = L"Old-Biz-71";
    // The id is left out of the mask because the database assigns it; AddBusiness puts it into the
    // record, and the rows below refer to it.
    business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
    ASSERT_EQ(Data().AddBusiness(business), 0u);
    bid_ = business.id;
    CUser user;
    user.uBusinessId = bid_;
    user.uUsername = L"clerk";
    user.uAccessPwd = L"Old-User-72";
    user.m_ullMask = UserCol::kAll & ~UserCol::id;
    ASSERT_EQ(Data().AddUser(user), 0u);
    uid_ = user.id;
    CCashier cashier;
    cashier.cBusinessId = bid_;
    cashier.cStationId = 1;
    cashier.cName = L"till";
    cashier.cGuid = L"CG1";
    cashier.cPassword = L"Old-Cashier-75";
    cashier.m_ullMask = CashierCol::kAll & ~CashierCol::id;
    ASSERT_EQ(Data().AddCashier(cashier), 0u);
    cid_ = cashier.id;
    CTransfer ftp;  // a queued FTP upload with its account
    ftp.ftBusinessId = bid_;
    ftp.ftUserId = uid_;
    ftp.ftGuid = L"FT1";
    ftp.ftProtocol = L"FTP";
    ftp.ftUser = L"shop";
    ftp.ftPwd = L"Old-Ftp-76";
    ftp.m_ullMask = TransferCol::kAll & ~TransferCol::id;
    ASSERT_EQ(Data().AddTransfer(ftp), 0u);
    // Added as a plain row, since SetSettingStr would send this password to the store and leave
    // nothing to move.
    AddSetting(L"login", L"LoginPwd", 3, L"Old-Login-73");
    AddSetting(L"list", L"width", 0, L"Old-Width-74");  // not a password: stays
  }

  void AddSetting(LPCTSTR section, LPCTSTR key, UINT cid, LPCTSTR value) {
    CSetting setting;
    setting.cid = cid;
    setting.sSection = section;
    setting.sName = key;
    setting.sType = L"string";
    setting.sValue = value;
    setting.m_ullMask = SettingCol::kAll & ~SettingCol::id;
    ASSERT_EQ(Data().AddSetting(setting), 0u);
  }

  // Checks each password from both sides, gone from the database and present in the store under
  // its own name.
  void ExpectMoved() {
    for (const wchar_t* secret :
         {L"Old-Biz-71", L"Old-User-72", L"Old-Login-73", L"Old-Cashier-75", L"Old-Ftp-76"}) {
      EXPECT_TRUE(ColumnsHolding(Data(), GetParam(), secret).empty()) << "still in a column";
      // Nor left behind in the file's free space or journal.
      if (GetParam() == pelk::datatest::kSqlite) {
        EXPECT_FALSE(SqliteFilesHold(env_.Folder(), secret));
      }
    }
    EXPECT_EQ(Stored(PelkBusinessSecretName(bid_)), CString(L"Old-Biz-71"));
    EXPECT_EQ(Stored(PelkUserSecretName(uid_)), CString(L"Old-User-72"));
    EXPECT_EQ(Stored(PelkCashierSecretName(cid_)), CString(L"Old-Cashier-75"));
    EXPECT_EQ(Stored(PelkTransferSecretName(L"FT1")), CString(L"Old-Ftp-76"));
    // The same cashier as in AddClearRows. Reading through GetSettingStr shows that callers still
    // get the password although its row is now blank.
    const UINT cid = 3;
    CString value;
    EXPECT_EQ(CString(Data().GetSettingStr(nullptr, &cid, L"login", L"LoginPwd", value)),
              CString(L"Old-Login-73"));
    // The ordinary setting must still be in exactly one column. This also proves that the column
    // scan can find a text, without which the empty results above would mean little.
    EXPECT_EQ(ColumnsHolding(Data(), GetParam(), L"Old-Width-74").size(), 1u);
  }

  UINT bid_ = 0, uid_ = 0, cid_ = 0;
};

TEST_P(SecretMoveTest, StartUpMovesClearPasswordsIntoTheStore) {
  AddClearRows();
  // The move runs once per Initialize, so rows added after it wait for the next start, which the
  // reopening stands for.
  ASSERT_EQ(env_.Reopen(), 0u);
  ASSERT_EQ(Data().CheckDatabase(), 0u);  // the first connection runs the move
  ExpectMoved();
}

TEST_P(SecretMoveTest, KillBetweenStoringAndBlankingLosesNothing) {
  if (GetParam() != pelk::datatest::kSqlite) GTEST_SKIP() << "one back end shows the order of the two steps";
  AddClearRows();
  // The child works on the same database and store files, so the parent can look at what its
  // sudden end left behind.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // SIGKILL cannot be caught, so no destructor or rollback code of the child runs, much as in a
    // real crash.
    PelkSetSecretMoveHook([] { raise(SIGKILL); });
    PelkMoveSecretsToStore(Data());
    _exit(0);  // not reached: the first value's hook ends the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the hook were never called, the child would end normally with 0 and the test would stop
  // here.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Stored, not yet blanked: in both places.
  EXPECT_EQ(Stored(PelkBusinessSecretName(bid_)), CString(L"Old-Biz-71"));
  // Businesses are moved first, so this is the value the child was handling when it was killed.
  EXPECT_EQ(ColumnsHolding(Data(), GetParam(), L"Old-Biz-71").size(), 1u);

  ASSERT_EQ(env_.Reopen(), 0u);
  ASSERT_EQ(Data().CheckDatabase(), 0u);
  // The business password is stored a second time under the same name, which just replaces it, and
  // is then blanked; the other four are moved for the first time.
  ExpectMoved();
}

TEST_P(SecretMoveTest, RememberSwitchDecidesWhetherTheLogInPasswordIsKept) {
  const UINT cid = 3;
  CString value;
  // The switch is set before the password, because it decides at the time of writing whether the
  // password is kept.
  ASSERT_EQ(Data().SetSettingLong(nullptr, &cid, L"login", L"RememberLoginPwd", 1), 0u);
  ASSERT_EQ(Data().SetSettingStr(nullptr, &cid, L"login", L"LoginPwd", L"Typed-75"), 0u);
  EXPECT_EQ(CString(Data().GetSettingStr(nullptr, &cid, L"login", L"LoginPwd", value)), CString(L"Typed-75"));
  EXPECT_TRUE(ColumnsHolding(Data(), GetParam(), L"Typed-75").empty());
  if (GetParam() == pelk::datatest::kSqlite) {
    EXPECT_FALSE(SqliteFilesHold(env_.Folder(), L"Typed-75"));
  }

  // Unticking the box forgets it; a password typed while it is off is not kept.
  ASSERT_EQ(Data().SetSettingLong(nullptr, &cid, L"login", L"RememberLoginPwd", 0), 0u);
  // Asks the store directly, so a value that was still kept but merely not shown by GetSettingStr
  // would be noticed.
  EXPECT_EQ(PelkGetSecret(PelkSettingSecretName(nullptr, &cid, L"login", L"LoginPwd"), value),
            static_cast<DWORD>(RESULT_NOT_EXIST));
  ASSERT_EQ(Data().SetSettingStr(nullptr, &cid, L"login", L"LoginPwd", L"Typed-76"), 0u);
  // GetSettingStr leaves the text alone when nothing is stored; without this the earlier Typed-75
  // would still be in value.
  value.Empty();
  EXPECT_EQ(CString(Data().GetSettingStr(nullptr, &cid, L"login", L"LoginPwd", value)), CString(L""));
}

PELK_BACKEND_TESTS(SecretMoveTest);

}  // namespace
