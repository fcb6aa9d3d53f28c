// What an order body or step answers once it has replied: 0 when it has not
// (the work goes on), else which reply was sent.
#pragma once

enum : int {
  API_ORDER_OK = 0,
  API_ORDER_SYSTEM = 3,   // system error sent (10003)
  API_ORDER_REFUSED = 6,  // input refused (10006)
  API_ORDER_BUSY = 17,    // busy reply sent (10017), a busy mark's included
  API_ORDER_STOCK = 18,   // stock reply sent (20002)
  API_ORDER_STATE = 32,   // paid, complete or cancelled order (10017)
};
