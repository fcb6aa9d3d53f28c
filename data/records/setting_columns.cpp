#include "data/records/setting.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CSetting, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CSetting, bid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CSetting, cid, FIELD_TYPE_ID),
    PELK_COLUMN(3, CSetting, sSection, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CSetting, sSubSection, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CSetting, sType, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CSetting, sName, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CSetting, sValue, FIELD_TYPE_STRING),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CSetting::GetFieldDefine() { return kFields; }
