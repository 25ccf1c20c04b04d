// Command vectors: editing, the global vectors, legacy and XML files, fallbacks, defaults and
// the merge with a newer default, and the shipped default files.
#include "MotorVarno/comandas/vector_comandas.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/programa/version.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

// Gives the command numbers alone, with a submenu in brackets after its item, as in
// "701,10,509[510]". Positions where Existe is false are skipped, so a gap does not show in the
// result.
std::string Ids(const TVectorComandas& m) {
  std::string s;
  for (int i = 0; i < m.Numero(); i++) {
    if (!m.Existe(i)) continue;
    if (!s.empty()) s += ",";
    s += std::to_string(m[i].comanda);
    if (m[i].submenu) s += "[" + Ids(*m[i].submenu) + "]";
  }
  return s;
}

void Llena_Comandas(TVectorComandas& m, const std::initializer_list<int>& ids) {
  for (int c : ids) m.Anyade_Comanda(c);
}

// A menu nested n submenus deep, one item per level.
void Anida(TVectorComandas& m, int n) {
  TVectorComandas dentro;
  dentro.Anyade_Comanda(Command_Vuelos_Abrir);
  // Each pass wraps the menu so far in one more level, and the popup added to m at the end makes
  // the last one. For n = 1 the loop does not run and m gets 509[701]; for n = 3 two passes give
  // three nested 509 items.
  for (int i = 0; i < n - 1; i++) {
    TVectorComandas fuera;
    fuera.Anyade_Popup("level", dentro, 509);
    fuera.Anyade_Comanda(Command_Vuelos_Muestra_Lista);
    // The old level already sits inside fuera; without emptying dentro, the copy would be appended
    // to it and the item would appear twice.
    dentro.Vacia();
    dentro.Anyade_Vector_Copia(fuera);
  }
  m.Anyade_Popup("top", dentro, 509);
}

// A null version leaves the attribute out altogether, which the merge tests need as a case apart
// from version "0".
std::string Xml(const char* version, const char* items) {
  std::string s = "<?xml version=\"1.0\"?>\n<Menu";
  if (version) s += std::string(" version=\"") + version + "\"";
  return s + ">" + items + "</Menu>\n";
}

std::string Xml_Ids(const char* version, std::initializer_list<int> ids) {
  std::string items;
  for (int c : ids) items += "<Item command=\"" + std::to_string(c) + "\"/>";
  return Xml(version, items.c_str());
}

bool Existe(const std::string& f) { return TFitxUtils::Verifica_Existencia_Archivo(f.c_str()); }

// Mode of use of the program for one test, put back afterwards.
struct ModoPrueba {
  // The member initialiser runs before the constructor's body, so this holds the old mode and not
  // the new one.
  int anterior = TipoPrograma;
  explicit ModoPrueba(int tipo) { TipoPrograma = tipo; }
  // Runs also when a failed ASSERT leaves the test early, so the mode does not leak into the next
  // test.
  ~ModoPrueba() { TipoPrograma = anterior; }
};

}  // namespace

