// Base of the routes that read or change an order (the table routes derive
// from it too): the order object of the replies, and the request bodies that
// create an order, commit a table's order and add or delete its lines. Each
// body method runs in one transaction and answers every refusal itself.
#pragma once

#include <json/value.h>

#include "api/client_action.h"
#include "api/order_answers.h"
#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class COrder;
class COrderProduct;

// Answer of a route that has already replied (any nonzero value means it).

// The stock reply: product short of stock.
enum : int { API_ERR_STOCK = 20002 };

class CClientOrderAction : public CClientAction {
  DECLARE_DYNCREATE(CClientOrderAction)

 public:
  CClientOrderAction();
  ~CClientOrderAction() override;

  // Adds the order object's members (tables and lines read from the database
  // by the order's id) to reply, which already holds errCode and errMsg; 0.
  int MakeOrderResponse(Json::Value& reply, COrder& order);

  // /order/add: a new order with its lines on free tables.
  int ParserAddOrder(Json::Value& body, COrder& order);
  // /room/order: the lines of the order an open table holds; added (when
  // given) receives the ids of the lines this request added.
  int ParserCommitRoomOrder(Json::Value& body, COrder& order, CUIntArray* added = nullptr);
  // /order/addop: lines added to an open order; ids of the new lines and the
  // body's kitchen remark come back.
  int ParserAddOrderProduct(Json::Value& body, COrder& order, CUIntArray& ids, CString& remark);
  // /order/delop: lines of the order removed, their stock given back.
  int ParserDeleteOrderProduct(Json::Value& body, COrder& order);

  // One request line stored for the order inside the caller's transaction;
  // nonzero: answered, the caller rolls back and ends.
  int _ParserAddOrderProduct(Json::Value& line, COrder& order, COrderProduct& op);

 protected:
  // {"errCode":20002,"errMsg":text,"product":{"guid","stock"}}.
  BOOL SendStockResponse(LPCWSTR text, const CString& productGuid, int stock);
};
