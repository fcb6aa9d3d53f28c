// Logging out, the forced log-out, status changes, and the end of the
// receive task in every state.
#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_dispatch.h"
#include "chat/client/client_log.h"
#include "chat/client/client_text.h"
#include "chat/login_packets.h"
#include "chat/packet_types.h"

namespace {

constexpr const char* kClass = "CEClient";

}  // namespace

// Runs on the caller's thread and only queues the request. A result of 0 means it was accepted,
// while the outcome arrives later as EC_EVENT_LOGOUT_ANS. When the client is not online, the
// nonzero code from CheckState is returned and nothing is queued.
uint32_t CEClient::Logout() {
  EC_TRACE(kClass, this, "CEClient::Logout", "");
  const uint32_t ret = CheckState("CEClient::Logout", EC_STATUS_ONLINE);
  return ret != 0 ? ret : PostMsg(CECMsg(ECMSG_LOGOUT_REQ));
}

uint32_t CEClient::ChangeStatus(uint32_t status) {
  EC_TRACE(kClass, this, "CEClient::ChangeStatus", "status=%d", status);
  const uint32_t ret = CheckState("CEClient::ChangeStatus", EC_STATUS_ONLINE);
  if (ret != 0) return ret;
  CECMsgChangeStatusReq msg;
  msg.m_status = status;
  return PostMsg(msg);
}

void CEClient::OnInvalidStatus(CZulMsg* /*block*/) {
  EC_LOG('e', kClass, this, "CEClient::OnInvalidStatus", "CEClient::OnInvalidStatus");
}

void CEClient::offline_exitRecv(CZulMsg* /*block*/) {
  EC_TRACE(kClass, this, "CEClient::offline_exitRecv", "");
  // From a receive task already replaced by a newer connection's.
  if (m_flags.load() & EC_FLAG_RECV_RUNNING) return;
  // The connection is torn down before the status changes. The check above matters because
  // disconnecting for a replaced task would drop the newer connection.
  CtrlDisconnect();
  m_status = EC_STATUS_OFFLINE;
}

void CEClient::online_exitRecv(CZulMsg* block) { offline_exitRecv(block); }

// Handles one whole packet while online by using its type as an index into kPacketHandlers. The
// range check must come before the lookup, and a type with no handler is dropped silently.
void CEClient::online_recvPacket(CZulMsg* block) {
  CECMsgRecvPacket msg;
  if (!msg.Read(*block)) return;
  const uint16_t type = msg.Type();
  EC_LOG('i', kClass, this, "CEClient::online_recvPacket", "receive packet msg=%d", type);
  if (type >= EC_PACKET_TYPE_COUNT) {
    EC_LOG('e', kClass, this, "CEClient::online_recvPacket", "invalid msg=%d", type);
    return;
  }
  PACKET_HANDLER handler = CEClientTables::kPacketHandlers[type];
  if (handler == nullptr) return;
  // The handlers decode without a try of their own, so a malformed packet surfaces here as a
  // thrown int and costs only that packet. They decode before touching any state, which leaves the
  // client unchanged when decoding fails.
  try {
    (this->*handler)(msg.Packet());
  } catch (int) {
    EC_LOG('e', kClass, this, "CEClient::online_recvPacket", "invalid packet msg=%d", type);
  }
}

void CEClient::online_logoutReq(CZulMsg* /*block*/) {
  EC_TRACE(kClass, this, "CEClient::online_logoutReq", "");
  // Asked to leave: a connection that ends from now on is not logged in again.
  m_flags &= ~EC_FLAG_LOGGED_IN;
  CECPLogoutReq packet;
  CtrlSend(packet);
  m_status = EC_STATUS_LOGOUTING;
  // The keepalive has to stop because logouting_onTimer rejects every timer but the log-out one.
  // The log-out timer bounds the wait, so the client cannot stay in this state if the server never
  // answers.
  CtrlStopTimer(EC_TIMER_KEEPALIVE);
  CtrlStartTimer(EC_TIMER_LOGOUT);
}

