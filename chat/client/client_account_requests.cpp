// The account requests: get, set and search users, and the contact-info
// notice. A get-user answer about the own user updates the own profile.
#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_content.h"
#include "chat/client/client_log.h"
#include "chat/client/client_request_messages.h"
#include "chat/client/client_text.h"
#include "chat/contact_packets.h"
#include "chat/user_packets.h"

namespace {

// Carries each account request in two steps and brings its answer back in a third. The public
// methods check that the client is online, pack their arguments into a message and post it; the
// matching online_ methods read the message and send the packet. The online_on methods decode what
// the server sends into a zeroed or freshly filled record and raise it as an event. A new request
// field therefore has to pass through the message, its reader and the packet alike. Masks say
// which profile fields count, on the way out and on the way back.
constexpr const char* kClass = "CEClient";

// The get-user answer and the contact-info notice carry a user alike.
template <class T>
void FillUserInfo(tagECUSERINFO& record, const T& user) {
  // Number, user and mask are copied in any case, the other fields only when their bit is set. A
  // field without its bit keeps what the record held, so callers zero the record first, and the
  // host needs the mask to tell an absent field from an empty one.
  EcCopy(record.number, user.m_number);
  EcCopy(record.user, user.m_user);
  record.mask = user.m_mask;
  if (user.m_mask & ECP_USER_STATUS) record.status = user.m_status;
  if (user.m_mask & ECP_USER_SEX) record.attribute = user.m_sex;
  if (user.m_mask & ECP_USER_NAME) EcCopy(record.name, user.m_name);
  if (user.m_mask & ECP_USER_MOBILE) EcCopy(record.mobile, user.m_mobile);
  if (user.m_mask & ECP_USER_EMAIL) EcCopy(record.email, user.m_email);
  // Extras 5, 6 and 7 become A, B and C, the same pairing the own profile uses in
  // online_onGetUserAns.
  if (user.m_mask & ECP_USER_EXTRA5) EcCopy(record.extraA, user.m_extra5);
  if (user.m_mask & ECP_USER_EXTRA6) EcCopy(record.extraB, user.m_extra6);
  if (user.m_mask & ECP_USER_EXTRA7) EcCopy(record.extraC, user.m_extra7);
}

}  // namespace

uint32_t CEClient::GetAccount(const char* user, uint32_t mask) {
  EC_TRACE(kClass, this, "CEClient::GetAccount", "user=%s,mask=%u", EcText(user), mask);
  // A non-zero state result goes straight back to the caller and nothing is posted.
  const uint32_t ret = CheckState("CEClient::GetAccount", EC_STATUS_ONLINE);
  if (ret != 0) return ret;
  CECMsgGetReq msg(ECMSG_GET_USER_REQ);
  msg.m_target = EcText(user);
  msg.m_mask = mask;
  return PostMsg(msg);
}

uint32_t CEClient::SetAccount(tagECSETUSERREQ* request) {
  // The trace runs before the null check below, so it has to test the request itself.
  EC_TRACE(kClass, this, "CEClient::SetAccount", "user=%s",
           request != nullptr ? EcText(request->pszUser) : "");
  const uint32_t ret = CheckState("CEClient::SetAccount", EC_STATUS_ONLINE);
  if (ret != 0) return ret;
  // Comes after the state check, so a client that is not online reports its state even for a null
  // request.
  if (request == nullptr) return 6;
  CECMsgSetUserReq msg;
  msg.m_user = EcText(request->pszUser);
  // All three texts are posted whatever the mask says; online_setUser is where the mask is
  // applied.
  msg.m_mask = request->mask;
  msg.m_nickName = EcText(request->pszNickName);
  msg.m_mobile = EcText(request->pszMobile);
  msg.m_email = EcText(request->pszEmail);
  return PostMsg(msg);
}

uint32_t CEClient::SearchAccount(const char* text, uint32_t first, uint32_t offset) {
  EC_TRACE(kClass, this, "CEClient::SearchAccount", "text=%s,first=%u,offset=%u", EcText(text), first,
           offset);
  const uint32_t ret = CheckState("CEClient::SearchAccount", EC_STATUS_ONLINE);
  if (ret != 0) return ret;
  CECMsgSearchUserReq msg;
  msg.m_first = first;
  msg.m_offset = offset;
  msg.m_text = EcText(text);
  return PostMsg(msg);
}

