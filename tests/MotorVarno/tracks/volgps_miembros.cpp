// The track forwarders of volgps_miembros.h: each calls the track's own member.
#include "volgps_miembros.h"

#include "MotorVarno/tracks/volgps.h"

namespace volgps_prueba {

// The delete stands here because TVolGPS is a complete type in this unit; deleting through a mere
// forward declaration would not run its destructor properly. A null pointer is harmless.
void Borrador::operator()(TVolGPS* v) const { delete v; }
// Deletes the VectorP object. What becomes of the tracks in it is decided by VectorP, which
// received the borrar flag in Nueva_Lista.
void BorradorLista::operator()(VectorP<TVolGPS>* l) const { delete l; }
// The new VectorP goes straight into a Lista, so no raw pointer is left for the caller to free.
Lista Nueva_Lista(int maximo, int incremento, bool borrar) { return Lista(new VectorP<TVolGPS>(maximo, incremento, borrar)); }
void Elimina(VectorP<TVolGPS>& l, int pos) { l.Elimina(pos); }
// Reaches a different VectorP member from Elimina, so the two calls are not interchangeable in a
// test.
void Elimina_sinDesp(VectorP<TVolGPS>& l, int pos) { l.Elimina_sinDesp(pos); }
// Returns a bare pointer that the caller has to free, with Borra for instance, unless something
// else takes it over. The parent may be null, as the menu tests build their tracks with nullptr.
TVolGPS* Crea(TElementoGPS* padre) { return new TVolGPS(padre); }
// Same construction as Crea, but the result is wrapped in a Track at once. Do not also pass the
// pointer it holds to Borra, or the track is deleted twice.
Track Nuevo(TElementoGPS* padre) { return Track(new TVolGPS(padre)); }
void Borra(TVolGPS* v) { delete v; }

// The conversion to the base class needs the full definition of TVolGPS, which is why it is a
// function here. The compiler adjusts the address if the base part does not lie at the start,
// which a reinterpret_cast in the caller would not do. Null stays null.
TElementoGPS* Elem(TVolGPS* v) { return v; }
const TElementoGPS* Elem(const TVolGPS* v) { return v; }
// The reference forms expect an existing track; a caller that may hold null has to use the pointer
// forms.
TElementoGPS& Elem(TVolGPS& v) { return v; }
const TElementoGPS& Elem(const TVolGPS& v) { return v; }
// The same conversion towards the other base type, offered for a modifiable track pointer.
TTrackRutaBase* Base(TVolGPS* v) { return v; }

// Gives the track's own point and not a copy. A write through it asks for no recalculation, so
// call RecalculateTodo afterwards when totals matter, as the menu test does after setting a
// point's time.
TPuntVol& Punto(TVolGPS& v, int i) { return v[i]; }
const TPuntVol& Punto(const TVolGPS& v, int i) { return v[i]; }

void Anula_Pant(TVolGPS& vol_) { vol_.Anula_Pant(); }
bool Anyade_Punt(TVolGPS& vol_, TPuntVol& punto, bool flag, bool recalcula) { return vol_.Anyade_Punt(punto, flag, recalcula); }
int Anyade_Punto(TVolGPS& vol_, TPuntVol& punto, int pos, bool actualiza) { return vol_.Anyade_Punto(punto, pos, actualiza); }
// Takes the point as const, so a temporary or a constant point will do; Anyade_Punto and
// Anyade_Punt need a modifiable variable.
int Anyade_Punto_cp(TVolGPS& vol_, const TPuntVol& punto, int pos, bool actualiza) { return vol_.Anyade_Punto_cp(punto, pos, actualiza); }
int Anyade_Tramos_Hijos(const TVolGPS& vol_, VectorP<TElementoGPS>& lista) { return vol_.Anyade_Tramos_Hijos(lista); }
// A const track still hands out a modifiable cache, so constness of the track does not protect
// what is in it.
TCachePintarTrack& Cache_Pintar(const TVolGPS& vol_) { return vol_.Cache_Pintar(); }
void Calcula_Rect_Extremos(TVolGPS& vol_) { vol_.Calcula_Rect_Extremos(); }
void Calcula_pant(TVolGPS& vol_, IDCcoord& dc) { vol_.Calcula_pant(dc); }
TCamposPuntVol& CamposExtra(TVolGPS& vol_) { return vol_.CamposExtra(); }
void CancelaFirmaIGC_ModifPuntos(TVolGPS& vol_) { vol_.CancelaFirmaIGC_ModifPuntos(); }
bool Datos_Analisis(TVolGPS& vol_, TEnumCampo campo, double& valor) { return vol_.Datos_Analisis(campo, valor); }
double Distancia_Total(const TVolGPS& vol_) { return vol_.Distancia_Total(); }
double Distancia_Total_Hasta(const TVolGPS& vol_, int i) { return vol_.Distancia_Total_Hasta(i); }
double Duracion(const TVolGPS& vol_) { return vol_.Duracion(); }
void Elimina_Punto(TVolGPS& vol_, int p, bool recalcula) { vol_.Elimina_Punto(p, recalcula); }
void Firma_Vuelo_Varnoxis(TVolGPS& vol_) { vol_.Firma_Vuelo_Varnoxis(); }
TElementoGPS* GetSubObjeto(TVolGPS& vol_, int n) { return vol_.GetSubObjeto(n); }
bool GravateComo(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, const char* datos) { return vol_.GravateComo(fichero, error, monitor, datos); }
// Mind the argument order of the two forms: here error comes before monitor, while the form with
// an open file takes monitor first and error after it.
bool Guarda_BTRK(TVolGPS& vol_, DString& error, TMonitorProc* monitor, const char* datos) { return vol_.Guarda_BTRK(error, monitor, datos); }
bool Guarda_BTRK(TVolGPS& vol_, TFicheroQRB& f, TMonitorProc* monitor, DString& error, const char* datos) { return vol_.Guarda_BTRK(f, monitor, error, datos); }
bool Guarda_IGC(TVolGPS& vol_, DString& error, bool firma, TMonitorProc* monitor) { return vol_.Guarda_IGC(error, firma, monitor); }
// Unlike the BTRK pair, the form with a TFicheroQRB keeps the order of the other one and just puts
// the file in front.
bool Guarda_IGC(TVolGPS& vol_, TFicheroQRB& f, DString& error, bool firma, TMonitorProc* monitor) { return vol_.Guarda_IGC(f, error, firma, monitor); }
bool Guarda_LOG_Magellan(TVolGPS& vol_, DString& error) { return vol_.Guarda_LOG_Magellan(error); }
// The target name is an argument here, whereas Guarda_LOG_Magellan takes none.
bool Guarda_NMEA(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error) { return vol_.Guarda_NMEA(fichero, error); }
bool Guarda_TRK(TVolGPS& vol_, DString& error, TMonitorProc* monitor) { return vol_.Guarda_TRK(error, monitor); }
// This form has no error text, so a failed write can be told from the returned bool alone.
bool Guarda_TRK(TVolGPS& vol_, TFicheroQRB& f, TMonitorProc* monitor) { return vol_.Guarda_TRK(f, monitor); }
TTempsUTC Hora__Llegada(const TVolGPS& vol_) { return vol_.Hora__Llegada(); }
bool Incre_Extremos(TVolGPS& vol_, TRectCoord& r) { return vol_.Incre_Extremos(r); }
void Invertir(TVolGPS& vol_) { vol_.Invertir(); }
bool IsVisible(TVolGPS& vol_) { return vol_.IsVisible(); }
// The one reader here that accepts a format; the readers below are tied to a single file type by
// the member they call.
bool LeeEx(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera, const char* formato) { return vol_.LeeEx(fichero, error, monitor, solo_cabecera, formato); }
bool Lee_BTRK(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera) { return vol_.Lee_BTRK(fichero, error, monitor, solo_cabecera); }
bool Lee_IGC(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera) { return vol_.Lee_IGC(fichero, error, monitor, solo_cabecera); }
// Reads from a file object supplied by the caller, with the remaining arguments in the same order
// as the form that takes a name.
bool Lee_IGC(TVolGPS& vol_, TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera) { return vol_.Lee_IGC(f, error, monitor, solo_cabecera); }
bool Lee_LOG_Magellan(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error) { return vol_.Lee_LOG_Magellan(fichero, error); }
bool Lee_NMEA(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error) { return vol_.Lee_NMEA(fichero, error); }
bool Lee_TRK(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera) { return vol_.Lee_TRK(fichero, error, monitor, solo_cabecera); }
bool Lee_TRK(TVolGPS& vol_, TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera) { return vol_.Lee_TRK(f, error, monitor, solo_cabecera); }
bool Modifica_Campo_Global2(TVolGPS& vol_, TEnumCampo campo, TValCampo& v, DString& error) { return vol_.Modifica_Campo_Global2(campo, v, error); }
void Modifica_Visible(TVolGPS& vol_, bool v) { vol_.Modifica_Visible(v); }
bool Modificado(const TVolGPS& vol_) { return vol_.Modificado(); }
DString Nom_Piloto(const TVolGPS& vol_) { return vol_.Nom_Piloto(); }
bool NombreElemNatural(const TVolGPS& vol_) { return vol_.NombreElemNatural(); }
int NumeroPuntos(const TVolGPS& vol_) { return vol_.NumeroPuntos(); }
TElementoGPS* Padre(const TVolGPS& vol_) { return vol_.Padre(); }
// The struct keyword finds the existing type if its declaration is already visible. If it were
// not, the parameter would declare a new, unrelated type inside this namespace, and the call would
// no longer match.
void Pinta(TVolGPS& vol_, IDCcoord& dc, struct TDatosPintarTrack& d) { vol_.Pinta(dc, d); }
// Returns a copy, so changing the result leaves the track as it was; use Set_Pos_Proy to store a
// position.
vector2D Pos_Proy(const TVolGPS& vol_, int i) { return vol_.Pos_Proy(i); }
bool Primer_Punto_ValidoXY(const TVolGPS& vol_, TPuntoCoord& p) { return vol_.Primer_Punto_ValidoXY(p); }
bool PuntoExiste(const TVolGPS& vol_, int i) { return vol_.PuntoExiste(i); }
int Punto_Inicio_Tramo(const TVolGPS& vol_, int p) { return vol_.Punto_Inicio_Tramo(p); }
void Recalculate(TVolGPS& vol_, bool con_tramos, bool flag) { vol_.Recalculate(con_tramos, flag); }
void RecalculateTodo(TVolGPS& vol_) { vol_.RecalculateTodo(); }
bool Retorna_Val_Campo_Global2(TVolGPS& vol_, TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) { return vol_.Retorna_Val_Campo_Global2(campo, v, p); }
// Goes through the track's member, whereas the accessor piloto further down writes the field
// directly and runs no code of the track.
void SetPiloto(TVolGPS& vol_, const char* nombre_piloto) { vol_.SetPiloto(nombre_piloto); }
// A null sufijo adds no suffix. In the menu tests, nombre_gps "Tour" with suffix "b" and a
// signature gives Tour-b.IGC.
void Set_Nombre_Nuevo(TVolGPS& vol_, int n, const char* sufijo) { vol_.Set_Nombre_Nuevo(n, sufijo); }
void Set_Pos_Pantalla(TVolGPS& vol_, int i, const TPointIG& p) { vol_.Set_Pos_Pantalla(i, p); }
void Set_Pos_Proy(TVolGPS& vol_, int i, const vector2D& v) { vol_.Set_Pos_Proy(i, v); }
void TeGuarde(TVolGPS& vol_) { vol_.TeGuarde(); }
void TeModifique(TVolGPS& vol_, TeModifiqueParam* param) { vol_.TeModifique(param); }
TTempsUTC Temps_Punt_UTC(const TVolGPS& vol_, int i) { return vol_.Temps_Punt_UTC(i); }
int Tipo_Firma(const TVolGPS& vol_) { return vol_.Tipo_Firma(); }
// Differs from the accessor vuelo_firmado in capitals alone: this one asks the track's method, the
// other reads the stored flag. The same goes for Distancia_Total and distancia_total.
bool Vuelo_Firmado(const TVolGPS& vol_) { return vol_.Vuelo_Firmado(); }

// From here on the functions come in pairs for one field. The form for a modifiable track returns
// a reference, so assigning to it changes the field itself; the const form allows reading. No
// method of the track runs on such a write, and the reference is valid as long as the track
// exists.
int32_t& altura_max_guardada(TVolGPS& v) { return v.altura_max_guardada; }
int32_t const& altura_max_guardada(const TVolGPS& v) { return v.altura_max_guardada; }
int32_t& ancho_linea(TVolGPS& v) { return v.ancho_linea; }
int32_t const& ancho_linea(const TVolGPS& v) { return v.ancho_linea; }
// A plain byte and not an atomic: counting past 255 wraps to 0, and two threads must not change it
// at once.
uint8_t& bloqueos_lectura(TVolGPS& v) { return v.bloqueos_lectura; }
uint8_t const& bloqueos_lectura(const TVolGPS& v) { return v.bloqueos_lectura; }
DString& clase_competicion(TVolGPS& v) { return v.clase_competicion; }
DString const& clase_competicion(const TVolGPS& v) { return v.clase_competicion; }
// A reference to the pointer itself, so a caller can replace it. Replacing it does not free the
// object it pointed to before.
TColorVariableParams*& color_variable(TVolGPS& v) { return v.color_variable; }
// The const belongs to the pointer: it cannot be redirected, yet the object behind it can still be
// changed.
TColorVariableParams* const& color_variable(const TVolGPS& v) { return v.color_variable; }
TColorIG& color_vol(TVolGPS& v) { return v.color_vol; }
TColorIG const& color_vol(const TVolGPS& v) { return v.color_vol; }
DString& descripcion(TVolGPS& v) { return v.descripcion; }
DString const& descripcion(const TVolGPS& v) { return v.descripcion; }
DString& despegue(TVolGPS& v) { return v.despegue; }
DString const& despegue(const TVolGPS& v) { return v.despegue; }
// A float, while the method Distancia_Total returns double, so compare the two with a tolerance.
float& distancia_total(TVolGPS& v) { return v.distancia_total; }
float const& distancia_total(const TVolGPS& v) { return v.distancia_total; }
int32_t& duracion_descarga_ms(TVolGPS& v) { return v.duracion_descarga_ms; }
int32_t const& duracion_descarga_ms(const TVolGPS& v) { return v.duracion_descarga_ms; }
double& energia(TVolGPS& v) { return v.energia; }
double const& energia(const TVolGPS& v) { return v.energia; }
// A text here makes Set_Nombre_Nuevo choose .IGC even where the configured format would give .TRK.
DString& firma_ajena(TVolGPS& v) { return v.firma_ajena; }
DString const& firma_ajena(const TVolGPS& v) { return v.firma_ajena; }
bool& flag_reserva2(TVolGPS& v) { return v.flag_reserva2; }
bool const& flag_reserva2(const TVolGPS& v) { return v.flag_reserva2; }
// Atomics cannot be copied, so a reference is the one way to hand out the field. Setting a bit
// with |= is a single atomic step; loading, changing and storing separately could lose a bit set
// by another thread in between.
std::atomic<uint8_t>& flags(TVolGPS& v) { return v.flags; }
std::atomic<uint8_t> const& flags(const TVolGPS& v) { return v.flags; }
bool& hora_local_propia(TVolGPS& v) { return v.hora_local_propia; }
bool const& hora_local_propia(const TVolGPS& v) { return v.hora_local_propia; }
DString& id_logger(TVolGPS& v) { return v.id_logger; }
DString const& id_logger(const TVolGPS& v) { return v.id_logger; }
DString& id_planeador(TVolGPS& v) { return v.id_planeador; }
DString const& id_planeador(const TVolGPS& v) { return v.id_planeador; }
// Holds 0 to 65535, so assigning -1 reads back as 65535.
uint16_t& indice_gps(TVolGPS& v) { return v.indice_gps; }
uint16_t const& indice_gps(const TVolGPS& v) { return v.indice_gps; }
bool& mantiene_distancias(TVolGPS& v) { return v.mantiene_distancias; }
bool const& mantiene_distancias(const TVolGPS& v) { return v.mantiene_distancias; }
DString& modelo_gps(TVolGPS& v) { return v.modelo_gps; }
DString const& modelo_gps(const TVolGPS& v) { return v.modelo_gps; }
// As with color_variable, the pointer itself can be replaced, and nothing here frees the earlier
// object.
TMovilMovingMap*& movil(TVolGPS& v) { return v.movil; }
TMovilMovingMap* const& movil(const TVolGPS& v) { return v.movil; }
TStringNomFitx& nombre(TVolGPS& v) { return v.nombre; }
TStringNomFitx const& nombre(const TVolGPS& v) { return v.nombre; }
// Not the same as nombre, which is the file name: with /datos/ruta.plt and a short name of
// Morning, the title shows Morning.
DString& nombre_corto(TVolGPS& v) { return v.nombre_corto; }
DString const& nombre_corto(const TVolGPS& v) { return v.nombre_corto; }
DString& nombre_gps(TVolGPS& v) { return v.nombre_gps; }
DString const& nombre_gps(const TVolGPS& v) { return v.nombre_gps; }
int32_t& num_vuelo_libro(TVolGPS& v) { return v.num_vuelo_libro; }
int32_t const& num_vuelo_libro(const TVolGPS& v) { return v.num_vuelo_libro; }
DString& piloto(TVolGPS& v) { return v.piloto; }
DString const& piloto(const TVolGPS& v) { return v.piloto; }
// The point list itself. Changes made here bypass Anyade_Punto and Elimina_Punto along with the
// recalculation they can be asked for, so follow them with RecalculateTodo when derived values are
// needed.
VectorQ<TPuntVol>& puntos(TVolGPS& v) { return v.puntos; }
VectorQ<TPuntVol> const& puntos(const TVolGPS& v) { return v.puntos; }
// An atomic too, so it has to be used through this reference; a plain read or assignment is one
// indivisible step.
std::atomic<bool>& recalcular(TVolGPS& v) { return v.recalcular; }
std::atomic<bool> const& recalcular(const TVolGPS& v) { return v.recalcular; }
TRuta*& ruta_olc(TVolGPS& v) { return v.ruta_olc; }
TRuta* const& ruta_olc(const TVolGPS& v) { return v.ruta_olc; }
DString& serie_gps(TVolGPS& v) { return v.serie_gps; }
DString const& serie_gps(const TVolGPS& v) { return v.serie_gps; }
bool& sin_fecha(TVolGPS& v) { return v.sin_fecha; }
bool const& sin_fecha(const TVolGPS& v) { return v.sin_fecha; }
bool& sin_tiempos(TVolGPS& v) { return v.sin_tiempos; }
bool const& sin_tiempos(const TVolGPS& v) { return v.sin_tiempos; }
DString& tipo_planeador(TVolGPS& v) { return v.tipo_planeador; }
DString const& tipo_planeador(const TVolGPS& v) { return v.tipo_planeador; }
// Setting this alone is enough to change the menu and to add the asterisk to the title, as the
// menu tests do.
bool& track_vivo(TVolGPS& v) { return v.track_vivo; }
bool const& track_vivo(const TVolGPS& v) { return v.track_vivo; }
int32_t& ultimo_punto_pintado(TVolGPS& v) { return v.ultimo_punto_pintado; }
int32_t const& ultimo_punto_pintado(const TVolGPS& v) { return v.ultimo_punto_pintado; }
float& vario_max_guardado(TVolGPS& v) { return v.vario_max_guardado; }
float const& vario_max_guardado(const TVolGPS& v) { return v.vario_max_guardado; }
float& vario_min_guardado(TVolGPS& v) { return v.vario_min_guardado; }
float const& vario_min_guardado(const TVolGPS& v) { return v.vario_min_guardado; }
// The stored flag as it stands; setting it creates no signature and calls none of the signing
// methods above.
bool& vuelo_firmado(TVolGPS& v) { return v.vuelo_firmado; }
bool const& vuelo_firmado(const TVolGPS& v) { return v.vuelo_firmado; }

}  // namespace volgps_prueba
