// One request line of an order: checked against the catalogue and the stock,
// stored with its options and set-meal sub lines in the caller's transaction.
#include <climits>
#include <utility>
#include <vector>

#include "api/api_log.h"
#include "api/order_action.h"
#include "api/order_steps.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/product.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_line_options.h"
#include "operations/table_book_port.h"

using namespace apiorder;

namespace {

// Both constants only label the log entries below.
constexpr wchar_t kClass[] = L"CClientOrderAction";
constexpr char kFn[] = "CClientOrderAction::_ParserAddOrderProduct";

}  // namespace

// Pairs the request members that _ParserAddOrderProduct copies into a line with the columns they
// end up in; both adding routes in order_routes.cpp declare them through StoredInputs. The members
// pguid, salerGuid and attributes are absent because they serve to look records up. A further
// member copied into op as it stands needs its entry here.
std::vector<API_STORED_INPUT> apiorder::LineInputs() {
  return {
      {"products[].guid", {L"pelkOrderProduct.opGuid"}},
      {"products[].name", {L"pelkOrderProduct.opName"}},
      {"products[].attribute", {L"pelkOrderProduct.opAttribute"}},
      {"products[].remark", {L"pelkOrderProduct.opRemark"}},
      {"products[].count", {L"pelkOrderProduct.opCount"}},
      {"products[].price", {L"pelkOrderProduct.opPrice"}},
      {"products[].weight", {L"pelkOrderProduct.opWeights"}},
      {"products[].productPrice", {L"pelkOrderProduct.opProductPrice"}},
      {"products[].attributeFee", {L"pelkOrderProduct.opAttributeFee"}},
      {"products[].otherFee", {L"pelkOrderProduct.opOtherFee"}},
      {"products[].enableWeight", {L"pelkOrderProduct.opEnableWeight"}},
  };
}

