#include "MotorVarno/balizas/ruta.h"

#include "MotorVarno/polilineas/polilineas_coords.h"
#include "MotorVarno/routing/ruta_onroad.h"

TRuta::TRuta(TElementoGPS* padre) : TTrackRutaBase(TIPO_OBJ_RUTA, padre) {}
TRuta::~TRuta() {
  delete polilinea_ruta;
  delete otras_rutas;
  delete onroad;
}
TRuta& TRuta::operator=(const TRuta&) { return *this; }
bool TRuta::GetIcon(int& icono, TStringNomFitx& f) {
  icono = 5;
  f = "";
  return false;
}
bool TRuta::UnLoad() { return false; }
bool TRuta::Modificado() const { return TBalizasBase::Modificado(); }
void TRuta::TeGuarde() { TBalizasBase::TeGuarde(); }
bool TRuta::Busca_Elemento_GPS(const TElementoGPS& e) const { return &e == this; }
void TRuta::Lista_Todos_Archivos(Vector<TStringNomFitx>&, Vector<TStringNomFitx>&) {}
TElementoGPS* TRuta::GetSubObjeto(int) { return nullptr; }
bool TRuta::Clonate(TTipoObjetoGPS, void*) const { return false; }
int TRuta::MemoriaUsada() { return 212; }
int TRuta::ObtenHijos_Adv(VectorP<TElementoGPS>& l, TObtenHijosParams* p) {
  return TBalizasBase::ObtenHijos_Adv(l, p);
}
bool TRuta::Incre_Extremos(TRectCoord& r) { return TBalizasBase::Incre_Extremos(r); }
void TRuta::Cambia_Datums_Todo(int a, int b) { TBalizasBase::Cambia_Datums_Todo(a, b); }
bool TRuta::Get_Lista_Campo(IDCcoord* dc, TEnumCampo c, VectorP<TValCampo>& l) {
  return TBalizasBase::Get_Lista_Campo(dc, c, l);
}
bool TRuta::Campo_Global_Editable(TEnumCampo) const { return false; }
void TRuta::Vacia() { TTrackRutaBase::Vacia(); }
int TRuta::NumeroPuntos() const { return 0; }
bool TRuta::BuscaTramoPunto(int, int&, int&) const { return false; }
bool TRuta::Retorna_Extremos_Campo(TEnumCampo, double&, double&, bool, int, int) { return false; }
TTempsUTC TRuta::Hora__Salida() const { return TTempsUTC(); }
TTempsUTC TRuta::Hora__Llegada() const { return TTempsUTC(); }
double TRuta::Distancia_Total() const { return 0; }
double TRuta::Distancia_Total_Hasta(int) const { return 0; }
double TRuta::Distancia_Total_Hasta_2(int, int) const { return 0; }
double TRuta::Distancia_entre_wpt(int, int) const { return 0; }
DString TRuta::Comentario_Tramo_2(int, int) const { return DString(); }
bool TRuta::Imagen_Tramo_2(int, int, int& i) {
  i = 0;
  return false;
}
int TRuta::Posicion_Distancia(double) const { return 0; }
bool TRuta::Retorna_Val_Campo_Punto_2(TEnumCampo, int, int, TValCampo&, TParamsRetValCampo&) {
  return false;
}
bool TRuta::Vuelo_con_Alturas() { return onroad == nullptr; }
bool TRuta::CalculaTiempos_Ruta(int, double, TDifTemps&, TDifTemps&, float) const { return false; }
bool TRuta::RutaPolilinea() const { return false; }
bool TRuta::HayPolilinea_Tras_wpt(int) const { return false; }
bool TRuta::Localiza_Punto_Polilinea(int, const TPuntoCoord&, TDatosBuscarPunto&) { return false; }
bool TRuta::Extrapola_Posicion(float, float, TPuntoCoord&, float&) { return false; }
bool TRuta::Datos_Por_Tiempo(const TTempsUTC&, TDatosPuntoTrack&) { return false; }
bool TRuta::Incre_Extremos_2(TRectCoord&, int, int) { return false; }
void TRuta::Rew_Previus(TTempsUTC&) {}
void TRuta::FF_Next(TTempsUTC&) {}
bool TRuta::Retorna_Val_Campo_Baliza(int, TEnumCampo, TValCampo&, TParamsRetValCampo&) {
  return false;
}
void TRuta::Inversion_Total() {}
void TRuta::Invierte_Balizas(int, int) {}
double TRuta::Distancia_Triangilo_Fai_Restando() const { return 0; }
double TRuta::Area_Signed() const { return 0; }
double TRuta::Area() const { return 0; }
double TRuta::Altura_Max() const { return 0; }
double TRuta::Altura_Min() const { return 0; }
double TRuta::Ascension_Acumulada() const { return 0; }
double TRuta::Rumbo_Tramo(int) const { return 0; }
vector2D TRuta::Vector_Director(int, int) const { return vector2D(-1, -1); }
void TRuta::SetTemps(const TTempsUTC&) {}
void TRuta::ApoyaSuelo(TAltServer&, int*) {}
bool TRuta::Retorna_Val_Campo_Global2(TEnumCampo c, TValCampo& v, TParamsRetValCampo& p) {
  return TBalizasBase::Retorna_Val_Campo_Global2(c, v, p);
}
bool TRuta::Retorna_Val_Campo_Punto(TEnumCampo, int, TValCampo&, TParamsRetValCampo&) {
  return false;
}
bool TRuta::Modifica_Campo_Global2(TEnumCampo c, TValCampo& v, DString& e) {
  return TBalizasBase::Modifica_Campo_Global2(c, v, e);
}
void TRuta::Obten_Campos_Props(TCampos&) {}
void TRuta::SetColor(uint32_t c) { color = c; }
void TRuta::Swap(TRuta&) {}
void TRuta::Anyade_coord(const TPuntoCoord&, const char*) {}
void TRuta::Anyade_utm(const TPuntoUTM&, const char*) {}
void TRuta::Verifica_Nombre_Baliza_Unico(TBaliza&) {}
TPolilineaCoords* TRuta::GetPolilineaCoords() { return nullptr; }
void TRuta::Set_RutaOnRoad(TRutaOnRoad* r) {
  delete onroad;
  onroad = r;
}
TPolilineaCoords* TRuta::Polilinea(int) const { return nullptr; }
bool TRuta::Localiza_Punto_Ruta(const TPuntoCoord&, int&, int&, int&) const { return false; }
bool TRuta::Inserta_Waypoint_Coord(const TPuntoCoord&) { return false; }
void TRuta::Inserta_Polilinea(TPolilineaCoords*, int, bool) {}
bool TRuta::Elimina_Baliza_Fusionando(int) { return false; }
bool TRuta::Elimina_Baliza(int) { return false; }
void TRuta::Restrasa_Punto_Ruta(int, double, EAlgoritmoDistancia) {}
bool TRuta::Inserta_Hijo(TElementoGPS&, TPosInsertaHijo, DString&) { return false; }
bool TRuta::Saca_Hijo(TElementoGPS&) { return false; }
bool TRuta::Desplaza_Orden_hijo(TElementoGPS*, int) { return false; }
bool TRuta::Aceptas_Drag(TElementoGPS&, bool) { return false; }
void TRuta::TeModifique(TeModifiqueParam* p) { TBalizasBase::TeModifique(p); }
bool TRuta::Click_Edit(TPuntoCoord&, long long&, TElementoGPS*, DString&, unsigned short) {
  return false;
}
void TRuta::Click_Crecer_Ruta(IDCcoord&, long long&, const TPuntoCoord&, const TBaliza*, bool) {}
void TRuta::Pinta_Elemento(IDCcoord&, TParamsSubTDib*, TTElementoGPS_Sels*) {}
void TRuta::Pinta(IDCcoord&, int, int, int, int, bool) {}
void TRuta::Pinta_Cursor(IDCcoord&, int, TAlternativasRuta*) {}
void TRuta::Pinta_Flecha(IDC&, const TPointIG&, const TPointIG&) const {}
void TRuta::Pinta_Drag(IDCcoord&, const TPointIG&, int, int) {}
void TRuta::Pinta_Linea_Over1(IDCcoord&, int, const TPointIG&, const TBaliza*, bool, bool) {}
void TRuta::Hint_Elemento(DString&, long long, TPuntoCoord*, long long) {}
bool TRuta::SetMenuPopup(TVectorComandas&, EFlagsContextMenuElemGPS, int) { return true; }
