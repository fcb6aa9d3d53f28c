// The new-order notice: how an online order reaches the till.
#include <string>

#include "chat/notice_contents.h"
#include "chat/qv_markup.h"

namespace {

// A child of the current element, looked up from its first child, so the
// children may come in any order; a missing one leaves the field as it was.
void Child(CQVMarkup& xml, const char* name, std::string& field) {
  xml.ResetMainPos();
  if (xml.FindElem(name)) field = xml.GetData();
}

void Child(CQVMarkup& xml, const char* name, uint32_t& field) {
  xml.ResetMainPos();
  if (xml.FindElem(name)) field = static_cast<uint32_t>(MarkupStrToLong(xml.GetData().c_str()));
}

}  // namespace

void CECPChatNewOrder::DoEncode(CQVMarkup& xml) {
  xml.AddElem("data");
  xml.IntoElem();
  xml.AddElem("customer");
  xml.IntoElem();
  xml.AddElem("number", m_customerNumber.c_str());
  xml.AddElem("name", m_customerName.c_str(), MNF_WITHCDATA);
  xml.AddElem("mobile", m_mobile.c_str());
  xml.OutOfElem();
  xml.AddElem("order");
  xml.IntoElem();
  xml.AddElem("station", m_station.c_str(), MNF_WITHCDATA);
  xml.AddElem("room", m_room.c_str(), MNF_WITHCDATA);
  xml.AddElem("number", m_orderNumber.c_str());
  xml.AddElem("subject", m_subject.c_str(), MNF_WITHCDATA);
  xml.AddElem("price", std::to_string(m_price).c_str());
  xml.AddElem("commit", std::to_string(m_commit).c_str());
  xml.OutOfElem();
  xml.OutOfElem();
}

void CECPChatNewOrder::DoDecode(CQVMarkup& xml) {
  if (!xml.FindElem("data")) return;
  xml.IntoElem();
  if (xml.FindElem("customer")) {
    xml.IntoElem();
    Child(xml, "number", m_customerNumber);
    Child(xml, "name", m_customerName);
    Child(xml, "mobile", m_mobile);
    xml.OutOfElem();
  }
  if (xml.FindElem("order")) {
    xml.IntoElem();
    Child(xml, "station", m_station);
    Child(xml, "room", m_room);
    Child(xml, "number", m_orderNumber);
    Child(xml, "subject", m_subject);
    Child(xml, "price", m_price);
    Child(xml, "commit", m_commit);
    xml.OutOfElem();
  }
  xml.OutOfElem();
}
