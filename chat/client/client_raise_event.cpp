// Raising an event: to the C callback when one is set, else to the sink
// through the client's router; always on the control thread.
#include "chat/client/chat_client.h"

#include <string.h>

void CEClient::RaiseEvent(uint32_t id, tagECEVENT* record, uint32_t size) {
  record->size = size;
  record->client = this;
  record->event = id;
  if (m_pfnCallback != nullptr) {
    m_pfnCallback(record);
    return;
  }
  if (m_event.GetSink() != nullptr) m_event.ProcessEvent(record);
}

void CEClient::RaiseConnectionEvent(uint32_t id) {
  tagECEVENT record;
  memset(&record, 0, sizeof(record));
  RaiseEvent(id, &record, sizeof(record));
}
