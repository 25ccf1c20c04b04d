// The DGN drawing plug-in on any bytes written as a drawing: it opens or refuses with a text;
// an open drawing hands over entities whose points all arrive, none past the element limit.
#include "plugins/plugin_dgn.cpp"

#include <string>

#include "FuzzSupport.h"

namespace {

struct TextoDgnFuzz : TStringPlugIn {
  std::string t;
  TextoDgnFuzz() {
    Set = [](TStringPlugIn* s, const char* x) { static_cast<TextoDgnFuzz*>(s)->t = x ? x : ""; };
    destino = nullptr;
  }
};

struct LectorDgnFuzz : TReadVectorMapPlugIn {
  int entidades = 0, abiertas = 0;
  int64_t puntos = 0;
  LectorDgnFuzz() {
    std::memset(static_cast<TReadVectorMapPlugIn*>(this), 0, sizeof(TReadVectorMapPlugIn));
    size = (int32_t)sizeof(TReadVectorMapPlugIn);
    contexto = this;
    NuevaCapa = [](TReadVectorMapPlugIn*, TLineAttributesPlugIn* a) {
      FUZZ_CHECK(a && a->capa >= 0 && a->capa < 64 * 256);
      return (int32_t)-1;
    };
    NuevaLinea = [](TReadVectorMapPlugIn* r, TLineAttributesPlugIn* a) {
      auto* l = static_cast<LectorDgnFuzz*>(r->contexto);
      FUZZ_CHECK(a && a->reserva_puntos > 0 && a->reserva_puntos <= kMaxPuntosDgn);
      FUZZ_CHECK(l->abiertas == 0);  // the previous entity got its last point
      l->abiertas = 1;
      return (int32_t)l->entidades++;
    };
    NuevoPunto = [](TReadVectorMapPlugIn* r, int32_t e, TVectorPointPlugIn* p, bool ultimo) {
      auto* l = static_cast<LectorDgnFuzz*>(r->contexto);
      FUZZ_CHECK(p && e == l->entidades - 1 && l->abiertas == 1);
      l->puntos++;
      if (ultimo) l->abiertas = 0;
      return (int32_t)0;
    };
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const std::string f = c.Escribe("in.dgn", data, size);
  TVectorMapPlugIn mapa;
  mapa.lectura = 1;
  TextoDgnFuzz error;
  if (!VarnoPlugIn_Open_Vector_Map(f.c_str(), &mapa, &error)) {
    if (error.t.empty()) varno_fuzz::Falla("drawing refused without a text");
    return 0;
  }
  LectorDgnFuzz r;
  if (!VarnoPlugIn_Read_Vector_Map3(&mapa, &r, &error, nullptr) && error.t.empty())
    varno_fuzz::Falla("reading failed without a text");
  FUZZ_CHECK(r.abiertas == 0);
  VarnoPlugIn_Close_Vector_Map(&mapa, &error);
  return 0;
}
