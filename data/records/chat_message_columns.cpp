#include "data/records/chat_message.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CChatMessage, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CChatMessage, mguid, FIELD_TYPE_STRING),
    PELK_COLUMN(34, CChatMessage, mfromid, FIELD_TYPE_ID),
    PELK_COLUMN(4, CChatMessage, mfrom, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CChatMessage, mfromnick, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CChatMessage, mfromdevice, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CChatMessage, mtokind, FIELD_TYPE_INT),
    PELK_COLUMN(8, CChatMessage, mto, FIELD_TYPE_STRING),
    PELK_COLUMN(35, CChatMessage, mtocid, FIELD_TYPE_ID),
    PELK_COLUMN(36, CChatMessage, mtogid, FIELD_TYPE_ID),
    PELK_COLUMN(9, CChatMessage, mtonick, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CChatMessage, mpeer, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CChatMessage, mpeercode, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CChatMessage, mpeernick, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CChatMessage, maddat, FIELD_TYPE_DATETIME),
    PELK_COLUMN(15, CChatMessage, msendat, FIELD_TYPE_DATETIME),
    PELK_COLUMN(2, CChatMessage, mread, FIELD_TYPE_BOOL),
    PELK_COLUMN(3, CChatMessage, msend, FIELD_TYPE_BOOL),
    PELK_COLUMN(32, CChatMessage, mcancel, FIELD_TYPE_BOOL),
    PELK_COLUMN(33, CChatMessage, mkf, FIELD_TYPE_BOOL),
    PELK_COLUMN(13, CChatMessage, mstatus, FIELD_TYPE_INT),
    PELK_COLUMN(16, CChatMessage, mtype, FIELD_TYPE_STRING),
    PELK_COLUMN(17, CChatMessage, mcustomtype, FIELD_TYPE_STRING),
    PELK_COLUMN(18, CChatMessage, mtitle, FIELD_TYPE_STRING),
    PELK_COLUMN(19, CChatMessage, mmime, FIELD_TYPE_STRING),
    PELK_COLUMN(20, CChatMessage, mcontent, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CChatMessage, mstyle, FIELD_TYPE_STRING),
    PELK_COLUMN(22, CChatMessage, misfile, FIELD_TYPE_BOOL),
    PELK_COLUMN(23, CChatMessage, mfilename, FIELD_TYPE_STRING),
    PELK_COLUMN(24, CChatMessage, mlocalfilename, FIELD_TYPE_STRING),
    PELK_COLUMN(25, CChatMessage, mfolder, FIELD_TYPE_STRING),
    PELK_COLUMN(26, CChatMessage, murl, FIELD_TYPE_STRING),
    PELK_COLUMN(27, CChatMessage, mthumburl, FIELD_TYPE_STRING),
    PELK_COLUMN(28, CChatMessage, msize, FIELD_TYPE_INT64),
    PELK_COLUMN(29, CChatMessage, mduration, FIELD_TYPE_UINT),
    PELK_COLUMN(30, CChatMessage, mprovider, FIELD_TYPE_STRING),
    PELK_COLUMN(31, CChatMessage, mfileid, FIELD_TYPE_STRING),
    PELK_COLUMN(37, CChatMessage, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(38, CChatMessage, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CChatMessage::GetFieldDefine() { return kFields; }
