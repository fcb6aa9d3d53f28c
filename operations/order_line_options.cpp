// Finding a chosen attribute and option by name, and storing the choice.
#include "operations/order_line_options.h"

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/order_product_attribute.h"
#include "data/records/product_attribute.h"
#include "data/records/product_option.h"
#include "foundation/framework/result_codes.h"

namespace orderoptions {

// Turns the names of a chosen attribute and option into ids and stores the pair on an order line.
// The calls feed each other: the id from FindAttribute narrows FindOption, and both ids go to
// AddChosenOption. The two finders write their output only on RESULT_OK, so otherwise the caller's
// variable keeps its old value.
DWORD FindAttribute(CDataManager& data, UINT productId, const CString& name, UINT& attributeId) {
  CProductAttribute attribute;
  attribute.paProductId = productId;
  attribute.paName = name;
  attribute.paDelete = 0;
  attribute.m_ullWhere =
      ProductAttributeCol::paProductId | ProductAttributeCol::paName | ProductAttributeCol::paDelete;
  attribute.m_ullMask = ProductAttributeCol::id;
  DWORD ret = data.GetProductAttribute(attribute);
  // Only a plain miss leads to the second search; another failure is returned at once. paName
  // stays set but is no longer in m_ullWhere, so it does not narrow this search.
  if (ret == RESULT_NOT_EXIST) {
    attribute.paDisplay = name;
    attribute.m_ullWhere =
        ProductAttributeCol::paProductId | ProductAttributeCol::paDisplay | ProductAttributeCol::paDelete;
    ret = data.GetProductAttribute(attribute);
  }
  if (ret == RESULT_OK) attributeId = attribute.id;
  return ret;
}

// The search stays within one attribute, so an option of the same name under another attribute is
// not matched.
DWORD FindOption(CDataManager& data, UINT attributeId, const CString& name, UINT& optionId) {
  CProductOption option;
  option.poAttributeId = attributeId;
  option.poName = name;
  option.poDelete = 0;
  option.m_ullWhere = ProductOptionCol::poAttributeId | ProductOptionCol::poName | ProductOptionCol::poDelete;
  option.m_ullMask = ProductOptionCol::id;
  const DWORD ret = data.GetProductOption(option);
  if (ret == RESULT_OK) optionId = option.id;
  return ret;
}

DWORD AddChosenOption(CDataManager& data, const COrder& order, const COrderProduct& line, UINT attributeId,
                      UINT optionId) {
  COrderProductAttribute chosen;
  chosen.opaBusinessId = order.oBusinessId;
  chosen.opaProductId = line.opProductId;
  chosen.opaOrderProductId = line.id;
  chosen.opaAttributeId = attributeId;
  chosen.opaOptionId = optionId;
  // id is left out because the row is new.
  chosen.m_ullMask = OrderProductAttributeCol::kAll & ~OrderProductAttributeCol::id;
  return data.AddOrderProductAttribute(chosen);
}

}  // namespace orderoptions
