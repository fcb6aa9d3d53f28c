// CQVSXml: one skin document of a set. It parses the text with the markup
// cursor in skin mode, owns the objects made for it (section nodes, resources,
// control infos, run-time objects and loose elements), registers them with its
// set, reads the windows section and the element trees, and resolves the file
// names its objects carry. It reads the resource sections
// (skin_res_reader.cpp), the windows section (xml_windows.cpp) and the element
// trees (xml_elements.cpp, xml_element_attrs.cpp, xml_load_*.cpp); what each
// control kind reads, its reader object does (kind_table.h names them).
#pragma once

#include <memory>
#include <vector>

#include "platform/win/stream.h"
#include "platform/xml/markup.h"
#include "skin/model/skin_types.h"
#include "skin/toolkit/qv_string.h"

struct QvsPackage;
class CQVSResBase;
class CQVSDrawElement;
class CQVSDrawElementLine;
class CQVSDrawElementRect;
class CQVSDrawElementText;
class CQVSDrawElementImage;
class CQVSDrawElementRgn;
class CQVSDrawElementRgns;
class CQVSDrawElementGroup;
class CQVSDrawElementCtrl;
class CQVSDrawElementLineLearLayout;
class CQVSDrawElementMutexLayout;
class CQVSDrawElementGridLayout;
class CQVSCtrlInfoData;
class CQVSCtrl;
class CQVList2;
class QvsAttribs;
class QvsChildAttrs;
class CQVSDrawElementCtrlBase;

// Load results of a document besides the engine's shared ones.
#define QVS_E_NOFILE 10    // no file name, the file cannot be opened, or it is empty
#define QVS_E_NULLTEXT 11  // no text given

class CQVSXml {
 public:
  // The section nodes, in the order the document makes them.
  enum Section {
    kResRoot,
    kFontRoot,
    kColorRoot,
    kImageRoot,
    kCursorRoot,
    kCmdRoot,
    kMenuRoot,
    kScriptRoot,
    kSections
  };

  CQVSXml(CQVSSet* set, WORD index);
  ~CQVSXml();
  CQVSXml(const CQVSXml&) = delete;
  CQVSXml& operator=(const CQVSXml&) = delete;

  int LoadFile(const wchar_t* path);
  int LoadStorageStream(QvsPackage* package, const wchar_t* streamName);
  int LoadUtf8Text(const char* bytes, size_t length);
  int LoadXmlText(const wchar_t* text);
  // Why the last load was refused ("file:line: reason"); empty when it was not.
  const CQVString& GetLoadError() const { return m_strError; }
  // Deletes every object, forgets the sections and the reader.
  void Clear();

  // Registers the object with the set and takes it: sections, resources and
  // control infos. Null (not taken) for any other type.
  CQVSObject* AddObject(CQVSObject* object);
  // The same for an object made here: taken, else freed.
  template <class T>
  T* AddObject(std::unique_ptr<T> object) {
    if (AddObject(static_cast<CQVSObject*>(object.get())) == nullptr) return nullptr;
    return object.release();  // the document's object list holds it now
  }
  // Registers a loose draw element by object id and takes it.
  void AddElement(CQVSObject* element);
  // Unregisters and deletes one object of the document; false when it is not here.
  bool RemoveObject(CQVSObject* object);
  void RemoveObjects();

  // Directory, resource folder and name; an absolute name ('/') as given.
  CQVString GetFullPath(const wchar_t* file) const;
  // A stream of the document's package; null without a package or while the
  // package holds another open stream. Closed through CQVSSet::CloseStorage.
  IStream* OpenStream(const wchar_t* streamName);
  int LoadScriptResource();
  void RenameFontRefs(CQVSObject* font, const CQVString& oldId);

  // The resource section readers: 24 when the section is missing.
  int ReadScripts();
  int ReadFonts();
  int ReadColors();
  int ReadImages();
  int ReadCursors();
  int ReadCommands();
  int ReadMenus();
  // "id" and "name" of the current child node: a present, non-empty "id" is the
  // id and marks it; otherwise "(%s)%s_%d" of the parent or "%s_%d".
  void ReadResourceIdName(CQVSObject* object, CQVSObject* parent);
  // The same rule for an element read at the reader's main position.
  void ReadElementIdName(CMarkup* reader, CQVSObject* element, CQVSObject* parent);

  // Windows section: 24 when it is missing.
  int LoadWindows();

  // Element trees. The element being read is the reader's main element
  // (LoadElements: the parent node is, and it goes into it for the children);
  // every loader leaves the reader where it found it.
  // With overrides, the "element" children are that group's override entries,
  // read in the same walk.
  int LoadElements(CMarkup* reader, CQVSObject* owner, CQVList2* list, CQVList2* overrides = nullptr);
  // Registers the element by object id and appends it to an element list of a
  // control info or a group, whose owner deletes it.
  void AddElement(std::unique_ptr<CQVSDrawElement> element, CQVList2* list);
  void LoadElementAttributes(CMarkup* reader, CQVSDrawElement* element, CQVSObject* owner);
  int LoadLineElement(CMarkup* reader, CQVSDrawElementLine* element, CQVSObject* owner);
  int LoadRectElement(CMarkup* reader, CQVSDrawElementRect* element, CQVSObject* owner);
  int LoadImageElement(CMarkup* reader, CQVSDrawElementImage* element, CQVSObject* owner);
  int LoadTextElement(CMarkup* reader, CQVSDrawElementText* element, CQVSObject* owner);

