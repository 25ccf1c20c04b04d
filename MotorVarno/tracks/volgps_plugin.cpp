// Tracks read through format plug-ins.
#include <cmath>

#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/tracks/volgps.h"

namespace {

// Runs once per point handed over, with the track travelling in contexto; false means the point
// was not added.
bool VarnoPCallbackNewPointTrk(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn* c, const TDataPointPlugIn* pt) {
  const TDataLoaderPlugIn& loader = *l;
  const TDataHeaderPlugIn& cabecera = *c;
  const TDataPointPlugIn& punto = *pt;
  TVolGPS* vuelo = static_cast<TVolGPS*>(loader.contexto);
  if (!vuelo) return false;
  // The header is read while the list is still empty, so a refused first point only makes the next
  // call copy it again. Null texts leave the track's own fields alone.
  if (vuelo->puntos.Numero() == 0) {
    if (cabecera.num_puntos > 0) vuelo->puntos.Num_Maximo(cabecera.num_puntos);
    if (cabecera.nombre) vuelo->nombre_corto = cabecera.nombre;
    if (cabecera.comentario) vuelo->descripcion = cabecera.comentario;
    if (cabecera.lugar) vuelo->despegue = cabecera.lugar;
  }
  // A point the plug-in got wrong never joins the track.
  if (!std::isfinite(punto.lon) || !std::isfinite(punto.lat) || std::fabs(punto.lat) > 90 ||
      std::fabs(punto.lon) > 360 || !std::isfinite(punto.tiempo))
    return false;
  TDataPointPlugIn r = punto;
  // A missing height does not cost the point its place: NaN becomes -9999, under the -999 limit
  // below which Guarda_NMEA takes a height as absent.
  if (!std::isfinite(r.altura)) r.altura = -9999;
  if (!std::isfinite(r.altura_baro)) r.altura_baro = -9999;
  TPuntVol* p = new TPuntVol(vuelo);
  if (!p->Lee_PlugIn(r)) {
    delete p;
    return false;
  }
  vuelo->Anyade_Punto(*p, -1, true);
  return true;
}

}  // namespace

bool TVolGPS::Lee_Track_PlugIn(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  // The context must be set before Lee_Track, since the callback refuses every point without it.
  TDataLoaderPlugIn loader;
  loader.contexto = this;
  loader.punto_callback = VarnoPCallbackNewPointTrk;
  DString texto;
  if (!ListaMapasPlugIn.Lee_Track(fichero, texto, error, loader)) return false;
  // A plug-in may answer with text instead of points; it is then parsed as IGC.
  if (texto.strlen() > 0 && !Set_IGC(texto, error, monitor)) return false;
  nombre = fichero;
  flags |= FLAG_ELEM_GUARDAR_COMO;
  return true;
}

bool TVolGPS::Lee_Fugawi_KK(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }

bool TVolGPS::Guarda_Export_Vectorial(const TStringNomFitx&, DString&, TMonitorProc*) { return false; }
