#include "data/records/user.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CUser, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CUser, uBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CUser, uUsername, FIELD_TYPE_STRING),
    PELK_COLUMN(3, CUser, uGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CUser, uEmployeeNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CUser, uFirstName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CUser, uLastName, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CUser, uAlogorithm, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CUser, uSalt, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CUser, uPassword, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CUser, uEmail, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CUser, uMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CUser, uPhone, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CUser, uQQ, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CUser, uWeixin, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CUser, uAvatar, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CUser, uCountry, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CUser, uProvince, FIELD_TYPE_STRING),
    PELK_COLUMN(18, CUser, uCity, FIELD_TYPE_STRING),
    PELK_COLUMN(19, CUser, uArea, FIELD_TYPE_STRING),
    PELK_COLUMN(20, CUser, uStreet, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CUser, uPostalCode, FIELD_TYPE_STRING),
    PELK_COLUMN(22, CUser, uAccessPwd, FIELD_TYPE_STRING),
    PELK_COLUMN(23, CUser, uAccessToken, FIELD_TYPE_STRING),
    PELK_COLUMN(24, CUser, uTokenType, FIELD_TYPE_STRING),
    PELK_COLUMN(25, CUser, uRefreshToken, FIELD_TYPE_STRING),
    PELK_COLUMN(26, CUser, uExpiresIn, FIELD_TYPE_INT),
    PELK_COLUMN(27, CUser, uIsExpired, FIELD_TYPE_BOOL),
    PELK_COLUMN(28, CUser, uGender, FIELD_TYPE_INT),
    PELK_COLUMN(29, CUser, uNick, FIELD_TYPE_STRING),
    PELK_COLUMN(30, CUser, uNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(31, CUser, uFriend, FIELD_TYPE_INT),
    PELK_COLUMN(32, CUser, uOnline, FIELD_TYPE_INT),
    PELK_COLUMN(33, CUser, uStatus, FIELD_TYPE_INT),
    PELK_COLUMN(34, CUser, uModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(35, CUser, uSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(36, CUser, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(37, CUser, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CUser::GetFieldDefine() { return kFields; }
