/*
 * Offers a product's attributes with their options and turns the choices into text, a total and
 * stored rows. COPAttributeSelector::Load first collects the attributes, then has each one load
 * its options, and last matches the line's stored rows against both, so the three steps can't be
 * swapped. From there a caller changes the selections, calls MakeOrderProductAttribute to refresh
 * text and total, and calls SaveOrderProductAttributes to bring the database in line. The storedId
 * of an attribute links these steps: it decides whether a save inserts, updates, deletes or does
 * nothing.
 */
#include "data/records/product_attribute_selector.h"

#include <memory>

#include "data/data_manager.h"
#include "data/records/order_product_attribute.h"
#include "data/records/owned_list.h"
#include "data/records/product_attribute.h"
#include "data/records/product_option.h"
#include "foundation/framework/log_manager.h"

namespace {

// Linear search behind the four Find methods. It returns the first match in list order, or null
// for an empty list or no match; the item stays owned by the list, so the pointer dies with the
// next Clear or Load.
template <class T, class KEY, class MATCH>
T* FindFirst(const CList<T*, T*>& list, KEY key, MATCH match) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    T* item = list.GetNext(pos);
    if (match(*item, key)) return item;
  }
  return nullptr;
}

}  // namespace

// Copies the values out of the row, because COPAttribute::Load refills the same row object for the
// next option.
COPOption::COPOption(const CProductOption& option)
    : id(option.id), name(option.poName), price(option.poPrice) {}

COPAttribute::COPAttribute(const CProductAttribute& attribute)
    : id(attribute.id), name(attribute.paName), display(attribute.paDisplay) {}

COPAttribute::~COPAttribute() { Clear(); }

void COPAttribute::Clear() {
  PelkDeleteAll(options);
  // The selection points into the list just emptied, so it would dangle if kept.
  selected = nullptr;
}

// Drops the old options and with them the selection, while storedId survives. A missing data
// manager or a query that fails to start leaves the list empty and still returns 0.
DWORD COPAttribute::Load() {
  Clear();
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return 0;
  CProductOption row;
  row.poAttributeId = id;
  row.poDelete = 0;
  row.m_ullMask =
      ProductOptionCol::id | ProductOptionCol::poName | ProductOptionCol::poValue | ProductOptionCol::poPrice;
  // The two conditions take their values from the members set above: this attribute's id and a
  // delete flag of 0.
  row.m_ullWhere = ProductOptionCol::poAttributeId | ProductOptionCol::poDelete;
  CDBSmartQuery* query = data->StartGetProductOption(row);
  if (!query) return 0;
  while (data->GetNextProductOption(query, row)) PelkAdoptTail(options, std::make_unique<COPOption>(row));
  data->EndQuery(query);
  return 0;
}

COPOption* COPAttribute::FindOption(UINT optionId) const {
  return FindFirst(options, optionId, [](const COPOption& o, UINT key) { return o.id == key; });
}

COPOption* COPAttribute::FindOption(LPCTSTR optionName) const {
  return FindFirst(options, optionName, [](const COPOption& o, LPCTSTR key) { return o.name == key; });
}

// The row id is kept even when the option is no longer offered. The selection is then null with a
// nonzero storedId, which SaveOrderProductAttributes treats as a cleared choice and deletes. A
// null argument changes nothing.
void COPAttribute::SetOption(const COrderProductAttribute* stored) {
  if (!stored) return;
  storedId = stored->id;
  selected = FindOption(stored->opaOptionId);
}

COPAttributeSelector::COPAttributeSelector(UINT business, UINT product, UINT orderProduct)
    : businessId(business), productId(product), orderProductId(orderProduct) {}

COPAttributeSelector::~COPAttributeSelector() { Clear(); }

void COPAttributeSelector::Clear() { PelkDeleteAll(attributes); }

COPAttribute* COPAttributeSelector::FindAttribute(UINT attributeId) const {
  return FindFirst(attributes, attributeId, [](const COPAttribute& a, UINT key) { return a.id == key; });
}

COPAttribute* COPAttributeSelector::FindAttribute(LPCTSTR attributeName) const {
  return FindFirst(attributes, attributeName,
                   [](const COPAttribute& a, LPCTSTR key) { return a.name == key; });
}

