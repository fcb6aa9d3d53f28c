// What the skin model uses of the skin API and scripting: the process-wide
// script engine (none until scripting starts) and the element records of the
// exported element functions.
#pragma once

#include <cstdarg>

#include "platform/win/stream.h"
#include "skin/model/skin_types.h"

class CQVSScriptEngine {
 public:
  virtual ~CQVSScriptEngine() = default;
  // 0 when the UTF-8 script of the stream was added; 15 when the stream cannot be
  // read, 27 without a script control, 28 when the engine refuses the script.
  virtual int AddScript(IStream* stream) = 0;
  // 0 when the text was added; 27 without a script control, 28 when refused.
  virtual int AddScript(const wchar_t* text) = 0;
  // 0 when the script file (relative to the program folder unless it starts
  // with '/') was added; 27 without a script control, 28 when refused.
  virtual int AddScriptFile(const wchar_t* file) = 0;

  // Calls the script procedure (its name compared exactly) on this thread.
  // The arguments are described by the type string, one VARIANT type code per
  // argument; the window's script object goes first when the window is
  // skinned. 0 whether or not the procedure ran (a failure is logged); 27
  // without a script control; 10 for a type byte the string may not hold.
  virtual int SyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) = 0;
  // As SyncExecuteMethodV, run on a worker thread while this thread keeps
  // handling its messages; returns when the procedure has ended.
  virtual int AsyncExecuteMethodV(HWND hwnd, const wchar_t* procedure, const char* types, va_list args) = 0;
  int SyncExecuteMethod(HWND hwnd, const wchar_t* procedure, const char* types, ...);
  // The script control's last error text; empty without a control.
  virtual const wchar_t* GetScriptError() = 0;

  // The running engine, or null; set by the scripting subsystem when it starts.
  static CQVSScriptEngine* Get();
  static void Set(CQVSScriptEngine* engine);
};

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
