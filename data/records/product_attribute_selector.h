// The choice of attribute options for one order line: the product's
// selectable attributes with their live options, the choices stored for the
// line, the line's attribute text with the options' total, and saving the
// choices as order-line attribute rows.
#pragma once

#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CProductAttribute;
class CProductOption;
class COrderProductAttribute;

// One option offered for an attribute.
class COPOption {
 public:
  explicit COPOption(const CProductOption& option);

  UINT id = 0;
  CString name;
  int price = 0;  // fen
};

// The options of an attribute; the attribute owns every item.
typedef CList<COPOption*, COPOption*> COPOptionList;

// One attribute of the product being ordered, with its live options.
class COPAttribute {
 public:
  explicit COPAttribute(const CProductAttribute& attribute);
  ~COPAttribute();
  COPAttribute(const COPAttribute&) = delete;
  COPAttribute& operator=(const COPAttribute&) = delete;

  // Reloads the options not marked deleted; always RESULT_OK.
  DWORD Load();
  // Deletes every option; the attribute is then without a selection.
  void Clear();
  COPOption* FindOption(UINT optionId) const;
  COPOption* FindOption(LPCTSTR optionName) const;
  // Makes the option the selection (null clears it).
  void SetOption(COPOption* option) { selected = option; }
  // Takes a stored choice: its row id, and its option when still offered.
  void SetOption(const COrderProductAttribute* stored);

  UINT id = 0;
  UINT storedId = 0;  // the pelkOrderProductAttribute row holding the choice, 0 while none
  CString name;
  CString display;
  COPOption* selected = nullptr;  // one of options, or null
  COPOptionList options;
};

// The attributes of a selector; the selector owns every item.
typedef CList<COPAttribute*, COPAttribute*> COPAttributeList;

class COPAttributeSelector {
 public:
  COPAttributeSelector(UINT businessId, UINT productId, UINT orderProductId);
  ~COPAttributeSelector();
  COPAttributeSelector(const COPAttributeSelector&) = delete;
  COPAttributeSelector& operator=(const COPAttributeSelector&) = delete;

  // Loads attributes, options and the choices stored for the line; always RESULT_OK.
  DWORD Load();
  // Deletes every attribute; the text and total stay.
  void Clear();
  COPAttribute* FindAttribute(UINT attributeId) const;
  COPAttribute* FindAttribute(LPCTSTR attributeName) const;
  // Rebuilds the text ("A,B") and the total from the selections.
  LPCTSTR MakeOrderProductAttribute();
  // Stores the selections for the line: a stored choice is updated, a new
  // one inserted (and remembered, so saving again updates it), a cleared one
  // deleted. Failures are logged; always RESULT_OK.
  DWORD SaveOrderProductAttributes();

  UINT businessId;
  UINT productId;
  UINT orderProductId;  // 0 for a line not yet stored
  CString text;
  int total = 0;  // fen
  COPAttributeList attributes;
};
