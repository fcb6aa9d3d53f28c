// Received chats of the till against a fake chat server: texts, group chats,
// system messages, receipts, offline-list paging, messages the database
// could not take, and files carried inside a chat.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cashier/managers/matrix_ecim.h"
#include "cashier/tests/support/chat_messages_probe.h"
#include "cashier/tests/support/chat_till.h"
#include "chat/packet_types.h"
#include "data/data_manager.h"
#include "data/records/group_member.h"
#include "foundation/framework/file_manager.h"
#include "platform/win/codepage.h"

using cashier::tilltest::ChatMessageCount;
using cashier::tilltest::ChatTill;
using cashier::tilltest::StoredChatMessage;
using cashier::tilltest::StoredGroup;

namespace fs = std::filesystem;

namespace {

// One till per suite (starting one takes seconds), logged in; every case
// uses its own message GUIDs and chat numbers.
class EcimMessagesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { till_ = std::make_unique<ChatTill>(); }
  static void TearDownTestSuite() { till_.reset(); }
  void SetUp() override {
    ASSERT_TRUE(till_->Ready());
    if (till_->State() != ECIM_STATUS_ONLINE) {
      ASSERT_TRUE(LogInFully());
    }
  }

  // Logs in and waits until the log-in answer's handler is through: it
  // stores the kept messages and asks for the offline list (whose request
  // the server has then seen).
  static bool LogInFully() {
    const size_t answers = till_->HandledCount(ECIM_EVENT_LOGIN_ANS);
    const size_t asked = till_->Server().PacketsOfType(ECP_TYPE_LIST_OFFLINE_CHATS_REQ).size();
    return till_->LogIn() && till_->WaitHandled(ECIM_EVENT_LOGIN_ANS, answers + 1) &&
           till_->Server().WaitForPackets(ECP_TYPE_LIST_OFFLINE_CHATS_REQ, asked + 1, ChatTill::kWaitMs);
  }

  CDataManager& Data() { return till_->Data(); }

  // The UI's receive notices of that message.
  static size_t Notices(const std::wstring& guid) {
    size_t n = 0;
    for (const auto& line : till_->Till().Log())
      if (line.function == L"CMyUIManager::NotifyReceiveChat" && line.text == L"msgid=" + guid) ++n;
    return n;
  }

