// Road-network blocks and cell payloads. Whatever the bytes: a block reads or answers with its
// error text; each cell of a read block loads or throws a routing error, and what a loaded
// cell holds (records, links, extra bytes, TMC ids, signposts) is read inside its buffers; a
// payload on its own decodes within the node buffer it is given or is refused.
// First byte even: the rest is a block file. Odd: byte 1 the version (55 + n % 5), bytes 2-3
// the node count, bytes 4-5 the node buffer in words, then the bit stream.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/fichero_threaded.h"
#include "MotorVarno/routing/red_mapa.h"

namespace {

// Everything a loaded cell offers, as the network's readers take it.
void Recorre(TRedMapa& r, int celda, TDataCeldaNodos& d) {
  const int primero = r.Celda_n1(celda);
  FUZZ_CHECK((int)d.ptr_nodos.size() == d.num_nodos);
  int64_t suma = 0;
  for (int i = 0; i < d.num_nodos; i++) {
    const TNodoMapa2* n = d.ptr_nodos[(size_t)i];
    int32_t x, y;
    d.GetNodoCoordsI(i, x, y);
    suma += x + y;
    for (int k = 0; k < n->NumVecinos(); k++) {
      FUZZ_CHECK(n->Enlace(k) < d.num_links);
      const TUnion2& u = d.links[n->Enlace(k)];
      suma += n->vecinos_node(k, primero + i) + u.IdTramo() + (int64_t)u.Distancia() + n->vecinos_speed(k, d.links, nullptr);
      for (int m = 0; m < n->NumVecinos(); m++) suma += n->GetPermisos(m, k);
      const char* t = r.vecinos_signpost(primero + i, k);
      if (t) suma += (int64_t)std::string(t).size();
      if (u.IdTMC() > 0) suma += r.GetIdTMC(celda, u.IdTMC());
    }
  }
  for (int i = 0; i < d.num_tmc && d.tmc; i++) suma += d.tmc[i];
  volatile int64_t v = suma;
  (void)v;
}

void Bloque(const uint8_t* data, size_t size) {
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  const std::string f = c.Escribe("red.dat", data, size);
  TFicheroThreaded fichero;
  if (!fichero.Abre(TStringNomFitx(f.c_str()), mfLectura | mfBinario)) return;
  TRedesMapa redes(new TRedMapa(true, nullptr), new TRedMapa(false, nullptr));
  DString error;
  if (!redes.Lee_Fitx(fichero, true, 0, nullptr, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return;
  }
  for (TRedMapa* r : redes.redes) {
    r->SetModoSignPost(true);
    for (int k = 0; k < r->NumCeldas() && k < 64; k++) {
      try {
        std::shared_ptr<TDataCeldaNodos> d = r->Acceso_Celda(k);
        Recorre(*r, k, *d);
      } catch (const TXErrorRouting& e) {
        FUZZ_CHECK(e.tipo == 1);
        FUZZ_CHECK(!r->Contenido(k));
      } catch (const char*) {
        // a signpost block that cannot be inflated
      }
      FUZZ_CHECK(CacheCeldasRed.Cargadas() <= 30);
    }
    DString t;
    for (int i = 0; i < 4; i++) r->tmc->GetString(i, t);
    r->DescargaCeldas();
  }
}

void Payload(const uint8_t* data, size_t size) {
  if (size < 6) return;
  TDataCeldaNodos d;
  d.num_nodos = (data[2] | data[3] << 8) & 0x3FFF;
  d.unpacked = 4 * (data[4] | data[5] << 8);
  d.buffer.reset(new uint32_t[(size_t)(d.unpacked + 3) / 4 + 1]());
  if (!TCeldaNodos::LeePacketBits1(d, reinterpret_cast<const char*>(data + 6), (int)(size - 6), 55 + data[1] % 5))
    return;
  FUZZ_CHECK((int)d.ptr_nodos.size() == d.num_nodos);
  const uint8_t* b = d.Bytes();
  const uint8_t* fin = b + ((size_t)(d.unpacked + 3) / 4 + 1) * 4;
  for (const TNodoMapa2* n : d.ptr_nodos)
    FUZZ_CHECK(reinterpret_cast<const uint8_t*>(n) + n->Tamanyo() <= fin);
  FUZZ_CHECK(reinterpret_cast<const uint8_t*>(d.links + d.num_links) <= fin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1)
    Payload(data, size);
  else
    Bloque(data + 1, size - 1);
  return 0;
}
