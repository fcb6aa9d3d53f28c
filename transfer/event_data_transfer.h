// The events the transfer manager posts to its own event thread.
#pragma once

#include "foundation/framework/event_data.h"

class CEventDataTransfer : public CEventData {
 public:
  // Of the transfer manager's event kind, with no parameters.
  CEventDataTransfer();
  CEventDataTransfer(const CEventDataTransfer& src) = default;
  ~CEventDataTransfer() override = default;
  std::unique_ptr<CEventData> Clone() const override { return PelkCloneEvent(*this); }
};
