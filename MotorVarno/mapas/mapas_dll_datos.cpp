// Tracks, waypoints, map point data, elevation grids and calibrations read through format
// plug-ins. The plug-in calls back with records it built; a record that is not one of ours (its loader, or a size too small for the fields read)
// is refused before the host looks inside, so a faulty plug-in cannot make the host read past it.
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/mapas/mapas_dll_priv.h"

namespace {

// The loader the plug-in gets: the caller's, with the host's checks in front of its callback.
struct TLoaderGuardado : TDataLoaderPlugIn {
  TLoaderGuardado(const TDataLoaderPlugIn& loader);
  ~TLoaderGuardado();
  TLoaderGuardado(const TLoaderGuardado&) = delete;
  TLoaderGuardado& operator=(const TLoaderGuardado&) = delete;
  const TDataLoaderPlugIn* original;
};

// The loaders lent out right now: a callback naming any other is refused unread.
std::mutex cerrojo_activos;
std::set<const TDataLoaderPlugIn*> activos;

bool Activo(const TDataLoaderPlugIn* l) {
  std::lock_guard<std::mutex> g(cerrojo_activos);
  return activos.count(l) > 0;
}

// A plug-in announcing more points than this gets room for this many; the rest grow as they come.
const int32_t kMaxReserva = 1 << 16;

bool Punto_Guardado(const TDataLoaderPlugIn* l, const TDataHeaderPlugIn* h, const TDataPointPlugIn* pt) {
  if (!l || !h || !pt || !Activo(l)) return false;
  const TDataHeaderPlugIn& cabecera = *h;
  const TDataPointPlugIn& punto = *pt;
  const TLoaderGuardado& g = static_cast<const TLoaderGuardado&>(*l);
  if (!g.original->punto_callback) return false;
  if (cabecera.size < (int32_t)sizeof(TDataHeaderPlugIn) || punto.size < (int32_t)sizeof(TDataPointPlugIn))
    return false;
  TDataHeaderPlugIn c = cabecera;
  c.size = sizeof c;
  if (c.num_puntos > kMaxReserva) c.num_puntos = kMaxReserva;
  TDataPointPlugIn p = punto;
  p.size = sizeof p;
  return g.original->punto_callback(g.original, &c, &p);
}

TLoaderGuardado::TLoaderGuardado(const TDataLoaderPlugIn& loader) : TDataLoaderPlugIn(loader), original(&loader) {
  size = sizeof(TDataLoaderPlugIn);
  punto_callback = loader.punto_callback ? Punto_Guardado : nullptr;
  std::lock_guard<std::mutex> g(cerrojo_activos);
  activos.insert(this);
}

TLoaderGuardado::~TLoaderGuardado() {
  std::lock_guard<std::mutex> g(cerrojo_activos);
  activos.erase(this);
}

}  // namespace

bool TListaMapasPlugIn::Lee_Track(const TStringNomFitx& fichero, DString& texto, DString& error,
                                  TDataLoaderPlugIn& loader) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(Busca_PlugInTrack(fichero));
  if (!p) {
    error = "There is No plugIn for this extension";
    return false;
  }
  const auto& f = p->f;
  if (!f.Read_Data && !f.Read_Track2 && !f.Read_Track) {
    error = "VarnoPlugIn_Read_Track not present";
    return false;
  }
  TLoaderGuardado g(loader);
  TStringPlugInPriv err, resultado;
  bool ok;
  if (f.Read_Data) {
    const DString n = p->Nombre_Codepage(fichero);
    ok = Llama_PlugIn("VarnoPlugIn_Read_Data", err.texto, [&] { return f.Read_Data(n.c_str(), &g, &err); });
  } else if (f.Read_Track2) {
    ok = Llama_PlugIn("VarnoPlugIn_Read_Track2", err.texto, [&] { return f.Read_Track2(fichero.c_str(), &g, &err); });
  } else {
    ok = Llama_PlugIn("VarnoPlugIn_Read_Track", err.texto,
                      [&] { return f.Read_Track(fichero.c_str(), &resultado, &err); });
    if (ok) texto = resultado.texto;
  }
  if (!ok) error = err.texto;
  return ok;
}

bool TListaMapasPlugIn::Lee_Wpts(const TStringNomFitx& fichero, DString& texto, DString& error,
                                 TDataLoaderPlugIn& loader) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(Busca_PlugInWpts(fichero));
  if (!p) {
    error = "There is No plugIn for this extension";
    return false;
  }
  const auto& f = p->f;
  if (!f.Read_Data && !f.Read_Wpts2 && !f.Read_Wpts) {
    error = "VarnoPlugIn_Read_Wpts not present";
    return false;
  }
  TLoaderGuardado g(loader);
  TStringPlugInPriv err, resultado;
  bool ok;
  if (f.Read_Data) {
    ok = Llama_PlugIn("VarnoPlugIn_Read_Data", err.texto, [&] { return f.Read_Data(fichero.c_str(), &g, &err); });
  } else if (f.Read_Wpts2) {
    ok = Llama_PlugIn("VarnoPlugIn_Read_Wpts2", err.texto, [&] { return f.Read_Wpts2(fichero.c_str(), &g, &err); });
  } else {
    ok = Llama_PlugIn("VarnoPlugIn_Read_Wpts", err.texto, [&] { return f.Read_Wpts(fichero.c_str(), &resultado, &err); });
  }
  if (ok) texto = resultado.texto;
  else error = err.texto;
  return ok;
}

