// A format plug-in for the tests, built in three forms:
//  - VarnoPlugIn_Test: reads tracks (.tpt) and waypoints (.twp) from small text files through the
//    host's loader, and writes vector drawings (DXF, DWG, SHP, DGN) as a text record of every
//    call it receives, with the records' size fields checked;
//  - VarnoPlugIn_TestIGC (PLUGIN_SOLO_TEXTO): answers tracks (.tig) as IGC text and waypoints
//    (.twt) as WPT text, both taken whole from the file;
//  - VarnoPlugIn_TestV3, VarnoPlugIn_TestV5 (PLUGIN_VERSION=3, 5): other interfaces, refused;
//  - VarnoPlugIn_TestSinZona (PLUGIN_RASTER_SIN_ZONA): a raster without its zone entry;
//    VarnoPlugIn_TestDEMp (PLUGIN_SOLO_DEMP): the same entries declaring only a DEM picture;
//  - VarnoPlugIn_TestDEMf (PLUGIN_DEMF): the same entries declaring only a DEM file (.tdm);
//  - VarnoPlugIn_Test7 (PLUGIN_SIETE): seven pieces of types, a writable raster and a track;
//  - VarnoPlugIn_TestMarca (PLUGIN_MARCA): creates the file $VARNO_MARCA_PLUGIN as soon as it
//    is opened, before any entry is called.
// The first one also speaks the protocol PROTO1 over the host's port: "VER" answered with one
// line, real-time sentences (every query first answers "no sentence yet"), the track list
// ("LST"), track, waypoint and route downloads ("TRK", "WPT", "RTE") answered with lines up to
// "END", and uploads of the three kinds.
// Input lines: "H name|comment|site|count", "P lon lat alt baro time", "W lon lat alt
// name|description|symbol|radius", and the faults "B nan", "B size", "B header", "B loader",
// "B throw", "F message" (fails with that text).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/mapas/datos_plugin.h"

