#include "MotorVarno/documento/gpx.h"

#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps.h"

namespace {
const char* const kNamespaceGPX = "http://www.topografix.com/GPX/1/1";
const char* const kNamespaceTPX = "http://www.garmin.com/xmlschemas/TrackPointExtension/v1";

void Guarda_Punto(TItemXML& trkseg, TPuntVol& p) { p.Guarda_XML(trkseg, 0, 0); }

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
