// Saving a map under a new name: the target's extension picks the writer (calibration files,
// the own raster format, a plain image, or the vector files of the map's vector data).
// Whatever fails, the file that was there before keeps its content.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/vectorial/mapa_vectorial.h"

using namespace chart_formatos;

namespace {

// Puts a finished temporary file in the target's place; the temporary is gone either way.
bool Sustituye(const TStringNomFitx& temporal, const TStringNomFitx& fichero, DString& error) {
  if (TFitxUtils::Move_File(temporal.c_str(), fichero.c_str())) return true;
  TFitxUtils::Delete_File(temporal.c_str());
  error = No_Escrito(fichero.c_str());
  return false;
}

// A number of the options text: the value after the key up to the next blank; 0 when missing.
double Valor_Opcion(const DString& opciones, const char* clave) {
  DString v = opciones.GetParam(clave, " ");
  return v.atof(false);
}

// Writes vector data in the format of the target's extension: the own MPV file, or through
// the loader of that format.
bool Guarda_Datos_Vectoriales(TMapaVectorialBase& datos, const TStringNomFitx& destino, DString& error,
                              TMonitorProc* monitor) {
  TMapaVectorial* v = dynamic_cast<TMapaVectorial*>(&datos);
  if (!v) return datos.GravateComo(destino, error, monitor, nullptr);
  if (destino.es_extension("mpv")) return v->Guarda_MPV(destino, error, monitor);
  if (v->loader && v->loader->fichero == destino) return v->GuardaTodo(destino, error, monitor);
  std::unique_ptr<TVectorMapLoader> l = Crea_VectorMapLoader(destino);
  if (!l) {
    error = "This map cannot be saved";
    return false;
  }
  return l->GravateComo(destino, error, monitor, v->cjto);
}

}  // namespace

bool TMapa::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, const char* formato) {
  if (MapaVectorial) return GravateComo_Vector(fichero, error, monitor, formato);
  return GravateComo_Raster(fichero, error, monitor, formato);
}

bool TMapa::GravateComo_Raster(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                               const char* opciones) {
  for (const char* e : {"tfw", "jgw", "pgw", "sdw"})
    if (fichero.es_extension(e)) return Gravate_TFW(fichero, error, monitor);
  if (fichero.es_extension("RMAP") || fichero.es_extension("RTMAP"))
    return GuardaComo_RMAP(fichero, error, monitor, -1, -1, opciones);
  if (fichero.es_extension("MAP")) return Gravate_MAP_ozi(fichero, error);
  if (fichero.es_extension("HMAP")) return Gravate_HMAP(fichero, error, monitor);
  if (fichero.es_extension("JPG") || fichero.es_extension("PNG") || fichero.es_extension("BMP") ||
      ListaMapasPlugIn.EsFicheroRaster(fichero, true))
    // "/compresion=" of the options gives a JPEG 2000 picture its ratio.
    return GuardaComo_DIB(fichero, error, monitor, Valor_Opcion(DString(opciones ? opciones : ""), "/compresion="));
  if (fichero.es_extension("IMP")) return GravateComo_IMP2(fichero, error);
  error = Texto("Mapas", 50, "The calibration file must have the extension IMP");
  return false;
}

bool TMapa::GuardaComo_DIB(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                           double compresion) {
  if (!Dib) {
    error = "Error saving map image: the map has no picture";
    return false;
  }
  // The writers (plug-ins among them) write straight into the name they get: they get a
  // temporary one, which takes the target's place only when whole.
  const TStringNomFitx temporal = Nombre_Temporal(fichero);
  bool ok;
  if (Dib->EsDinamico()) {
    // A picture read in zones is read whole at full size first.
    const int w = Dib->Width(), h = Dib->AbsHeight();
    TDibIGformat entera;
    TParamsSubTDib p;
    p.dib = &entera;
    p.monitor = monitor;
    p.MultiThread = false;
    TRectIG destino(0, 0, w, h), zona(0, 0, w, h);
    if (w <= 0 || h <= 0 || !Dib->Genera_SubTdib2(destino, zona, p) || entera.Width() <= 0) {
      error = p.error.strlen() > 0 ? p.error : DString("Error saving map image. The map could bee too big to save");
      return false;
    }
    ok = entera.Guarda(temporal.c_str(), error, monitor, compresion);
  } else {
    ok = Dib->Guarda(temporal.c_str(), error, monitor, compresion);
  }
  if (!ok) {
    TFitxUtils::Delete_File(temporal.c_str());
    if (error.strlen() == 0) error = No_Escrito(fichero.c_str());
    return false;
  }
  return Sustituye(temporal, fichero, error);
}

