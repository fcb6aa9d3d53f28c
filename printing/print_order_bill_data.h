// The data an order bill hands to its template: the environment of the tags
// outside tables and the lines of its "products" and "pays" tables. The kitchen
// bill (print_kitchen_bill.h) uses the same data.
#pragma once

#include <map>

#include "data/records/customer.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "data/records/user.h"
#include "platform/win/cstring.h"
#include "printing/print_template_data.h"

class CDBSmartQuery;

// One row of the order's category summary: its lines' summed count and total.
struct tagDRAWCATEGORYINFO {
  CString name;
  UINT count = 0;
  UINT total = 0;  // fen
};

// Built by OnDraw and handed to every tag outside a table; lives for one pass.
struct tagDRAWORDERENV : CPrintData {
  static constexpr UINT kPrintDataKind = PRINTDATA_ORDERENV;
  tagDRAWORDERENV() : CPrintData(kPrintDataKind) {}

  COrder order;
  COrderDinner dinner;
  CUser saler;
  CCustomer customer;
  CString packageNumber;  // one of the order's on a detail sheet or package bill; empty on a bill
  // Category name -> summary row; the tags "oCategoryCount" and "oCategoryPrice" look names up here.
  std::map<CString, tagDRAWCATEGORYINFO> categories;
};

// One order line of the "products" table; the cursor is the table's (null for
// a kitchen bill, which reads its lines by id).
struct tagDRAWPRODUCTLINE : CPrintData {
  static constexpr UINT kPrintDataKind = PRINTDATA_PRODUCTLINE;
  tagDRAWPRODUCTLINE() : CPrintData(kPrintDataKind) {}

  COrderProduct line;
  CDBSmartQuery* query = nullptr;
};

// One payment of the "pays" table.
struct tagDRAWPAYLINE : CPrintData {
  static constexpr UINT kPrintDataKind = PRINTDATA_PAYLINE;
  tagDRAWPAYLINE() : CPrintData(kPrintDataKind) {}

  CPayment payment;
  CDBSmartQuery* query = nullptr;
};
