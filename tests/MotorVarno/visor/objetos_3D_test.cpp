// Reading 3D objects: the 3DI command table, its error texts, substitutions, and the
// element geometry derived at reading.
#include "MotorVarno/visor/objetos_3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/geometria/formulas.h"
#include "support/TestSupport.h"

namespace {

// Reads the script from memory. The length is passed explicitly and no echo target is given, so
// the text itself is the only input. The result is Lee_3DI's own; the messages come back
// separately in error.
bool Lee3DI(TObjeto3D& o, const std::string& texto, DString& error) {
  TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
  return o.Lee_3DI(f, nullptr, error, nullptr);
}

// A DString may hold a null pointer, and building a std::string from null is undefined, so null
// reads as empty text.
std::string S(const DString& d) { return d.c_str() ? d.c_str() : ""; }

}  // namespace

// Each row is read into a new object. The number before a message is the zero-based line, and
// blank and comment lines count: in the foo/bar row, BAR is reported at 4.
TEST(TObjeto3D, CommandTableAndErrorTexts) {
  struct Case {
    const char* texto;
    // The return value is checked apart from the text, because a reading can succeed and still
    // leave a message, as the last row does.
    bool ok;
    const char* error;
    // Elements held after the reading, also after a failed one. Pushes and pops count too, so two
    // pushscale/pop pairs give 4.
    int elementos;
  };
  // VOID ends the reading, so the quad after it adds nothing. Spaces before '=' stay in the
  // command name, hence "SCALE " in the message. Substitution ignores case and works inside
  // command names as well: with W=3, linewidth becomes LINE3IDTH. Two pushes and one POP leave 3
  // elements and one push open, which is reported only at the end and so has no line number.
  const Case cases[] = {
      {"", true, "", 0},
      {"VOID\nquad=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n", true, "", 0},
      {"version=1.0\nscale = 2\n", false, "1: Undefined command:SCALE \r\n", 0},
      {"pop\nPOP=\n", false, "0: '=' needed in line pop\r\n1: Error invalid POP command\r\n", 0},
      {"pushscale=1\nPOP\npushscale=1\npop=\n", true, "", 4},
      // A quad of three points stops the reading: the line after it is not read.
      {"quad=[0,0,0]:[1,0,0]:[1,1,0]\nnothing here\n", false, "0: Error reading Quad\r\n", 0},
      {"#define W=3\nlinewidth=w\n", false, "1: Undefined command:LINE3IDTH\r\n", 0},
      {"pushtrans=[0,0,1]\npushscale=2\nPOP\n", false, "POPs needed!", 3},
      {"POP\n", false, "0: Error invalid POP command\r\n", 0},
      {"color=200,0,0\n", false, "0: Error reading color\r\n", 0},
      {"color=(1,2)\n", false, "0: Error reading color\r\n", 0},
      {"pushturn=[0,0,1]\n", false, "0: Error PUSHTURN command\r\n", 0},
      {"triangle=[0,0,0]:[1,0,0]\n", false, "0: More parameter needed in Triangle\r\n", 0},
      {"cone=[0,0,0]:[0,0,1]:1\n", false, "0: Error reading Cone\r\n", 0},
      {"cylinder=[0,0,0]:[0,0,1]\n", false, "0: Error reading Cylinder\r\n", 0},
      {"elipsoid=[0,0,0]:[1,0,0]:[0,1,0]:1:2\n", false, "0: Error reading Elipsoid\r\n", 0},
      {"sphere=[0,0,0]\n", false, "0: Error reading Sphere\r\n", 0},
      {"prism=[0,0,0]:[1,1,1]\n", false, "0: Error reading Prism\r\n", 0},
      {"cube=[0,0,0]:1\n", false, "0: Error reading CUBE\r\n", 0},
      {"line=[0,0,0]\n", false, "0: Error reading LINE\r\n", 0},
      {"disk=[0,0,0]:[0,0,1]\n", false, "0: Error reading CIRCLE\r\n", 0},
      // Errors that do not stop the reading keep every line's text.
      {"foo=1\n\n\n; comment\nbar=2\nsphere=[0,0,0]:1\n", false,
       "0: Undefined command:FOO\r\n4: Undefined command:BAR\r\n", 1},
      // A swept surface with a bad section is dropped and the reading goes on.
      {"xtrusion=[0,0,0]|[0,0,0]|[0,0,0]:1:[0,0,2]:1\nsphere=[0,0,0]:1\n", true,
       "0: Error reading POLYLINE \r\n", 1},
  };
  for (const Case& c : cases) {
    TObjeto3D o;
    DString error;
    EXPECT_EQ(Lee3DI(o, c.texto, error), c.ok) << c.texto;
    EXPECT_EQ(S(error), c.error) << c.texto;
    EXPECT_EQ(o.Numero(), c.elementos) << c.texto;
  }
}

