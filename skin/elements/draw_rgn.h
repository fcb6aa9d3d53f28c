// Region elements: the shape of a non-rectangular window. A region element
// ("rgn") is one shape over its own area; a region set ("region") is a list of
// shape records. Neither is painted or hit by the pointer.
#pragma once

#include <vector>

#include "skin/elements/draw_element.h"

// Shapes and combine modes (the combine numbers are CombineRgn's RGN_AND to RGN_COPY).
enum QvsRgnShape : int { QVS_RGN_RECTANGLE = 0, QVS_RGN_ROUNDRECT = 1, QVS_RGN_ELLIPSE = 2 };
enum QvsRgnCombine : int {
  QVS_RGN_NONE = 0,
  QVS_RGN_AND = 1,
  QVS_RGN_OR,
  QVS_RGN_XOR,
  QVS_RGN_DIFF,
  QVS_RGN_COPY
};

class CQVSDrawElementRgn : public CQVSDrawElement {
 public:
  CQVSDrawElementRgn(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int GetPropFlag(const wchar_t* name, ULONGLONG** bits, ULONGLONG* mask) override;
  QVS_DECLARE_PROP_OVERRIDES()
  int IsHitTestable() override { return 0; }

  ULONGLONG m_ullRgnBits = 0;  // 0x1 type, 0x2 shape, 0x4 combine, 0x10/0x20 ellipse sizes
  int m_nRgnType = 0;          // none, "combine", "clipbycolor"
  int m_nShape = QVS_RGN_RECTANGLE;
  int m_nCombine = QVS_RGN_NONE;  // a run-time element contributes nothing until it is set
  CQVSSizeValue m_widthEllipse{0, 5};
  CQVSSizeValue m_heightEllipse{0, 5};

 protected:
  static const QvsPropTable& RgnTable();
};

// One "shape" of a region set.
struct CQVSRgnShape {
  DWORD m_dwBits[2] = {0, 0};  // 0x1 type, 0x2 combine, 0x4 left ... 0x200 heightellipse
  int m_nType = QVS_RGN_RECTANGLE;
  int m_nCombine = QVS_RGN_NONE;
  CQVSPosValue m_left, m_top, m_right, m_bottom;
  CQVSSizeValue m_width, m_height;
  CQVSSizeValue m_widthEllipse{0, 5};
  CQVSSizeValue m_heightEllipse{0, 5};
  DWORD m_dwNode = 0;
};

class CQVSDrawElementRgns : public CQVSDrawElement {
 public:
  CQVSDrawElementRgns(DWORD objId, CQVSSet* set);

  void CopyTo(CQVSObject* target) override;
  std::unique_ptr<CQVSObject> Clone(DWORD newObjId) override;
  int IsHitTestable() override { return 0; }

  int m_nRgnType = 0;                  // no property name and no set-bit
  std::vector<CQVSRgnShape> m_shapes;  // document order
};
