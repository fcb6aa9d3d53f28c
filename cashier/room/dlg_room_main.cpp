/*
 * Shows the tables of one station as tiles in a skin grid, with a total for each state and a
 * floating detail panel, and passes the cashier's commands to CRoomActions. LoadRoomList copies
 * each row into m_rooms and stores the record's pointer as its tile's item data; commands, mouse
 * notifications and the panel get at the table through that pointer. A record must therefore
 * outlive its tile and the panel's hold on it. OnInitDialog sets the grid handle and the session's
 * ids before the first load, and OnRoomChanged renews a single tile and the totals.
 */
#include "cashier/room/dlg_room_main.h"

#include "cashier/base/cashier_resources.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/base/view_types.h"
#include "cashier/room/dlg_multi_room_order.h"
#include "cashier/room/room_actions.h"
#include "cashier/room/wnd_room_detail_float.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/order_views.h"
#include "data/data_manager.h"
#include "data/records/room.h"
#include "database/smart_query.h"
#include "foundation/framework/log_manager.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/log/log_sink.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_room_main;

// Both macros use this, so they work in member functions only, and the function name must be a
// string literal to join the class prefix.
#define ROOM_VIEW_LOG(level, function, ...) \
  __LogOutputA(level, L"CDlgRoomMain", this, "CDlgRoomMain::" function, __LINE__, __VA_ARGS__)
// Declares a local with a fixed name, so it can stand only once in a scope.
#define ROOM_VIEW_SCOPE(function, ...) \
  CMethodLog roomViewScope_('i', L"CDlgRoomMain", this, "CDlgRoomMain::" function, __LINE__, __VA_ARGS__)

IMPLEMENT_DYNCREATE(CDlgRoomMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgRoomMain, CDlgMainPanel)
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_NOTIFY(QVS_LVN_DELETEITEM, ids::kGridRooms, OnGridDeleteItem)
ON_NOTIFY(QVS_LVN_DBLCLK, ids::kGridRooms, OnGridDblClick)
ON_NOTIFY(QVS_LVN_RCLICK, ids::kGridRooms, OnGridRightClick)
ON_NOTIFY(QVS_LVN_ITEMMOUSEENTER, ids::kGridRooms, OnGridMouseEnter)
ON_NOTIFY(QVS_LVN_ITEMMOUSELEAVE, ids::kGridRooms, OnGridMouseLeave)
ON_COMMAND(ids::kCmdReserve, OnCmdReserve)
ON_COMMAND(ids::kCmdOpen, OnCmdOpen)
ON_COMMAND(ids::kCmdOrder, OnCmdOrder)
ON_COMMAND(ids::kCmdPay, OnCmdPay)
ON_COMMAND(ids::kCmdMultiOrder, OnCmdMultiOrder)
ON_COMMAND(ids::kCmdChange, OnCmdChange)
ON_COMMAND(ids::kCmdCancel, OnCmdCancel)
ON_COMMAND(ids::kCmdForceCancel, OnCmdForceCancel)
ON_COMMAND(ids::kCmdRefresh, OnCmdRefresh)
ON_UPDATE_COMMAND_UI(ids::kCmdReserve, OnUpdateCmdReserve)
ON_UPDATE_COMMAND_UI(ids::kCmdOpen, OnUpdateCmdOpen)
ON_UPDATE_COMMAND_UI(ids::kCmdOrder, OnUpdateCmdOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdPay, OnUpdateCmdPay)
ON_UPDATE_COMMAND_UI(ids::kCmdChange, OnUpdateCmdChange)
ON_UPDATE_COMMAND_UI(ids::kCmdCancel, OnUpdateCmdCancel)
ON_UPDATE_COMMAND_UI(ids::kCmdForceCancel, OnUpdateCmdForceCancel)
ON_UPDATE_COMMAND_UI(ids::kCmdMultiOrder, OnUpdateCmdAlways)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateCmdAlways)
END_MESSAGE_MAP()