TEST(VectorComandas, EditingOperations) {
  TVectorComandas m;
  Llena_Comandas(m, {101, 10, 102, 10, 103, 10});
  m.Anyade_Comanda(Command_Vistas_Zoom_Ventana, true, nullptr, nullptr, nullptr, -1, false);
  m.Anyade_Comanda(Command_Vuelos_Abrir, true, "Open", "T", ".i", 3, true);
  // Command 104 was appended as the default at the end. Then 701 went in at index 3 and pushed it
  // to index 7, and the default mark passed to 701, since the vector keeps one default at a time.
  EXPECT_EQ(Ids(m), "101,10,102,701,10,103,10,104");
  EXPECT_EQ(m.GetComandaDefault(), 701);  // the only default left
  EXPECT_FALSE(m[7].por_defecto);

  // Separators stand at 1, 4 and 6; the one at 6 goes and the other two stay.
  EXPECT_TRUE(m.Elimina_Comanda(Command_Separador));  // the last separator only
  EXPECT_EQ(Ids(m), "101,10,102,701,10,103,104");
  EXPECT_FALSE(m.Elimina_Comanda(999));

  TVectorComandas bloque;
  Llena_Comandas(bloque, {102, 103});
  EXPECT_FALSE(m.Anyade_Cjto_Comandas(bloque));  // all there: unchanged
  EXPECT_EQ(Ids(m), "101,10,102,701,10,103,104");
  bloque.Anyade_Comanda(Command_Vistas_Panning);
  // One missing command is enough to move the whole block: 102 and 103 leave their old places, and
  // a separator followed by 102,103,105 is put at the end. The order inside the block is kept.
  EXPECT_TRUE(m.Anyade_Cjto_Comandas(bloque));
  EXPECT_EQ(Ids(m), "101,10,701,10,104,10,102,103,105");

  m.Anyade_Comanda_norep(Command_Vistas_ZoomDins);
  m.Anyade_Comanda_norep(Command_Vistas_Centrar);
  // Two calls add a single 106, because a command that is already in the vector is not added
  // again.
  EXPECT_EQ(Ids(m), "101,10,701,10,104,10,102,103,105,106");

  TItemComanda buscado(701);
  buscado.parametro = "T";
  // The item sought was given only a command and a parameter, and both must match: "T" finds index
  // 2, "U" finds nothing and gives -1.
  EXPECT_EQ(m.Busca(buscado), 2);
  buscado.parametro = "U";
  EXPECT_EQ(m.Busca(buscado), -1);
  m[2].tecla = 79;
  EXPECT_EQ(m.Busca_Tecla_Comm(701, "T"), 79);
  // The item has parameter "T", so a null parameter does not match it. The answer for no match is
  // 0, the same as for an item without a key.
  EXPECT_EQ(m.Busca_Tecla_Comm(701, nullptr), 0);

  // Asigna keeps what a key map needs and drops icons, views and versions.
  m[2].version = 650;
  m[2].vista = "2D";
  // Appended last, so that the vector to be copied holds submenus three levels deep as well as
  // plain items.
  Anida(m, 3);
  TVectorComandas a;
  // This item must be gone afterwards: Asigna replaces the contents and does not append to them.
  a.Anyade_Comanda(1);
  a.Asigna(m);
  EXPECT_EQ(Ids(a), Ids(m));
  EXPECT_STREQ(a[2].nombre.c_str(), "Open");
  EXPECT_EQ(a[2].tecla, 79);
  EXPECT_TRUE(a[2].por_defecto);
  EXPECT_STREQ(a[2].icono.c_str(), "");
  EXPECT_STREQ(a[2].vista.c_str(), "");
  EXPECT_EQ(a[2].version, 0);
  // Equal contents under different pointers show that the submenu was copied. With a shared one, a
  // change made through one vector would appear in the other.
  ASSERT_NE(a[a.Numero() - 1].submenu, m[m.Numero() - 1].submenu);

  // Filled beforehand to show that a successful check leaves the caller's text alone, so the text
  // cannot serve as the sign of success.
  DString error("unchanged");
  EXPECT_TRUE(m.Verifica_Teclas_Ok(error));
  EXPECT_STREQ(error.c_str(), "unchanged");

  // Replaces the contents rather than adding to them: afterwards the vector has the same length
  // and order as the editing block of the full command list.
  m.Set_EditPolilinea();
  TListaTodasComandas bloque_edicion;
  bloque_edicion.Anyade_EditLineas(false);
  ASSERT_EQ(m.Numero(), bloque_edicion.Numero());
  for (int i = 0; i < m.Numero(); i++) EXPECT_EQ(m[i].comanda, bloque_edicion[i]) << i;
}

// Each kind number leads to one global vector with a fixed file name and target. Names with target
// 0 carry the letter of the mode, here L, so the table holds only while TipoPrograma stands at the
// land mode; names with target 1 or 2 carry none.
TEST(VectorComandas, GlobalVectorsByKind) {
  struct Caso {
    int tipo;
    const char* nombre;
    int objetivo;
  } casos[] = {{0, "buttonsL.cxml", 0},      {16, "buttons2DL.cxml", 0}, {3, "buttons3DL.cxml", 0},
               {1, "keysL.cxml", 0},         {2, "MovingMapL.cxml", 0},  {5, "mainL.cxml", 0},
               {6, "leftL.cxml", 0},         {7, "MenuPPC.cxml", 1},     {9, "Buttons2PPC_pro.cxml", 1},
               {12, "KeysPPC.cxml", 1},      {17, "EditPolL.cxml", 0},   {14, "PopupTrackL.cxml", 0},
               {18, "QbMenu2.cxml", 2},      {20, "QbKeys.cxml", 2}};
  for (const Caso& c : casos) {
    TVectorComandas* v = GetVectorComandas_porTipo(c.tipo);
    ASSERT_NE(v, nullptr) << c.tipo;
    EXPECT_STREQ(v->NomFitx.nom_fitx_ext().c_str(), c.nombre) << c.tipo;
    EXPECT_EQ(v->objetivo, c.objetivo) << c.tipo;
  }
  // The kind numbers have gaps at 4 and 21 as well as ends, so a caller that loops over them must
  // expect a null pointer.
  for (int t : {4, 21, -1, 22}) EXPECT_EQ(GetVectorComandas_porTipo(t), nullptr) << t;

  // Other modes give other letters; an unknown mode none.
  struct Letra {
    int tipo;
    const char* nombre;
  } letras[] = {{0, "keysA.cxml"}, {4, "keysS.cxml"}, {7, "keys.cxml"}};
  for (const Letra& l : letras) {
    // Set before the vectors are built, because the constructor adds the letter at once: mode 0
    // turns keys.cxml into keysA.cxml, while target 1 leaves it as it is.
    ModoPrueba modo(l.tipo);
    EXPECT_STREQ(TVectorComandas("keys.cxml", 0).NomFitx.c_str(), l.nombre);
    EXPECT_STREQ(TVectorComandas("keys.cxml", 1).NomFitx.c_str(), "keys.cxml");
  }
}

