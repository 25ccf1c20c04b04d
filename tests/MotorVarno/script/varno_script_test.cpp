// The runner bound to the program: command strings, the root functions, settings through a
// real settings file, and elements held by id so that a closed one fails cleanly.
#include "MotorVarno/script/varno_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/version.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"

namespace {

// Tells whether the file can be opened for reading, so one that exists but cannot be opened counts
// as absent. After fclose the pointer is only compared with null, not used again.
bool Existe_Prueba(const std::string& nombre) {
  FILE* f = std::fopen(nombre.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// Gives "-" both for a missing variable and for one whose element is not a TVarVarno, so a case
// that expects "-" cannot tell the two apart. Numbers go through %.10g: 3 reads "3" and 7.5 reads
// "7.5", with no trailing zeros.
std::string Texto_Var(const TVarnoScript& r, const char* nombre) {
  const TVarVarnoScript* v = r.Variable(nombre);
  const TVarVarno* x = v ? dynamic_cast<const TVarVarno*>(v->Elemento()) : nullptr;
  if (!x) return "-";
  if (x->clase == TVarVarno::kTexto) return x->texto;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", x->numero);
  return buf;
}

// Folds success and failure into one string, so a table needs a single column for both. The runner
// belongs to the caller: variables set by one call are still there for the next one on the same
// runner.
std::string Error_De(TVarnoScript& r, const std::string& script) {
  DString error;
  return r.Ejecuta(script, error) ? std::string("ok") : std::string(error.c_str());
}

// A loop of plain number parts runs in place; the host, called between statements, may give a
// variable new storage meanwhile: the loop goes on with it and loses no round.
TEST(VarnoScript, ALoopGoesOnWhenTheHostGivesItsVariableNewStorage) {
  TVarnoScript r;
  int llamadas = 0;
  r.latido = [&] {
    // Only the first call swaps the storage; later ones return at once, so the loop has to run on
    // with the replaced element for the rest of its rounds.
    if (llamadas++ > 0) return;
    const TVarVarno* n = dynamic_cast<const TVarVarno*>(r.Variable("n")->Elemento());
    ASSERT_NE(n, nullptr);
    auto nuevo = std::make_unique<TVarVarno>();
    nuevo->clase = TVarVarno::kNumero;
    // The sum reached so far is carried over. Starting the new element from zero would lose the
    // rounds already added and fail the total below.
    nuevo->numero = n->numero;
    r.Crea_Variable("n", nuevo.release(), true);
  };
  // The loop must last long enough for latido to be called at least once while it runs. The check
  // on llamadas below fails if it was not, since the test would then prove nothing.
  const int vueltas = 6000000;
  DString error;
  const std::string script = "n = 0; for (i = 0; i < " + std::to_string(vueltas) + "; i++) n += i;";
  ASSERT_TRUE(r.Ejecuta(script, error)) << error.c_str();
  ASSERT_GT(llamadas, 0);
  // Both elements are looked up after the run, because the one n had at the start was replaced on
  // the way.
  const TVarVarno* n = dynamic_cast<const TVarVarno*>(r.Variable("n")->Elemento());
  const TVarVarno* i = dynamic_cast<const TVarVarno*>(r.Variable("i")->Elemento());
  ASSERT_TRUE(n && i);
  // The cast comes first so that the product is made in double: 6000000 * 5999999 does not fit an
  // int. The sum, 17999997000000, is under 2^53, so every partial sum is exact and plain equality
  // is right.
  EXPECT_EQ(n->numero, (double)vueltas * (vueltas - 1) / 2);
  EXPECT_EQ(i->numero, vueltas);
}

TEST(VarnoScript, CommandStringsSubstituteTheirPartsInOrder) {
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("a.qvs"), "X Y A B");
  struct Caso {
    std::string partes, script;
  };
  // Each part works on the result of the one before: with A=B and then B=C, "X Y A B" becomes "X Y
  // B B" and then "X Y C C". Parts that are empty, have no "=", have two, or have nothing before
  // it change nothing. Replaced text is not searched again by its own part, so X=XX gives "XX" and
  // ends.
  const Caso casos[] = {
      {"|X=1|Y", "1 Y A B"},
      {"|A=1=2", "X Y A B"},
      {"|A=B|B=C", "X Y C C"},
      {"||=5|X=XX", "XX Y A B"},
  };
  for (const Caso& c : casos) {
    std::string script = "old";
    EXPECT_TRUE(TVarnoScript::ParseScript(d.file("a.qvs") + c.partes, script));
    EXPECT_EQ(script, c.script) << c.partes;
  }
  std::string script = "old";
  // A file that is not there still returns true and leaves the script as it was. The result alone
  // does not tell a caller that nothing was read; the "old" put in beforehand shows it.
  EXPECT_TRUE(TVarnoScript::ParseScript(d.file("none.qvs") + "|X=1", script));
  EXPECT_EQ(script, "old");
}

TEST(VarnoScript, RootFunctionsAnswerAndRefuse) {
  const int v = Version_Programa_100();
  char pide_igual[32], pide_mas[32];
  std::snprintf(pide_igual, sizeof pide_igual, "%d.%02d", v / 100, v % 100);
  // One is added before the split into whole part and hundredths, so the carry comes out right:
  // 299 asks for "3.00". The %02d keeps the zero of a version such as 205, "2.05".
  std::snprintf(pide_mas, sizeof pide_mas, "%d.%02d", (v + 1) / 100, (v + 1) % 100);
  struct Caso {
    std::string script, error, var, valor;
  };
  // Errors are compared whole, so the spelling and the trailing blanks of the messages count. A
  // "-" as value means the script stopped before assigning: after a refused RequiredVersion, a = 1
  // does not run. RoundInt takes halves away from zero, 2.5 to 3 and -2.5 to -3. An empty var
  // skips the check of the variable.
  const Caso casos[] = {
      {"a = VarnoScript.RoundInt(2.5);", "ok", "a", "3"},
      {"a = VarnoScript.RoundInt(-2.5);", "ok", "a", "-3"},
      {"a = VarnoScript.RoundInt(0);", "ok", "a", "0"},
      {"a = VarnoScript.max(2, 7.5); b = VarnoScript.min(2, 7.5);", "ok", "b", "2"},
      {"a = VarnoScript.GetVersion();", "ok", "a", std::to_string(v)},
      {std::string("VarnoScript.RequiredVersion(") + pide_igual + "); a = 1;", "ok", "a", "1"},
      {std::string("VarnoScript.RequiredVersion(") + pide_mas + "); a = 1;",
       "This VarnoScript is designed for a newer version or Varnoxis", "a", "-"},
      {"a = VarnoScript.CreateRandom(5, 5);", "ok", "a", "5"},
      {"a = VarnoScript.RoundInt(1, 2);", "Too few parametes in call to 'RoundInt' ", "a", "-"},
      {"a = VarnoScript.RoundInt('x');", "Should be Numeric!", "a", "-"},
      {"Monitor.Pause();", "Unknown function 'Pause' ", "", ""},
      {"VarnoScript.Nada();", "Unknown function 'Nada' ", "", ""},
      {"f(1);", "Alone Functions not allowed", "", ""},
      {"a = b;", "Unknown variable 'b' ", "", ""},
      {"a = {};", "{} Not admited in assing.", "", ""},
      {"Varnoxis.Config.A = 1;", "Wrong Config Property", "", ""},
      {"a = Varnoxis.Config.A.B.C;", "Wrong Config Property", "", ""},
      {"a = VarnoScript.ObjectAtPtr(4000000000);", "Integer Overflow", "", ""},
      {"a = VarnoScript.ObjectAtPtr(0);", "Error, wrong ptr at ObjectAtPtr", "", ""},
      {"a = TBroadcast;", "ok", "a", "TBroadcast"},
  };
  for (const Caso& c : casos) {
    // A new runner for each case, as nearly all of them use the variable a and a value left by an
    // earlier one would hide a missing assignment.
    TVarnoScript r;
    EXPECT_EQ(Error_De(r, c.script), c.error) << c.script;
    if (!c.var.empty()) EXPECT_EQ(Texto_Var(r, c.var.c_str()), c.valor) << c.script;
  }
}

TEST(VarnoScript, CreateRandomDrawsEveryValueOfItsRange) {
  TVarnoScript r;
  ASSERT_EQ(Error_De(r, "s = ''; for (i = 0; i < 600; i++) { s << VarnoScript.CreateRandom(1, 6); };"), "ok");
  const std::string s = Texto_Var(r, "s");
  // One character per draw: 600 in all means that no draw gave a number of two digits or a sign.
  // With even draws, the chance that one of the six values is missing from the set is below
  // 10^-46.
  ASSERT_EQ(s.size(), 600u);
  std::set<char> vistos(s.begin(), s.end());
  EXPECT_EQ(vistos, (std::set<char>{'1', '2', '3', '4', '5', '6'}));
}

TEST(VarnoScript, SettingsAreReadAndWrittenThroughTheSettingsFile) {
  varno_test::EntornoConfig env;
  Config.Init();
  TVarnoScript r;
  std::string cambiada;
  // The hook receives the section and the key as separate texts; they are copied into one string
  // here, to be compared after the run.
  r.hooks.config_cambiada = [&](const char* s, const char* k) {
    cambiada = std::string(s) + "/" + k;
    return true;
  };
  ASSERT_EQ(Error_De(r, "Varnoxis.Config.Tracks.Default_IGC_Name = 'abc'; x = Varnoxis.Config.Tracks.Default_IGC_Name;"),
            "ok");
  EXPECT_EQ(Texto_Var(r, "x"), "abc");
  EXPECT_EQ(cambiada, "Tracks/Default_IGC_Name");
  // The reader below is another process and sees only what is on disk, so the settings have to be
  // written out first.
  ASSERT_TRUE(Config.Flush());
  // Python's configparser serves as a reader independent of the program's own. Setting optionxform
  // to str keeps the case of the keys, utf-8-sig accepts a byte order mark, and without
  // interpolation a "%" in a value is plain text.
  const auto leido = varno_test::Run(std::string(varno_test::Python()) +
                                     " -c \"import configparser,sys; c=configparser.ConfigParser(strict=False, "
                                     "interpolation=None); c.optionxform=str; c.read(sys.argv[1], encoding='utf-8-sig'); "
                                     "print(c['Tracks']['Default_IGC_Name'])\" '" +
                                     env.App("gps.ini") + "'");
  EXPECT_EQ(leido.status, 0);
  EXPECT_EQ(leido.output, "abc\n");
}

TEST(VarnoScript, ElementsAreHeldByIdAndAClosedOneFailsCleanly) {
  auto e = std::make_unique<TElementoGPS>(255, nullptr);
  // The id is kept as text because it is still needed after the element has been destroyed, when
  // it can no longer be asked for it.
  const std::string id = std::to_string(e->Id_Ejecucion());
  {
    TVarnoScript r;
    // x holds a number of its own first and then a reference, so the change from one kind to the
    // other is covered too.
    ASSERT_EQ(Error_De(r, "o = VarnoScript.ObjectAtPtr(" + id + "); p = o; x = 5; x = o;"), "ok");
    EXPECT_EQ(r.Variable("x")->Elemento(), e.get());
    EXPECT_FALSE(r.Variable("x")->propio);
    // The host has the last word: with this hook answering false the lookup fails although the
    // element is still alive.
    r.hooks.verifica_objeto = [](TElementoGPS*) { return false; };
    EXPECT_EQ(Error_De(r, "q = VarnoScript.ObjectAtPtr(" + id + ");"), "Error, wrong ptr at ObjectAtPtr");
  }
  // The runner does not destroy what it only refers to.
  EXPECT_EQ(TElementoGPS::Busca_Id_Ejecucion((uint32_t)std::stoul(id)), e.get());

  TVarnoScript r;
  ASSERT_EQ(Error_De(r, "o = VarnoScript.ObjectAtPtr(" + id + ");"), "ok");
  // The element goes while o still refers to it. Reading o must then end in an error, and looking
  // up the old id must find nothing.
  e.reset();
  EXPECT_EQ(Error_De(r, "p = o;"), "Internal VarnoScript Error");
  EXPECT_EQ(Error_De(r, "p = VarnoScript.ObjectAtPtr(" + id + ");"), "Error, wrong ptr at ObjectAtPtr");
}

TEST(VarnoScript, FileFunctionsWorkOnRealFilesWithoutAShell) {
  varno_test::TempDir d;
  varno_test::WriteFile(d.file("a.txt"), "x");
  // A name with shell syntax is only a name: nothing runs and nothing outside is touched.
  const std::string raro = d.file("b;touch pwned;$(x)`y` > z");
  struct Caso {
    std::string script, error, var, valor;
  };
  // The cases share one folder and depend on their order: the first rename takes a.txt away, and
  // later ones count on its absence and on the new name being there. DirectoryExists answers for
  // the folder part of a path, so a.txt gives 1 and "p/q/r/" needs its final slash.
  // CreateDirectory makes the folders in between and accepts one that already exists, but fails
  // below a plain file.
  const Caso casos[] = {
      {"a = VarnoScript.FileExists('" + d.file("a.txt") + "');", "ok", "a", "1"},
      {"a = VarnoScript.FileExists('" + d.file("none.txt") + "');", "ok", "a", "0"},
      {"a = VarnoScript.DirectoryExists('" + d.file("a.txt") + "');", "ok", "a", "1"},
      {"a = VarnoScript.DirectoryExists('" + d.file("no/a.txt") + "');", "ok", "a", "0"},
      {"VarnoScript.FileRename('" + d.file("a.txt") + "', '" + raro + "'); a = VarnoScript.FileExists('" + raro + "');",
       "ok", "a", "1"},
      {"a = VarnoScript.FileExists('" + d.file("a.txt") + "');", "ok", "a", "0"},
      {"VarnoScript.FileRename('" + d.file("a.txt") + "', '" + d.file("c.txt") + "');", "Error renaming file", "", ""},
      {"VarnoScript.FileRename('" + raro + "', '" + d.file("no/c.txt") + "');", "Error renaming file", "", ""},
      {"VarnoScript.CreateDirectory('" + d.file("p/q/r") + "'); a = VarnoScript.DirectoryExists('" + d.file("p/q/r/") +
           "');",
       "ok", "a", "1"},
      {"VarnoScript.CreateDirectory('" + d.file("p/q/r") + "');", "ok", "", ""},
      {"VarnoScript.CreateDirectory('" + raro + "/s');", "Error creating folder", "", ""},
      {"VarnoScript.CreateDirectory('');", "Error creating folder", "", ""},
      {"VarnoScript.FileExists(1);", "Should be String!", "", ""},
      {"VarnoScript.Sleep(1, 2);", "Too few parametes in call to 'Sleep' ", "", ""},
      {"VarnoScript.Sleep(1); a = 2;", "ok", "a", "2"},
  };
  for (const Caso& c : casos) {
    TVarnoScript r;
    EXPECT_EQ(Error_De(r, c.script), c.error) << c.script;
    if (!c.var.empty()) EXPECT_EQ(Texto_Var(r, c.var.c_str()), c.valor) << c.script;
  }
  EXPECT_FALSE(Existe_Prueba("pwned") || Existe_Prueba("z") || Existe_Prueba(d.file("z")));
}

TEST(VarnoScript, SetProjectionKeepsAProjectionOnlyWhenItReads) {
  Registro_Iniciado();
  // The call under test changes this setting, so its value is kept here and put back at the end
  // for the tests that follow.
  const int antes = Ajuste_Int("Coordenadas", "Datum", 0);
  TVarnoScript r;
  EXPECT_EQ(Error_De(r, "VarnoScript.SetProjection('0,UTM,31,N,', 'ED50');"), "ok");
  ASSERT_NE(r.Proyeccion(), nullptr);
  EXPECT_EQ(Ajuste_Int("Coordenadas", "Datum", 0), Datums.Obten_Datum_Str("ED50"));
  // An unknown datum leaves the projection of the previous call in place, while a projection that
  // cannot be read, as in the call after it, clears it.
  EXPECT_EQ(Error_De(r, "VarnoScript.SetProjection('0,UTM,31,N,', 'No such datum');"), "Unknown datum:");
  EXPECT_NE(r.Proyeccion(), nullptr);
  EXPECT_EQ(Error_De(r, "VarnoScript.SetProjection('9999', 'WGS 84');"), "Projection not found");
  EXPECT_EQ(r.Proyeccion(), nullptr);
  Ajuste_Set_Int("Coordenadas", "Datum", antes);
}

// The outcome of reading argument 0 as a coordinate: its text, or the error.
template <class F>
std::string Lee_Argumento(const TTokenCS& arg, TVarVarnoScript* origen, F lee) {
  TTokenCS args(tkNull);
  args.Anyade(new TTokenCS(arg));
  // A token with an origin variable can be taken as a reference to it; with null, a plain number
  // is refused as one.
  args[0].var_origen = origen;
  try {
    return lee(TParametrosFunc(args));
  } catch (const TXErrorScript& e) {
    // The message takes the place of the value, so the table expects results and errors in the
    // same field.
    return e.mensaje;
  }
}

TEST(VarnoScript, CoordinatesAndReferencesAreReadFromArguments) {
  TVarnoScript r;
  TPuntoCoord c;
  c.lat = TPuntoCoord::Codifica(41.5);
  c.lon = TPuntoCoord::Codifica(2.25);
  TTokenCS coord_texto, coord_var;
  SetAsCoordPtr(coord_texto, c);
  SetAsCoordVar(r, coord_var, c);
  ASSERT_EQ(Error_De(r, "t = 'x'; n = 4;"), "ok");
  ASSERT_EQ(coord_texto.texto.substr(0, 1), "C");
  r.Crea_Variable("p", GetAsObject(coord_var), false);
  ASSERT_EQ(Error_De(r, "q = p; p = 1;"), "ok");
  // q refers to the coordinate p held; p's new value does not take it away.
  TTokenCS de_q(tkObject), de_t(tkObject);
  // The token carries the run id of the element, not its address. It is asked for after p = 1 has
  // run, so it is the id of whatever q refers to by then.
  de_q.SetAsPointer(r.Variable("q")->Elemento()->Id_Ejecucion());
  de_t.SetAsPointer(r.Variable("t")->Elemento()->Id_Ejecucion());
  TVarVarnoScript* de_n = const_cast<TVarVarnoScript*>(r.Variable("n"));
  auto coord = [](const TParametrosFunc& p) {
    const TPuntoCoord x = p.GetAsCoord(0);
    char b[64];
    std::snprintf(b, sizeof b, "%.4f %.4f", x.Lat(), x.Lon());
    return std::string(b);
  };
  // The kind number stands for the element found: 3 for the coordinate, 2 for the number held by
  // n.
  auto ref = [](const TParametrosFunc& p) { return std::to_string(p.GetAsVarRef(0)->clase); };
  auto entero = [](const TParametrosFunc& p) { return std::to_string(p.GetAsInteger(0)); };
  struct Caso {
    const char* que;
    TTokenCS arg;
    std::function<std::string(const TParametrosFunc&)> lee;
    std::string esperado;
    TVarVarnoScript* origen = nullptr;
  };
  // The same kind of token passes or fails as a reference by its origin alone: "4" comes with n
  // and is accepted, "3" comes with none. Text read as an integer may be hexadecimal, 0x1F being
  // 16 + 15 = 31, and a bare "0x" gives 0 without an error.
  const Caso casos[] = {
      {"coordinate text", coord_texto, coord, "41.5000 2.2500"},
      {"coordinate value", coord_var, coord, "41.5000 2.2500"},
      {"held after reassign", de_q, coord, "41.5000 2.2500"},
      {"unreadable text", TTokenCS(tkObject, "Cx,y"), coord, "Error reading coordinate."},
      {"text value", de_t, coord, "Error reading coordinate."},
      {"number", TTokenCS(tkNum, "3"), coord, "Should be an Object!"},
      {"coordinate as ref", coord_var, ref, "3"},
      {"variable reference", TTokenCS(tkNum, "4"), ref, "2", de_n},
      {"number as ref", TTokenCS(tkNum, "3"), ref, "Should be reference variable!"},
      {"coordinate text as ref", coord_texto, ref, "Should be reference variable!"},
      {"hex text", TTokenCS(tkString, "0x1F"), entero, "31"},
      {"decimal text", TTokenCS(tkString, "12"), entero, "12"},
      {"short text", TTokenCS(tkString, "0x"), entero, "0"},
  };
  for (const Caso& k : casos) EXPECT_EQ(Lee_Argumento(k.arg, k.origen, k.lee), k.esperado) << k.que;
}

TEST(VarnoScript, MonitorStepsTheMonitorInUseAndIsAValue) {
  TVarnoScript r;
  ASSERT_EQ(Error_De(r, "Monitor.Start(4); Monitor.Step(); Monitor.Step(); m = Monitor; n = m;"), "ok");
  // Start sets the number of steps, 4, and each Step moves the position by one, so two calls leave
  // it at 2.
  EXPECT_EQ(r.monitor_propio.npasos.load(), 4);
  EXPECT_EQ(r.monitor_propio.pos.load(), 2);
  const TVarVarnoScript* m = r.Variable("m");
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->propio);
  EXPECT_NE(dynamic_cast<TMonitorElemScript*>(m->Elemento()), nullptr);
  // Assigning m to n shares the element and does not copy it.
  EXPECT_EQ(r.Variable("n")->Elemento(), m->Elemento());
  // A monitor the host lends takes the steps instead.
  TMonitorProc prestado;
  r.monitor = &prestado;
  ASSERT_EQ(Error_De(r, "Monitor.Start(3); Monitor.Step();"), "ok");
  EXPECT_EQ(prestado.pos.load(), 1);
  // The runner's own monitor stays at the 2 of the first script, which shows that the steps went
  // to the lent one alone.
  EXPECT_EQ(r.monitor_propio.pos.load(), 2);
  // Missing arguments give the same text as surplus ones do, as in RoundInt(1, 2) above.
  EXPECT_EQ(Error_De(r, "Monitor.Start();"), "Too few parametes in call to 'Start' ");
}

}  // namespace