namespace {

constexpr int kStates = CRoomActions::kStateCount;
// Indexed by status code: UpdateRoomCount uses one number both as the state it counts and as the
// index here, so the order must follow RoomState.
const wchar_t* const kTotals[kStates] = {ids::kTotalIdle, ids::kTotalReserved, ids::kTotalOpen,
                                         ids::kTotalService, ids::kTotalPay};
// How far right of and below the pointer the detail panel's corner stands.
constexpr int kDetailOffset = 16;

RoomState StateOf(const CRoom& room) { return room.State(); }

// These rules only enable commands for the selected tile, through EnableForSelected. Several
// compare with < and > and so depend on the order of the RoomState values.
bool CanReserve(const CRoom& r) {
  return StateOf(r) == RoomState::kIdle || StateOf(r) == RoomState::kReserved;
}
// An upper bound alone sets no floor, so a negative status code is ruled out on its own.
bool CanOpen(const CRoom& r) { return r.rStatusCode >= 0 && StateOf(r) <= RoomState::kService; }
bool CanOrder(const CRoom& r) { return StateOf(r) >= RoomState::kOpen && StateOf(r) <= RoomState::kWaitPay; }
bool CanPay(const CRoom& r) { return StateOf(r) == RoomState::kService || StateOf(r) == RoomState::kWaitPay; }
bool CanChange(const CRoom& r) {
  return StateOf(r) >= RoomState::kReserved && StateOf(r) <= RoomState::kService;
}
// A reserved table or one in service can be cancelled only if its row says so in rCancelable. A
// status code outside the known states falls to default and cannot be cancelled this way.
bool CanCancel(const CRoom& r) {
  switch (StateOf(r)) {
    case RoomState::kIdle:
    case RoomState::kOpen:
    case RoomState::kWaitPay: return true;
    case RoomState::kReserved:
    case RoomState::kService: return r.rCancelable != 0;
    default: return false;
  }
}
// Accepts each state, yet the command still needs a selected tile, as EnableForSelected tests that
// first.
bool AnyState(const CRoom&) { return true; }

}  // namespace

CDlgRoomMain::CDlgRoomMain() : CDlgMainPanel(IDD, nullptr) {}

// The actions, which were given this view, go first and the panel after them, whatever order the
// members are declared in.
CDlgRoomMain::~CDlgRoomMain() {
  m_pActions.reset();
  m_pDetail.reset();
}

BOOL CDlgRoomMain::OnInitDialog() {
  ROOM_VIEW_SCOPE("OnInitDialog", L"");
  CDlgMainPanel::OnInitDialog();
  // Made before any tile exists, so that the grid's notifications find it.
  m_pActions = std::make_unique<CRoomActions>(this);
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  // A failed skin is only logged. The handles fetched below may then be null, which the methods
  // using them check.
  if (code != 0) ROOM_VIEW_LOG('e', "OnInitDialog", L"skin window %s failed:ret=%d", ids::kWindow, code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kToolBarAreas), &m_hToolBar);
  qvsGetWindowSkin(m_hWnd, static_cast<UINT>(ids::kGridRooms), &m_hGrid);
  if (m_hGrid != nullptr) qvsSetNotifyWindow(m_hWnd, m_hGrid, m_hWnd);
  // Business and station are taken from the session once; later reloads and counts go by these two
  // members.
  m_nBusinessId = tillsession::Business().id;
  m_nStationId = tillsession::Station().id;
  // Removes what the skin itself put in the bar before LoadRoomArea adds its entry.
  if (m_hToolBar != nullptr) qvsTBDeleteAllItems(m_hToolBar);
  LoadRoomArea();
  LoadRoomList();
  return TRUE;
}

int CDlgRoomMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  ROOM_VIEW_LOG('i', "OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate, static_cast<void*>(pOther));
  // Other tills and tablets change the tables meanwhile: every visit reads them again.
  if (bActivate) LoadRoomList();
  return 1;
}

