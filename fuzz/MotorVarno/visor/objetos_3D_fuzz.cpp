// 3D objects read from 3DI text: any input reads without a crash, keeps the pushes it
// counts balanced against what it reports, stays within the swept-surface budget, and
// every quadrilateral of a swept surface names points of its own grid.
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/visor/objetos_3D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 100000) return 0;
  TFicheroQRBdatos f(mfLectura | mfTexto, data, (int)size);
  TObjeto3D o;
  // Texture names resolve against a folder that holds nothing.
  o.nom_fitx = "/nonexistent-3d-folder/object.3di";
  DString error;
  const bool ok = o.Lee_3DI(f, nullptr, error, nullptr);
  FUZZ_CHECK(o.pushes >= 0);
  if (ok) FUZZ_CHECK(o.pushes == 0);
  if (o.pushes > 0) FUZZ_CHECK(!ok && error.strlen() > 0);
  FUZZ_CHECK(o.puntos_barridos <= TObjeto3D::MaxPuntosBarridos);
  for (int i = 0; i < o.Numero(); i++) {
    FUZZ_CHECK(o.Existe(i));
    FUZZ_CHECK(o[i].linea >= 0);
    const TElementoQuads* q = dynamic_cast<const TElementoQuads*>(&o[i]);
    if (!q) continue;
    FUZZ_CHECK(q->num_grid == q->num_puntos_alloc);
    for (int k = 0; k < q->quads.Numero(); k++)
      for (int j = 0; j < 4; j++) FUZZ_CHECK(q->quads[k].i[j] >= 0 && q->quads[k].i[j] < q->num_grid);
  }
  return 0;
}
