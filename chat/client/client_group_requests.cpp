// The group requests and their answers: create, read and change a group,
// list groups and members, leave, add and remove members, and hand over the
// administration.
#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_content.h"
#include "chat/client/client_log.h"
#include "chat/client/client_request_messages.h"
#include "chat/client/client_text.h"
#include "chat/group_packets.h"

namespace {

// Carries group requests from the caller to the server and brings the answers back as events. A
// public method checks its arguments, packs them into a message and posts it; the online_ method
// of the same request reads that message back, builds the packet and sends it. The message is all
// the two halves share, so both must use the same message class, kind and order of texts. A public
// method's return value covers just the checks and the posting, while the server's verdict comes
// later through an online_on...Ans method, most of which raise an event.
constexpr const char* kClass = "CEClient";
// The most a members text may hold, as a chat text.
constexpr size_t kMaxMembers = 7462;

// The answers that name one group: result and group number.
template <class T>
tagECGROUPINFO GroupAns(const _ECPACKET* packet) {
  // T needs Decode, m_code, m_message and m_group. It can't be deduced from the packet argument,
  // so callers name it, as in GroupAns<CECPSetGroupAns>(packet). The record's guid stays empty on
  // this path.
  T answer;
  answer.Decode(packet);
  tagECGROUPINFO record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.number, answer.m_group);
  return record;
}

// The answers that carry a group's guid and number; the answer stays decoded for the caller.
template <class T>
tagECGROUPINFO GroupRecordAns(const _ECPACKET* packet, T& answer) {
  // Decoding into the caller's object lets online_onGetGroupAns read the mask, settings and texts
  // from it afterwards, without decoding the packet a second time.
  answer.Decode(packet);
  tagECGROUPINFO record;
  memset(&record, 0, sizeof(record));
  record.code = answer.m_code;
  EcCopy(record.text, answer.m_message);
  EcCopy(record.guid, answer.m_guid);
  EcCopy(record.number, answer.m_number);
  return record;
}

}  // namespace

uint32_t CEClient::AddGroup(const char* text1, const char* text2, const char* members) {
  EC_TRACE(kClass, this, "CEClient::AddGroup", "text1=%s,text2=%s", EcText(text1), EcText(text2));
  // Both texts are required, while members may be empty: unlike QueueMembers, this method lets a
  // request through that names no member.
  if (zul_is_empty_str(text1) || zul_is_empty_str(text2)) return 6;
  // Counted in bytes, not characters, so multibyte text reaches the limit sooner. Exactly 7462
  // bytes pass; 7463 return 6 and nothing is posted.
  if (strlen(EcText(members)) > kMaxMembers) {
    EC_LOG('e', kClass, this, "CEClient::AddGroup", "members exceed max length:limit %d bytes",
           static_cast<int>(kMaxMembers));
    return 6;
  }
  // The slots are positional: online_addGroup sends slot 0 as the packet's group, slot 1 as its
  // name and slot 2 as its members. Changing the order here means changing it there.
  CECMsgTexts<3> msg(ECMSG_ADD_GROUP);
  msg.m_texts[0] = text1;
  msg.m_texts[1] = text2;
  msg.m_texts[2] = EcText(members);
  return PostMsg(msg);
}

uint32_t CEClient::GetGroup(const char* group, uint32_t mask) {
  EC_TRACE(kClass, this, "CEClient::GetGroup", "group=%s,mask=%u", EcText(group), mask);
  // The mask picks the fields wanted, so a request with mask 0 is refused before it is queued.
  if (zul_is_empty_str(group) || mask == 0) return 6;
  CECMsgGetReq msg(ECMSG_GET_GROUP);
  msg.m_target = group;
  msg.m_mask = mask;
  return PostMsg(msg);
}