TEST(VectorComandas, NamesArePlacedInTheFolderOfTheMode) {
  TempDir dir;
  DString exe = TStringNomFitx::Ret_Path_Exe();
  // The function takes the path of a program file and keeps its folder, so any file name inside
  // the temporary folder will do. The same is done when the old value is put back at the end.
  TStringNomFitx::Set_this_Path_Exe(dir.file("x").c_str());
  struct Caso {
    int tipo_programa;
    const char* especial;
    const char* fichero;
    int objetivo;
    const char* queda;
  } casos[] = {{1, "", "keys.cxml", 0, "/buttons_Land/keysL.cxml"},
               {0, "", "keys.cxml", 0, "/buttons_Air/keysA.cxml"},
               {4, "", "keys.cxml", 0, "/buttons_Sea/keysS.cxml"},
               {1, "mine", "keys.cxml", 0, "/mine/keysL.cxml"},
               {1, "", "MenuPPC.cxml", 1, "/MenuPPC.cxml"},
               {1, "", "QbKeys.cxml", 2, "/QbKeys.cxml"}};
  for (const Caso& c : casos) {
    ModoPrueba modo(c.tipo_programa);
    // A special folder takes the place of buttons_Land, but the letter still follows the mode,
    // hence /mine/keysL.cxml. Vectors with target 1 or 2 go straight into the program's folder.
    dir_especial_botones = c.especial;
    TVectorComandas v(c.fichero, c.objetivo);
    v.Situa_En_Carpeta();
    EXPECT_EQ(std::string(v.NomFitx.c_str()), dir.path() + c.queda);
    v.Situa_En_Carpeta();  // once placed, the name stays
    EXPECT_EQ(std::string(v.NomFitx.c_str()), dir.path() + c.queda);
  }
  // Both this and the program's folder are global, so they are put back for the tests that follow.
  dir_especial_botones = "";
  TStringNomFitx::Set_this_Path_Exe((std::string(exe.c_str()) + "/x").c_str());
}

// Legacy files made byte by byte by an independent writer.
class LegacyFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Numbers are little-endian, and a text is a 16-bit length, its bytes and a zero byte that the
    // length does not count. A file starts with its format, then from format 5 the program
    // version, then the item count. An item gains fields with the format: the name from 2, the
    // default mark from 3, its version from 4, the icon in 6. A submenu is a count and items
    // again, placed after the name.
    const std::string script = R"PY(
import struct, sys
d = sys.argv[1]
def txt(s):
    b = s.encode()
    return struct.pack('<H', len(b)) + b + b'\0'
def item(fmt, cid, key=0, param='', sub=None, name='', default=False, version=0, icon=''):
    b = struct.pack('<ii', cid, key) + txt(param) + struct.pack('<?', sub is not None)
    if fmt >= 2: b += txt(name)
    if sub is not None: b += vec(fmt, sub)
    if fmt >= 3: b += struct.pack('<?', default)
    if fmt >= 4: b += struct.pack('<i', version)
    if fmt == 6: b += txt(icon)
    return b
def vec(fmt, items):
    return struct.pack('<i', len(items)) + b''.join(items)
def fich(name, fmt, body, version=718):
    with open(d + '/' + name, 'wb') as f:
        f.write(struct.pack('<i', fmt) + (struct.pack('<i', version) if fmt >= 5 else b'') + body)
for fmt in range(2, 7):
    items = [item(fmt, 701, 79, 'T', None, 'Open', True, 650, '.campo3'),
             item(fmt, 10),
             item(fmt, 509, 0, '', [item(fmt, 510, 0, 'X')], 'Recent')]
    fich('f%d.kwz' % fmt, fmt, vec(fmt, items))
    if fmt == 6:
        with open(d + '/one.qvn', 'wb') as f:
            f.write(struct.pack('<ii', 6, 1) + items[2])
