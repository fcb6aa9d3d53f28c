// The group and group administration notices.
#include <string>

#include "chat/notice_contents.h"
#include "chat/packet_text.h"
#include "chat/qv_markup.h"

namespace {

// Reads back the attributes that the encoders write with std::to_string; the converted value is
// cut to 32 bits.
uint32_t Number(const std::string& text) { return static_cast<uint32_t>(MarkupStrToLong(text.c_str())); }

// An element with a "number" attribute, and optionally a "name" child inside it.
void AddNumbered(CQVMarkup& xml, const char* element, const std::string& number) {
  // The new element stays current, so a caller can step into it and add children, as AddOperator
  // does.
  xml.AddElem(element);
  xml.SetAttrib("number", number.c_str());
}

// Writes the operator element even when both texts are empty. IntoElem and OutOfElem are paired,
// so the caller is back at its own level and can go on adding siblings.
void AddOperator(CQVMarkup& xml, const std::string& number, const std::string& name) {
  AddNumbered(xml, "operator", number);
  xml.IntoElem();
  xml.AddElem("name", name.c_str());
  xml.OutOfElem();
}

// The operator's number and the text of its first "name" child.
void ReadOperator(CQVMarkup& xml, std::string& number, std::string& name) {
  // The search goes on from the current position and not from the first child, so the decoders
  // call this last, just as the encoders write the operator last. Without an operator both texts
  // stay as they were.
  if (!xml.FindElem("operator")) return;
  number = xml.GetAttrib("number");
  // Looks at the child without stepping into the operator, so no OutOfElem is needed.
  if (xml.FindChildElem("name")) name = xml.GetChildData();
}

// The root of the member notices: "group" with the group's "guid" and "number".
void AddMemberNoticeRoot(CQVMarkup& xml, const std::string& guid, const std::string& number) {
  // Leaves the group current: callers add further attributes, such as "flag", before they step
  // inside.
  xml.AddElem("group");
  xml.SetAttrib("guid", guid.c_str());
  xml.SetAttrib("number", number.c_str());
}

// On false both texts are untouched and the caller returns. On true the group is current, ready
// for its other attributes to be read.
bool FindMemberNoticeRoot(CQVMarkup& xml, std::string& guid, std::string& number) {
  if (!xml.FindElem("group")) return false;
  guid = xml.GetAttrib("guid");
  number = xml.GetAttrib("number");
  return true;
}

}  // namespace

// The flags start at 0, so set a bit for each part that is filled in, or DoEncode leaves that part
// out.
CECPChatGroupChanged::CECPChatGroupChanged(const char* number) : m_number(ECPText(number)) {}

void CECPChatGroupChanged::DoEncode(CQVMarkup& xml) {
  xml.AddElem("group");
  xml.SetAttrib("number", m_number.c_str());
  xml.SetAttrib("flags", std::to_string(m_flags).c_str());
  xml.SetAttrib("settings", std::to_string(m_settings).c_str());
  xml.IntoElem();
  if (m_flags & ECP_GROUP_NAME) xml.AddElem("name", m_name.c_str());
  if (m_flags & ECP_GROUP_BOARD) xml.AddElem("board", m_board.c_str());
  if (m_flags & ECP_GROUP_ADMIN) AddNumbered(xml, "admin", m_admin);
  // The member has no flag of its own here: a non-empty number is what brings it in. The nick sits
  // inside the member, so ECP_GROUP_NICK has an element to show only when m_member is set too.
  if (!m_member.empty()) {
    AddNumbered(xml, "member", m_member);
    if (m_flags & ECP_GROUP_NICK) {
      xml.IntoElem();
      xml.AddElem("nick", m_nick.c_str());
      xml.OutOfElem();
    }
  }
  xml.OutOfElem();
}

