// The call centre: an agent logs in to a group, changes its status and takes
// or refuses the calls offered to it; a customer asks for an agent. The
// client keeps the agent state and the current call between the packets.
#include <string.h>

#include "chat/acd_packets.h"
#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"
#include "chat/client/client_request_messages.h"
#include "chat/client/client_text.h"

namespace {

// Runs both sides of a call. The public methods post messages without a state check of their own,
// and the online_ methods turn them into packets; the online_on methods decode the server's
// packets, update the members and raise events. The logged-in flag and the work state decide
// whether an offered call reaches the host. The caller and agent members describe the current
// call: they are filled as packets arrive, and the accept, reject and end packets are addressed
// from them, so those handlers depend on an earlier offer, request or connect notice.
constexpr const char* kClass = "CEClient";
// Answers an offer that arrives while the logged-in flag is clear.
constexpr uint32_t kCodeInvalidAgent = 41001;
// Answers an offer that arrives while the work state is not 0.
constexpr uint32_t kCodeAgentBusy = 41006;

// The notices that name the other party of a call.
template <class T>
tagECACDPARTYNOTIFY PartyNotice(const _ECPACKET* packet, std::string* number, std::string* name) {
  // The packet type must offer Decode and the code, message, number and name members read below.
  T notice;
  notice.Decode(packet);
  tagECACDPARTYNOTIFY record;
  memset(&record, 0, sizeof(record));
  record.code = notice.m_code;
  EcCopy(record.text, notice.m_message);
  EcCopy(record.number, notice.m_number);
  EcCopy(record.name, notice.m_name);
  // Either pointer may be null, which leaves the matching member untouched;
  // online_onAcdEndCallNotify relies on this.
  if (number != nullptr) *number = notice.m_number;
  if (name != nullptr) *name = notice.m_name;
  return record;
}

}  // namespace

uint32_t CEClient::AcdLogin(const char* group, uint8_t status) {
  EC_TRACE(kClass, this, "CEClient::AcdLogin", "group=%s,status=%d", EcText(group), status);
  CECMsgAcdStatus msg(ECMSG_ACD_LOGIN);
  msg.m_group = EcText(group);
  msg.m_status = status;
  return PostMsg(msg);
}

// Only asks: the logged-in flag stays set until online_onAcdLogoutNotify clears it, so calls can
// still be offered in between.
uint32_t CEClient::AcdLogout() {
  EC_TRACE(kClass, this, "CEClient::AcdLogout", "");
  return PostMsg(CECMsg(ECMSG_ACD_LOGOUT));
}

// The stored status does not change here; it follows the server's next status notice or log-in
// answer.
uint32_t CEClient::AcdChangeStatus(const char* group, uint8_t status) {
  EC_TRACE(kClass, this, "CEClient::AcdChangeStatus", "group=%s,status=%d", EcText(group), status);
  CECMsgAcdStatus msg(ECMSG_ACD_CHANGE_STATUS);
  msg.m_group = EcText(group);
  msg.m_status = status;
  return PostMsg(msg);
}

uint32_t CEClient::AcdCallAgent(const char* group) {
  EC_TRACE(kClass, this, "CEClient::AcdCallAgent", "group=%s", EcText(group));
  CECMsgTexts<1> msg(ECMSG_ACD_CALL_AGENT);
  msg.m_texts[0] = EcText(group);
  return PostMsg(msg);
}

// Takes no caller, because the answer goes to the number remembered from the last offer that was
// passed to the host.
uint32_t CEClient::AcdAcceptCall() {
  EC_TRACE(kClass, this, "CEClient::AcdAcceptCall", "");
  return PostMsg(CECMsg(ECMSG_ACD_ACCEPT_CALL));
}

// The reason ends up as the message text of the refusing answer.
uint32_t CEClient::AcdRejectCall(const char* reason) {
  EC_TRACE(kClass, this, "CEClient::AcdRejectCall", "pszReason=%s", EcText(reason));
  CECMsgTexts<1> msg(ECMSG_ACD_REJECT_CALL);
  msg.m_texts[0] = EcText(reason);
  return PostMsg(msg);
}

uint32_t CEClient::AcdEndCall() {
  EC_TRACE(kClass, this, "CEClient::AcdEndCall", "");
  return PostMsg(CECMsg(ECMSG_ACD_END_CALL));
}

void CEClient::online_acdLogin(CZulMsg* block) {
  CECMsgAcdStatus msg(ECMSG_ACD_LOGIN);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_acdLogin", "group=%s,status=%d", msg.m_group.c_str(),
           msg.m_status);
  CECPAcdLoginReq packet;
  packet.m_group = msg.m_group;
  packet.m_status = msg.m_status;
  CtrlSend(packet);
}

