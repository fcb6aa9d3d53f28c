// The account, contact, message, group and call requests. This library
// does not carry them yet: each refuses with 7 and a log line, and nothing
// is queued. They join the dispatch tables with their handlers.
#include "chat/client/chat_client.h"
#include "chat/client/client_log.h"

namespace {

uint32_t NotAvailable(const CEClient* client, const char* function) {
  EC_LOG('e', "CEClient", client, function, "request not available");
  return 7;
}

}  // namespace

uint32_t CEClient::GetAccount(const char* /*user*/, uint32_t /*mask*/) {
  return NotAvailable(this, "CEClient::GetAccount");
}

uint32_t CEClient::SetAccount(tagECSETUSERREQ* /*request*/) {
  return NotAvailable(this, "CEClient::SetAccount");
}

uint32_t CEClient::SearchAccount(const char* /*text*/, uint32_t /*first*/, uint32_t /*offset*/) {
  return NotAvailable(this, "CEClient::SearchAccount");
}

uint32_t CEClient::AddContact(const char* /*number*/, const char* /*text*/) {
  return NotAvailable(this, "CEClient::AddContact");
}

uint32_t CEClient::ReplyAddContact(const char* /*number*/, uint32_t /*accept*/, const char* /*reason*/) {
  return NotAvailable(this, "CEClient::ReplyAddContact");
}

uint32_t CEClient::RemoveContact(const char* /*number*/, const char* /*text*/) {
  return NotAvailable(this, "CEClient::RemoveContact");
}

uint32_t CEClient::ListContact(uint32_t /*first*/, uint32_t /*offset*/) {
  return NotAvailable(this, "CEClient::ListContact");
}

uint32_t CEClient::SendTextMessage(const char* /*guid*/, const char* /*receiver*/, const char* /*text*/,
                                   uint8_t /*option*/) {
  return NotAvailable(this, "CEClient::SendTextMessage");
}

uint32_t CEClient::SendFileMessage(tagECSENDFILEMSG* /*message*/) {
  return NotAvailable(this, "CEClient::SendFileMessage");
}

uint32_t CEClient::SendCustomMessage(tagECSENDCUSTOMMSG* /*message*/) {
  return NotAvailable(this, "CEClient::SendCustomMessage");
}

uint32_t CEClient::ListOfflineChats(uint32_t /*first*/, uint32_t /*offset*/) {
  return NotAvailable(this, "CEClient::ListOfflineChats");
}

uint32_t CEClient::AddGroup(const char* /*text1*/, const char* /*text2*/, const char* /*members*/) {
  return NotAvailable(this, "CEClient::AddGroup");
}

uint32_t CEClient::GetGroup(const char* /*group*/, uint32_t /*mask*/) {
  return NotAvailable(this, "CEClient::GetGroup");
}

uint32_t CEClient::SetGroup(tagECSETGROUPREQ* /*request*/) {
  return NotAvailable(this, "CEClient::SetGroup");
}

uint32_t CEClient::ListGroup(uint32_t /*first*/, uint32_t /*offset*/) {
  return NotAvailable(this, "CEClient::ListGroup");
}

uint32_t CEClient::QuitGroup(const char* /*group*/, const char* /*text2*/, const char* /*text3*/) {
  return NotAvailable(this, "CEClient::QuitGroup");
}

uint32_t CEClient::GiveGroupAdmin(const char* /*group*/, const char* /*user*/) {
  return NotAvailable(this, "CEClient::GiveGroupAdmin");
}

uint32_t CEClient::AcceptGroupAdmin(const char* /*group*/, const char* /*user*/) {
  return NotAvailable(this, "CEClient::AcceptGroupAdmin");
}

uint32_t CEClient::RejectGroupAdmin(const char* /*group*/, const char* /*user*/, const char* /*reason*/) {
  return NotAvailable(this, "CEClient::RejectGroupAdmin");
}

uint32_t CEClient::ListGroupMembers(const char* /*group*/, uint32_t /*first*/, uint32_t /*offset*/) {
  return NotAvailable(this, "CEClient::ListGroupMembers");
}

uint32_t CEClient::AddGroupMembers(const char* /*group*/, const char* /*members*/) {
  return NotAvailable(this, "CEClient::AddGroupMembers");
}

uint32_t CEClient::RemoveGroupMembers(const char* /*group*/, const char* /*members*/) {
  return NotAvailable(this, "CEClient::RemoveGroupMembers");
}

uint32_t CEClient::SendGroupTextMessage(const char* /*guid*/, const char* /*group*/, const char* /*text*/) {
  return NotAvailable(this, "CEClient::SendGroupTextMessage");
}

uint32_t CEClient::SendGroupFileMessage(tagECSENDFILEMSG* /*message*/) {
  return NotAvailable(this, "CEClient::SendGroupFileMessage");
}

uint32_t CEClient::CreateCall(const char* /*receiver*/) { return NotAvailable(this, "CEClient::CreateCall"); }

uint32_t CEClient::LeaveCall(const char* /*channel*/, const char* /*receiver*/) {
  return NotAvailable(this, "CEClient::LeaveCall");
}

uint32_t CEClient::AcdLogin(const char* /*group*/, uint8_t /*status*/) {
  return NotAvailable(this, "CEClient::AcdLogin");
}

uint32_t CEClient::AcdLogout() { return NotAvailable(this, "CEClient::AcdLogout"); }

uint32_t CEClient::AcdChangeStatus(const char* /*group*/, uint8_t /*status*/) {
  return NotAvailable(this, "CEClient::AcdChangeStatus");
}

uint32_t CEClient::AcdCallAgent(const char* /*group*/) {
  return NotAvailable(this, "CEClient::AcdCallAgent");
}

uint32_t CEClient::AcdAcceptCall() { return NotAvailable(this, "CEClient::AcdAcceptCall"); }

uint32_t CEClient::AcdRejectCall(const char* /*reason*/) {
  return NotAvailable(this, "CEClient::AcdRejectCall");
}

uint32_t CEClient::AcdEndCall() { return NotAvailable(this, "CEClient::AcdEndCall"); }
