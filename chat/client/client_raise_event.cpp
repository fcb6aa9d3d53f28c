// Raising an event: to the C callback when one is set, else to the sink
// through the client's router; always on the control thread.
#include "chat/client/chat_client.h"

#include <string.h>

namespace {

// How deep the calling thread is inside the host's callback or sink.
thread_local int t_eventDepth = 0;

class CEventScope {
 public:
  CEventScope() { ++t_eventDepth; }
  ~CEventScope() { --t_eventDepth; }
  CEventScope(const CEventScope&) = delete;
  CEventScope& operator=(const CEventScope&) = delete;
};

}  // namespace

bool EcInEventCallback() { return t_eventDepth > 0; }

void CEClient::RaiseEvent(uint32_t id, tagECEVENT* record, uint32_t size) {
  record->size = size;
  record->client = this;
  record->event = id;
  CEventScope scope;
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
