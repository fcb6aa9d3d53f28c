// Table-driven resource access, the section nodes, colours, cursors, commands and menus.
#include <iterator>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/ui/input.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"
#include "skin/toolkit/skin_log.h"

namespace {

// Serves as QvsPropTable::bits. The cast is unchecked, so a table built with BitsOf<T> must be
// used only on objects of class T.
template <class T>
ULONGLONG* BitsOf(CQVSObject* o) {
  return &static_cast<T*>(o)->m_ullBits;
}

bool Is(const wchar_t* name, const wchar_t* want) { return name != nullptr && wcscasecmp(name, want) == 0; }

}  // namespace

// Only kQvsNoRow leads on to the base; any other code, errors included, is final. A row therefore
// hides a base property of the same name. The overrides below follow the same pattern.
int CQVSResTabled::GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetText(this, Table(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSResBase::GetPropText(name, out, bits, mask) : code;
}

int CQVSResTabled::GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) {
  const int code = QvsTableGetVar(this, Table(), name, out, bits, mask);
  return code == kQvsNoRow ? CQVSResBase::GetPropVar(name, out, bits, mask) : code;
}

int CQVSResTabled::MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, Table(), name, true);
  return code == kQvsNoRow ? CQVSResBase::MarkPropSet(name, origin, flags) : code;
}

int CQVSResTabled::RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) {
  const int code = QvsTableMark(this, Table(), name, false);
  return code == kQvsNoRow ? CQVSResBase::RemoveProp(name, origin, flags) : code;
}

int CQVSResTabled::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin,
                               DWORD* flags) {
  // The table writer takes no origin, so only the base gets to see it.
  const int code = QvsTablePutText(this, Table(), name, text, flags);
  return code == kQvsNoRow ? CQVSResBase::PutPropText(name, text, origin, flags) : code;
}

int CQVSResTabled::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin,
                              DWORD* flags) {
  const int code = QvsTablePutVar(this, Table(), name, value, flags);
  return code == kQvsNoRow ? CQVSResBase::PutPropVar(name, value, origin, flags) : code;
}

int CQVSResTabled::HasProp(const wchar_t* name) {
  return QvsFindProp(Table().rows, name) != nullptr ? 1 : CQVSResBase::HasProp(name);
}

std::unique_ptr<CQVSResBase> QvsCreateResSection(UINT type, DWORD objId, CQVSSet* set) {
  static const wchar_t* const kIds[] = {nullptr,   L"Resource", L"Scripts", L"Fonts", L"Colors",
                                        L"Images", L"Cursors",  L"Cmds",    L"Menus"};
  // type is used directly as the index into kTexts, so this check must match the list: type 3
  // gives "Fonts", and slot 0 is just a filler.
  if (type < QVS_OBJ_RESROOT || type > QVS_OBJ_MENUROOT) return nullptr;
  // Every document makes these sections: each id is one text they all share.
  static const std::vector<CQVString> kTexts(std::begin(kIds), std::end(kIds));
  auto section = std::make_unique<CQVSResSection>(type, objId, set, nullptr);
  // Sets the text without registering the section with the set.
  section->SetIdText(kTexts[type]);
  return section;
}

// Scripts.
namespace {
QVS_PROP_ROWS(kScriptRows, QVS_SCRIPT_PROPS)
const DWORD kScriptFlags[] = {0};
}  // namespace

const QvsPropTable& CQVSResScript::Table() const {
  // Built on the first call and shared by all scripts. Rows, BitsOf and class must name the same
  // type, because the row accessors cast to it.
  static const QvsPropTable table{kScriptRows<CQVSResScript>, BitsOf<CQVSResScript>, kScriptFlags};
  return table;
}

// Colours.
namespace {
QVS_PROP_ROWS(kColorRows, QVS_COLOR_PROPS)
const DWORD kNoFlags[] = {0};
}  // namespace

const QvsPropTable& CQVSResColor::Table() const {
  static const QvsPropTable table{kColorRows<CQVSResColor>, BitsOf<CQVSResColor>, kNoFlags};
  return table;
}

CQVSResColor::~CQVSResColor() { ReleaseCache(); }

