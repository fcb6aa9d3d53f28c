/*
 * Loads and owns the options of a product attribute. LoadOptions empties the list, queries the
 * options by attribute id and adds a heap copy of each row; ClearOptions and the destructor delete
 * them. Copying an attribute goes through the column table and leaves the option list out, so two
 * attributes never own the same option.
 */
#include "data/records/product_attribute.h"

#include <memory>

#include "data/data_manager.h"
#include "data/record_copy.h"
#include "data/records/owned_list.h"
#include "data/records/record_time.h"

CProductAttribute::CProductAttribute() { created_at = updated_at = PelkRecordNow(); }

CProductAttribute::CProductAttribute(const CProductAttribute& other) : CRecordFilter() {
  PelkCopyColumns(this, &other, GetFieldDefine());
}

CProductAttribute& CProductAttribute::operator=(const CProductAttribute& other) {
  PelkCopyColumns(this, &other, GetFieldDefine());
  return *this;
}

CProductAttribute::~CProductAttribute() { ClearOptions(); }

// Option pointers taken from GetOptions dangle after this. The selection goes too, so a reload
// also loses it.
void CProductAttribute::ClearOptions() {
  PelkDeleteAll(m_listOption);
  m_strSelectOption.Empty();
}

// Returns 0 on every path, so a caller cannot tell a failed query from an attribute without
// options; both leave the list empty.
DWORD CProductAttribute::LoadOptions() {
  ClearOptions();
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return 0;
  CProductOption row;
  row.poAttributeId = id;
  row.m_ullMask = ProductOptionCol::kAll;
  // Makes poAttributeId the search condition, so its value must be in row before the query starts.
  row.m_ullWhere = ProductOptionCol::poAttributeId;
  CDBSmartQuery* query = data->StartGetProductOption(row);
  if (!query) return 0;
  // The same row is filled again on each pass, so the list needs its own copy of it.
  while (data->GetNextProductOption(query, row))
    PelkAdoptTail(m_listOption, std::make_unique<CProductOption>(row));
  data->EndQuery(query);
  return 0;
}
