// PrintDlgW: checks the caller's structure, finds the printers and the one to
// start with, runs the print or setup form and writes the choice back as
// device blocks (and a DC when asked).
#include "platform/ui/controls/print_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/print/devmode_text.h"
#include "platform/print/printer_blocks.h"
#include "platform/print/printer_dc.h"
#include "platform/ui/controls/common_dialog_error.h"
#include "platform/ui/controls/print_dialog_internal.h"
#include "platform/ui/windows_ui.h"

namespace {

using namespace ui::print_dialog;

BOOL Fail(DWORD error) {
  ui::SetCommDlgError(error);
  return FALSE;
}

std::wstring DefaultPrinter() {
  DWORD chars = 0;
  ::GetDefaultPrinterW(nullptr, &chars);
  if (chars == 0) return std::wstring();
  std::vector<WCHAR> name(chars + 1, 0);
  if (!::GetDefaultPrinterW(name.data(), &chars)) return std::wstring();
  return std::wstring(name.data());
}

// The device named by the caller's DEVNAMES block; empty without one.
std::wstring NamedDevice(HGLOBAL devNames) {
  if (devNames == nullptr || ::GlobalSize(devNames) < sizeof(DEVNAMES)) return std::wstring();
  const auto* text = static_cast<const WCHAR*>(::GlobalLock(devNames));
  const size_t chars = ::GlobalSize(devNames) / sizeof(WCHAR);
  const WORD offset = reinterpret_cast<const DEVNAMES*>(text)->wDeviceOffset;
  std::wstring name;
  // A name running past the block's end is not a name.
  if (offset < chars && std::find(text + offset, text + chars, L'\0') != text + chars) name = text + offset;
  ::GlobalUnlock(devNames);
  return name;
}

// The caller's device mode when it is for this printer, with the printer's
// own extra bytes kept; the printer's defaults otherwise.
void TakeCallerMode(HGLOBAL devMode, PrinterChoice* printer) {
  if (devMode == nullptr || ::GlobalSize(devMode) < sizeof(DEVMODEW)) return;
  const auto* mode = static_cast<const DEVMODEW*>(::GlobalLock(devMode));
  const std::wstring device = print::Utf16Text(mode->dmDeviceName, CCHDEVICENAME);
  // Names longer than the field are cut there; compare what fits.
  const std::wstring fitted = printer->name.substr(0, device.size());
  if (device.empty() || device != fitted) {
    ::GlobalUnlock(devMode);
    return;
  }
  const size_t bytes = std::min<size_t>(::GlobalSize(devMode), mode->dmSize + mode->dmDriverExtra);
  if (mode->dmSize >= sizeof(DEVMODEW) && bytes >= sizeof(DEVMODEW)) {
    printer->devMode.assign(reinterpret_cast<const BYTE*>(mode), reinterpret_cast<const BYTE*>(mode) + bytes);
    auto* own = reinterpret_cast<DEVMODEW*>(printer->devMode.data());
    own->dmSize = sizeof(DEVMODEW);
    own->dmDriverExtra = static_cast<WORD>(bytes - sizeof(DEVMODEW));
  }
  ::GlobalUnlock(devMode);
}

// Copies bytes into the caller's block, resized in place, or a new one.
bool WriteBlock(HGLOBAL* block, const void* bytes, size_t size) {
  HGLOBAL target =
      *block != nullptr ? ::GlobalReAlloc(*block, size, GMEM_MOVEABLE) : ::GlobalAlloc(GHND, size);
  if (target == nullptr) return false;
  std::memcpy(::GlobalLock(target), bytes, size);
  ::GlobalUnlock(target);
  *block = target;
  return true;
}

bool WriteDevNames(HGLOBAL* block, const PrinterChoice& printer) {
  HGLOBAL names = print::MakeDevNames(printer.driver.c_str(), printer.name.c_str(), printer.port.c_str());
  if (names == nullptr) return false;
  const bool written = WriteBlock(block, ::GlobalLock(names), ::GlobalSize(names));
  ::GlobalUnlock(names);
  ::GlobalFree(names);
  return written;
}

// The blocks, and the DC or information context asked for.
BOOL WriteBack(PRINTDLGW* pd, const PrinterChoice& printer) {
  if (!WriteBlock(&pd->hDevMode, printer.devMode.data(), printer.devMode.size()) ||
      !WriteDevNames(&pd->hDevNames, printer))
    return Fail(CDERR_MEMALLOCFAILURE);
  if ((pd->Flags & (PD_RETURNDC | PD_RETURNIC)) != 0) {
    const auto* mode = reinterpret_cast<const DEVMODEW*>(printer.devMode.data());
    pd->hDC = (pd->Flags & PD_RETURNDC) != 0
                  ? ::CreateDCW(printer.driver.c_str(), printer.name.c_str(), printer.port.c_str(), mode)
                  : ::CreateICW(printer.driver.c_str(), printer.name.c_str(), printer.port.c_str(), mode);
    if (pd->hDC == nullptr) return Fail(PDERR_CREATEICFAILURE);
  }
  return TRUE;
}

BOOL ReturnDefault(PRINTDLGW* pd) {
  if (pd->hDevMode != nullptr || pd->hDevNames != nullptr) return Fail(PDERR_RETDEFFAILURE);
  const std::wstring name = DefaultPrinter();
  if (name.empty()) return Fail(print::PrinterNames().empty() ? PDERR_NODEVICES : PDERR_NODEFAULTPRN);
  const PrinterChoice printer = ReadPrinterChoice(name);
  if (!printer.readable) return Fail(PDERR_NODEFAULTPRN);
  return WriteBack(pd, printer);
}

// The choice of the print form into the structure and the device mode.
void TakePrintChoice(PRINTDLGW* pd, const DialogState& state, DEVMODEW* mode) {
  pd->Flags = (pd->Flags & ~static_cast<DWORD>(PD_PAGENUMS | PD_SELECTION | PD_COLLATE)) | state.range |
              (state.collate ? PD_COLLATE : 0);
  if (state.range == PD_PAGENUMS) {
    pd->nFromPage = state.fromPage;
    pd->nToPage = state.toPage;
  }
  mode->dmFields |= DM_COPIES;
  if ((pd->Flags & PD_USEDEVMODECOPIES) != 0) {
    mode->dmCopies = static_cast<short>(state.copies);
    pd->nCopies = 1;
  } else {
    mode->dmCopies = 1;
    pd->nCopies = static_cast<WORD>(state.copies);
  }
}

}  // namespace

