// The switch between a content's XML and JSON forms.
#include "chat/chat_content.h"

void CECPChatTextContent::Encode() {}
void CECPChatTextContent::Decode(CECPChat*) {}
void CECPChatTextContent::DoEncode(CQVMarkup&) {}
void CECPChatTextContent::DoDecode(CQVMarkup&) {}
void CECPChatTextContent::DoEncodeJson(void*) {}
void CECPChatTextContent::DoDecodeJson(void*) {}