uint32_t CEClient::SetGroup(tagECSETGROUPREQ* request) {
  // The trace runs before the null check below, so it has to test the request pointer itself.
  EC_TRACE(kClass, this, "CEClient::SetGroup", "group=%s",
           request != nullptr ? EcText(request->pszGroup) : "");
  if (request == nullptr || zul_is_empty_str(request->pszGroup) || request->mask == 0) return 6;
  // By these rules mask 0x3 with a name and an empty board passes and clears the board, whereas
  // mask 0x4 with an empty admin returns 6. A field whose bit is clear isn't checked at all.
  const uint32_t mask = request->mask;
  // A group always has a name, an admin and member nicks; only the board may be cleared.
  if (((mask & ECP_GROUP_NAME) && zul_is_empty_str(request->pszName)) ||
      ((mask & ECP_GROUP_ADMIN) && zul_is_empty_str(request->pszAdmin)) ||
      ((mask & ECP_GROUP_NICK) && zul_is_empty_str(request->pszMemberNick)))
    return 6;
  CECMsgSetGroup msg;
  msg.m_group = request->pszGroup;
  msg.m_mask = mask;
  msg.m_settings = request->settings;
  // The four texts are queued even when their mask bits are clear; online_setGroup is where the
  // unmasked ones are left out.
  msg.m_name = EcText(request->pszName);
  msg.m_board = EcText(request->pszBoard);
  msg.m_admin = EcText(request->pszAdmin);
  msg.m_memberNick = EcText(request->pszMemberNick);
  return PostMsg(msg);
}

uint32_t CEClient::ListGroup(uint32_t first, uint32_t offset) {
  EC_TRACE(kClass, this, "CEClient::ListGroup", "first=%u,offset=%u", first, offset);
  // Both numbers go out unchecked; 0 is accepted for either.
  CECMsgListReq msg(ECMSG_LIST_GROUP_REQ);
  msg.m_first = first;
  msg.m_offset = offset;
  return PostMsg(msg);
}

uint32_t CEClient::QuitGroup(const char* group, const char* text2, const char* text3) {
  EC_TRACE(kClass, this, "CEClient::QuitGroup", "group=%s", EcText(group));
  // Only the group is required; the other two texts may be empty and travel on in the order given.
  if (zul_is_empty_str(group)) return 6;
  CECMsgTexts<3> msg(ECMSG_QUIT_GROUP_REQ);
  msg.m_texts[0] = group;
  msg.m_texts[1] = EcText(text2);
  msg.m_texts[2] = EcText(text3);
  return PostMsg(msg);
}

uint32_t CEClient::GiveGroupAdmin(const char* group, const char* user) {
  EC_TRACE(kClass, this, "CEClient::GiveGroupAdmin", "group=%s,user=%s", EcText(group), EcText(user));
  if (zul_is_empty_str(group) || zul_is_empty_str(user)) return 6;
  CECMsgTexts<2> msg(ECMSG_GIVE_GROUP_ADMIN_REQ);
  msg.m_texts[0] = group;
  msg.m_texts[1] = user;
  return PostMsg(msg);
}

uint32_t CEClient::AcceptGroupAdmin(const char* group, const char* user) {
  EC_TRACE(kClass, this, "CEClient::AcceptGroupAdmin", "group=%s,user=%s", EcText(group), EcText(user));
  if (zul_is_empty_str(group) || zul_is_empty_str(user)) return 6;
  // An acceptance has no reason, hence two texts where the rejection has three.
  // SendGroupAdminReply relies on this difference when it picks the message to read.
  CECMsgTexts<2> msg(ECMSG_ACCEPT_GROUP_ADMIN_REQ);
  msg.m_texts[0] = group;
  msg.m_texts[1] = user;
  return PostMsg(msg);
}

uint32_t CEClient::RejectGroupAdmin(const char* group, const char* user, const char* reason) {
  EC_TRACE(kClass, this, "CEClient::RejectGroupAdmin", "group=%s,user=%s", EcText(group), EcText(user));
  if (zul_is_empty_str(group) || zul_is_empty_str(user)) return 6;
  CECMsgTexts<3> msg(ECMSG_REJECT_GROUP_ADMIN_REQ);
  msg.m_texts[0] = group;
  msg.m_texts[1] = user;
  // The reason is optional and isn't part of the check above.
  msg.m_texts[2] = EcText(reason);
  return PostMsg(msg);
}

