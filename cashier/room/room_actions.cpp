/*
 * Decides what a table action does by looking up the table's state and the action number in a
 * fixed grid. DoAction checks both numbers and picks the cell, RunCell asks the cell's question if
 * it has one, and the cell's worker then does the job on the caller's record. The grid is
 * addressed by position, so its rows must keep the order of the state codes and its columns that
 * of the action enum.
 */
#include "cashier/room/room_actions.h"

#include "cashier/room/room_action_log.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/afxwin.h"

namespace {

constexpr wchar_t kCancelCaption[] = L"取消确认";
constexpr wchar_t kOrderCaption[] = L"确认下单";

}  // namespace

// Row state * 8 + action; a cell without worker is an action the state does not have.
const CRoomActions::Cell CRoomActions::s_cells[kStateCount * ACTION_COUNT] = {
    // IDLE
    {},
    {},
    {"IDLE_RESERVER", nullptr, nullptr, &CRoomActions::_Reserver},
    {"IDLE_OPEN", nullptr, nullptr, &CRoomActions::_Open},
    {},
    {},
    {},
    {"IDLE_CHANGE", nullptr, nullptr, &CRoomActions::_Change},
    // RESERVED
    {"RESERVED_FORCE_CANCEL", nullptr, nullptr, &CRoomActions::_ForceCancelOrder},
    {"RESERVED_CANCEL", kCancelCaption, L"确定取消预订吗？", &CRoomActions::_CancelReserved},
    {"RESERVED_RESERVER", nullptr, nullptr, &CRoomActions::_Reserver},
    {"RESERVED_OPEN", nullptr, nullptr, &CRoomActions::_Open},
    {"RESERVED_ORDER", kOrderCaption, L"请确认下单？", &CRoomActions::_Order},
    {},
    {},
    {"RESERVED_CHANGE", nullptr, nullptr, &CRoomActions::_Change},
    // OPEN
    {"OPEN_FORCE_CANCEL", nullptr, nullptr, &CRoomActions::_ForceCancelOrder},
    {"OPEN_CANCEL", kCancelCaption, L"确定撤台吗？", &CRoomActions::_CancelOpen},
    {},
    {"OPEN_OPEN", nullptr, nullptr, &CRoomActions::_Open},
    {"OPEN_ORDER", kOrderCaption, L"您要执行下单操作吗？", &CRoomActions::_NewOrder},
    {},
    {},
    {"OPEN_CHANGE", nullptr, nullptr, &CRoomActions::_Change},
    // SERVICE
    {"SERVICE_FORCE_CANCEL", nullptr, nullptr, &CRoomActions::_ForceCancelOrder},
    {"SERVICE_CANCEL", L"确认取消", L"请确认取消订单？", &CRoomActions::_CancelOrder},
    {},
    {"SERVICE_OPEN", nullptr, nullptr, &CRoomActions::_Open},
    {"SERVICE_ORDER", nullptr, nullptr, &CRoomActions::_Order},
    {"SERVICE_WAITPAY", nullptr, nullptr, &CRoomActions::_WaitPay},
    {"SERVICE_PAY", nullptr, nullptr, &CRoomActions::_Pay},
    {"SERVICE_CHANGE", nullptr, nullptr, &CRoomActions::_Change},
    // WAITPAY
    {"WAITPAY_FORCE_CANCEL", nullptr, nullptr, &CRoomActions::_ForceCancelOrder},
    {"WAITPAY_CANCEL", L"撤台确认", L"请确认客人已经离开？", &CRoomActions::_EndRoom},
    {},
    {},
    {"WAITPAY_ORDER", nullptr, nullptr, &CRoomActions::_Order},
    {},
    {"WAITPAY_PAY", nullptr, nullptr, &CRoomActions::_Pay},
    {"WAITPAY_CHANGE", nullptr, nullptr, &CRoomActions::_Change},
};

// A null view is allowed: the workers then skip the redrawing and the questions have no owner
// window.
CRoomActions::CRoomActions(CRoomTilesView* pView) : m_pView(pView) {}

CRoomActions::~CRoomActions() = default;

// The state is tested before the action, so when both are out of range the state's code is
// returned. A status of -1 becomes 4294967295 as unsigned and fails the same test as 5.
DWORD CRoomActions::DoAction(CRoom* room, int nAction) {
  if (room == nullptr) return RESULT_INVALID_PARAM;
  ROOM_ACTION_LOG('i', "DoAction", L"status=%d,nAction=%d", room->rStatusCode, nAction);
  // Unsigned, so that negative numbers are out of range as well.
  const unsigned status = static_cast<unsigned>(room->rStatusCode);
  if (status >= kStateCount) return RESULT_ALREADY_RUNNING;
  const unsigned action = static_cast<unsigned>(nAction);
  if (action >= ACTION_COUNT) return RESULT_INVALID_OPERATION;
  // State 3 with action 5 gives 3 * 8 + 5 = 29, the SERVICE_WAITPAY cell. State 0 with action 6
  // gives 6, an empty cell, and ends as unsupported.
  const Cell& cell = s_cells[status * ACTION_COUNT + action];
  if (cell.worker == nullptr) return RESULT_UNSUPPORTED;
  return RunCell(cell, room);
}

// Only for cells with a worker: an empty cell has a null name, which must not be appended to a
// std::string.
DWORD CRoomActions::RunCell(const Cell& cell, CRoom* room) {
  CMethodLog scope('i', kRoomActionTag, this, (std::string("CRoomActions::") + cell.name).c_str(), __LINE__,
                   L"rid=%u", room->id);
  // The question precedes the worker, so a refusal leaves the record and the database untouched.
  if (cell.question != nullptr && !Confirm(cell.caption, cell.question)) return RESULT_CANCELLED;
  return (this->*cell.worker)(room);
}

// Falls back to a message box without owner when there is no view or its window does not exist.
// Anything but OK, closing the box included, counts as no.
BOOL CRoomActions::Confirm(LPCWSTR caption, LPCWSTR question) {
  CWnd* owner = Owner();
  const int answer = owner != nullptr && owner->GetSafeHwnd() != nullptr
                         ? owner->MessageBox(question, caption, MB_OKCANCEL)
                         : ::MessageBoxW(nullptr, question, caption, MB_OKCANCEL);
  return answer == IDOK;
}