fich('f7.kwz', 7, vec(6, [item(6, 701)]))
fich('n1001.kwz', 6, struct.pack('<i', 1001) + item(6, 701))
fich('n999.kwz', 6, struct.pack('<i', 999) + item(6, 701))
fich('neg.kwz', 6, struct.pack('<i', -1))
deep = [item(6, 701)]
for i in range(40):
    deep = [item(6, 509, 0, '', deep, 'level')]
fich('deep.kwz', 6, vec(6, deep))
cut = struct.pack('<ii', 701, 0) + struct.pack('<H', 60000) + b'abc'
fich('cut.kwz', 6, struct.pack('<i', 2) + item(6, 702, 0, '', None, 'x' * 40) + cut)
)PY";
    WriteFile(dir.file("make.py"), script);
    // A fatal failure in SetUp keeps the test body from running, so a script that did not finish
    // is not mistaken for a reader that cannot find its files.
    ASSERT_EQ(varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("make.py") + " " + dir.path()).status, 0);
  }
  TempDir dir;
  varno_test::EntornoConfig env;
};

TEST_F(LegacyFiles, FormatsTwoToSixRead) {
  for (int fmt = 2; fmt <= 6; fmt++) {
    TVectorComandas v;
    DString error;
    ASSERT_TRUE(v.Lee(TStringNomFitx(dir.file("f" + std::to_string(fmt) + ".kwz").c_str()), error))
        << fmt << ": " << error.c_str();
    EXPECT_EQ(Ids(v), "701,10,509[510]") << fmt;
    // Two versions are read apart: the file's own exists from format 5, the item's from format 4.
    // A format 4 file therefore gives 0 here and 650 for its first item.
    EXPECT_EQ(v.version, fmt >= 5 ? 718 : 0) << fmt;
    EXPECT_EQ(v[0].tecla, 79);
    EXPECT_STREQ(v[0].parametro.c_str(), "T");
    EXPECT_STREQ(v[0].nombre.c_str(), "Open");
    // The script marks the item as default in each format, but the mark is stored only from format
    // 3 on; fields that an older format lacks come back as false, 0 or empty text.
    EXPECT_EQ(v[0].por_defecto, fmt >= 3) << fmt;
    EXPECT_EQ(v[0].version, fmt >= 4 ? 650 : 0) << fmt;
    EXPECT_STREQ(v[0].icono.c_str(), fmt == 6 ? ".campo3" : "") << fmt;
    EXPECT_STREQ(v[2].nombre.c_str(), "Recent");
    EXPECT_STREQ((*v[2].submenu)[0].parametro.c_str(), "X");
    EXPECT_FALSE(v.modificado);
  }
  // The writer gives the same bytes as the independent one (format 6).
  TVectorComandas v;
  DString error;
  ASSERT_TRUE(v.Lee(TStringNomFitx(dir.file("f6.kwz").c_str()), error));
  // The script writes 718 into f6.kwz, so comparing the bytes makes sense only while the program's
  // version is the same. When the version is raised, the script must follow.
  ASSERT_EQ(Version_Programa_100(), 718);
  ASSERT_TRUE(v.Guarda(TStringNomFitx(dir.file("mine.kwz").c_str())));
  EXPECT_EQ(ReadFile(dir.file("mine.kwz")), ReadFile(dir.file("f6.kwz")));
  // GuardaElem_QVN takes no file name; it writes next to NomFitx with the extension qvn, here
  // mine.qvn.
  v.NomFitx = dir.file("mine.kwz").c_str();
  // Index 2 is the item with the submenu, so nested items are covered too. A qvn file holds the
  // format, a count of 1 and the item, without the program version that a whole format 6 file
  // carries.
  ASSERT_TRUE(v.GuardaElem_QVN(2));  // one item alone
  EXPECT_EQ(ReadFile(dir.file("mine.qvn")), ReadFile(dir.file("one.qvn")));
  // The vector has three items, so 3 is the first index past the end, and it is refused.
  EXPECT_FALSE(v.GuardaElem_QVN(3));
}

