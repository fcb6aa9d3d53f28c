/*
 * Runs a till against a fake chat server in the same process and waits for the effects of what
 * either side sends. The till is watched mostly through its log: a wait takes the count of
 * matching lines, triggers the action, and pumps the screen thread's messages until the count has
 * grown. Pushers build a packet, send it on the newest connection and wait in this way for the
 * event it raises. A log-in has to come before the pushers, since without a connection they fail
 * at once.
 */
#include "cashier/tests/support/chat_till.h"

#include <gtest/gtest.h>

#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/matrix_ecim.h"
#include "chat/chat_packets.h"
#include "chat/client/client_test_hooks.h"
#include "chat/file_content.h"
#include "chat/login_packets.h"
#include "chat/notice_contents.h"
#include "chat/packet_types.h"
#include "chat/system_content.h"
#include "data/data_manager.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {

namespace {

// The library's timers run this many times faster in the till under test:
// a lost connection is logged in again after 1 s instead of 5 s; the log-in
// answer is still awaited 6 s.
constexpr uint32_t kTimerDivisor = 5;

// Called from the constructor's initializer list, with the port of a server that already exists.
TillOptions ChatTillIni(const ChatTillOptions& options, uint16_t port) {
  // Set before the till opens its client: the divisor is read then.
  ECTestSetTimerDivisor(kTimerDivisor);
  TillOptions till;
  till.mysql = options.mysql;
  till.extraIni = "[ecim]\nserver=127.0.0.1\nport=" + std::to_string(port) + "\n" + options.extraIni;
  return till;
}

CMatrixEcim* Matrix() {
  CEcimManager* ecim = CEcimManager::GetInstance();
  return ecim != nullptr ? ecim->GetEcimMatrix() : nullptr;
}

// The UI manager's line for a log-in result.
std::wstring LoginResultLine(uint32_t code, const std::string& text) {
  // The code is printed as a signed number, so 4294967295 is looked for as "ret=-1".
  return L"ret=" + std::to_wstring(static_cast<int>(code)) + L",msg=" + win::FromUtf8(text);
}

}  // namespace

// server_ is declared before sale_ and so is built first; its port can go into the till's
// configuration. Swapping the two members would read the port of a server not yet made, and would
// also end the server before the till.
ChatTill::ChatTill(ChatTillOptions options) : sale_(ChatTillIni(options, server_.Port())) {
  server_.On(ECP_TYPE_KEEP_ALIVE_REQ, pelk::testing::AnswerKeepAlive());
  server_.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(0, "ok"));
  server_.On(ECP_TYPE_LOGOUT_REQ, pelk::testing::AnswerLogout(0, "success"));
}

ChatTill::~ChatTill() {
  // The till (and its client) stop with sale_, before the server goes.
  ECTestSetTimerDivisor(1);
}

void ChatTill::SetLoginAnswer(uint32_t code, const std::string& text) {
  server_.On(ECP_TYPE_LOGIN_REQ, pelk::testing::AnswerLogin(code, text));
}

// The log keeps the lines of earlier log-ins, so a new line is awaited, not just any: after one
// log-in the count has to go from 1 to 2. The line reads "success" although the server's text is
// "ok". The state is awaited separately, after the line.
bool ChatTill::LogIn(const std::wstring& account, const std::wstring& password) {
  CEcimManager* ecim = CEcimManager::GetInstance();
  if (ecim == nullptr) return false;
  const size_t before = CountLogged(L"ret=0,msg=success");
  ecim->Login(account.c_str(), password.c_str());
  const bool answered = PumpUntil([&] { return CountLogged(L"ret=0,msg=success") > before; }, kWaitMs);
  EXPECT_TRUE(answered) << "no successful log-in result";
  return answered && WaitState(ECIM_STATUS_ONLINE);
}

bool ChatTill::LogInExpect(uint32_t code, const std::string& text, const std::wstring& account) {
  CEcimManager* ecim = CEcimManager::GetInstance();
  if (ecim == nullptr) return false;
  SetLoginAnswer(code, text);
  const std::wstring line = LoginResultLine(code, text);
  const size_t before = CountLogged(line);
  ecim->Login(account.c_str(), L"pw");
  const bool answered = PumpUntil([&] { return CountLogged(line) > before; }, kWaitMs);
  // The good answer is put back before the result is checked, so later log-ins succeed even when
  // this one timed out.
  SetLoginAnswer(0, "ok");
  EXPECT_TRUE(answered) << "no log-in result " << win::ToUtf8(line);
  return answered && WaitState(ECIM_STATUS_OFFLINE);
}

// The count is read before Logout, because the answer may be handled as soon as messages are
// pumped.
bool ChatTill::LogOut() {
  CEcimManager* ecim = CEcimManager::GetInstance();
  if (ecim == nullptr) return false;
  const size_t before = HandledCount(ECIM_EVENT_LOGOUT_ANS);
  ecim->Logout();
  return WaitHandled(ECIM_EVENT_LOGOUT_ANS, before + 1) && WaitState(ECIM_STATUS_OFFLINE);
}

