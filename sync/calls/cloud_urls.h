// The cloud call addresses: the base address, a path and the caller's access
// token as "access_token". One line per URL builder of CSyncManager; the
// builders below make them.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

#define PELK_SYNC_URLS(X)                                               \
  X(GetQueryBusinessUrl, L"%s/business/queryinfo?access_token=%s")      \
  X(GetListStationUrl, L"%s/station/list?access_token=%s")              \
  X(GetAddStationUrl, L"%s/station/add?access_token=%s")                \
  X(GetUpdateStationUrl, L"%s/station/set?access_token=%s")             \
  X(GetListProductUrl, L"%s/product/list?access_token=%s")              \
  X(GetListCategoryUrl, L"%s/cat/list?access_token=%s")                 \
  X(GetPriceAndStockUrl, L"%s/product/gps?access_token=%s")             \
  X(GetListCashierUrl, L"%s/cashier/list?access_token=%s")              \
  X(GetGetCashierUrl, L"%s/cashier/get?access_token=%s")                \
  X(GetAddCashierUrl, L"%s/cashier/add?access_token=%s")                \
  X(GetSetCashierUrl, L"%s/cashier/set?access_token=%s")                \
  X(GetListRoomUrl, L"%s/room/list?access_token=%s")                    \
  X(GetListPrinterUrl, L"%s/printer/list?access_token=%s")              \
  X(GetSetPrinterUrl, L"%s/printer/set?access_token=%s")                \
  X(GetListCustomerUrl, L"%s/customer/list?access_token=%s")            \
  X(GetAddCustomerUrl, L"%s/customer/add?access_token=%s")              \
  X(GetGetCustomerUrl, L"%s/customer/get?access_token=%s")              \
  X(GetListOrderUrl, L"%s/order/list?access_token=%s")                  \
  X(GetAddOrderUrl, L"%s/order/add?access_token=%s")                    \
  X(GetUpdateOrderUrl, L"%s/order/update?access_token=%s")              \
  X(GetCancelOrderUrl, L"%s/order/cancel?access_token=%s")              \
  X(GetOrderStockoutUrl, L"%s/op/stockout?access_token=%s")             \
  X(GetOrderStorePickupUrl, L"%s/op/storepickup?access_token=%s")       \
  X(GetOrderPaidStatusUrl, L"%s/order/paidstat?access_token=%s")        \
  X(GetAddRechargeOrderUrl, L"%s/cr/add?access_token=%s")               \
  X(GetCashPayUrl, L"%s/cashpay?access_token=%s")                       \
  X(GetCustomerPayUrl, L"%s/cpay?access_token=%s")                      \
  X(GetPointPayUrl, L"%s/ptpay?access_token=%s")                        \
  X(GetCashCardPayUrl, L"%s/ccpay?access_token=%s")                     \
  X(GetCardPayUrl, L"%s/cardpay?access_token=%s")                       \
  X(GetWxNativePrepayUrl, L"%s/wxpay/nativeprepay?access_token=%s")     \
  X(GetWxmicropayPayUrl, L"%s/wxpay/mpay?access_token=%s")              \
  X(GetWxmicropayQueryUrl, L"%s/wxpay/query?access_token=%s")           \
  X(GetWxmicropayReverseUrl, L"%s/wxpay/reverse?access_token=%s")       \
  X(GetAlipayBarPayUrl, L"%s/alipay/barpay?access_token=%s")            \
  X(GetAlipayQueryUrl, L"%s/alipay/query?access_token=%s")              \
  X(GetAlipayReverseUrl, L"%s/alipay/reverse?access_token=%s")          \
  X(GetListCustomerCardUrl, L"%s/ccard/list?access_token=%s")           \
  X(GetConsumeCardUrl, L"%s/ccard/consume?access_token=%s")             \
  X(GetAddPointUrl, L"%s/pt/add?access_token=%s")                       \
  X(GetReducePointUrl, L"%s/pt/reduce?access_token=%s")                 \
  X(GetListStockUrl, L"%s/stock/list?access_token=%s")                  \
  X(GetListStockAllocationUrl, L"%s/psa/list?access_token=%s")          \
  X(GetUploadStationStockUrl, L"%s/stock/upload?access_token=%s")       \
  X(GetConfirmReceiveStockUrl, L"%s/psa/rcv?access_token=%s")           \
  X(GetBatchConfirmReceiveStockUrl, L"%s/psa/batchrcv?access_token=%s") \
  X(GetListDeliveryCompanyUrl, L"%s/dc/list?access_token=%s")

// The base address as configured, with every trailing "\" and "/" removed.
CString PelkTrimBaseUrl(LPCWSTR url);
// The configured base address: configuration row 26, else settings row 41 (trimmed).
CString PelkLoadBaseUrl();

// The address of a call: format filled with the base address and the token of
// uid, refreshed first when needed. On failure url stays untouched and the
// token's code is returned. bid and builder only label the log lines. The base
// address is the caller's copy: a refresh may block for seconds meanwhile.
DWORD PelkBuildCallUrl(CString baseUrl, UINT bid, UINT uid, LPCWSTR format, LPCSTR builder, CString& url);
// The employee list's address, with the page and the employee high-water mark
// of business bid (settings row 53).
DWORD PelkBuildListEmployeeUrl(CString baseUrl, UINT bid, UINT uid, UINT page, CString& url);
