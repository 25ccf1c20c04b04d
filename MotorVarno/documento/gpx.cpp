#include "MotorVarno/documento/gpx.h"

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
const char* const kNamespaceGPX = "http://www.topografix.com/GPX/1/1";
const char* const kNamespaceTPX = "http://www.garmin.com/xmlschemas/TrackPointExtension/v1";

// A calendar time GPX can carry.
bool Tiempo_Valido(const TTemps& t) {
  return t.anyo >= 1900 && t.mes >= 1 && t.mes <= 12 && t.dia >= 1 && t.dia <= 31 &&
         t.hora >= 0 && t.hora <= 23 && t.minuto >= 0 && t.minuto <= 59 && t.segundos >= 0 &&
         t.segundos <= 60;
}

DString Grados(double g) {
  DString t;
  t.Dsprintf("%.6f", g);
  return t;
}

void Guarda_Punto(TItemXML& trkseg, TPuntVol& p) {
  TItemXML& pt = trkseg.NewItem("trkpt");
  pt.AddStr("lat", Grados(p.coord.Lat()).c_str(), true);
  pt.AddStr("lon", Grados(p.coord.Lon()).c_str(), true);
  DString ele;
  ele.Dsprintf("%.1f", (double)p.Altura());
  pt.AddStr("ele", ele.c_str(), false);
  if (p.Tiene_Tiempo()) {
    TTempsUTC t(p.tiempo);
    if (Tiempo_Valido(t)) pt.AddStr("time", Set_Temps_GPX(t).c_str(), false);
  }
  if (p.flags_punt.Satelites() >= 0) pt.AddInt("sat", p.flags_punt.Satelites(), false);
  if (p.pulso > 0 || p.cadencia > -0.5f) {
    TItemXML& ext = pt.NewItem("extensions").NewItem("gpxtpx:TrackPointExtension");
    if (p.pulso > 0) ext.AddInt("gpxtpx:hr", p.pulso, false);
    if (p.cadencia > -0.5f) ext.AddFloat("gpxtpx:cad", p.cadencia, 2, false);
  }
}

bool Tiene_Extensiones(TVolGPS& v) {
  for (int i = 0; i < v.NumeroPuntos(); i++)
    if (v[i].pulso > 0 || v[i].cadencia > -0.5f) return true;
  return false;
}

void Guarda_Track(TItemXML& gpx, TVolGPS& v) {
  TItemXML& trk = gpx.NewItem("trk");
  trk.AddStr("name", v.nombre.nom_fitx_sinext().c_str(), false);
  TItemXML& seg = trk.NewItem("trkseg");
  for (int i = 0; i < v.NumeroPuntos(); i++) Guarda_Punto(seg, v[i]);
}
}  // namespace

void Anyade_Items_GPX_Varno(TItemXML& gpx) {
  gpx.AddStr("xmlns", kNamespaceGPX, true);
  gpx.AddStr("creator", "Varnoxis", true);
  gpx.AddStr("version", "1.1", true);
  gpx.AddStr("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance", true);
  DString loc(kNamespaceGPX);
  loc << " http://www.topografix.com/GPX/1/1/gpx.xsd";
  gpx.AddStr("xsi:schemaLocation", loc.c_str(), true);
}

void TGestorGPXvarno::Forma_GPX(TItemXML& gpx, VectorP<TElementoGPS>& elementos) {
  gpx.nombre = "gpx";
  Anyade_Items_GPX_Varno(gpx);
  bool extensiones = false;
  for (int i = 0; i < elementos.Numero(); i++) {
    if (!elementos.Existe(i)) continue;
    TElementoGPS& e = elementos[i];
    // Kinds GPX cannot hold are left out without a word.
    if (e.Tipo() == TVolGPS::TIPO)
      if (TVolGPS* v = dynamic_cast<TVolGPS*>(&e)) {
        Guarda_Track(gpx, *v);
        extensiones = extensiones || Tiene_Extensiones(*v);
      }
  }
  // The heart-rate and cadence prefix is declared, so readers that check namespaces take
  // the file too.
  if (extensiones) gpx.AddStr("xmlns:gpxtpx", kNamespaceTPX, true);
}

bool TGestorGPXvarno::Guarda(const TStringNomFitx& fichero, VectorP<TElementoGPS>& elementos,
                             DString& error, TMonitorProc* monitor) {
  if (fichero.es_extension("gpx")) return Guarda_GPX(fichero, elementos, error, monitor);
  error = "Save: Command not implemented";
  return false;
}

bool TGestorGPXvarno::Guarda_GPX(const TStringNomFitx& fichero,
                                 VectorP<TElementoGPS>& elementos, DString& error,
                                 TMonitorProc* monitor) {
  TItemXML gpx("gpx");
  Forma_GPX(gpx, elementos);
  GuardaDeclaracion = true;
  return TGestorXML::Guarda(fichero, gpx, error, monitor);
}
