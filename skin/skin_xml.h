// CQVSXml: one skin document of a set. It parses the text with the markup
// cursor in skin mode, owns the objects made for it (section nodes, resources,
// run-time objects and loose elements), registers them with its set, and
// resolves the file names its objects carry. This holds the document, its
// resource sections and its file look-ups; the window sections come later.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/stream.h"
#include "platform/xml/markup.h"
#include "skin/qv_string.h"
#include "skin/skin_types.h"

struct QvsPackage;
class CQVSResBase;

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
  // Deletes every object, forgets the sections and the reader.
  void Clear();

  // Registers the object with the set and takes it; null (not taken) for a
  // type the document does not keep (draw elements: AddElement).
  CQVSObject* AddObject(CQVSObject* object);
  // Registers a draw element by object id and takes it.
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

  WORD GetIndex() const { return m_nIndex; }
  CQVSSet* GetSet() const { return m_pSet; }
  QvsPackage* GetPackage() const { return m_pPackage; }
  const CQVString& GetPath() const { return m_strPath; }
  const CQVString& GetDirectory() const { return m_strDir; }
  const CQVString& GetFolder() const { return m_strFolder; }
  CMarkup* GetReader() const { return m_reader.get(); }
  CQVSResBase* GetSection(Section section) const { return m_sections[section]; }
  const std::vector<std::unique_ptr<CQVSObject>>& GetObjects() const { return m_objects; }
  bool IsLoaded() const { return m_bLoaded; }
  void SetPath(const wchar_t* path);

 private:
  void MakeSections();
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
  std::vector<std::unique_ptr<CQVSObject>> m_objects;
  CQVSResBase* m_sections[kSections] = {};
  MarkupPos m_themePos;
  std::unique_ptr<CMarkup> m_reader;
};
