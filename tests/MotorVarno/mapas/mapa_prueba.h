#pragma once
// Small calibrated maps written as IMP files for the map tests, and the file-kind service the
// layers of multi-layer maps are made by.
#include <gtest/gtest.h>

#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"
#include "support/PlugInsImagen.h"

namespace mapa_prueba {

// A small real picture file (a few grey pixels) of the kind its extension names.
inline bool Escribe_Imagen(const std::string& fichero) {
  varno_test::Carga_PlugIns_Imagen();
  TDibIGformat d;
  if (!d.Crea(8, -6, 24, 0, nullptr, false)) return false;
  d.SetAllPixels(TColorIG(0x808080));
  DString e;
  return d.Guarda(fichero.c_str(), e, nullptr);
}

// A latitude/longitude map of a 400 x 300 picture named imagen (relative to the IMP file),
// three points lado degrees apart from (lon, lat); the picture file is created (a small real
// picture: its size does not matter to the calibration). Answers the IMP text's error, empty
// when written.
inline std::string Escribe_IMP(const std::string& imp, const std::string& imagen, double lon, double lat,
                               bool crea_imagen = true, double lado = 0.1) {
  Registro_Iniciado();
  TMapa m(nullptr);
  m.Proyeccion.Set_Proyeccion(PROY_LATLON);
  m.Datum = 0;
  std::string carpeta = imp.substr(0, imp.rfind('/'));
  m.Bitmap = (carpeta + "/" + imagen).c_str();
  if (crea_imagen && !Escribe_Imagen(carpeta + "/" + imagen)) return "cannot write " + imagen;
  m.BitmapWidth = 400;
  m.BitmapHeight = 300;
  m.Puntos.Vacia(true);
  const double px[3][2] = {{0, 0}, {400, 0}, {0, 300}};
  const double dd[3][2] = {{0, lado}, {lado, lado}, {0, 0}};
  for (int i = 0; i < 3; i++) {
    TPuntoUnion* p = new TPuntoUnion;
    p->x = (float)px[i][0];
    p->y = (float)px[i][1];
    p->coordenadas = TPuntoGrados(lon + dd[i][0], lat + dd[i][1]);
    m.Puntos.Anyade(*p);
  }
  DString e;
  if (!m.Calcula_Proyecciones_Calibracion(e) || !m.Crea_Matriz()) return std::string("fit ") + e.c_str();
  if (!m.GravateComo_IMP2(TStringNomFitx(imp.c_str()), e)) return e.c_str();
  return "";
}

inline int Tipo_Por_Extension(const TStringNomFitx& f, int, int) {
  if (f.es_extension("imp") || f.es_extension("map") || f.es_extension("hmap")) return TIPO_OBJ_MAPA;
  if (f.es_extension("trk")) return TIPO_OBJ_TRACK;
  return -1;
}

// Binds the file-kind service for the life of the object.
struct ServicioTipos {
  TServiciosArchivos s{Tipo_Por_Extension, nullptr, nullptr, nullptr};
  ServicioTipos() { Enlaza_Servicios_Archivos(&s); }
  ~ServicioTipos() { Enlaza_Servicios_Archivos(nullptr); }
};

}  // namespace mapa_prueba
