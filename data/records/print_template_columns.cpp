#include "data/records/print_template.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CPrintTemplate, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CPrintTemplate, ptBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CPrintTemplate, ptStationId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CPrintTemplate, ptName, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CPrintTemplate, ptGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CPrintTemplate, ptType, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CPrintTemplate, ptDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CPrintTemplate, ptPrinter, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CPrintTemplate, ptPageSize, FIELD_TYPE_INT),
    PELK_COLUMN(9, CPrintTemplate, ptIsCustomPage, FIELD_TYPE_BOOL),
    PELK_COLUMN(10, CPrintTemplate, ptPageWidth, FIELD_TYPE_INT),
    PELK_COLUMN(11, CPrintTemplate, ptPageHeight, FIELD_TYPE_INT),
    PELK_COLUMN(12, CPrintTemplate, ptFontFace, FIELD_TYPE_STRING),
    PELK_COLUMN(13, CPrintTemplate, ptFontSize, FIELD_TYPE_INT),
    PELK_COLUMN(14, CPrintTemplate, ptPageSpace, FIELD_TYPE_INT),
    PELK_COLUMN(15, CPrintTemplate, ptRowSpace, FIELD_TYPE_INT),
    PELK_COLUMN(16, CPrintTemplate, ptColumnSpace, FIELD_TYPE_INT),
    PELK_COLUMN(17, CPrintTemplate, ptBarcodePen, FIELD_TYPE_FLOAT),
    PELK_COLUMN(18, CPrintTemplate, ptTemplate, FIELD_TYPE_STRING),
    PELK_COLUMN(19, CPrintTemplate, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(20, CPrintTemplate, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CPrintTemplate::GetFieldDefine() { return kFields; }
