// The dining tables of the current business for the ordering clients, in id
// order, one table object each. Parameters page (from 1) and pagesize (1..100).
#pragma once

#include "api/room_action.h"

class CClientListRoomAction : public CClientRoomAction {
  DECLARE_DYNCREATE(CClientListRoomAction)

 public:
  BOOL Execute() override;
};
