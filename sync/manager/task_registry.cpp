/*
 * Binds the type keys of the sync tasks to their display names and run-time classes and hands
 * these bindings to the transfer manager. The table is constant data; PelkRegisterSyncTasks copies
 * its usable rows into a temporary list and registers them in one call. The transfer manager must
 * exist by then, and the registration has to come before stored tasks are re-created, because a
 * stored row names its class by the key alone.
 */
#include "sync/manager/task_registry.h"

#include <vector>

#include "foundation/framework/result_codes.h"
#include "sync/calls/file_tasks.h"
#include "sync/catalogue/price_stock_tasks.h"
#include "sync/catalogue/product_image_task.h"
#include "sync/catalogue/product_tasks.h"
#include "sync/catalogue/stock_tasks.h"
#include "sync/login/login_tasks.h"
#include "sync/master/business_tasks.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/delivery_tasks.h"
#include "sync/master/printer_tasks.h"
#include "sync/master/room_tasks.h"
#include "sync/master/station_tasks.h"
#include "sync/members/card_tasks.h"
#include "sync/members/member_tasks.h"
#include "sync/members/points_tasks.h"
#include "sync/orders/fulfilment_tasks.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/orders/order_status_tasks.h"
#include "sync/orders/order_tasks.h"
#include "sync/payments/pay_tasks.h"
#include "sync/payments/prepay_task.h"
#include "transfer/transfer_manager.h"

