// Region elements shape their window: when the proxy builds the window region,
// each adds its shape (one for "rgn", several for "region") with its combine
// mode, or cuts out the pixels of the window's clip colour. They draw nothing.
#pragma once

#include "skin/instances/element_instance.h"

class CQVSDrawElementRgnInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementRgnInst() override;
  BOOL IsLoaded() override { return TRUE; }
  BOOL Load(HDC /*dc*/) override { return TRUE; }
  // dc holds the window's painted image (width x height).
  int CombineReigon(HRGN region, HDC dc, int width, int height) override;
  int Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
};

class CQVSDrawElementRgnsInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementRgnsInst() override;
  BOOL IsLoaded() override { return TRUE; }
  BOOL Load(HDC /*dc*/) override { return TRUE; }
  int CombineReigon(HRGN region, HDC dc, int width, int height) override;
  int Draw(CQVSWndPxy* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
  BOOL SetMouseState(CQVSWndPxy* /*proxy*/, DWORD /*mouseState*/, int /*x*/, int /*y*/, RECT* /*update*/,
                     const RECT* /*within*/) override {
    return FALSE;
  }
};