void CEClient::online_getUser(CZulMsg* block) {
  CECMsgGetReq msg(ECMSG_GET_USER_REQ);
  // A message that cannot be read is dropped: no packet is sent and no event is raised.
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_getUser", "user=%s,mask=%u", msg.m_target.c_str(), msg.m_mask);
  CECPGetUserReq packet;
  packet.m_user = msg.m_target;
  packet.m_option = msg.m_mask;
  CtrlSend(packet);
}

void CEClient::online_setUser(CZulMsg* block) {
  CECMsgSetUserReq msg;
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_setUser", "user=%s,mask=%u", msg.m_user.c_str(), msg.m_mask);
  // Only the nick name, mobile and e-mail come from the caller; the other
  // fields the mask names travel empty or zero.
  CECPSetUserReq packet;
  packet.m_user = msg.m_user;
  packet.m_mask = msg.m_mask;
  // A text whose bit is not set stops here. With only the name and e-mail bits set, a mobile given
  // by the caller is left out of the packet.
  if (msg.m_mask & ECP_USER_NAME) packet.m_name = msg.m_nickName;
  if (msg.m_mask & ECP_USER_MOBILE) packet.m_mobile = msg.m_mobile;
  if (msg.m_mask & ECP_USER_EMAIL) packet.m_email = msg.m_email;
  CtrlSend(packet);
}

void CEClient::online_searchUser(CZulMsg* block) {
  CECMsgSearchUserReq msg;
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_searchUser", "text=%s", msg.m_text.c_str());
  CECPSearchUserReq packet;
  packet.m_keyword = msg.m_text;
  // The paging pair travels as the two options, first and then offset; the order has to match
  // SearchAccount's.
  packet.m_option1 = msg.m_first;
  packet.m_option2 = msg.m_offset;
  CtrlSend(packet);
}

void CEClient::online_onGetUserAns(const _ECPACKET* packet) {
  CECPGetUserAns answer;
  answer.Decode(packet);
  EC_TRACE(kClass, this, "CEClient::online_onGetUserAns", "result:code=%d,msg=%s,user=%s", answer.m_code,
           answer.m_message.c_str(), answer.m_user.c_str());
  // An answer about the own user refreshes the stored profile before the event is raised, field by
  // field: a clear bit leaves the old value standing.
  if (answer.m_user == m_user) {
    const uint32_t mask = answer.m_mask;
    if (mask & ECP_USER_NAME) m_nickName = answer.m_name;
    if (mask & ECP_USER_MOBILE) m_mobile = answer.m_mobile;
    if (mask & ECP_USER_EMAIL) m_email = answer.m_email;
    if (mask & ECP_USER_SEX) m_userAttribute = answer.m_sex;
    if (mask & ECP_USER_STATUS) m_presence = answer.m_status;
    if (mask & ECP_USER_EXTRA5) m_extraA = answer.m_extra5;
    if (mask & ECP_USER_EXTRA6) m_extraB = answer.m_extra6;
    if (mask & ECP_USER_EXTRA7) m_extraC = answer.m_extra7;
  }
  tagECUSERINFO record;
  // FillUserInfo skips fields without a mask bit, so without this the host would be handed stack
  // leftovers in them.
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  FillUserInfo(record, answer);
  RaiseEvent(EC_EVENT_GET_USER_ANS, &record, sizeof(record));
}

// The event carries only the code and text; user, mask and profile fields stay zero. The own
// profile is not changed here either, only by a get-user answer.
void CEClient::online_onSetUserAns(const _ECPACKET* packet) {
  CECPSetUserAns answer;
  answer.Decode(packet);
  tagECUSERINFO record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  RaiseEvent(EC_EVENT_SET_USER_ANS, &record, sizeof(record));
}

void CEClient::online_onSearchUserAns(const _ECPACKET* packet) {
  CECPSearchUserAns answer;
  answer.Decode(packet);
  tagECSEARCHUSERANS record;
  // The record is not cleared beforehand, so this helper is relied on to set it whole.
  EcFillListAnswer(record, answer);
  RaiseEvent(EC_EVENT_SEARCH_USER_ANS, &record, sizeof(record));
}

void CEClient::online_onContactInfoNotify(const _ECPACKET* packet) {
  CECPContactInfoNotify notice;
  notice.Decode(packet);
  tagECUSERINFO record;
  // The notice supplies no code or text, so both reach the host as zero and empty.
  memset(&record, 0, sizeof(record));
  FillUserInfo(record, notice);
  RaiseEvent(EC_EVENT_CONTACT_INFO_NOTIFY, &record, sizeof(record));
}
