#pragma once
// A picture plug-in driven as the host drives it, on any bytes written as a file of its kind:
// the picture opens with a size inside the plug-in's limit or is refused with a text; an open
// picture reads a reduced whole view and a full-size corner (each a zone or a refusal with
// its text), and the view written back in the same format reopens at the view's size.
// The including target defines VARNO_FUZZ_EXT and includes the plug-in's source first.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "MotorVarno/mapas/datos_plugin.h"

namespace varno_fuzz_plugin {

struct Texto : TStringPlugIn {
  std::string t;
  Texto() {
    Set = [](TStringPlugIn* s, const char* x) { static_cast<Texto*>(s)->t = x ? x : ""; };
    destino = nullptr;
  }
};

struct Zona : TDatosZonaPlugIn {
  std::vector<uint8_t> b;
  Zona() {
    std::memset(static_cast<TDatosZonaPlugIn*>(this), 0, sizeof(TDatosZonaPlugIn));
    size = (int32_t)sizeof(TDatosZonaPlugIn);
    valor = -1;
    CreaDib = [](TDatosZonaPlugIn* z) {
      auto* y = static_cast<Zona*>(z);
      const int alto = std::abs(z->alto);
      const int paso = ((z->ancho * z->bits + 31) / 32) * 4;
      y->b.assign((size_t)paso * alto, 0);
      z->filas = y->b.data();
      z->bytes_fila = paso;
      return true;
    };
  }
};

struct Raster {
  TDatosDibPlugIn d{};
  Texto opciones, error;
  bool abierto = false;
  explicit Raster(const std::string& f) {
    d.size = (int32_t)sizeof(TDatosDibPlugIn);
    d.indice_plugin = -1;
    d.opciones = &opciones;
    abierto = VarnoPlugIn_Abre_Raster(f.c_str(), &d, &error);
    if (!abierto) {
      if (error.t.empty()) varno_fuzz::Falla("picture refused without a text");
      return;
    }
    FUZZ_CHECK(d.ancho >= 1 && d.ancho <= varno_plugin::kMaxLado);
    FUZZ_CHECK(d.alto != 0 && std::abs(d.alto) <= varno_plugin::kMaxLado);
    FUZZ_CHECK(d.bits == 24 || d.bits == 32);
  }
  ~Raster() {
    if (abierto) VarnoPlugIn_Cierra_Raster(&d);
  }
  int W() const { return d.ancho; }
  int H() const { return std::abs(d.alto); }
  // The zone [x0, x1) x [y0, y1) at w x h: true with the rows, or false with a text.
  bool Lee(int x0, int x1, int y0, int y1, int w, int h, Zona& z) {
    Texto e;
    int32_t ancho = w, alto = h;
    if (!VarnoPlugIn_Abre_Zona(&d, x0, x1, y0, y1, &ancho, &alto, &z, &e, nullptr)) {
      if (e.t.empty()) varno_fuzz::Falla("zone refused without a text");
      return false;
    }
    FUZZ_CHECK(z.ancho == w && std::abs(z.alto) == h && (z.bits == 24 || z.bits == 32));
    return true;
  }
};

inline void Prueba(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe(std::string("in.") + VARNO_FUZZ_EXT, data, size);
  Raster r(f);
  if (!r.abierto) return;
  Zona corner;
  r.Lee(0, std::min(r.W(), 32), 0, std::min(r.H(), 32), std::min(r.W(), 32), std::min(r.H(), 32), corner);
  Zona vista;
  const int w = std::min(r.W(), 48), h = std::min(r.H(), 48);
  if (!r.Lee(0, r.W(), 0, r.H(), w, h, vista)) return;

  const std::string g = c.file(std::string("out.") + VARNO_FUZZ_EXT);
  TDatosSaveDibPlugIn s{};
  s.size = (int32_t)sizeof(s);
  s.ancho = w;
  s.alto = -h;
  s.bits = vista.bits;
  s.bits_plugin = vista.bits;
  Texto e;
  if (!VarnoPlugIn_Save_Raster_Create(g.c_str(), &s, &e)) varno_fuzz::Falla("view not written: %s", e.t.c_str());
  TDatosLineasPlugIn l{};
  l.size = (int32_t)sizeof(l);
  l.ancho = w;
  l.alto = -h;
  l.bits = vista.bits;
  l.filas = vista.b.data();
  if (!VarnoPlugIn_Save_Raster_AddLines(&s, &l, nullptr, &e)) varno_fuzz::Falla("rows not written: %s", e.t.c_str());
  if (!VarnoPlugIn_Save_Raster_Close(&s, false, nullptr, &e)) varno_fuzz::Falla("view not closed: %s", e.t.c_str());
  Raster otra(g);
  if (!otra.abierto) varno_fuzz::Falla("written view does not open: %s", otra.error.t.c_str());
  FUZZ_CHECK(otra.W() == w && otra.H() == h);
}

}  // namespace varno_fuzz_plugin