bool TMapa::GravateComo_Vector(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor,
                               const char* opciones) {
  if (fichero.es_extension("MPV")) {
    if (!VectorialEditable()) {
      error = "This map cannot be saved. ";
      return false;
    }
    // A rectangle given by "/lat1=" (the equator included) saves only the piece inside it.
    DString o(opciones ? opciones : "");
    std::unique_ptr<TMapaVectorial> trozo;
    if (std::strstr(o.c_str(), "/lat1=")) {
      const double lat1 = Valor_Opcion(o, "/lat1="), lat2 = Valor_Opcion(o, "/lat2=");
      const double lon1 = Valor_Opcion(o, "/lon1="), lon2 = Valor_Opcion(o, "/lon2=");
      TRectCoord r;
      r.Importa_LatLon84(std::min(lon1, lon2), std::min(lat1, lat2), std::max(lon1, lon2), std::max(lat1, lat2));
      trozo = std::make_unique<TMapaVectorial>(this);
      if (!trozo->CreaTrozo(*MapaVectorial, r, false, error, monitor)) return false;
    }
    TMapaVectorialBase* propio = MapaVectorial;
    TMapaVectorial* v = trozo ? trozo.get() : dynamic_cast<TMapaVectorial*>(propio);
    if (!v) {
      error = "This map cannot be saved. ";
      return false;
    }
    MapaVectorial = v;
    v->Crea_Rects(monitor);
    Set_Extremos_Mapa_Vectorial();
    bool ok = v->Guarda_MPV(fichero, error, monitor);
    MapaVectorial = propio;
    if (trozo) {
      // The map still holds all its data: it keeps its name and its own extent, so that a
      // later save cannot put the whole map into the piece's file.
      Set_Extremos_Mapa_Vectorial();
    } else if (ok) {
      nombre = fichero;
    }
    return ok;
  }
  if (fichero.es_extension("MPVF") || fichero.es_extension("VMAP")) {
    error = "Cannot save into MPVF";
    return false;
  }
  if (fichero.es_extension("DBX") || fichero.es_extension("TXT")) {
    error = "This map cannot be saved";
    return false;
  }
  const bool exportable = fichero.es_extension("imp") || fichero.es_extension("dxf") || fichero.es_extension("dwg") ||
                          ListaMapasPlugIn.EsFicheroVectImport(fichero);
  if (exportable && VectorMap.strlen() == 0) VectorMap = fichero;
  const bool vectorial = VectorMap.es_extension("mpv") || VectorMap.es_extension("dxf") ||
                         VectorMap.es_extension("dwg") || ListaMapasPlugIn.EsFicheroVectImport(VectorMap);
  if (vectorial && MapaVectorial && exportable) {
    const bool imp = fichero.es_extension("IMP");
    const bool otro = fichero != nombre;
    const TStringNomFitx antes = nombre;
    if (imp && !GravateComo_IMP2(fichero, error)) return false;
    if (MapaVectorial->Modificado() || otro) {
      // Beside a calibration file the vectors go to the file it names, never over it.
      TStringNomFitx destino = (otro && !imp) ? fichero : Pon_Path_Archivo_Mapa(VectorMap);
      if (!Guarda_Datos_Vectoriales(*MapaVectorial, destino, error, monitor)) {
        nombre = antes;
        return false;
      }
    }
    return true;
  }
  if (fichero.es_extension("IMP")) {
    GravateComo_IMP2(fichero, error);
    return false;
  }
  error = Texto("Mapas", 50, "The calibration file must have the extension IMP");
  return false;
}
