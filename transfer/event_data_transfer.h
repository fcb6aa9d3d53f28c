// The events the transfer manager posts to its own event thread.
#pragma once

#include "foundation/framework/event_data.h"

class CEventDataTransfer : public CEventData {
 public:
  // Of the transfer manager's event kind, with no parameters.
  CEventDataTransfer();
  CEventDataTransfer(const CEventDataTransfer& src) = default;
  ~CEventDataTransfer() override = default;
  CEventData* Clone() const override { return new CEventDataTransfer(*this); }
};
