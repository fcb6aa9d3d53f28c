// The element records of the exported element functions, which the element
// definitions, their instances and the window manager fill and read.
#pragma once

#include "platform/win/types.h"

// The element-info record of the exported element functions (native layout).
struct tagQVSELMINFO {
  DWORD mask;
  DWORD state;
  BOOL visible;
  BOOL enable;
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
  LONG width;
  LONG height;
  BOOL autowidth;
  BOOL autoheight;
  LONG horzalign;
  LONG vertalign;
  BOOL templ;
  BOOL clipsiblings;
  LONG hit;
  LONG hoverrange;
  LONG cachemode;
  LONG colorstyle;
  const wchar_t* ctlpart;
  const wchar_t* command;
  const wchar_t* tooltip;
};
typedef tagQVSELMINFO QVSELMINFO;

struct tagQVSELMTXTINFO : tagQVSELMINFO {
  DWORD
  txtmask;  // 0x1 multiline, 0x2 colour, 0x4 font, 0x8 disabled font, 0x10 content, 0x20/0x40 alignments
  BOOL multiline;
  COLORREF textcolor;
  const wchar_t* textcolorname;  // used instead of textcolor when not null
  DWORD unused;
  LONG txthorzalign;
  LONG txtvertalign;
  const wchar_t* font;
  const wchar_t* disablefont;
  const wchar_t* content;
};
typedef tagQVSELMTXTINFO QVSELMTXTINFO;

struct tagQVSELMCTLINFO : tagQVSELMINFO {
  DWORD ctlmask;  // 0x1 text, 0x2 wndid, 0x4 wndless, 0x8 window, 0x10 create, 0x20 pxyid, 0x40 skin
  LONG wndid;
  BOOL wndless;
  BOOL create;
  BOOL skin;
  const wchar_t* text;
  const wchar_t* window;
  const wchar_t* proxy;
};
typedef tagQVSELMCTLINFO QVSELMCTLINFO;