namespace {

#if defined(PLUGIN_SOLO_TEXTO) || defined(PLUGIN_DEMF)
std::string Lee_Fichero(const char* nombre) {
  std::ifstream f(nombre, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}
#endif
#ifndef PLUGIN_SOLO_TEXTO
std::vector<std::string> Separa(const std::string& s, char c) {
  std::vector<std::string> r;
  std::string t;
  std::istringstream in(s);
  while (std::getline(in, t, c)) r.push_back(t);
  return r;
}
#endif

void Error(TStringPlugIn* e, const char* t) {
  if (e && e->Set) e->Set(e, t);
}

#ifndef PLUGIN_SOLO_TEXTO
bool Lee_Puntos(const char* nombre, TDataLoaderPlugIn* loader, TStringPlugIn* error, bool wpts) {
  if (!loader || loader->size < (int32_t)sizeof(TDataLoaderPlugIn) || !loader->punto_callback) {
    Error(error, "bad loader");
    return false;
  }
  std::ifstream f(nombre);
  if (!f) {
    Error(error, "cannot open");
    return false;
  }
  std::string linea;
  TDataHeaderPlugIn h;
  std::string textos[3];
  while (std::getline(f, linea)) {
    if (linea.size() < 2) continue;
    const std::string resto = linea.substr(2);
    TDataPointPlugIn p;
    switch (linea[0]) {
      case 'H': {
        std::vector<std::string> c = Separa(resto, '|');
        c.resize(4);
        for (int i = 0; i < 3; i++) textos[i] = c[i];
        h.nombre = textos[0].c_str();
        h.comentario = textos[1].c_str();
        h.lugar = textos[2].c_str();
        h.num_puntos = std::atoi(c[3].c_str());
        break;
      }
      case 'P': {
        std::sscanf(resto.c_str(), "%lf %lf %lf %lf %lf", &p.lon, &p.lat, &p.altura, &p.altura_baro, &p.tiempo);
        loader->punto_callback(loader, &h, &p);
        break;
      }
      case 'W': {
        char cola[512] = "";
        std::sscanf(resto.c_str(), "%lf %lf %lf %511[^\n]", &p.lon, &p.lat, &p.altura, cola);
        std::vector<std::string> c = Separa(cola, '|');
        c.resize(4);
        p.nombre = c[0].c_str();
        p.descripcion = c[1].c_str();
        p.simbolo = c[2].c_str();
        p.radio = std::atoi(c[3].c_str());
        h.num_puntos = 0;
        loader->punto_callback(loader, &h, &p);
        break;
      }
      case 'B': {
        p.lon = 1;
        p.lat = 1;
        if (resto == "nan") {
          p.lat = NAN;
          loader->punto_callback(loader, &h, &p);
        } else if (resto == "size") {
          p.size = 8;
          loader->punto_callback(loader, &h, &p);
        } else if (resto == "header") {
          TDataHeaderPlugIn corta;
          corta.size = 12;
          loader->punto_callback(loader, &corta, &p);
        } else if (resto == "loader") {
          TDataLoaderPlugIn otro = *loader;
          loader->punto_callback(&otro, &h, &p);
        } else if (resto == "throw") {
          throw 42;
        }
        break;
      }
      case 'F':
        Error(error, resto.c_str());
        return false;
    }
  }
  (void)wpts;
  return true;
}
#endif

// The drawing being written: its file and whether every record came with our sizes.
struct TMapaPrueba {
  FILE* f = nullptr;
};

// The record has no room for the plug-in's own data: maps are found by their record.
std::map<TVectorMapPlugIn*, TMapaPrueba*>& Mapas() {
  static std::map<TVectorMapPlugIn*, TMapaPrueba*> m;
  return m;
}

}  // namespace

extern "C" {

#ifdef PLUGIN_MARCA
__attribute__((constructor)) static void Marca() {
  if (const char* m = std::getenv("VARNO_MARCA_PLUGIN"))
    if (FILE* f = std::fopen(m, "w")) std::fclose(f);
}
#endif

int VarnoPlugIn_Version() {
#ifdef PLUGIN_VERSION
  return PLUGIN_VERSION;
#else
  return 4;
#endif
}

const char* VarnoPlugIn_VersionStr() { return "test 1.0"; }

bool VarnoPlugIn_Init(void** datos) {
  static int propio;
  *datos = &propio;
  return true;
}

void VarnoPlugIn_Close() {}

const char* VarnoPlugIn_GetTipoArchivos() {
#if defined(PLUGIN_RASTER_SIN_ZONA)
  return "1|Zoneless raster|rsz";
#elif defined(PLUGIN_SOLO_DEMP)
  return "12|Zoneless DEM picture|dpz";
#elif defined(PLUGIN_SIETE)
  return "1001|Tiff raster|tif|8|Log track|log|lone";
#elif defined(PLUGIN_DEMF)
  return "3|Test DEM file|tdm";
#elif defined(PLUGIN_SOLO_TEXTO)
  return "8|Test IGC track|tig|9|Test WPT text|twt";
#else
  // A DEM picture and a protocol only to check how codes read; the last piece is no triple.
  return "8|Test track|tpt|9|Test waypoints|twp|6|CAD drawing|DXF|6|CAD drawing|DWG|6|Shape file|SHP|"
         "6|Design file|DGN|1012|DEM picture|dmp|2010|GPS protocol|PROTO1|lone";
#endif
}

#if defined(PLUGIN_RASTER_SIN_ZONA) || defined(PLUGIN_SOLO_DEMP) || defined(PLUGIN_SIETE)
bool VarnoPlugIn_Abre_Raster(const char*, TDatosDibPlugIn*, TStringPlugIn*) { return false; }
void VarnoPlugIn_Cierra_Raster(TDatosDibPlugIn*) {}
#endif
#ifdef PLUGIN_SIETE
int32_t VarnoPlugIn_Abre_Zona(TDatosDibPlugIn*, int32_t, int32_t, int32_t, int32_t, int32_t*, int32_t*,
                              TDatosZonaPlugIn*, TStringPlugIn*, TMonitorProcessPlugIn_KK*) {
  return 0;
}
#endif

#ifdef PLUGIN_DEMF
// A file "header%%\nprojection%%\nheights": the texts as they are, the heights as numbers
// in a block of the host's allocator ("malloc" among them: a block the host never handed out).
bool VarnoPlugIn_Lee_DEM(const char* nombre, TDemPlugIn* dem, TStringPlugIn* error, TMonitorProcessPlugIn_KK*,
                         bool con_datos) {
  const std::string t = Lee_Fichero(nombre);
  const size_t a = t.find("%%\n");
  const size_t b = a == std::string::npos ? a : t.find("%%\n", a + 3);
  if (b == std::string::npos || dem->datos) {
    Error(error, "not a test DEM");
    return false;
  }
  dem->cabecera->Set(dem->cabecera, t.substr(0, a).c_str());
  dem->proyeccion->Set(dem->proyeccion, t.substr(a + 3, b - a - 3).c_str());
  if (!con_datos) return true;
  std::istringstream in(t.substr(b + 3));
  std::vector<int16_t> h;
  std::string w;
  bool propio = false;
  while (in >> w) {
    if (w == "malloc") propio = true;
    else h.push_back((int16_t)std::atoi(w.c_str()));
  }
  const int32_t n = (int32_t)(h.size() * sizeof(int16_t));
  void* p = propio ? std::malloc((size_t)n) : dem->Reserva(n);
  if (!p) {
    Error(error, "no block for the heights");
    return false;
  }
  std::memcpy(p, h.data(), (size_t)n);  // little-endian, as the header says
  dem->datos = p;
  return true;
}
#endif

#ifdef PLUGIN_SOLO_TEXTO
bool VarnoPlugIn_Read_Track(const char* nombre, TStringPlugIn* texto, TStringPlugIn* error) {
  std::string t = Lee_Fichero(nombre);
  if (t.empty()) {
    Error(error, "empty track");
    return false;
  }
  texto->Set(texto, t.c_str());
  return true;
}

bool VarnoPlugIn_Read_Wpts(const char* nombre, TStringPlugIn* texto, TStringPlugIn* error) {
  std::string t = Lee_Fichero(nombre);
  texto->Set(texto, t.c_str());
  return true;
}
#else
bool VarnoPlugIn_Read_Data(const char* nombre, TDataLoaderPlugIn* loader, TStringPlugIn* error) {
  return Lee_Puntos(nombre, loader, error, false);
}

// Never called while Read_Data is there: its track would differ.
bool VarnoPlugIn_Read_Track(const char*, TStringPlugIn* texto, TStringPlugIn*) {
  texto->Set(texto, "AXXX\r\nB1200004500000N00600000EA0010000100\r\n");
  return true;
}

bool VarnoPlugIn_Open_Vector_Map(const char* nombre, TVectorMapPlugIn* mapa, TStringPlugIn* error) {
  if (!mapa || mapa->size != (int32_t)sizeof(TVectorMapPlugIn)) {
    Error(error, "bad map record");
    return false;
  }
  TMapaPrueba* m = new TMapaPrueba;
  m->f = std::fopen(nombre, "w");
  if (!m->f) {
    delete m;
    Error(error, "cannot create");
    return false;
  }
  std::fprintf(m->f, "OPEN read=%d write=%d,%d\n", mapa->lectura, mapa->escritura1, mapa->escritura2);
  Mapas()[mapa] = m;
  return true;
}

bool VarnoPlugIn_Add_Layer(TVectorMapPlugIn* mapa, TLineAttributesPlugIn* a, TStringPlugIn*) {
  TMapaPrueba* m = Mapas()[mapa];
  std::fprintf(m->f, "LAYER id=%d name=%s size=%s\n", a->capa, a->nombre ? a->nombre : "",
               a->size == (int32_t)sizeof(TLineAttributesPlugIn) ? "ok" : "bad");
  return true;
}

bool VarnoPlugIn_Add_Poliline_Vector_Map(TVectorMapPlugIn* mapa, TLineAttributesPlugIn* a, int n,
                                         TVectorPointPlugIn* puntos, TStringPlugIn* error) {
  TMapaPrueba* m = Mapas()[mapa];
  if (a->nombre && std::strcmp(a->nombre, "FAIL") == 0) {
    Error(error, "refused entity");
    return false;
  }
  bool tamanyos = a->size == (int32_t)sizeof(TLineAttributesPlugIn);
  for (int i = 0; i < n; i++) tamanyos = tamanyos && puntos[i].size == (int32_t)sizeof(TVectorPointPlugIn);
  std::fprintf(m->f, "POLY type=%d layer=%d n=%d size=%s name=%s\n", a->tipo, a->capa, n, tamanyos ? "ok" : "bad",
               a->nombre ? a->nombre : "");
  for (int i = 0; i < n; i++) std::fprintf(m->f, "%.9f %.9f %.3f\n", puntos[i].x, puntos[i].y, puntos[i].z);
  return true;
}

bool VarnoPlugIn_Close_Vector_Map(TVectorMapPlugIn* mapa, TStringPlugIn*) {
  TMapaPrueba* m = Mapas()[mapa];
  if (!m) return true;
  std::fprintf(m->f, "CLOSE\n");
  std::fclose(m->f);
  delete m;
  Mapas().erase(mapa);
  return true;
}

// ---- the protocol PROTO1, over the host's port
namespace {
// One line from the port; false when none came. A read may bring more than one line: the rest
// waits for the next call.
std::string pendiente;
bool Linea(TGPSPlugIn* g, std::string& l) {
  size_t fin;
  while ((fin = pendiente.find('\n')) == std::string::npos) {
    char buf[256];
    const int n = g->Recibe(g, 2000, buf, sizeof buf - 1);
    if (n <= 0) break;
    pendiente.append(buf, (size_t)n);
  }
  if (pendiente.empty()) return false;
  l = pendiente.substr(0, fin);
  pendiente.erase(0, fin == std::string::npos ? fin : fin + 1);
  while (!l.empty() && (l.back() == '\r' || l.back() == 0)) l.pop_back();
  return true;
}
int consultas = 0;
}  // namespace

bool VarnoPlugIn_GPS_Open(const char* protocolo, TGPSPlugIn* g, TStringPlugIn* error) {
  if (!g || g->size != (int32_t)sizeof(TGPSPlugIn) || !g->Envia || !g->Recibe || std::strcmp(protocolo, "PROTO1")) {
    Error(error, "bad connection record");
    return false;
  }
  consultas = 0;
  pendiente.clear();
  return true;
}

void VarnoPlugIn_GPS_Close(TGPSPlugIn*) {}

bool VarnoPlugIn_GPS_GetVersion(TGPSPlugIn* g, TStringPlugIn* version, TStringPlugIn* error) {
  std::string l;
  if (!g->Envia(g, "VER\r\n", 5) || !Linea(g, l)) {
    Error(error, "no answer");
    return false;
  }
  version->Set(version, l.c_str());
  return true;
}

int32_t VarnoPlugIn_GPS_GetRealTimeData(TGPSPlugIn* g, TStringPlugIn* texto, TDataLoaderPlugIn*, TStringPlugIn* error) {
  // Every other query has nothing yet: the host must ask again at once.
  if (consultas++ % 2 == 0) return 2;
  std::string l;
  if (!Linea(g, l)) {
    Error(error, "no sentence");
    return 0;
  }
  texto->Set(texto, l.c_str());
  return 1;
}

// Uploads go out as "UP name" (tracks), "UPW name" (waypoints) or "UPR name" (routes),
// "P lon lat alt" per point (and the name for waypoints and routes) and "END".
bool VarnoPlugIn_GPS_Save_Data_Open(TGPSPlugIn* g, const char* nombre, TDataLoaderPlugIn* loader, TStringPlugIn* error) {
  if (!loader || loader->contexto || loader->punto_callback || loader->tipo_datos < 1 || loader->tipo_datos > 3) {
    Error(error, "bad loader");
    return false;
  }
  const char* orden[] = {"UP ", "UPW ", "UPR "};
  const std::string l = std::string(orden[loader->tipo_datos - 1]) + nombre + "\r\n";
  return g->Envia(g, l.c_str(), (int32_t)l.size());
}

bool VarnoPlugIn_GPS_Save_Data_NewPoint(TGPSPlugIn* g, TDataLoaderPlugIn* loader, TDataHeaderPlugIn* h,
                                        TDataPointPlugIn* p, TStringPlugIn* error) {
  const int32_t* resto = h->reservado1;
  const bool track = loader->tipo_datos == 1;
  if (h->size != (int32_t)sizeof *h || h->num_puntos != -1 || resto[0] || resto[1] || resto[2] ||
      h->nombre || p->size != (int32_t)sizeof *p || (!track && !p->nombre)) {
    Error(error, "bad point record");
    return false;
  }
  char l[256];
  int n = std::snprintf(l, sizeof l, "P %.6f %.6f %.0f", p->lon, p->lat, p->altura);
  if (!track) n += std::snprintf(l + n, sizeof l - (size_t)n, " %s", p->nombre);
  n += std::snprintf(l + n, sizeof l - (size_t)n, "\r\n");
  return g->Envia(g, l, n);
}

// The device's list: "LST" answered by lines "number duration time [date text]" up to "END".
bool VarnoPlugIn_GPS_GetTrackList(TGPSPlugIn* g, TDataLoaderPlugIn* loader, TMonitorProcessPlugIn_KK*,
                                  TStringPlugIn* error) {
  if (!loader || loader->tipo_datos != 1 || !loader->punto_callback) {
    Error(error, "bad loader");
    return false;
  }
  if (!g->Envia(g, "LST\r\n", 5)) return false;
  std::string l;
  while (Linea(g, l) && l != "END") {
    TDataHeaderPlugIn h;
    TDataPointPlugIn p;
    char fecha[64] = "";
    std::sscanf(l.c_str(), "%d %d %lf %63[^\n]", &h.numero, &h.duracion, &p.tiempo, fecha);
    if (*fecha) p.fecha = fecha;
    loader->punto_callback(loader, &h, &p);
  }
  return l == "END";
}

bool VarnoPlugIn_GPS_Save_Data_Close(TGPSPlugIn* g, TDataLoaderPlugIn*) { return g->Envia(g, "END\r\n", 5); }

// Tracks: "TRK" answered by "lon lat alt time" lines; waypoints: "WPT" answered by "lon lat alt
// name"; routes: "RTE" answered by "route lon lat alt name"; all up to "END".
bool VarnoPlugIn_GPS_Download_Data(TGPSPlugIn* g, int32_t, TDataLoaderPlugIn* loader, TMonitorProcessPlugIn_KK*,
                                   TStringPlugIn* error) {
  if (!loader || loader->tipo_datos < 1 || loader->tipo_datos > 3 || !loader->punto_callback) {
    Error(error, "bad loader");
    return false;
  }
  const int tipo = loader->tipo_datos;
  if (!g->Envia(g, tipo == 1 ? "TRK\r\n" : tipo == 2 ? "WPT\r\n" : "RTE\r\n", 5)) return false;
  std::string l;
  TDataHeaderPlugIn h;
  h.nombre = "DEVICE";
  while (Linea(g, l) && l != "END") {
    TDataPointPlugIn p;
    char ruta[64] = "", nombre[64] = "";
    if (tipo == 1) std::sscanf(l.c_str(), "%lf %lf %lf %lf", &p.lon, &p.lat, &p.altura, &p.tiempo);
    else if (tipo == 2) std::sscanf(l.c_str(), "%lf %lf %lf %63s", &p.lon, &p.lat, &p.altura, nombre);
    else std::sscanf(l.c_str(), "%63s %lf %lf %lf %63s", ruta, &p.lon, &p.lat, &p.altura, nombre);
    if (tipo == 3) h.nombre = ruta;
    if (tipo != 1) p.nombre = nombre;
    loader->punto_callback(loader, &h, &p);
  }
  if (l != "END") {
    Error(error, "transfer cut");
    return false;
  }
  return true;
}
#endif

}  // extern "C"
