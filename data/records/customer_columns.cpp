#include "data/records/customer.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CCustomer, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CCustomer, bcBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CCustomer, bcNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(3, CCustomer, bcUsername, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CCustomer, bcGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CCustomer, bcDisable, FIELD_TYPE_BOOL),
    PELK_COLUMN(6, CCustomer, bcPoint, FIELD_TYPE_INT),
    PELK_COLUMN(7, CCustomer, bcAmount, FIELD_TYPE_INT),
    PELK_COLUMN(8, CCustomer, bcDisplay, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CCustomer, bcClass, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CCustomer, bcStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CCustomer, bcRegisterFrom, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CCustomer, bcQQ, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CCustomer, bcMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CCustomer, bcEmail, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CCustomer, bcCountry, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CCustomer, bcProvince, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CCustomer, bcCity, FIELD_TYPE_STRING),
    PELK_COLUMN(18, CCustomer, bcArea, FIELD_TYPE_STRING),
    PELK_COLUMN(19, CCustomer, bcStreet, FIELD_TYPE_STRING),
    PELK_COLUMN(20, CCustomer, bcPostalCode, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CCustomer, bcDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(22, CCustomer, bcWeixin, FIELD_TYPE_STRING),
    PELK_COLUMN(23, CCustomer, bcWeixinSubscribe, FIELD_TYPE_BOOL),
    PELK_COLUMN(24, CCustomer, bcWeixinSubscribeTime, FIELD_TYPE_DATETIME),
    PELK_COLUMN(25, CCustomer, bcWeixinOpenId, FIELD_TYPE_STRING),
    PELK_COLUMN(26, CCustomer, bcGender, FIELD_TYPE_INT),
    PELK_COLUMN(27, CCustomer, bcBirth, FIELD_TYPE_DATETIME),
    PELK_COLUMN(28, CCustomer, rid, FIELD_TYPE_ID),
    PELK_COLUMN(29, CCustomer, bcRegion, FIELD_TYPE_STRING),
    PELK_COLUMN(30, CCustomer, bcTemp, FIELD_TYPE_BOOL),
    PELK_COLUMN(31, CCustomer, bcModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(32, CCustomer, bcModifyMask, FIELD_TYPE_INT64),
    PELK_COLUMN(33, CCustomer, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(34, CCustomer, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CCustomer::GetFieldDefine() { return kFields; }
