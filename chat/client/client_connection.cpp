// Opening and closing the TCP connection, starting and stopping the receive
// task, and sending packets. All of it runs on the control thread.
#include <arpa/inet.h>
#include <errno.h>
#include <sys/socket.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/packet.h"

namespace {

constexpr const char* kClass = "CEClient";

}  // namespace

uint32_t CEClient::CtrlConnect() {
  EC_TRACE(kClass, this, "CEClient::CtrlConnect", "");
  CtrlStopTimer(EC_TIMER_RECONNECT);
  // A connection still open (left after a failed log-in or a forced log-out,
  // or the one a redirect arrived on) is not used again.
  if (m_socket.load() != ZUL_INVALID_SOCKET || m_recvThread != 0) CtrlDropConnection();

  m_localAddr = {};
  m_localAddr.sin_family = AF_INET;
  m_localAddr.sin_port = htons(m_localPort);
  if (m_localAddress.empty() || zul_inet_pton(AF_INET, m_localAddress.c_str(), &m_localAddr.sin_addr) != 1) {
    m_localAddr.sin_addr.s_addr = htonl(INADDR_ANY);
  }

  const zul_socket_t s = zul_socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == ZUL_INVALID_SOCKET) {
    EC_LOG('e', kClass, this, "CEClient::CtrlConnect", "Create socket error :%d", errno);
    return 13;
  }
  EC_LOG('i', kClass, this, "CEClient::CtrlConnect", "Bind local address at %s:%d", m_localAddress.c_str(),
         m_localPort);
  if (zul_bind(s, reinterpret_cast<const sockaddr*>(&m_localAddr), sizeof(m_localAddr)) != 0) {
    EC_LOG('e', kClass, this, "CEClient::CtrlConnect", "Bind socket error :%d", errno);
    zul_closesocket(s);
    return 14;
  }
  // From here the socket stays open until the caller's CtrlDisconnect.
  m_socket = s;

  m_serverAddr = {};
  m_serverAddr.sin_family = AF_INET;
  m_serverAddr.sin_port = htons(m_serverPort);
  // Only dotted IPv4 texts: a text that does not convert cannot be reached.
  const bool converted = zul_inet_pton(AF_INET, m_serverAddress.c_str(), &m_serverAddr.sin_addr) == 1;
  EC_LOG('i', kClass, this, "CEClient::CtrlConnect", "Try connect to %s:%d", m_serverAddress.c_str(),
         m_serverPort);
  EC_LOG('i', kClass, this, "CEClient::CtrlConnect", "Try connect to %x:%d", m_serverAddr.sin_addr.s_addr,
         m_serverAddr.sin_port);
  if (!converted ||
      zul_connect(s, reinterpret_cast<const sockaddr*>(&m_serverAddr), sizeof(m_serverAddr)) != 0) {
    EC_LOG('e', kClass, this, "CEClient::CtrlConnect", "Connect failed=%d", converted ? errno : EINVAL);
    return 15;
  }
  if (StartRecvThread() != 0) {
    EC_LOG('e', kClass, this, "CEClient::CtrlConnect", "Create recv task failed");
    return 9;
  }
  m_flags |= EC_FLAG_CONNECTED;
  RaiseConnectionEvent(EC_EVENT_CONNECT);
  return 0;
}

void CEClient::CtrlDropConnection() {
  EC_TRACE(kClass, this, "CEClient::CtrlDropConnection", "");
  StopRecvThread();
  const zul_socket_t s = m_socket.exchange(ZUL_INVALID_SOCKET);
  if (s != ZUL_INVALID_SOCKET) zul_closesocket(s);
}

uint32_t CEClient::CtrlDisconnect() {
  EC_TRACE(kClass, this, "CEClient::CtrlDisconnect", "");
  // The socket is closed once the receive task has let go of it, so its
  // number cannot be reused under the task.
  CtrlDropConnection();
  if (m_flags.fetch_and(~EC_FLAG_CONNECTED) & EC_FLAG_CONNECTED) {
    EC_LOG('i', kClass, this, "CEClient::CtrlDisconnect", "[%s]notify disconnect event", m_name.c_str());
    RaiseConnectionEvent(EC_EVENT_DISCONNECT);
  }
  const uint32_t flags = m_flags.load();
  if ((flags & EC_FLAG_AUTO_RECONNECT) && !(flags & EC_FLAG_CLOSING) && (flags & EC_FLAG_LOGGED_IN)) {
    EC_LOG('i', kClass, this, "CEClient::CtrlDisconnect", "[%s]start auto connect timer", m_name.c_str());
    CtrlStartTimer(EC_TIMER_RECONNECT);
  }
  return 0;
}

uint32_t CEClient::StartRecvThread() {
  EC_TRACE(kClass, this, "CEClient::StartRecvThread", "");
  m_recvStop = 0;
  if (m_recvDone == nullptr && zul_sem_create(&m_recvDone, 1) != 0) return 9;
  // Set before the task runs: an exit message that finds it set comes from a task already replaced.
  m_flags |= EC_FLAG_RECV_RUNNING;
  const int ret = zul_thread_create(&m_recvThread, &CEClient::RecvThreadProc, this, 0, 0, 0);
  if (ret != 0) {
    m_recvThread = 0;
    m_flags &= ~EC_FLAG_RECV_RUNNING;
    EC_LOG('e', kClass, this, "CEClient::StartRecvThread", "create recv task failed:ret=%d", ret);
    return 9;
  }
  return 0;
}

void CEClient::StopRecvThread() {
  EC_TRACE(kClass, this, "CEClient::StopRecvThread", "");
  m_recvStop = 1;
  if (m_recvThread == 0) return;
  EC_LOG('i', kClass, this, "CEClient::StopRecvThread", "wait close recv task complete...");
  // Wakes the task from its select at once instead of within the second.
  const zul_socket_t s = m_socket.load();
  if (s != ZUL_INVALID_SOCKET) shutdown(s, SHUT_RDWR);
  zul_sem_wait(m_recvDone, -1);
  m_flags &= ~EC_FLAG_RECV_RUNNING;
  m_recvThread = 0;
  EC_LOG('i', kClass, this, "CEClient::StopRecvThread", "close recv task success");
}

uint32_t CEClient::CtrlSend(CECPacket& packet) {
  EC_TRACE(kClass, this, "CEClient::CtrlSend", "type=%d", packet.m_type);
  const _ECPACKET* image = packet.Encode(m_counter++);
  if (image == nullptr) {
    EC_LOG('e', kClass, this, "CEClient::CtrlSend", "encode packet failed:type=%d", packet.m_type);
    return 6;
  }
  const zul_socket_t s = m_socket.load();
  if (s == ZUL_INVALID_SOCKET) return 15;
  const uint8_t* data = reinterpret_cast<const uint8_t*>(image);
  size_t left = packet.GetImageSize();
  while (left > 0) {
    const int sent = zul_send(s, data, static_cast<int>(left), 0);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) {
      EC_LOG('e', kClass, this, "CEClient::CtrlSend", "send fail=%d", errno);
      // Ends the connection: the receive task wakes, ends and the control
      // thread disconnects as for any lost connection.
      shutdown(s, SHUT_RDWR);
      return 15;
    }
    data += sent;
    left -= static_cast<size_t>(sent);
  }
  return 0;
}
