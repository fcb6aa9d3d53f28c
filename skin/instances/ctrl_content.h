// What an engine control window offers the realtime layout at the root of its
// content, so that the control lays out, draws and hit-tests its own items.
// Each hook answers whether it handled the question (0: the layout answers
// as a plain group).
#pragma once

#include "platform/gdi/gdi.h"

class CQVSInstHost;
class CQVSDrawElementInst;
class CQVSResCmd;
class CQVString;

class CQVSCtrlContent {
 public:
  virtual void ContentToClientPoint(POINT* point) = 0;
  virtual void ClientToContentPoint(POINT* point) = 0;
  virtual CQVSDrawElementInst* ContentHitTestInstance(int x, int y, int displayMask, int flags) = 0;
  virtual BOOL ContentSetMouseState(CQVSInstHost* proxy, DWORD mouseState, int x, int y, RECT* update,
                                    const RECT* within) = 0;
  virtual BOOL ContentHitTest(int x, int y, int* code) = 0;
  virtual int ContentGetCmdId(int x, int y, int displayMask, UINT* cmd, CQVSResCmd** cmdObject,
                              CQVSDrawElementInst** instance, BOOL* result) = 0;
  virtual int ContentGetTooltip(int x, int y, int ignored, CQVSDrawElementInst** instance, CQVString* text,
                                BOOL* result) = 0;
  virtual int ContentGetCursor(int x, int y, HCURSOR* cursor) = 0;
  virtual int ContentRealizeChildArea(CQVSInstHost* proxy, HDC dc, RECT* update, const RECT* content) = 0;
  virtual void DrawContentItems(HDC dc) = 0;

 protected:
  ~CQVSCtrlContent() = default;
};
