#include "MotorVarno/raster/relieves.h"

TRelieve::TRelieve(TElementoGPS* padre) : TMapa(padre) { tipo = TIPO_OBJ_RELIEVE; }

TRelieve::~TRelieve() = default;

TRelieves::TRelieves(TElementoGPS* padre) : TListaRelievesCharts(padre) { nombre = "Relieves"; }

TRelieves::~TRelieves() {
  lista.Vacia(false);
  refs.Vacia(false);
  propios.Vacia(true);
}

void TRelieves::Vacia() {
  lista.Vacia(false);
  refs.Vacia(false);
  propios.Vacia(true);
}

int TRelieves::Anyade(TRelieve& relieve, int pos) {
  int i = propios.Anyade(relieve, pos);
  Actu_Lista_Refs();
  return i;
}

void TRelieves::Anyade_Ref(TMapa& relieve) {
  if (TRelieve* r = dynamic_cast<TRelieve*>(&relieve)) refs.Anyade(*r);
}

void TRelieves::Actu_Lista_Refs() {
  lista.Vacia(false);
  for (int i = 0; i < propios.Numero(); i++)
    if (propios.Existe(i)) lista.Anyade(propios[i]);
  for (int i = 0; i < refs.Numero(); i++)
    if (refs.Existe(i)) lista.Anyade(refs[i]);
}

bool TRelieves::Saca_Hijo(TElementoGPS& hijo) {
  for (int i = 0; i < propios.Numero(); i++)
    if (&propios[i] == &hijo) {
      propios.Eliminado_Objeto(i);
      Actu_Lista_Refs();
      return true;
    }
  return false;
}

TRelieve* TRelieves::Busca_Relieve(const TStringNomFitx& fichero) const {
  for (int i = 0; i < lista.Numero(); i++)
    if (lista[i].nombre.Strcmpi(fichero.c_str()) == 0) return const_cast<TRelieve*>(&lista[i]);
  return nullptr;
}

bool TRelieves::Busca_Elemento_GPS(const TElementoGPS& e) const {
  for (int i = 0; i < lista.Numero(); i++)
    if (&lista[i] == &e || lista[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

int TRelieves::ObtenHijos_Adv(VectorP<TElementoGPS>& hijos, TObtenHijosParams*) {
  for (int i = 0; i < propios.Numero(); i++) hijos.Anyade(propios[i]);
  return hijos.Numero();
}

bool TRelieves::Incre_Extremos(TRectCoord& r) {
  bool algo = false;
  for (int i = 0; i < lista.Numero(); i++)
    if (lista[i].Incre_Extremos(r)) algo = true;
  return algo;
}

void TRelieves::Cambia_Datums_Todo(int desde, int hasta) {
  for (int i = 0; i < propios.Numero(); i++) propios[i].Cambia_Datums_Todo(desde, hasta);
}

int64_t TRelieves::Memoria_Total_Usada() {
  int64_t total = 0;
  for (int i = 0; i < propios.Numero(); i++) total += propios[i].MemoriaUsada();
  return total;
}