void CECPChatGroupChanged::DoDecode(CQVMarkup& xml) {
  // Cleared before the root is looked for, so a reused object reports no parts when the text has
  // no group. The other fields keep their values.
  m_flags = 0;
  if (!xml.FindElem("group")) return;
  m_number = xml.GetAttrib("number");
  // The sender's flags are the start value, and each element found below adds its bit. With
  // flags="0" and a name child, m_flags ends as ECP_GROUP_NAME. A bit may therefore be set by the
  // attribute alone, with its text field left unchanged.
  m_flags = Number(xml.GetAttrib("flags"));
  m_settings = Number(xml.GetAttrib("settings"));
  xml.IntoElem();
  // The parts are looked up in the order DoEncode writes them; keep both in step.
  if (xml.FindElem("name")) {
    m_name = xml.GetData();
    m_flags |= ECP_GROUP_NAME;
  }
  if (xml.FindElem("board")) {
    m_board = xml.GetData();
    m_flags |= ECP_GROUP_BOARD;
  }
  if (xml.FindElem("admin")) {
    m_admin = xml.GetAttrib("number");
    m_flags |= ECP_GROUP_ADMIN;
  }
  if (xml.FindElem("member")) {
    m_member = xml.GetAttrib("number");
    xml.IntoElem();
    if (xml.FindElem("nick")) {
      m_nick = xml.GetData();
      m_flags |= ECP_GROUP_NICK;
    }
    // Leaves the member whether or not a nick was found, to match the IntoElem above.
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

CECPChatDeleteGroup::CECPChatDeleteGroup(const char* number, const char* text)
    : m_number(ECPText(number)), m_text(ECPText(text)) {}

void CECPChatDeleteGroup::DoEncode(CQVMarkup& xml) {
  // The text is the root's own data, not a child, so there is no level to enter.
  xml.AddElem("delgrp", m_text.c_str());
  xml.SetAttrib("number", m_number.c_str());
}

void CECPChatDeleteGroup::DoDecode(CQVMarkup& xml) {
  // Read even without the root: both then come out empty.
  xml.FindElem("delgrp");
  m_number = xml.GetAttrib("number");
  m_text = xml.GetData();
}

// m_flag is not a parameter: it stays 0 unless the caller sets it before encoding.
CECPChatJoinGroupNotify::CECPChatJoinGroupNotify(const char* guid, const char* number, const char* name,
                                                 const char* admin, const char* op, const char* operatorName,
                                                 const char* adds)
    : m_guid(ECPText(guid)),
      m_number(ECPText(number)),
      m_name(ECPText(name)),
      m_admin(ECPText(admin)),
      m_operator(ECPText(op)),
      m_operatorName(ECPText(operatorName)),
      m_adds(ECPText(adds)) {}

void CECPChatJoinGroupNotify::DoEncode(CQVMarkup& xml) {
  AddMemberNoticeRoot(xml, m_guid, m_number);
  // Must come before IntoElem, while the group is still the current element.
  xml.SetAttrib("flag", std::to_string(m_flag).c_str());
  xml.IntoElem();
  // The name goes out as a CDATA section, so characters such as & and < can stand in it as they
  // are.
  xml.AddElem("name", m_name.c_str(), MNF_WITHCDATA);
  AddNumbered(xml, "admin", m_admin);
  // Left out when empty; the decoder then leaves its m_adds as it was.
  if (!m_adds.empty()) xml.AddElem("adds", m_adds.c_str());
  AddOperator(xml, m_operator, m_operatorName);
  xml.OutOfElem();
}

void CECPChatJoinGroupNotify::DoDecode(CQVMarkup& xml) {
  if (!FindMemberNoticeRoot(xml, m_guid, m_number)) return;
  m_flag = Number(xml.GetAttrib("flag"));
  xml.IntoElem();
  if (xml.FindElem("name")) m_name = xml.GetData();
  if (xml.FindElem("admin")) m_admin = xml.GetAttrib("number");
  if (xml.FindElem("adds")) m_adds = xml.GetData();
  ReadOperator(xml, m_operator, m_operatorName);
  xml.OutOfElem();
}

// The member who left is not a parameter: set m_member before encoding, or the member element goes
// out with an empty number.
CECPChatQuitGroupNotify::CECPChatQuitGroupNotify(const char* guid, const char* number, const char* op,
                                                 const char* operatorName)
    : m_guid(ECPText(guid)),
      m_number(ECPText(number)),
      m_operator(ECPText(op)),
      m_operatorName(ECPText(operatorName)) {}

void CECPChatQuitGroupNotify::DoEncode(CQVMarkup& xml) {
  AddMemberNoticeRoot(xml, m_guid, m_number);
  xml.IntoElem();
  AddNumbered(xml, "member", m_member);
  AddOperator(xml, m_operator, m_operatorName);
  xml.OutOfElem();
}

void CECPChatQuitGroupNotify::DoDecode(CQVMarkup& xml) {
  if (!FindMemberNoticeRoot(xml, m_guid, m_number)) return;
  xml.IntoElem();
  if (xml.FindElem("member")) m_member = xml.GetAttrib("number");
  // Comes after the member search, in the order the encoder writes them.
  ReadOperator(xml, m_operator, m_operatorName);
  xml.OutOfElem();
}

// The flag is the last parameter here, and the name comes before the operator.
CECPChatGroupMemberChanged::CECPChatGroupMemberChanged(const char* guid, const char* number, const char* name,
                                                       const char* op, const char* operatorName,
                                                       const char* adds, const char* removes, uint32_t flag)
    : m_guid(ECPText(guid)),
      m_number(ECPText(number)),
      m_flag(flag),
      m_name(ECPText(name)),
      m_operator(ECPText(op)),
      m_operatorName(ECPText(operatorName)),
      m_adds(ECPText(adds)),
      m_removes(ECPText(removes)) {}

void CECPChatGroupMemberChanged::DoEncode(CQVMarkup& xml) {
  AddMemberNoticeRoot(xml, m_guid, m_number);
  xml.SetAttrib("flag", std::to_string(m_flag).c_str());
  xml.IntoElem();
  xml.AddElem("name", m_name.c_str(), MNF_WITHCDATA);
  // Adds and removes are independent: a notice may carry either, both or neither.
  if (!m_adds.empty()) xml.AddElem("adds", m_adds.c_str());
  if (!m_removes.empty()) xml.AddElem("removes", m_removes.c_str());
  AddOperator(xml, m_operator, m_operatorName);
  xml.OutOfElem();
}

void CECPChatGroupMemberChanged::DoDecode(CQVMarkup& xml) {
  if (!FindMemberNoticeRoot(xml, m_guid, m_number)) return;
  m_flag = Number(xml.GetAttrib("flag"));
  xml.IntoElem();
  if (xml.FindElem("name")) m_name = xml.GetData();
  if (xml.FindElem("adds")) m_adds = xml.GetData();
  if (xml.FindElem("removes")) m_removes = xml.GetData();
  // Must follow the optional lists, because the operator is written after them.
  ReadOperator(xml, m_operator, m_operatorName);
  xml.OutOfElem();
}

// The inviter's name comes before the inviter's number. Both are plain text pointers, so the
// compiler does not catch a swap.
CECPChatGiveGroupAdmin::CECPChatGiveGroupAdmin(const char* number, const char* inviterName,
                                               const char* inviter)
    : m_number(ECPText(number)), m_inviter(ECPText(inviter)), m_inviterName(ECPText(inviterName)) {}

void CECPChatGiveGroupAdmin::DoEncode(CQVMarkup& xml) {
  xml.AddElem("group");
  xml.SetAttrib("number", m_number.c_str());
  xml.IntoElem();
  AddNumbered(xml, "inviter", m_inviter);
  xml.IntoElem();
  xml.AddElem("name", m_inviterName.c_str(), MNF_WITHCDATA);
  // Two levels are open at this point: this call leaves the inviter and the next one leaves the
  // group.
  xml.OutOfElem();
  xml.OutOfElem();
}

void CECPChatGiveGroupAdmin::DoDecode(CQVMarkup& xml) {
  if (!xml.FindElem("group")) return;
  m_number = xml.GetAttrib("number");
  xml.IntoElem();
  if (xml.FindElem("inviter")) {
    m_inviter = xml.GetAttrib("number");
    xml.IntoElem();
    if (xml.FindElem("name")) m_inviterName = xml.GetData();
    // Balances the step into the inviter, so that the last OutOfElem leaves the group.
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

CECPChatGroupAdminReply::CECPChatGroupAdminReply(const char* number, const char* inviter)
    : m_number(ECPText(number)), m_inviter(ECPText(inviter)) {}

// Like the offer, but the inviter is given by number only, without a name child.
void CECPChatGroupAdminReply::DoEncode(CQVMarkup& xml) {
  xml.AddElem("group");
  xml.SetAttrib("number", m_number.c_str());
  xml.IntoElem();
  AddNumbered(xml, "inviter", m_inviter);
  xml.OutOfElem();
}

void CECPChatGroupAdminReply::DoDecode(CQVMarkup& xml) {
  if (!xml.FindElem("group")) return;
  m_number = xml.GetAttrib("number");
  xml.IntoElem();
  // A missing inviter leaves m_inviter unchanged; the group number has been taken by then.
  if (xml.FindElem("inviter")) m_inviter = xml.GetAttrib("number");
  xml.OutOfElem();
}
