// VRML import of 3D objects: shapes, transforms, errors of the text, and the object built.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_vrml.h"
#include "support/TestSupport.h"

using varno_test::Python;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// The fixture is written by an independent script, so the reader is not checked against
// text shaped by the same hands.
const char* kGuion = R"PY(
import sys
def shape(points, extra=""):
    pts = ", ".join("%g %g %g" % p for p in points)
    return ("Shape {\n  appearance Appearance {\n    material Material { diffuseColor 1 0 0 }\n  }\n"
            "  geometry IndexedFaceSet {\n    coord Coordinate {\n      point [ %s ]\n    }\n"
            "    normal Normal { vector [ 0 -1 0 ] }\n    coordIndex [ 0 1 2 -1 ]\n%s  }\n}\n" % (pts, extra))
out = ["#VRML V2.0 utf8",
       "WorldInfo {", '  info [ "entrypoint(WGS84): 2.5 deg 41.25 deg" ]', "}",
       "DirectionalLight { direction 0 -1 0 }",
       shape([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)]),
       "DEF Wall " + shape([(5, 5, 5), (6, 5, 5), (6, 6, 5)]),
       "Transform {", "  translation 10 0 0", "  rotation 0 1 0 1.57", "  children [",
       shape([(0, 0, 1), (1, 0, 1), (1, 1, 1)]), "  ]", "}",
       shape([(0, 2, 0), (1, 2, 0), (1, 3, 0)])]
open(sys.argv[1], "w").write("\n".join(out) + "\n")
)PY";

bool LeeTexto(TLectorWRL& l, const std::string& texto, DString& error) {
  TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
  return l.Lee_WRL(f, error);
}

std::string Forma(const std::string& geometria, const std::string& apariencia = "") {
  return "Shape {\n" + apariencia + "geometry IndexedFaceSet {\n" + geometria + "\n}\n}\n";
}

}  // namespace

TEST(LectorWRL, FormasTransformYEntrada) {
  TempDir d;
  const std::string wrl = d.file("casa.wrl");
  WriteFile(d.file("g.py"), kGuion);
  ASSERT_EQ(varno_test::Run(std::string(Python()) + " " + d.file("g.py") + " " + wrl).status, 0);

  TLectorWRL l;
  DString error;
  ASSERT_TRUE(l.Lee_WRL(wrl.c_str(), error)) << error.c_str();
  // The named shape ("DEF") is skipped whole.
  ASSERT_EQ(l.formas.size(), 3u);
  EXPECT_EQ(l.formas[0].puntos.size(), 4u);
  EXPECT_NEAR(l.formas[0].normal.y, -1, 1e-12);
  // The translation moves the child and every later shape.
  EXPECT_DOUBLE_EQ(l.formas[1].puntos[0].x, 10);
  EXPECT_DOUBLE_EQ(l.formas[1].puntos[0].z, 1);
  EXPECT_DOUBLE_EQ(l.formas[2].puntos[2].x, 11);
  EXPECT_DOUBLE_EQ(l.formas[2].puntos[2].y, 3);
  ASSERT_TRUE(l.hay_entrada);
  EXPECT_DOUBLE_EQ(l.entrada_wgs84.x, 2.5);
  EXPECT_DOUBLE_EQ(l.entrada_wgs84.y, 41.25);
  // y-up becomes z-up: +90 degrees about x.
  const vector3D arriba = TLectorWRL::Giro_Modelo() * vector3D(0, 1, 0);
  EXPECT_NEAR(arriba.z, 1, 1e-12);
  EXPECT_NEAR(arriba.y, 0, 1e-12);

  // In the object: the turn, one polygon per shape, the pop.
  TObjeto3D o;
  ASSERT_TRUE(o.Lee(wrl.c_str(), error, nullptr)) << error.c_str();
  ASSERT_EQ(o.Numero(), 5);
  EXPECT_NE(dynamic_cast<TElementoPushTurn*>(&o[0]), nullptr);
  auto* p = dynamic_cast<TElementoPolygon3D*>(&o[2]);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->num_puntos, 3);
  EXPECT_DOUBLE_EQ(p->puntos[1].x, 11);
  EXPECT_EQ(p->color.Rojo(), 153);
  EXPECT_NE(dynamic_cast<TElementoPop*>(&o[4]), nullptr);
  EXPECT_DOUBLE_EQ(o.entrada_wgs84.y, 41.25);

  EXPECT_FALSE(o.Lee_WRL(d.file("no.wrl").c_str(), error, nullptr));
  EXPECT_STREQ(error.c_str(), ("Error, File " + d.file("no.wrl") + " not found").c_str());
  EXPECT_TRUE(o.Lee_KML(wrl.c_str(), error, nullptr));
}

