// Region elements shape their window: when the proxy builds the window region,
// each adds its shape (one for "rgn", several for "region") with its combine
// mode, or cuts out the pixels of the window's clip colour. They draw nothing.
#pragma once

#include "skin/instances/element_instance.h"

struct CQVSRgnShape;

// Adds one shape over rect to the window region (owner: the element, for its
// clip colour and the log). combine: 1 to 5 (the region combination modes;
// anything else adds nothing). Without clipByColour the shape is combined
// into the region (1). Clipping by colour, the shape is cut out of the region
// and the pixels of dc inside rect that differ from the window's "clipcolor",
// combined with the shape, are ORed back (1); 0 when there are none.
int QvsCombineShapeRgn(CQVSDrawElementInst* owner, HRGN region, HDC dc, const RECT& rect, int shape,
                       int widthEllipse, int heightEllipse, int combine, bool clipByColour);

class CQVSDrawElementRgnInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementRgnInst() override;
  BOOL IsLoaded() override { return TRUE; }
  BOOL Load(HDC /*dc*/) override { return TRUE; }
  // dc holds the window's painted image (width x height).
  int CombineReigon(HRGN region, HDC dc, int width, int height) override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
};

class CQVSDrawElementRgnsInst : public CQVSDrawElementInst {
 public:
  using CQVSDrawElementInst::CQVSDrawElementInst;
  ~CQVSDrawElementRgnsInst() override;
  BOOL IsLoaded() override { return TRUE; }
  BOOL Load(HDC /*dc*/) override { return TRUE; }
  int CombineReigon(HRGN region, HDC dc, int width, int height) override;
  int Draw(CQVSInstHost* proxy, HDC dc, const RECT* rect, DWORD stamp, const RECT* clip) override;
  // An item's rectangle: the area with the item's written sides and sizes.
  RECT ItemRect(const CQVSRgnShape& item);
  BOOL SetMouseState(CQVSInstHost* /*proxy*/, DWORD /*mouseState*/, int /*x*/, int /*y*/, RECT* /*update*/,
                     const RECT* /*within*/) override {
    return FALSE;
  }
};
