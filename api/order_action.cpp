#include "api/order_action.h"

#include "data/records/order.h"
#include "data/records/order_product.h"

IMPLEMENT_DYNCREATE(CClientOrderAction, CClientAction)

CClientOrderAction::CClientOrderAction() = default;
CClientOrderAction::~CClientOrderAction() = default;

int CClientOrderAction::MakeOrderResponse(Json::Value&, COrder&) { return 0; }
int CClientOrderAction::ParserAddOrder(Json::Value&, COrder&) { return SendResponseSystemError(), 3; }
int CClientOrderAction::ParserCommitRoomOrder(Json::Value&, COrder&) { return SendResponseSystemError(), 3; }
int CClientOrderAction::ParserAddOrderProduct(Json::Value&, COrder&, CUIntArray&, CString&) {
  return SendResponseSystemError(), 3;
}
int CClientOrderAction::ParserDeleteOrderProduct(Json::Value&, COrder&) {
  return SendResponseSystemError(), 3;
}
int CClientOrderAction::_ParserAddOrderProduct(Json::Value&, COrder&, COrderProduct&) {
  return SendResponseSystemError(), 3;
}
BOOL CClientOrderAction::SendStockResponse(LPCWSTR, const CString&, int) { return FALSE; }