void CEClient::logouting_recvPacket(CZulMsg* block) {
  CECMsgRecvPacket msg;
  if (!msg.Read(*block)) return;
  const uint16_t type = msg.Type();
  EC_TRACE(kClass, this, "CEClient::logouting_recvPacket", "receive packet msg=%d", type);
  // Other packets may still arrive after the request was sent; they are logged and dropped without
  // ending the wait.
  if (type != ECP_TYPE_LOGOUT_ANS) {
    EC_LOG('e', kClass, this, "CEClient::logouting_recvPacket",
           "receive invalid packet msg=%d on logining status", type);
    return;
  }
  CECPResponse answer;
  try {
    answer.Decode(msg.Packet());
  } catch (int) {
    EC_LOG('e', kClass, this, "CEClient::logouting_recvPacket", "invalid packet msg=%d", type);
    return;
  }
  // Stopped only after the answer has decoded. A malformed answer returns earlier with the timer
  // still running, so the log-out then completes through logouting_onTimer.
  CtrlStopTimer(EC_TIMER_LOGOUT);
  EC_LOG('i', kClass, this, "CEClient::logouting_recvPacket", "server response logout result:code=%d,msg=%s",
         answer.m_code, answer.m_message.c_str());
  // Any result code ends in offline, even a nonzero one. The status is set before the event
  // because RaiseEvent calls the host directly, and the host should already find the client
  // offline.
  m_status = EC_STATUS_OFFLINE;
  tagECLOGOUTANS record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  RaiseEvent(EC_EVENT_LOGOUT_ANS, &record, sizeof(record));
}

void CEClient::logouting_onTimer(CZulMsg* block) {
  CECMsgTimer msg;
  if (!msg.Read(*block)) return;
  if (msg.m_index != EC_TIMER_LOGOUT) {
    EC_LOG('e', kClass, this, "CEClient::logouting_onTimer", "receive invalid timer=%d", msg.m_id);
    return;
  }
  EC_LOG('i', kClass, this, "CEClient::logouting_onTimer", "receive logout timer=%d", msg.m_id);
  // No answer in time: the log-out counts as done.
  m_status = EC_STATUS_OFFLINE;
  // The zeroed record keeps code 0, so the host gets the same event as for a server answer with
  // code 0.
  tagECLOGOUTANS record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.text, "success");
  RaiseEvent(EC_EVENT_LOGOUT_ANS, &record, sizeof(record));
}

void CEClient::online_onForceLogoutNotify(const _ECPACKET* packet) {
  CECPForceLogoutN notice;
  // Decoding comes first: if it throws, online_recvPacket catches it and the client stays online
  // with its keepalive running.
  notice.Decode(packet);
  EC_LOG('i', kClass, this, "CEClient::online_onForceLogoutNotify", "force logout:code=%d,msg=%s",
         notice.m_code, notice.m_message.c_str());
  // The connection stays open: the server is expected to close it.
  m_flags &= ~EC_FLAG_LOGGED_IN;
  CtrlStopTimer(EC_TIMER_KEEPALIVE);
  m_status = EC_STATUS_OFFLINE;
  tagECFORCELOGOUTNOTIFY record;
  memset(&record, 0, sizeof(record));
  record.code = notice.m_code;
  EcCopy(record.text, notice.m_message);
  RaiseEvent(EC_EVENT_FORCE_LOGOUT, &record, sizeof(record));
}

void CEClient::online_changeStatus(CZulMsg* block) {
  CECMsgChangeStatusReq msg;
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_changeStatus", "status=%d", msg.m_status);
  CECPChangeStatusReq packet;
  // The packet field is one byte, so the cast keeps the low 8 bits: 3 is sent as 3, 258 as 2.
  packet.m_status = static_cast<uint8_t>(msg.m_status);
  CtrlSend(packet);
}

void CEClient::online_onChangeStatusRes(const _ECPACKET* packet) {
  CECPChangeStatusAns answer;
  answer.Decode(packet);
  EC_LOG('i', kClass, this, "CEClient::online_onChangeStatusRes", "result:code=%d,msg=%s", answer.m_code,
         answer.m_message.c_str());
  // The answer only feeds this record; the client's own m_status is the connection state and stays
  // as it was.
  tagECUSERINFO record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.number, answer.m_number);
  EcCopy(record.user, answer.m_user);
  record.mask = 0x10;
  record.status = answer.m_status;
  RaiseEvent(EC_EVENT_CHANGE_STATUS_ANS, &record, sizeof(record));
}