// Answers -1 when the chat manager or its state machine does not exist.
int ChatTill::State() const {
  CMatrixEcim* matrix = Matrix();
  return matrix != nullptr ? matrix->GetStatus() : -1;
}

bool ChatTill::WaitState(int state, int ms) {
  const bool reached = PumpUntil([&] { return State() == state; }, ms);
  EXPECT_TRUE(reached) << "state " << State() << ", expected " << state;
  return reached;
}

// The text may stand anywhere in a line, and a line counts once however often it holds it.
size_t ChatTill::CountLogged(const std::wstring& text) {
  size_t n = 0;
  for (const LogLine& line : Till().Log())
    if (line.text.find(text) != std::wstring::npos) ++n;
  return n;
}

bool ChatTill::WaitLogged(const std::wstring& text, int ms) {
  const bool logged = PumpUntil([&] { return Logged(text); }, ms);
  EXPECT_TRUE(logged) << "not logged: " << win::ToUtf8(text);
  return logged;
}

size_t ChatTill::HandledCount(int event) {
  // The closing comma keeps event 1 from matching "event=12,". The rfind from position 0 accepts
  // the prefix at the start of the line only.
  const std::wstring prefix = L"event=" + std::to_wstring(event) + L",";
  size_t n = 0;
  for (const LogLine& line : Till().Log())
    if (line.function == L"CEcimManager::ExecuteMatrix" && line.text.rfind(prefix, 0) == 0) ++n;
  return n;
}

// count is a total since the till's start, not a number of new events; callers pass the count read
// before their action plus one.
bool ChatTill::WaitHandled(int event, size_t count, int ms) {
  const bool handled = PumpUntil([&] { return HandledCount(event) >= count; }, ms);
  EXPECT_TRUE(handled) << "event " << event << " handled " << HandledCount(event) << " times, expected "
                       << count;
  return handled;
}

int ChatTill::HandledStatus(int event) {
  const std::wstring prefix = L"event=" + std::to_wstring(event) + L",status=";
  int status = -1;
  for (const LogLine& line : Till().Log())
    if (line.function == L"CEcimManager::ExecuteMatrix" && line.text.rfind(prefix, 0) == 0)
      status = std::stoi(line.text.substr(prefix.size()));
  return status;
}

// Connections are numbered from 0 in the order they were made, so the newest has the index count -
// 1. After one reconnect that is 1, and with none yet it is -1.
int ChatTill::Connection() const { return server_.ConnectionCount() - 1; }

bool ChatTill::SendChat(CECPacket& packet) {
  const int connection = Connection();
  return connection >= 0 && server_.Send(connection, packet);
}

// The count is read before sending, so an event handled quickly is not missed. Another event with
// the same id would end the wait too, so pushes of one kind should follow one another.
bool ChatTill::PushAndWait(CECPacket& packet, int event) {
  const size_t before = HandledCount(event);
  const bool sent = SendChat(packet);
  EXPECT_TRUE(sent) << "no connection to push on";
  return sent && WaitHandled(event, before + 1);
}

namespace {

// A one-to-one or group chat from the server, as it delivers one.
void FillChat(CECPChat& chat, const std::string& guid, const std::string& from, const std::string& to,
              const std::string& kind) {
  chat.m_messageId = guid;
  chat.m_sender = from;
  chat.m_receiver = to;
  chat.m_typeWord = kind;
  chat.m_sendTime = 1767225600;
}

}  // namespace

bool ChatTill::PushText(const std::string& guid, const std::string& from, const std::string& to,
                        const std::string& text, bool toGroup) {
  CECPGroupChat group;
  CECPChat single;
  // The reference binds to one of the two objects without a copy, so a group chat goes out as a
  // CECPGroupChat and not as its base.
  CECPChat& chat = toGroup ? group : single;
  FillChat(chat, guid, from, to, "text");
  chat.m_content = text;
  return PushAndWait(chat, ECIM_EVENT_RECV_CHAT);
}

bool ChatTill::PushFile(const std::string& guid, const std::string& from, const std::string& to,
                        const std::string& name, const std::vector<uint8_t>& bytes, const std::string& kind) {
  CECPChat chat;
  FillChat(chat, guid, from, to, kind);
  CECPChatFile content(chat.m_contentFormat, name.c_str(), "", "", name.c_str(), "", bytes.size(), 0, "",
                       "embed");
  // The bytes travel inside the chat itself, which limits their size. Content that is too large
  // fails the test here, but the chat is still sent and awaited.
  EXPECT_EQ(content.SetThumbData(bytes.data(), bytes.size()), 1) << "embedded content above 6000 bytes";
  chat.SetTextContent(content);
  return PushAndWait(chat, ECIM_EVENT_RECV_FILE);
}

