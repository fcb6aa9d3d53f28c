// The chat manager's events: the library's event callback, the table that
// maps library event ids to events of the connection state machine, and the
// event class that carries a copy of a library record to the chat manager's
// event thread.
#pragma once

#include <stdint.h>

#include <memory>

#include "chat/client/client_events.h"
#include "foundation/framework/event_data.h"

// One row of EcimEventMap: a library event id and the state machine's event
// for it (-1: ignored).
struct ECIM_EVENT_MAP_ROW {
  uint32_t dwLibraryEvent;
  int32_t nMatrixEvent;
};

constexpr int ECIM_EVENT_MAP_SIZE = 52;
extern const ECIM_EVENT_MAP_ROW EcimEventMap[ECIM_EVENT_MAP_SIZE];

// The state machine's event for a library event id; -1 when ignored or out of range.
int EcimMatrixEventOf(uint32_t dwLibraryEvent);

// Registered with the library for every event of the till's chat client; runs
// on the library's control thread. Copies the record (its own size field's
// bytes) into an event of the chat manager and posts it. Always 0.
uint32_t MyECEventCallback(tagECEVENT* pEvent);

// An event of the chat manager. LOGIN carries the account and the password
// as texts; events from the library carry in parameter 0 a pointer to their
// record's copy. The copy is shared by the event and its clones and freed
// with the last of them, so a dropped or undelivered event frees it too.
class CEventDataEcim : public CEventData {
 public:
  CEventDataEcim() = default;
  CEventDataEcim(const CEventDataEcim& src) = default;
  CEventDataEcim& operator=(const CEventDataEcim& src) = default;
  ~CEventDataEcim() override = default;

  // An event of the chat manager's kind with that state-machine event id and
  // a copy of the record (record->size bytes, at least the header's); null
  // when the size is out of bounds or memory runs out.
  static std::unique_ptr<CEventDataEcim> FromRecord(int nEventId, const tagECEVENT* pRecord);

  std::unique_ptr<CEventData> Clone() const override;

  // The record this event carries, or null.
  tagECEVENT* GetRecord() const { return m_record.get(); }
  std::shared_ptr<tagECEVENT> ShareRecord() const { return m_record; }

 private:
  std::shared_ptr<tagECEVENT> m_record;
};

// The record of an event as type T when it carries one at least that large; else null.
template <class T>
const T* EcimRecordAs(const CEventData* pEvent) {
  const CEventDataEcim* ecim = dynamic_cast<const CEventDataEcim*>(pEvent);
  const tagECEVENT* record = ecim != nullptr ? ecim->GetRecord() : nullptr;
  return record != nullptr && record->size >= sizeof(T) ? static_cast<const T*>(record) : nullptr;
}
