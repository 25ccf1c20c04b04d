// The multiple selection: shared values, saving each element, its stream, its menu.
#include "MotorVarno/elementos/Multiples_Elemento_GPS.h"

#include <gtest/gtest.h>

#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/comandas/comandas.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/elementos/elemento_prueba.h"

using prueba::TElemPrueba;

namespace {

// Command numbers in menu order, so that a whole menu can be compared with one list.
std::vector<int> Comandas(TVectorComandas& m) {
  std::vector<int> r;
  for (int i = 0; i < m.Numero(); i++) r.push_back(m[i].comanda);
  return r;
}

// A stream of the selection written into memory, as the copy and block writers do.
std::string Stream(TElementoGPSMultipleProps& m, bool* ok = nullptr) {
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1000);
  TFicheroStreamElementoGPS s(f);
  bool r = m.GravaStream(s);
  // The result goes out through ok because the bytes are returned even when the writing fails.
  if (ok) *ok = r;
  f.Posicionate(0);
  // Copied with its length, since the bytes hold zeros and the buffer belongs to f, which ends
  // here.
  return std::string((const char*)f.cPtr(), (size_t)f.Len());
}

// Form 1 is the binary one the tests read by default; form 3 is the GPX one that the selection
// refuses. Elements read stay in m after the stream is gone, and the caller deletes them.
bool Lee(TElementoGPSMultipleProps& m, const std::string& bytes, int tipo_stream = 1) {
  TFicheroQRBdatos f(mfLectura | mfBinario, bytes.data(), (int)bytes.size());
  TFicheroStreamElementoGPS s(f);
  s.tipo_stream = tipo_stream;
  return m.LeeStream(s);
}

}  // namespace

TEST(TElementoGPSMultipleProps, AnEmptySelection) {
  TElementoGPSMultipleProps m;
  EXPECT_EQ(m.Tipo(), 51);
  EXPECT_EQ(m.Padre(), nullptr);
  EXPECT_TRUE(m.IsFile());
  EXPECT_EQ(m.Tipo_Obj_0(), -1);
  EXPECT_FALSE(m.Todos_Mismo_Tipo());
  EXPECT_FALSE(m.Campo_Global_Editable(prueba::CAMPO_PRUEBA));
  TVectorComandas menu;
  EXPECT_FALSE(m.SetMenuPopup(menu, CMENU_NINGUNO, -1));
  EXPECT_EQ(menu.Numero(), 0);
  DString n;
  m.Nom__Elemento(n);
  EXPECT_STREQ(n.c_str(), "Multiselect");
  EXPECT_EQ(m.PuedeCopiarCortarPegarBorrar(), 11);
  // With no element to narrow it, the starting answer 3 stands.
  EXPECT_EQ(m.Dragable(0, 0), 3);
}

TEST(TElementoGPSMultipleProps, FieldsAreSharedReadAndWrittenThroughEveryElement) {
  TElemPrueba a(2, nullptr, "a.wpt", 5), b(2, nullptr, "b.wpt", 6), c(2, nullptr, "c.wpt", 7);
  a.texto = b.texto = "same";
  c.texto = "other";
  TElementoGPSMultipleProps m;
  m.seleccionados.Anyade(a);
  m.seleccionados.Anyade(b);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(m.Retorna_Val_Campo_Global2(prueba::CAMPO_PRUEBA, v, p));
  // The numbers 5 and 6 differ, yet the value counts as common: here the merge goes by the shared
  // text.
  EXPECT_STREQ(v.texto.c_str(), "same");
  EXPECT_TRUE(v.comun);
  m.seleccionados.Anyade(c);
  TValCampo w;
  ASSERT_TRUE(m.Retorna_Val_Campo_Global2(prueba::CAMPO_PRUEBA, w, p));
  // Once c brings another text, the text is emptied, while the number stays as the first element
  // gave it.
  EXPECT_STREQ(w.texto.c_str(), "");
  EXPECT_EQ(w.numero, 5);  // the first element's
  EXPECT_FALSE(w.comun);
  EXPECT_FALSE(m.Retorna_Val_Campo_Global2(9999, w, p));  // nobody answers

  // An edit reaches every element; true when any took it.
  c.solo_lectura = true;
  TValCampo nuevo(42, "new");
  DString error;
  EXPECT_TRUE(m.Modifica_Campo_Global2(prueba::CAMPO_PRUEBA, nuevo, error));
  EXPECT_EQ(a.valor, 42);
  EXPECT_EQ(b.valor, 42);
  // The read-only element keeps its 7, and the call above was still true because a and b took the
  // edit.
  EXPECT_EQ(c.valor, 7);
  EXPECT_TRUE(m.Campo_Global_Editable(prueba::CAMPO_PRUEBA));

  // The children gathered here are the local elements of this test, so this list must not delete
  // them.
  VectorP<TElementoGPS> hijos{0, 10, false};
  TObtenHijosParams solo_mapas;
  solo_mapas.tipo = TIPO_OBJ_MAPA;  // the filter does not apply
  EXPECT_EQ(m.ObtenHijos_Adv(hijos, &solo_mapas), 3);
  Vector<TStringNomFitx> ficheros, otros;
  m.Lista_Todos_Archivos(ficheros, otros);
  ASSERT_EQ(ficheros.Numero(), 3);
  // The file names are the elements' own, in the order of the selection.
  EXPECT_STREQ(ficheros[2].c_str(), "c.wpt");
}

