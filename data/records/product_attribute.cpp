#include "data/records/product_attribute.h"

#include "data/column_table.h"
#include "data/data_manager.h"
#include "data/record_copy.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProductAttribute, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProductAttribute, paBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProductAttribute, paProductId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProductAttribute, paDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(4, CProductAttribute, paName, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CProductAttribute, paDisplay, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CProductAttribute, paSelectable, FIELD_TYPE_BOOL),
    PELK_COLUMN(7, CProductAttribute, paIndex, FIELD_TYPE_INT),
    PELK_COLUMN(8, CProductAttribute, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(9, CProductAttribute, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

CProductAttribute::CProductAttribute() { created_at = updated_at = PelkRecordNow(); }

CProductAttribute::CProductAttribute(const CProductAttribute& other) : CRecordFilter() {
  PelkCopyColumns(this, &other, GetFieldDefine());
}

CProductAttribute& CProductAttribute::operator=(const CProductAttribute& other) {
  PelkCopyColumns(this, &other, GetFieldDefine());
  return *this;
}

CProductAttribute::~CProductAttribute() { ClearOptions(); }

const tagFILED_DEFINE* CProductAttribute::GetFieldDefine() { return kFields; }

void CProductAttribute::ClearOptions() {
  while (!m_listOption.IsEmpty()) delete m_listOption.RemoveHead();
  m_strSelectOption.Empty();
}

DWORD CProductAttribute::LoadOptions() {
  ClearOptions();
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return 0;
  CProductOption row;
  row.poAttributeId = id;
  row.m_ullMask = PRODUCT_OPTION_COLUMN_ALL;
  row.m_ullWhere = PRODUCT_OPTION_COLUMN_ATTRIBUTE_ID;
  CDBSmartQuery* query = data->StartGetProductOption(row);
  if (!query) return 0;
  while (data->GetNextProductOption(query, row)) m_listOption.AddTail(new CProductOption(row));
  data->EndQuery(query);
  return 0;
}