// Any brush handed out earlier by GetBrush becomes invalid here. Clearing the handle makes the
// next GetBrush build a new one.
int CQVSResColor::ReleaseCache() {
  if (m_hBrush) DeleteObject(m_hBrush);
  m_hBrush = nullptr;
  return 1;
}

// The brush is made on first use and stays owned by the colour, so callers must not delete it or
// keep it past a change of value. A failed creation is tried again on the next call.
HBRUSH CQVSResColor::GetBrush() {
  if (m_hBrush == nullptr) m_hBrush = CreateSolidBrush(m_value);
  return m_hBrush;
}

// Handles "value" here instead of through the table, because the cached brush has to go with the
// old colour.
int CQVSResColor::PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) {
  if (!Is(name, L"value")) return CQVSResBase::PutPropText(name, text, origin, flags);
  QvsParseIntColor(text, &m_value);
  // Empty text leaves the set-bit as it was.
  if (!QvsIsEmpty(text)) m_ullBits |= QvsColorProp::m_value;
  ReleaseCache();
  return QVS_OK;
}

int CQVSResColor::PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) {
  if (!Is(name, L"value")) return CQVSResBase::PutPropVar(name, value, origin, flags);
  // lVal is taken as a COLORREF, with red in the lowest byte, so 255 is pure red.
  m_value = static_cast<COLORREF>(value->lVal);
  // Set for every number, 0 (black) included, unlike the text form with its empty case.
  m_ullBits |= QvsColorProp::m_value;
  ReleaseCache();
  return QVS_OK;
}

// Cursors.
namespace {
QVS_PROP_ROWS(kCursorRows, QVS_CURSOR_PROPS)
const DWORD kCursorFlags[] = {0x10};
}  // namespace

const QvsPropTable& CQVSResCursor::Table() const {
  // The flag table makes a successful write to a row with change index 0 report 0x10.
  static const QvsPropTable table{kCursorRows<CQVSResCursor>, BitsOf<CQVSResCursor>, kCursorFlags};
  return table;
}

CQVSResCursor::~CQVSResCursor() {
  if (m_hCursor) DestroyCursor(m_hCursor);
}

// Loads on first use and keeps the handle, which the destructor destroys; callers only borrow it.
// Without a file name or a set the result is null.
HCURSOR CQVSResCursor::GetCursor() {
  if (m_hCursor == nullptr && !m_strFile.IsEmpty() && m_pSet != nullptr) {
    const CQVString path = m_pSet->GetFullPath(m_dwObjId, m_strFile);
    m_hCursor = LoadCursorFromFileW(path);
    // The handle stays null after a failure, so each later call tries the file and logs again. For
    // a generated id the logged resid is its own part only.
    if (m_hCursor == nullptr)
      CQVMlog::Write(g_pQVMlog, L'E', this, L"CQVSResCursor::GetCursor", __LINE__,
                     L"load cursor failed:resid=%s,src=%s\n", m_strId.GetString(), path.GetString());
  }
  return m_hCursor;
}

// Commands.
namespace {
QVS_PROP_ROWS(kCmdRows, QVS_CMD_PROPS)
const DWORD kCmdFlags[] = {0, 0, 0};
}  // namespace

const QvsPropTable& CQVSResCmd::Table() const {
  // All three change indexes report 0, so a write through this table adds nothing to the caller's
  // flags.
  static const QvsPropTable table{kCmdRows<CQVSResCmd>, BitsOf<CQVSResCmd>, kCmdFlags};
  return table;
}

// Menus.
void CQVSResMenu::CopyTo(CQVSObject* target) {
  CQVSResBase::CopyTo(target);
  // A target that is no menu still receives the base part copied above.
  auto* menu = dynamic_cast<CQVSResMenu*>(target);
  if (menu == nullptr) return;
  // Makes the copy replace the target's items instead of adding to them. The target must be a
  // different menu, or its items would be lost here.
  menu->m_items.clear();
  for (const auto& item : m_items) {
    // Each item is copied, so the two menus share no item objects. An item whose Copy gives null
    // is left out, and the others keep their order.
    if (auto copy = item->Copy()) menu->m_items.push_back(std::move(copy));
  }
}
