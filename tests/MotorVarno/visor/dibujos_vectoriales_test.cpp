// A vector drawing with no plug-in loaded to take it: CAD extensions name the missing CAD
// plug-in, any other extension is named back as unrecognised, and nothing is written.
#include "MotorVarno/visor/dibujos_vectoriales.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MotorVarno/polilineas/dibujo_vectorial.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "support/TestSupport.h"

namespace {

TEST(DibujosVectoriales, WithoutPlugInTheReasonIsNamed) {
  varno_test::TempDir dir;
  TDibujoVectorial dibujo;
  dibujo.Anyade_Capa(1, "roads", 0xFF, 1);
  dibujo.Anyade_Punto(vector3D(1, 2, 0), 1);
  TProyeccion proyeccion;
  struct Caso {
    const char* fichero;
    const char* error;
  };
  const Caso casos[] = {
      {"x.dxf", "File VarnoPlugIn_ACAD.so not found"},
      {"x.DWG", "File VarnoPlugIn_ACAD.so not found"},
      {"plano.e00", " Guarda_Dibujo_Vectorial: extension no reconocida: plano.e00"},
      {"sin_extension", " Guarda_Dibujo_Vectorial: extension no reconocida: sin_extension"},
  };
  for (const Caso& c : casos) {
    DString error;
    const std::string nombre = dir.file(c.fichero);
    EXPECT_FALSE(Guarda_Dibujo_Vectorial(TStringNomFitx(nombre.c_str()), dibujo, proyeccion, error, 0, nullptr));
    EXPECT_STREQ(error.c_str(), c.error);
    EXPECT_FALSE(std::ifstream(nombre).good()) << c.fichero;
  }
  EXPECT_STREQ(GetErrorAcad().c_str(), "File VarnoPlugIn_ACAD.so not found");
}

}  // namespace
