// Named property bits from a skin class's property list. A list is a macro
// LIST(PROP) calling PROP(name, bit number, member, value kind, change index)
// once per property in table order. QVS_PROP_BITS(Ns, LIST) declares
// namespace Ns with one constant per property, named after its member, and
// kAll, every property. The class's property table (QVS_TABLE_PROP) and the
// loader's attribute rows (QVS_ATTR_PROP, skin/loader/skin_xml_attrs.h) are
// built from the same list, so a bit is written once.
#pragma once

#include <type_traits>

#include "skin/model/skin_props.h"

#define QVS_PROP_LIST_BIT(name, bit, field, kind, change) constexpr ULONGLONG field = 1ULL << (bit);
#define QVS_PROP_LIST_ALL_BIT(name, bit, field, kind, change) | (1ULL << (bit))
#define QVS_PROP_LIST_SUM_BIT(name, bit, field, kind, change) +(1ULL << (bit))

#define QVS_PROP_BITS(Ns, LIST)                                                                    \
  namespace Ns {                                                                                   \
  LIST(QVS_PROP_LIST_BIT)                                                                          \
  constexpr ULONGLONG kAll = 0 LIST(QVS_PROP_LIST_ALL_BIT);                                        \
  static_assert((0 LIST(QVS_PROP_LIST_SUM_BIT)) == kAll, "two properties of " #Ns " share a bit"); \
  }

// The special kinds go to their own readers and writers.
#define QVS_PROP_HOOK(kind, hook) (static_cast<UINT>(kind) >= QVS_PT_SPECIAL ? &hook : nullptr)

// The object as the class that Object names: down the hierarchy, or across it
// to a data class that a control info and a control element both carry.
template <class Object>
Object* QvsPropObject(CQVSObject* object) {
  if constexpr (std::is_base_of_v<CQVSObject, Object>)
    return static_cast<Object*>(object);
  else
    return dynamic_cast<Object*>(object);
}

// One row of a list with the given readers and writers (null: the shared
// ones), for the class that Object names where the row is written.
#define QVS_HOOKED_PROP(name, bit, field, kind, change, getVar, getText, putVar, putText) \
  {name,                                                                                  \
   0,                                                                                     \
   static_cast<DWORD>(1ULL << (bit)),                                                     \
   static_cast<DWORD>((1ULL << (bit)) >> 32),                                             \
   [](CQVSObject* o) -> void* { return &QvsPropObject<Object>(o)->field; },               \
   kind,                                                                                  \
   change,                                                                                \
   getVar,                                                                                \
   getText,                                                                               \
   putVar,                                                                                \
   putText,                                                                               \
   0},

// One row of a list, the special kinds with their own readers and writers;
// QVS_PROP_ROWS(Name, LIST) writes the table as Name<Class>.
#define QVS_TABLE_PROP(name, bit, field, kind, change)                                                      \
  QVS_HOOKED_PROP(name, bit, field, kind, change, QVS_PROP_HOOK(kind, GetSpecicalMemberProp1),              \
                  QVS_PROP_HOOK(kind, GetSpecicalMemberProp2), QVS_PROP_HOOK(kind, SetSpecicalMemberProp1), \
                  QVS_PROP_HOOK(kind, SetSpecicalMemberProp2))

#define QVS_PROP_ROWS(Name, LIST) \
  template <class Object>         \
  const QVS_PROPERTY Name[] = {LIST(QVS_TABLE_PROP) QVS_PROP_END};
