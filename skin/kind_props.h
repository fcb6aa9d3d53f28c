// By-name access of the control kinds that keep their properties in one table:
// the kind's rows first, then the class the kind is built on. A control element
// takes QvsKindElementProps<its base>, a control info QvsKindInfoProps<CQVSCtrl>
// (which also answers the two queries along "derive"); the kind returns its
// table from KindTable().
#pragma once

#include "skin/ctrl_skin.h"
#include "skin/skin_props.h"

template <class Base>
class QvsKindElementProps : public Base {
 public:
  using Base::Base;

  int RemoveProp(const wchar_t* name, const wchar_t* origin, DWORD* flags) override {
    return Mark(name, false, origin, flags);
  }
  int MarkPropSet(const wchar_t* name, const wchar_t* origin, DWORD* flags) override {
    return Mark(name, true, origin, flags);
  }
  int GetPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override {
    const int code = QvsTableGetText(this, KindTable(), name, out, bits, mask);
    return code == kQvsNoRow ? Base::GetPropText(name, out, bits, mask) : code;
  }
  int GetPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override {
    const int code = QvsTableGetVar(this, KindTable(), name, out, bits, mask);
    return code == kQvsNoRow ? Base::GetPropVar(name, out, bits, mask) : code;
  }
  int PutPropText(const wchar_t* name, const wchar_t* text, const wchar_t* origin, DWORD* flags) override {
    const int code = QvsTablePutText(this, KindTable(), name, text, flags);
    return code == kQvsNoRow ? Base::PutPropText(name, text, origin, flags) : code;
  }
  int PutPropVar(const wchar_t* name, const VARIANT* value, const wchar_t* origin, DWORD* flags) override {
    // The shared writers need a value; the base decides what a missing one means.
    if (value == nullptr) return Base::PutPropVar(name, value, origin, flags);
    const int code = QvsTablePutVar(this, KindTable(), name, value, flags);
    return code == kQvsNoRow ? Base::PutPropVar(name, value, origin, flags) : code;
  }

 protected:
  virtual const QvsPropTable& KindTable() const = 0;

 private:
  int Mark(const wchar_t* name, bool set, const wchar_t* origin, DWORD* flags) {
    const int code = QvsTableMark(this, KindTable(), name, set);
    if (code == kQvsNoRow)
      return set ? Base::MarkPropSet(name, origin, flags) : Base::RemoveProp(name, origin, flags);
    if (flags) *flags = 0;
    return code;
  }
};

template <class Base>
class QvsKindInfoProps : public QvsKindElementProps<Base> {
 public:
  using QvsKindElementProps<Base>::QvsKindElementProps;

  int QueryPropText(const wchar_t* name, CQVString* out, ULONGLONG** bits, ULONGLONG* mask) override {
    const int code = this->QueryTableText(this->KindTable(), name, out, bits, mask);
    return code == kQvsNoRow ? Base::QueryPropText(name, out, bits, mask) : code;
  }
  int QueryPropVar(const wchar_t* name, VARIANT* out, ULONGLONG** bits, ULONGLONG* mask) override {
    const int code = this->QueryTableVar(this->KindTable(), name, out, bits, mask);
    return code == kQvsNoRow ? Base::QueryPropVar(name, out, bits, mask) : code;
  }
};
