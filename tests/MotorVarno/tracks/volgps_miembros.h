/*
 * Lets a caller work with a track it sees only as an incomplete type: factories make it, owning
 * pointers delete it through functions compiled elsewhere, and free functions take it as their
 * first argument. Upcasts, point access and field access are functions too, because the compiler
 * can do none of these without the class. The field functions return references, so one name
 * serves to read and to set. Signatures and default arguments are written out by hand, so a change
 * to a member used here has to be repeated in its declaration.
 */
#pragma once
// The track's members that the tests, benchmarks and fuzz targets call, each forwarded to the
// member of the same name by volgps_miembros.cpp, where the track's class is known: the units
// that call them do not rebuild with every change to the track's header.
#include <atomic>
#include <cstdint>
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/datos_punto_track.h"
#include "MotorVarno/balizas/track_ruta_base.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/tracks/intervalo_subtrack.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_fwd.h"

// Forward declarations are enough because these types appear here only behind pointers and
// references. A unit that looks inside one of them includes its header itself.
class TCachePintarTrack;
class TCategoria;
struct TDatosPintarTrack;
class TMovilMovingMap;
class TRuta;
class TColorVariableParams;

namespace volgps_prueba {

// A track owned by the unit that made it, deleted where its class is known.
struct Borrador {
  // Only declared here: a delete written in this header would act on an incomplete type, which is
  // undefined behaviour if the class has a destructor of its own. unique_ptr does not call it for
  // a null pointer.
  void operator()(TVolGPS* v) const;
};
using Track = std::unique_ptr<TVolGPS, Borrador>;
// A list of tracks, owning them unless told otherwise, deleted where their class is known.
struct BorradorLista {
  // Deletes the list object; whether its tracks go too depends on how the list was made, see
  // borrar below.
  void operator()(VectorP<TVolGPS>* l) const;
};
using Lista = std::unique_ptr<VectorP<TVolGPS>, BorradorLista>;
// With borrar true the list owns its tracks, so a pointer still held by a Track must not be put in
// it, or the track would be deleted twice. Pass false for a list that only refers to tracks owned
// elsewhere.
Lista Nueva_Lista(int maximo = 0, int incremento = 10, bool borrar = true);
// The list's members that may delete a track.
void Elimina(VectorP<TVolGPS>& l, int pos);
// If the list owns its tracks, treat pointers and references to the removed one as dangling after
// either call.
void Elimina_sinDesp(VectorP<TVolGPS>& l, int pos);

// Returns a raw pointer, so the caller has to pass it to one owner: Borra, a Track or an owning
// list. Nuevo gives the track already held by its owner.
TVolGPS* Crea(TElementoGPS* padre);
Track Nuevo(TElementoGPS* padre);
// For pointers that have no other owner. The pointer inside a live Track must be released first,
// or its deleter runs on it again.
void Borra(TVolGPS* v);

// The upcast, which needs the class.
TElementoGPS* Elem(TVolGPS* v);
// The const overloads keep a read-only track read-only after the upcast; a single non-const
// version would refuse const tracks.
const TElementoGPS* Elem(const TVolGPS* v);
TElementoGPS& Elem(TVolGPS& v);
const TElementoGPS& Elem(const TVolGPS& v);
TTrackRutaBase* Base(TVolGPS* v);

// The point by index (operator[]).
TPuntVol& Punto(TVolGPS& v, int i);
// Chosen for a const track. The other overload returns a writable reference, so assigning through
// it changes the point in the track itself.
const TPuntVol& Punto(const TVolGPS& v, int i);

void Anula_Pant(TVolGPS& vol_);
// A forwarding function does not take over the member's default arguments: callers get the ones
// written here, so these must be kept equal to the class's.
bool Anyade_Punt(TVolGPS& vol_, TPuntVol& punto, bool flag = false, bool recalcula = false);
// With pos at -1 the point goes to the end: in a track of n points it becomes index n. A loop that
// passes actualiza false calls Recalculate and Calcula_Rect_Extremos once after its last point.
int Anyade_Punto(TVolGPS& vol_, TPuntVol& punto, int pos = -1, bool actualiza = true);
// The const reference also accepts temporaries and const points, which Anyade_Punto's non-const
// reference refuses.
int Anyade_Punto_cp(TVolGPS& vol_, const TPuntVol& punto, int pos = -1, bool actualiza = true);
int Anyade_Tramos_Hijos(const TVolGPS& vol_, VectorP<TElementoGPS>& lista);
// Takes a const track but returns a writable cache, so constness of the track does not protect the
// cache.
TCachePintarTrack& Cache_Pintar(const TVolGPS& vol_);
void Calcula_Rect_Extremos(TVolGPS& vol_);
void Calcula_pant(TVolGPS& vol_, IDCcoord& dc);
TCamposPuntVol& CamposExtra(TVolGPS& vol_);
void CancelaFirmaIGC_ModifPuntos(TVolGPS& vol_);
bool Datos_Analisis(TVolGPS& vol_, TEnumCampo campo, double& valor);
double Distancia_Total(const TVolGPS& vol_);
double Distancia_Total_Hasta(const TVolGPS& vol_, int i);
double Duracion(const TVolGPS& vol_);
void Elimina_Punto(TVolGPS& vol_, int p, bool recalcula);
void Firma_Vuelo_Varnoxis(TVolGPS& vol_);
TElementoGPS* GetSubObjeto(TVolGPS& vol_, int n);
// With datos null the file name decides the format: v.log is written as a Magellan log and
// hora.nmea as NMEA sentences.
bool GravateComo(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, const char* datos);
bool Guarda_BTRK(TVolGPS& vol_, DString& error, TMonitorProc* monitor, const char* datos);
// Mind the order: here monitor comes before error, while the overload above has error first.
bool Guarda_BTRK(TVolGPS& vol_, TFicheroQRB& f, TMonitorProc* monitor, DString& error, const char* datos);
bool Guarda_IGC(TVolGPS& vol_, DString& error, bool firma, TMonitorProc* monitor);
bool Guarda_IGC(TVolGPS& vol_, TFicheroQRB& f, DString& error, bool firma, TMonitorProc* monitor);
bool Guarda_LOG_Magellan(TVolGPS& vol_, DString& error);
bool Guarda_NMEA(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error);
bool Guarda_TRK(TVolGPS& vol_, DString& error, TMonitorProc* monitor);
// This overload has no error text, so the bool is all the caller gets back about the result.
bool Guarda_TRK(TVolGPS& vol_, TFicheroQRB& f, TMonitorProc* monitor);
TTempsUTC Hora__Llegada(const TVolGPS& vol_);
bool Incre_Extremos(TVolGPS& vol_, TRectCoord& r);
void Invertir(TVolGPS& vol_);
bool IsVisible(TVolGPS& vol_);
bool LeeEx(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera, const char* formato);
bool Lee_BTRK(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera);
bool Lee_IGC(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera);
bool Lee_IGC(TVolGPS& vol_, TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera);
bool Lee_LOG_Magellan(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error);
bool Lee_NMEA(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error);
bool Lee_TRK(TVolGPS& vol_, const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool solo_cabecera);
bool Lee_TRK(TVolGPS& vol_, TFicheroQRB& f, DString& error, TMonitorProc* monitor, bool solo_cabecera);
bool Modifica_Campo_Global2(TVolGPS& vol_, TEnumCampo campo, TValCampo& v, DString& error);
void Modifica_Visible(TVolGPS& vol_, bool v);
bool Modificado(const TVolGPS& vol_);
DString Nom_Piloto(const TVolGPS& vol_);
bool NombreElemNatural(const TVolGPS& vol_);
int NumeroPuntos(const TVolGPS& vol_);
TElementoGPS* Padre(const TVolGPS& vol_);
void Pinta(TVolGPS& vol_, IDCcoord& dc, struct TDatosPintarTrack& d);
vector2D Pos_Proy(const TVolGPS& vol_, int i);
bool Primer_Punto_ValidoXY(const TVolGPS& vol_, TPuntoCoord& p);
bool PuntoExiste(const TVolGPS& vol_, int i);
int Punto_Inicio_Tramo(const TVolGPS& vol_, int p);
void Recalculate(TVolGPS& vol_, bool con_tramos, bool flag = false);
void RecalculateTodo(TVolGPS& vol_);
bool Retorna_Val_Campo_Global2(TVolGPS& vol_, TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p);
void SetPiloto(TVolGPS& vol_, const char* nombre_piloto);
void Set_Nombre_Nuevo(TVolGPS& vol_, int n, const char* sufijo);
void Set_Pos_Pantalla(TVolGPS& vol_, int i, const TPointIG& p);
void Set_Pos_Proy(TVolGPS& vol_, int i, const vector2D& v);
void TeGuarde(TVolGPS& vol_);
void TeModifique(TVolGPS& vol_, TeModifiqueParam* param = nullptr);
TTempsUTC Temps_Punt_UTC(const TVolGPS& vol_, int i);
int Tipo_Firma(const TVolGPS& vol_);
bool Vuelo_Firmado(const TVolGPS& vol_);

// The data fields, to read or set.
int32_t& altura_max_guardada(TVolGPS& v);
// Assigning through one of these references is a plain write to the field: no member of the track
// runs, so any recalculation or marking as modified is left to the caller.
int32_t const& altura_max_guardada(const TVolGPS& v);
int32_t& ancho_linea(TVolGPS& v);
int32_t const& ancho_linea(const TVolGPS& v);
uint8_t& bloqueos_lectura(TVolGPS& v);
uint8_t const& bloqueos_lectura(const TVolGPS& v);
DString& clase_competicion(TVolGPS& v);
DString const& clase_competicion(const TVolGPS& v);
TColorVariableParams*& color_variable(TVolGPS& v);
// The const applies to the pointer, not to what it points at: through a const track the object can
// still be changed, but not replaced. Setting the pointer through the other overload deletes
// nothing. The same holds for movil and ruta_olc.
TColorVariableParams* const& color_variable(const TVolGPS& v);
TColorIG& color_vol(TVolGPS& v);
TColorIG const& color_vol(const TVolGPS& v);
DString& descripcion(TVolGPS& v);
DString const& descripcion(const TVolGPS& v);
DString& despegue(TVolGPS& v);
DString const& despegue(const TVolGPS& v);
float& distancia_total(TVolGPS& v);
float const& distancia_total(const TVolGPS& v);
int32_t& duracion_descarga_ms(TVolGPS& v);
int32_t const& duracion_descarga_ms(const TVolGPS& v);
double& energia(TVolGPS& v);
double const& energia(const TVolGPS& v);
DString& firma_ajena(TVolGPS& v);
DString const& firma_ajena(const TVolGPS& v);
bool& flag_reserva2(TVolGPS& v);
bool const& flag_reserva2(const TVolGPS& v);
// An atomic can't be copied, so bind the result to a reference or load its value. A single |= or
// &= is one atomic step; a separate load and store could lose a bit set in between.
std::atomic<uint8_t>& flags(TVolGPS& v);
std::atomic<uint8_t> const& flags(const TVolGPS& v);
bool& hora_local_propia(TVolGPS& v);
bool const& hora_local_propia(const TVolGPS& v);
DString& id_logger(TVolGPS& v);
DString const& id_logger(const TVolGPS& v);
DString& id_planeador(TVolGPS& v);
DString const& id_planeador(const TVolGPS& v);
uint16_t& indice_gps(TVolGPS& v);
uint16_t const& indice_gps(const TVolGPS& v);
bool& mantiene_distancias(TVolGPS& v);
bool const& mantiene_distancias(const TVolGPS& v);
DString& modelo_gps(TVolGPS& v);
DString const& modelo_gps(const TVolGPS& v);
TMovilMovingMap*& movil(TVolGPS& v);
TMovilMovingMap* const& movil(const TVolGPS& v);
TStringNomFitx& nombre(TVolGPS& v);
TStringNomFitx const& nombre(const TVolGPS& v);
DString& nombre_corto(TVolGPS& v);
DString const& nombre_corto(const TVolGPS& v);
DString& nombre_gps(TVolGPS& v);
DString const& nombre_gps(const TVolGPS& v);
int32_t& num_vuelo_libro(TVolGPS& v);
int32_t const& num_vuelo_libro(const TVolGPS& v);
DString& piloto(TVolGPS& v);
DString const& piloto(const TVolGPS& v);
// Gives the container itself, so changes made through it bypass Anyade_Punto and Elimina_Punto and
// whatever those update.
VectorQ<TPuntVol>& puntos(TVolGPS& v);
VectorQ<TPuntVol> const& puntos(const TVolGPS& v);
std::atomic<bool>& recalcular(TVolGPS& v);
std::atomic<bool> const& recalcular(const TVolGPS& v);
TRuta*& ruta_olc(TVolGPS& v);
TRuta* const& ruta_olc(const TVolGPS& v);
DString& serie_gps(TVolGPS& v);
DString const& serie_gps(const TVolGPS& v);
bool& sin_fecha(TVolGPS& v);
bool const& sin_fecha(const TVolGPS& v);
bool& sin_tiempos(TVolGPS& v);
bool const& sin_tiempos(const TVolGPS& v);
DString& tipo_planeador(TVolGPS& v);
DString const& tipo_planeador(const TVolGPS& v);
bool& track_vivo(TVolGPS& v);
bool const& track_vivo(const TVolGPS& v);
int32_t& ultimo_punto_pintado(TVolGPS& v);
int32_t const& ultimo_punto_pintado(const TVolGPS& v);
float& vario_max_guardado(TVolGPS& v);
float const& vario_max_guardado(const TVolGPS& v);
float& vario_min_guardado(TVolGPS& v);
float const& vario_min_guardado(const TVolGPS& v);
// Differs only in case from Vuelo_Firmado above: this one is the stored field, that one calls the
// member.
bool& vuelo_firmado(TVolGPS& v);
bool const& vuelo_firmado(const TVolGPS& v);

}  // namespace volgps_prueba