// One script sets state and then adds elements, so the cylinder shows which values it took when it
// was read. The six elements are the cylinder, two pushes, two pops and the line; version, scale,
// center, color, Linewidth and render add none.
TEST(TObjeto3D, ValuesOfStateAndElementCommands) {
  TObjeto3D o;
  DString error;
  // This must stop the test on failure, since the code below indexes the elements.
  ASSERT_TRUE(Lee3DI(o,
                     "; red marker\nversion=1.0\nscale=2\ncenter=[0,0,5]\ncolor=(200,0,300)\n"
                     "Linewidth=3.7\ncylinder=[0,0,0]:[0,0,1]:2=3\nrender=0\n"
                     "pushscale=0\npushturn=[0,0,1]|90\nPOP\nPOP\n"
                     "line=[1,2,3]+[1,1,1]:1,2,3\n",
                     error))
      << error.c_str();
  EXPECT_EQ(o.escala, 2);
  EXPECT_EQ(o.centro.z, 5);
  EXPECT_FALSE(o.render);
  ASSERT_EQ(o.Numero(), 6);
  // A cast to a reference throws on the wrong type, so a wrong element order fails here instead of
  // reading foreign fields.
  auto& cil = dynamic_cast<TElementoCylinder3D&>(o[0]);
  EXPECT_EQ(cil.radio0, 2);
  // The text gives one radius, 2, and the second radius takes the same value.
  EXPECT_EQ(cil.radio1, 2);
  // Red sits in the low byte and blue in the third. Components keep their low eight bits: 300 &
  // 0xFF is 44, so the colour is 200 + 65536 * 44 = 2883784.
  EXPECT_EQ((uint32_t)cil.color, 200u + 65536u * (300 & 0xFF));
  // The width is cut to a whole number: 3.7 gives 3.
  EXPECT_EQ(cil.ancho_linea, 3);
  EXPECT_EQ(cil.linea, 6);
  // A scale of 0 scales by 1; the turn is about z by 90 degrees.
  auto& esc = dynamic_cast<TElementoPush&>(o[1]);
  EXPECT_FLOAT_EQ(esc.matriz_gl[0], 1);
  auto& giro = dynamic_cast<TElementoPush&>(o[2]);
  EXPECT_NEAR(giro.matriz_gl[0], 0, 1e-6);
  // Only the size of the sine is checked, so the test does not depend on the sign convention of
  // the rotation.
  EXPECT_NEAR(std::fabs(giro.matriz_gl[1]), 1, 1e-6);
  // "[1,2,3]+[1,1,1]" adds; a point without brackets reads as the origin.
  auto& lin = dynamic_cast<TElementoLinea&>(o[5]);
  EXPECT_EQ(lin.puntos[0].x, 2);
  EXPECT_EQ(lin.puntos[0].z, 4);
  EXPECT_EQ(lin.puntos[1].x, 0);
  EXPECT_EQ(lin.puntos[1].y, 0);
  EXPECT_EQ(lin.puntos[1].z, 0);
}

// The point reader must agree with the general formula reader on plain, signed, spaced, computed
// and malformed text. The comparison is exact, so both must convert digits to the same double,
// though -0.0 and 0.0 compare equal.
TEST(TObjeto3D, PointsReadAsTheFormulaReaderReadsThem) {
  const char* const textos[] = {"[1,2,3]",        "[-1.5,0.1234567,1e3]", "[ 1, 2 ,3 ]",   "-[1,2,3]",
                                "[1,2]",          "1,2,3",                "[1,2,3]+[1,1,1]", "[cos(0),2*3,1/4]",
                                "[0.3,-0.0,12.]", "[1,2,3,4]",            "[1,,3]",          ""};
  for (const char* t : textos) {
    // The reference starts at the origin, so text from which the formula reader stores nothing is
    // expected to give the origin.
    vector3D p, esperado(0, 0, 0);
    TLectorFormulas f;
    f.Lee_Vector(t, esperado);
    TElementoObj3D::Lee_Punto(p, t);
    EXPECT_EQ(p.x, esperado.x) << t;
    EXPECT_EQ(p.y, esperado.y) << t;
    EXPECT_EQ(p.z, esperado.z) << t;
  }
}

