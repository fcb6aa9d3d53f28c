// The resource sections of a skin document: each child of a section with the
// kind's element name becomes a resource of the set.
#include "skin/loader/bar_kind_reader.h"
#include "skin/loader/skin_xml.h"
#include "skin/model/skin_resources.h"
#include "skin/model/skin_set.h"

// Fills the skin set with the scripts, fonts, colors, images, cursors, commands and menus of a
// document. Each public step gives ReadSection a section name, an element name and a lambda;
// ReadSection moves the shared reader to each matching element in turn, and the lambda makes a
// resource, names it, copies its attributes with their marks and hands it to the document. The
// lambda has to leave the reader on its element, because the search goes on from there. m_themePos
// must be set first, as LoadDocument does.
template <class Read>
int CQVSXml::ReadSection(const wchar_t* section, const wchar_t* element, Read read) {
  // Each call starts again from the theme, so the sections may stand in any order in the document.
  if (!m_reader || !m_reader->SetPos(m_themePos) || !m_reader->IntoElem()) return QVS_E_NOTHEME;
  // Sections are looked for from the first child of "theme", so a second one is never read.
  if (!m_reader->FindElem(section) || !m_reader->IntoElem()) return QVS_E_NOTHEME;
  // A section that is present but has no such element still gives QVS_OK.
  while (m_reader->FindElem(element)) {
    if (!read()) break;  // out of memory: stop at this element
  }
  return QVS_OK;
}

// Has to run before AddObject, which enters the object among the set's names. An empty id counts
// as missing and gets a generated one: parent id P, type name T and object id 12 give "(P)T_12",
// or "T_12" without a parent. The id bit is set only for an id the document wrote, which keeps the
// two apart.
void CQVSXml::ReadResourceIdName(CQVSObject* object, CQVSObject* parent) {
  const CString id = m_reader->GetAttrib(L"id");
  if (!id.IsEmpty()) {
    object->SetIdText(id);
    object->m_ullSetBits |= QvsObjectProp::m_strId;
  } else {
    CQVString generated;
    if (parent)
      generated.Format(L"(%s)%s_%d", parent->GetId().GetString(), object->GetTypeName(),
                       static_cast<int>(object->GetObjId()));
    else
      generated.Format(L"%s_%d", object->GetTypeName(), static_cast<int>(object->GetObjId()));
    object->SetIdText(generated);
  }
  // Unlike the id, a name that is present but empty is stored and marked.
  if (m_reader->HasAttrib(L"name")) {
    object->m_ullSetBits |= QvsObjectProp::m_strName;
    object->SetNameText(m_reader->GetAttrib(L"name"));
  }
}

namespace {

// "true" 1, "false" 0, other text keeps; marks when not empty.
void ReadBool(const CString& text, int* value, ULONGLONG* bits, ULONGLONG bit) {
  if (text.IsEmpty()) return;
  *bits |= bit;
  // Other text parses below zero: bold="maybe" sets the bit but leaves m_bBold at its earlier
  // value.
  const int parsed = QvsParseBool(text);
  if (parsed >= 0) *value = parsed;
}

}  // namespace

// `made` holds the new resource until the document takes it; `res` reads it.
#define QVS_NEW_RESOURCE(Class, section)                                    \
  auto made = std::make_unique<Class>(m_pSet->NextObjId(m_nIndex), m_pSet); \
  Class* res = made.get();                                                  \
  res->m_dwNodePos = m_reader->GetElemPos();                                \
  ReadResourceIdName(res, m_sections[section])

int CQVSXml::ReadScripts() {
  return ReadSection(L"dsscript", L"script", [this] {
    QVS_NEW_RESOURCE(CQVSResScript, kScriptRoot);
    res->m_strFile.Assign(m_reader->GetAttrib(L"file"));
    // Marked whether or not the attribute is present.
    res->m_ullBits |= QvsScriptProp::m_strFile;
    AddObject(std::move(made));
    return true;
  });
}

int CQVSXml::ReadFonts() {
  return ReadSection(L"dsfont", L"font", [this] {
    QVS_NEW_RESOURCE(CQVSResFont, kFontRoot);
    const CString face = m_reader->GetAttrib(L"fontface");
    if (!face.IsEmpty()) {
      res->SetFace(face);
      res->m_ullBits |= QvsFontProp::m_strFace;
    }
    const CString size = m_reader->GetAttrib(L"fontsize");
    if (!size.IsEmpty()) {
      res->SetSizeText(size);
      res->m_ullBits |= QvsFontProp::m_strSize;
    }
    ReadBool(m_reader->GetAttrib(L"bold"), &res->m_bBold, &res->m_ullBits, QvsFontProp::m_bBold);
    ReadBool(m_reader->GetAttrib(L"italic"), &res->m_bItalic, &res->m_ullBits, QvsFontProp::m_bItalic);
    ReadBool(m_reader->GetAttrib(L"underline"), &res->m_bUnderline, &res->m_ullBits,
             QvsFontProp::m_bUnderline);
    // Must be set before AddObject, since the name a font is registered under depends on its code
    // page. A missing attribute stores 0 and leaves the bit clear.
    const CString codePage = m_reader->GetAttrib(L"codepage");
    res->m_nCodePage = codePage.IsEmpty() ? 0 : QvsLeadingInt(codePage);
    if (!codePage.IsEmpty()) res->m_ullBits |= QvsFontProp::m_nCodePage;
    const CString color = m_reader->GetAttrib(L"color");
    if (!color.IsEmpty()) {
      QvsParseColorValue(&res->m_color, color, true);
      res->m_ullBits |= QvsFontProp::m_color;
    }
    const CString bkColor = m_reader->GetAttrib(L"bkcolor");
    if (!bkColor.IsEmpty()) {
      QvsParseColorValue(&res->m_bkColor, bkColor, true);
      res->m_ullBits |= QvsFontProp::m_bkColor;
    }
    AddObject(std::move(made));  // registered under "%s[%d]" when it has a code page
    return true;
  });
}

