// The order view's table binding: the open order takes a free table.
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/order_main_log.h"
#include "cashier/room/dlg_room_choice.h"

void CDlgOrderMain::OnCmdBindRoom() {
  if (!m_bOrderOpen || m_order.id == 0) return;
  CDlgRoomBindOrder dlg(&m_order, this);
  if (dlg.DoModal() != IDOK) return;
  ORDER_MAIN_LOG('i', "OnCmdBindRoom", L"order bound to room:oid=%u,rid=%u", m_order.id,
                 dlg.GetTargetRoomId());
  // The table's name and the dine-in row come with the stored order.
  ReloadOrder();
}