// The first column is what stored rows hold, so changing a key cuts existing rows off from their
// class. Keys differ from row to row, but display names may repeat: SyncGetBusiness and
// GetBusinessLogo share one. Some keys carry a Sync prefix and others do not (SyncListRoom,
// ListPrinter), so a key cannot be derived from its class name. RUNTIME_CLASS yields the class's
// run-time description, through which an object can be made with just the key at hand.
const tagTRANSFER_TASK_INFO g_syncTaskInfos[] = {
    {L"BizPwdAuth", L"商家密码认证", RUNTIME_CLASS(CBizAuthTask)},
    {L"PwdAuth", L"密码认证", RUNTIME_CLASS(CAuthTask)},
    {L"GetFile", L"下载", RUNTIME_CLASS(CGetFileTask)},
    {L"SyncGetBusiness", L"商家", RUNTIME_CLASS(CGetBusinessTask)},
    {L"GetBusinessLogo", L"商家", RUNTIME_CLASS(CGetBusinessLogoTask)},
    {L"SyncListEmployee", L"员工", RUNTIME_CLASS(CListEmployeeTask)},
    {L"SyncListProduct", L"商品", RUNTIME_CLASS(CListProductTask)},
    {L"GetProductImage", L"商品图片", RUNTIME_CLASS(CGetProductImageTask)},
    {L"GetPriceAndStock", L"价格和库存", RUNTIME_CLASS(CGetPriceAndStockTask)},
    {L"StationTask", L"门店", RUNTIME_CLASS(CStationTask)},
    {L"SyncListStation", L"门店列表", RUNTIME_CLASS(CListStationTask)},
    {L"AddStation", L"添加门店", RUNTIME_CLASS(CAddStationTask)},
    {L"SetStation", L"更新门店", RUNTIME_CLASS(CSetStationTask)},
    {L"SyncListCashier", L"收银台", RUNTIME_CLASS(CListCashierTask)},
    {L"SyncGetCashier", L"查询收银台", RUNTIME_CLASS(CGetCashierTask)},
    {L"SyncAddCashier", L"添加收银台", RUNTIME_CLASS(CAddCashierTask)},
    {L"SyncSetCashier", L"保存收银台", RUNTIME_CLASS(CSetCashierTask)},
    {L"SyncListRoom", L"房间", RUNTIME_CLASS(CListRoomTask)},
    {L"PrinterTask", L"打印机", RUNTIME_CLASS(CPrinterTask)},
    {L"ListPrinter", L"查询打印机", RUNTIME_CLASS(CListPrinterTask)},
    {L"SetPrinter", L"设置打印机", RUNTIME_CLASS(CSetPrinterTask)},
    {L"SyncListCustomer", L"会员", RUNTIME_CLASS(CListCustomerTask)},
    {L"AddCustomer", L"注册会员", RUNTIME_CLASS(CAddCustomerTask)},
    {L"SyncGetCustomer", L"查询会员", RUNTIME_CLASS(CGetCustomerTask)},
    {L"SyncListOrder", L"订单", RUNTIME_CLASS(CListOrderTask)},
    {L"GetOrder", L"查询订单", RUNTIME_CLASS(CGetOrderTask)},
    {L"GetOnlineOrder", L"查询在线订单", RUNTIME_CLASS(CGetOnlineOrderTask)},
    {L"AddOrder", L"添加订单", RUNTIME_CLASS(CAddOrderTask)},
    {L"UploadOrders", L"批量更新订单", RUNTIME_CLASS(CUploadOrdersTask)},
    {L"CancelOrder", L"取消订单", RUNTIME_CLASS(CCancelOrderTask)},
    {L"OrderStockout", L"订单备货完成", RUNTIME_CLASS(COrderStockoutTask)},
    {L"OrderStorePickup", L"发货到提货点", RUNTIME_CLASS(COrderStorePickupTask)},
    {L"PaidStatus", L"查询订单支付状态", RUNTIME_CLASS(CCheckOrderPaidTask)},
    {L"OrderDelivery", L"订单发货", RUNTIME_CLASS(COrderDeliveryTask)},
    {L"AddRechrageOrder", L"添加充值订单",
     RUNTIME_CLASS(CAddRechargeOrderTask)},  // spelled so in stored rows
    {L"CashPay", L"现金支付", RUNTIME_CLASS(CCashPayTask)},
    {L"CustomerPay", L"会员卡支付", RUNTIME_CLASS(CCustomerPayTask)},
    {L"PointPay", L"积分支付", RUNTIME_CLASS(CPointPayTask)},
    {L"CashCardPay", L"代金券支付", RUNTIME_CLASS(CCashCardPayTask)},
    {L"CardPay", L"卡券支付", RUNTIME_CLASS(CCardPayTask)},
    {L"WxNativePrepay", L"微信原生支付模式一", RUNTIME_CLASS(CWxNativePrepayTask)},
    {L"Wxmicropay", L"微信被扫支付", RUNTIME_CLASS(CWxmicropayPayTask)},
    {L"AlipayBarPay", L"支付宝被扫支付", RUNTIME_CLASS(CAlipayBarPayTask)},
    {L"ListCustomerCard", L"会员卡券列表", RUNTIME_CLASS(CListCustomerCardTask)},
    {L"ConsumeCard", L"核销卡券", RUNTIME_CLASS(CConsumeCardTask)},
    {L"AddPoint", L"录入会员积分", RUNTIME_CLASS(CAddPointTask)},
    {L"ReducePoint", L"核销会员积分", RUNTIME_CLASS(CReducePointTask)},
    {L"ListStock", L"查询库存", RUNTIME_CLASS(CListStockTask)},
    {L"ListStockAllocation", L"下载进货记录", RUNTIME_CLASS(CListStockAllocationTask)},
    {L"UploadStationStock", L"上传库存", RUNTIME_CLASS(CUploadStationStockTask)},
    {L"ConfirmReceiveStock", L"库存接收确认", RUNTIME_CLASS(CConfirmReceiveStockTask)},
    {L"BatchConfirmReceiveStock", L"批量库存接收确认", RUNTIME_CLASS(CBatchConfirmReceiveStockTask)},
    {L"DeliveryTask", L"快递", RUNTIME_CLASS(CDeliveryTask)},
    {L"SyncListDeliveryCompany", L"快递公司列表", RUNTIME_CLASS(CListDeliveryCompanyTask)},
};

// Computed from the array, so it follows added and removed rows. It has to stand in this file,
// after the table, because the header declares the array without a bound and sizeof would not work
// there. The header's extern declaration also gives this const external linkage, which a
// namespace-scope const does not have by default in C++.
const UINT g_nSyncTaskInfoCount = sizeof(g_syncTaskInfos) / sizeof(g_syncTaskInfos[0]);

// Past the check for the transfer manager, the result is whatever RegisterTransferTasks returns,
// so a refused registration reaches the caller.
DWORD PelkRegisterSyncTasks() {
  CTransferManager* transfers = CTransferManager::GetInstance();
  if (!transfers) return RESULT_INTERNAL_ERROR;
  // RegisterTransferTasks takes a pointer and a count, so the rows must lie side by side; leaving
  // out rows in place would need gaps in the constant table.
  std::vector<tagTRANSFER_TASK_INFO> rows;
  // Of three rows whose second has a null class, the first and third are kept in that order, and
  // the count passed on is 2.
  for (UINT i = 0; i < g_nSyncTaskInfoCount; ++i)
    if (g_syncTaskInfos[i].pRuntimeClass) rows.push_back(g_syncTaskInfos[i]);
  // The vector lives only until this return, so whatever the transfer manager keeps has to be
  // taken over during the call.
  return transfers->RegisterTransferTasks(rows.data(), static_cast<UINT>(rows.size()));
}