  // Regions, groups, layouts and control elements (xml_load_*.cpp).
  int LoadRgnElement(CMarkup* reader, CQVSDrawElementRgn* element, CQVSObject* owner);
  // Reads the region set and its "shape" nodes.
  int LoadRegionElement(CMarkup* reader, CQVSDrawElementRgns* region);
  int LoadGroupElement(CMarkup* reader, CQVSDrawElementGroup* group, CQVSObject* owner);
  // The same with the element's attributes indexed once by the caller.
  int LoadGroupElement(CMarkup* reader, QvsAttribs& attribs, CQVSDrawElementGroup* group, CQVSObject* owner);
  // 0 when at least one "element" child was read, else 18.
  int LoadGroupElementOverrides(CMarkup* reader, CQVSDrawElementGroup* group);
  int LoadLineLearLayout(CMarkup* reader, CQVSDrawElementLineLearLayout* layout, CQVSObject* owner);
  int LoadMutexLayout(CMarkup* reader, CQVSDrawElementMutexLayout* layout, CQVSObject* owner);
  int LoadGridLayout(CMarkup* reader, CQVSDrawElementGridLayout* layout, CQVSObject* owner);
  int LoadCtrlBaseElement(CMarkup* reader, CQVSDrawElementCtrlBase* element, CQVSObject* owner);
  int LoadCtrlElement(CMarkup* reader, CQVSDrawElementCtrl* element, CQVSObject* owner);
  // The same with the element's attributes indexed once by the caller.
  int LoadCtrlElement(CMarkup* reader, QvsAttribs& attribs, CQVSDrawElementCtrl* element, CQVSObject* owner);
  int LoadCtrlElementOverrides(CMarkup* reader, CQVSDrawElementCtrl* element);

  // The base control data of a window's "property" child or of a control
  // element's own node (xml_load_ctrl_info.cpp); the kinds' own data is read
  // by their kind readers (kind_table.h).
  int _LoadCtrlProperty(CMarkup* reader, CQVSCtrl* info);
  int _ReadCtrlInfoData(CMarkup* reader, CQVSCtrlInfoData* data);
  int ReadCtrlInfoData(const QvsChildAttrs& attrs, CQVSCtrlInfoData* data);

  // Type tables; they use no document data.
  static UINT GetCtrlTypeByTypeName(const wchar_t* typeName);
  static UINT GetCtrlTypeByWindowClass(const wchar_t* className);
  static UINT GetCtrlTypeByWindow(HWND window);

  WORD GetIndex() const { return m_nIndex; }
  CQVSSet* GetSet() const { return m_pSet; }
  QvsPackage* GetPackage() const { return m_pPackage; }
  const CQVString& GetPath() const { return m_strPath; }
  const CQVString& GetDirectory() const { return m_strDir; }
  const CQVString& GetFolder() const { return m_strFolder; }
  CMarkup* GetReader() const { return m_reader.get(); }
  CQVSResBase* GetSection(Section section) const { return m_sections[section]; }
  CQVSObject* GetCtrlRoot() const { return m_ctrlRoot; }
  CQVSObject* GetOtherCtrls() const { return m_otherCtrls; }
  const std::vector<std::unique_ptr<CQVSObject>>& GetObjects() const { return m_objects; }
  bool IsLoaded() const { return m_bLoaded; }
  void SetPath(const wchar_t* path);

 private:
  // Loads the document from its UTF-8 text.
  int LoadDocument(const char* text);
  void MakeSections();
  void MakeCtrlSections();
  // The element readers over the attributes of one node, taken once.
  void ReadIdName(const QvsAttribs& attribs, CQVSObject* object, CQVSObject* parent);
  void ReadElementAttributes(QvsAttribs& attribs, CQVSDrawElement* element, CQVSObject* owner);
  // The common attributes and the control data, both of a control element's own node.
  void LoadCtrlBase(CMarkup* reader, QvsAttribs& attribs, CQVSDrawElementCtrlBase* element,
                    CQVSObject* owner);
  // Finds the section below "theme" and calls read for each child of that element name.
  template <class Read>
  int ReadSection(const wchar_t* section, const wchar_t* element, Read read);

  BOOL m_bLoaded = FALSE;
  UINT m_nCodePage = 0;
  CQVSSet* m_pSet;
  QvsPackage* m_pPackage = nullptr;
  WORD m_nIndex;
  CQVString m_strPath;
  CQVString m_strDir;
  CQVString m_strFile;
  CQVString m_strFolder;
  CQVString m_strError;
  std::vector<std::unique_ptr<CQVSObject>> m_objects;
  CQVSResBase* m_sections[kSections] = {};
  CQVSObject* m_ctrlRoot = nullptr;
  CQVSObject* m_otherCtrls = nullptr;
  MarkupPos m_themePos;
  MarkupPos m_windowsPos;
  std::unique_ptr<CMarkup> m_reader;
  // Set for the group about to be read whose children are read next: its
  // override entries are then taken in the children's walk, not by a scan of their own.
  bool m_bOverridesWithChildren = false;
};
