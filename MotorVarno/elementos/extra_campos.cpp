#include "MotorVarno/elementos/extra_campos.h"

TDatosExtraCampos& TDatosExtraCampos::operator=(const TDatosExtraCampos& o) {
  if (this == &o) return *this;
  entradas.Vacia(true);
  for (int i = 0; i < o.entradas.Numero(); i++) {
    TEntrada* e = new TEntrada(o.entradas[i]);
    entradas.Anyade(*e);
  }
  return *this;
}

int TDatosExtraCampos::Busca(TEnumCampo campo) const {
  for (int i = 0; i < entradas.Numero(); i++)
    if (entradas[i].campo == campo) return i;
  return -1;
}

bool TDatosExtraCampos::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  int i = Busca(campo);
  if (i < 0) return false;
  v.texto = entradas[i].texto;
  v.numero = entradas[i].numero;
  TElementoGPS* propietario = Padre();
  Prepara_String_Campo_S(campo, v, p, propietario ? propietario->Magnitud_Campo(campo) : Magnitud_Campo(campo));
  return true;
}

bool TDatosExtraCampos::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString&) {
  int i = Busca(campo);
  if (i < 0) {
    TEntrada* e = new TEntrada;
    e->campo = campo;
    i = entradas.Anyade(*e);
  }
  entradas[i].numero = v.numero;
  entradas[i].texto = v.texto;
  return true;
}

void TDatosExtraCampos::Obten_Campos_Props(TCampos& campos) {
  for (int i = 0; i < entradas.Numero(); i++) campos.Anyade(entradas[i].campo);
}

int TDatosExtraCampos::MemoriaUsada() {
  int m = 48;
  for (int i = 0; i < entradas.Numero(); i++) m += 16 + entradas[i].texto.strlen();
  return m;
}
