// Element kind by extension. The order of the tests carries meaning: "TXT" is a map
// calibration unless a hint says track or waypoints, and plug-in map formats are asked before
// the built-in waypoint, route and track lists.
#include "MotorVarno/documento/extensiones.h"

#include <cctype>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/balizas/balizas_formatos_tabla.h"
#include "MotorVarno/balizas/ruta_formatos_tabla.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"

namespace {

bool En(const DString& ext, std::initializer_list<const char*> lista) {
  for (const char* e : lista)
    if (std::strcmp(ext.c_str(), e) == 0) return true;
  return false;
}

DString Extension_Mayusculas(const TStringNomFitx& nombre) {
  DString ext = nombre.extension();
  if (ext.Es_Null()) ext = "";
  ext.A_Mayusculas();
  return ext;
}

}  // namespace

bool EsExtension_Waypoints(const TStringNomFitx& nombre, const DString& ext) {
  const TFormatoWpt* f = Formato_Wpt(ext.c_str());
  return (f && f->reclama) || ListaMapasPlugIn.EsFicheroWpts(nombre);
}

bool EsExtension_Track(const TStringNomFitx& nombre, const DString& ext) {
  const TFormatoTrack* f = Formato_Track(ext.c_str());
  return (f && f->reclama) || ListaMapasPlugIn.EsFicheroTrack(nombre);
}

bool EsExtension_Ruta(const DString& ext) {
  const TFormatoRuta* f = Formato_Ruta(ext.c_str());
  return f && f->reclama;
}

namespace {
// A world file beside the picture, by the names GIS programs give them, in either case.
bool Tiene_Mundo(const TStringNomFitx& imagen, const DString& ext) {
  struct TPar {
    const char* imagen;
    const char* mundos[3];
  };
  static const TPar pares[] = {{"PNG", {"pgw", "pngw", "wld"}}, {"JPG", {"jgw", "jpgw", "wld"}},
                               {"JPEG", {"jgw", "jpgw", "wld"}}, {"GIF", {"gfw", "wld", nullptr}},
                               {"BMP", {"bpw", "wld", nullptr}}, {"TIFF", {"tfw", "tifw", "wld"}}};
  for (const TPar& p : pares) {
    if (ext != p.imagen) continue;
    for (const char* m : p.mundos) {
      if (!m) continue;
      for (int mayus = 0; mayus < 2; mayus++) {
        std::string e = m;
        if (mayus)
          for (char& c : e) c = (char)std::toupper((unsigned char)c);
        TStringNomFitx f(imagen);
        f.Cambia_Ext(e.c_str());
        if (TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) return true;
      }
    }
  }
  return false;
}
}  // namespace

int TipoExtension(const TStringNomFitx& nombre, int tipo, int tipo_archivo) {
  const DString ext = Extension_Mayusculas(nombre);
  // A name without extension is claimed by nobody, plug-ins included.
  if (ext.strlen() == 0) return -1;
  if ((tipo_archivo == 0 || tipo == 0) && EsExtension_Track(nombre, ext)) return 0;
  if ((tipo_archivo == 4 || tipo == 3) && EsExtension_Waypoints(nombre, ext)) return 3;
  if (En(ext, {"IMP", "MAP", "TIF", "ECW", "MPV", "MPR", "SID", "KAP", "GEO", "DBX", "MPVF", "RMAP", "JP2",
               "HMAP", "GML", "VMAP", "RTMAP", "TXT", "SHP"}))
    return 8;
  // Pictures with a world file beside them open as calibrated maps, and so do the world files
  // themselves; a plain picture is no map.
  if (En(ext, {"TFW", "TIFW", "JGW", "JPGW", "PGW", "PNGW", "GFW", "WLD", "BPW"})) return 8;
  if (En(ext, {"PNG", "JPG", "JPEG", "GIF", "BMP", "TIFF"}) && Tiene_Mundo(nombre, ext)) return 8;
  if (ListaMapasPlugIn.Busca_PlugIn(PLUGIN_MAPA, nombre) >= 0 || ListaMapasPlugIn.EsFicheroVectImport(nombre) ||
      ListaMapasPlugIn.Busca_PlugIn(PLUGIN_VECT_FAST, nombre) >= 0)
    return 8;
  if (EsExtension_Waypoints(nombre, ext)) return 3;
  if (EsExtension_Ruta(ext)) return 1;
  if (En(ext, {"PRF", "CJT"})) return 19;
  if (En(ext, {"GPX", "KMZ", "KML"})) return 49;
  if (EsExtension_Track(nombre, ext)) return 0;
  if (ext == "ZNA") return 10;
  if (En(ext, {"3DR", "HDR", "DAT", "CDEM"}) || ListaMapasPlugIn.Busca_PlugIn(PLUGIN_DEMF, nombre) >= 0 ||
      ListaMapasPlugIn.Busca_PlugIn(PLUGIN_DEMP, nombre) >= 0)
    return 6;
  if (En(ext, {"AVI", "WMV", "MPG", "MPEG", "ASF", "VOB", "3GP", "MOV", "MP4", "OGV"})) return 37;
  if (En(ext, {"WAV", "WMA", "MP3", "OGG"})) return 65;
  if (ext == "FGRP") return 35;
  if (ext == "POL") return 13;
  if (ext == "WRL") return 45;
  if (ext == "RDS") return 46;
  if (ext == "QVS") return 58;
  if (En(ext, {"CREATOR", "TA_CREATOR", "NQ_CREATOR", "CREATORB", "TA_CREATORB", "NQ_CREATORB", "CREATORX",
               "TA_CREATORE", "CNIG_CREATOR", "MAP_CONVERSOR"}))
    return 62;
  if (ext == "QUALITY") return 63;
  return -1;
}