// The log-out message has no fields, so there is nothing to read from the block.
void CEClient::online_acdLogout(CZulMsg* /*block*/) {
  EC_TRACE(kClass, this, "CEClient::online_acdLogout", "");
  CECPAcdLogoutReq packet;
  CtrlSend(packet);
}

void CEClient::online_acdChangeStatus(CZulMsg* block) {
  CECMsgAcdStatus msg(ECMSG_ACD_CHANGE_STATUS);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_acdChangeStatus", "group=%s,status=%d", msg.m_group.c_str(),
           msg.m_status);
  CECPAcdChangeStatus packet(msg.m_group.c_str(), msg.m_status);
  CtrlSend(packet);
}

// Stores the customer's half of the call before the request leaves; the agent's half follows with
// online_onAcdAcceptCallNotify. online_acdEndCall needs both numbers.
void CEClient::online_acdCallAgent(CZulMsg* block) {
  CECMsgTexts<1> msg(ECMSG_ACD_CALL_AGENT);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_acdCallAgent", "group=%s", msg.m_texts[0].c_str());
  // This client is the customer of the call it asks for.
  m_callerNumber = m_number;
  m_callerName = m_nickName;
  m_callerMobile = m_mobile;
  CECPAcdCallAgentReq packet;
  packet.m_group = msg.m_texts[0];
  CtrlSend(packet);
}

void CEClient::SendAcdAcceptCallAnswer(uint32_t code, const std::string& text) {
  // The sequence is 0 here, unlike in CtrlAcdRejectCall, since the number of the offer is not kept
  // while the host decides. Code 0 accepts the call; online_acdRejectCall passes another code to
  // refuse it.
  CECPAcdAcceptCallAnswer packet(0, code, text.c_str(), m_callerNumber.c_str());
  CtrlSend(packet);
}

// Accepting does not mark the agent as busy: the work state changes when a status notice says so.
void CEClient::online_acdAcceptCall(CZulMsg* /*block*/) {
  EC_TRACE(kClass, this, "CEClient::online_acdAcceptCall", "caller=%s", m_callerNumber.c_str());
  SendAcdAcceptCallAnswer(0, "SUCCESS");
}

void CEClient::online_acdRejectCall(CZulMsg* block) {
  CECMsgTexts<1> msg(ECMSG_ACD_REJECT_CALL);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_acdRejectCall", "pszReason=%s", msg.m_texts[0].c_str());
  SendAcdAcceptCallAnswer(ECP_CODE_CALL_REJECTED, msg.m_texts[0]);
}

void CEClient::online_acdEndCall(CZulMsg* /*block*/) {
  EC_TRACE(kClass, this, "CEClient::online_acdEndCall", "caller=%s,agent=%s", m_callerNumber.c_str(),
           m_agentNumber.c_str());
  CECPAcdEndCallReq packet;
  // The customer's number goes first and the agent's into m_own, whichever side ends the call. An
  // agent has both from the connect notice, a customer from its own request and the accept notice.
  packet.m_number = m_callerNumber;
  packet.m_own = m_agentNumber;
  CtrlSend(packet);
}

// Refuses an offer without asking the host. The number comes from the offer itself and not from
// m_callerNumber, which may belong to a call still going on, and the offer's sequence is sent back
// with it.
void CEClient::CtrlAcdRejectCall(uint32_t sequence, uint32_t code, const std::string& reason,
                                 const std::string& number) {
  EC_LOG('i', kClass, this, "CEClient::CtrlAcdRejectCall", "pszReason=%s,pszToNumber=%s", reason.c_str(),
         number.c_str());
  CECPAcdAcceptCallAnswer packet(sequence, code, reason.c_str(), number.c_str());
  CtrlSend(packet);
}

// Sets the flag that online_onAcdAcceptCallReq tests, on code 0 only. The event is raised for a
// refusal too, so the host has to look at the code.
void CEClient::online_onAcdLoginAns(const _ECPACKET* packet) {
  CECPAcdLoginAns answer;
  answer.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onAcdLoginAns", "result:code=%d,msg=%s", answer.m_code,
           answer.m_message.c_str());
  m_acdGroup = answer.m_group;
  m_acdStatus = answer.m_status;
  // A refused log-in leaves the agent as it was.
  if (answer.m_code == 0) m_flags |= EC_FLAG_ACD_LOGGED_IN;
  tagECACDLOGINANS record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.group, answer.m_group);
  record.status = answer.m_status;
  record.value = answer.m_value;
  RaiseEvent(EC_EVENT_ACD_LOGIN_ANS, &record, sizeof(record));
}

