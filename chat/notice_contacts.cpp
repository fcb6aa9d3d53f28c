// The contact notices.
#include "chat/notice_contents.h"
#include "chat/packet_text.h"
#include "chat/qv_markup.h"

// The root name is kept as a pointer, not copied, so it must outlive the object; the derived
// classes pass a static constant.
CECPChatContactTextNotice::CECPChatContactTextNotice(const char* root, const char* peer, const char* name,
                                                     const char* text)
    : m_peer(ECPText(peer)), m_name(ECPText(name)), m_text(ECPText(text)), m_root(root) {}

void CECPChatContactTextNotice::DoEncode(CQVMarkup& xml) {
  xml.AddElem(m_root, m_text.c_str());
  // The attributes go to the element just added, so AddElem must come first.
  xml.SetAttrib("peer", m_peer.c_str());
  xml.SetAttrib("name", m_name.c_str());
}

void CECPChatContactTextNotice::DoDecode(CQVMarkup& xml) {
  // Without the expected root the fields keep their earlier values, and the caller gets no sign of
  // it.
  if (!xml.FindElem(m_root)) return;
  m_peer = xml.GetAttrib("peer");
  m_name = xml.GetAttrib("name");
  m_text = xml.GetData();
}

CECPChatBecomeContact::CECPChatBecomeContact(const char* peer, const char* name)
    : m_peer(ECPText(peer)), m_name(ECPText(name)) {}

void CECPChatBecomeContact::DoEncode(CQVMarkup& xml) {
  xml.AddElem("contact");
  xml.SetAttrib("peer", m_peer.c_str());
  xml.SetAttrib("name", m_name.c_str());
}

void CECPChatBecomeContact::DoDecode(CQVMarkup& xml) {
  // As above, a missing root changes nothing.
  if (!xml.FindElem("contact")) return;
  m_peer = xml.GetAttrib("peer");
  m_name = xml.GetAttrib("name");
}