// Text and total are reset along with the list, so an early return leaves an empty selector rather
// than the figures of an earlier load.
DWORD COPAttributeSelector::Load() {
  Clear();
  text.Empty();
  total = 0;
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return 0;
  CProductAttribute row;
  row.paProductId = productId;
  row.paDelete = 0;
  row.paSelectable = 1;
  row.m_ullMask = ProductAttributeCol::id | ProductAttributeCol::paName | ProductAttributeCol::paDisplay;
  row.m_ullWhere =
      ProductAttributeCol::paProductId | ProductAttributeCol::paDelete | ProductAttributeCol::paSelectable;
  if (CDBSmartQuery* query = data->StartGetProductAttribute(row)) {
    while (data->GetNextProductAttribute(query, row))
      PelkAdoptTail(attributes, std::make_unique<COPAttribute>(row));
    data->EndQuery(query);
  }
  // Runs after the attribute query has ended and before the stored choices are read, since
  // SetOption looks up the chosen option in these lists.
  for (POSITION pos = attributes.GetHeadPosition(); pos;) attributes.GetNext(pos)->Load();
  // A line without an id has no stored choices to look up.
  if (orderProductId != 0) {
    COrderProductAttribute stored;
    stored.opaOrderProductId = orderProductId;
    stored.m_ullMask = OrderProductAttributeCol::kAll;
    stored.m_ullWhere = OrderProductAttributeCol::opaOrderProductId;
    if (CDBSmartQuery* query = data->StartGetOrderProductAttribute(stored)) {
      while (data->GetNextOrderProductAttribute(query, stored)) {
        COPAttribute* attribute = FindAttribute(stored.opaAttributeId);
        // The attribute of this row is not among those loaded, for example because it is no longer
        // selectable. The row adds nothing to text or total, and a save leaves it alone.
        if (!attribute) continue;
        attribute->SetOption(&stored);
        if (!attribute->selected) continue;
        // Names are joined in the order of the stored rows, whereas MakeOrderProductAttribute
        // follows the attribute list, so the same choices may read "Hot,Large" here and
        // "Large,Hot" there.
        text += attribute->selected->name;
        text += L',';
        total += attribute->selected->price;
      }
      data->EndQuery(query);
    }
  }
  text.TrimRight(L',');
  return 0;
}

// Attributes without a selection are skipped. The returned pointer refers to the text member and
// holds only until that text changes.
LPCTSTR COPAttributeSelector::MakeOrderProductAttribute() {
  text.Empty();
  total = 0;
  for (POSITION pos = attributes.GetHeadPosition(); pos;) {
    const COPAttribute* attribute = attributes.GetNext(pos);
    if (!attribute->selected) continue;
    text += attribute->selected->name;
    text += L',';
    total += attribute->selected->price;
  }
  // With "Large" at 200 and "Hot" at 50 the loop leaves "Large,Hot," and a total of 250; this
  // removes the last comma.
  text.TrimRight(L',');
  return text;
}

// Handles each attribute on its own: a failure is logged and the loop goes on, so some choices may
// be stored and others not.
DWORD COPAttributeSelector::SaveOrderProductAttributes() {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return 0;
  COrderProductAttribute row;
  for (POSITION pos = attributes.GetHeadPosition(); pos;) {
    COPAttribute* attribute = attributes.GetNext(pos);
    // One row object serves all attributes, so its keys are set anew each time; the id is 0 while
    // the attribute has no stored row.
    row.id = attribute->storedId;
    row.opaBusinessId = businessId;
    row.opaProductId = productId;
    row.opaOrderProductId = orderProductId;
    row.opaAttributeId = attribute->id;
    if (!attribute->selected) {
      // Nothing chosen and nothing stored, so there is no row to delete.
      if (attribute->storedId == 0) continue;
      // A cleared choice leaves no stored row behind.
      row.m_ullMask = 0;
      row.m_ullWhere = OrderProductAttributeCol::id;
      const DWORD ret = data->DeleteOrderProductAttribute(row);
      // A result of 5 is accepted like 0, and both reset storedId so that a later choice is
      // inserted as a new row. On other results the id stays and the next save tries the delete
      // again.
      if (ret != 0 && ret != 5)
        __LogOutputA('e', L"COPAttributeSelector", this, "COPAttributeSelector::SaveOrderProductAttributes",
                     __LINE__, L"delete order product attribute fail:ret=%d,opid=%u,paid=%u",
                     static_cast<int>(ret), orderProductId, attribute->id);
      else
        attribute->storedId = 0;
      continue;
    }
    row.opaOptionId = attribute->selected->id;
    if (attribute->storedId != 0) {
      // Only the option changes; the row id picks the row.
      row.m_ullMask = OrderProductAttributeCol::opaOptionId;
      row.m_ullWhere = OrderProductAttributeCol::id;
      const DWORD ret = data->SetOrderProductAttribute(row);
      if (ret != 0)
        __LogOutputA('e', L"COPAttributeSelector", this, "COPAttributeSelector::SaveOrderProductAttributes",
                     __LINE__, L"save order product attribute fail:ret=%d,opid=%u,paid=%u",
                     static_cast<int>(ret), orderProductId, attribute->id);
      continue;
    }
    row.m_ullMask = OrderProductAttributeCol::kAll;
    row.m_ullWhere = 0;
    const DWORD ret = data->AddOrderProductAttribute(row);
    if (ret != 0)
      __LogOutputA('e', L"COPAttributeSelector", this, "COPAttributeSelector::SaveOrderProductAttributes",
                   __LINE__, L"add order product attribute fail:ret=%d,opid=%u", static_cast<int>(ret),
                   orderProductId);
    else
      attribute->storedId = row.id;  // saving again updates this row
  }
  return 0;
}
