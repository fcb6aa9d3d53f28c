#include "data/records/delivery_company.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CDeliveryCompany, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CDeliveryCompany, rid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CDeliveryCompany, dcCode, FIELD_TYPE_STRING),
    PELK_COLUMN(3, CDeliveryCompany, dcName, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CDeliveryCompany, dcPhone, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CDeliveryCompany, dcWebsite, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CDeliveryCompany, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(7, CDeliveryCompany, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CDeliveryCompany::GetFieldDefine() { return kFields; }
