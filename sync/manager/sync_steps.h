// The sync steps: one cloud task each, run one after the other in table
// order over the steps whose flags are set in a run's mask.
#pragma once

#include "platform/win/types.h"

class CSyncManager;

enum E_SYNC_STEP : DWORD {
  SYNC_STEP_GET_BUSINESS = 0x1,
  SYNC_STEP_LIST_STATION = 0x2,
  SYNC_STEP_LIST_CASHIER = 0x4,
  SYNC_STEP_LIST_EMPLOYEE = 0x8,
  SYNC_STEP_LIST_PRODUCT = 0x10,
  SYNC_STEP_LIST_CATEGORY = 0x20,
  SYNC_STEP_LIST_CUSTOMER = 0x40,
  SYNC_STEP_LIST_ORDER = 0x80,
  SYNC_STEP_UPLOAD_ORDERS = 0x100,
  SYNC_STEP_GET_STATION = 0x200,
  SYNC_STEP_GET_CASHIER = 0x400,
  SYNC_STEP_UPLOAD_STOCKS = 0x800,
  SYNC_STEP_LIST_STOCK_ALLOCATION = 0x1000,
  // No step of its own: the room, product, printer and order lists take every station.
  SYNC_STEP_ALL_STATIONS = 0x2000,
  SYNC_STEP_LIST_ROOM = 0x4000,
  SYNC_STEP_LIST_PRINTER = 0x8000,
  SYNC_STEP_LIST_STOCK = 0x10000,
  SYNC_STEP_LIST_DELIVERY_COMPANY = 0x20000,
  SYNC_STEP_BATCH_CONFIRM_RECEIVE_STOCK = 0x40000,
  SYNC_STEP_AUTO_CONFIRM_STOCK_ALLOCATION = 0x80000,
};

// Business, station list, cashier list, employees, products, categories,
// order upload, rooms, stock allocations, delivery companies.
constexpr DWORD SYNC_STEPS_AUTO = 0x2513F;
constexpr int SYNC_STEP_COUNT = 19;

struct tagSYNC_STEP {
  DWORD dwFlag;
  DWORD (CSyncManager::*pfnStep)();
};
