// The receive task: reads the socket, cuts whole packets from the byte
// stream and queues each to the control thread.
#include <errno.h>
#include <string.h>
#include <sys/select.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/packet.h"

namespace {

constexpr const char* kClass = "CEClient";
constexpr size_t kRecvBufferSize = 16384;
constexpr int kBlockRetryMs = 5;

uint16_t BodyLength(const uint8_t* header) { return static_cast<uint16_t>((header[10] << 8) | header[11]); }

}  // namespace

void CEClient::RecvThreadProc(void* arg) { static_cast<CEClient*>(arg)->RecvRun(); }

bool CEClient::PostRecvPacket(const uint8_t* data, uint32_t length) {
  // A full queue holds the packet here, and TCP holds the server back.
  CZulMsg* block = nullptr;
  while ((block = m_queue.AllocMsg()) == nullptr) {
    if (m_recvStop.load() != 0) return false;
    zul_sleep(kBlockRetryMs);
  }
  block->WriteUInt32(ECMSG_RECV_PACKET);
  CECMsgRecvPacket::WriteImage(*block, data, length);
  m_queue.PostMsg(block);
  return true;
}

void CEClient::RecvRun() {
  EC_LOG('i', kClass, this, "CEClient::RecvRun", "IN");
  uint8_t buffer[kRecvBufferSize];
  memset(buffer, 0, sizeof(buffer));
  size_t buffered = 0;
  const zul_socket_t s = m_socket.load();

  if (s == ZUL_INVALID_SOCKET) {
    EC_LOG('e', kClass, this, "CEClient::RecvRun", "Invalid socket!");
  } else {
    try {
      bool done = false;
      while (!done && m_recvStop.load() == 0) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s, &readable);
        timeval wait = {1, 0};
        const int ready = zul_select(s + 1, &readable, nullptr, nullptr, &wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
          EC_LOG('e', kClass, this, "CEClient::RecvRun", "select fail=%d", errno);
          break;
        }
        if (ready == 0 || !FD_ISSET(s, &readable)) continue;
        const int n = zul_recv(s, buffer + buffered, static_cast<int>(sizeof(buffer) - buffered), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          EC_LOG('e', kClass, this, "CEClient::RecvRun", "recv fail=%d", errno);
          break;
        }
        // The server closed the connection: ends the task as an error does.
        if (n == 0) {
          EC_LOG('e', kClass, this, "CEClient::RecvRun", "connection closed by server");
          break;
        }
        buffered += static_cast<size_t>(n);
        EC_LOG('i', kClass, this, "CEClient::RecvRun", "recv len=%d,data len=%d", n,
               static_cast<int>(buffered));
        while (buffered >= ECP_HEADER_SIZE) {
          const size_t total = ECP_HEADER_SIZE + BodyLength(buffer);
          // Larger than any packet image: it can be neither queued nor decoded.
          if (total > ECP_IMAGE_SIZE) {
            EC_LOG('e', kClass, this, "CEClient::RecvRun", "invalid packet length=%d",
                   static_cast<int>(total));
            done = true;
            break;
          }
          if (buffered < total) break;
          if (!PostRecvPacket(buffer, static_cast<uint32_t>(total))) {
            done = true;
            break;
          }
          memmove(buffer, buffer + total, buffered - total);
          buffered -= total;
        }
      }
    } catch (...) {
      EC_LOG('e', kClass, this, "CEClient::RecvRun", "Exception occured");
    }
  }

  EC_LOG('i', kClass, this, "CEClient::RecvRun", "Exit recv task");
  m_flags &= ~EC_FLAG_RECV_RUNNING;
  // Ended on its own (not stopped by the control thread): the control thread disconnects.
  if (m_recvStop.load() == 0) {
    CZulMsg* block = nullptr;
    while ((block = m_queue.AllocMsg()) == nullptr && m_recvStop.load() == 0) zul_sleep(kBlockRetryMs);
    if (block != nullptr) {
      block->WriteUInt32(ECMSG_EXIT_RECV);
      m_queue.PostMsg(block);
    }
  }
  // Nothing of the client is touched after this.
  zul_sem_post(m_recvDone);
}