TEST(LectorWRL, ErroresDelTexto) {
  const std::string cab = "#VRML V2.0 utf8\n";
  const std::string buena = Forma("coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] }");
  const struct {
    std::string texto;
    const char* error;
    size_t formas;  // read before the failure, kept
  } casos[] = {
      {cab + buena, "", 1},
      {cab + buena + Forma("coord Coordinate { point [ 0 0 0 , 1 0 0 ] }"), "Error 2 in Point [...] ", 1},
      {cab + Forma("coord Coordinate { point[ 0 0 0 ] }"), "syntax error 2 in data [", 0},
      {cab + Forma("coord Coordinate { vertex [ 0 0 0 ] }"), "Error 1 in Point [...]", 0},
      {cab + Forma("color Color { }"), "unknown geometry color", 0},
      {cab + Forma("", "appearance Appearance { shine 1 }\n"), "unknown appearance shine", 0},
      {cab + Forma("", "appearance Appearance { texture ImageTexture { repeatS TRUE } }\n"),
       "Texture string not found", 0},
      // Cut off inside the body of a shape, or of a node the reader skips: a failure, with
      // what came before kept.
      {cab + buena + "Shape {\n geometry IndexedFaceSet {\n coord Coordinate { point [ 0 0 0", "Syntax error VRML 5", 1},
      {cab + buena + "WorldInfo {\n info [ \"x\" ]\n", "Syntax error VRML 5", 1},
      // An error inside a transform's child shape is kept to the end.
      {cab + "Transform {\n children [\n" + Forma("coord Coordinate { point [ 0 0 ] }") + "]\n}\n" + buena,
       "Error 2 in Point [...] ", 0},
  };
  for (const auto& c : casos) {
    TLectorWRL l;
    DString error;
    EXPECT_EQ(LeeTexto(l, c.texto, error), *c.error == 0) << c.texto;
    EXPECT_STREQ(error.c_str(), c.error) << c.texto;
    EXPECT_EQ(l.formas.size(), c.formas) << c.texto;
  }
}

TEST(LectorWRL, TexturasEnLaCarpetaDelFichero) {
  TLectorWRL l;
  l.nom_fitx = "/datos/obj/casa.wrl";
  EXPECT_STREQ(l.Resuelve_Imagen("tex/muro.png").c_str(), "/datos/obj/tex/muro.png");
  EXPECT_STREQ(l.Resuelve_Imagen("../../etc/passwd").c_str(), "/datos/obj/passwd");
  EXPECT_STREQ(l.Resuelve_Imagen("/etc/passwd").c_str(), "/datos/obj/passwd");
  EXPECT_STREQ(l.Resuelve_Imagen("C:\\tex\\muro.png").c_str(), "/datos/obj/muro.png");
  // The texture hook sees the resolved name and its refusal fails the shape.
  TStringNomFitx vista;
  l.activa_textura = [&](const TStringNomFitx& n, DString& e) {
    vista = n;
    e = "Texture size not valid";
    return -1;
  };
  DString error;
  const std::string t = "#VRML V2.0 utf8\n" +
                        Forma("coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0 ] }",
                              "appearance Appearance { texture ImageTexture { url \"muro.png\" } }\n");
  EXPECT_FALSE(LeeTexto(l, t, error));
  EXPECT_STREQ(vista.c_str(), "/datos/obj/muro.png");
  EXPECT_STREQ(error.c_str(), "Texture size not valid");
  EXPECT_TRUE(l.formas.empty());
}
