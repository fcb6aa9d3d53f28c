// The chat connection of the till against a fake chat server: log-in and its
// answers, log-out, lost connections, the forced log-out, the adapter's
// accounts and the event map's record copies.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <memory>
#include <set>

#include "cashier/managers/ec_client_adapter.h"
#include "cashier/managers/ecim_events.h"
#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/matrix_ecim.h"
#include "cashier/tests/support/chat_till.h"
#include "chat/login_packets.h"
#include "chat/packet_types.h"
#include "data/data_manager.h"
#include "platform/win/codepage.h"

using cashier::tilltest::ChatTill;
using pelk::testing::FakeChatServer;

namespace {

CEcimManager& Ecim() { return *CEcimManager::GetInstance(); }

// One till per suite (starting one takes seconds); every case starts offline
// with the server answering log-ins.
class EcimConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { till_ = std::make_unique<ChatTill>(); }
  static void TearDownTestSuite() { till_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(till_->Ready());
    till_->SetLoginAnswer(0, "ok");
    if (till_->State() == ECIM_STATUS_ONLINE) {
      ASSERT_TRUE(till_->LogOut());
    }
    ASSERT_EQ(till_->State(), ECIM_STATUS_OFFLINE);
  }

  static CUser Row() { return till_->ReadUser(L"1001"); }
  static size_t Successes() { return till_->CountLogged(L"ret=0,msg=success"); }

  static inline std::unique_ptr<ChatTill> till_;
};

// Log-ins that end offline: refused by the library, refused by the server,
// and a connection lost while logging in (which tells the UI nothing).
TEST_F(EcimConnectionTest, LogInsThatEndOffline) {
  struct Case {
    const char* name;
    FakeChatServer::Handler answer;
    std::wstring account;
    std::wstring uiLine;  // empty: no log-in result
  };
  const Case cases[] = {
      {"refused by the client (no number)", pelk::testing::AnswerLogin(0, "ok"), L"", L"ret=6,msg=登陆失败"},
      {"the server's time-out answer", pelk::testing::AnswerLogin(10025, "login timeout"), ChatTill::kAccount,
       L"ret=10025,msg=login timeout"},
      {"connection lost while logging in", pelk::testing::CloseOnPacket(), ChatTill::kAccount, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    till_->Server().On(ECP_TYPE_LOGIN_REQ, c.answer);
    const size_t successes = Successes();
    const size_t results = c.uiLine.empty() ? 0 : till_->CountLogged(c.uiLine);
    const size_t disconnects = till_->HandledCount(ECIM_EVENT_DISCONNECT);
    Ecim().Login(c.account.c_str(), L"pw");
    if (c.uiLine.empty()) {
      ASSERT_TRUE(till_->WaitHandled(ECIM_EVENT_DISCONNECT, disconnects + 1));
      EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_DISCONNECT), ECIM_STATUS_OFFLINE);
    } else {
      ASSERT_TRUE(cashier::tilltest::PumpUntil([&] { return till_->CountLogged(c.uiLine) > results; }));
    }
    EXPECT_TRUE(till_->WaitState(ECIM_STATUS_OFFLINE));
    EXPECT_EQ(Successes(), successes);
    EXPECT_FALSE(Ecim().GetChatUser().IsOnline());
  }
  // The client is back offline after each: the next log-in is taken.
  till_->SetLoginAnswer(0, "ok");
  EXPECT_TRUE(till_->LogIn());
}

