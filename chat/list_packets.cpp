/*
 * Writes and reads the bodies that list packets share: a request is two 32-bit options, an answer
 * is the response prefix, three 32-bit numbers and the whole list as one text.
 */
#include "chat/list_packets.h"

void CECPListReqBase::DoEncode(CQVPacketCodec& codec) {
  codec.PutUInt32(m_option1);
  codec.PutUInt32(m_option2);
}

void CECPListReqBase::DoDecode(CQVPacketCodec& codec) {
  m_option1 = codec.GetUInt32();
  m_option2 = codec.GetUInt32();
}

void CECPListAnsBase::DoEncode(CQVPacketCodec& codec) {
  CECPResponse::DoEncode(codec);
  codec.PutUInt32(m_listInfo1);
  codec.PutUInt32(m_listInfo2);
  codec.PutUInt32(m_listInfo3);
  codec.PutString(m_list);
}

void CECPListAnsBase::DoDecode(CQVPacketCodec& codec) {
  CECPResponse::DoDecode(codec);
  m_listInfo1 = codec.GetUInt32();
  m_listInfo2 = codec.GetUInt32();
  m_listInfo3 = codec.GetUInt32();
  codec.GetString(m_list);
}
