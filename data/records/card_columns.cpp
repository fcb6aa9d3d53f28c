#include "data/records/card.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CCard, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CCard, cBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CCard, cKind, FIELD_TYPE_STRING),
    PELK_COLUMN(3, CCard, cDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(4, CCard, cIsOutdate, FIELD_TYPE_BOOL),
    PELK_COLUMN(5, CCard, cStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CCard, cType, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CCard, cTitle, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CCard, cSubtitle, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CCard, cColor, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CCard, cNotice, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CCard, cDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CCard, cQuantity, FIELD_TYPE_INT),
    PELK_COLUMN(13, CCard, cCanShare, FIELD_TYPE_BOOL),
    PELK_COLUMN(14, CCard, cCanGiveFriend, FIELD_TYPE_BOOL),
    PELK_COLUMN(15, CCard, cGetLimit, FIELD_TYPE_INT),
    PELK_COLUMN(16, CCard, cDetail, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CCard, cGiftName, FIELD_TYPE_STRING),
    PELK_COLUMN(18, CCard, cLeastCost, FIELD_TYPE_INT),
    PELK_COLUMN(19, CCard, cReduceCost, FIELD_TYPE_INT),
    PELK_COLUMN(20, CCard, cDiscount, FIELD_TYPE_INT),
    PELK_COLUMN(21, CCard, cBalance, FIELD_TYPE_INT),
    PELK_COLUMN(22, CCard, cDateTpye, FIELD_TYPE_INT),
    PELK_COLUMN(23, CCard, cDateBegin, FIELD_TYPE_DATETIME),
    PELK_COLUMN(24, CCard, cDateEnd, FIELD_TYPE_DATETIME),
    PELK_COLUMN(25, CCard, cFiexdTerm, FIELD_TYPE_INT),
    PELK_COLUMN(26, CCard, cFiexdBeginTerm, FIELD_TYPE_INT),
    PELK_COLUMN(27, CCard, cGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(28, CCard, cModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(29, CCard, cSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(30, CCard, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(31, CCard, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CCard::GetFieldDefine() { return kFields; }
