// A windowless-control constructor registered for one control type while the
// scope lives; the one registered before comes back after it.
#pragma once

#include <memory>

#include "skin/window/ctrl_classes.h"
#include "skin/window/wndless.h"

class WndlessFactoryScope {
 public:
  // Plain windowless controls, or those `factory` makes.
  explicit WndlessFactoryScope(int type, QvsWndlessFactory factory = MakePlain)
      : type_(type), saved_(QvsFindWndlessFactory(type)) {
    QvsSetWndlessFactory(type, factory);
  }
  ~WndlessFactoryScope() { QvsSetWndlessFactory(type_, saved_); }
  WndlessFactoryScope(const WndlessFactoryScope&) = delete;
  WndlessFactoryScope& operator=(const WndlessFactoryScope&) = delete;

  static std::unique_ptr<CQVSWndless> MakePlain(CQVSSet* set, HWND hwnd, const wchar_t* pxyId, UINT id,
                                                CQVSWndPxy* parent) {
    return std::make_unique<CQVSWndless>(set, hwnd, pxyId, id, parent);
  }

 private:
  int type_;
  QvsWndlessFactory saved_;
};
