// A small skin in the till's form for the tests of the checks themselves:
// packages written at test time, a main window with its view host, a view,
// and a dialog holding one of everything a table names (a control window, a
// text, a button sending a command, a skin menu, an image), so that each
// check is seen passing here and failing on a planted fault.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/tests/skin_packages.h"
#include "skin/tests/packed_skin_writer.h"

namespace cashier::skin_tests::fixture {

inline constexpr int kOkId = 1001;
inline constexpr int kSaveCmd = 32791;
inline constexpr int kMenuCmd = 32795;
inline constexpr int kDateId = 1050;  // a control the dialog's code makes; the skin places it

// A control window definition for push buttons, and a font of the size given.
inline std::string StyleDocument(int textPixels = 16) {
  return "<theme><manifest/><dsfont><font id=\"body\" fontface=\"Arial\" fontsize=\"" +
         std::to_string(textPixels) +
         "\"/></dsfont><dswindow>"
         "<window name=\"qbtn\" type=\"button\"><property bkcolor=\"RGB(230,230,230)\"/><buttoninfo/>"
         "<text id=\"text\" name=\"text\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\" font=\"body\" txthorzalign=\"center\" "
         "txtvertalign=\"center\"/></window>"
         "</dswindow></theme>";
}

inline std::string At(int left, int top, int width, int height) {
  return " left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
}

inline std::string Size(int width, int height) {
  return " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
}

inline std::string Text(const char* name, const std::string& words, const std::string& at,
                        const std::string& more = "") {
  return std::string("<text id=\"") + name + "\" name=\"" + name + "\" content=\"" + words + "\"" + at +
         " font=\"body\" textcolor=\"RGB(0,0,0)\" " + more + "/>";
}

inline std::string CommandButton(const char* name, int command, const std::string& at) {
  return std::string("<group id=\"") + name + "\" name=\"" + name + "\" command=\"" +
         std::to_string(command) + "\"" + at + " bkcolor=\"RGB(0,120,215)\"/>";
}

inline std::string PushButton(const char* name, int id, const std::string& at) {
  return std::string("<button id=\"") + name + "\" name=\"" + name +
         "\" create=\"true\" window=\"qbtn\" wndid=\"" + std::to_string(id) + "\" text=\"OK\"" + at + "/>";
}

// A control element placing the child `id` the window's code made.
inline std::string PlacedCtrl(const char* name, int id, const std::string& at) {
  return std::string("<ctrl id=\"") + name + "\" name=\"" + name + "\" wndid=\"" + std::to_string(id) + "\"" +
         at + "/>";
}

// The dialog "fixdlg" (no frame; 400 x 300 unless its elements say more) with the given elements.
inline std::string Dialog(const std::string& elements, const std::string& size = Size(400, 300)) {
  return "<window name=\"fixdlg\" type=\"dialog\"><property bkcolor=\"RGB(255,255,255)\"" + size + "/>" +
         elements + "</window>";
}

inline std::string Title(const std::string& at = At(10, 10, 200, 40), const std::string& words = "Order",
                         const std::string& more = "") {
  return Text("title", words, at, more);
}

inline std::string Save() { return CommandButton("save", kSaveCmd, At(10, 100, 120, 48)); }
inline std::string Ok() { return PushButton("ok", kOkId, At(200, 100, 120, 48)); }

// The dialog's usual contents: a title in the group "top", a save button, the
// OK button, the place of the date control; each part can be replaced by a
// planted fault.
inline std::string DialogElements(const std::string& title = Title(), const std::string& save = Save(),
                                  const std::string& ok = Ok(),
                                  const std::string& date = PlacedCtrl("date", kDateId,
                                                                       At(200, 240, 180, 44))) {
  return "<group id=\"top\" name=\"top\"" + At(0, 0, 400, 60) + ">" + title + "</group>" + save + ok + date;
}

// The main window "fixmain": a tool bar strip with a button, and the view
// host "online/mainpanel"; the view "fixview" that fills it.
inline std::string MainWindow() {
  return "<window name=\"fixmain\" type=\"other\"><property bkcolor=\"RGB(240,240,240)\"/>"
         "<group id=\"online\" name=\"online\" left=\"0\" top=\"0\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\">" +
         CommandButton("home", kSaveCmd, At(0, 0, 100, 60)) +
         "<group id=\"mainpanel\" name=\"mainpanel\" left=\"0\" top=\"60\" right=\"default:right,0\" "
         "bottom=\"default:bottom,0\"/></group></window>"
         "<window name=\"fixview\" type=\"other\"><property bkcolor=\"RGB(250,250,250)\"/>" +
         Text("caption", "Orders", At(10, 10, 200, 30)) + "</window>";
}

inline std::string WindowsDocument(const std::string& dialog) {
  return "<theme><manifest/><dsmenu><menu id=\"more\"><menuitem id=\"print\" text=\"Print\" command=\"" +
         std::to_string(kMenuCmd) +
         "\"/></menu></dsmenu><dsimage><image id=\"tray.online\" value=\"images/online.png\"/></dsimage>"
         "<dswindow>" +
         MainWindow() + dialog + "</dswindow></theme>";
}

// Writes "till.db" (main document "till.xml", then "windows.xml" with the
// main window, the view and `dialog`) and
// "style.db" ("style.xml") into folder; what to load them with.
inline SkinDocuments WritePackages(const std::string& folder,
                                   const std::string& dialog = Dialog(DialogElements()),
                                   int textPixels = 16) {
  packed_skin::WritePackedSkin(folder + "/till.db",
                               packed_skin::Streams{{"till.xml", "<theme><manifest/></theme>"},
                                                    {"windows.xml", WindowsDocument(dialog)}});
  packed_skin::WritePackedSkin(folder + "/style.db",
                               packed_skin::Streams{{"style.xml", StyleDocument(textPixels)}});
  std::wstring wide(folder.begin(), folder.end());
  return SkinDocuments{wide, L"till.db", L"till.xml", {L"windows.xml"}, L"style.db", L"style.xml"};
}

// Writes the packages into folder (created) and loads them; null when that fails.
inline void* LoadFixture(const std::string& folder, const std::string& dialog = Dialog(DialogElements()),
                         int textPixels = 16) {
  std::filesystem::create_directories(folder);
  void* skin = nullptr;
  const std::vector<std::string> failures =
      LoadSkinDocuments(WritePackages(folder, dialog, textPixels), &skin);
  EXPECT_TRUE(failures.empty()) << failures.front();
  return failures.empty() ? skin : nullptr;
}

// Tables of the fixture's windows.
inline constexpr int kDialogControls[] = {kOkId};
inline constexpr const wchar_t* kDialogElements[] = {L"top/title", L"save"};
inline constexpr int kDialogCommands[] = {kSaveCmd, kMenuCmd};
inline constexpr const wchar_t* kDialogMenus[] = {L"more"};
inline constexpr const wchar_t* kDialogImages[] = {L"#tray.online"};
inline constexpr skin_ids::PlacedControl kDialogPlaced[] = {{kDateId, skin_ids::Made::kDatePicker}};
inline constexpr skin_ids::SkinWindowIds kDialog{L"fixdlg",       skin_ids::kKindDialog,
                                                 L"windows.xml",  skin_ids::Placement::kOwnSize,
                                                 kDialogControls, kDialogElements,
                                                 kDialogCommands, kDialogMenus,
                                                 kDialogImages,   {},
                                                 kDialogPlaced};
inline constexpr const wchar_t* kMainElements[] = {L"online/mainpanel"};
inline constexpr int kMainCommands[] = {kSaveCmd};
inline constexpr skin_ids::SkinWindowIds kMain{L"fixmain",
                                               skin_ids::kKindOther,
                                               L"windows.xml",
                                               skin_ids::Placement::kScreen,
                                               {},
                                               kMainElements,
                                               kMainCommands,
                                               {},
                                               {},
                                               {}};
inline constexpr const wchar_t* kViewElements[] = {L"caption"};
inline constexpr skin_ids::SkinWindowIds kView{L"fixview",
                                               skin_ids::kKindOther,
                                               L"windows.xml",
                                               skin_ids::Placement::kView,
                                               {},
                                               kViewElements,
                                               {},
                                               {},
                                               {},
                                               {}};

// The dialog with a report list and a lines grid beside its date picker,
// all placed controls of the window layer.
inline constexpr int kListId = 1060;
inline constexpr int kGridId = 1061;
inline std::string LayerControlsDialog() {
  return Dialog(DialogElements() + PlacedCtrl("list", kListId, At(10, 160, 180, 130)) +
                    PlacedCtrl("grid", kGridId, At(400, 10, 230, 380)),
                Size(640, 400));
}
inline constexpr skin_ids::PlacedControl kLayerPlaced[] = {{kDateId, skin_ids::Made::kDatePicker},
                                                           {kListId, skin_ids::Made::kReportList},
                                                           {kGridId, skin_ids::Made::kLinesGrid}};
inline constexpr skin_ids::SkinWindowIds kLayerControls{
    L"fixdlg", skin_ids::kKindDialog, L"windows.xml", skin_ids::Placement::kOwnSize, {}, {}, {}, {}, {},
    {},        kLayerPlaced};

// A keypad of two keys on the dialog ("key1" 64 x 64, "key2" the size given),
// sending kKeyCmd and kKeyCmd + 1.
inline constexpr int kKeyCmd = 32800;
inline std::string PadDialog(int key2Width = 64) {
  return Dialog(DialogElements() + CommandButton("key1", kKeyCmd, At(10, 160, 64, 64)) +
                CommandButton("key2", kKeyCmd + 1, At(90, 160, key2Width, 64)));
}
inline constexpr const wchar_t* kPadKeys[] = {L"key1", L"key2"};
inline constexpr skin_ids::SkinWindowIds kPad{
    L"fixdlg", skin_ids::kKindDialog, L"windows.xml", skin_ids::Placement::kOwnSize, {}, {}, {}, {}, {},
    kPadKeys};

}  // namespace cashier::skin_tests::fixture