TEST_F(LegacyFiles, DamagedFilesFailWithTheirReason) {
  DiccionarioPrueba idioma;
  const std::string necesita = "This file needs a newer version of the program";  // the English text
  // A failed read is not undone: cut.kwz has one whole item, 702, and then a 701 whose parameter
  // claims 60000 bytes where three follow, and both remain in the vector. A caller must go by the
  // returned value, not by whether there are items. A null in quedan means that the contents are
  // not checked.
  struct Caso {
    const char* fichero;
    std::string error;
    const char* quedan;  // items kept from a failed read
  } casos[] = {
      {"f7.kwz", dir.file("f7.kwz") + " v1 " + necesita, ""},
      {"n1001.kwz", "Error en Lee_Vector", ""},
      {"n999.kwz", "Error en Lee_Vector", ""},  // more items than the file holds bytes for
      {"neg.kwz", "Error en Lee_Vector", ""},
      {"deep.kwz", "Error en Lee_Vector", nullptr},
      {"cut.kwz", "Undef Err. TVectorComandas::Lee ", "702,701"},
  };
  for (const Caso& c : casos) {
    TVectorComandas v;
    v.modificado = true;
    DString error;
    EXPECT_FALSE(v.Lee(TStringNomFitx(dir.file(c.fichero).c_str()), error)) << c.fichero;
    EXPECT_EQ(std::string(error.c_str()), c.error) << c.fichero;
    if (c.quedan) EXPECT_EQ(Ids(v), c.quedan) << c.fichero;
  }
  DString error;
  TVectorComandas v;
  EXPECT_FALSE(v.Lee(TStringNomFitx(dir.file("none.kwz").c_str()), error));
  // The text of the message may vary, but it must name the file that was not found.
  EXPECT_NE(std::string(error.c_str()).find(dir.file("none.kwz")), std::string::npos) << error.c_str();
}

TEST(VectorComandas, SubmenusDeeperThanSixteenAreRefused) {
  TempDir dir;
  // 16 is the deepest menu accepted and 17 the first refused; 40 shows that the limit also holds
  // far beyond it.
  for (int niveles : {16, 17, 40}) {
    TVectorComandas m;
    Anida(m, niveles);
    for (const char* ext : {"cxml", "kwz"}) {
      TStringNomFitx f(dir.file("deep." + std::string(ext)).c_str());
      // Saving sets no limit on depth, so the file that is too deep can be made with the program's
      // own writer, and the refusal comes from reading alone. The extension chooses the format.
      ASSERT_TRUE(m.Guarda(f));
      TVectorComandas leido;
      DString error;
      bool ok = leido.Lee(f, error);
      EXPECT_EQ(ok, niveles <= 16) << niveles << " " << ext;
      if (ok)
        EXPECT_EQ(Ids(leido), Ids(m)) << ext;
      else
        EXPECT_STREQ(error.c_str(), "Error en Lee_Vector") << niveles << " " << ext;
    }
  }
}

// A folder of command files for one desktop vector.
class CommandFiles : public ::testing::Test {
 protected:
  std::string F(const std::string& nombre) { return dir.file(nombre); }
  // The name is given without the mode's letter: modo sets mode 1, so the vector looks for
  // buttonsL.cxml, and the tests write their files under that name.
  TVectorComandas Vector(const char* nombre = "buttons.cxml", int objetivo = 0) {
    return TVectorComandas(F(nombre).c_str(), objetivo);
  }
  // Calls the Lee without a file name, which goes through the fallbacks and the merge. Taking an
  // rvalue lets a test pass a new Vector() each time, as a program start would.
  std::string Lee(TVectorComandas&& v, bool esperado = true) {
    DString error;
    EXPECT_EQ(v.Lee(error), esperado) << error.c_str();
    return Ids(v);
  }
  TempDir dir;
  varno_test::EntornoConfig env;
  ModoPrueba modo{1};
};

