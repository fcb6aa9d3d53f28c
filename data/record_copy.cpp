#include "data/record_copy.h"

#include "platform/win/cstring.h"

namespace {

template <typename T>
void CopyField(void* target, const void* source, int place) {
  *reinterpret_cast<T*>(static_cast<char*>(target) + place) =
      *reinterpret_cast<const T*>(static_cast<const char*>(source) + place);
}

}  // namespace

void PelkCopyColumns(void* target, const void* source, const tagFILED_DEFINE* table) {
  if (target == source) return;
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    switch (e->type) {
      case FIELD_TYPE_INT:
      case FIELD_TYPE_UINT:
      case FIELD_TYPE_BOOL:
      case FIELD_TYPE_ID:
      case FIELD_TYPE_LONG:
      case FIELD_TYPE_ULONG: CopyField<int>(target, source, e->place); break;
      case FIELD_TYPE_FLOAT: CopyField<float>(target, source, e->place); break;
      case FIELD_TYPE_INT64:
      case FIELD_TYPE_DATETIME:
      case FIELD_TYPE_ID64: CopyField<LONGLONG>(target, source, e->place); break;
      case FIELD_TYPE_STRING: CopyField<CString>(target, source, e->place); break;
      default: break;  // blobs and streams belong to their owners
    }
  }
}