TEST(TElementoGPSMultipleProps, ExtentSortAndDragging) {
  // Only chico has a folder in its name, which decides the dragging cases below, and sin keeps the
  // default side.
  TElemPrueba grande(2, nullptr, "g.wpt"), sin(2, nullptr, "s.wpt"), chico(2, nullptr, "/d/c.wpt");
  grande.lado = 2;
  chico.lado = 0.5;
  TElementoGPSMultipleProps m;
  m.seleccionados.Anyade(grande);
  m.seleccionados.Anyade(sin);
  m.seleccionados.Anyade(chico);
  TRectCoord r;
  EXPECT_TRUE(m.Incre_Extremos(r));
  EXPECT_TRUE(r.lleno);
  m.Ordena_Menor_a_Mayor();
  // The element with no side set sorts ahead of the one with 0.5. The addresses show that the list
  // was reordered and still refers to the same objects.
  EXPECT_EQ(&m.seleccionados[0], &sin);
  EXPECT_EQ(&m.seleccionados[1], &chico);
  EXPECT_EQ(&m.seleccionados[2], &grande);

  // 3 narrowed by each element's answer, where a name with a folder allows bit 1.
  struct Caso {
    int arrastre_g, arrastre_s, arrastre_c, esperado;
  } casos[] = {{3, 3, 0, 1}, {2, 3, 2, 2}, {2, 1, 2, 0}, {3, 3, 3, 3}};
  // The answers are joined bit by bit. In the first case chico answers 0 but its folder adds bit
  // 1, so 3 & 3 & 1 = 1. In the second, 2 & 3 & (2 | 1) = 2. In the third, sin has only bit 1 and
  // grande only bit 2, so nothing is left.
  for (const Caso& k : casos) {
    grande.arrastre = k.arrastre_g;
    sin.arrastre = k.arrastre_s;
    chico.arrastre = k.arrastre_c;
    EXPECT_EQ(m.Dragable(0, 0), k.esperado) << k.arrastre_g << k.arrastre_s << k.arrastre_c;
  }
}

// The path given supplies the folder and the extension, and each element supplies the base name:
// x.gpx with /somewhere/a.wpt becomes a.gpx in the folder of x.gpx. Nothing is written under the
// name x itself.
TEST(TElementoGPSMultipleProps, SavesEachElementUnderItsOwnName) {
  varno_test::TempDir dir;
  TElemPrueba a(2, nullptr, "/somewhere/a.wpt"), b(2, nullptr, "b.wpt");
  TElementoGPSMultipleProps m;
  m.seleccionados.Anyade(a);
  m.seleccionados.Anyade(b);
  DString error;
  ASSERT_TRUE(m.GravateComo(TStringNomFitx(dir.file("x.gpx").c_str()), error, nullptr, nullptr))
      << error.c_str();
  // The test element writes its full name as the content, which shows which element made which
  // file.
  EXPECT_EQ(varno_test::ReadFile(dir.file("a.gpx")), "/somewhere/a.wpt ");
  EXPECT_EQ(varno_test::ReadFile(dir.file("b.gpx")), "b.wpt ");
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("x.gpx").c_str()));
}

