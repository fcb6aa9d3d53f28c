/*
 * Turns each request message into a run of fields in a queue block, and back again. Write appends
 * the fields in a fixed order and the matching Read takes them in that same order; no field is
 * labelled, so a change to one side must be made to the other. Where a mask is sent with optional
 * texts, it goes ahead of them and decides which ones follow. The reads run through to the end and
 * the block's failure state decides the result, so after a false return some members may already
 * have changed.
 */
#include "chat/client/client_request_messages.h"

#include "chat/group_flags.h"

void CECMsgListReq::Write(CZulMsg& block) const { block.WriteUInt32(m_first).WriteUInt32(m_offset); }

bool CECMsgListReq::Read(CZulMsg& block) { return !block.ReadUInt32(m_first).ReadUInt32(m_offset).Failed(); }

void CECMsgGetReq::Write(CZulMsg& block) const { block.WriteString(m_target).WriteUInt32(m_mask); }

bool CECMsgGetReq::Read(CZulMsg& block) { return !block.ReadString(m_target).ReadUInt32(m_mask).Failed(); }

// The mask precedes the optional texts because Read needs it to know which ones follow. With mask
// 0x05 the block holds user, mask, nickname and e-mail, and no trace of the mobile.
void CECMsgSetUserReq::Write(CZulMsg& block) const {
  block.WriteString(m_user).WriteUInt32(m_mask);
  if (m_mask & 0x01) block.WriteString(m_nickName);
  if (m_mask & 0x02) block.WriteString(m_mobile);
  if (m_mask & 0x04) block.WriteString(m_email);
}

bool CECMsgSetUserReq::Read(CZulMsg& block) {
  // The mask must be read before the tests below use it. A text whose bit is clear is not touched,
  // so it stays empty in a fresh message.
  block.ReadString(m_user).ReadUInt32(m_mask);
  if (m_mask & 0x01) block.ReadString(m_nickName);
  if (m_mask & 0x02) block.ReadString(m_mobile);
  if (m_mask & 0x04) block.ReadString(m_email);
  return !block.Failed();
}

void CECMsgSearchUserReq::Write(CZulMsg& block) const {
  block.WriteUInt32(m_first).WriteUInt32(m_offset).WriteString(m_text);
}

bool CECMsgSearchUserReq::Read(CZulMsg& block) {
  return !block.ReadUInt32(m_first).ReadUInt32(m_offset).ReadString(m_text).Failed();
}

void CECMsgReplyAddContactReq::Write(CZulMsg& block) const {
  block.WriteString(m_number).WriteUInt32(m_accept).WriteString(m_reason);
}

bool CECMsgReplyAddContactReq::Read(CZulMsg& block) {
  return !block.ReadString(m_number).ReadUInt32(m_accept).ReadString(m_reason).Failed();
}

void CECMsgChat::Write(CZulMsg& block) const {
  block.WriteString(m_guid).WriteString(m_receiver).WriteString(m_contentKind).WriteString(m_customType);
  block.WriteString(m_mimeType).WriteString(m_content).WriteUInt8(m_format).WriteUInt8(m_option);
  // The binary may hold zero bytes, so its length goes first. The 7462-byte limit on m_binary
  // keeps the 16-bit cast lossless.
  block.WriteUInt16(static_cast<uint16_t>(m_binary.size()))
      .WriteBytes(m_binary.data(), static_cast<uint32_t>(m_binary.size()));
}

bool CECMsgChat::Read(CZulMsg& block) {
  block.ReadString(m_guid).ReadString(m_receiver).ReadString(m_contentKind).ReadString(m_customType);
  block.ReadString(m_mimeType).ReadString(m_content).ReadUInt8(m_format).ReadUInt8(m_option);
  uint16_t length = 0;
  block.ReadUInt16(length);
  // Checked before the length is used, so a block that ended early never sizes the buffer.
  if (block.Failed()) return false;
  m_binary.resize(length);
  return !block.ReadBytes(m_binary.data(), length).Failed();
}

// The settings word is written whatever the mask says; only the four texts depend on it. Mask 0x5
// gives group, mask, settings, name and admin.
void CECMsgSetGroup::Write(CZulMsg& block) const {
  block.WriteString(m_group).WriteUInt32(m_mask).WriteUInt32(m_settings);
  if (m_mask & ECP_GROUP_NAME) block.WriteString(m_name);
  if (m_mask & ECP_GROUP_BOARD) block.WriteString(m_board);
  if (m_mask & ECP_GROUP_ADMIN) block.WriteString(m_admin);
  if (m_mask & ECP_GROUP_NICK) block.WriteString(m_memberNick);
}

bool CECMsgSetGroup::Read(CZulMsg& block) {
  block.ReadString(m_group).ReadUInt32(m_mask).ReadUInt32(m_settings);
  if (m_mask & ECP_GROUP_NAME) block.ReadString(m_name);
  if (m_mask & ECP_GROUP_BOARD) block.ReadString(m_board);
  if (m_mask & ECP_GROUP_ADMIN) block.ReadString(m_admin);
  if (m_mask & ECP_GROUP_NICK) block.ReadString(m_memberNick);
  return !block.Failed();
}

void CECMsgListGroupMembers::Write(CZulMsg& block) const {
  block.WriteString(m_group).WriteUInt32(m_second).WriteUInt32(m_third);
}

bool CECMsgListGroupMembers::Read(CZulMsg& block) {
  return !block.ReadString(m_group).ReadUInt32(m_second).ReadUInt32(m_third).Failed();
}

void CECMsgAcdStatus::Write(CZulMsg& block) const { block.WriteString(m_group).WriteUInt8(m_status); }

bool CECMsgAcdStatus::Read(CZulMsg& block) { return !block.ReadString(m_group).ReadUInt8(m_status).Failed(); }