void CEClient::online_onAcdLogoutNotify(const _ECPACKET* packet) {
  CECPAcdLogoutNotify notice;
  notice.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onAcdLogoutNotify", "code=%d", notice.m_code);
  // Clears this one bit and leaves the other flags alone. From here on an offered call is refused
  // with 41001.
  m_flags &= ~EC_FLAG_ACD_LOGGED_IN;
  m_acdStatus = 1;
  // Starts the next log-in from a free state; a leftover non-zero value would have offers refused
  // as busy.
  m_acdWorkState = 0;
  tagECACDLOGOUTNOTIFY record;
  memset(&record, 0, sizeof(record));
  record.code = notice.m_code;
  EcCopy(record.text, notice.m_message);
  RaiseEvent(EC_EVENT_ACD_LOGOUT_NOTIFY, &record, sizeof(record));
}

void CEClient::online_onAcdStatusNotify(const _ECPACKET* packet) {
  CECPAcdStatusNotify notice;
  notice.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onAcdStatusNotify", "status=%d,state=%d", notice.m_status,
           notice.m_state);
  m_acdGroup = notice.m_group;
  m_acdStatus = notice.m_status;
  // This value gates the next offer: a state of 2, for example, makes it fail with 41006, while 0
  // lets it through to the host.
  m_acdWorkState = notice.m_state;
  tagECACDSTATUSNOTIFY record;
  memset(&record, 0, sizeof(record));
  record.code = notice.m_code;
  EcCopy(record.text, notice.m_message);
  EcCopy(record.group, notice.m_group);
  record.status = notice.m_status;
  record.workState = notice.m_state;
  record.value = notice.m_value;
  RaiseEvent(EC_EVENT_ACD_STATUS_NOTIFY, &record, sizeof(record));
}

// Reports only how the request fared; the agent is named later, by the accept notice.
void CEClient::online_onAcdCallAgentAnswer(const _ECPACKET* packet) {
  CECPAcdCallAgentAnswer answer;
  answer.Decode(packet);
  tagECACDCALLAGENTANS record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  RaiseEvent(EC_EVENT_ACD_CALL_AGENT_ANSWER, &record, sizeof(record));
}

void CEClient::online_onAcdAcceptCallReq(const _ECPACKET* packet) {
  CECPAcdAcceptCallReq request;
  request.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onAcdAcceptCallReq", "caller=%s", request.m_number.c_str());
  // A call reaches the host only while the agent is logged in and free.
  if ((m_flags.load() & EC_FLAG_ACD_LOGGED_IN) == 0) {
    // The log-in test comes first, so an agent who is logged out gets this code whatever the work
    // state is.
    CtrlAcdRejectCall(request.m_sequence, kCodeInvalidAgent, "invalid agent", request.m_number);
    return;
  }
  if (m_acdWorkState != 0) {
    // Returns before the caller members are written, so a second offer does not replace the
    // customer of the call in progress.
    CtrlAcdRejectCall(request.m_sequence, kCodeAgentBusy, "invalid agent status:work on", request.m_number);
    return;
  }
  // Remembered before the event is raised, because the host's accept or reject carries no number
  // and is answered to this one.
  m_callerNumber = request.m_number;
  m_callerName = request.m_name;
  m_callerMobile = request.m_mobile;
  tagECACDACCEPTCALLREQ record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.number, request.m_number);
  EcCopy(record.name, request.m_name);
  EcCopy(record.mobile, request.m_mobile);
  RaiseEvent(EC_EVENT_ACD_ACCEPT_CALL_REQ, &record, sizeof(record));
}

void CEClient::online_onAcdCallConnectNotify(const _ECPACKET* packet) {
  // This client is the agent; the notice names the customer.
  tagECACDPARTYNOTIFY record = PartyNotice<CECPAcdCallConnectNotify>(packet, &m_callerNumber, &m_callerName);
  // Completes the pair with the agent's own number, which online_acdEndCall sends along with the
  // customer's.
  m_agentNumber = m_number;
  m_agentName = m_nickName;
  RaiseEvent(EC_EVENT_ACD_CALL_CONNECT_NOTIFY, &record, sizeof(record));
}

// Fills in the agent's half on the customer's side; the caller members were already set when the
// agent was asked for.
void CEClient::online_onAcdAcceptCallNotify(const _ECPACKET* packet) {
  // This client is the customer; the notice names the agent.
  tagECACDPARTYNOTIFY record = PartyNotice<CECPAcdAcceptCallNotify>(packet, &m_agentNumber, &m_agentName);
  RaiseEvent(EC_EVENT_ACD_ACCEPT_CALL_NOTIFY, &record, sizeof(record));
}

// With null for both pointers the remembered numbers outlive the call, until a later call
// overwrites them. The work state is not reset here either; that waits for a status or log-out
// notice.
void CEClient::online_onAcdEndCallNotify(const _ECPACKET* packet) {
  tagECACDPARTYNOTIFY record = PartyNotice<CECPAcdEndCallNotify>(packet, nullptr, nullptr);
  RaiseEvent(EC_EVENT_ACD_END_CALL_NOTIFY, &record, sizeof(record));
}
