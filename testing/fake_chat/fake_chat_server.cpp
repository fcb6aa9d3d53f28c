/*
 * Stands in for a chat server: one thread polls the listening socket and the connections, cuts the
 * incoming bytes into packets, records each and runs the handler registered for its type. Handlers
 * reply through Send on that same thread, while tests call in from others, so mutex_ guards the
 * connections, packets, handlers and stop flag. changed_ is notified on a new connection, a packet
 * or a closed peer, and the Wait methods then check their condition again. The free functions
 * build ready-made handlers and packet images.
 */
#include "testing/fake_chat/fake_chat_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "chat/chat_packets.h"
#include "chat/login_packets.h"
#include "chat/notice_contents.h"
#include "chat/packet.h"
#include "chat/packet_types.h"
#include "chat/redirect_packet.h"

namespace pelk::testing {

// Entries stay in connections_ until the server is destroyed, so an index keeps naming the same
// connection. Being heap-allocated, they also keep their address when the vector grows. The buffer
// is used without the mutex because only the poll thread touches it.
struct FakeChatServer::Connection {
  int fd = -1;
  bool peerClosed = false;
  std::vector<uint8_t> buffer;
};

namespace {

// Numbers in the header are big-endian: the bytes 1 and 2 make 258.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t U32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

}  // namespace

FakeChatServer::FakeChatServer() {
  listen_fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  // The port in addr is still 0, so bind picks a free one and getsockname reads back which.
  if (listen_fd_ < 0 || bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 ||
      listen(listen_fd_, 16) != 0 || getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
      pipe2(wake_, O_CLOEXEC) != 0) {
    throw std::runtime_error("fake chat server cannot listen");
  }
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread(&FakeChatServer::Run, this);
}

FakeChatServer::~FakeChatServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // The byte ends poll at once instead of after its timeout. The descriptors are closed only after
  // the join, since the loop may be using them until then.
  const char byte = 0;
  (void)!write(wake_[1], &byte, 1);
  thread_.join();
  for (auto& c : connections_) {
    if (c->fd >= 0) close(c->fd);
  }
  close(listen_fd_);
  close(wake_[0]);
  close(wake_[1]);
}

void FakeChatServer::On(uint16_t type, Handler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handlers_[type] = std::move(handler);
}

void FakeChatServer::Run() {
  for (;;) {
    // Rebuilt each round, so a connection accepted in this one is first polled in the next. The
    // wake pipe and the listener take slots 0 and 1, hence polled[i] belongs to fds[i + 2].
    std::vector<pollfd> fds = {{wake_[0], POLLIN, 0}, {listen_fd_, POLLIN, 0}};
    std::vector<Connection*> polled;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) return;
      for (auto& c : connections_) {
        // A connection at its end stays readable, so polling it further would make the loop spin.
        if (c->fd >= 0 && !c->peerClosed) {
          fds.push_back({c->fd, POLLIN, 0});
          polled.push_back(c.get());
        }
      }
    }
    if (poll(fds.data(), fds.size(), 100) < 0) continue;
    if (fds[0].revents) return;
    if (fds[1].revents & POLLIN) {
      const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.push_back(std::make_unique<Connection>());
        connections_.back()->fd = fd;
        changed_.notify_all();
      }
    }
    for (size_t i = 0; i < polled.size(); ++i) {
      // Any event counts, not just POLLIN: on a hang-up or error it is recv that finds out and
      // marks the peer closed.
      if (fds[i + 2].revents) ReadFrom(*polled[i]);
    }
  }
}

// Does a single recv, which poll has announced, and then handles every whole packet in the buffer.
// A packet may arrive in pieces or several may arrive together.
void FakeChatServer::ReadFrom(Connection& c) {
  uint8_t chunk[4096];
  const ssize_t n = recv(c.fd, chunk, sizeof(chunk), 0);
  if (n <= 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    c.peerClosed = true;
    changed_.notify_all();
    return;
  }
  c.buffer.insert(c.buffer.end(), chunk, chunk + n);
  while (c.buffer.size() >= 12) {
    // The length field counts the body without the 12-byte header. With a length of 5 a packet
    // takes 17 bytes; if 20 are buffered, one packet is cut off and 3 bytes wait for the next
    // read.
    const size_t total = 12 + U16(&c.buffer[10]);
    if (c.buffer.size() < total) break;
    ChatPacket packet;
    packet.version = c.buffer[0];
    packet.sequence = U32(&c.buffer[4]);
    packet.type = U16(&c.buffer[8]);
    packet.bodyLength = U16(&c.buffer[10]);
    packet.bytes.assign(c.buffer.begin(), c.buffer.begin() + static_cast<ptrdiff_t>(total));
    c.buffer.erase(c.buffer.begin(), c.buffer.begin() + static_cast<ptrdiff_t>(total));
    Handler handler;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (size_t i = 0; i < connections_.size(); ++i) {
        if (connections_[i].get() == &c) packet.connection = static_cast<int>(i);
      }
      packets_.push_back(packet);
      auto it = handlers_.find(packet.type);
      // Copied here and run after the lock is released: handlers call Send or CloseConnection,
      // which lock the same non-recursive mutex and would deadlock.
      if (it != handlers_.end()) handler = it->second;
      changed_.notify_all();
    }
    if (handler) handler(*this, packet);
    if (c.fd < 0) return;
  }
}

