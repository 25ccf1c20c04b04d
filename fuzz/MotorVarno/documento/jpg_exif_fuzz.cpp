// The EXIF reader of photos: any bytes give tags or a refusal with its text, never a fault or
// a read past the block; a file that reads takes a position, writes back, and reads again to
// that position.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/datos_fuzz.h"
#include "MotorVarno/documento/jpg_exif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  varno_fuzz::Carga_Datums();
  varno_fuzz::Carpeta& c = varno_fuzz::Carpeta::Una();
  c.Vacia();
  const TStringNomFitx entrada(c.Escribe("in.jpg", data, size).c_str());
  TJpegExif x;
  DString error;
  if (!x.Abre(entrada, error)) {
    FUZZ_CHECK(error.strlen() > 0);
    return 0;
  }
  TPuntoCoord p;
  TTempsLocal t;
  x.GetCoordinates(p, error);
  x.GetDate(t, error);
  x.Obrir_thumbnail(nullptr, TStringNomFitx(c.file("mini.jpg").c_str()), error);
  for (int i = 0; i < x.Numero(); i++) {
    x[i].StrDescriptDatos();
    x[i].TagName();
  }
  TPuntoCoord nuevo;
  nuevo = TPuntoGrados(-70.25, -33.5, -12.5f);
  FUZZ_CHECK(x.GuardaCoordinates(nuevo));
  DString e2;
  if (!x.Guarda(entrada, e2)) {
    FUZZ_CHECK(e2.strlen() > 0);
    return 0;
  }
  TJpegExif y;
  DString e3;
  if (!y.Abre(entrada, e3)) varno_fuzz::Falla("a written block does not read: %s", e3.c_str());
  TPuntoCoord q;
  if (!y.GetCoordinates(q, e3)) varno_fuzz::Falla("the written position does not read: %s", e3.c_str());
  FUZZ_CHECK(std::fabs(q.Lat() + 33.5) < 1e-6 && std::fabs(q.Lon() + 70.25) < 1e-6);
  FUZZ_CHECK(std::fabs(q.altura + 12.5f) < 1e-3);
  return 0;
}