BOOL CDlgRoomMain::GetStatusText(CString& text) {
  text = L"在房间上可右键选择操作";
  return TRUE;
}

void CDlgRoomMain::OnDestroy() {
  // The grid still lives here: its tiles' records are freed before it goes.
  DeleteAllRooms();
  CDlgMainPanel::OnDestroy();
}

void CDlgRoomMain::OnNcDestroy() {
  if (m_pDetail != nullptr) {
    // The window is destroyed while its C++ object still exists. A panel object without a window
    // is simply dropped.
    if (m_pDetail->GetSafeHwnd() != nullptr) m_pDetail->DestroyWindow();
    m_pDetail.reset();
  }
  CDlgMainPanel::OnNcDestroy();
}

// Sent when the message loop falls idle. Refreshing the commands here lets them follow the
// selected tile without a call at each change of selection; returning 0 asks for no further idle
// turns.
LRESULT CDlgRoomMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// --- the tiles ---

void CDlgRoomMain::LoadRoomArea() {
  if (m_hToolBar == nullptr) return;
  // The one entry stands for all areas, with item data 0. Callers empty the bar first, or it would
  // appear twice after a refresh.
  void* item =
      qvsTBInsertItem(m_hToolBar, ids::kAreaTemplate, nullptr, nullptr, L"m0", ids::kAreaText, L"全部",
                      ids::kAreaIcon, nullptr, -1, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (item != nullptr) qvsTBSetItemData(m_hToolBar, item, 0);
}

void CDlgRoomMain::DeleteAllRooms() {
  if (m_hGrid == nullptr) return;
  // The panel holds a plain pointer to one of the records, so it is hidden and let go before they
  // are freed.
  if (m_pDetail != nullptr) {
    if (m_pDetail->GetSafeHwnd() != nullptr) m_pDetail->Hide(FALSE);
    m_pDetail->SetRoom(nullptr);
  }
  // The grid tells of no deletion when it empties itself: the records go after it.
  qvsGridDeleteAllItems(m_hGrid);
  m_rooms.Clear();
}

void CDlgRoomMain::LoadRoomList() {
  ROOM_VIEW_SCOPE("LoadRoomList", L"bid=%u,sid=%u", m_nBusinessId, m_nStationId);
  if (m_hGrid == nullptr) return;
  // The old tiles go before the query starts, so a failed query leaves an empty grid rather than
  // stale tables.
  DeleteAllRooms();
  CDataManager* data = CDataManager::GetInstance();
  CRoom filter;
  filter.rBusinessId = m_nBusinessId;
  filter.rStationId = m_nStationId;
  filter.m_ullMask = RoomCol::kAll;
  filter.m_ullWhere = RoomCol::rBusinessId | RoomCol::rStationId;
  CDBSmartQuery* query =
      data != nullptr ? data->StartGetRoom(filter, 0, 0, nullptr, RoomCol::rDisplay, 1) : nullptr;
  CRoom row;
  row.m_ullMask = RoomCol::kAll;
  while (query != nullptr && data->GetNextRoom(query, row)) {
    CString id;
    // The tile's id is "r" and the table's id, so table 12 becomes "r12". FindRoomItem builds the
    // same text and must change along with this.
    id.Format(L"r%u", row.id);
    void* tile = qvsGridInsertItem(m_hGrid, ids::kTileTemplate, nullptr, id, ids::kTileName, row.rDisplay,
                                   nullptr, nullptr, nullptr, nullptr);
    if (tile == nullptr) {
      ROOM_VIEW_LOG('e', "LoadRoomList", L"insert room item fail:rid=%u", row.id);
      // Skipped before m_rooms.Add, so no record is kept without a tile.
      continue;
    }
    // The tile carries the table's record as its item data; freed when the tile is deleted.
    CRoom* room = m_rooms.Add(row);
    qvsGridSetItemData(m_hGrid, tile, CItemDataStore<CRoom>::ToItemData(room));
    // The way back from record to tile, matching the item data that leads from tile to record.
    room->viewItem = tile;
    UpdateRoomItem(tile, *room);
  }
  if (query != nullptr) data->EndQuery(query);
  // Runs even when no query could be started, so the totals do not keep the numbers of an earlier
  // load.
  UpdateRoomCount();
}

void CDlgRoomMain::UpdateRoomItem(void* tile, CRoom& room) {
  if (m_hGrid == nullptr || tile == nullptr) return;
  const unsigned state = static_cast<unsigned>(room.rStatusCode);
  // The cast turns a negative code into a huge number, -1 into 4294967295, so this one comparison
  // guards both ends of garRoomStatusInfo.
  const bool known = state < static_cast<unsigned>(kStates);
  CString text;
  qvsGridSetItemText(m_hGrid, tile, room.rDisplay, ids::kTileName);
  // For an unknown code the row's own status text is shown instead of a table name.
  qvsGridSetItemText(m_hGrid, tile, known ? garRoomStatusInfo[state].name : room.rStatus.GetString(),
                     ids::kTileStatus);
  text.Format(L"座位%d人", room.rPeopleLimit);
  qvsGridSetItemText(m_hGrid, tile, text, ids::kTileLimit);
  CString price;
  PELKFormatPrice(room.rMinConsumeFee, price);
  text.Format(L"￥%s起", price.GetString());
  qvsGridSetItemText(m_hGrid, tile, text, ids::kTileMinFee);
  qvsGridSetItemText(m_hGrid, tile, room.rUsername, ids::kTileUser);
  qvsGridSetItemText(m_hGrid, tile, room.rMobile, ids::kTileMobile);
  qvsGridSetItemText(m_hGrid, tile, room.rRemark, ids::kTileRemark);
  // Shown for each code other than 0, unknown ones included.
  qvsSetElementVisible(qvsGridGetItemElement(m_hGrid, tile), room.rStatusCode != 0, ids::kTileService, TRUE);
  // With an unknown code the tile keeps the colour it had.
  if (known) qvsGridSetItemProp(m_hGrid, tile, L"fillcolor", garRoomStatusInfo[state].style, ids::kTileBack);
}

void* CDlgRoomMain::FindRoomItem(UINT rid) const {
  if (m_hGrid == nullptr) return nullptr;
  CString id;
  id.Format(L"r%u", rid);
  return qvsGridGetItemById(m_hGrid, id);
}

// The record still belongs to m_rooms; callers must not free it or keep it past a reload.
CRoom* CDlgRoomMain::GetRoomOfItem(void* tile) const {
  if (m_hGrid == nullptr || tile == nullptr) return nullptr;
  return CItemDataStore<CRoom>::FromItemData(qvsGridGetItemData(m_hGrid, tile));
}

CRoom* CDlgRoomMain::GetSelectedRoom() const {
  return m_hGrid != nullptr ? GetRoomOfItem(qvsGridGetSelectedItem(m_hGrid)) : nullptr;
}

void CDlgRoomMain::RefreshRoomItem(UINT rid) {
  ROOM_VIEW_SCOPE("RefreshRoomItem", L"rid=%u", rid);
  void* tile = FindRoomItem(rid);
  CRoom* room = GetRoomOfItem(tile);
  // A table with no tile in this view is passed over.
  if (room == nullptr) return;
  CDataManager* data = CDataManager::GetInstance();
  room->id = rid;
  room->m_ullMask = RoomCol::kAll;
  room->m_ullWhere = RoomCol::id;
  // A failed read leaves the record as it was; the tile shows that.
  if (data != nullptr) data->GetRoom(*room);
  UpdateRoomItem(tile, *room);
}

void CDlgRoomMain::UpdateRoomCount() {
  CDataManager* data = CDataManager::GetInstance();
  CRoom filter;
  filter.rBusinessId = m_nBusinessId;
  filter.rStationId = m_nStationId;
  // No columns are wanted, only the number of rows.
  filter.m_ullMask = 0;
  filter.m_ullWhere = RoomCol::rBusinessId | RoomCol::rStationId | RoomCol::rStatusCode;
  // One count per state, taken from the database and not from the tiles, so the totals may be
  // ahead of tiles that have not been reloaded.
  for (int state = 0; state < kStates; ++state) {
    filter.rStatusCode = state;
    LONG count = 0;
    const DWORD ret = data != nullptr ? data->GetRoomCount(filter, nullptr, count) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK) {
      ROOM_VIEW_LOG('e', "UpdateRoomCount", L"query room count fail:ret=%d,status=%d", static_cast<int>(ret),
                    state);
      // A failed count shows 0 for its state and the loop goes on with the next.
      count = 0;
    }
    CString text;
    PELKFormat(static_cast<int>(count), text);
    qvsSetElementText(m_hWnd, nullptr, kTotals[state], text, nullptr, TRUE);
  }
}

