// The types of the main window's ten views, which views and dialogs name when
// they ask the main window for a view.
#pragma once

enum EViewType : int {
  VIEW_NONE = 0,
  VIEW_ORDER = 1,       // order entry, template 113, command 32795
  VIEW_PAY = 2,         // payment of the current order, template 160
  VIEW_ROOM = 3,        // tables, template 178, command 32931
  VIEW_ORDER_LIST = 4,  // template 130, command 32832
  VIEW_CUSTOMER = 5,    // members, template 131, command 32796
  VIEW_PAY_MAIN = 6,    // direct payments, template 155, command 32813
  VIEW_NOTIFY = 7,      // template 205, command 32965
  VIEW_PRODUCT = 8,     // products and stock, template 170, command 32922
  VIEW_SUMMARY = 9,     // payment summary, template 155, command 32918
  VIEW_SYNC = 10,       // template 154, command 32844
  VIEW_COUNT = 10
};
