// A chat server stand-in for the chat client tests: listens on 127.0.0.1 at
// a free port, cuts the 12-byte-header frames the client sends, records
// every packet with its header, and answers through a handler per packet
// type. Tests also send raw bytes (split or joined packets, bad headers) and
// close connections. Handlers run on the server's own thread.
#pragma once

#include <stdint.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CECPacket;
struct _ECPACKET;

namespace pelk::testing {

// One packet as the client sent it.
struct ChatPacket {
  int connection = 0;  // 0 for the first accepted connection, then 1, 2, ...
  uint8_t version = 0;
  uint32_t sequence = 0;
  uint16_t type = 0;
  uint16_t bodyLength = 0;
  std::vector<uint8_t> bytes;  // header and body

  const _ECPACKET* Image() const { return reinterpret_cast<const _ECPACKET*>(bytes.data()); }
  std::vector<uint8_t> Body() const { return std::vector<uint8_t>(bytes.begin() + 12, bytes.end()); }
};

class FakeChatServer {
 public:
  using Handler = std::function<void(FakeChatServer& server, const ChatPacket& packet)>;

  FakeChatServer();
  ~FakeChatServer();
  FakeChatServer(const FakeChatServer&) = delete;
  FakeChatServer& operator=(const FakeChatServer&) = delete;

  uint16_t Port() const { return port_; }

  // The handler for packets of that type (replacing an earlier one); packets
  // without a handler are only recorded.
  void On(uint16_t type, Handler handler);

  // The packet's image with that sequence value in its header.
  static std::vector<uint8_t> Encode(CECPacket& packet, uint32_t sequence = 0);
  bool Send(int connection, CECPacket& packet, uint32_t sequence = 0);
  bool SendRaw(int connection, const std::vector<uint8_t>& bytes);
  // Closes the server's end of the connection.
  void CloseConnection(int connection);

  // Forgets the packets recorded so far (the connections stay).
  void ClearPackets();
  std::vector<ChatPacket> Packets() const;
  std::vector<ChatPacket> PacketsOfType(uint16_t type) const;
  // Waits until count packets of that type were received.
  bool WaitForPackets(uint16_t type, size_t count, int ms) const;
  int ConnectionCount() const;
  bool WaitForConnections(int count, int ms) const;
  // True once the client closed its end of that connection.
  bool WaitForPeerClosed(int connection, int ms) const;

 private:
  struct Connection;
  void Run();
  void ReadFrom(Connection& c);

  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::vector<ChatPacket> packets_;
  std::map<uint16_t, Handler> handlers_;
  bool stop_ = false;
  std::thread thread_;
};

// Scripted answers.
FakeChatServer::Handler AnswerLogin(uint32_t code, const std::string& text);
FakeChatServer::Handler AnswerRegister(uint32_t code, const std::string& text);
FakeChatServer::Handler AnswerLogout(uint32_t code, const std::string& text);
FakeChatServer::Handler AnswerKeepAlive();
// Answers a status change with code 0, the text "status" and the requested status.
FakeChatServer::Handler AnswerChangeStatus();
// Answers a log-in with code 11009 and the other server's address.
FakeChatServer::Handler RedirectLogin(const std::string& address, uint16_t port);
// Closes the connection the packet came on.
FakeChatServer::Handler CloseOnPacket();
// Answers with these bytes, whatever the request.
FakeChatServer::Handler AnswerBytes(std::vector<uint8_t> bytes);

// A customer's online order as the message server announces it to the tills.
struct NewOrderNotice {
  std::string orderNumber;
  std::string customerNumber;
  std::string customerName;
  std::string mobile;
  std::string station;
  std::string subject;  // the dishes, comma-separated
  uint32_t price = 0;   // fen
  uint32_t commit = 0;  // seconds since 1970-01-01 UTC
};
// Sends the "neword" chat of the notice to the till's chat number on that connection.
bool SendNewOrder(FakeChatServer& server, int connection, const std::string& receiver,
                  const NewOrderNotice& notice);

// Pushed contents and malformed bodies.
// A chat (type 29) or group chat (30) from "3003" to "1001" with that content.
std::vector<uint8_t> ChatImage(bool group, const std::string& kind, const std::string& content,
                               uint8_t format = 2, uint32_t sequence = 0);
// The image with its body cut to bodyLength bytes and its header saying so.
std::vector<uint8_t> CutBody(std::vector<uint8_t> image, uint16_t bodyLength);
// Overwrites the body bytes at offset (a length field, a value) and returns the image.
std::vector<uint8_t> PatchBody(std::vector<uint8_t> image, size_t offset, const std::vector<uint8_t>& bytes);

}  // namespace pelk::testing
