#include "data/records/order_dinner.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, COrderDinner, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, COrderDinner, odBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, COrderDinner, odOrderId, FIELD_TYPE_ID),
    PELK_COLUMN(3, COrderDinner, odOrderNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(4, COrderDinner, odEmployeeId, FIELD_TYPE_ID),
    PELK_COLUMN(5, COrderDinner, odEmployeeName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, COrderDinner, odPeopleCount, FIELD_TYPE_UINT),
    PELK_COLUMN(7, COrderDinner, odSeqNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(8, COrderDinner, odRoomCount, FIELD_TYPE_UINT),
    PELK_COLUMN(9, COrderDinner, odRoomName, FIELD_TYPE_STRING),
    PELK_COLUMN(10, COrderDinner, odCustomer, FIELD_TYPE_STRING),
    PELK_COLUMN(11, COrderDinner, odMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(12, COrderDinner, odReservedAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(13, COrderDinner, odServiceAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(14, COrderDinner, odRemark, FIELD_TYPE_STRING),
    PELK_COLUMN(15, COrderDinner, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(16, COrderDinner, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* COrderDinner::GetFieldDefine() { return kFields; }
