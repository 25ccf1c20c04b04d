#pragma once
// Property layouts declared in data: which fields an element kind (and subtype, optionally only
// for elements whose name holds a given text) shows in the property sheet, in which order, which
// serve as sort keys, which is its main field and which gives its icon. The global store
// CamposXML reads "properties.cxml" of the program folder once, on its first lookup; a map keeps
// a private store filled from the "Properties" block of its calibration file.
//
// A layout may declare fields by name: they are registered as run-time fields, with the limits
// on names read from files. A "Property" holding "Property" items is a group (magnitude 27).
#include <cstdint>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/DGstring.h"
#include "MotorVarno/elementos/campos.h"

class TFicheroQRB;
class TItemXML;

// One layout.
class TCamposTypeXML {
 public:
  int32_t tipo = 0;
  int32_t subtipo = 0;
  TCampos campos;  // top-level entries with their sub-field lists
  DString filtro;  // text the element's name must hold; empty: any element
  TEnumCampo campo_main = -1;
  TEnumCampo campo_icon = -1;
};

class TCamposXML {
 public:
  // Files larger than this are refused: layouts are a few kilobytes.
  static constexpr int64_t TamanyoMaximo = 4 << 20;
  // Deepest nesting of "Property" items.
  static constexpr int ProfundidadMaxima = 16;

  TCamposXML() = default;
  TCamposXML(const TCamposXML&) = delete;
  TCamposXML& operator=(const TCamposXML&) = delete;

  // Reads "properties.cxml" of the program folder the first time; never again, even when it
  // failed (the reason goes to the main log and stays in Error()).
  void Init();

  // The first layout in file order of that kind and subtype whose filter is empty or held in
  // the name; null when none.
  TCamposTypeXML* Busca(int tipo, int subtipo, const char* nombre);
  // Appends the top-level fields of the layout; false when no layout matches.
  bool Obten_Campos_Props(TCampos& lista, int tipo, int subtipo, const char* nombre);
  // Appends the sort keys: each top-level field marked for sorting, and for an unmarked one
  // its marked sub-fields; false when no layout matches.
  bool Obten_Campos_Props_PorOrdenarWpts(TCampos& lista, int tipo, int subtipo, const char* nombre);
  // Appends the sub-fields of the first top-level entry of the field; false when no layout
  // matches, the field is not in it or has no sub-fields. It does not read the file: callers
  // use it after another lookup.
  bool Obten_SubCampos_Props(TEnumCampo campo, TCampos& lista, int tipo, int subtipo,
                             const char* nombre);
  TEnumCampo Get_Campo_Main(int tipo, int subtipo, const char* nombre);
  TEnumCampo Get_Campo_Icon(int tipo, int subtipo, const char* nombre);

  // A map's store: marks it read (it never looks for "properties.cxml") and reads the next
  // element of an open file, which must be "Properties", as one layout of kind 8.
  bool Lee_Props_XML(TFicheroQRB& f, DString& error);
  // Adds an element already read as one layout of kind 8; leaves the read mark alone.
  // False (error filled) only when the element is not a layout.
  bool Lee_Props_XML(const TItemXML& item, DString& error);

  // Appends the layouts of a layouts file (root "VarnoxisPropertiesDef"), after any added
  // before, so that the first read never drops layouts a caller added. A file that cannot be
  // read adds nothing and answers false. Items that cannot be used (bad numbers, refused names,
  // too deep) are left out and named in avisos.
  bool Lee_Fichero(const TStringNomFitx& fichero, DString& error, DString& avisos);

  void DeleteGlobals();

  bool Inicializado() const { return inicializado; }
  int Numero() const { return tipos.Numero(); }
  const TCamposTypeXML& operator[](int i) const { return tipos[i]; }
  const DString& Error() const { return error_lectura; }

 private:
  struct TLectura;
  bool Lee_Tipo(const TItemXML& item, int tipo_forzado, TLectura& l);
  bool Lee_Propiedad(const TItemXML& item, TCamposTypeXML& capa, VectorP<TDatosCampo>& destino,
                     int profundidad, TLectura& l);
  TCamposTypeXML* Busca_Leido(int tipo, int subtipo, const char* nombre);

  bool inicializado = false;
  VectorP<TCamposTypeXML> tipos{0, 10, true};
  DString error_lectura;
};

extern TCamposXML CamposXML;
