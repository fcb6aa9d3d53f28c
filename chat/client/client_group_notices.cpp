// The group notices that arrive inside group chats: changed settings, joined
// and departed members, an offered administration, added and removed members.
#include <string.h>

#include "chat/client/chat_client.h"
#include "chat/client/client_content.h"
#include "chat/client/client_text.h"
#include "chat/notice_contents.h"

namespace {

// Unpacks group notices that arrive as chats and passes them to the application as flat event
// records. Each handler decodes the chat's content, copies the carried fields into a zeroed local
// record and raises an event with the record's address and size, so that address is good only
// until the handler returns. The tagECGROUPINFO handlers start from the empty record made here; a
// field a notice lacks then reads as 0 or an empty text, not as stack garbage.
tagECGROUPINFO EmptyGroupInfo() {
  tagECGROUPINFO record;
  memset(&record, 0, sizeof(record));
  return record;
}

}  // namespace

void CEClient::OnRecvGroupChanged(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatGroupChanged content;
  EcDecodeContent(this, content, chat);
  tagECGROUPINFO record = EmptyGroupInfo();
  // The mask is passed on as received and the texts below are copied whatever its bits say, unlike
  // in online_onGetGroupAns, which copies a text only when its bit is set.
  record.mask = content.m_flags;
  record.settings = content.m_settings;
  EcCopy(record.number, content.m_number);
  EcCopy(record.name, content.m_name);
  EcCopy(record.admin, content.m_admin);
  EcCopy(record.board, content.m_board);
  EcCopy(record.memberNick, content.m_nick);
  // The member whose nick changed, in the members field.
  EcCopyCut(record.members, content.m_member, 31);
  RaiseEvent(EC_EVENT_GROUP_CHANGE_NOTIFY, &record, sizeof(record));
}

void CEClient::OnRecvJoinGroupNotify(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatJoinGroupNotify content;
  EcDecodeContent(this, content, chat);
  // A notice that names no joined member raises no event.
  if (content.m_adds.empty()) return;
  tagECGROUPINFO record = EmptyGroupInfo();
  record.mask = content.m_flag;
  EcCopy(record.guid, content.m_guid);
  EcCopy(record.number, content.m_number);
  EcCopy(record.name, content.m_name);
  EcCopy(record.admin, content.m_admin);
  EcCopy(record.members, content.m_adds);
  EcCopy(record.operatorNumber, content.m_operator);
  EcCopy(record.operatorName, content.m_operatorName);
  RaiseEvent(EC_EVENT_JOIN_GROUP_NOTIFY, &record, sizeof(record));
}

void CEClient::OnRecvQuitGroupNotify(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatQuitGroupNotify content;
  EcDecodeContent(this, content, chat);
  // Mask, group name and admin stay zero in this event, because only the guid, the number, the
  // member and the operator are copied.
  tagECGROUPINFO record = EmptyGroupInfo();
  EcCopy(record.guid, content.m_guid);
  EcCopy(record.number, content.m_number);
  EcCopy(record.members, content.m_member);
  EcCopy(record.operatorNumber, content.m_operator);
  EcCopy(record.operatorName, content.m_operatorName);
  RaiseEvent(EC_EVENT_QUIT_GROUP_NOTIFY, &record, sizeof(record));
}

void CEClient::OnRecvGiveGroupAdmin(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatGiveGroupAdmin content;
  EcDecodeContent(this, content, chat);
  tagECGIVEGROUPADMIN record;
  memset(&record, 0, sizeof(record));
  EcCopy(record.group, content.m_number);
  // In this record the name is the inviter's, not the group's.
  EcCopy(record.name, content.m_inviterName);
  EcCopy(record.inviter, content.m_inviter);
  RaiseEvent(EC_EVENT_GIVE_GROUP_ADMIN, &record, sizeof(record));
}

void CEClient::OnRecvGroupMemberChanged(CECPChat& chat, uint32_t /*receiverKind*/) {
  CECPChatGroupMemberChanged content;
  EcDecodeContent(this, content, chat);
  // One notice may raise both events: the added members first.
  const struct {
    // A reference into content, which outlives the array, so the member lists aren't copied.
    const std::string& members;
    uint32_t id;
  } changes[] = {{content.m_adds, EC_EVENT_ADD_GROUP_MEMBERS},
                 {content.m_removes, EC_EVENT_REMOVE_GROUP_MEMBERS}};
  for (const auto& change : changes) {
    // With adds "a" and empty removes, only the add event goes out; with both empty, none does.
    if (change.members.empty()) continue;
    // Built anew in each pass, so the remove event can't carry anything left over from the add
    // event.
    tagECGROUPINFO record = EmptyGroupInfo();
    record.mask = content.m_flag;
    EcCopy(record.guid, content.m_guid);
    EcCopy(record.number, content.m_number);
    EcCopy(record.name, content.m_name);
    EcCopy(record.members, change.members);
    EcCopy(record.operatorNumber, content.m_operator);
    EcCopy(record.operatorName, content.m_operatorName);
    RaiseEvent(change.id, &record, sizeof(record));
  }
}
