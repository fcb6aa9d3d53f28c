// The standard window classes ("Button", "Edit", "#32770", ...): every thread
// of the process creates windows of them without registering them.
#pragma once

#include "platform/ui/window.h"

namespace ui {

// Adds a standard class; called once per class, from a static initialiser of
// the control's source (see PELK_SYSTEM_CLASS). The class is made on its first
// look-up by name, unless the program registered a class of that name first.
// The name and menu name must be static texts.
void AddSystemClass(const WNDCLASSEXW& wc);

}  // namespace ui

// Registers a standard class from a function returning its WNDCLASSEXW.
#define PELK_SYSTEM_CLASS(tag, makeClass)                    \
  namespace {                                                \
  [[maybe_unused]] const bool pelk_system_class_##tag = [] { \
    ::ui::AddSystemClass(makeClass());                       \
    return true;                                             \
  }();                                                       \
  }