TEST_F(CommandFiles, FallbacksInOrder) {
  TVectorComandas legado;
  Llena_Comandas(legado, {801, 802});
  // The user's file wins over the default, and a damaged user's file counts as missing. The ONROAD
  // and OFFROAD vectors fall back to the common MovingMapL.cxml when they have no file of their
  // own.
  struct Caso {
    std::vector<std::pair<std::string, std::string>> ficheros;
    const char* vector;
    const char* ids;
  } casos[] = {
      {{{"buttonsL.cxml", Xml_Ids("718", {1})}, {"buttonsL_D.cxml", Xml_Ids("718", {2})}}, "buttons.cxml", "1"},
      {{{"buttonsL_D.cxml", Xml_Ids("718", {2})}}, "buttons.cxml", "2"},
      {{{"buttonsL.cxml", "<broken"}, {"buttonsL_D.cxml", Xml_Ids("718", {2})}}, "buttons.cxml", "2"},
      {{{"MovingMapL.cxml", Xml_Ids("718", {3})}}, "MovingMap_ONROAD.cxml", "3"},
      {{{"MovingMapL.cxml", Xml_Ids("718", {3})}}, "MovingMap_OFFROAD.cxml", "3"},
  };
  for (const Caso& c : casos) {
    // A new folder for each case, since a file left from the one before would be found as a
    // fallback and hide a failure.
    TempDir d;
    for (auto& f : c.ficheros) WriteFile(d.file(f.first), f.second);
    TVectorComandas v(d.file(c.vector).c_str(), 0);
    DString error;
    EXPECT_TRUE(v.Lee(error)) << c.ids << ": " << error.c_str();
    EXPECT_EQ(Ids(v), c.ids);
  }
  // The legacy user file comes before the default, the legacy default last.
  ASSERT_TRUE(legado.Guarda(TStringNomFitx(F("buttonsL.kwz").c_str())));
  WriteFile(F("buttonsL_D.cxml"), Xml_Ids("718", {2}));
  // Both files are present and the legacy one is chosen, so buttonsL.kwz ranks before
  // buttonsL_D.cxml. A user who has not yet saved as XML keeps their own commands.
  EXPECT_EQ(Lee(Vector()), "801,802");
  TFitxUtils::Delete_File(F("buttonsL.kwz").c_str());
  TFitxUtils::Delete_File(F("buttonsL_D.cxml").c_str());
  ASSERT_TRUE(legado.Guarda(TStringNomFitx(F("buttonsL.qvd").c_str())));
  EXPECT_EQ(Lee(Vector()), "801,802");
  TFitxUtils::Delete_File(F("buttonsL.qvd").c_str());

  // Nothing to read: empty, with the last reason.
  TVectorComandas v = Vector();
  // Put in beforehand to show that a read with no file at all empties the vector instead of
  // leaving the old items.
  v.Anyade_Comanda(1);
  DString error;
  EXPECT_FALSE(v.Lee(error));
  EXPECT_EQ(v.Numero(), 0);
  EXPECT_NE(std::string(error.c_str()).find("buttonsL.kwz"), std::string::npos) << error.c_str();
}

TEST_F(CommandFiles, NewerDefaultIsMergedOnce) {
  const int p = Version_Programa_100();
  // The versions below are chosen around this number: 700 is older than the program, 719 newer.
  ASSERT_EQ(p, 718);
  WriteFile(F("buttonsL.cxml"), Xml_Ids("700", {101, 102}));
  WriteFile(F("buttonsL_D.cxml"), Xml_Ids("718", {101, 103, 104, 102}));
  // Commands missing from the user's file go to the front one by one in the default's order, so
  // 103 goes in first and 104 lands before it. The user's own 101 and 102 keep their order behind
  // them.
  EXPECT_EQ(Lee(Vector()), "104,103,101,102");
  std::string escrito = ReadFile(F("buttonsL.cxml"));
  // The merged file takes the new version, and this stops the merge from running again; with 700
  // left in it, commands the user had removed since would return at each start.
  EXPECT_NE(escrito.find("version=\"718\""), std::string::npos) << escrito;
  EXPECT_EQ(Lee(Vector()), "104,103,101,102");
  EXPECT_EQ(ReadFile(F("buttonsL.cxml")), escrito);  // the second start changes nothing

  // No merge: a default not newer than the user's file, newer than the program, without a
  // version, or a user's file with submenus. Nothing is written then.
  struct Caso {
    const char* usuario;
    const char* defecto;
  } casos[] = {
      {"720", "718"}, {"700", "719"}, {"700", nullptr}, {"700", "0"},
  };
  for (const Caso& c : casos) {
    WriteFile(F("buttonsL.cxml"), Xml_Ids(c.usuario, {101}));
    WriteFile(F("buttonsL_D.cxml"), Xml_Ids(c.defecto, {101, 103}));
    EXPECT_EQ(Lee(Vector()), "101") << c.usuario << " " << (c.defecto ? c.defecto : "-");
    // Compared byte for byte, because a file saved again with the same commands would also give
    // the right list.
    EXPECT_EQ(ReadFile(F("buttonsL.cxml")), Xml_Ids(c.usuario, {101}));
  }
  const std::string con_sub = Xml("700", "<Item command=\"509\"><Submenu><Item command=\"510\"/></Submenu></Item>");
  WriteFile(F("buttonsL.cxml"), con_sub);
  WriteFile(F("buttonsL_D.cxml"), Xml_Ids("718", {101}));
  EXPECT_EQ(Lee(Vector()), "509[510]");
  EXPECT_EQ(ReadFile(F("buttonsL.cxml")), con_sub);
}

