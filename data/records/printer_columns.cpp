#include "data/records/printer.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CPelkPrinter, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CPelkPrinter, pRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CPelkPrinter, pBusinessId, FIELD_TYPE_ID),
    // NOT NULL in the schema: 0 (not known here) is written as 0, never as null.
    PELK_COLUMN(3, CPelkPrinter, pStationId, FIELD_TYPE_UINT),
    PELK_COLUMN(4, CPelkPrinter, pTemplateId, FIELD_TYPE_UINT),
    PELK_COLUMN(5, CPelkPrinter, pCategoryId, FIELD_TYPE_ID),
    PELK_COLUMN(6, CPelkPrinter, pStationGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CPelkPrinter, pGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CPelkPrinter, pName, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CPelkPrinter, pType, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CPelkPrinter, pCategory, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CPelkPrinter, pDeviceName, FIELD_TYPE_STRING),
    PELK_COLUMN(12, CPelkPrinter, pDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CPelkPrinter, pCustomPrint, FIELD_TYPE_BOOL),
    PELK_COLUMN(14, CPelkPrinter, pEnable, FIELD_TYPE_BOOL),
    PELK_COLUMN(15, CPelkPrinter, pDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(16, CPelkPrinter, pModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(17, CPelkPrinter, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(18, CPelkPrinter, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CPelkPrinter::GetFieldDefine() { return kFields; }
