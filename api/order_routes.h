// The order routes: /order/get reads one order by number or by table;
// /order/add, /order/addop and /order/delop change orders from a JSON body and
// answer with the order; /order/print sends an order's lines to the kitchen.
#pragma once

#include "api/order_action.h"

class CClientGetOrderAction : public CClientOrderAction {
  DECLARE_DYNCREATE(CClientGetOrderAction)

 public:
  BOOL Execute() override;
};

// The routes with a JSON body keep the body whole: no form step.
#define PELK_API_JSON_ROUTE(name, base)              \
  class name : public base {                         \
    DECLARE_DYNCREATE(name)                          \
                                                     \
   public:                                           \
    BOOL ParserForm() override { return FALSE; }     \
    BOOL Execute() override;                         \
    API_STORED_INPUTS StoredInputs() const override; \
  };

PELK_API_JSON_ROUTE(CClientAddOrderAction, CClientOrderAction)
PELK_API_JSON_ROUTE(CClientAddOrderProductAction, CClientOrderAction)
PELK_API_JSON_ROUTE(CClientDeleteOrderProductAction, CClientOrderAction)
PELK_API_JSON_ROUTE(CClientPrintOrderAction, CClientOrderAction)

// Answers {"errCode":0,"errMsg":"SUCCESS"} with the order's members beside
// them; a failure to read the order back answers 10003.
BOOL ApiSendOrderReply(CClientOrderAction& route, COrder& order);
// Sends the order's kitchen bills (all lines, or only those not sent yet);
// the result is the print manager's, RESULT_INTERNAL_ERROR without one.
DWORD ApiPrintKitchen(UINT orderId, int unsentOnly, LPCTSTR remark);
// Sends the kitchen bills of the order's lines lineIds, on every kitchen printer.
DWORD ApiPrintKitchen(UINT orderId, const CUIntArray& lineIds, LPCTSTR remark);
