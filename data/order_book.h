// The one writer of orders, order lines, payments, the stock moves orders
// make and the links between tables and orders. Views, API routes and sync
// tasks change orders only through it; each operation is one transaction
// (joining the caller's when one is open) with its sums, status, stock and
// links in one place.
//
// The order operations library implements it (its order manager registers
// itself when it is made); the libraries below it, the sync library among
// them, reach it through this port.
#pragma once

#include <functional>

#include "platform/win/types.h"

class COrder;
class CPayment;

// Changes the order after its paid amounts were added and before it is
// saved, inside the operation's transaction (a cloud reply's fields, say);
// a nonzero answer fails the operation with that code.
using PELK_ORDER_AMEND = std::function<DWORD(COrder& order)>;

class IOrderBook {
 public:
  // The registered writer; null before the order operations library made one.
  static IOrderBook* Get();
  // Registers the writer (null: none); the last registered one serves.
  static void Set(IOrderBook* book);

  // Books a payment on a stored order: the payment's row, the order's paid
  // amounts and state (COrder::UpdateOnPaid, its lines too once paid),
  // amended by amend when given, and the order saved with its lines. Whole
  // or nothing: on a failure nothing is stored and the order and payment in
  // memory are as they were passed.
  virtual DWORD BookPayment(COrder& order, CPayment& payment, const PELK_ORDER_AMEND& amend) = 0;

 protected:
  IOrderBook() = default;
  ~IOrderBook() = default;
};