uint32_t CEClient::ListGroupMembers(const char* group, uint32_t second, uint32_t third) {
  EC_TRACE(kClass, this, "CEClient::ListGroupMembers", "group=%s,first=%u,offset=%u", EcText(group), second,
           third);
  if (zul_is_empty_str(group)) return 6;
  CECMsgListGroupMembers msg;
  msg.m_group = group;
  // Queued in argument order, since online_listGroupMembers does the swap the server needs;
  // swapping here too would undo it. A call with second 0 and third 50 is stored as 0, 50 and
  // reaches the packet as 50, 0.
  msg.m_second = second;
  msg.m_third = third;
  return PostMsg(msg);
}

// Shared by adding and removing members: kind selects the message, and with it the online_ method
// that will read it, while function only names the public caller in the log. An empty members text
// is an error here, since the request would have nothing to do.
uint32_t CEClient::QueueMembers(uint32_t kind, const char* function, const char* group, const char* members) {
  if (zul_is_empty_str(group) || zul_is_empty_str(members)) return 6;
  // Has to follow the empty check, because strlen gets the caller's pointer as it is.
  if (strlen(members) > kMaxMembers) {
    EC_LOG('e', kClass, this, function, "members exceed max length:limit %d bytes",
           static_cast<int>(kMaxMembers));
    return 6;
  }
  CECMsgTexts<2> msg(kind);
  // Group first, members second: the two online_ member methods read the slots in this order.
  msg.m_texts[0] = group;
  msg.m_texts[1] = members;
  return PostMsg(msg);
}

uint32_t CEClient::AddGroupMembers(const char* group, const char* members) {
  EC_TRACE(kClass, this, "CEClient::AddGroupMembers", "group=%s", EcText(group));
  return QueueMembers(ECMSG_ADD_GROUP_MEMBER, "CEClient::AddGroupMembers", group, members);
}

uint32_t CEClient::RemoveGroupMembers(const char* group, const char* members) {
  EC_TRACE(kClass, this, "CEClient::RemoveGroupMembers", "group=%s", EcText(group));
  return QueueMembers(ECMSG_REMOVE_GROUP_MEMBER, "CEClient::RemoveGroupMembers", group, members);
}

void CEClient::online_addGroup(CZulMsg* block) {
  CECMsgTexts<3> msg(ECMSG_ADD_GROUP);
  // A block that doesn't read as this message is dropped without an event. The other online_
  // request methods below do the same.
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_addGroup", "");
  CECPAddGroupReq packet;
  // AddGroup has no parameter for this flag, so it goes out as 0 for every new group.
  packet.m_flag = 0;
  packet.m_group = msg.m_texts[0];
  packet.m_name = msg.m_texts[1];
  packet.m_members = msg.m_texts[2];
  CtrlSend(packet);
}

void CEClient::online_getGroup(CZulMsg* block) {
  CECMsgGetReq msg(ECMSG_GET_GROUP);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_getGroup", "group=%s", msg.m_target.c_str());
  CECPGetGroupReq packet(msg.m_target.c_str(), msg.m_mask);
  CtrlSend(packet);
}

void CEClient::online_setGroup(CZulMsg* block) {
  CECMsgSetGroup msg;
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_setGroup", "group=%s", msg.m_group.c_str());
  // The packet carries all four texts; those the mask leaves out go empty.
  CECPSetGroupReq packet;
  packet.m_group = msg.m_group;
  packet.m_flags = msg.m_mask;
  packet.m_settings = msg.m_settings;
  if (msg.m_mask & ECP_GROUP_NAME) packet.m_name = msg.m_name;
  if (msg.m_mask & ECP_GROUP_BOARD) packet.m_board = msg.m_board;
  if (msg.m_mask & ECP_GROUP_ADMIN) packet.m_admin = msg.m_admin;
  // The member nick travels in the packet's m_extra3; online_onGetGroupAns reads it back from the
  // field of that name.
  if (msg.m_mask & ECP_GROUP_NICK) packet.m_extra3 = msg.m_memberNick;
  CtrlSend(packet);
}

void CEClient::online_listGroup(CZulMsg* block) {
  CECMsgListReq msg(ECMSG_LIST_GROUP_REQ);
  if (!msg.Read(*block)) return;
  CECPListGroupReq packet;
  // First and offset keep their order here, unlike in the member list below.
  packet.m_option1 = msg.m_first;
  packet.m_option2 = msg.m_offset;
  CtrlSend(packet);
}

