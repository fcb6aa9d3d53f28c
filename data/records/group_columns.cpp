#include "data/records/group.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CGroup, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CGroup, pid, FIELD_TYPE_ID),
    PELK_COLUMN(5, CGroup, gguid, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CGroup, gpnum, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CGroup, gnumber, FIELD_TYPE_STRING),
    PELK_COLUMN(2, CGroup, gtype, FIELD_TYPE_INT),
    PELK_COLUMN(3, CGroup, gstatus, FIELD_TYPE_INT),
    PELK_COLUMN(4, CGroup, gremember, FIELD_TYPE_INT),
    PELK_COLUMN(12, CGroup, gnodisturb, FIELD_TYPE_INT),
    PELK_COLUMN(8, CGroup, gtitle, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CGroup, gboard, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CGroup, gInviterNum, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CGroup, gInviter, FIELD_TYPE_STRING),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CGroup::GetFieldDefine() { return kFields; }
