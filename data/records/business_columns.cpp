#include "data/records/business.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CBusiness, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CBusiness, rbid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CBusiness, bUid, FIELD_TYPE_ID),
    PELK_COLUMN(3, CBusiness, bName, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CBusiness, bGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CBusiness, bUsername, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CBusiness, bPassword, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CBusiness, bAppid, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CBusiness, bLogoUrl, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CBusiness, bLogo, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CBusiness, bWxqrcodeUrl, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CBusiness, bWxqrcode, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CBusiness, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(13, CBusiness, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CBusiness::GetFieldDefine() { return kFields; }
