// Pages of the shop's master records: businesses, stations, cashiers,
// employees and members. Parameters page (from 1) and pagesize (1..10).
#pragma once

#include "api/client_action.h"

#define PELK_API_LIST_ROUTE(name)     \
  class name : public CClientAction { \
    DECLARE_DYNCREATE(name)           \
                                      \
   public:                            \
    BOOL Execute() override;          \
  };

PELK_API_LIST_ROUTE(CClientQueryBusinessAction)
PELK_API_LIST_ROUTE(CClientGetStationAction)
PELK_API_LIST_ROUTE(CClientGetCashierAction)
PELK_API_LIST_ROUTE(CClientGetUserAction)
PELK_API_LIST_ROUTE(CClientGetCustomerAction)

#undef PELK_API_LIST_ROUTE