  static fs::path DownloadFolder() {
    return fs::path(win::ToUtf8(CFileManager::GetInstance()->GetDownloadDir()));
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  static inline std::unique_ptr<ChatTill> till_;
};

TEST_F(EcimMessagesTest, TextIsStoredOnceWithItsSenderAndReceiver) {
  ASSERT_TRUE(till_->PushText("t-1", "3003", ChatTill::kNumber, "你好"));
  const CChatMessage row = StoredChatMessage(Data(), L"t-1");
  const CUser sender = till_->ReadUser(L"3003");
  const CUser me = till_->ReadUser(L"1001");
  ASSERT_NE(sender.id, 0u);
  EXPECT_EQ(row.mtype, L"text");
  EXPECT_EQ(row.mcontent, L"你好");
  EXPECT_EQ(row.mread, 0);
  EXPECT_EQ(row.msend, 0);
  EXPECT_EQ(row.mtokind, 0);
  EXPECT_EQ(row.msendat, 1767225600);
  EXPECT_EQ(row.mfromid, sender.id);
  EXPECT_EQ(row.mtocid, me.id);
  EXPECT_EQ(row.mpeer, L"3003");
  EXPECT_EQ(row.mpeercode, L"C3003");
  // A peer gets a row of its number only: our placeholder user name, no password.
  EXPECT_TRUE(CUser::IsTempUsername(sender.uUsername)) << win::ToUtf8(sender.uUsername.GetString());
  EXPECT_TRUE(sender.uPassword.IsEmpty());
  EXPECT_EQ(Notices(L"t-1"), 1u);

  // The same message delivered again: nothing stored, no second notice.
  ASSERT_TRUE(till_->PushText("t-1", "3003", ChatTill::kNumber, "你好"));
  EXPECT_EQ(ChatMessageCount(Data(), L"t-1"), 1);
  EXPECT_EQ(Notices(L"t-1"), 1u);
  EXPECT_TRUE(till_->Logged(L"The message exist:msgid=t-1,from=3003,to=1001"));
}

TEST_F(EcimMessagesTest, GroupChatNamesItsGroupAndTheMembersNick) {
  // Unknown group: made as an unnamed one, and the message points at it.
  ASSERT_TRUE(till_->PushText("g-1", "3003", "g-new", "hi all", true));
  const CGroup made = StoredGroup(Data(), L"g-new");
  ASSERT_NE(made.id, 0u);
  EXPECT_EQ(made.gtitle, L"未命名讨论组");
  EXPECT_EQ(made.gremember, 0);
  EXPECT_EQ(made.gnodisturb, 0);
  const CChatMessage first = StoredChatMessage(Data(), L"g-1");
  EXPECT_EQ(first.mtokind, 1);
  EXPECT_EQ(first.mtogid, made.id);
  EXPECT_EQ(first.mpeercode, L"Gg-new");

  // Known group and member: the member's nick in the group names the sender.
  CUser amy;
  amy.uNumber = L"3010";
  amy.uUsername = L"amy";
  amy.uBusinessId = till_->Sale().Station().bid;
  amy.m_ullMask = UserCol::kAll & ~UserCol::id;
  ASSERT_EQ(Data().AddUser(amy), 0u);
  CGroup team;
  team.gnumber = L"g-team";
  team.gtitle = L"Team";
  team.m_ullMask = GroupCol::kAll & ~GroupCol::id;
  ASSERT_EQ(Data().AddGroup(team), 0u);
  CGroupMember member;
  member.gid = team.id;
  member.cid = amy.id;
  member.gmnick = L"阿明";
  member.m_ullMask = GroupMemberCol::kAll & ~GroupMemberCol::id;
  ASSERT_EQ(Data().AddGroupMember(member), 0u);

  ASSERT_TRUE(till_->PushText("g-2", "3010", "g-team", "lunch?", true));
  const CChatMessage second = StoredChatMessage(Data(), L"g-2");
  EXPECT_EQ(second.mfromid, amy.id);
  EXPECT_EQ(second.mfromnick, L"阿明");
  EXPECT_EQ(second.mtogid, team.id);
  EXPECT_EQ(second.mtonick, L"Team");
  EXPECT_EQ(second.mpeernick, L"Team");
}

TEST_F(EcimMessagesTest, SystemMessagesOfTheServiceRangeAreMarked) {
  const struct {
    uint32_t code;
    int mkf;
  } cases[] = {{3999, 0}, {4000, 1}, {4099, 1}, {4100, 0}};
  for (const auto& c : cases) {
    const std::string guid = "s-" + std::to_string(c.code);
    const std::wstring wguid = win::FromUtf8(guid);
    SCOPED_TRACE(guid);
    ASSERT_TRUE(
        till_->PushSystem(guid, "sys" + std::to_string(c.code), ChatTill::kNumber, c.code, "座位已满"));
    const CChatMessage row = StoredChatMessage(Data(), wguid.c_str());
    EXPECT_EQ(row.mkf, c.mkf);
    EXPECT_EQ(row.mtype, L"system");
    EXPECT_EQ(row.mcontent, L"座位已满");
    EXPECT_EQ(row.mfromnick, L"系统通知");
  }
}

TEST_F(EcimMessagesTest, ReceiptMarksTheMessageDelivered) {
  CChatMessage sent;
  sent.mguid = L"r-1";
  sent.mfrom = L"1001";
  sent.mto = L"3003";
  sent.msend = 1;
  sent.m_ullMask = ChatMessageCol::kAll & ~ChatMessageCol::id;
  ASSERT_EQ(Data().AddChatMessage(sent), 0u);
  ASSERT_TRUE(till_->PushReceipt("r-1"));
  EXPECT_EQ(StoredChatMessage(Data(), L"r-1").mstatus, 4);

  ASSERT_TRUE(till_->PushReceipt("r-none"));
  EXPECT_TRUE(till_->Logged(L"fail update chat message send status:ret=5,msgid=r-none"));
}

TEST_F(EcimMessagesTest, OfflineListIsPagedUntilTheTotalOrAnEmptyPage) {
  // An answer that ends the paging is followed by one that asks from 17, so
  // the next request seen shows whether the first asked anything.
  const struct {
    uint32_t total, offset, returned, code;
    int asks;  // the offset asked next, -1 none
  } cases[] = {
      {45, 0, 20, 0, 20},  // more to come
      {45, 40, 5, 0, -1},  // reached the total
      {45, 0, 0, 0, -1},   // an empty page never reaches it
      {45, 0, 20, 9, -1},  // a refused list
  };
  auto& server = till_->Server();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.total << "/" << c.offset << "/" << c.returned << " code " << c.code);
    const size_t before = server.PacketsOfType(ECP_TYPE_LIST_OFFLINE_CHATS_REQ).size();
    ASSERT_TRUE(till_->PushOfflineList(c.total, c.offset, c.returned, c.code, c.code ? "busy" : ""));
    uint32_t expected = static_cast<uint32_t>(c.asks);
    if (c.asks < 0) {
      ASSERT_TRUE(till_->PushOfflineList(100, 10, 7));
      expected = 17;
    }
    ASSERT_TRUE(server.WaitForPackets(ECP_TYPE_LIST_OFFLINE_CHATS_REQ, before + 1, ChatTill::kWaitMs));
    const auto asked = till_->OfflineRequests();
    ASSERT_GT(asked.size(), before);
    EXPECT_EQ(asked[before].first, 0u);
    EXPECT_EQ(asked[before].second, expected);
  }
  EXPECT_TRUE(till_->Logged(L"Receive total=45,return=20,offset=0"));
}

