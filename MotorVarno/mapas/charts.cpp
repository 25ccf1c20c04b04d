#include "MotorVarno/mapas/charts.h"

#include "MotorVarno/mapas/chart.h"

TCjtoCharts::TCjtoCharts(TElementoGPS* padre) : TElementoGPS(TIPO, padre) { nombre = "Charts"; }

TCjtoCharts::~TCjtoCharts() {
  VecOrden.Vacia(false);
  VecCharts.Vacia(true);
}

void TCjtoCharts::Vacia() {
  VecOrden.Vacia(false);
  VecCharts.Vacia(true);
  Actu_Relieves();
}

TElementoGPS* TCjtoCharts::ElemN(int n) { return VecCharts.Existe(n) ? &VecCharts[n] : nullptr; }

bool TCjtoCharts::Anyade_Chart(TMapa& mapa, DString& error, TMonitorProc* monitor, const char* opciones) {
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (&VecCharts[i] == &mapa) return true;  // already loaded
  // A placeholder or empty primary map gives way to the first real one.
  if (VecCharts.Numero() > 0 && VecCharts[VecCharts.Numero() - 1].Es_Vacio()) Vacia();
  mapa.Set_Padre(this);
  VecCharts.Anyade(mapa);
  // Maps only, in front of the reliefs; ordering by detail grows with the map scale.
  int pos = 0;
  while (pos < VecOrden.Numero() && VecOrden[pos].Tipo() != TIPO_OBJ_RELIEVE) pos++;
  VecOrden.Anyade(mapa, pos);
  Actu_Relieves();
  return true;
}

bool TCjtoCharts::EsVacio() const {
  if (VecCharts.Numero() == 0) return true;
  if (VecCharts.Numero() > 1) return false;
  return VecCharts[0].Es_Vacio();
}

void TCjtoCharts::Actu_Relieves() {
  if (!Relieves) return;
  for (int i = VecOrden.Numero() - 1; i >= 0; i--) {
    bool cargado = false;
    for (int j = 0; j < VecCharts.Numero() && !cargado; j++) cargado = &VecCharts[j] == &VecOrden[i];
    if (!cargado) VecOrden.Eliminado_Objeto(i);
  }
  Relieves->Vacia_Refs();
  Relieves->Actu_Lista_Refs();
  for (int i = 0; i < Relieves->Numero_Propios(); i++)
    if (TMapa* r = Relieves->Relieve_Propio(i)) VecOrden.Anyade(*r);
}

void TCjtoCharts::Cambia_Datums_Todo(int desde, int hasta) {
  for (int i = 0; i < VecCharts.Numero(); i++) VecCharts[i].Cambia_Datums_Todo(desde, hasta);
}

bool TCjtoCharts::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  switch (campo) {
    case 824:
    case 838:
      // No cell-caching reader or fast-vector cache is loaded yet.
      v.numero = 0;
      v.texto = "0 kB";
      return true;
    case 853:
      v.numero = 0;
      v.texto = "0ms";
      return true;
    default:
      return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
  }
}

bool TCjtoCharts::Incre_Extremos(TRectCoord& r) {
  bool algo = false;
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts[i].IsVisible() && VecCharts[i].Incre_Extremos(r)) algo = true;
  return algo;
}

int TCjtoCharts::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) {
  for (int i = 0; i < VecOrden.Numero(); i++)
    if (VecOrden[i].Tipo() != TIPO_OBJ_RELIEVE) lista.Anyade(VecOrden[i]);
  return lista.Numero();
}

bool TCjtoCharts::Busca_Elemento_GPS(const TElementoGPS& e) const {
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (&VecCharts[i] == &e || VecCharts[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

bool TCjtoCharts::Saca_Hijo(TElementoGPS& hijo) {
  if (hijo.Tipo() != TIPO_OBJ_MAPA && hijo.Tipo() != TIPO_OBJ_RELIEVE) return false;
  bool sacado = Relieves && Relieves->Saca_Hijo(hijo);
  for (int i = VecOrden.Numero() - 1; i >= 0; i--)
    if (&VecOrden[i] == &hijo) VecOrden.Eliminado_Objeto(i);
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (&VecCharts[i] == &hijo) {
      VecCharts.Eliminado_Objeto(i);
      return true;
    }
  return sacado;
}

int64_t TCjtoCharts::Memoria_Total_Usada() {
  int64_t total = 0;
  for (int i = 0; i < VecCharts.Numero(); i++) total += VecCharts[i].MemoriaUsada();
  return total;
}

bool TCjtoCharts::Hay_Vectoriales_3D() const {
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts[i].MapaVectorial) return true;
  return false;
}

TMapa* TCjtoCharts::Busca_Mapa(const TStringNomFitx& fichero) const {
  for (int i = 0; i < VecCharts.Numero(); i++)
    if (VecCharts[i].nombre.Strcmpi(fichero.c_str()) == 0) return const_cast<TMapa*>(&VecCharts[i]);
  return nullptr;
}
