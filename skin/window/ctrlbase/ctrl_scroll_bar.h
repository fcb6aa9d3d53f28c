// The scroll bars that engine controls draw as parts of their own skin
// ("hscroll" and "vscroll") and drive themselves: one record per bar and the
// arithmetic both the control windows and the windowless controls share.
#pragma once

#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/window_messages.h"
#include "platform/win/types.h"

// Hit codes of a bar's parts; the vertical bar adds QVS_CBHIT_VERTICAL.
constexpr int QVS_CBHIT_ARROW1 = 0x01;  // left or up arrow
constexpr int QVS_CBHIT_ARROW2 = 0x02;  // right or down arrow
constexpr int QVS_CBHIT_PAGE1 = 0x04;   // between the first arrow and the thumb
constexpr int QVS_CBHIT_PAGE2 = 0x08;   // between the thumb and the second arrow
constexpr int QVS_CBHIT_THUMB = 0x10;
constexpr int QVS_CBHIT_VERTICAL = 0x40;
constexpr int QVS_CBHIT_PARTS = 0x3F;

// Scroll codes besides the SB_* ones.
constexpr int QVS_SB_WHEEL = 20;  // value: the wheel delta
constexpr int QVS_SB_SET = 21;    // value: the new position

// The repeat of a pressed arrow or page area: the first step at once, the
// second after the first delay, the following ones every repeat period.
constexpr UINT QVS_SCROLL_DELAY_MS = 500;
constexpr UINT QVS_SCROLL_REPEAT_MS = 100;

struct QVSCTRLBAR {
  SCROLLINFO si{};     // nMin, nMax, nPage, nPos and nTrackPos are used
  int nThickness = 0;  // height of the horizontal bar, width of the vertical one
  int nMinThumb = 0;   // the thumb is never shorter
  int nLineStep = 1;   // one line up or down
  RECT rcBar{};        // window coordinates, as the three below
  RECT rcArrow1{};
  RECT rcArrow2{};
  RECT rcThumb{};
};

// A bar as constructed: nothing shown, the system bar width, line step 1.
void QvsInitCtrlBar(QVSCTRLBAR* bar);

// The position a scroll code leads to, clamped into minimum..maximum on the
// side it moves to: SB_LINEUP/SB_LINEDOWN by the line step, SB_PAGEUP/
// SB_PAGEDOWN by the page, SB_THUMBPOSITION/SB_THUMBTRACK the track position,
// SB_TOP/SB_BOTTOM, QVS_SB_WHEEL (position - whole notches of 120 x line
// step) and QVS_SB_SET (value). Any other code keeps the position.
int QvsCtrlBarNewPos(const QVSCTRLBAR& bar, int code, int value);

// Places the bar in `area` (window coordinates): the arrows are squares of
// the bar's thickness at both ends. The thumb is left to the caller.
void QvsLayoutCtrlBar(QVSCTRLBAR* bar, const RECT& area, BOOL vertical);

// Moves the bar's four rectangles.
void QvsOffsetCtrlBar(QVSCTRLBAR* bar, int dx, int dy);

// Length of the track between the arrows (0 or more) and where it starts.
int QvsCtrlBarTrackLength(const QVSCTRLBAR& bar, BOOL vertical);
int QvsCtrlBarTrackStart(const QVSCTRLBAR& bar, BOOL vertical);

// The part of the bar under a point (window coordinates): a hit code, with
// QVS_CBHIT_VERTICAL for the vertical bar; 0 off the bar.
int QvsHitTestCtrlBar(const QVSCTRLBAR& bar, BOOL vertical, int x, int y);
// The bar (0 horizontal, 1 vertical) of a hit code.
inline int QvsCtrlBarOfHit(DWORD code) { return (code & QVS_CBHIT_VERTICAL) ? 1 : 0; }
// The scroll code a pressed arrow or page area (a hit code's part) repeats.
int QvsCtrlBarScrollCode(int part);

// A held arrow or page area repeats on the proxy's timers: the first step is
// taken at the press, QVS_TIMER_ARROW1 waits the first delay and only starts
// QVS_TIMER_ARROW2, which repeats every period.
class CQVSWndPxy;
void QvsStartCtrlBarRepeat(CQVSWndPxy* proxy);
void QvsStopCtrlBarRepeat(CQVSWndPxy* proxy);
// A proxy timer while `press` (hit code | scroll code << 16, 0 for none) is
// held: -1 when the timer is not the repeat's, 0 when it needed nothing more,
// 1 when the held scroll code is to be taken again now.
int QvsCtrlBarRepeatTimer(CQVSWndPxy* proxy, UINT offset, DWORD press);

class CQVSCtrlInst;

// The bar (0 horizontal, 1 vertical) a part index of GetPartRect names
// ("hscroll" ... "vscthumb"), or -1 for any other index.
int QvsCtrlBarOfPart(int index);
// The window rectangle of a bar's part by that index; `draggedThumb`, when
// given, stands for the thumb (a thumb drag runs).
RECT QvsCtrlBarPartRect(const QVSCTRLBAR& bar, int index, const RECT* draggedThumb);

// The minimum thumb of a bar drawn by a scroll-bar skin.
constexpr int QVS_SKIN_MIN_THUMB = 16;

// What a bar takes from its skin part ("hscroll" for the horizontal bar,
// "vscroll" for the vertical one) when the part stands for a scroll-bar skin:
// its "scrollinfo" height (horizontal) or width (vertical), scaled, as the
// thickness when the skin gives one, and the skin's minimum thumb. FALSE,
// the bar untouched, when the tree has no such part.
BOOL QvsReadCtrlBarSkin(CQVSCtrlInst* tree, BOOL vertical, QVSCTRLBAR* bar);