int CQVSXml::ReadColors() {
  return ReadSection(L"dscolor", L"color", [this] {
    QVS_NEW_RESOURCE(CQVSResColor, kColorRoot);
    const CString value = m_reader->GetAttrib(L"value");
    if (!value.IsEmpty()) {
      QvsParseIntColor(value, &res->m_value);
      res->m_ullBits |= QvsColorProp::m_value;
    }
    ReadBool(m_reader->GetAttrib(L"canadjust"), &res->m_bCanAdjust, &res->m_ullBits,
             QvsColorProp::m_bCanAdjust);
    AddObject(std::move(made));
    return true;
  });
}

int CQVSXml::ReadImages() {
  return ReadSection(L"dsimage", L"image", [this] {
    QVS_NEW_RESOURCE(CQVSResImage, kImageRoot);
    // Tests for presence, not for text, so an empty value is stored and marked; a color's empty
    // value is skipped.
    if (m_reader->HasAttrib(L"value")) {
      res->m_strFile.Assign(m_reader->GetAttrib(L"value"));
      res->m_ullBits |= QvsImageProp::m_strFile;
    }
    const CString transparent = m_reader->GetAttrib(L"transparentcolor");
    if (!transparent.IsEmpty()) {
      QvsParseIntColor(transparent, &res->m_transparentColor);
      res->m_ullBits |= QvsImageProp::m_transparentColor;
    }
    const CString canAdjust = m_reader->GetAttrib(L"canadjust");
    // Not ReadBool: anything other than true stores 0 here instead of keeping the earlier value.
    // So "maybe" gives 0 with the bit set, and a missing attribute gives 0 without it.
    res->m_bCanAdjust = QvsParseBool(canAdjust) == 1 ? 1 : 0;
    if (!canAdjust.IsEmpty()) res->m_ullBits |= QvsImageProp::m_bCanAdjust;
    AddObject(std::move(made));
    return true;
  });
}

int CQVSXml::ReadCursors() {
  return ReadSection(L"dscursor", L"cursor", [this] {
    QVS_NEW_RESOURCE(CQVSResCursor, kCursorRoot);
    const CString value = m_reader->GetAttrib(L"value");
    if (!value.IsEmpty()) {
      // Keeps no more than the first kPathMax characters of the path.
      res->m_strFile = CQVString(value.GetString()).Prefix(CQVSResCursor::kPathMax);
      res->m_ullBits |= QvsCursorProp::m_strFile;
    }
    AddObject(std::move(made));
    return true;
  });
}

int CQVSXml::ReadCommands() {
  return ReadSection(L"dscommand", L"command", [this] {
    QVS_NEW_RESOURCE(CQVSResCmd, kCmdRoot);
    const CString code = m_reader->GetAttrib(L"code");
    res->m_nCode = code.IsEmpty() ? 0 : QvsLeadingInt(code);
    if (!code.IsEmpty()) res->m_ullBits |= QvsCmdProp::m_nCode;
    // A prompt wins over a tooltip: prompt "Save" with tooltip "Keep" stores "Save". Removing the
    // attribute changes the parsed tree, so a later read of this node finds no prompt.
    const CString prompt = m_reader->GetAttrib(L"prompt");
    if (!prompt.IsEmpty()) {
      // The prompt becomes the tooltip and leaves the document.
      res->m_strTooltip.Assign(prompt);
      m_reader->RemoveAttrib(L"prompt");
    } else {
      res->m_strTooltip.Assign(m_reader->GetAttrib(L"tooltip"));
    }
    // Set on both paths, even when neither attribute is present and the tooltip is empty.
    res->m_ullBits |= QvsCmdProp::m_strTooltip;
    if (m_reader->HasAttrib(L"menu")) {
      res->m_strMenu.Assign(m_reader->GetAttrib(L"menu"));
      res->m_ullBits |= QvsCmdProp::m_strMenu;
    }
    AddObject(std::move(made));
    return true;
  });
}

int CQVSXml::ReadMenus() {
  return ReadSection(L"dsmenu", L"menu", [this] {
    QVS_NEW_RESOURCE(CQVSResMenu, kMenuRoot);
    // `res` is used below only because the document has taken the resource and keeps it alive. A
    // refused menu is skipped with its entries, and the search goes on to the next one.
    if (!AddObject(std::move(made))) return true;
    // The entry search runs forward from the current child, so it is set back to the start of the
    // menu first.
    m_reader->ResetChildPos();
    while (m_reader->FindChildElem(L"menuitem")) {
      auto item = std::make_unique<CQVSMenuItemInfo>();
      item->m_dwNodePos = m_reader->GetChildPos();
      // Each entry is read from inside its node, with its sub-entries.
      const MarkupPos pos = m_reader->GetPos();
      // Makes the entry the main element with no child current: main 7 and child 9 become {7, 9,
      // 0}.
      if (m_reader->SetPos(MarkupPos{pos.main, pos.child, 0}))
        CQVSBarKindReader(*this)._ReadMenuItem(m_reader.get(), item.get());
      // Back to the menu level with this entry current, so that the next search finds the entry
      // after it and not one of its sub-entries.
      m_reader->SetPos(pos);
      res->m_items.push_back(std::move(item));
    }
    return true;
  });
}