TEST_F(EcimConnectionTest, LogInAndLogOutKeepTheRowAndThePasswordOutOfTheLog) {
  ASSERT_TRUE(till_->LogIn(ChatTill::kAccount, L"s3cret-pw"));
  EXPECT_EQ(Row().uOnline, 1);
  EXPECT_EQ(Row().uStatus, 1);
  EXPECT_TRUE(Ecim().GetChatUser().IsOnline());
  EXPECT_EQ(Ecim().GetChatUser().id, Row().id);
  // Online, the offline messages are asked for from the start.
  ASSERT_FALSE(till_->OfflineRequests().empty());
  EXPECT_EQ(till_->OfflineRequests().back(), (std::pair<uint32_t, uint32_t>{0, 0}));

  ASSERT_TRUE(till_->LogOut());
  EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_LOGOUT), ECIM_STATUS_LOGOUTING);
  EXPECT_EQ(Row().uOnline, 0);
  EXPECT_EQ(Row().uStatus, 0);
  EXPECT_FALSE(Ecim().GetChatUser().IsOnline());
  EXPECT_TRUE(till_->Logged(L"EC is going to logout from server."));
  for (const auto& line : till_->Till().Log())
    EXPECT_EQ(line.text.find(L"s3cret-pw"), std::wstring::npos) << win::ToUtf8(line.text);
}

// A lost connection: offline at once (row, record, UI), then the library's
// own re-login, whose answers land in OFFLINE: first its time-out, then a
// success that brings the till back online.
TEST_F(EcimConnectionTest, LostConnectionGoesOfflineUntilTheLibraryLogsInAgain) {
  ASSERT_TRUE(till_->LogIn());
  // Re-logins get no answer until the server is told to answer again.
  till_->Server().On(ECP_TYPE_LOGIN_REQ, [](FakeChatServer&, const pelk::testing::ChatPacket&) {});
  const size_t statusZero = till_->CountLogged(L"status=0");
  const size_t successes = Successes();
  const size_t timeouts = till_->CountLogged(L"ret=10025,msg=login timeout");
  ASSERT_TRUE(till_->Disconnect());
  EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_DISCONNECT), ECIM_STATUS_OFFLINE);
  EXPECT_EQ(Row().uOnline, 0);
  EXPECT_FALSE(Ecim().GetChatUser().IsOnline());
  EXPECT_GT(till_->CountLogged(L"status=0"), statusZero);
  EXPECT_TRUE(till_->Logged(L"reason=0"));

  ASSERT_TRUE(cashier::tilltest::PumpUntil(
      [&] { return till_->CountLogged(L"ret=10025,msg=login timeout") > timeouts; }));
  EXPECT_EQ(till_->State(), ECIM_STATUS_OFFLINE);
  till_->SetLoginAnswer(0, "ok");
  ASSERT_TRUE(cashier::tilltest::PumpUntil([&] { return Successes() > successes; }));
  EXPECT_TRUE(till_->WaitState(ECIM_STATUS_ONLINE));
  EXPECT_EQ(Row().uOnline, 1);
}

// The connection drops while logging out: the log-out ends there.
TEST_F(EcimConnectionTest, LostConnectionWhileLoggingOutEndsTheLogOut) {
  ASSERT_TRUE(till_->LogIn());
  till_->Server().On(ECP_TYPE_LOGOUT_REQ, pelk::testing::CloseOnPacket());
  const size_t disconnects = till_->HandledCount(ECIM_EVENT_DISCONNECT);
  const size_t reasons = till_->CountLogged(L"reason=0");
  Ecim().Logout();
  ASSERT_TRUE(till_->WaitHandled(ECIM_EVENT_DISCONNECT, disconnects + 1));
  till_->Server().On(ECP_TYPE_LOGOUT_REQ, pelk::testing::AnswerLogout(0, "success"));
  EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_LOGOUT), ECIM_STATUS_LOGOUTING);
  EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_DISCONNECT), ECIM_STATUS_OFFLINE);
  EXPECT_GT(till_->CountLogged(L"reason=0"), reasons);
  EXPECT_EQ(Row().uOnline, 0);
}

// The server ends the session: the till is offline and can log in again.
TEST_F(EcimConnectionTest, ForcedLogOutGoesOfflineAndALaterLogInWorks) {
  ASSERT_TRUE(till_->LogIn());
  ASSERT_TRUE(till_->PushForceLogout());
  EXPECT_TRUE(till_->Logged(L"msg=强制退出"));
  EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_FORCE_LOGOUT), ECIM_STATUS_OFFLINE);
  EXPECT_EQ(Row().uOnline, 0);
  EXPECT_FALSE(Ecim().GetChatUser().IsOnline());
  EXPECT_TRUE(till_->LogIn());
}

