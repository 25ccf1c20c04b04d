// The reading dispatch of maps: the calibration reader chosen by the file's extension, then
// the same finishing for every map; and the search of a calibration beside a bare picture.
#include <cmath>
#include <cstring>
#include <memory>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"

namespace {

DString Formato_Desconocido(const TStringNomFitx& fichero) {
  DString e = Texto_Diccionario("Mapas", 24, "Unknown map file format:");
  e << " " << fichero.c_str();
  return e;
}

// A companion of the picture: the picture's name with another extension, found whatever the
// letter case of the file on disk.
bool Companero(const TStringNomFitx& imagen, const char* ext, TStringNomFitx& encontrado) {
  TStringNomFitx c(imagen);
  c.Cambia_Ext(ext);
  return Busca_Archivo_Sin_Caja(c, encontrado);
}

// The calibrated-map questions of the format plug-ins arrive with them; until then no plug-in
// declares a calibrated map.
bool PlugIn_Lee_Mapa(const TStringNomFitx& fichero) {
  return ListaMapasPlugIn.Busca_PlugIn(PLUGIN_MAPA, fichero) >= 0;
}

}  // namespace

bool TMapa::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  return LeeEx(fichero, error, monitor, false, nullptr);
}

bool TMapa::LeeEx(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, bool soloCalibracion,
                  const char* opciones) {
  // The outermost map joins the files being read; what it includes (its layers, its "File"
  // key, nested records) is entered where it is included, so a loop back is refused.
  std::unique_ptr<TLecturaSubmapa> guarda;
  if (TLecturaSubmapa::Profundidad() == 0) {
    guarda = std::make_unique<TLecturaSubmapa>(&fichero, error);
    if (!guarda->Ok()) return false;
  }
  try {
    ZonaUtil.Vacia();
    BitmapWidth = BitmapHeight = -1;
    bool ok = false;
    if (fichero.es_extension("IMP")) {
      ok = Lee_Chart_IMP(fichero, error, soloCalibracion, opciones);
      if (ok && !MapaVectorial && !soloCalibracion) ok = LeeImagen(false, error, monitor, opciones);
    } else if (PlugIn_Lee_Mapa(fichero)) {
      bool proyeccion = false;
      ok = Lee_Chart_PlugIn(fichero, error, proyeccion);
      if (!proyeccion) {
        error = Texto_Diccionario("Mapas", 76, "The projection of the map could not be read.");
        error << "\r\nmap=" << fichero.c_str();
        ok = false;
      }
    } else if (fichero.es_extension("MAP")) {
      ok = Lee_Chart_OZI(fichero, error);
    } else if (fichero.es_extension("HMAP")) {
      ok = Lee_Mapa_HMAP(fichero, error);
    } else if (!fichero.es_extension("RMAP") && !fichero.es_extension("RTMAP")) {
      if (fichero.es_extension("TOP50")) {
        error = "";
        return false;
      }
      const bool imagen = EsCalibracionCompanera(fichero) || ListaMapasPlugIn.Busca_PlugInRaster(fichero, false) >= 0;
      static const char* const vectoriales[] = {"MPV", "DBX", "TXT", "GML", "MPVF", "VMAP", "SHP", "MP"};
      bool vectorial = ListaMapasPlugIn.Busca_PlugIn(PLUGIN_VECT_FAST, fichero) >= 0;
      for (const char* e : vectoriales)
        if (fichero.es_extension(e)) vectorial = true;
      if (imagen) {
        // A picture: its calibration inside it (GeoTIFF keys) or in a world file beside it.
        ok = Lee_Imagen_Calibrada(fichero, error) && (soloCalibracion || LeeImagen(false, error, monitor, opciones));
      } else if (ListaMapasPlugIn.EsFicheroVectImport(fichero)) {
        TStringNomFitx imp(fichero), hallado;
        imp.Cambia_Ext("imp");
        if (Busca_Archivo_Sin_Caja(imp, hallado))
          ok = Lee_Chart_IMP(hallado, error, false, nullptr);
        else
          ok = Lee_Hdr_Chart_Vectorial(fichero, error, monitor);
      } else if (vectorial) {
        ok = Lee_Hdr_Chart_Vectorial(fichero, error, monitor);
        if (ok) {
          if (fichero.es_extension("MPV"))
            flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
          else
            flags |= FLAG_ELEM_GUARDAR_COMO;
        }
      } else {
        error = Formato_Desconocido(fichero);
        return false;
      }
    } else {
      // The own raster files carry their calibration inside.
      ok = Lee_Chart_RMAP(fichero, error, opciones);
    }
    if (!ok) return false;
    if (Crea_Matriz() || Bitmap.strlen() == 0) {
      if (ZonaUtil.Numero_Vertices() > 0 || ZonaUtil_BMP.Numero() > 0)
        ZonaUtil_a_Coords();
      else
        CreaPoligonoZonaUtil();
      Calculos_Mundiales();
      CalcTipoMapa();
      return true;
    }
    error = "Error creating transformation matrix for this map";
    return false;
  } catch (TXErrorVectoresDG& x) {
    error = "Varnoxis vector exception #";
    error << x.Codigo() << " opening " << fichero.c_str();
    RegistraComun(error.c_str(), true);
  } catch (DString& x) {
    error = x;
  } catch (const char* x) {
    error = x ? x : "";
  } catch (...) {
    error = "Varnoxis undefined exception ";
    error << " opening " << fichero.c_str();
    RegistraComun(error.c_str(), true);
  }
  return false;
}

