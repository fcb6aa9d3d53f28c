// The owner's hold on its script object: the object counts the scripts'
// references itself, and the owner's own one is let go by closing the object
// (CQVSScriptHooks::CloseObject), after which the last script reference frees it.
#pragma once

#include <memory>

#include "skin/model/script_hooks.h"

struct QvsScriptObjectCloser {
  template <class T>
  void operator()(T* object) const {
    CQVSScriptHooks::Get().CloseObject(object);
  }
};

template <class T>
using QvsScriptObjectPtr = std::unique_ptr<T, QvsScriptObjectCloser>;