BOOL PrintDlgW(LPPRINTDLGW lppd) {
  ui::SetCommDlgError(0);
  if (lppd == nullptr) return Fail(CDERR_INITIALIZATION);
  if (lppd->lStructSize != sizeof(PRINTDLGW)) return Fail(CDERR_STRUCTSIZE);
  if ((lppd->Flags & (PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK)) != 0) return Fail(CDERR_NOHOOK);
  if ((lppd->Flags & (PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE | PD_ENABLEPRINTTEMPLATEHANDLE |
                      PD_ENABLESETUPTEMPLATEHANDLE)) != 0)
    return Fail(CDERR_NOTEMPLATE);
  if ((lppd->Flags & PD_RETURNDEFAULT) != 0) return ReturnDefault(lppd);

  DialogState state;
  state.pd = lppd;
  state.setup = (lppd->Flags & PD_PRINTSETUP) != 0;
  state.title = state.setup ? L"打印设置" : L"打印";
  state.printers = print::PrinterNames();
  if (state.printers.empty()) return Fail(PDERR_NODEVICES);
  // The caller's printer when the print system still has it, else the default, else the first.
  std::wstring start = NamedDevice(lppd->hDevNames);
  if (std::find(state.printers.begin(), state.printers.end(), start) == state.printers.end()) {
    start = DefaultPrinter();
    if (std::find(state.printers.begin(), state.printers.end(), start) == state.printers.end())
      start = state.printers.front();
  }
  state.printer = ReadPrinterChoice(start);
  TakeCallerMode(lppd->hDevMode, &state.printer);

  const std::vector<BYTE> bytes = state.setup ? SetupTemplate() : PrintTemplate();
  const INT_PTR result =
      ::DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), lppd->hwndOwner,
                                DialogProc, reinterpret_cast<LPARAM>(&state));
  if (result == -1) return Fail(CDERR_DIALOGFAILURE);
  if (result != IDOK) return FALSE;

  auto* mode = reinterpret_cast<DEVMODEW*>(state.printer.devMode.data());
  print::CopyUtf16(state.printer.name.c_str(), mode->dmDeviceName, CCHDEVICENAME);
  if (!state.setup) TakePrintChoice(lppd, state, mode);
  return WriteBack(lppd, state.printer);
}