bool ChatTill::PushSystem(const std::string& guid, const std::string& from, const std::string& to,
                          uint32_t code, const std::string& text) {
  CECPChat chat;
  FillChat(chat, guid, from, to, "system");
  CECPChatSystem content(0, code, text.c_str());  // always XML
  chat.SetContent(content);
  return PushAndWait(chat, ECIM_EVENT_RECV_SYSTEM_MESSAGE);
}

bool ChatTill::PushReceipt(const std::string& guid) {
  CECPChatReceipt receipt(guid.c_str(), 0, 0, "SUCCESS");
  return PushAndWait(receipt, ECIM_EVENT_RECV_RECEIPT);
}

bool ChatTill::PushOfflineList(uint32_t total, uint32_t offset, uint32_t returned, uint32_t code,
                               const std::string& text) {
  const auto requests = server_.PacketsOfType(ECP_TYPE_LIST_OFFLINE_CHATS_REQ);
  // The answer carries the sequence number of the till's latest list request, which ties it to
  // that request. If the till has not asked yet, 0 is sent.
  const uint32_t sequence = requests.empty() ? 0 : requests.back().sequence;
  CECPListOfflineChatsAns answer(sequence, code, text.c_str());
  answer.m_total = total;
  answer.m_offset = offset;
  answer.m_returned = returned;
  return PushAndWait(answer, ECIM_EVENT_LIST_OFFLINE_ANS);
}

std::vector<std::pair<uint32_t, uint32_t>> ChatTill::OfflineRequests() const {
  std::vector<std::pair<uint32_t, uint32_t>> asked;
  for (const auto& packet : server_.PacketsOfType(ECP_TYPE_LIST_OFFLINE_CHATS_REQ)) {
    // The recorded packets are decoded again from their bytes, so the pairs show what was really
    // sent.
    CECPListOfflineChatsReq request;
    request.Decode(packet.Image());
    asked.emplace_back(request.m_arg1, request.m_arg2);
  }
  return asked;
}

bool ChatTill::PushNewOrder(const NewOrderNotice& notice) {
  CECPChat chat;
  // The message GUID comes from the order number, so "O-123" gives "order-O-123". Two notices with
  // the same order number therefore share a GUID; give each its own number when they must count as
  // different messages.
  FillChat(chat, "order-" + notice.orderNumber, "system", kNumber, "neword");
  CECPChatNewOrder content;  // always XML
  content.m_customerNumber = notice.customerNumber;
  content.m_customerName = notice.customerName;
  content.m_mobile = notice.mobile;
  content.m_station = notice.station;
  content.m_room = notice.room;
  content.m_orderNumber = notice.orderNumber;
  content.m_subject = notice.subject;
  content.m_price = notice.price;
  content.m_commit = notice.commit;
  chat.SetContent(content);
  return PushAndWait(chat, ECIM_EVENT_NEW_ORDER_NOTIFY);
}

bool ChatTill::PushContactRequest(const std::string& number, const std::string& name) {
  CECPChat chat;
  // The person asking is the sender, and the GUID is built from that number, so a second request
  // from the same number repeats the GUID.
  FillChat(chat, "acq-" + number, number, kNumber, "acq");
  CECPChatAddContactReq content(number.c_str(), name.c_str(), "hello");
  chat.SetContent(content);
  return PushAndWait(chat, ECIM_EVENT_ADD_CONTACT_REQ);
}

bool ChatTill::PushBecomeContact(const std::string& number, const std::string& name) {
  CECPChat chat;
  FillChat(chat, "becn-" + number, number, kNumber, "becn");
  CECPChatBecomeContact content(number.c_str(), name.c_str());
  chat.SetContent(content);
  return PushAndWait(chat, ECIM_EVENT_BECOME_CONTACT_NTF);
}

bool ChatTill::PushForceLogout(uint32_t code, const std::string& text) {
  CECPForceLogoutN notice(code, text.c_str());
  return PushAndWait(notice, ECIM_EVENT_FORCE_LOGOUT);
}

// The newest connection is closed from the server's side. Once the till has connected again,
// Connection gives the new one and the pushers use it.
bool ChatTill::Disconnect() {
  const int connection = Connection();
  if (connection < 0) return false;
  const size_t before = HandledCount(ECIM_EVENT_DISCONNECT);
  server_.CloseConnection(connection);
  return WaitHandled(ECIM_EVENT_DISCONNECT, before + 1);
}

CUser ChatTill::ReadUser(const std::wstring& number) {
  CUser user;
  user.uNumber = number.c_str();
  user.m_ullMask = UserCol::kAll;
  user.m_ullWhere = UserCol::uNumber;
  // A failed read returns a fresh record; the one used for the query already holds the number and
  // could be taken for a stored row.
  if (Data().GetUser(user) != 0) return CUser();
  return user;
}

LONG ChatTill::CountUsers(const std::wstring& number) {
  CUser user;
  user.uNumber = number.c_str();
  user.m_ullWhere = UserCol::uNumber;
  // Stays -1 when the query sets no count, which keeps a failure apart from "no such user".
  LONG count = -1;
  Data().GetUserCount(user, nullptr, count);
  return count;
}

}  // namespace cashier::tilltest
