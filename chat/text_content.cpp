// The switch between a content's XML and JSON forms, and the parse errors'
// log lines.
#include <json/value.h>

#include <algorithm>
#include <cstring>

#include "chat/chat_content.h"
#include "chat/json_fields.h"
#include "chat/qv_markup.h"
#include "runtime/zul_log.h"

// Turns a content object into its m_content text and back, choosing JSON or XML by
// m_contentFormat. Encode and Decode own the document and its text; the four hooks between them
// fill or read it, and have empty bodies here.
void CECPChatTextContent::DoEncode(CQVMarkup&) {}
void CECPChatTextContent::DoDecode(CQVMarkup&) {}
void CECPChatTextContent::DoEncodeJson(void*) {}
void CECPChatTextContent::DoDecodeJson(void*) {}

void CECPChatTextContent::Encode() {
  if (m_contentFormat == ECP_FORMAT_JSON) {
    Json::Value root;
    DoEncodeJson(&root);
    m_content = ecp_json::Write(root);
    return;
  }
  CQVMarkup xml;
  DoEncode(xml);
  m_content = xml.GetDoc();
}

void CECPChatTextContent::Decode(CECPChat* chat) {
  if (!chat) return;
  m_content = chat->m_content;
  if (m_contentFormat == ECP_FORMAT_JSON) {
    Json::Value root;
    if (!ecp_json::Parse(m_content, root)) {
      zul_log_output('e', "zullog", "ecpchatcont", this, "CECPChatTextContent::Decode", __LINE__,
                     "invalid json format.");
      return;
    }
    DoDecodeJson(&root);
    // Written again after the hook has run, so m_content ends in the writer's form of the JSON;
    // the XML branch keeps the text as it came.
    m_content = ecp_json::Write(root);
  } else {
    CQVMarkup xml;
    if (!xml.SetDoc(m_content.c_str())) {
      zul_log_output('e', "zullog", "ecpchatcont", this, "CECPChatTextContent::Decode", __LINE__,
                     "fail set xml content!");
      return;
    }
    DoDecode(xml);
  }
  // Reached only after a good parse: a failed one returns with m_content already replaced but the
  // old binary kept.
  m_binaryLength = static_cast<uint16_t>(std::min<size_t>(chat->m_binaryLength, ECP_MAX_BINARY));
  std::memset(m_binary, 0, sizeof(m_binary));
  std::memcpy(m_binary, chat->m_binary, m_binaryLength);
}