TEST(TObjeto3D, ReadingByExtensionAndEcho) {
  varno_test::TempDir dir;
  // The upper-case extension must be recognised, and a name defined as _RED_ must be found when
  // used as _red_.
  varno_test::WriteFile(dir.file("MODEL.3DI"), "#define _RED_=(255,0,0)\ncolor=_red_\nsphere=[0,0,0]:1\n");
  TObjeto3D o;
  DString error;
  EXPECT_TRUE(o.Lee(dir.file("MODEL.3DI").c_str(), error, nullptr)) << error.c_str();
  EXPECT_EQ(o.Numero(), 1);
  EXPECT_EQ((uint32_t)o[0].color, 255u);
  EXPECT_EQ(o.GetIcon2D(), nullptr);  // no picture beside it

  TObjeto3D otro;
  // No such file was written, yet the message is about the format: the extension is judged before
  // the file is looked for.
  EXPECT_FALSE(otro.Lee(dir.file("model.obj").c_str(), error, nullptr));
  EXPECT_EQ(S(error), "Format unknown: " + dir.file("model.obj"));
  EXPECT_FALSE(otro.Lee(dir.file("none.3di").c_str(), error, nullptr));
  // The error variable still held the previous message, so an exact match also shows that the new
  // text replaces the old one.
  EXPECT_EQ(S(error), "Error, File " + dir.file("none.3di") + " not found");

  // The echo gets every line after substitution.
  const std::string texto = "#define _RED_=(255,0,0)\ncolor=_red_\n";
  TFicheroQRBdatos f(mfLectura | mfTexto, texto.data(), (int)texto.size());
  TFicheroQRBdatos eco(mfEscritura | mfBinario, 100);
  EXPECT_TRUE(otro.Lee_3DI(f, &eco, error, nullptr));
  int n = 0;
  // The caller takes over the buffer and must release it with delete[]. The text is built from
  // pointer and length, without relying on a terminating zero.
  unsigned char* escrito = eco.Cierra_Retornando_Ptr(n);
  // Lines come out ending in CRLF although the input used LF, and the definition line is echoed as
  // written.
  EXPECT_EQ(std::string((const char*)escrito, n), "#define _RED_=(255,0,0)\r\ncolor=(255,0,0)\r\n");
  delete[] escrito;

  // The program's own models of the moving map's mobiles read.
  struct Modelo {
    const char* nombre;
    int elementos;
  } modelos[] = {{"TrianguloDNP_3.3di", 3}, {"sphere_red.3di", 1}, {"brujula.3di", 3}};
  for (const Modelo& m : modelos) {
    TObjeto3D d;
    const std::string ruta = varno_test::DataDir() + "/symbols/3d/" + m.nombre;
    EXPECT_TRUE(d.Lee(ruta.c_str(), error, nullptr)) << m.nombre << ": " << S(error);
    EXPECT_EQ(d.Numero(), m.elementos) << m.nombre;
  }
}

