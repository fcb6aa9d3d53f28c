// Objects the till makes by run-time class (views, setting pages, managers):
// the class's CreateObject hands back a bare object, taken here into an owner.
#pragma once

#include <memory>

#include "platform/afx/afx.h"

// A new object of the class as a T; null when the class makes none or makes
// something that is not a T (which is freed).
template <class T>
std::unique_ptr<T> PelkCreateByClass(CRuntimeClass* pClass) {
  if (pClass == nullptr) return nullptr;
  std::unique_ptr<CObject> object(pClass->CreateObject());
  if (DYNAMIC_DOWNCAST(T, object.get()) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(object.release()));
}