TEST_F(EcimMessagesTest, MessageTheDatabaseRefusedIsStoredWithTheNext) {
  till_->Sale().PlantFailure(L"pelkChatMessage", L"INSERT");
  ASSERT_TRUE(till_->PushText("k-1", "3020", ChatTill::kNumber, "first"));
  ASSERT_TRUE(till_->PushText("k-1", "3020", ChatTill::kNumber, "first"));  // delivered twice
  const std::vector<uint8_t> bytes = {'k', 'e', 'p', 't'};
  ASSERT_TRUE(till_->PushFile("k-f", "3020", ChatTill::kNumber, "kept.txt", bytes));
  EXPECT_EQ(ChatMessageCount(Data(), L"k-1"), 0);
  EXPECT_EQ(ChatMessageCount(Data(), L"k-f"), 0);
  EXPECT_TRUE(till_->Logged(L"fail store message:msgid=k-1,from=3020,to=1001"));
  till_->Sale().RemoveFailures();

  ASSERT_TRUE(till_->PushText("k-2", "3020", ChatTill::kNumber, "second"));
  EXPECT_EQ(ChatMessageCount(Data(), L"k-1"), 1);
  EXPECT_EQ(ChatMessageCount(Data(), L"k-2"), 1);
  EXPECT_EQ(StoredChatMessage(Data(), L"k-1").mcontent, L"first");
  EXPECT_EQ(Notices(L"k-1"), 1u);
  EXPECT_EQ(Notices(L"k-2"), 1u);
  // The kept file message saved its file once, under its own name.
  const CChatMessage file = StoredChatMessage(Data(), L"k-f");
  EXPECT_EQ(file.mlocalfilename, L"kept.txt");
  EXPECT_EQ(file.mstatus, 4);
  EXPECT_EQ(ReadFile(DownloadFolder() / "kept.txt"), "kept");
  EXPECT_FALSE(fs::exists(DownloadFolder() / "kept_01.txt"));
}

TEST_F(EcimMessagesTest, MessageTheDatabaseRefusedIsStoredAfterTheNextLogIn) {
  till_->Sale().PlantFailure(L"pelkChatMessage", L"INSERT");
  ASSERT_TRUE(till_->PushText("k-3", "3020", ChatTill::kNumber, "while broken"));
  till_->Sale().RemoveFailures();
  EXPECT_EQ(ChatMessageCount(Data(), L"k-3"), 0);
  ASSERT_TRUE(till_->LogOut());
  ASSERT_TRUE(LogInFully());
  EXPECT_EQ(ChatMessageCount(Data(), L"k-3"), 1);
  EXPECT_EQ(Notices(L"k-3"), 1u);
}

