/*
 * Holds a list of field values for an owner element and serves queries and edits by a linear
 * search on the field code. Edits keep a single entry per field.
 */
#include "MotorVarno/elementos/datos_extra_campos.h"

TDatosExtraCampos::TDatosExtraCampos(TElementoGPS* propietario)
    : TElementoGPS(TIPO_OBJ_NINGUNO, propietario) {}

// The base class cannot be copied, so it is built afresh with the same parent and the assignment
// fills the entries.
TDatosExtraCampos::TDatosExtraCampos(const TDatosExtraCampos& o)
    : TElementoGPS(TIPO_OBJ_NINGUNO, o.padre) {
  *this = o;
}

TDatosExtraCampos::~TDatosExtraCampos() = default;

TDatosExtraCampos& TDatosExtraCampos::operator=(const TDatosExtraCampos& o) {
  // Without this test, Vacia would empty the source before it is copied.
  if (this == &o) return *this;
  entradas.Vacia();
  for (int i = 0; i < o.entradas.Numero(); i++) {
    TEntrada& e = entradas.Anyade();
    e.campo = o.entradas[i].campo;
    e.numero = o.entradas[i].numero;
    e.texto = o.entradas[i].texto;
  }
  return *this;
}

int TDatosExtraCampos::Busca(TEnumCampo campo) const {
  for (int i = 0; i < entradas.Numero(); i++)
    if (entradas[i].campo == campo) return i;
  return -1;
}

bool TDatosExtraCampos::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                                  TParamsRetValCampo& p) {
  int i = Busca(campo);
  if (i < 0) return false;
  v.texto = entradas[i].texto;
  v.numero = entradas[i].numero;
  Prepara_String_Campo(campo, v, p);
  return true;
}

void TDatosExtraCampos::Obten_Campos_Props(TCampos& campos) {
  for (int i = 0; i < entradas.Numero(); i++) campos.Anyade(entradas[i].campo);
}

bool TDatosExtraCampos::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString&) {
  int i = Busca(campo);
  // A known field is overwritten in place; an unknown one gets a new entry at the end.
  TEntrada& e = i >= 0 ? entradas[i] : entradas.Anyade();
  e.campo = campo;
  e.numero = v.numero;
  e.texto = v.texto;
  return true;
}

int TDatosExtraCampos::MemoriaUsada() {
  // An estimate: two entries with texts of 5 and 7 characters give 48 + 32 + 12 = 92.
  int n = 48 + 16 * entradas.Numero();
  for (int i = 0; i < entradas.Numero(); i++) n += entradas[i].texto.strlen();
  return n;
}
