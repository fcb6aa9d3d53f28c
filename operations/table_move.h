// Guests moving from one table to another: the order and its dinner follow
// them. The tables themselves are written by the caller's operation
// (tablebook::ChangeTable). Runs on the caller's thread inside the caller's
// transaction and sets no last error: the caller says what failed in its own
// words, told by the step that failed.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDataManager;
class CRoom;

namespace tablemove {

// Replaces, in a comma-separated list of table names, the items equal to from
// by to; returns whether one was replaced. Only whole items match.
bool ReplaceTableName(CString& list, const CString& from, const CString& to);

// The step of MoveOrder that failed.
enum class MoveStep {
  kNone,
  kReadOrder,   // target.rOrderId is no order of target's business
  kSaveOrder,   // writing the order's table
  kAddDinner,   // adding the dinner the order had none of
  kReadDinner,  // reading the order's dinner
  kSaveDinner   // writing the dinner's table names
};

// How the order names its tables after a move.
enum class MoveNaming {
  kTarget,      // the table taken (a tablet's move)
  kDinnerNames  // every table of its dinner (the cashier's move)
};

// The order target.rOrderId now stands at target: its dinner's table names
// have source's display replaced by target's (or become target's alone when
// source's is not among them); an order without a dinner gets one at target
// alone, for target's guests. Then the order's oRoomId becomes target and
// its oRoomName as naming says. Stops at the first failure, returns its code
// and says in failed which step it was.
DWORD MoveOrder(CDataManager& data, const CRoom& source, const CRoom& target, MoveNaming naming,
                MoveStep& failed);

}  // namespace tablemove