bool TMapa::Busca_Calibraciones(const TStringNomFitx& imagen, DString& error, bool& conSdw) {
  TStringNomFitx companero;
  if (Companero(imagen, "sdw", companero) &&
      Lee_Calibracion_TFW(companero, error, BitmapWidth, BitmapHeight)) {
    Bitmap = imagen;
    if (imagen.es_extension("sdw")) Bitmap.Cambia_Ext("sid");
    return true;
  }
  int ancho = -1, alto = -1, bits = 24;
  if (!TDibIGformat::Lee_Cabecera_File(imagen.c_str(), ancho, alto, bits)) ancho = alto = -1;
  conSdw = false;
  struct TMundo {
    const char* ext;
    const char* imagen;
  };
  static const TMundo mundos[] = {{"tfw", "tif"},  {"tifw", "tif"}, {"jgw", "jpg"}, {"BPW", "BMP"},
                                  {"jpgw", "jpg"}, {"rsw", "rs"},   {"pgw", "png"}, {"pngw", "png"},
                                  {"gfw", "gif"},  {"wld", "png"}};
  for (const TMundo& m : mundos) {
    if (!Companero(imagen, m.ext, companero)) continue;
    if (!Lee_Calibracion_TFW(companero, error, ancho, alto)) continue;
    Bitmap = imagen;
    if (imagen.es_extension(m.ext)) {
      TStringNomFitx pic(imagen), hallado;
      pic.Cambia_Ext(m.imagen);
      Bitmap = Busca_Archivo_Sin_Caja(pic, hallado) ? hallado : pic;
    }
    return true;
  }
  if (Companero(imagen, "INF", companero) && Lee_Calibracion_APRS(companero, error)) {
    Bitmap = imagen;
    return true;
  }
  if (PlugIn_Lee_Mapa(imagen)) {
    bool proyeccion = false;
    if (Lee_Chart_PlugIn(imagen, error, proyeccion)) return true;
  }
  error = Texto_Diccionario("Mapas", 56, "No calibration was found for this picture.");
  return false;
}

bool TMapa::Lee_Chart_PlugIn(const TStringNomFitx& fichero, DString& error, bool& proyeccionLeida) {
  // The picture's plug-in hands its calibration over as map text (a GeoTIFF's keys).
  proyeccionLeida = false;
  DString texto;
  if (!ListaMapasPlugIn.GetCalibracionMapa(fichero, texto, error)) return false;
  if (!Lee_Chart_IMP2_str(fichero, texto, error, proyeccionLeida)) return false;
  Bitmap = fichero;
  nombre = fichero;
  return true;
}

bool TMapa::Lee_Imagen_Calibrada(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  DString e_plugin;
  bool proyeccion = false;
  if (Lee_Chart_PlugIn(fichero, e_plugin, proyeccion)) {
    // Points in degrees or UTM, the datum read: the text names no projection of its own.
    if (!proyeccion && Proyeccion.Es_NULL()) Proyeccion.Set_Proyeccion(PROY_LATLON);
    return true;
  }
  bool sdw = false;
  DString e_mundo;
  if (!Busca_Calibraciones(fichero, e_mundo, sdw)) {
    error = Texto_Diccionario("Mapas", 56, "No calibration was found for this picture.");
    error << " " << fichero.c_str();
    if (e_plugin.strlen() > 0 && ListaMapasPlugIn.Busca_PlugIn(PLUGIN_RASTER, fichero) >= 0 &&
        fichero.es_extension("TIF"))
      error << "\r\n" << e_plugin.c_str();
    return false;
  }
  // The world file's numbers are in the system its ".prj" names; without one, numbers that
  // fit degrees are WGS 84 longitudes and latitudes.
  DString e_prj;
  if (!Lee_Mapa_Prj(fichero, e_prj)) {
    bool grados = Puntos.Numero() > 0;
    for (int i = 0; i < Puntos.Numero(); i++)
      if (Puntos.Existe(i))
        grados = grados && std::fabs(Puntos[i].proyectado.x) <= 360 && std::fabs(Puntos[i].proyectado.y) <= 90;
    if (!grados) {
      error = e_prj;
      return false;
    }
    Proyeccion.Set_Proyeccion(PROY_LATLON);
    const int wgs84 = Datums.Obten_Datum_Str("WGS 84");
    Datum = wgs84 >= 0 ? wgs84 : 0;
  }
  if (Datum < 0) Datum = 0;
  if (!Calcula_Coordenadas_Calibracion(error)) return false;
  nombre = fichero;
  if (Bitmap.strlen() == 0) Bitmap = fichero;
  return true;
}

bool TMapa::EsCalibracionCompanera(const TStringNomFitx& fichero) {
  static const char* const mundos[] = {"tfw", "tifw", "jgw", "jpgw", "pgw", "pngw", "gfw", "wld", "sdw", "bpw"};
  for (const char* m : mundos)
    if (fichero.es_extension(m)) return true;
  return false;
}
