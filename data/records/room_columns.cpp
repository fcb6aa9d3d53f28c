#include "data/records/room.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CRoom, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CRoom, rRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CRoom, rBusinessId, FIELD_TYPE_ID),
    // NOT NULL in the schema: 0 (not known here) is written as 0, never as null.
    PELK_COLUMN(3, CRoom, rStationId, FIELD_TYPE_UINT),
    PELK_COLUMN(4, CRoom, rOrderId, FIELD_TYPE_ID),
    PELK_COLUMN(5, CRoom, rOrderNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CRoom, rEmployeeId, FIELD_TYPE_ID),
    PELK_COLUMN(7, CRoom, rEmployeeName, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CRoom, rName, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CRoom, rDisplay, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CRoom, rDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CRoom, rPeopleLimit, FIELD_TYPE_INT),
    PELK_COLUMN(12, CRoom, rMinConsumeFee, FIELD_TYPE_INT),
    PELK_COLUMN(13, CRoom, rStatusCode, FIELD_TYPE_INT),
    PELK_COLUMN(14, CRoom, rStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CRoom, rCancelable, FIELD_TYPE_BOOL),
    PELK_COLUMN(16, CRoom, rIsReserved, FIELD_TYPE_BOOL),
    PELK_COLUMN(17, CRoom, rIsOpen, FIELD_TYPE_BOOL),
    PELK_COLUMN(18, CRoom, rInService, FIELD_TYPE_BOOL),
    PELK_COLUMN(19, CRoom, rInPay, FIELD_TYPE_BOOL),
    PELK_COLUMN(20, CRoom, rUsername, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CRoom, rMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(22, CRoom, rPeopleCount, FIELD_TYPE_INT),
    PELK_COLUMN(23, CRoom, rReservedAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(24, CRoom, rServiceAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(25, CRoom, rRemark, FIELD_TYPE_STRING),
    PELK_COLUMN(26, CRoom, rModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(27, CRoom, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(28, CRoom, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CRoom::GetFieldDefine() { return kFields; }