// --- the detail panel ---

void CDlgRoomMain::ShowRoomDetail(CRoom& room, int x, int y) {
  // The panel is made on first use and kept. If its window could not be created, the next tile the
  // pointer enters tries again.
  if (m_pDetail == nullptr) m_pDetail = std::make_unique<CWndRoomDetailFloat>();
  if (m_pDetail->GetSafeHwnd() == nullptr && !m_pDetail->Create()) {
    ROOM_VIEW_LOG('e', "ShowRoomDetail", L"create detail panel fail:rid=%u", room.id);
    return;
  }
  m_pDetail->SetRoom(&room);
  // Beside the pointer, as a tip stands: a panel under it would take the
  // click meant for the tile, and the tile could not be selected.
  m_pDetail->Show(POINT{x + kDetailOffset, y + kDetailOffset}, FALSE);
}

// --- the grid's notifications ---

void CDlgRoomMain::OnGridDeleteItem(NMHDR* pNotify, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  CRoom* room = CItemDataStore<CRoom>::FromItemData(record->itemOld.lParam);
  if (room != nullptr) {
    // Only a panel showing this very table is hidden and released; it must let go before Erase
    // frees the record. A panel on another table is left alone.
    if (m_pDetail != nullptr && m_pDetail->GetRoom() == room) {
      if (m_pDetail->GetSafeHwnd() != nullptr) m_pDetail->Hide(FALSE);
      m_pDetail->SetRoom(nullptr);
    }
    m_rooms.Erase(room);
  }
  *pResult = 0;
}

