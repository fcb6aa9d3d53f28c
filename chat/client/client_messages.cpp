/*
 * Turns queued messages into block fields and back. The block carries no field tags, so each Write
 * and its Read must handle the same fields in the same order. Calls are chained and the block's
 * failure state is checked once at the end.
 */
#include "chat/client/client_messages.h"

void CECMsg::Write(CZulMsg&) const {}
bool CECMsg::Read(CZulMsg& block) { return !block.Failed(); }

// Static so that a packet can be queued straight from another buffer, without first filling a
// CECMsgRecvPacket.
void CECMsgRecvPacket::WriteImage(CZulMsg& block, const uint8_t* data, uint32_t length) {
  block.WriteUInt32(length).WriteBytes(data, length);
}

void CECMsgRecvPacket::Write(CZulMsg& block) const { WriteImage(block, m_data, m_length); }

bool CECMsgRecvPacket::Read(CZulMsg& block) {
  block.ReadUInt32(m_length);
  // Never queued by the receive task; refused rather than overrun.
  if (block.Failed() || m_length > sizeof(m_data) || m_length < ECP_HEADER_SIZE) return false;
  return !block.ReadBytes(m_data, m_length).Failed();
}

void CECMsgTimer::Write(CZulMsg& block) const { block.WriteUInt32(m_id).WriteUInt32(m_index); }

bool CECMsgTimer::Read(CZulMsg& block) { return !block.ReadUInt32(m_id).ReadUInt32(m_index).Failed(); }

void CECMsgRegisterReq::Write(CZulMsg& block) const {
  // The mask goes before the optional fields because Read needs it to know which ones follow. A
  // mask of 0x05 writes the nickname and email only.
  block.WriteString(m_user).WriteString(m_text2).WriteString(m_text3).WriteUInt8(m_kind8).WriteUInt32(m_mask);
  if (m_mask & 0x01) block.WriteString(m_nickName);
  if (m_mask & 0x02) block.WriteString(m_mobile);
  if (m_mask & 0x04) block.WriteString(m_email);
  if (m_mask & 0x08) block.WriteUInt8(m_sex);
  if (m_mask & 0x20) block.WriteString(m_extraA);
}

bool CECMsgRegisterReq::Read(CZulMsg& block) {
  block.ReadString(m_user).ReadString(m_text2).ReadString(m_text3).ReadUInt8(m_kind8).ReadUInt32(m_mask);
  // Cleared first so that a reused message keeps no old value for a field the mask leaves out.
  m_nickName.clear();
  m_mobile.clear();
  m_email.clear();
  m_sex = 0;
  m_extraA.clear();
  if (m_mask & 0x01) block.ReadString(m_nickName);
  if (m_mask & 0x02) block.ReadString(m_mobile);
  if (m_mask & 0x04) block.ReadString(m_email);
  if (m_mask & 0x08) block.ReadUInt8(m_sex);
  if (m_mask & 0x20) block.ReadString(m_extraA);
  return !block.Failed();
}

void CECMsgChangeStatusReq::Write(CZulMsg& block) const { block.WriteUInt32(m_status); }

bool CECMsgChangeStatusReq::Read(CZulMsg& block) { return !block.ReadUInt32(m_status).Failed(); }