TEST_F(CommandFiles, SaveDefaultsAndLoadThem) {
  // Saving as default: the name readers look for, and the legacy default goes.
  TVectorComandas v = Vector();
  Llena_Comandas(v, {101, 102});
  WriteFile(F("buttonsL.qvd"), "old");
  ASSERT_TRUE(v.SaveAsDefault());
  EXPECT_TRUE(Existe(F("buttonsL_D.cxml")));
  // A legacy default left behind would hold older commands than the one just saved.
  EXPECT_FALSE(Existe(F("buttonsL.qvd")));
  TVectorComandas mano = Vector("MenuPPC.cxml", 1);
  Llena_Comandas(mano, {501});
  ASSERT_TRUE(mano.SaveAsDefault());
  ASSERT_TRUE(mano.GuardaXML());
  // With a version the text would start "<Menu version=", so the blank after the name is what is
  // searched for; the check for "<Menu>" below proves that the element is there at all.
  EXPECT_EQ(ReadFile(F("MenuPPC.cxml")).find("<Menu "), std::string::npos);  // handheld files carry no version
  EXPECT_EQ(ReadFile(F("MenuPPC_D.cxml")).find("<Menu "), std::string::npos);
  EXPECT_NE(ReadFile(F("MenuPPC_D.cxml")).find("<Menu>"), std::string::npos);
  TVectorComandas mano2 = Vector("MenuPPC.cxml", 1);
  DString error;
  ASSERT_TRUE(mano2.LoadDefault(error)) << error.c_str();
  EXPECT_EQ(Ids(mano2), "501");

  // Loading the default sets both user files aside, so the next start reads the default.
  WriteFile(F("buttonsL.cxml"), Xml_Ids("718", {1}));
  TVectorComandas legado;
  Llena_Comandas(legado, {2});
  ASSERT_TRUE(legado.Guarda(TStringNomFitx(F("buttonsL.kwz").c_str())));
  // An older backup must not block the new one: LoadDefault replaces it, as the check on its
  // contents shows.
  WriteFile(F("buttonsL.kwz.bak"), "older");
  TVectorComandas w = Vector();
  ASSERT_TRUE(w.LoadDefault(error)) << error.c_str();
  EXPECT_EQ(Ids(w), "101,102");
  EXPECT_FALSE(Existe(F("buttonsL.cxml")));
  EXPECT_FALSE(Existe(F("buttonsL.kwz")));
  EXPECT_EQ(ReadFile(F("buttonsL.cxml.bak")), Xml_Ids("718", {1}));
  EXPECT_NE(ReadFile(F("buttonsL.kwz.bak")), "older");
  // A new vector starts from the files alone. Had either user file stayed in place, it would have
  // been read before the default.
  EXPECT_EQ(Lee(Vector()), "101,102");

  // Without a default nothing is set aside.
  WriteFile(F("leftL.cxml"), Xml_Ids("718", {1}));
  TVectorComandas sin = Vector("left.cxml");
  // The default is looked for before the user's file is touched, so a failed call loses nothing.
  EXPECT_FALSE(sin.LoadDefault(error));
  EXPECT_TRUE(Existe(F("leftL.cxml")));
}

TEST_F(CommandFiles, FailedSaveKeepsTheOldFile) {
  WriteFile(F("buttonsL.cxml"), Xml_Ids("718", {1}));
  // A folder of that name cannot be opened for writing, so the save fails at its first step. New
  // contents go to the .$$$ file first, which is why the old file is still whole afterwards.
  ASSERT_EQ(mkdir(F("buttonsL.cxml.$$$").c_str(), 0755), 0);  // the temporary name is taken
  ASSERT_EQ(mkdir(F("buttonsL.kwz.$$$").c_str(), 0755), 0);
  TVectorComandas v = Vector();
  Llena_Comandas(v, {2});
  EXPECT_FALSE(v.GuardaXML());
  EXPECT_FALSE(v.Guarda(TStringNomFitx(F("buttonsL.kwz").c_str())));
  EXPECT_EQ(ReadFile(F("buttonsL.cxml")), Xml_Ids("718", {1}));
}

