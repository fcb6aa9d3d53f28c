// The base of the kind readers: one reader object per family of control kinds
// reads the kinds' info children of a window and their elements of an element
// tree. The kind table (kind_table.h) names the reader of each kind. A reader
// holds nothing but its document, whose control and group element readers it
// calls first, and is made where it reads.
#pragma once

class CQVSXml;

class CQVSKindReader {
 public:
  explicit CQVSKindReader(CQVSXml& doc) : m_doc(doc) {}

 protected:
  CQVSXml& m_doc;
};
