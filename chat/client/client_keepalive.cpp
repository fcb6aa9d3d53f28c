// The keep-alive of the online state. A connection that brings no packet for
// two keep-alive periods after a keep-alive went out is ended, and the
// reconnection rules take over.
#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/login_packets.h"

namespace {

constexpr const char* kClass = "CEClient";
// Keep-alives sent without any packet since the first of them.
constexpr uint32_t kMaxUnanswered = 2;

}  // namespace

void CEClient::online_onTimer(CZulMsg* block) {
  CECMsgTimer msg;
  if (!msg.Read(*block)) return;
  if (msg.m_index != EC_TIMER_KEEPALIVE) {
    EC_LOG('e', kClass, this, "CEClient::online_onTimer", "receive invalid timer=%d", msg.m_id);
    return;
  }
  EC_LOG('i', kClass, this, "CEClient::online_onTimer", "receive keepalive timer=%d", msg.m_id);
  online_keepAlive();
}

void CEClient::online_keepAlive() {
  if (m_unansweredKeepAlives >= kMaxUnanswered) {
    EC_LOG('e', kClass, this, "CEClient::online_keepAlive", "keepalive timeout");
    m_status = EC_STATUS_OFFLINE;
    CtrlDisconnect();
    return;
  }
  CECPKeepAliveReq packet;
  CtrlSend(packet);
  ++m_unansweredKeepAlives;
}

void CEClient::online_onKeepAliveAns(const _ECPACKET* packet) {
  CECPKeepAliveAns answer;
  answer.Decode(packet);
}