void CEClient::online_listGroupMembers(CZulMsg* block) {
  CECMsgListGroupMembers msg;
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_listGroupMembers", "group=%s", msg.m_group.c_str());
  // The server reads the third argument first.
  CECPListGroupMembersReq packet(msg.m_group.c_str(), msg.m_third, msg.m_second);
  CtrlSend(packet);
}

void CEClient::online_quitGroup(CZulMsg* block) {
  CECMsgTexts<3> msg(ECMSG_QUIT_GROUP_REQ);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_quitGroup", "group=%s", msg.m_texts[0].c_str());
  CECPQuitGroupReq packet(msg.m_texts[0].c_str(), msg.m_texts[1].c_str(), msg.m_texts[2].c_str());
  CtrlSend(packet);
}

void CEClient::online_giveGroupAdmin(CZulMsg* block) {
  CECMsgTexts<2> msg(ECMSG_GIVE_GROUP_ADMIN_REQ);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_giveGroupAdmin", "group=%s", msg.m_texts[0].c_str());
  CECPGiveGroupAdminReq packet(msg.m_texts[0].c_str(), msg.m_texts[1].c_str());
  CtrlSend(packet);
}

// Acceptance and rejection leave as one packet type, told apart by a flag of 1 or 0. The caller
// must pass the accept value that fits the kind of message in the block, because it decides which
// layout is read.
void CEClient::SendGroupAdminReply(CZulMsg* block, bool accept) {
  CECMsgTexts<3> reject(ECMSG_REJECT_GROUP_ADMIN_REQ);
  CECMsgTexts<2> agree(ECMSG_ACCEPT_GROUP_ADMIN_REQ);
  // Only the matching message object is filled; the other one stays unused.
  const bool read = accept ? agree.Read(*block) : reject.Read(*block);
  if (!read) return;
  // Points into one of the two local messages. The accept message has only texts 0 and 1, so index
  // 2 may be touched only when accept is false, which the conditional in the packet's arguments
  // ensures.
  const std::string* texts = accept ? agree.m_texts : reject.m_texts;
  CECPReplyBecomeGroupAdminReq packet(texts[0].c_str(), texts[1].c_str(), accept ? 1 : 0,
                                      accept ? "" : texts[2].c_str());
  CtrlSend(packet);
}

void CEClient::online_acceptGroupAdmin(CZulMsg* block) {
  EC_TRACE(kClass, this, "CEClient::online_acceptGroupAdmin", "");
  SendGroupAdminReply(block, true);
}

void CEClient::online_rejectGroupAdmin(CZulMsg* block) {
  EC_TRACE(kClass, this, "CEClient::online_rejectGroupAdmin", "");
  SendGroupAdminReply(block, false);
}

void CEClient::online_addGroupMember(CZulMsg* block) {
  CECMsgTexts<2> msg(ECMSG_ADD_GROUP_MEMBER);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_addGroupMember", "group=%s", msg.m_texts[0].c_str());
  CECPAddGroupMemberReq packet(msg.m_texts[0].c_str(), msg.m_texts[1].c_str());
  CtrlSend(packet);
}

void CEClient::online_removeGroupMember(CZulMsg* block) {
  CECMsgTexts<2> msg(ECMSG_REMOVE_GROUP_MEMBER);
  if (!msg.Read(*block)) return;
  EC_TRACE(kClass, this, "CEClient::online_removeGroupMember", "group=%s", msg.m_texts[0].c_str());
  CECPRemoveGroupMemberReq packet(msg.m_texts[0].c_str(), msg.m_texts[1].c_str());
  CtrlSend(packet);
}

void CEClient::online_onAddGroupAns(const _ECPACKET* packet) {
  CECPAddGroupAns answer;
  // T is deduced from answer here. Beyond result, guid and number, nothing of the answer reaches
  // the event.
  tagECGROUPINFO record = GroupRecordAns(packet, answer);
  RaiseEvent(EC_EVENT_ADD_GROUP_ANS, &record, sizeof(record));
}