// Returns 0 only after AddTabletLine has stored the line. Each other exit sends its answer first
// and returns that answer's code, so the caller must stop and not reply again. Members are read
// and records looked up first; the booking is the last step.
int CClientOrderAction::_ParserAddOrderProduct(Json::Value& line, COrder& order, COrderProduct& op) {
  CDataManager* data = CDataManager::GetInstance();
  IOrderBook* orders = IOrderBook::Get();
  if (!data || !orders) return RefuseSystem(*this, nullptr);
  if (!line.isObject()) return Refuse(*this, L"订单商品GUID没有指定");

  // The GUID must be a non-empty text, since it becomes the line's own key. The product GUID below
  // is only required to be a text; an empty one is left to the product query.
  if (!ReadText(line, "guid", op.opGuid, true)) return Refuse(*this, L"订单商品GUID没有指定");
  CString productGuid;
  if (!ReadText(line, "pguid", productGuid, false)) return Refuse(*this, L"商品GUID没有指定");

  CProduct product;
  product.pBusinessId = order.oBusinessId;
  product.pGuid = productGuid;
  product.pDelete = 0;
  // A deleted product is no longer for sale.
  product.m_ullWhere = ProductCol::pBusinessId | ProductCol::pGuid | ProductCol::pDelete;
  // Only these columns are asked for. The stock test, the set-meal test and the name fallback
  // below depend on them, so a product field newly used in this method must be added here.
  product.m_ullMask = ProductCol::id | ProductCol::pMealId | ProductCol::pName | ProductCol::pGuid |
                      ProductCol::pEnableWeight | ProductCol::pPrice | ProductCol::pUnit |
                      ProductCol::pSalableStock | ProductCol::pStockUnit;
  DWORD ret = data->GetProduct(product);
  if (ret != RESULT_OK) {
    PELK_API_LOG('e', kClass, kFn, L"query product by guid fail:ret=%d,guid=%s", ret,
                 productGuid.GetString());
    return Refuse(*this, L"无效的商品GUID");
  }

  // The copy has to come before the members are read. The readers leave their target untouched
  // when a member is absent, so op then keeps what the copy put there, and a member that is
  // present replaces it. Run later, the copy could overwrite the request's values.
  op.CopyProduct(product);
  // A fraction or a negative number is refused: 2.5 or -2 makes ReadUint return -1. An absent
  // count returns 0 and is no error.
  if (ReadUint(line, "count", op.opCount) < 0) return RefuseMember(*this, "count");
  // A count of 0 is an order of one, and is tested as one.
  if (op.opCount == 0) op.opCount = 1;

  // Stock answers carry the product and its remaining stock, unlike the plain refusals. The lambda
  // is shared by the tests made here and by the shortages AddTabletLine reports further down.
  auto stockReply = [this](LPCWSTR text, const CString& guid, int stock) {
    SendStockResponse(text, guid, stock);
    return static_cast<int>(API_ORDER_STOCK);
  };
  // Both sides are widened because the stock is signed and the count is not. Compared as unsigned,
  // a stock of -1 would become 4294967295 and cover any smaller count; as long long, -1 < 1 holds
  // and the line is refused.
  if (static_cast<long long>(product.pSalableStock) < static_cast<long long>(op.opCount)) {
    CString text;
    // A negative stock is shown to the customer as 0.
    text.Format(L"%s库存不足，剩余%d%s", product.pName.GetString(),
                product.pSalableStock < 0 ? 0 : product.pSalableStock, product.pStockUnit.GetString());
    return stockReply(text, product.pGuid, product.pSalableStock);
  }
  // A product with a meal id is a set meal: its own stock is not enough, the stock of its parts
  // must cover the count too.
  if (product.pMealId != 0) {
    CProduct shortPart;
    // CheckMealSubStock takes an int, so a count above INT_MAX has to be refused before the cast,
    // which could turn it negative.
    if (op.opCount > INT_MAX) return RefuseMember(*this, "count");
    if (!orders->CheckMealSubStock(product.pMealId, static_cast<int>(op.opCount), &shortPart))
      return stockReply(PELKGetLastError(nullptr), shortPart.pGuid, shortPart.pSalableStock);
  }

  // These texts are optional, so the results are ignored: a member that is absent or not a text
  // leaves the field as it was. An empty text does replace it, which for the name leads to the
  // fallback to the product's name below.
  ReadText(line, "name", op.opName, false);
  ReadText(line, "attribute", op.opAttribute, false);
  ReadText(line, "remark", op.opRemark, false);
  // Each entry ties a member name to the field it fills, so the loop can name the offending member
  // in its refusal. Fields filled before a refusal stay changed in op, so a caller must not use op
  // after a non-zero result.
  struct {
    const char* name;
    UINT* out;
  } unsignedMembers[] = {
      {"price", &op.opPrice}, {"weight", &op.opWeights}, {"productPrice", &op.opProductPrice}};
  for (const auto& m : unsignedMembers)
    if (ReadUint(line, m.name, *m.out) < 0) return RefuseMember(*this, m.name);
  // ReadInt writes a LONG, so the flag goes through a local. It starts with the current value,
  // which therefore survives when the member is absent.
  LONG enableWeight = op.opEnableWeight;
  struct {
    const char* name;
    LONG* out;
  } signedMembers[] = {
      {"attributeFee", &op.opAttributeFee}, {"otherFee", &op.opOtherFee}, {"enableWeight", &enableWeight}};
  for (const auto& m : signedMembers)
    if (ReadInt(line, m.name, *m.out) < 0) return RefuseMember(*this, m.name);
  op.opEnableWeight = static_cast<int>(enableWeight);
  if (op.opName.IsEmpty()) op.opName = product.pName;

  CString salerGuid;
  // The order's own salesperson is used when the member is missing, empty or equal to the order's,
  // which spares a query. Only a different GUID is looked up, and an unknown one refuses the line.
  if (ReadText(line, "salerGuid", salerGuid, true) && salerGuid != order.salerGuid) {
    CUser user;
    if (LoadUserByGuid(salerGuid, user) != RESULT_OK) return Refuse(*this, L"无效的员工账号");
    op.opEmployeeId = user.id;
    op.opEmployeeGuid = user.uGuid;
    op.opEmployee = user.GetDisplay();
  } else {
    op.opEmployeeId = order.oSalerId;
    op.opEmployeeGuid = order.salerGuid;
    op.opEmployee = order.oSaler;
  }

  {
    // Only RESULT_NOT_EXIST shows that the GUID is free. A row that is found and a query that
    // fails both refuse the line.
    COrderProduct existing;
    existing.opGuid = op.opGuid;
    existing.m_ullWhere = OrderProductCol::opGuid;
    existing.m_ullMask = OrderProductCol::id;
    if (data->GetOrderProduct(existing) != RESULT_NOT_EXIST) return Refuse(*this, L"重复的订单商品GUID");
  }

  // The chosen options are all found before anything is written.
  std::vector<std::pair<UINT, UINT>> options;
  // Runs parallel to options, with the same index for the same choice, so that a failed option can
  // be logged by name. Both vectors must grow together.
  std::vector<std::pair<CString, CString>> optionNames;
  // Absent, null and an empty array all mean a line without options; any other kind of value is
  // refused.
  if (line.isMember("attributes") && !line["attributes"].isNull()) {
    const Json::Value& attributes = line["attributes"];
    if (!attributes.isArray()) return Refuse(*this, L"无效的商品属性");
    for (const Json::Value& entry : attributes) {
      CString attributeName, optionName;
      if (!ReadText(entry, "attribute", attributeName, true)) return Refuse(*this, L"无效的商品属性");
      UINT attributeId = 0, optionId = 0;
      // The search uses op.opProductId, which this method does not set itself: another reason for
      // CopyProduct to run first.
      ret = orderoptions::FindAttribute(*data, op.opProductId, attributeName, attributeId);
      if (ret != RESULT_OK) {
        PELK_API_LOG('e', kClass, kFn, L"fail query product attribute:ret=%d,pid=%u,name=%s", ret,
                     op.opProductId, attributeName.GetString());
        CString msg;
        msg.Format(L"无效的商品属性:%s", attributeName.GetString());
        return Refuse(*this, msg);
      }
      if (!ReadText(entry, "option", optionName, true)) return Refuse(*this, L"无效的商品选项");
      // The option is searched under the attribute id found just above, so the attribute has to be
      // resolved first.
      ret = orderoptions::FindOption(*data, attributeId, optionName, optionId);
      if (ret != RESULT_OK) {
        PELK_API_LOG('e', kClass, kFn, L"fail query product option:ret=%d,paid=%u,name=%s", ret, attributeId,
                     optionName.GetString());
        CString msg;
        msg.Format(L"无效的商品选项:%s", optionName.GetString());
        return Refuse(*this, msg);
      }
      options.emplace_back(attributeId, optionId);
      optionNames.emplace_back(attributeName, optionName);
    }
  }

  CProduct shortPart;
  tablebook::BOOK_FAULT fault;
  ITableBook* tables = ITableBook::Get();
  if (tables == nullptr) return RefuseSystem(*this, nullptr);
  if (tables->AddTabletLine(order, op, product, options, shortPart, fault) == RESULT_OK) return 0;
  ret = fault.ret;
  // The fault tells at which step the booking stopped. Shortages and bad values become refusals
  // the client can act on; other failures are logged and answered as system errors.
  switch (fault.step) {
    case tablebook::BookStep::kSaveLine:
      if (ret == RESULT_INVALID_PARAM) return RefuseMember(*this, "price");
      // The order's total past what the till books: the order book says so.
      if (ret == RESULT_AMOUNT_TOO_LARGE) return Refuse(*this, PELKGetLastError(nullptr));
      PELK_API_LOG('e', kClass, kFn, L"add order product fail:ret=%d,guid=%s", ret, op.opGuid.GetString());
      return RefuseSystem(*this, L"商品添加失败");
    case tablebook::BookStep::kStock:
      // The stock is lowered only while it covers the count: of two requests
      // for the last item one finds nothing left.
      if (ret == RESULT_STOCK_SHORTAGE)
        return stockReply(PELKGetLastError(nullptr), product.pGuid, product.pSalableStock);
      PELK_API_LOG('e', kClass, kFn, L"update product stock fail:ret=%d,pid=%u", ret, product.id);
      return RefuseSystem(*this, L"更新商品库存失败！");
    case tablebook::BookStep::kAddOption: {
      // An index outside the list falls back to 0: with two options, index 5 logs the first. The
      // empty tests below cover the case where even element 0 does not exist.
      const size_t i = fault.index < optionNames.size() ? fault.index : 0;
      PELK_API_LOG('e', kClass, kFn, L"订单商品选项添加失败：%d,%s,%s", ret,
                   optionNames.empty() ? L"" : optionNames[i].first.GetString(),
                   optionNames.empty() ? L"" : optionNames[i].second.GetString());
      return RefuseSystem(*this, L"商品属性添加失败");
    }
    // For a set meal the answer names shortPart, the part that ran short, and not the meal itself.
    case tablebook::BookStep::kMeal:
      if (ret == RESULT_STOCK_SHORTAGE)
        return stockReply(PELKGetLastError(nullptr), shortPart.pGuid, shortPart.pSalableStock);
      PELK_API_LOG('e', kClass, kFn, L"fail add meal sub product:ret=%d,opid=%u,oid=%u", ret, op.id,
                   order.id);
      return RefuseSystem(*this, PELKGetLastError(nullptr));
    default:
      PELK_API_LOG('e', kClass, kFn, L"add order product fail:ret=%d,guid=%s", ret, op.opGuid.GetString());
      return RefuseSystem(*this, L"商品添加失败");
  }
}
