#include "data/record_copy.h"

#include "platform/win/cstring.h"

namespace {

template <typename T>
void CopyField(void* target, const void* source, int place) {
  *reinterpret_cast<T*>(static_cast<char*>(target) + place) =
      *reinterpret_cast<const T*>(static_cast<const char*>(source) + place);
}

template <typename T>
bool SameField(const void* a, const void* b, int place) {
  return *reinterpret_cast<const T*>(static_cast<const char*>(a) + place) ==
         *reinterpret_cast<const T*>(static_cast<const char*>(b) + place);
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

bool PelkSameColumns(const void* a, const void* b, const tagFILED_DEFINE* table) {
  if (a == b) return true;
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    bool same = true;
    switch (e->type) {
      case FIELD_TYPE_INT:
      case FIELD_TYPE_UINT:
      case FIELD_TYPE_BOOL:
      case FIELD_TYPE_ID:
      case FIELD_TYPE_LONG:
      case FIELD_TYPE_ULONG: same = SameField<int>(a, b, e->place); break;
      case FIELD_TYPE_FLOAT: same = SameField<float>(a, b, e->place); break;
      case FIELD_TYPE_INT64:
      case FIELD_TYPE_DATETIME:
      case FIELD_TYPE_ID64: same = SameField<LONGLONG>(a, b, e->place); break;
      case FIELD_TYPE_STRING: same = SameField<CString>(a, b, e->place); break;
      default: break;
    }
    if (!same) return false;
  }
  return true;
}