std::vector<uint8_t> FakeChatServer::Encode(CECPacket& packet, uint32_t sequence) {
  const _ECPACKET* image = packet.Encode(sequence);
  // An empty result makes SendRaw send nothing and still return true on an existing connection.
  if (image == nullptr) return {};
  const uint8_t* p = reinterpret_cast<const uint8_t*>(image);
  return std::vector<uint8_t>(p, p + packet.GetImageSize());
}

bool FakeChatServer::Send(int connection, CECPacket& packet, uint32_t sequence) {
  return SendRaw(connection, Encode(packet, sequence));
}

// The mutex is held only to look up the descriptor, so a send that blocks does not hold up other
// callers. A false result may come after part of the bytes has gone out.
bool FakeChatServer::SendRaw(int connection, const std::vector<uint8_t>& bytes) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection < 0 || connection >= static_cast<int>(connections_.size())) return false;
    fd = connections_[static_cast<size_t>(connection)]->fd;
  }
  size_t sent = 0;
  while (fd >= 0 && sent < bytes.size()) {
    // send may take fewer bytes than offered, so the loop goes on from there. MSG_NOSIGNAL turns a
    // write to a closed peer into an error instead of a SIGPIPE that would end the process.
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return fd >= 0;
}

// The shutdown also ends the loop's own recv, which sets peerClosed, so WaitForPeerClosed comes
// true after this call too.
void FakeChatServer::CloseConnection(int connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (connection < 0 || connection >= static_cast<int>(connections_.size())) return;
  Connection& c = *connections_[static_cast<size_t>(connection)];
  // Shut down, not closed: the poll loop may still hold the number.
  if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
}

void FakeChatServer::ClearPackets() {
  std::lock_guard<std::mutex> lock(mutex_);
  packets_.clear();
}

std::vector<ChatPacket> FakeChatServer::Packets() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return packets_;
}

std::vector<ChatPacket> FakeChatServer::PacketsOfType(uint16_t type) const {
  std::vector<ChatPacket> found;
  for (const ChatPacket& p : Packets()) {
    if (p.type == type) found.push_back(p);
  }
  return found;
}

// Counts everything recorded since the last ClearPackets, including packets from before the call.
// Must not be called from a handler to await a later packet: the handler occupies the thread that
// would record it.
bool FakeChatServer::WaitForPackets(uint16_t type, size_t count, int ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    size_t n = 0;
    for (const ChatPacket& p : packets_) n += p.type == type ? 1 : 0;
    return n >= count;
  });
}

int FakeChatServer::ConnectionCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(connections_.size());
}

// Counts connections accepted so far, closed ones included.
bool FakeChatServer::WaitForConnections(int count, int ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(ms),
                           [&] { return static_cast<int>(connections_.size()) >= count; });
}

// With ms 0 it just reports the present state. An index not accepted yet is waited for like an
// open connection and gives false at the timeout.
bool FakeChatServer::WaitForPeerClosed(int connection, int ms) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
    return connection >= 0 && connection < static_cast<int>(connections_.size()) &&
           connections_[static_cast<size_t>(connection)]->peerClosed;
  });
}

// The identity is derived from the number asked for: "1001" gets "app-1001" and "guid-1001". These
// fields are filled in whatever the code, also for a refusal.
FakeChatServer::Handler AnswerLogin(uint32_t code, const std::string& text) {
  return [code, text](FakeChatServer& server, const ChatPacket& packet) {
    CECPLoginReq request;
    request.Decode(packet.Image());
    CECPLoginAns answer(packet.sequence, code, text.c_str());
    answer.m_appid = "app-" + request.m_number;
    answer.m_number = request.m_number;
    answer.m_user = "guid-" + request.m_number;
    answer.m_mobile = request.m_mobile;
    answer.m_email = request.m_email;
    answer.m_name = "nick";
    answer.m_status = 2;
    server.Send(packet.connection, answer);
  };
}

FakeChatServer::Handler AnswerRegister(uint32_t code, const std::string& text) {
  return [code, text](FakeChatServer& server, const ChatPacket& packet) {
    CECPRegisterAns answer(packet.sequence, code, text.c_str());
    answer.m_appid = "app-reg";
    answer.m_user = "guid-reg";
    answer.m_number = "2002";
    server.Send(packet.connection, answer);
  };
}

