#include "data/records/notify.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CNotify, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CNotify, bid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CNotify, oid, FIELD_TYPE_ID),
    PELK_COLUMN(3, CNotify, nType, FIELD_TYPE_INT),
    PELK_COLUMN(4, CNotify, nLevel, FIELD_TYPE_INT),
    PELK_COLUMN(5, CNotify, nCode, FIELD_TYPE_INT),
    PELK_COLUMN(6, CNotify, nRead, FIELD_TYPE_BOOL),
    PELK_COLUMN(7, CNotify, nDownload, FIELD_TYPE_BOOL),
    PELK_COLUMN(8, CNotify, nFrom, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CNotify, nFromNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CNotify, nTitle, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CNotify, nContent, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CNotify, nSendAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(13, CNotify, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(14, CNotify, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CNotify::GetFieldDefine() { return kFields; }