// The clash is found on the final names, without folder or extension and without regard to case:
// /one/a.wpt and /two/A.txt collide.
TEST(TElementoGPSMultipleProps, ASaveWhereTwoElementsShareAFileNameWritesNothing) {
  varno_test::TempDir dir;
  // Different folders and extensions, one name: both would land on dir/a.gpx.
  TElemPrueba a(2, nullptr, "/one/a.wpt"), b(2, nullptr, "/two/A.txt"), c(2, nullptr, "c.wpt");
  TElementoGPSMultipleProps m;
  // c goes in first, so a check made while saving would already have written c.gpx when it met the
  // clash. All names must be checked before the first save.
  m.seleccionados.Anyade(c);
  m.seleccionados.Anyade(a);
  m.seleccionados.Anyade(b);
  DString error;
  EXPECT_FALSE(m.GravateComo(TStringNomFitx(dir.file("x.gpx").c_str()), error, nullptr, nullptr));
  EXPECT_NE(std::string(error.c_str()).find("same file"), std::string::npos) << error.c_str();
  EXPECT_TRUE(a.guardado_en.empty());
  EXPECT_TRUE(b.guardado_en.empty());
  EXPECT_TRUE(c.guardado_en.empty());  // not even the first, distinct one
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(dir.file("c.gpx").c_str()));
}

TEST(TElementoGPSMultipleProps, StreamRoundTripSkipsWhatCannotBeRead) {
  TElemPrueba a(2, nullptr, "alpha", 1), mapa(8, nullptr, "map", 2), b(3, nullptr, "beta", 3);
  TElementoGPSMultipleProps m;
  m.seleccionados.Anyade(a);
  m.seleccionados.Anyade(mapa);
  m.seleccionados.Anyade(b);
  bool ok = false;
  // The stream comes to 93 bytes: 28 for the tag, 8 for version and count, 24 for three entry
  // heads, then blocks of 12, 10 and 11.
  std::string bytes = Stream(m, &ok);
  ASSERT_TRUE(ok);
  // tag (2 + 25 + 1), version, count, three (kind, length, block: name 2 + n + 1, number 4)
  EXPECT_EQ(bytes.size(), 28u + 8 + 3 * 8 + (7 + 5) + (7 + 3) + (7 + 4));

  prueba::TFabricaPrueba fabrica;
  TElementoGPSMultipleProps leida(&fabrica);
  ASSERT_TRUE(Lee(leida, bytes));
  ASSERT_EQ(leida.seleccionados.Numero(), 2);  // the map kind is not made: skipped
  auto& x = static_cast<TElemPrueba&>(leida.seleccionados[0]);
  auto& y = static_cast<TElemPrueba&>(leida.seleccionados[1]);
  EXPECT_STREQ(x.nombre.c_str(), "alpha");
  EXPECT_EQ(x.valor, 1);
  EXPECT_EQ(x.Tipo(), 2);
  // A made element gets the selection that reads it as its parent, not the one that was written.
  EXPECT_EQ(x.Padre(), &leida);
  EXPECT_STREQ(y.nombre.c_str(), "beta");
  EXPECT_EQ(y.valor, 3);
  EXPECT_EQ(y.Tipo(), 3);
  for (int i = 0; i < 2; i++) delete &leida.seleccionados[i];  // the caller's
}

