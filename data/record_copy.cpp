#include "data/record_copy.h"

#include <type_traits>

#include "platform/win/cstring.h"

namespace {

// Visits every value column of the table with a null pointer of the C++ type
// its field is stored as; stops at the first visit that returns false.
// Blobs and streams belong to their owners and are not visited.
template <typename Visit>
bool EachValueColumn(const tagFILED_DEFINE* table, Visit&& visit) {
  for (const tagFILED_DEFINE* e = table; e && e->name; ++e) {
    bool go = true;
    switch (e->type) {
      case FIELD_TYPE_INT:
      case FIELD_TYPE_UINT:
      case FIELD_TYPE_BOOL:
      case FIELD_TYPE_ID:
      case FIELD_TYPE_LONG:
      case FIELD_TYPE_ULONG: go = visit(static_cast<int*>(nullptr), e->place); break;
      case FIELD_TYPE_FLOAT: go = visit(static_cast<float*>(nullptr), e->place); break;
      case FIELD_TYPE_INT64:
      case FIELD_TYPE_DATETIME:
      case FIELD_TYPE_ID64: go = visit(static_cast<LONGLONG*>(nullptr), e->place); break;
      case FIELD_TYPE_STRING: go = visit(static_cast<CString*>(nullptr), e->place); break;
      default: break;
    }
    if (!go) return false;
  }
  return true;
}

}  // namespace

void PelkCopyColumns(void* target, const void* source, const tagFILED_DEFINE* table) {
  if (target == source) return;
  EachValueColumn(table, [&](auto* type, int place) {
    using T = std::remove_pointer_t<decltype(type)>;
    QVFieldAt<T>(target, place) = QVFieldAt<T>(source, place);
    return true;
  });
}

bool PelkSameColumns(const void* a, const void* b, const tagFILED_DEFINE* table) {
  if (a == b) return true;
  return EachValueColumn(table, [&](auto* type, int place) {
    using T = std::remove_pointer_t<decltype(type)>;
    return QVFieldAt<T>(a, place) == QVFieldAt<T>(b, place);
  });
}
