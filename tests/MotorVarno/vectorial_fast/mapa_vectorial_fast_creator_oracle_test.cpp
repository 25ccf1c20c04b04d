// The writer's files against an independent reader: a python3 struct parser walks the header,
// the layer block, the directories and the cells the writer laid down.
#include <gtest/gtest.h>

#include <string>

#include "mpvf_creator_support.h"

using namespace creador_test;

namespace {

// Folds the script's error output into the returned text, so a failed status is reported together
// with its reason.
std::string Layout(const std::string& f, int& status) {
  varno_test::RunResult r = varno_test::Run(std::string(varno_test::Python()) + " " + varno_test::SourceDir() +
                                            "/tests/MotorVarno/vectorial_fast/mpvf_layout.py --header " + f + " 2>&1");
  status = r.status;
  return r.output;
}

TEST(MapaVectorialFastCreatorLayout, VersionsLayerBlocksAndNoIndexWithoutABuilder) {
  struct Caso {
    // pedida goes into version_formato, and 0 leaves the choice to the writer, which gives 23.
    // bloque is the first number the reader prints after "layers".
    int pedida, version, bloque;
  } casos[] = {{0, 23, 17}, {17, 17, 14}, {24, 24, 18}, {26, 26, 18}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pedida);
    Escritura w;
    w.c->version_formato = c.pedida;
    w.params.titulo = "Test map";
    DString e;
    ASSERT_TRUE(w.Crea(e)) << e.c_str();
    w.Anyade();
    ASSERT_TRUE(w.c->Cierra(nullptr, e)) << e.c_str();
    int status = 0;
    const std::string out = Layout(w.fichero, status);
    ASSERT_EQ(status, 0) << out;
    // For pedida 0 the text starts "version 23", then "layers 17 2". Just this prefix is compared,
    // so what follows "level 0" stays open.
    const std::string cabecera = "version " + std::to_string(c.version) + "\nlayers " + std::to_string(c.bloque) +
                                 " 2\nindex 0 0 -1\nplaceholders 0\nlevel 0 ";
    EXPECT_EQ(out.substr(0, cabecera.size()), cabecera) << out;
    EXPECT_NE(out.find("\nlevel 1 "), std::string::npos) << out;
    // Reads the file again with the library's own reader. The title is set in all four cases but
    // comes back from version 24 on.
    TMapaVectorialFast m(nullptr);
    Lee(w.fichero, m);
    EXPECT_STREQ(m.titulo.c_str(), c.version >= 24 ? "Test map" : "");
  }
}

}  // namespace
