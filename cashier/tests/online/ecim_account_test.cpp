// The rows the chat connection keeps in pelkUser: the chat account's own row
// on both back ends, and the rows of contacts, which never log in at the till.
#include <gtest/gtest.h>

#include <memory>

#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/tests/support/chat_till.h"
#include "chat/contact_packets.h"
#include "chat/packet_types.h"
#include "data/data_manager.h"
#include "platform/win/codepage.h"

using cashier::tilltest::ChatTill;
using cashier::tilltest::ChatTillOptions;

namespace {

void StoreUser(CDataManager& data, CUser row, ULONGLONG columns) {
  row.m_ullMask = columns;
  row.m_ullWhere = UserCol::id;
  ASSERT_EQ(data.SetUser(row), 0u);
}

// The first log-in of a chat number makes its row; later ones update it,
// also when nothing changes (a till stopped while online logs in again).
TEST(EcimAccountRow, FirstLogInMakesTheRowLaterOnesUpdateIt) {
  const struct {
    const char* name;
    bool mysql;
  } backends[] = {{"sqlite", false}, {"mariadb", true}};
  for (const auto& backend : backends) {
    SCOPED_TRACE(backend.name);
    if (backend.mysql && !cashier::tilltest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
    ChatTillOptions options;
    options.mysql = backend.mysql;
    ChatTill till(options);
    ASSERT_TRUE(till.Ready());

    ASSERT_TRUE(till.LogIn());
    CUser row = till.ReadUser(L"1001");
    ASSERT_NE(row.id, 0u);
    EXPECT_TRUE(CUser::IsTempUsername(row.uUsername)) << win::ToUtf8(row.uUsername.GetString());
    EXPECT_EQ(row.uBusinessId, till.Sale().Station().bid);
    EXPECT_EQ(row.uGuid, L"guid-1001");
    EXPECT_EQ(row.uMobile, L"1001");
    EXPECT_EQ(row.uEmail, L"1001");
    EXPECT_EQ(row.uNick, L"nick");
    EXPECT_EQ(row.uOnline, 1);
    EXPECT_EQ(row.uStatus, 1);
    EXPECT_TRUE(row.uPassword.IsEmpty());

    ASSERT_TRUE(till.LogOut());
    row.uEmail = L"old@example.com";
    row.uMobile = L"13900000000";
    row.uNick = L"old";
    StoreUser(till.Data(), row, UserCol::uEmail | UserCol::uMobile | UserCol::uNick);
    ASSERT_TRUE(till.LogIn());
    CUser updated = till.ReadUser(L"1001");
    EXPECT_EQ(updated.id, row.id);
    EXPECT_EQ(updated.uEmail, L"1001");
    EXPECT_EQ(updated.uMobile, L"1001");
    EXPECT_EQ(updated.uNick, L"nick");
    EXPECT_EQ(updated.uOnline, 1);
    EXPECT_EQ(till.CountUsers(L"1001"), 1);

    // Left online by a till that stopped: the next log-in writes the same values.
    ASSERT_TRUE(till.LogOut());
    updated.SetStatus(1);
    StoreUser(till.Data(), updated, UserCol::uOnline | UserCol::uStatus);
    ASSERT_TRUE(till.LogIn());
    EXPECT_FALSE(till.Logged(L"fail update contact"));
    EXPECT_TRUE(CEcimManager::GetInstance()->GetChatUser().IsOnline());
  }
}

class EcimContactsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    till_ = std::make_unique<ChatTill>();
    ASSERT_TRUE(till_->Ready());
    ASSERT_TRUE(till_->LogIn());
  }
  static void TearDownTestSuite() { till_.reset(); }
  void SetUp() override {
    ASSERT_NE(till_, nullptr);
    ASSERT_EQ(till_->State(), ECIM_STATUS_ONLINE);
    till_->Server().ClearPackets();
  }
  static inline std::unique_ptr<ChatTill> till_;
};

TEST_F(EcimContactsTest, EveryContactRequestIsAccepted) {
  ASSERT_TRUE(till_->PushContactRequest("2002", "王五"));
  ASSERT_TRUE(till_->Server().WaitForPackets(ECP_TYPE_REPLY_ADD_CONTACT_REQ, 1, ChatTill::kWaitMs));
  CECPReplyAddContactReq reply;
  reply.Decode(till_->Server().PacketsOfType(ECP_TYPE_REPLY_ADD_CONTACT_REQ)[0].Image());
  EXPECT_EQ(reply.m_number, "2002");
  EXPECT_EQ(reply.m_accept, 1u);
  EXPECT_EQ(reply.m_reason, "OK");
  EXPECT_TRUE(till_->Logged(L"pszNumber=2002,bAccept=1,pszReason=OK"));
}

// A peer named like an employee: its row keeps the name as its nick, has a
// placeholder user name and no password, and is made once.
TEST_F(EcimContactsTest, NewContactsRowNeverLogsInNorShadowsAnEmployee) {
  ASSERT_TRUE(till_->PushBecomeContact("3003", "clerk"));
  const CUser peer = till_->ReadUser(L"3003");
  ASSERT_NE(peer.id, 0u);
  EXPECT_EQ(peer.uNick, L"clerk");
  EXPECT_TRUE(CUser::IsTempUsername(peer.uUsername)) << win::ToUtf8(peer.uUsername.GetString());
  EXPECT_TRUE(peer.uPassword.IsEmpty());

  ASSERT_TRUE(till_->PushBecomeContact("3003", "clerk"));
  EXPECT_EQ(till_->CountUsers(L"3003"), 1);
  EXPECT_TRUE(till_->Logged(L"contact already exist:id=" + std::to_wstring(peer.id) + L",num=3003"));

  CUser employee;
  employee.uUsername = L"clerk";
  EXPECT_EQ(till_->Data().CheckPassword(employee, L"1234"), 0u);
  EXPECT_EQ(employee.id, till_->Sale().Station().uid);
  for (const wchar_t* password : {L"", L"1234"}) {
    CUser asPeer;
    asPeer.uUsername = peer.uUsername;
    EXPECT_NE(till_->Data().CheckPassword(asPeer, password), 0u);
  }
}

}  // namespace
