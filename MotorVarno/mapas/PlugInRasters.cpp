// Plug-in rasters read in zones and written in stripes.
#include "MotorVarno/mapas/PlugInRasters.h"

#include <cstring>
#include <memory>
#include <string>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/mapas/codecs_raster.h"
#include "MotorVarno/mapas/mapas_dll.h"

TVisorPlugInRasters::TVisorPlugInRasters() = default;
TVisorPlugInRasters::~TVisorPlugInRasters() = default;

bool TVisorPlugInRasters::Abre(const TStringNomFitx& nombre, DString& error, bool, const char* opciones) {
  if (abierto) return true;
  TStringNomFitx tipo(nombre);
  if (const char* p = opciones ? std::strstr(opciones, "/ftype=") : nullptr) {
    p += 7;
    tipo.Cambia_Ext(std::string(p, std::strcspn(p, ";\r")).c_str());
  }
  const TCodecRaster* c = ListaMapasPlugIn.Busca_PlugInRaster(tipo, false);
  if (!c) {
    error = "There is No plugIn for this extension";
    return false;
  }
  const uint8_t* datos = nullptr;
  int64_t n = 0;
  std::unique_ptr<uint8_t[]> leidos;
  if (std::strncmp(nombre.c_str(), "rmap:", 5) == 0) {
    if (!TDibIGformat::Bloque_Memoria(nombre.c_str(), datos, n)) {
      error = "Error: unknown memory image ";
      error << nombre;
      return false;
    }
  } else {
    TFicheroQRB f;
    if (!f.Abre(nombre, mfLectura | mfBinario)) {
      error = "Error: File not found: ";
      error << nombre;
      return false;
    }
    n = f.FileSize64();
    if (n <= 0 || n > kMaxFichero) {
      error = "Error: the file is empty or too large: ";
      error << nombre;
      return false;
    }
    leidos.reset(new (std::nothrow) uint8_t[(size_t)n]);
    if (!leidos || !f.LeeTokenBin(leidos.get(), (int)n)) {
      error = "Error reading the file ";
      error << nombre;
      return false;
    }
    datos = leidos.get();
  }
  if (!c->lee(datos, n, imagen, error)) return false;
  ancho = imagen.Width();
  alto = imagen.Height();
  fichero = nombre;
  abierto = true;
  return true;
}

void TVisorPlugInRasters::Deletea() {
  imagen.Deletea();
  abierto = false;
}

bool TVisorPlugInRasters::Lee_Zona_Ex(const TRectIG& zona, const TRectIG& destino, TParamsSubTDib& params) {
  if (!params.dib) {
    params.error = "params.dib==NULL !";
    return false;
  }
  if (destino.right - destino.left <= 0 || destino.bottom - destino.top <= 0) return false;
  std::lock_guard<std::mutex> l(cerrojo);
  if (!abierto) return false;
  // The whole picture at its own size is handed over as it is.
  if (zona == imagen.Rect() && destino.Width() == imagen.Width() && destino.Height() == imagen.AbsHeight()) {
    if (!params.dib->Asigna(imagen, false)) return false;
    params.dib->premultiplicado = imagen.premultiplicado;
    return true;
  }
  return imagen.Genera_SubTdib_dir(zona, destino, *params.dib, false, params.monitor);
}

bool TVisorPlugInRasters::CreateBig(const TStringNomFitx& nombre, int w, int h, int& bits, int, const uint32_t* paleta,
                                    double, const char*, bool& en_celdas, int& alto_celda, int& ancho_celda, int&,
                                    DString& error, TMonitorProc*) {
  const TCodecRaster* c = ListaMapasPlugIn.Busca_PlugInRaster(nombre, true);
  if (c != &CodecTIFF) {
    error = c ? "This PlugIn cannot save images in stripes." : "There is No plugIn for this extension.";
    return false;
  }
  if (bits != 8 && bits != 32) bits = 24;
  escritor.reset(new TEscritorTIFF);
  if (!escritor->Crea(nombre, w, std::abs(h), bits, paleta, paleta ? 256 : 0, error)) {
    escritor.reset();
    return false;
  }
  en_celdas = false;
  alto_celda = ancho_celda = -1;
  return true;
}

bool TVisorPlugInRasters::SaveNextLines(TDibIG& franja, DString& error, TMonitorProc*) {
  return escritor && escritor->Filas(franja, error);
}

bool TVisorPlugInRasters::CloseSaving(bool parar, DString& error, TMonitorProc*) {
  if (!escritor) return false;
  bool ok = escritor->Cierra(parar, error);
  escritor.reset();
  return ok;
}