TEST_F(EcimMessagesTest, EmbeddedFileTakesTheNextFreeName) {
  const fs::path folder = DownloadFolder();
  std::ofstream(folder / "a.jpg") << "old";
  std::ofstream(folder / "a_01.jpg") << "old";
  const std::vector<uint8_t> bytes = {0xFF, 0xD8, 0x00, 0x01, 0x02, 0xFF, 0xD9};
  ASSERT_TRUE(till_->PushFile("f-1", "3003", ChatTill::kNumber, "a.jpg", bytes, "image"));
  const CChatMessage row = StoredChatMessage(Data(), L"f-1");
  EXPECT_EQ(row.mlocalfilename, L"a_02.jpg");
  EXPECT_EQ(row.mfilename, L"a.jpg");
  EXPECT_EQ(fs::path(win::ToUtf8(row.mfolder.GetString())), folder);
  EXPECT_EQ(row.misfile, 1);
  EXPECT_EQ(row.mtype, L"image");
  EXPECT_EQ(row.mstatus, 4);
  EXPECT_EQ(ReadFile(folder / "a_02.jpg"), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(ReadFile(folder / "a.jpg"), "old");
}

TEST_F(EcimMessagesTest, EmbeddedFileStaysInTheDownloadFolder) {
  const fs::path folder = DownloadFolder();
  const fs::path outside = folder.parent_path();
  // A link that points out of the folder, at nothing yet.
  fs::create_symlink(outside / "linked.txt", folder / "link.txt");
  const struct {
    const char* name;
    const char* saved;   // the file's name in the folder; "" when none is made
    const char* escape;  // where the name would have led out of the folder
  } cases[] = {
      {"../x.txt", "x.txt", "x.txt"},
      {"/etc/y.txt", "y.txt", nullptr},
      {"a/../../b.txt", "b.txt", "b.txt"},
      {"..\\c.txt", "c.txt", "c.txt"},
      {"link.txt", "link_01.txt", "linked.txt"},
      {"..", "", nullptr},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string guid = "fs-" + std::to_string(++n);
    const std::string content = std::string("content of ") + c.name;
    const auto entries = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    ASSERT_TRUE(till_->PushFile(guid, "3003", ChatTill::kNumber, c.name,
                                std::vector<uint8_t>(content.begin(), content.end())));
    const CChatMessage row = StoredChatMessage(Data(), win::FromUtf8(guid).c_str());
    EXPECT_EQ(win::ToUtf8(row.mlocalfilename.GetString()), c.saved);
    if (*c.saved) {
      EXPECT_EQ(row.mstatus, 4);
      EXPECT_EQ(ReadFile(folder / c.saved), content);
    } else {
      EXPECT_EQ(row.mstatus, 0);
      EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), entries);
    }
    if (c.escape) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(outside / c.escape))) << c.escape;
    }
  }
}

TEST_F(EcimMessagesTest, EmbeddedFileShorterThanAnnouncedIsNotDone) {
  // The library never makes such a record from a packet: it comes straight to the callback.
  const std::string held(6002, 'x');
  std::vector<uint8_t> record =
      cashier::tilltest::FileRecord("f-short", "3003", ChatTill::kNumber, "short.bin", held, 7000);
  const size_t before = till_->HandledCount(ECIM_EVENT_RECV_FILE);
  cashier::tilltest::InjectRecord(record);
  ASSERT_TRUE(till_->WaitHandled(ECIM_EVENT_RECV_FILE, before + 1));
  const CChatMessage row = StoredChatMessage(Data(), L"f-short");
  EXPECT_EQ(row.mstatus, 0);
  EXPECT_EQ(row.mlocalfilename, L"short.bin");
  EXPECT_TRUE(ReadFile(DownloadFolder() / "short.bin") == held) << "the bytes the record holds";
}

}  // namespace