TEST(TObjeto3D, TexturesAreCheckedForSizeAndLoadedOnce) {
  varno_test::TempDir dir;
  // The script writes two 24-bit BMPs of zero pixels, 100x64 and 1024x32. Rows are padded to four
  // bytes, and 54 is the 14-byte file header plus the 40-byte info header. The backslashes pass
  // through C++ and then the shell, so Python finally sees a single zero byte.
  const std::string py = std::string(varno_test::Python()) +
                         " -c \"import struct,sys\n"
                         "def bmp(n,w,h):\n"
                         "  row=(w*3+3)//4*4\n"
                         "  d=b'\\\\0'*(row*h)\n"
                         "  open(n,'wb').write(b'BM'+struct.pack('<IHHI',54+len(d),0,0,54)+"
                         "struct.pack('<IiiHHIIiiII',40,w,h,1,24,0,len(d),2835,2835,0,0)+d)\n"
                         "bmp(sys.argv[1],100,64)\nbmp(sys.argv[2],1024,32)\n\" " +
                         dir.file("bad.bmp") + " " + dir.file("tex/good.bmp");
  // The folder must exist before the script runs, because Python's open does not create it.
  varno_test::Run("mkdir -p " + dir.file("tex"));
  ASSERT_EQ(varno_test::Run(py).status, 0);
  const std::string obj = dir.file("o.3di");

  // 64 is a power of two but 100 is not, so one bad side is enough for refusal.
  varno_test::WriteFile(obj, "texturet=bad.bmp\nquad=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
  TObjeto3D o;
  DString error;
  EXPECT_FALSE(o.Lee(obj.c_str(), error, nullptr));
  EXPECT_EQ(S(error), "Texture images must measure 2^n x 2^m:  example 128x128, 256x1024, etc..\r\n");
  // A refused texture must not stay active.
  EXPECT_EQ(o.texturas->TextActivada(), nullptr);

  // Names with "\" resolve against the object's folder; the second activation reuses it.
  varno_test::WriteFile(obj,
                        "texturet=\"tex\\good.bmp\",1,7,0\ndisk=[0,0,0]:[0,0,1]:1\n"
                        "texturet=tex/GOOD.bmp,0\nquad=[0,0,0]:[1,0,0]:[1,1,0]:[0,1,0]\n");
  // Clears the message of the failed reading before the same object is read again.
  error = "";
  ASSERT_TRUE(o.Lee(obj.c_str(), error, nullptr)) << error.c_str();
  // The two lines differ in slash and letter case and still share one entry.
  ASSERT_EQ(o.texturas->lista.Numero(), 1);
  TTextura3Di& t = o.texturas->lista[0];
  // The options 1, 7 and 0 of the first activation are kept; the 0 given in the second does not
  // switch blending off.
  EXPECT_TRUE(t.textura_gl.blended);
  EXPECT_EQ(t.parametro, 7);
  EXPECT_FALSE(t.invertir_v);
  EXPECT_TRUE(o.TieneTransparencias());
  EXPECT_EQ(t.Size(), 1024);
  ASSERT_EQ(o.Numero(), 2);
  // Elements point at the list's own entry, so addresses are compared, not contents.
  EXPECT_EQ(o[0].textura, &t);
  EXPECT_EQ(o[1].textura, &t);
  // The disc's texture coordinates are a circle inscribed in the texture.
  auto& disco = dynamic_cast<TElementoDisco&>(o[0]);
  EXPECT_TRUE(disco.relleno);
  // Sixteen steps make the full turn: index 0 is the rightmost point, index 4 a quarter turn on,
  // and index 16 closes the circle on index 0. With centre and radius 512 each of these reaches
  // 1024. The y values use that scale too, although the picture is only 32 high.
  EXPECT_DOUBLE_EQ(disco.coords_textura[0].x, 1024);
  EXPECT_DOUBLE_EQ(disco.coords_textura[4].y, 1024);
  EXPECT_DOUBLE_EQ(disco.coords_textura[16].x, 1024);
}

TEST(TObjeto3D, SubstitutionsNeverGrowALineBeyondTheLineReader) {
  // Forty definitions that each double the line would ask for 2^40 characters; the line is
  // cut where the line reader would have cut it.
  std::string texto;
  for (int i = 0; i < 40; i++) texto += "#define a=aa\n";
  texto += "a=1\n";
  TObjeto3D o;
  DString error;
  EXPECT_FALSE(Lee3DI(o, texto, error));
  std::string e = S(error);
  // The '=' lies behind 2^40 letters, so the cut removes it and the line fails as one without '='.
  // The number 40 is the line after definitions 0 to 39.
  EXPECT_EQ(e.substr(0, 26), "40: '=' needed in line aaa");
  // The limit leaves some room for the message around the cut line.
  EXPECT_LE(e.size(), 20100u);
}

TEST(TObjeto3D, SweptSurfacesStayWithinTheirBudget) {
  // Empty fields are points at the origin: two characters a point make a grid of
  // millions of points from one line.
  const std::string seccion(2000, ':');
  // The loop adds 1999 fields and the last one has no colon, giving 2000 fields in 3999
  // characters.
  std::string camino = "";
  for (int i = 0; i < 1999; i++) camino += "1:";
  camino += "1";
  TObjeto3D o;
  DString error;
  // Going over the budget drops the surface without failing the reading, so the message and the
  // element count are the only signs.
  EXPECT_TRUE(Lee3DI(o, "xtrusion=[0,0,0]|" + seccion + "|" + camino + "\n", error));
  EXPECT_EQ(S(error), "0: Too many points in a swept surface \r\n");
  EXPECT_EQ(o.Numero(), 0);
}
