// Windowless buttons and progress bars in a skinned host dialog: the skin
// windows of each kind and the control elements that host them, as strings,
// and a fixture that makes them, clicks them and reads what the dialog shows.
#pragma once

#include <string>

#include "skin/model/skin_object.h"
#include "skin/tests/wndless_ctrls_fixture.h"
#include "skin/windowless/button_less.h"
#include "skin/windowless/progress_less.h"
#include "testing/ink_bounds.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace btnless {

using pelk::testing::PixelRect;

// Colours as screenshots give them (0xRRGGBB).
constexpr uint32_t kFace = 0xF0F0F0;     // a button's face
constexpr uint32_t kCheckMark = 0x00A000;  // a check box's or radio button's face while checked
constexpr uint32_t kChannel = 0x0000FF;  // "chanelback"
constexpr uint32_t kFill = 0xFF0000;     // "chanelfore"

// A button skin window: a light face, covered by a green mark while checked.
inline std::string ButtonLessWindow(const std::string& name, const std::string& info) {
  return "<window name=\"" + name +
         "\" type=\"button\"><property bkcolor=\"RGB(240,240,240)\"/><buttoninfo " + info +
         "/><rect id=\"mark\" name=\"mark\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" bkcolor=\"RGB(0,160,0)\" state=\"checked\"/>"
         "<text id=\"text\" name=\"text\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\"/></window>";
}

// A check box, and radio buttons in the groups "A", "a" and "B".
inline std::string ButtonLessSkinWindows() {
  return ButtonLessWindow("lesscheck", "subtype=\"checkbox\"") +
         ButtonLessWindow("lessradioA", "subtype=\"radiobutton\" group=\"A\"") +
         ButtonLessWindow("lessradioa", "subtype=\"radiobutton\" group=\"a\"") +
         ButtonLessWindow("lessradioB", "subtype=\"radiobutton\" group=\"B\"");
}

inline std::string WndlessElement(const char* pxyId, int left, int top, int width, int height) {
  return std::string("<ctrl id=\"") + pxyId + "\" name=\"" + pxyId + "\" wndless=\"true\" text=\"" + pxyId +
         "\" left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"/>";
}

// The elements hosting "check" and the radio buttons "ra", "raa" and "rb".
inline std::string ButtonLessElements() {
  return WndlessElement("check", 20, 40, 60, 20) + WndlessElement("ra", 20, 70, 60, 20) +
         WndlessElement("raa", 90, 70, 60, 20) + WndlessElement("rb", 160, 70, 60, 20);
}

// A progress bar over 0..100: a blue channel, the filled part red.
inline std::string ProgressLessSkinWindows() {
  auto part = [](const char* name, const char* colour) {
    return std::string("<rect id=\"") + name + "\" name=\"" + name + "\" ctlpart=\"" + name + "\" bkcolor=\"" +
           colour + "\"/>";
  };
  return "<window name=\"lessbar\" type=\"progress\"><property bkcolor=\"RGB(255,255,255)\"/>"
         "<progressinfo rangelower=\"0\" rangeupper=\"100\" pos=\"0\"/>" +
         part("chanelback", "RGB(0,0,255)") + part("chanelfore", "RGB(255,0,0)") + "</window>";
}

// The element hosting "bar": 200 by 20.
inline std::string ProgressLessElements() { return WndlessElement("bar", 20, 110, 200, 20); }

// Counts the property changes of a skin object while it lives.
class ChangeCount : public CQVSPropertyChangeListener {
 public:
  explicit ChangeCount(CQVSObject* object) : object_(object) { object_->AddPropertyChangeListener(this); }
  ~ChangeCount() { object_->RemovePropertyChangeListener(this); }
  void OnPropertyChanged(const QVS_PROPCHANGE& /*change*/) override { ++changes; }
  void OnPropertyDeleted(const QVS_PROPCHANGE& /*change*/) override {}
  int changes = 0;

 private:
  CQVSObject* object_;
};

class BtnLessTest : public wndless_ctrls::WndlessCtrlTest {
 protected:
  // The host dialog with both kinds' skin windows and elements.
  HWND Host() {
    return HostDialog(ButtonLessElements() + ProgressLessElements(),
                      ButtonLessSkinWindows() + ProgressLessSkinWindows());
  }

  // A real click at the centre of a control, far enough from the one before
  // not to make a double click.
  static void ClickOn(CQVSWndless* control) {
    pelk::testing::Advance(GetDoubleClickTime() + 1);
    RECT view{};
    control->GetViewRect(&view);
    POINT centre{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    control->WindowToScreen(&centre);
    pelk::testing::MoveMouse(centre.x, centre.y);
    pelk::testing::Click(centre.x, centre.y);
    Settle();
  }

  // What the host window shows, in its window coordinates.
  pelk::testing::ScreenImage Shot() {
    Settle();
    return pelk::testing::CaptureWindowImage(dlg);
  }

  // The view rectangle as pixels of the host window.
  static PixelRect ViewPixels(CQVSWndless* control) {
    RECT view{};
    control->GetViewRect(&view);
    return PixelRect{view.left, view.top, view.right - view.left, view.bottom - view.top};
  }

  // A pixel near a control's top-left corner, clear of its text.
  uint32_t FacePixel(CQVSWndless* control) {
    const PixelRect view = ViewPixels(control);
    return Shot().Pixel(view.x + 3, view.y + 3);
  }
};

}  // namespace btnless
