// Maps kept in the program's own multi-level raster files (RMAP, RTMAP): the picture and its
// IMP2 calibration in one file. The format itself is reached through EnlacesRasterPropio.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/mapas/raster_propio.h"

TEnlacesRasterPropio EnlacesRasterPropio;

namespace {

bool Mismo_Fichero(const TStringNomFitx& a, const TStringNomFitx& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a.c_str(), b.c_str(), ec)) return true;
  return std::strcmp(a.c_str(), b.c_str()) == 0;
}

DString Sin_Formato(const char* que, const TStringNomFitx& f) {
  DString e("Error: the own raster format cannot be ");
  e << que << " in this version: " << f.c_str();
  return e;
}

}  // namespace

bool TMapa::Lee_Chart_RMAP(const TStringNomFitx& fichero, DString& error, const char* opciones) {
  if (!EnlacesRasterPropio.abre || !EnlacesRasterPropio.lee_extra_texto) {
    error = Sin_Formato("read", fichero);
    return false;
  }
  std::unique_ptr<TVisorGrandesBitmaps> visor(EnlacesRasterPropio.abre(fichero, error, opciones));
  if (!visor) return false;
  DString texto;
  if (!EnlacesRasterPropio.lee_extra_texto(visor.get(), texto, error)) return false;
  bool proyeccion = false;
  if (!Lee_Chart_IMP2_str(fichero, texto, error, proyeccion)) return false;
  if (!proyeccion) {
    if (error.strlen() == 0) {
      error = chart_formatos::Texto("Mapas", 76, "The map projection could not be read.");
      error << "\r\nmap=" << fichero.c_str();
    }
    return false;
  }
  // The picture is the file itself, whatever name the text carried.
  nombre = fichero;
  Bitmap = fichero;
  BitmapWidth = visor->ancho;
  BitmapHeight = std::abs(visor->alto);
  return true;
}

bool TMapa::Guarda_Calibracion_MMAP(const TStringNomFitx& fichero, DString& error) {
  if (!EnlacesRasterPropio.abre || !EnlacesRasterPropio.guarda_extra_texto) {
    error = Sin_Formato("written", fichero);
    return false;
  }
  std::unique_ptr<TVisorGrandesBitmaps> visor(EnlacesRasterPropio.abre(fichero, error, nullptr));
  if (!visor) return false;
  TStringNomFitx antes = nombre, antes_bitmap = Bitmap;
  uint8_t antes_flags = flags;
  nombre = fichero;
  DString texto;
  Guarda_IMP2_Str(texto, error);
  if (EnlacesRasterPropio.guarda_extra_texto(visor.get(), texto.c_str(), texto.strlen(), error)) return true;
  nombre = antes;
  Bitmap = antes_bitmap;
  flags = antes_flags;
  return false;
}

bool TMapa::GuardaComo_RMAP(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor, int, double,
                            const char* opciones) {
  if (!Dib) {
    error = "Error, no dib for MMAP";
    return false;
  }
  if (!EnlacesRasterPropio.crea || !EnlacesRasterPropio.copia || !EnlacesRasterPropio.fichero_propio) {
    error = Sin_Formato("written", fichero);
    return false;
  }
  TVisorGrandesBitmaps* visor = Dib->pVisorGrandesBitmaps;
  TStringNomFitx propio;
  bool es_propio = visor && EnlacesRasterPropio.fichero_propio(visor, propio);
  // Onto its own file only the calibration changes; the tiles stay as they are.
  if (es_propio && Mismo_Fichero(fichero, propio)) return Guarda_Calibracion_MMAP(fichero, error);

  // The new file carries the calibration from the start: it never exists without it, and a
  // failure leaves the map as it was.
  TStringNomFitx antes = nombre, antes_bitmap = Bitmap;
  uint8_t antes_flags = flags;
  nombre = fichero;
  DString texto;
  Guarda_IMP2_Str(texto, error);
  error = "";
  bool ok = es_propio ? EnlacesRasterPropio.copia(visor, fichero, texto.c_str(), texto.strlen(), error, monitor)
                      : EnlacesRasterPropio.crea(*Dib, fichero, error, monitor, opciones, texto.c_str(),
                                                 texto.strlen());
  if (ok) return true;
  nombre = antes;
  Bitmap = antes_bitmap;
  flags = antes_flags;
  return false;
}