void CDlgRoomMain::OnGridDblClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  CRoom* room = GetRoomOfItem(record->itemNew.hItem);
  if (room == nullptr || m_pActions == nullptr) return;
  // A free or reserved table opens the reservation, any other state its order: a double click on a
  // table in service goes straight to ORDER.
  const bool early = room->State() == RoomState::kIdle || room->State() == RoomState::kReserved;
  m_pActions->DoAction(room, early ? CRoomActions::RESERVER : CRoomActions::ORDER);
}

void CDlgRoomMain::OnGridRightClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  // A click beside the tiles brings no menu.
  if (record->itemNew.hItem == nullptr) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_MENU_ROOM)) {
    ROOM_VIEW_LOG('e', "OnGridRightClick", L"load menu fail:id=%u", IDR_MENU_ROOM);
    return;
  }
  // A loaded menu resource is a bar, and its first submenu is the popup to show. It belongs to
  // menu, which must live until TrackPopupMenu returns. The chosen command comes back to this
  // window through the ON_COMMAND entries.
  CMenu* popup = menu.GetSubMenu(0);
  if (popup == nullptr) return;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  popup->TrackPopupMenu(TPM_LEFTALIGN, cursor.x, cursor.y, this);
}

void CDlgRoomMain::OnGridMouseEnter(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  const auto* record = reinterpret_cast<const tagQVSNMLIST*>(pNotify);
  CRoom* room = GetRoomOfItem(record->itemNew.hItem);
  if (room == nullptr) return;
  POINT point = record->pt;
  // The notification gives the point in the skin's coordinates, while the panel is placed on the
  // screen.
  qvsCtrlSkinToScreen(m_hGrid, point);
  ShowRoomDetail(*room, point.x, point.y);
}

