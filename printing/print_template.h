// CPrintXmlTemplate: a print object that draws itself by interpreting an XML
// print template.
//
// A template is a document with the root `doc`; its children, and those of each
// table body, are `row` (cells of literal `text` or named tags), `line` and
// `table`. Tags are bound to draw functions of the concrete print class through
// its tag table; tables repeat their body once per line the class hands out.
#pragma once

#include <type_traits>

#include "printing/print_object.h"
#include "printing/print_template_data.h"

class CPrintXmlTemplate;

// A template tag's draw function: (device context, markup on the tag element,
// environment or line data, context).
typedef void (CPrintXmlTemplate::*PFN_PRINTXMLTEMPLATEHANDLER)(CDC* pDC, CMarkup& xml, CPrintData* pData,
                                                               CPrintContext& ctx);

// One template tag of a print class.
struct tagPRINTXMLTEMPLATEITEM {
  int nIndex;                              // the row's position, 0 upwards
  LPCWSTR lpszTag;                         // element name, compared ignoring case
  LPCWSTR lpszCaption;                     // what the value is, for people; unused here
  int nReserved;                           // 0
  PFN_PRINTXMLTEMPLATEHANDLER pfnHandler;  // null: the row is skipped
};

// A draw function of a print class (or of CPrintObject) as a tag handler, so
// that tag tables can name the class's own members.
template <class T>
constexpr PFN_PRINTXMLTEMPLATEHANDLER PrintTagHandler(void (T::*pfn)(CDC*, CMarkup&, CPrintData*,
                                                                     CPrintContext&)) {
  static_assert(std::is_base_of_v<T, CPrintXmlTemplate> || std::is_base_of_v<CPrintXmlTemplate, T>,
                "a tag handler is a member of the print class");
  return static_cast<PFN_PRINTXMLTEMPLATEHANDLER>(pfn);
}

class CPrintXmlTemplate : public CPrintObject {
  DECLARE_DYNAMIC(CPrintXmlTemplate)

 public:
  // The tag table is the concrete class's constant data and outlives the object.
  CPrintXmlTemplate(LPCWSTR lpszTypeName, const tagPRINTXMLTEMPLATEITEM* pItems, UINT nItems);
  ~CPrintXmlTemplate() override;

  // Draws nothing: each concrete class prepares its data and context and then
  // interprets its template.
  void OnDraw(CView* pView, CDC* pDC, const CRect& rect, CSize& size) override;

  // The table protocol. BeginTable answers the table's handle (null: no such
  // table, which is then skipped); GetNextTableLineData the data of the next
  // line (null: no more lines); EndTable frees what the other two allocated.
  virtual CPrintData* BeginTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData);
  virtual CPrintData* GetNextTableLineData(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pTable);
  virtual void EndTable(CDC* pDC, CMarkup& xml, LPCWSTR lpszId, CPrintData* pData, CPrintData* pTable);

  // Interprets the children of the markup's `doc` element; draws nothing when
  // the markup has none.
  void DrawXml(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  // Draws the text as one cell.
  void DrawTagText(CDC* pDC, CMarkup& xml, LPCWSTR lpszText, CPrintContext& ctx);
  // A line as the `line` element draws it, its height from the element's
  // `height` attribute (default 5 mm); ends the row.
  void DrawTagLine(CDC* pDC, CMarkup& xml, CPrintContext& ctx);

  const tagPRINTXMLTEMPLATEITEM* GetTagItems() const { return m_pItems; }
  UINT GetTagCount() const { return m_nItems; }

 protected:
  // Interprets the sibling elements at the markup's level (inside a `doc` or a
  // table body), handing pData to every tag and table.
  void InterDrawXml(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);

 private:
  // Answers whether the row drew anything.
  BOOL InterDrawRow(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  // Answers whether the cell drew (a text, or a tag with a handler).
  BOOL InterDrawCell(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  void InterDrawTable(CDC* pDC, CMarkup& xml, CPrintData* pData, CPrintContext& ctx);
  PFN_PRINTXMLTEMPLATEHANDLER FindHandler(LPCWSTR lpszTag) const;

  const tagPRINTXMLTEMPLATEITEM* m_pItems;
  UINT m_nItems;
};