// The default files shipped in the data folder, in every mode of use.
class ShippedDefaults : public ::testing::Test {
 protected:
  static bool Desarrollador() { return true; }
  // Static because the hooks below are plain functions without an object; the test changes these
  // flags between modes while the hooks stay linked.
  static bool aire, mar;
  static bool Aire() { return aire; }
  static bool Mar() { return mar; }
  void SetUp() override {
    Enlaza_Modo_Desarrollador_Comandas(Desarrollador);
    Enlaza_Modo_Uso_Aire(Aire);
    Enlaza_Modo_Uso_Mar_Comandas(Mar);
  }
  void TearDown() override {
    // The hooks and flags are global to the program, so they are taken away for the tests that
    // follow.
    Enlaza_Modo_Desarrollador_Comandas(nullptr);
    Enlaza_Modo_Uso_Aire(nullptr);
    Enlaza_Modo_Uso_Mar_Comandas(nullptr);
    aire = mar = false;
  }
  // Collects the items that run something: an item with a submenu is entered but not listed
  // itself. The pointers lead into v, which must outlive the list and stay unchanged.
  static void Todos(const TVectorComandas& v, std::vector<const TItemComanda*>& out) {
    for (int i = 0; i < v.Numero(); i++) {
      if (!v.Existe(i)) continue;
      if (v[i].submenu)
        Todos(*v[i].submenu, out);
      else
        out.push_back(&v[i]);
    }
  }
  varno_test::EntornoConfig env;
};
bool ShippedDefaults::aire = false;
bool ShippedDefaults::mar = false;

TEST_F(ShippedDefaults, EveryItemIsOfferedAndTheMainMenuHoldsTheWholeOffer) {
  DiccionarioPrueba idioma;
  struct Modo {
    int tipo;
    const char* carpeta;
    bool aire, mar;
  } modos[] = {{1, "buttons_Land", false, false}, {0, "buttons_Air", true, false}, {4, "buttons_Sea", false, true}};
  struct Vec {
    const char* nombre;
    int tipo;
  } vectores[] = {{"buttons", 0}, {"buttons2D", 16}, {"buttons3D", 3}, {"keys", 1},
                  {"MovingMap", 2}, {"main", 5},     {"left", 6},      {"EditPol", 17}};
  for (const Modo& m : modos) {
    ModoPrueba modo(m.tipo);
    aire = m.aire;
    mar = m.mar;
    for (const Vec& v : vectores) {
      // Built after the mode is set, because its name takes the mode's letter. SetNomDefault then
      // works on a copy of that name, turning it into the one of the default file.
      TVectorComandas global(v.nombre, 0);
      TStringNomFitx f(global.NomFitx);
      TVectorComandas::SetNomDefault(f);
      const std::string ruta = varno_test::DataDir() + "/" + m.carpeta + "/" + f.c_str();
      TVectorComandas leido;
      DString error;
      ASSERT_TRUE(leido.Lee(TStringNomFitx(ruta.c_str()), error)) << ruta << ": " << error.c_str();
      // The merge skips a default newer than the program, and one not newer than the user's file.
      // Shipped files must therefore be saved again whenever the program's version goes up.
      EXPECT_EQ(leido.version, Version_Programa_100()) << ruta;
      std::vector<const TItemComanda*> items;
      Todos(leido, items);
      TListaTodasComandas oferta;
      oferta.Set_Comandas((ETipoComandasVarnoxis)v.tipo);
      std::set<int> ofrecidos, puestos;
      for (int i = 0; i < oferta.Numero(); i++) ofrecidos.insert(oferta[i]);
      for (const TItemComanda* it : items) {
        puestos.insert(it->comanda);
        // For each vector, what is shipped must be on offer in that mode. The reverse is asked
        // only of the main menu below, since the other vectors hold a selection.
        EXPECT_TRUE(ofrecidos.count(it->comanda)) << ruta << ": " << it->comanda;
        if (v.tipo == 5) EXPECT_STRNE(it->Nombre().c_str(), "_!!!!") << ruta << ": " << it->comanda;
      }
      if (v.tipo == 5) {
        ofrecidos.erase(11);  // the head of the menu is the menu bar itself
        // Offered, but left out of the shipped menu where they would read as a second copy
        // of another item (404 of 413, 2301 of 2303) or run nothing from the bar (732).
        for (int c : {404, 732, 2301}) EXPECT_FALSE(puestos.count(c)) << ruta << " holds " << c;
        // Taken out after checking that they are absent, or the next line would demand them.
        for (int c : {404, 732, 2301}) ofrecidos.erase(c);
        for (int c : ofrecidos) EXPECT_TRUE(puestos.count(c)) << ruta << " lacks " << c;
        EXPECT_TRUE(leido.TieneSubItems());
      }
      // 0 is the answer for a command without a key, so this fails if the shipped key file loses
      // the key of command 101.
      if (v.tipo == 1) EXPECT_GT(leido.Busca_Tecla_Comm(101, ""), 0);
    }
  }
}