bool TListaMapasPlugIn::Lee_Datos(const TStringNomFitx& fichero, DString&, DString& error, TDataLoaderPlugIn& loader) {
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(Busca_PlugInMapa(fichero));
  if (!p) {
    error = "There is No plugIn for this extension";
    return false;
  }
  if (!p->f.Read_Data) {
    error = "VarnoPlugIn_Read_Data not present";
    return false;
  }
  TLoaderGuardado g(loader);
  TStringPlugInPriv err;
  const DString n = p->Nombre_Codepage(fichero);
  const bool ok = Llama_PlugIn("VarnoPlugIn_Read_Data", err.texto, [&] { return p->f.Read_Data(n.c_str(), &g, &err); });
  if (!ok) error = err.texto;
  return ok;
}

namespace {

// The blocks a DEM plug-in asked for during the read running on this thread, with their
// lengths: the allocator has no room for a context, and the length is what makes the block
// safe to read.
thread_local std::vector<std::pair<void*, int64_t>>* bloques_dem = nullptr;

// The heights block a DEM plug-in asks for; the host frees it with free().
void* Reserva_DEM(int32_t longitud) {
  void* p = longitud > 0 ? std::malloc((size_t)longitud) : nullptr;
  if (p && bloques_dem) bloques_dem->emplace_back(p, (int64_t)longitud);
  return p;
}

struct TDemPlugInPriv : TDemPlugIn {
  TDemPlugInPriv() {
    cabecera = &cabecera_s;
    proyeccion = &proyeccion_s;
    datos = nullptr;
    Reserva = Reserva_DEM;
  }
  TStringPlugInPriv cabecera_s, proyeccion_s;
};

}  // namespace

bool TListaMapasPlugIn::Lee_DEMf(const TStringNomFitx& fichero, DString& cabecera, DString& proyeccion, void** datos,
                                 DString& error, bool con_datos, TMonitorProc* monitor, int64_t* longitud) {
  if (datos) *datos = nullptr;
  if (longitud) *longitud = -1;
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(Busca_PlugInDEMf(fichero));
  if (!p) {
    error = "There is No plugIn for this extension";
    return false;
  }
  if (!p->f.Lee_DEM) {
    error = "VarnoPlugIn_Lee_DEM not present";
    return false;
  }
  TDemPlugInPriv dem;
  TMonitorProcessPlugInPriv m(monitor);
  TStringPlugInPriv err;
  std::vector<std::pair<void*, int64_t>> bloques;
  std::vector<std::pair<void*, int64_t>>* anteriores = bloques_dem;
  bloques_dem = &bloques;
  const bool ok = Llama_PlugIn("VarnoPlugIn_Lee_DEM", err.texto, [&] {
    return p->f.Lee_DEM(fichero.c_str(), &dem, &err, &m, con_datos);
  });
  bloques_dem = anteriores;
  if (!ok) {
    std::free(dem.datos);
    error = err.texto;
    return false;
  }
  cabecera = dem.cabecera_s.texto;
  proyeccion = dem.proyeccion_s.texto;
  // A block the caller did not ask for (or cannot take) is not left behind.
  if (con_datos && datos) {
    *datos = dem.datos;
    if (longitud)
      for (const auto& b : bloques)
        if (b.first == dem.datos) *longitud = b.second;
  } else
    std::free(dem.datos);
  return true;
}

bool TListaMapasPlugIn::GetCalibracionMapa(const TStringNomFitx& fichero, DString& calibracion, DString& error) {
  int i = Busca_PlugInMapa(fichero);
  if (i < 0) i = Busca_PlugIn(PLUGIN_RASTER, fichero);
  std::shared_ptr<TFormatMapaPlugIn> p = PlugIn(i);
  if (!p) {
    error = "There is No plugIn for this extension";
    return false;
  }
  if (!p->f.Lee_Calibracion) {
    error = "VarnoPlugIn_Lee_Calibracion not present";
    return false;
  }
  DString n(fichero.c_str());
  n.ChangeCodepage(1);
  TStringPlugInPriv cal, err;
  const bool ok = Llama_PlugIn("VarnoPlugIn_Lee_Calibracion", err.texto,
                               [&] { return p->f.Lee_Calibracion(n.c_str(), &cal, &err); });
  if (cal.texto.strlen() > 0) {
    calibracion = cal.texto;
    calibracion.SetCodepage(1);
    calibracion.ChangeCodepage(-1);
  }
  if (err.texto.strlen() > 0) error = err.texto;
  if (!ok && err.texto.strlen() == 0) error = "Error in VarnoPlugIn_Lee_Calibracion";
  return ok;
}