// LOGIN is taken only offline and LOGOUT only online.
TEST_F(EcimConnectionTest, LogInOnlineAndLogOutOfflineAreDropped) {
  const size_t logouts = till_->HandledCount(ECIM_EVENT_LOGOUT);
  Ecim().Logout();
  ASSERT_TRUE(till_->WaitHandled(ECIM_EVENT_LOGOUT, logouts + 1));
  EXPECT_EQ(till_->HandledStatus(ECIM_EVENT_LOGOUT), ECIM_STATUS_OFFLINE);

  ASSERT_TRUE(till_->LogIn());
  till_->Server().ClearPackets();
  const size_t logins = till_->HandledCount(ECIM_EVENT_LOGIN);
  Ecim().Login(ChatTill::kAccount, L"pw");
  ASSERT_TRUE(till_->WaitHandled(ECIM_EVENT_LOGIN, logins + 1));
  EXPECT_EQ(till_->State(), ECIM_STATUS_ONLINE);
  EXPECT_TRUE(till_->Server().PacketsOfType(ECP_TYPE_LOGIN_REQ).empty());
}

// "number@business"; without a business part the whole account is the
// number and the business stays; the number stands for mobile and e-mail.
TEST_F(EcimConnectionTest, AccountsSplitIntoNumberAndBusiness) {
  ASSERT_TRUE(till_->LogIn(L"1001@demo"));
  ASSERT_TRUE(till_->LogOut());
  struct Case {
    std::wstring account;
    std::string number, business;
  };
  const Case cases[] = {{L"2002", "2002", "demo"}, {L"@x", "@x", "demo"}, {L"3003@shop2", "3003", "shop2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(win::ToUtf8(c.account));
    till_->Server().ClearPackets();
    ASSERT_TRUE(till_->LogIn(c.account));
    const auto requests = till_->Server().PacketsOfType(ECP_TYPE_LOGIN_REQ);
    ASSERT_EQ(requests.size(), 1u);
    CECPLoginReq request;
    request.Decode(requests[0].Image());
    EXPECT_EQ(request.m_number, c.number);
    EXPECT_EQ(request.m_mobile, c.number);
    EXPECT_EQ(request.m_email, c.number);
    EXPECT_EQ(request.m_business, c.business);
    EXPECT_EQ(request.m_password, "pw");
    const CEClientAdapter& adapter = *Ecim().GetAdapter();
    EXPECT_EQ(win::ToUtf8(adapter.GetBusiness().GetString()), c.business);
    EXPECT_EQ(win::ToUtf8(adapter.GetAccount().GetString()), c.number + "@" + c.business);
    ASSERT_TRUE(till_->LogOut());
  }
}

TEST_F(EcimConnectionTest, CreatingTheClientTwiceIsRefused) {
  EXPECT_EQ(Ecim().GetAdapter()->Create(), 9u);
  EXPECT_TRUE(till_->Logged(L"EClient instance already created!"));
  // The till's client is still the one that works.
  EXPECT_TRUE(till_->LogIn());
}

TEST(EcimEventMap, TenLibraryEventsAreIgnored) {
  std::set<uint32_t> ignored;
  for (uint32_t id = 0; id < ECIM_EVENT_MAP_SIZE; ++id) {
    EXPECT_EQ(EcimEventMap[id].dwLibraryEvent, id);
    if (EcimMatrixEventOf(id) < 0) ignored.insert(id);
  }
  EXPECT_EQ(ignored, (std::set<uint32_t>{0, 3, 6, 22, 31, 40, 41, 42, 46, 48}));
  EXPECT_EQ(EcimMatrixEventOf(ECIM_EVENT_MAP_SIZE), -1);
  EXPECT_EQ(EcimMatrixEventOf(EC_EVENT_NEW_ORDER), ECIM_EVENT_NEW_ORDER_NOTIFY);
}

// A custom message (22) is logged and goes no further: the next event is
// the first the chat manager handles after it.
TEST_F(EcimConnectionTest, IgnoredLibraryEventPostsNothing) {
  auto handled = [] {
    size_t n = 0;
    for (const auto& line : till_->Till().Log()) n += line.function == L"CEcimManager::ExecuteMatrix" ? 1 : 0;
    return n;
  };
  const size_t before = handled();
  const size_t connects = till_->HandledCount(ECIM_EVENT_CONNECT);
  auto custom = std::make_unique<tagECCUSTOMMSG>();
  memset(custom.get(), 0, sizeof(tagECCUSTOMMSG));
  custom->size = sizeof(tagECCUSTOMMSG);
  custom->event = EC_EVENT_CUSTOM_MESSAGE;
  EXPECT_EQ(MyECEventCallback(custom.get()), 0u);
  tagECEVENT connect = {};
  connect.size = sizeof(connect);
  connect.event = EC_EVENT_CONNECT;
  EXPECT_EQ(MyECEventCallback(&connect), 0u);
  ASSERT_TRUE(till_->WaitHandled(ECIM_EVENT_CONNECT, connects + 1));
  EXPECT_EQ(handled(), before + 1);
  EXPECT_TRUE(till_->Logged(L"Receive chatlib event=22"));
}

// The copy has the size its record says, embedded bytes included; clones
// share it, and it lives as long as the last of them.
TEST_F(EcimConnectionTest, RecordCopiesHoldTheRecordsOwnSize) {
  auto file = std::make_unique<tagECFILEMSG>();
  memset(file.get(), 0, sizeof(tagECFILEMSG));
  file->size = sizeof(tagECFILEMSG);
  file->event = EC_EVENT_FILE_MESSAGE;
  file->dataLength = sizeof(file->data);
  for (size_t i = 0; i < sizeof(file->data); ++i) file->data[i] = static_cast<uint8_t>(i * 7);

  std::unique_ptr<CEventDataEcim> event = CEventDataEcim::FromRecord(ECIM_EVENT_RECV_FILE, file.get());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->GetKind(), Ecim().GetEventKind());
  EXPECT_EQ(event->GetEventId(), static_cast<DWORD>(ECIM_EVENT_RECV_FILE));
  ASSERT_NE(event->GetRecord(), file.get());
  EXPECT_EQ(memcmp(event->GetRecord(), file.get(), sizeof(tagECFILEMSG)), 0);
  EXPECT_EQ(event->GetParamPoint(0), static_cast<void*>(event->GetRecord()));

  std::unique_ptr<CEventData> clone(event->Clone());
  const tagECEVENT* shared = event->GetRecord();
  event.reset();
  const tagECFILEMSG* copy = EcimRecordAs<tagECFILEMSG>(clone.get());
  ASSERT_EQ(static_cast<const void*>(copy), static_cast<const void*>(shared));
  EXPECT_EQ(copy->data[sizeof(copy->data) - 1], file->data[sizeof(file->data) - 1]);

  // A record shorter than its kind is never read as that kind; sizes out of bounds are not copied.
  tagECEVENT header = {};
  header.size = sizeof(header);
  header.event = EC_EVENT_FILE_MESSAGE;
  std::unique_ptr<CEventDataEcim> headerOnly = CEventDataEcim::FromRecord(ECIM_EVENT_RECV_FILE, &header);
  ASSERT_NE(headerOnly, nullptr);
  EXPECT_EQ(EcimRecordAs<tagECFILEMSG>(headerOnly.get()), nullptr);
  for (uint32_t size : {0u, static_cast<uint32_t>(sizeof(tagECEVENT) - 1), 1u << 20}) {
    header.size = size;
    EXPECT_EQ(CEventDataEcim::FromRecord(ECIM_EVENT_RECV_FILE, &header), nullptr) << size;
  }
}

}  // namespace
