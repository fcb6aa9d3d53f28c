/*
 * Converts print templates between the cloud's JSON and CPrintTemplate, and stores them. Two
 * tables pair JSON keys with record fields and column bits, and both the reader and the writer
 * loop over them, so a plain text or number member needs one table entry to work in both
 * directions. The GUID, business and barcode pen are handled by the reader outside the tables, and
 * the writer doesn't send them. Storing is a separate step that takes its own column mask instead
 * of the bits the reader gathered.
 */
#include "sync/master/print_template_json.h"

#include <cwchar>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/sync_log.h"
#include "sync/master/master_columns.h"

using namespace pelkmaster;

namespace {

// Pairs a JSON key with a pointer to the record's member, so one loop can reach every text field
// through record.*column.
struct tagTEMPLATE_TEXT {
  const char* key;
  CString CPrintTemplate::*column;
  ULONGLONG bit;
};

struct tagTEMPLATE_NUMBER {
  const char* key;
  int CPrintTemplate::*column;
  ULONGLONG bit;
};

const tagTEMPLATE_TEXT kTexts[] = {
    {"name", &CPrintTemplate::ptName, PrintTemplateCol::ptName},
    {"type", &CPrintTemplate::ptType, PrintTemplateCol::ptType},
    {"printer", &CPrintTemplate::ptPrinter, PrintTemplateCol::ptPrinter},
    {"fontFace", &CPrintTemplate::ptFontFace, PrintTemplateCol::ptFontFace},
    {"template", &CPrintTemplate::ptTemplate, PrintTemplateCol::ptTemplate},
};

const tagTEMPLATE_NUMBER kNumbers[] = {
    {"pageSize", &CPrintTemplate::ptPageSize, PrintTemplateCol::ptPageSize},
    {"customPage", &CPrintTemplate::ptIsCustomPage, PrintTemplateCol::ptIsCustomPage},
    {"pageWidth", &CPrintTemplate::ptPageWidth, PrintTemplateCol::ptPageWidth},
    {"pageHeight", &CPrintTemplate::ptPageHeight, PrintTemplateCol::ptPageHeight},
    {"fontSize", &CPrintTemplate::ptFontSize, PrintTemplateCol::ptFontSize},
    {"pageSpace", &CPrintTemplate::ptPageSpace, PrintTemplateCol::ptPageSpace},
    {"rowSpace", &CPrintTemplate::ptRowSpace, PrintTemplateCol::ptRowSpace},
    {"columnSpace", &CPrintTemplate::ptColumnSpace, PrintTemplateCol::ptColumnSpace},
};

}  // namespace

void PelkReadPrintTemplate(const Json::Value& object, CPrintTemplate& record, UINT bid, BOOL nonEmptyText) {
  // Bits are added to whatever the mask already holds; a caller that wants just the columns of
  // this object clears it first.
  ULONGLONG& mask = record.m_ullMask;
  JsonGetStringSetMask(object, "guid", record.ptGuid, CP_UTF8, nonEmptyText, mask, PrintTemplateCol::ptGuid);
  DWORD cloudBid = 0;
  JsonGetUint(object, "bid", cloudBid);
  // The cloud's business number only tells whether the template belongs to a business; the stored
  // value is the caller's. With bid 12, an object with "bid" 7 gives 12, and one without "bid"
  // gives 0.
  record.ptBusinessId = cloudBid ? bid : 0;
  mask |= PrintTemplateCol::ptBusinessId;
  for (const tagTEMPLATE_TEXT& text : kTexts)
    JsonGetStringSetMask(object, text.key, record.*text.column, CP_UTF8, nonEmptyText, mask, text.bit);
  for (const tagTEMPLATE_NUMBER& number : kNumbers)
    JsonGetIntSetMask(object, number.key, record.*number.column, mask, number.bit);
  CString pen;
  if (JsonGetString(object, "barcodePen", pen, CP_UTF8, FALSE)) {
    // The pen width arrives as text: "1.5" becomes 1.5, and text that doesn't start with a number
    // becomes 0.
    record.ptBarcodePen = static_cast<float>(std::wcstod(pen, nullptr));
    mask |= PrintTemplateCol::ptBarcodePen;
  }
}

void PelkWritePrintTemplate(Json::Value& object, const CPrintTemplate& record) {
  for (const tagTEMPLATE_TEXT& text : kTexts)
    PelkSetJsonValue(object, text.key, record.*text.column, CP_UTF8);
  for (const tagTEMPLATE_NUMBER& number : kNumbers)
    PelkSetJsonValue(object, number.key, record.*number.column);
}

DWORD PelkStorePrintTemplate(CPrintTemplate& record, ULONGLONG updateMask, UINT taskId) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CPrintTemplate found;
  found.ptGuid = record.ptGuid;
  found.ptBusinessId = record.ptBusinessId;
  found.m_ullMask = PrintTemplateCol::id;
  // A template without a business is matched by GUID alone.
  found.m_ullWhere = record.ptBusinessId ? (PrintTemplateCol::ptGuid | PrintTemplateCol::ptBusinessId)
                                         : PrintTemplateCol::ptGuid;
  DWORD ret = data->GetPrintTemplate(found);
  if (ret == RESULT_NOT_EXIST) {
    record.m_ullMask = PrintTemplateCol::kAll & ~PrintTemplateCol::id;
    if ((ret = data->AddPrintTemplate(record)) != RESULT_OK) {
      record.id = 0;
      SYNC_STATIC_LOG('e', L"CPrintTemplate", "PelkStorePrintTemplate",
                      L"[%d]add print tempalte fail:ret=%d,guid=%s", taskId, ret, record.ptGuid.GetString());
    }
    return ret;
  }
  if (ret != RESULT_OK) {
    // The id is the caller's sign of success, so an id left from before must not survive a failed
    // look-up.
    record.id = 0;
    SYNC_STATIC_LOG('e', L"CPrintTemplate", "PelkStorePrintTemplate",
                    L"[%d]get print template fail:ret=%d,guid=%s", taskId, ret, record.ptGuid.GetString());
    return ret;
  }
  record.id = found.id;
  // The id selects the row and is therefore kept out of the columns to write. If this update
  // fails, the id stays set, so a caller can still link to the existing template.
  record.m_ullMask = updateMask & ~PrintTemplateCol::id;
  record.m_ullWhere = PrintTemplateCol::id;
  if ((ret = data->SetPrintTemplate(record)) != RESULT_OK)
    SYNC_STATIC_LOG('e', L"CPrintTemplate", "PelkStorePrintTemplate",
                    L"[%d]set print template fail:ret=%d,id=%u", taskId, ret, record.id);
  return ret;
}
