// Inside the print dialogs: what the dialog works on, the printer it shows,
// the papers it offers and its two templates.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls/print_dialog.h"

namespace ui::print_dialog {

// The chosen printer as the print system describes it.
struct PrinterChoice {
  std::wstring name;
  std::wstring driver;
  std::wstring port;
  std::wstring comment;
  bool paused = false;
  bool readable = false;      // false: the printer went away; nothing but its name is known
  std::vector<BYTE> devMode;  // DEVMODEW with the driver's extra bytes
};

// The named printer's description and its default device mode; a printer
// that cannot be read keeps its name and gets an A4 portrait device mode.
PrinterChoice ReadPrinterChoice(const std::wstring& name);

// One line of the paper list.
struct PaperChoice {
  int code = 0;  // DMPAPER_; DMPAPER_USER with the size below
  int widthTenthMm = 0;
  int heightTenthMm = 0;
  std::wstring label;
};
// The standard papers, and the device mode's own size when it is not one of them.
std::vector<PaperChoice> PaperChoices(const DEVMODEW& mode);
// The line the device mode's paper shows as.
size_t PaperIndex(const std::vector<PaperChoice>& papers, const DEVMODEW& mode);
// Marks the paper in the device mode: a code alone, or DMPAPER_USER with its size.
void ApplyPaper(DEVMODEW* mode, const PaperChoice& paper);

// What the dialog works on; the procedure updates it, the entry writes it back.
struct DialogState {
  PRINTDLGW* pd = nullptr;
  bool setup = false;
  std::wstring title;
  std::vector<std::wstring> printers;
  PrinterChoice printer;
  std::vector<PaperChoice> papers;
  // The choice, once OK was accepted.
  DWORD range = PD_ALLPAGES;  // PD_ALLPAGES, PD_SELECTION or PD_PAGENUMS
  WORD fromPage = 0;
  WORD toPage = 0;
  int copies = 1;
  bool collate = false;
};

std::vector<BYTE> PrintTemplate();
std::vector<BYTE> SetupTemplate();
INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);

// Keeps the settings a user chose (paper, orientation, copies) when the
// printer changes to one whose defaults are in `mode`.
void KeepSettings(const DEVMODEW& from, DEVMODEW* mode);

}  // namespace ui::print_dialog