FakeChatServer::Handler AnswerLogout(uint32_t code, const std::string& text) {
  return [code, text](FakeChatServer& server, const ChatPacket& packet) {
    CECPResponse answer(ECP_TYPE_LOGOUT_ANS, packet.sequence, code, text.c_str());
    server.Send(packet.connection, answer);
  };
}

bool SendNewOrder(FakeChatServer& server, int connection, const std::string& receiver,
                  const NewOrderNotice& notice) {
  CECPChat chat;
  // Derived from the order number, so announcing an order twice repeats the message id.
  chat.m_messageId = "order-" + notice.orderNumber;
  chat.m_sender = "system";
  chat.m_receiver = receiver;
  chat.m_typeWord = "neword";
  chat.m_sendTime = notice.commit;
  CECPChatNewOrder content;
  content.m_customerNumber = notice.customerNumber;
  content.m_customerName = notice.customerName;
  content.m_mobile = notice.mobile;
  content.m_station = notice.station;
  content.m_orderNumber = notice.orderNumber;
  content.m_subject = notice.subject;
  content.m_price = notice.price;
  content.m_commit = notice.commit;
  chat.SetContent(content);
  // True means the socket took the bytes, not that the till has read them.
  return server.Send(connection, chat);
}

FakeChatServer::Handler AnswerKeepAlive() {
  return [](FakeChatServer& server, const ChatPacket& packet) {
    CECPKeepAliveAns answer(packet.sequence);
    server.Send(packet.connection, answer);
  };
}

// Only the status follows the request; number and user are those of "1001" whoever asks.
FakeChatServer::Handler AnswerChangeStatus() {
  return [](FakeChatServer& server, const ChatPacket& packet) {
    CECPChangeStatusReq request;
    request.Decode(packet.Image());
    CECPChangeStatusAns answer(packet.sequence, 0, "status");
    answer.m_number = "1001";
    answer.m_user = "guid-1001";
    answer.m_status = request.m_status;
    server.Send(packet.connection, answer);
  };
}

FakeChatServer::Handler RedirectLogin(const std::string& address, uint16_t port) {
  return [address, port](FakeChatServer& server, const ChatPacket& packet) {
    CECPRedirectAns answer(ECP_TYPE_LOGIN_ANS, packet.sequence, ECP_CODE_REDIRECT, "redirect");
    answer.m_address = address;
    answer.m_port = port;
    server.Send(packet.connection, answer);
  };
}

// The packet is recorded before its handler runs, so it still shows in Packets. Further packets
// already in the buffer are handled as well.
FakeChatServer::Handler CloseOnPacket() {
  return [](FakeChatServer& server, const ChatPacket& packet) { server.CloseConnection(packet.connection); };
}

FakeChatServer::Handler AnswerBytes(std::vector<uint8_t> bytes) {
  return
      [bytes](FakeChatServer& server, const ChatPacket& packet) { server.SendRaw(packet.connection, bytes); };
}

std::vector<uint8_t> ChatImage(bool group, const std::string& kind, const std::string& content,
                               uint8_t format, uint32_t sequence) {
  CECPGroupChat groupChat;
  CECPChat oneToOne;
  // A reference, so that a group chat is encoded as the CECPGroupChat it is and not as a sliced
  // copy.
  CECPChat& chat = group ? groupChat : oneToOne;
  chat.m_messageId = "msg-" + std::to_string(sequence);
  chat.m_sender = "3003";
  // A group image goes to the group "g-77" instead of a person.
  chat.m_receiver = group ? "g-77" : "1001";
  chat.m_typeWord = kind;
  chat.m_sendTime = 1700000123;
  chat.m_content = content;  // whole: a chat received may carry more than one sent
  chat.m_contentFormat = format;
  return FakeChatServer::Encode(chat, sequence);
}

// The image must hold at least the 12 header bytes. Cutting a 40-byte body to 5 leaves 17 bytes; a
// bodyLength above the real one removes nothing, and the header then announces more than follows.
std::vector<uint8_t> CutBody(std::vector<uint8_t> image, uint16_t bodyLength) {
  image.resize(std::min<size_t>(image.size(), 12u + bodyLength));
  image[10] = static_cast<uint8_t>(bodyLength >> 8);
  image[11] = static_cast<uint8_t>(bodyLength);
  return image;
}

// The offset counts from the end of the header, so 2 means image[14]. Bytes that would fall past
// the end are dropped, and the header's length stays as it was.
std::vector<uint8_t> PatchBody(std::vector<uint8_t> image, size_t offset, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size() && 12 + offset + i < image.size(); ++i)
    image[12 + offset + i] = bytes[i];
  return image;
}

}  // namespace pelk::testing
