// The library's face without a server: the registry, settings, the flat
// functions' argument checks and the event router.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chat/client/chat_client.h"
#include "chat/client/tests/client_test_env.h"

namespace {

// Calls the client library directly, with no server running, and checks result codes, output
// buffers and object lifetimes. ClientHolder creates a named client and destroys it at the end of
// the scope, which frees the name; a test that destroys the client itself has to null the pointer
// afterwards. The last test passes records to the event router with a sink that notes which
// operation ran.
struct ClientHolder {
  IEClient* client = nullptr;
  explicit ClientHolder(const char* name) { EXPECT_EQ(ECCreateClient(name, nullptr, &client), 0u); }
  ~ClientHolder() {
    if (client != nullptr) ECDestroyClient(client);
  }
};

}  // namespace

TEST(ChatClientLibrary, NullClientIsRefusedByEveryClientFunction) {
  char buffer[64];
  tagECREGISTERREQ reg = {};
  // The calls run in list order while the vector is built. A failure prints the position counted
  // from 0, so call 3 is ECSetDeviceName. The last entry passes a null output pointer instead of a
  // null client.
  const std::vector<uint32_t> results = {
      ECOpen(nullptr),
      ECClose(nullptr),
      ECDestroyClient(nullptr),
      ECSetDevicName(nullptr, "x"),
      ECSetDeviceMac(nullptr, "x"),
      ECSetOSType(nullptr, "x"),
      ECGetAppid(nullptr, buffer, sizeof(buffer)),
      ECSetBusiness(nullptr, "x"),
      ECSetServerAddress(nullptr, "127.0.0.1", 1),
      ECCreateId(nullptr, buffer, sizeof(buffer)),
      ECSetEventCallback(nullptr, nullptr),
      ECSetUserData(nullptr, nullptr),
      ECRegister(nullptr, &reg),
      ECLogin(nullptr, "1", "", "", "pw"),
      ECLogout(nullptr),
      ECChangeStatus(nullptr, 1),
      ECSendTextMessage(nullptr, "g", "r", "t", 0),
      ECCreateClient("x", nullptr, nullptr),
  };
  for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], 6u) << "call " << i;
  EXPECT_EQ(ECGetUserData(nullptr), nullptr);
}

TEST(ChatClientLibrary, NamesAreUniqueAndRequired) {
  IEClient* client = nullptr;
  EXPECT_EQ(ECCreateClient("", nullptr, &client), 6u);
  EXPECT_EQ(ECCreateClient(nullptr, nullptr, &client), 6u);
  EXPECT_EQ(client, nullptr);

  ClientHolder first("ECWin");
  IEClient* second = nullptr;
  EXPECT_EQ(ECCreateClient("ECWin", nullptr, &second), 2u);
  EXPECT_EQ(second, nullptr);
  // The first stays registered: destroying it frees the name.
  ASSERT_EQ(ECDestroyClient(first.client), 0u);
  // Keeps the holder's destructor from destroying the client a second time.
  first.client = nullptr;
  ClientHolder again("ECWin");
  EXPECT_NE(again.client, nullptr);
}

TEST(ChatClientLibrary, IndexesRiseAndAreNeverReused) {
  ClientHolder a("index-a");
  IEClient* b = nullptr;
  ASSERT_EQ(IEClientManager::GetInstance()->CreateClient("index-b", nullptr, &b), 0u);
  // With a at index n, b takes n + 1. Destroying b frees its name but not its number, so c, again
  // named index-b, gets n + 2.
  const uint32_t first = dynamic_cast<CEClient*>(a.client)->GetIndex();
  EXPECT_EQ(dynamic_cast<CEClient*>(b)->GetIndex(), first + 1);
  ASSERT_EQ(IEClientManager::GetInstance()->DestroyClient(b), 0u);
  ClientHolder c("index-b");
  EXPECT_EQ(dynamic_cast<CEClient*>(c.client)->GetIndex(), first + 2);
}

TEST(ChatClientLibrary, OpenTwiceAndCloseWhenClosed) {
  ClientHolder holder("open-twice");
  // Closing is accepted in the closed state, before the first open as well as after a close, while
  // a second open gives 3.
  EXPECT_EQ(ECClose(holder.client), 0u);
  EXPECT_EQ(ECOpen(holder.client), 0u);
  EXPECT_EQ(ECOpen(holder.client), 3u);
  EXPECT_EQ(ECClose(holder.client), 0u);
  EXPECT_EQ(ECClose(holder.client), 0u);
  // Requests of a closed client: not started.
  EXPECT_EQ(ECLogin(holder.client, "1001", "", "", "pw"), 7u);
  EXPECT_EQ(ECLogout(holder.client), 7u);
}

