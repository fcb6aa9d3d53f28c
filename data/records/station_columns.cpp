#include "data/records/station.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CStation, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CStation, sRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CStation, sBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CStation, sGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CStation, sCode, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CStation, sName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CStation, sDisplay, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CStation, sEmail, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CStation, sMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CStation, sPhone, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CStation, sCountry, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CStation, sProvince, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CStation, sCity, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CStation, sArea, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CStation, sStreet, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CStation, sAddress, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CStation, sPostalCode, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CStation, sPackageNumberRule, FIELD_TYPE_STRING),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CStation::GetFieldDefine() { return kFields; }