// Each block damages one thing in the same two-element stream. Their order matters: the maker's
// count is still 0 in the second block only because nothing was made before it, and the failure
// flag set on b in the last block stays set.
TEST(TElementoGPSMultipleProps, StreamsThatAreRefusedOrDamaged) {
  TElemPrueba a(2, nullptr, "alpha", 1), b(2, nullptr, "beta", 2);
  TElementoGPSMultipleProps m;
  m.seleccionados.Anyade(a);
  m.seleccionados.Anyade(b);
  std::string bytes = Stream(m);
  prueba::TFabricaPrueba fabrica;

  {  // GPX form is refused both ways
    TElementoGPSMultipleProps r(&fabrica);
    EXPECT_FALSE(Lee(r, bytes, 3));
    TFicheroQRBdatos f(mfEscritura | mfBinario, 100);
    TFicheroStreamElementoGPS s(f);
    s.tipo_stream = 3;
    EXPECT_FALSE(m.GravaStream(s));
    // The refusal comes before the first byte, so no half stream is left behind.
    EXPECT_EQ(f.Len(), 0);
  }
  {  // another tag
    std::string otro = bytes;
    // Bytes 0 and 1 hold the length of the tag, so byte 2 is its first letter.
    otro[2] = 'X';
    TElementoGPSMultipleProps r(&fabrica);
    EXPECT_FALSE(Lee(r, otro));
    // The tag is checked before any element is made.
    EXPECT_EQ(fabrica.hechos, 0);
  }
  {  // a block length beyond the file ends the reading; the first element stays
    std::string roto = bytes;
    // 28 for the tag, 8 for version and count, 8 for the first kind and length and 12 for alpha's
    // block make 56.
    size_t segundo = 28 + 8 + 8 + 12;  // the second entry's kind
    // The length is the four bytes after the kind. Setting both its outer bytes to 0x7f makes it
    // huge and still positive whichever byte comes first.
    roto[segundo + 4] = '\x7f';
    roto[segundo + 7] = '\x7f';
    TElementoGPSMultipleProps r(&fabrica);
    EXPECT_TRUE(Lee(r, roto));
    ASSERT_EQ(r.seleccionados.Numero(), 1);
    delete &r.seleccionados[0];
  }
  {  // cut short inside the second block
    TElementoGPSMultipleProps r(&fabrica);
    // Beta's block has 11 bytes, so 6 remain: the length of the name and its four letters. The
    // reading still answers true, with alpha kept.
    EXPECT_TRUE(Lee(r, bytes.substr(0, bytes.size() - 5)));
    ASSERT_EQ(r.seleccionados.Numero(), 1);
    delete &r.seleccionados[0];
  }
  {  // an element that cannot write itself stops the stream
    b.falla_stream = true;
    // Starts as true, so that a false can only come from the writer.
    bool ok = true;
    Stream(m, &ok);
    EXPECT_FALSE(ok);
  }
}

namespace {
// Keeps the element SendTo was called with. The command it adds carries the kind, so kind 0 shows
// as 9000 and kind 2 as 9002 in the menus below.
TElementoGPS* send_to_de = nullptr;
void SendTo(TVectorComandas& menu, TElementoGPS& e, int tipo) {
  send_to_de = &e;
  menu.Anyade_Comanda(9000 + tipo);
}
// The hook takes a plain function, which cannot capture anything, so each case sets its answer
// through this variable.
bool desarrollador = false;
bool Desarrollador() { return desarrollador; }
}  // namespace

TEST(TElementoGPSMultipleProps, ContextMenu) {
  varno_test::TempDir dir;
  // The file is really written, so en_disco names an existing file and otro, u.igc, does not.
  varno_test::WriteFile(dir.file("t.igc"), "x");
  Enlaza_Menu_SendTo(SendTo);
  Enlaza_Modo_Desarrollador(Desarrollador);
  TElemPrueba en_disco(0, nullptr, dir.file("t.igc").c_str()), otro(0, nullptr, "u.igc");
  TElemPrueba baliza(2, nullptr, "w");
  otro.permisos = 0x08;
  baliza.permisos = 0x08;
  // What the cases tell apart: 151 comes only with developer mode, 2604 only with en_disco in the
  // selection and 1909 only without it, 582 only when all are of kind 0. The SendTo command needs
  // a single kind, so kinds 0 and 2 together get none.
  struct Caso {
    std::vector<TElemPrueba*> elems;
    bool desarrollo;
    std::vector<int> esperado;
  } casos[] = {
      {{&en_disco, &otro}, false, {123, 2604, 582, 9000}},
      {{&otro, &otro}, true, {151, 123, 1909, 582, 9000}},
      {{&otro, &baliza}, false, {123, 1909}},
      {{&baliza}, false, {123, 1909, 9002}},
      {{&en_disco, &baliza}, false, {123, 2604}},
  };
  for (Caso& k : casos) {
    TElementoGPSMultipleProps m;
    for (TElemPrueba* e : k.elems) m.seleccionados.Anyade(*e);
    desarrollador = k.desarrollo;
    TVectorComandas menu;
    EXPECT_TRUE(m.SetMenuPopup(menu, CMENU_NINGUNO, -1));
    EXPECT_EQ(Comandas(menu), k.esperado);
    // SendTo must get the selection itself, not one of its elements. In cases without that command
    // the pointer is left from an earlier round, whose selection no longer exists, so it is not
    // compared.
    if (k.esperado.back() >= 9000) EXPECT_EQ(send_to_de, &m);
  }
  // The hooks are global and would stay in force for the tests that run later.
  Enlaza_Menu_SendTo(nullptr);
  Enlaza_Modo_Desarrollador(nullptr);
}