TEST(ChatClientLibrary, GetAppidAlwaysTerminates) {
  ClientHolder holder("appid");
  ASSERT_EQ(holder.client->SetAppid("abcdef"), 0u);
  struct Case {
    uint32_t length;
    uint32_t result;
    const char* text;
  };
  // The six letters need 7 bytes with the terminator. Length 4 holds abc and the terminator and
  // reports 6; length 7 is the first that fits.
  for (const Case& c :
       {Case{4, 6, "abc"}, Case{6, 6, "abcde"}, Case{7, 0, "abcdef"}, Case{64, 0, "abcdef"}}) {
    char buffer[64];
    // Without the filler a missing terminator could go unnoticed, as a zero might already be
    // there.
    memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(ECGetAppid(holder.client, buffer, c.length), c.result) << c.length;
    EXPECT_STREQ(buffer, c.text) << c.length;
  }
  // Length 0 leaves no room even for a terminator, so the call must write nothing; it still
  // returns 0.
  char untouched = 'x';
  EXPECT_EQ(ECGetAppid(holder.client, &untouched, 0), 0u);
  EXPECT_EQ(untouched, 'x');
}

TEST(ChatClientLibrary, CreateIdNeedsRoomForTheTerminator) {
  ClientHolder holder("create-id");
  char buffer[40];
  ASSERT_EQ(ECCreateId(holder.client, buffer, 33), 0u);
  EXPECT_EQ(strlen(buffer), 32u);
  EXPECT_EQ(strspn(buffer, "0123456789ABCDEFabcdef"), 32u);
  // 32 bytes would hold the digits but not the terminator.
  EXPECT_EQ(ECCreateId(holder.client, buffer, 32), 6u);
}

namespace {

// Records the names of the sink operations that ran.
class NamingSink : public IEClientEvent {
 public:
  std::vector<std::string> calls;
  uint32_t OnJoinGroupAns(tagECGROUPINFO*) override { return Called("OnJoinGroupAns"); }
  uint32_t OnJoinGroupNotify(tagECGROUPINFO*) override { return Called("OnJoinGroupNotify"); }
  uint32_t OnQuitGroupAns(tagECGROUPINFO*) override { return Called("OnQuitGroupAns"); }
  uint32_t OnQuitGroupNotify(tagECGROUPINFO*) override { return Called("OnQuitGroupNotify"); }
  uint32_t OnGiveGroupAdmin(tagECGIVEGROUPADMIN*) override { return Called("OnGiveGroupAdmin"); }
  uint32_t OnConnect(tagECEVENT*) override { return Called("OnConnect"); }
  uint32_t OnNewOrder(tagECNEWORDERNOTIFY*) override { return Called("OnNewOrder"); }

 private:
  uint32_t Called(const char* name) {
    calls.push_back(name);
    // Differs from the 0 and 6 expected when no operation runs, so 42 shows that the sink's result
    // was passed back.
    return 42;
  }
};

}  // namespace

TEST(ChatClientLibrary, DispatchEventRoutesByIdAndRefusesOutOfRange) {
  struct Case {
    int32_t id;
    uint32_t result;
    const char* called;  // null: no operation runs
  };
  // 51 is the highest id accepted here and 52 is refused; -1 becomes 4294967295 in the unsigned
  // event field. Id 0 is in range but runs no operation and gives 0.
  const Case cases[] = {
      {52, 6, nullptr},
      {-1, 6, nullptr},
      {0, 0, nullptr},
      {1, 42, "OnConnect"},
      {31, 42, "OnJoinGroupAns"},
      {32, 42, "OnJoinGroupNotify"},
      {33, 42, "OnQuitGroupAns"},
      {34, 42, "OnQuitGroupNotify"},
      {35, 42, "OnGiveGroupAdmin"},
      {51, 42, "OnNewOrder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    NamingSink sink;
    tagECGROUPINFO record = {};
    record.event = static_cast<uint32_t>(c.id);
    EXPECT_EQ(ECDispatchEvent(&record, &sink), c.result);
    if (c.called == nullptr) {
      EXPECT_TRUE(sink.calls.empty());
    } else {
      EXPECT_EQ(sink.calls, std::vector<std::string>{c.called});
    }
  }
}
