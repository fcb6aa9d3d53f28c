// A row of pelkProductAttribute, with the options it offers.
#pragma once

#include "data/record_filter.h"
#include "data/records/product_attribute_columns.h"
#include "data/records/product_option.h"
#include "database/field_define.h"
#include "platform/afx/collections.h"
#include "platform/win/cstring.h"

// The options of an attribute; the attribute owns every item.
typedef CList<CProductOption*, CProductOption*> CProductOptionList;

class CProductAttribute : public CRecordFilter {
 public:
  CProductAttribute();
  // Columns only: the copy starts with no masks, no options and no selection.
  CProductAttribute(const CProductAttribute& other);
  // Columns only: the target keeps its masks, options and selection.
  CProductAttribute& operator=(const CProductAttribute& other);
  virtual ~CProductAttribute();
  static const tagFILED_DEFINE* GetFieldDefine();

  // Reloads every option of the attribute, deleted ones included; always RESULT_OK.
  DWORD LoadOptions();
  void ClearOptions();
  void SetSelectOption(LPCTSTR text) { m_strSelectOption = text; }
  LPCTSTR GetSelectOption() const { return m_strSelectOption; }
  const CProductOptionList& GetOptions() const { return m_listOption; }

  UINT id = 0;
  UINT paBusinessId = 0;
  UINT paProductId = 0;
  int paDelete = 0;
  CString paName;
  CString paDisplay;
  int paSelectable = 0;
  int paIndex = 0;
  LONGLONG created_at = 0;
  LONGLONG updated_at = 0;

 private:
  CProductOptionList m_listOption;
  CString m_strSelectOption;
};