void CEClient::online_onGetGroupAns(const _ECPACKET* packet) {
  CECPGetGroupAns answer;
  tagECGROUPINFO record = GroupRecordAns(packet, answer);
  // The mask goes into the record along with the texts so that the event's receiver can tell a
  // board that is empty from one that wasn't returned: both read as an empty text, but only the
  // first has its bit set.
  record.mask = answer.m_flags;
  record.settings = answer.m_settings;
  if (answer.m_flags & ECP_GROUP_NAME) EcCopy(record.name, answer.m_name);
  if (answer.m_flags & ECP_GROUP_BOARD) EcCopy(record.board, answer.m_board);
  if (answer.m_flags & ECP_GROUP_ADMIN) EcCopy(record.admin, answer.m_admin);
  if (answer.m_flags & ECP_GROUP_NICK) EcCopy(record.memberNick, answer.m_extra3);
  RaiseEvent(EC_EVENT_GET_GROUP_ANS, &record, sizeof(record));
}

void CEClient::online_onSetGroupAns(const _ECPACKET* packet) {
  // The event carries the result and the group number but no mask or settings, so it doesn't
  // repeat what was changed.
  tagECGROUPINFO record = GroupAns<CECPSetGroupAns>(packet);
  RaiseEvent(EC_EVENT_SET_GROUP_ANS, &record, sizeof(record));
}

void CEClient::online_onQuitGroupAns(const _ECPACKET* packet) {
  tagECGROUPINFO record = GroupAns<CECPQuitGroupAns>(packet);
  RaiseEvent(EC_EVENT_QUIT_GROUP_ANS, &record, sizeof(record));
}

void CEClient::online_onAddGroupMemberAns(const _ECPACKET* packet) {
  // The members of the request aren't echoed in the event; its receiver gets the group number and
  // the result for the request as a whole. Removal works the same way.
  tagECGROUPINFO record = GroupAns<CECPAddGroupMemberAns>(packet);
  RaiseEvent(EC_EVENT_ADD_GROUP_MEMBER_ANS, &record, sizeof(record));
}

void CEClient::online_onRemoveGroupMemberAns(const _ECPACKET* packet) {
  tagECGROUPINFO record = GroupAns<CECPRemoveGroupMemberAns>(packet);
  RaiseEvent(EC_EVENT_REMOVE_GROUP_MEMBER_ANS, &record, sizeof(record));
}

void CEClient::online_onListGroupAns(const _ECPACKET* packet) {
  CECPListGroupAns answer;
  answer.Decode(packet);
  tagECLISTGROUPANS record;
  EcFillListAnswer(record, answer);
  RaiseEvent(EC_EVENT_LIST_GROUP_ANS, &record, sizeof(record));
}

void CEClient::online_onListGroupMembersAns(const _ECPACKET* packet) {
  CECPListGroupMembersAns answer;
  answer.Decode(packet);
  tagECLISTGROUPMEMBERSANS record;
  EcFillListAnswer(record, answer);
  // The list of groups has no such field, so the group whose members are listed is added on top of
  // the filling both lists share.
  EcCopy(record.group, answer.m_group);
  RaiseEvent(EC_EVENT_LIST_GROUP_MEMBERS_ANS, &record, sizeof(record));
}

// The answers without an event: decoded and dropped.
void CEClient::online_onDeleteGroupAns(const _ECPACKET* packet) {
  CECPDeleteGroupAns answer;
  answer.Decode(packet);
}

// No event follows, so a caller of GiveGroupAdmin learns from its return value only whether the
// request was queued.
void CEClient::online_onGiveGroupAdminAns(const _ECPACKET* packet) {
  CECPGiveGroupAdminAns answer;
  answer.Decode(packet);
}

// Covers the replies of both AcceptGroupAdmin and RejectGroupAdmin, since SendGroupAdminReply
// sends them as one packet type.
void CEClient::online_onReplyBecomeGroupAdminAns(const _ECPACKET* packet) {
  CECPReplyBecomeGroupAdminAns answer;
  answer.Decode(packet);
}

// The join-group answer has no layout of its own: only logged.
void CEClient::online_onJoinGroupAns(const _ECPACKET* /*packet*/) {
  EC_TRACE(kClass, this, "CEClient::online_onJoinGroupAns", "");
}
