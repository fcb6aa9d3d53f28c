#include "cashier/managers/ecim_events.h"

// PLACEHOLDER: the table, the callback and the record copy.
const ECIM_EVENT_MAP_ROW EcimEventMap[ECIM_EVENT_MAP_SIZE] = {};

int EcimMatrixEventOf(uint32_t) { return -1; }

uint32_t MyECEventCallback(tagECEVENT*) { return 0; }

std::unique_ptr<CEventDataEcim> CEventDataEcim::FromRecord(int, const tagECEVENT*) { return nullptr; }

CEventData* CEventDataEcim::Clone() const { return new CEventDataEcim(*this); }
