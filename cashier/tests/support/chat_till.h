// A till ready to sell whose chat client talks to a fake chat server on
// loopback: the SaleEnv's "pelkdesk.ini" points [ecim] at the server, which
// answers keep-alives and log-ins (answer code and text settable) and records
// every packet the till sends. Log-in and log-out through CEcimManager, the
// connection state, and pushers of what a chat server sends to a logged-in
// till: chats, files, system messages, receipts, offline-list answers,
// new-order notices, contact notices, a forced log-out and a lost connection.
//
// Every pusher returns once the till's chat manager has handled the event it
// raises (true), or false after the wait's bound.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "cashier/tests/support/sale_env.h"
#include "data/records/user.h"
#include "testing/fake_chat/fake_chat_server.h"

namespace cashier::tilltest {

struct ChatTillOptions {
  // The till on the private MariaDB (skipped by the caller when HaveMysql() is false).
  bool mysql = false;
  // More lines for "pelkdesk.ini" (after the [ecim] section).
  std::string extraIni;
};

// The fields of a new-order notice.
struct NewOrderNotice {
  std::string customerNumber = "c-88";
  std::string customerName = "李先生";
  std::string mobile = "13600000000";
  std::string station = "前台";
  std::string room = "A3";
  std::string orderNumber = "O-123";
  std::string subject = "宫保鸡丁";
  uint32_t price = 2800;         // fen
  uint32_t commit = 1767225600;  // seconds since 1970
};

class ChatTill {
 public:
  // The chat account the fixture logs in with by default, and its number.
  static constexpr const wchar_t* kAccount = L"1001@demo";
  static constexpr const char* kNumber = "1001";
  // Generous bound of every wait (ms): test machines may be loaded.
  static constexpr int kWaitMs = 20000;

  explicit ChatTill(ChatTillOptions options = {});
  ~ChatTill();
  ChatTill(const ChatTill&) = delete;
  ChatTill& operator=(const ChatTill&) = delete;

  // False (with the test failed) when the till did not start or seed.
  bool Ready() const { return sale_.Ready(); }
  SaleEnv& Sale() { return sale_; }
  TillEnv& Till() { return sale_.Till(); }
  CDataManager& Data() { return sale_.Data(); }
  pelk::testing::FakeChatServer& Server() { return server_; }

  // The answer the server gives to the next log-ins (code 0 "ok" at first).
  void SetLoginAnswer(uint32_t code, const std::string& text);
  // CEcimManager::Login, then waits for ONLINE and the UI's "ret=0,msg=success".
  bool LogIn(const std::wstring& account = kAccount, const std::wstring& password = L"pw");
  // CEcimManager::Login with the server answering code and text; waits for the
  // UI's "ret=<code>,msg=<text>" and the state OFFLINE.
  bool LogInExpect(uint32_t code, const std::string& text, const std::wstring& account = kAccount);
  // CEcimManager::Logout (the server answers), then waits for OFFLINE.
  bool LogOut();

  // The connection state machine's state (EEcimStatus).
  int State() const;
  bool WaitState(int state, int ms = kWaitMs);

  // Log lines of the till (TillEnv's): a line holding the text.
  bool Logged(const std::wstring& text) { return Till().Logged(text); }
  size_t CountLogged(const std::wstring& text);
  bool WaitLogged(const std::wstring& text, int ms = kWaitMs);
  // How many events of that state-machine event id the chat manager has
  // handled since the start (its "event=%d,..." line after each handler).
  size_t HandledCount(int event);
  bool WaitHandled(int event, size_t count, int ms = kWaitMs);

  // The server's end of the till's current connection (-1 when none).
  int Connection() const;

  // Pushers on the logged-in connection; each waits until the event is handled.
  bool PushText(const std::string& guid, const std::string& from, const std::string& to,
                const std::string& text, bool toGroup = false);
  // A file message carrying its content ("embed"); kind is the chat's type word.
  bool PushFile(const std::string& guid, const std::string& from, const std::string& to,
                const std::string& name, const std::vector<uint8_t>& bytes, const std::string& kind = "file");
  bool PushSystem(const std::string& guid, const std::string& from, const std::string& to, uint32_t code,
                  const std::string& text);
  bool PushReceipt(const std::string& guid);
  // An answer to the offline-chat list the till asked for last.
  bool PushOfflineList(uint32_t total, uint32_t offset, uint32_t returned, uint32_t code = 0,
                       const std::string& text = "");
  // What the till asked of the offline-chat list so far: (first, offset) per request.
  std::vector<std::pair<uint32_t, uint32_t>> OfflineRequests() const;
  bool PushNewOrder(const NewOrderNotice& notice = {});
  bool PushContactRequest(const std::string& number, const std::string& name = "");
  bool PushBecomeContact(const std::string& number, const std::string& name);
  // The server's forced log-out; the server keeps the connection open.
  bool PushForceLogout(uint32_t code = 0, const std::string& text = "kicked");
  // The server closes the connection; waits until DISCONNECT is handled.
  bool Disconnect();

  // Raw: a chat packet from the server as is (no wait).
  bool SendChat(CECPacket& packet);

  // Rows the chat connection writes.
  // The pelkUser row of that chat number, all columns (id 0 when none).
  CUser ReadUser(const std::wstring& number);
  LONG CountUsers(const std::wstring& number);

 private:
  bool PushAndWait(CECPacket& packet, int event);

  pelk::testing::FakeChatServer server_;
  SaleEnv sale_;
};

}  // namespace cashier::tilltest
