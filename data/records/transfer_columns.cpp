#include "data/records/transfer.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CTransfer, id, FIELD_TYPE_ID),
    // NOT NULL in the schema: 0 (not known here) is written as 0, never as null.
    PELK_COLUMN(1, CTransfer, ftBusinessId, FIELD_TYPE_UINT),
    PELK_COLUMN(2, CTransfer, ftUserId, FIELD_TYPE_UINT),
    PELK_COLUMN(3, CTransfer, ftRetry, FIELD_TYPE_UINT),
    PELK_COLUMN(4, CTransfer, ftIsSend, FIELD_TYPE_BOOL),
    PELK_COLUMN(5, CTransfer, ftKind, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CTransfer, ftGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CTransfer, ftStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CTransfer, ftError, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CTransfer, ftPriority, FIELD_TYPE_UINT),
    PELK_COLUMN(10, CTransfer, ftProtocol, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CTransfer, ftUrl, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CTransfer, ftUser, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CTransfer, ftPwd, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CTransfer, ftMime, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CTransfer, ftFileName, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CTransfer, ftLocalFileName, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CTransfer, ftLocalFolder, FIELD_TYPE_STRING),
    PELK_COLUMN(18, CTransfer, ftFileSize, FIELD_TYPE_INT64),
    PELK_COLUMN(19, CTransfer, ftCurrentSize, FIELD_TYPE_INT64),
    PELK_COLUMN(20, CTransfer, ftTaskData, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CTransfer, ftReqKind, FIELD_TYPE_UINT),
    PELK_COLUMN(22, CTransfer, ftNotifyEvent, FIELD_TYPE_UINT),
    PELK_COLUMN(23, CTransfer, ftNotifyData1, FIELD_TYPE_INT64),
    PELK_COLUMN(24, CTransfer, ftNotifyData2, FIELD_TYPE_INT64),
    PELK_COLUMN(25, CTransfer, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(26, CTransfer, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CTransfer::GetFieldDefine() { return kFields; }
