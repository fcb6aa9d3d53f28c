// CQVSXml: one skin document of a set. It parses the text with the markup
// cursor in skin mode, owns the objects made for it (section nodes, resources,
// control infos, run-time objects and loose elements), registers them with its
// set, reads the windows section and the element trees, and resolves the file
// names its objects carry. The readers of each kind of object live beside
// their classes (xml_load_*.cpp) or in skin_res_reader.cpp, xml_windows.cpp,
// xml_elements.cpp and xml_element_attrs.cpp.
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
class CQVSDrawElementButton;
class CQVSDrawElementLineLearLayout;
class CQVSDrawElementMutexLayout;
class CQVSDrawElementGridLayout;
class CQVSCtrlInfoData;
class CQVSCtrl;
class CQVSButtonInfo;
class CQVSButtonInfoData;
// The list kinds.
class CQVSListView;
class CQVSListViewInfoData;
class CQVSListViewItemInfo;
class CQVSDrawElementListView;
class CQVSListBoxInfo;
class CQVSListBoxInfoData;
class CQVSDrawElementListBox;
class CQVSHeaderInfo;
class CQVSHeaderInfoData;
class CQVSDrawElementHeader;
class CQVSComboboxInfo;
class CQVSComboboxInfoData;
class CQVSDrawElementCombobox;
class CQVSDrawElementCtrlBase;
// Pane control, grid button panel, grid, panel, splitter, progress and tray.
class CQVSPaneCtrlInfo;
class CQVSGridBtnPanel;
class CQVSGridInfo;
class CQVSGridInfoData;
class CQVSDrawElementGrid;
class CQVSPanelInfo;
class CQVSPanelInfoData;
class CQVSDrawElementPanel;
class CQVSSplitterInfo;
class CQVSSplitterInfoData;
class CQVSDrawElementSplitter;
class CQVSProgress;
class CQVSProgressInfoData;
class CQVSDrawElementProgress;
class CQVSTrayInfo;
class CQVSTrayInfoData;
class CQVSDrawElementTray;
// Tool bar, tab, tree and menu kinds.
class CQVSToolbarInfo;
class CQVSToolbarInfoData;
class CQVSTabInfo;
class CQVSTabInfoData;
class CQVSDrawElementToolbar;
class CQVSDrawElementTab;
class CQVSDrawElementToolbarItem;
class CQVSTree;
class CQVSTreeInfoData;
class CQVSDrawElementTree;
class CQVSMenuInfo;
class CQVSMenuInfoData;
class CQVSMenuItemInfo;
class CQVList2;
class QvsAttribs;
class QvsChildAttrs;
// Edit, calendar and the window-class kinds.
class CQVSEdit;
class CQVSEditInfoData;
class CQVSDrawElementEditCtrl;
class CQVSCalendarInfo;
class CQVSCalendarInfoData;
class CQVSDrawElementCalendar;
class CQVSAnimation;
class CQVSDialog;
class CQVSScrollBar;
class CQVSStatic;
class CQVSSlider;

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

  // Control infos and the button kind (xml_load_ctrl*.cpp). The load readers
  // take the "window" node as main element and search its children forward;
  // the data readers read the reader's current child element.
  int _LoadCtrlProperty(CMarkup* reader, CQVSCtrl* info);
  int _ReadCtrlInfoData(CMarkup* reader, CQVSCtrlInfoData* data);
  int ReadCtrlInfoData(const QvsChildAttrs& attrs, CQVSCtrlInfoData* data);
  int _LoadButtonInfo(CMarkup* reader, CQVSButtonInfo* info);
  int _ReadButtonInfoData(CMarkup* reader, CQVSButtonInfoData* data);
  void ReadButtonInfoData(const QvsChildAttrs& attrs, CQVSButtonInfoData* data);
  // LoadCtrlElement, then the button data of the element's node.
  int LoadButtonElement(CMarkup* reader, CQVSDrawElementButton* element, CQVSObject* owner);

  // The list kinds: list view, list box, header and combo box
  // (xml_load_ctrl_listview.cpp, _listbox.cpp, _header.cpp, _combobox.cpp).
  // The item readers read the following children of the reader's main element
  // of their name and append one item each, in document order.
  int _LoadListViewInfo(CMarkup* reader, CQVSListView* info);
  int _ReadListViewInfoData(CMarkup* reader, CQVSListViewInfoData* data);
  int _ReadListViewColumns(CMarkup* reader, CQVList2* columns);
  int _ReadListViewItems(CMarkup* reader, CQVList2* items);
  int _ReadListItemColumns(CMarkup* reader, CQVSListViewItemInfo* item);
  int LoadListViewElement(CMarkup* reader, CQVSDrawElementListView* element, CQVSObject* owner);
  int _LoadListBoxInfo(CMarkup* reader, CQVSListBoxInfo* info);
  int _ReadListBoxInfoData(CMarkup* reader, CQVSListBoxInfoData* data);
  int _ReadListBoxItems(CMarkup* reader, CQVList2* items);
  int LoadListBoxElement(CMarkup* reader, CQVSDrawElementListBox* element, CQVSObject* owner);
  int _LoadHeaderInfo(CMarkup* reader, CQVSHeaderInfo* info);
  int _ReadHeaderInfoData(CMarkup* reader, CQVSHeaderInfoData* data);
  int _ReadHeaderColumns(CMarkup* reader, CQVSHeaderInfoData* data);
  int LoadHeaderElement(CMarkup* reader, CQVSDrawElementHeader* element, CQVSObject* owner);
  int _LoadComboboxInfo(CMarkup* reader, CQVSComboboxInfo* info);
  int _ReadComboboxInfoData(CMarkup* reader, CQVSComboboxInfoData* data);
  int _ReadComboboxItems(CMarkup* reader, CQVSComboboxInfoData* data);
  int LoadComboboxElement(CMarkup* reader, CQVSDrawElementCombobox* element, CQVSObject* owner);

  // The edit and calendar kinds (xml_load_ctrl_edit.cpp, xml_load_ctrl_calendar.cpp).
  int _LoadEditInfo(CMarkup* reader, CQVSEdit* info);
  int _ReadEditInfoData(CMarkup* reader, CQVSEditInfoData* data);
  int LoadEditElement(CMarkup* reader, CQVSDrawElementEditCtrl* element, CQVSObject* owner);
  int _LoadCalendarInfo(CMarkup* reader, CQVSCalendarInfo* info);
  int _ReadCalendarInfoData(CMarkup* reader, CQVSCalendarInfoData* data);
  int LoadCalendarElement(CMarkup* reader, CQVSDrawElementCalendar* element, CQVSObject* owner);
  // The window-class kinds: the _Read readers take the info child found by the
  // caller as current child, the _Load readers search for it (18 when none).
  int _ReadAnimateInfoData(CMarkup* reader, CQVSAnimation* info);
  int _ReadDialogInfoData(CMarkup* reader, CQVSDialog* info);
  int _LoadScrollBarInfo(CMarkup* reader, CQVSScrollBar* info);
  int _ReadStaticInfoData(CMarkup* reader, CQVSStatic* info);
  int _LoadSliderInfo(CMarkup* reader, CQVSSlider* info);
  // Pane control and grid button panel (xml_load_ctrl_pane.cpp): windows only.
  int _LoadPaneCtrlInfo(CMarkup* reader, CQVSPaneCtrlInfo* info);
  int _ReadPaneItems(CMarkup* reader, CQVSPaneCtrlInfo* info);
  int _LoadGridBtnPanelInfo(CMarkup* reader, CQVSGridBtnPanel* info);
  // Grid, panel, splitter, progress and tray (xml_load_ctrl_<kind>.cpp). The
  // item readers read the following children of that name of the main element.
  int _LoadGridInfo(CMarkup* reader, CQVSGridInfo* info);
  int _ReadGridInfoData(CMarkup* reader, CQVSGridInfoData* data);
  int _ReadGridItems(CMarkup* reader, CQVList2* items);
  int LoadGridElement(CMarkup* reader, CQVSDrawElementGrid* element, CQVSObject* owner);
  int _LoadPanelInfo(CMarkup* reader, CQVSPanelInfo* info);
  int _ReadPanelInfoData(CMarkup* reader, CQVSPanelInfoData* data);
  int LoadPanelElement(CMarkup* reader, CQVSDrawElementPanel* element, CQVSObject* owner);
  int _LoadSplitterInfo(CMarkup* reader, CQVSSplitterInfo* info);
  int _ReadSplitterInfoData(CMarkup* reader, CQVSSplitterInfoData* data);
  int LoadSplitterElement(CMarkup* reader, CQVSDrawElementSplitter* element, CQVSObject* owner);
  int _LoadProgressInfo(CMarkup* reader, CQVSProgress* info);
  int _ReadProgressInfoData(CMarkup* reader, CQVSProgressInfoData* data);
  int LoadProgressElement(CMarkup* reader, CQVSDrawElementProgress* element, CQVSObject* owner);
  int _LoadTrayInfo(CMarkup* reader, CQVSTrayInfo* info);
  int _ReadTrayInfoData(CMarkup* reader, CQVSTrayInfoData* data);
  int LoadTrayElement(CMarkup* reader, CQVSDrawElementTray* element, CQVSObject* owner);
  // Tool bar, tab, tree and menu kinds (xml_load_ctrl_toolbar.cpp,
  // xml_load_ctrl_tree.cpp, xml_load_ctrl_menu.cpp). The item readers read the
  // matching children that follow the reader's current child; nested entries
  // are read from inside their node. 0 when one was read at that level, else 18.
  int _LoadToolbarInfo(CMarkup* reader, CQVSToolbarInfo* info);
  int _LoadTabInfo(CMarkup* reader, CQVSTabInfo* info);
  int _ReadToolbarInfoData(CMarkup* reader, CQVSToolbarInfoData* data);
  int _ReadTabInfoData(CMarkup* reader, CQVSTabInfoData* data);
  int _ReadToolbarItems(CMarkup* reader, CQVList2* items);
  int LoadToolbarElement(CMarkup* reader, CQVSDrawElementToolbar* element, CQVSObject* owner);
  int LoadTabElement(CMarkup* reader, CQVSDrawElementTab* element, CQVSObject* owner);
  // LoadGroupElement, then the button-template attributes.
  int LoadToolbarItemElement(CMarkup* reader, CQVSDrawElementToolbarItem* element, CQVSObject* owner);
  int _LoadTreeInfo(CMarkup* reader, CQVSTree* info);
  int _ReadTreeInfoData(CMarkup* reader, CQVSTreeInfoData* data);
  int _ReadTreeItems(CMarkup* reader, CQVList2* items);
  int LoadTreeElement(CMarkup* reader, CQVSDrawElementTree* element, CQVSObject* owner);
  // 18 when the window has no "menuinfo" (then no entry is read either).
  int _LoadMenuInfo(CMarkup* reader, CQVSMenuInfo* info);
  // The attributes of the current child, then the "menuitem" children after it.
  int _ReadMenuInfoData(CMarkup* reader, CQVSMenuInfoData* data);
  // An entry whose node is the reader's main element, with its sub-entries.
  int _ReadMenuItem(CMarkup* reader, CQVSMenuItemInfo* item);
  int _ReadMenuItems(CMarkup* reader, CQVList2* items);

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
  // The control info of a window "type" (any other: a plain control).
  std::unique_ptr<CQVSCtrl> CreateCtrlInfo(const wchar_t* type);
  // The kind's reader of its info child, for the kinds that have one.
  void ReadKindInfo(CQVSCtrl* info);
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
