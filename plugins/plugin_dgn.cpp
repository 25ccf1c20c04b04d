// The DGN drawing plug-in: DGN v7 design files read as vector maps through the OGR DGN driver
// of the system's GDAL, nothing else of GDAL.
//
// Each element becomes an entity: lines and shapes with their points in the drawing's master
// units (the host's calibration gives their projection), text elements become named points.
// An element's layer is its DGN level plus 64 times its colour index, so an element of colour
// 0 is on the layer numbered as its level, and the other colours reach the numbers above 63.
// In a 3D drawing a line carries the height of its first point as its elevation. DGN v8
// drawings are refused with a text: the system's GDAL has no reader for them.
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plugins/plugin_comun.h"

namespace {

using varno_plugin::Error;

// Points of one part past this are refused: no drawing element holds as many.
constexpr int kMaxPuntosDgn = 1 << 22;

struct TDibujoDgn {
  GDALDatasetH ds = nullptr;
  ~TDibujoDgn() {
    if (ds) GDALClose(ds);
  }
};

varno_plugin::TRegistro<TDibujoDgn>& Dibujos() {
  static varno_plugin::TRegistro<TDibujoDgn> r;
  return r;
}

void Registra_Dgn() {
  static std::once_flag una;
  std::call_once(una, [] {
    // Only the DGN driver: no other format GDAL knows is ever tried on a file given here.
    if (!GDALGetDriverByName("DGN")) GDALAllRegister();
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

// The first bytes of a compound document: how DGN v8 drawings begin.
bool Es_Dgn_V8(const char* fichero) {
  FILE* f = std::fopen(fichero, "rb");
  if (!f) return false;
  unsigned char b[8] = {0};
  const size_t n = std::fread(b, 1, sizeof b, f);
  std::fclose(f);
  static const unsigned char ole[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  return n == sizeof b && std::memcmp(b, ole, sizeof b) == 0;
}

struct TEnvioDgn {
  TReadVectorMapPlugIn* r = nullptr;
  TStringPlugIn* error = nullptr;
  int capa = 0;
  std::string nombre;
  bool cota = false;
  double z0 = 0;
};

// One point list as an entity of the given type (0 line, 1 polygon, 3 point); rings after the
// first are islands. False when the host refused it or a part is too large.
bool Envia_Partes(TEnvioDgn& e, int tipo, const std::vector<OGRGeometryH>& partes) {
  TLineAttributesPlugIn a;
  a.ruta_byte = a.ruta_byte2 = 0;
  for (int j = 0; j < 10; j++) a.ruta_ints[j] = 0;
  a.ruta_extremos[0] = a.ruta_extremos[1] = -1;
  for (int j = 0; j < 4; j++) a.ruta_numeros[j] = -1;
  a.tipo = tipo;
  a.capa = e.capa;
  a.nombre = e.nombre.empty() ? nullptr : e.nombre.c_str();
  if (e.cota && tipo != 3) a.limite1 = (float)e.z0;
  int total = 0;
  for (OGRGeometryH g : partes) total += OGR_G_GetPointCount(g);
  if (total <= 0) return true;
  if (total > kMaxPuntosDgn) {
    Error(e.error, "Error: a DGN element with too many points");
    return false;
  }
  a.reserva_puntos = total;
  const int32_t entidad = e.r->NuevaLinea(e.r, &a);
  if (entidad < 0) return true;  // the host keeps no such entity
  int enviados = 0;
  for (size_t k = 0; k < partes.size(); k++) {
    OGRGeometryH g = partes[k];
    const int n = OGR_G_GetPointCount(g);
    if (k > 0 && e.r->NuevaIsla) e.r->NuevaIsla(e.r, entidad);
    for (int i = 0; i < n; i++) {
      TVectorPointPlugIn p;
      p.x = OGR_G_GetX(g, i);
      p.y = OGR_G_GetY(g, i);
      p.z = OGR_G_GetZ(g, i);
      e.r->NuevoPunto(e.r, entidad, &p, ++enviados == total);
    }
  }
  return true;
}

// A geometry and every part of it, collections taken apart.
bool Envia_Geometria(TEnvioDgn& e, OGRGeometryH g, int profundidad) {
  if (!g || profundidad > 8) return true;
  switch (wkbFlatten(OGR_G_GetGeometryType(g))) {
    case wkbPoint:
      return Envia_Partes(e, 3, {g});
    case wkbLineString:
      if (OGR_G_GetPointCount(g) > 0) e.z0 = OGR_G_GetZ(g, 0);
      return Envia_Partes(e, 0, {g});
    case wkbPolygon: {
      std::vector<OGRGeometryH> anillos;
      for (int i = 0; i < OGR_G_GetGeometryCount(g); i++) anillos.push_back(OGR_G_GetGeometryRef(g, i));
      if (!anillos.empty() && OGR_G_GetPointCount(anillos[0]) > 0) e.z0 = OGR_G_GetZ(anillos[0], 0);
      return Envia_Partes(e, 1, anillos);
    }
    default:
      for (int i = 0; i < OGR_G_GetGeometryCount(g); i++)
        if (!Envia_Geometria(e, OGR_G_GetGeometryRef(g, i), profundidad + 1)) return false;
      return true;
  }
}

int Campo_Entero(OGRFeatureH f, OGRFeatureDefnH d, const char* nombre) {
  const int i = OGR_FD_GetFieldIndex(d, nombre);
  return i >= 0 && OGR_F_IsFieldSetAndNotNull(f, i) ? OGR_F_GetFieldAsInteger(f, i) : 0;
}

bool Lee_Dgn(GDALDatasetH ds, TReadVectorMapPlugIn* r, TStringPlugIn* error, TMonitorProcessPlugIn_KK* monitor) {
  std::set<int> capas;
  for (int k = 0; k < GDALDatasetGetLayerCount(ds); k++) {
    OGRLayerH capa = GDALDatasetGetLayer(ds, k);
    if (!capa) continue;
    OGR_L_ResetReading(capa);
    OGRFeatureDefnH d = OGR_L_GetLayerDefn(capa);
    const int texto = OGR_FD_GetFieldIndex(d, "Text");
    OGRFeatureH f;
    int leidos = 0;
    while ((f = OGR_L_GetNextFeature(capa)) != nullptr) {
      std::unique_ptr<void, void (*)(void*)> suelta(f, [](void* x) { OGR_F_Destroy((OGRFeatureH)x); });
      if (monitor && ++leidos % 4096 == 0 && varno_plugin::Parar(monitor)) {
        Error(error, "STOP");
        return false;
      }
      OGRGeometryH g = OGR_F_GetGeometryRef(f);
      if (!g) continue;
      TEnvioDgn e;
      e.r = r;
      e.error = error;
      const int nivel = Campo_Entero(f, d, "Level");
      const int color = Campo_Entero(f, d, "ColorIndex");
      e.capa = (nivel & 63) + 64 * (color & 255);
      // Each layer is announced before its first entity, so the host keeps the numbers.
      if (r->NuevaCapa && capas.insert(e.capa).second) {
        TLineAttributesPlugIn a;
        a.capa = e.capa;
        const std::string nombre = "Level " + std::to_string(e.capa);
        a.nombre = nombre.c_str();
        r->NuevaCapa(r, &a);
      }
      e.cota = OGR_G_GetCoordinateDimension(g) == 3;
      if (texto >= 0 && OGR_F_IsFieldSetAndNotNull(f, texto)) e.nombre = OGR_F_GetFieldAsString(f, texto);
      if (!Envia_Geometria(e, g, 0)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" {

VARNO_PLUGIN_ENTRADAS_COMUNES("DGN v7 drawings 1.0")

const char* VarnoPlugIn_GetTipoArchivos(void) { return "6|DGN v7 drawing|dgn"; }

bool VarnoPlugIn_Open_Vector_Map(const char* fichero, TVectorMapPlugIn* mapa, TStringPlugIn* error) {
  if (!fichero || !mapa) {
    Error(error, "Error: bad vector map record");
    return false;
  }
  if (mapa->lectura != 1) {
    Error(error, "Error: DGN drawings are read only");
    return false;
  }
  if (Es_Dgn_V8(fichero)) {
    Error(error, std::string("Error: DGN v8 drawings cannot be read, only DGN v7: ") + fichero);
    return false;
  }
  Registra_Dgn();
  const char* const drivers[] = {"DGN", nullptr};
  GDALDatasetH ds = GDALOpenEx(fichero, GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr);
  if (!ds) {
    Error(error, std::string("Error: not a DGN v7 drawing: ") + fichero);
    return false;
  }
  auto d = std::make_shared<TDibujoDgn>();
  d->ds = ds;
  Dibujos().Pon(mapa, d);
  mapa->acceso_aleatorio = 0;
  return true;
}

bool VarnoPlugIn_Read_Vector_Map3(TVectorMapPlugIn* mapa, TReadVectorMapPlugIn* r, TStringPlugIn* error,
                                  TMonitorProcessPlugIn_KK* monitor) {
  std::shared_ptr<TDibujoDgn> d = Dibujos().Busca(mapa);
  if (!d || !r || r->size < (int32_t)sizeof(TReadVectorMapPlugIn) || !r->NuevaLinea || !r->NuevoPunto) {
    Error(error, "Error: DGN drawing not open");
    return false;
  }
  return Lee_Dgn(d->ds, r, error, monitor);
}

bool VarnoPlugIn_Close_Vector_Map(TVectorMapPlugIn* mapa, TStringPlugIn*) {
  Dibujos().Quita(mapa);
  return true;
}

}  // extern "C"