void CDlgRoomMain::OnGridMouseLeave(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // Only hides the panel. It still points at its record, which is why deleting tiles has to
  // release it.
  if (m_pDetail != nullptr && m_pDetail->GetSafeHwnd() != nullptr) m_pDetail->Hide(FALSE);
}

// --- commands ---

void CDlgRoomMain::ActOnSelected(int nAction) {
  // The record is looked up anew for each command, since a reload replaces them all. With no tile
  // selected nothing happens.
  CRoom* room = GetSelectedRoom();
  if (room == nullptr || m_pActions == nullptr) return;
  m_pActions->DoAction(room, nAction);
}

void CDlgRoomMain::OnCmdReserve() { ActOnSelected(CRoomActions::RESERVER); }
void CDlgRoomMain::OnCmdOpen() { ActOnSelected(CRoomActions::OPEN); }
void CDlgRoomMain::OnCmdOrder() { ActOnSelected(CRoomActions::ORDER); }
void CDlgRoomMain::OnCmdPay() { ActOnSelected(CRoomActions::PAY); }
void CDlgRoomMain::OnCmdChange() { ActOnSelected(CRoomActions::CHANGE); }
void CDlgRoomMain::OnCmdCancel() { ActOnSelected(CRoomActions::CANCEL); }
void CDlgRoomMain::OnCmdForceCancel() { ActOnSelected(CRoomActions::FORCE_CANCEL); }

void CDlgRoomMain::OnCmdMultiOrder() {
  ROOM_VIEW_SCOPE("OnCmdMultiOrder", L"sid=%u", m_nStationId);
  CDlgMultiRoomOrder dlg(m_nStationId, this);
  // The order's id is set only after IDOK; otherwise there is no order to open.
  if (dlg.DoModal() != IDOK) return;
  OpenOrderInOrderView(dlg.GetOrder().id);
}

void CDlgRoomMain::OnCmdRefresh() {
  // LoadRoomArea only adds, so the bar is emptied here first.
  if (m_hToolBar != nullptr) qvsTBDeleteAllItems(m_hToolBar);
  LoadRoomArea();
  LoadRoomList();
}

void CDlgRoomMain::EnableForSelected(CCmdUI* pCmdUI, bool (*rule)(const CRoom&)) {
  const CRoom* room = GetSelectedRoom();
  // The null test comes first, so a rule is never called without a table; no selection disables
  // the command.
  pCmdUI->Enable(room != nullptr && rule(*room));
}

void CDlgRoomMain::OnUpdateCmdReserve(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, CanReserve); }
void CDlgRoomMain::OnUpdateCmdOpen(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, CanOpen); }
void CDlgRoomMain::OnUpdateCmdOrder(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, CanOrder); }
void CDlgRoomMain::OnUpdateCmdPay(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, CanPay); }
void CDlgRoomMain::OnUpdateCmdChange(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, CanChange); }
void CDlgRoomMain::OnUpdateCmdCancel(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, CanCancel); }
void CDlgRoomMain::OnUpdateCmdForceCancel(CCmdUI* pCmdUI) { EnableForSelected(pCmdUI, AnyState); }
void CDlgRoomMain::OnUpdateCmdAlways(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// A table without a tile here changes no tile, but the totals are still counted again.
void CDlgRoomMain::OnRoomChanged(UINT roomId) {
  RefreshRoomItem(roomId);
  // The changed table may have left or entered a state: the totals follow its tile.
  UpdateRoomCount();
}
