// The open and save service around an element's own reader and writer: which thread reads,
// what a read from memory or from the temporary folder leaves, what is shown after success and
// failure, the save question's answers, file types by kind and the field table.
#include "MotorVarno/documento/elemento_IO.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/proyecciones/proyeccion_export.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TestSupport.h"

namespace {

// An element whose reader and writer do what the test says and record how they were called.
class Prueba : public TElementoGPS {
 public:
  explicit Prueba(int tipo = TIPO_OBJ_BALIZAS) : TElementoGPS(tipo, nullptr) {}
  bool LeeEx(const TStringNomFitx& f, DString& error, TMonitorProc* m, bool, const char* o) override {
    lecturas++;
    leido = f.c_str();
    opciones = o ? o : "";
    hilo = std::this_thread::get_id();
    monitor = m;
    if (lanza) throw 3;
    error = error_lee.c_str();
    if (ok_lee) nombre = f;
    return ok_lee;
  }
  bool GravateComo(const TStringNomFitx& f, DString& error, TMonitorProc*, const char* o) override {
    escrituras++;
    escrito = f.c_str();
    error = error_guarda.c_str();
    opciones_guarda = o ? o : "";
    if (ok_guarda) {
      varno_test::WriteFile(f.c_str(), "saved");
      nombre = f;
    }
    return ok_guarda;
  }
  bool Es_Vacio() const override { return vacio; }
  int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override {
    for (TElementoGPS* h : hijos) lista.Anyade(*h);
    return (int)hijos.size();
  }
  bool Retorna_Val_Campo_Global1(TEnumCampo campo, TValCampo& v, bool, bool) override {
    v.texto = campo == 701 ? texto_campo.c_str() : "";
    return campo == 701;
  }
  TPuntoCoord* CoordPtr(int) override { return con_posicion ? &posicion : nullptr; }
  bool NombreElemNatural() const override { return natural; }
  bool RequierePreguntarProy(const TStringNomFitx&) const override { return pide_proyeccion; }

  int lecturas = 0, escrituras = 0;
  std::string leido, opciones, escrito, opciones_guarda, error_lee, error_guarda, texto_campo;
  std::thread::id hilo;
  TMonitorProc* monitor = nullptr;
  bool ok_lee = true, ok_guarda = true, lanza = false, vacio = false, con_posicion = false, natural = true,
       pide_proyeccion = false;
  TPuntoCoord posicion;
  std::vector<TElementoGPS*> hijos;
};

struct Caja {
  std::string texto, titulo;
  int flags;
};

// The host's side for the test: a progress "window" that lets the runner wait, and message
// boxes answered from a script.
struct Host {
  std::vector<Caja> cajas;
  std::vector<int> respuestas;
  bool reentra = false;
  int respuesta_interior = -1;
};
Host* host = nullptr;

bool Ventana(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
int Mensaje(void*, const char* texto, const char* titulo, int flags, int, TCallbackVarno*) {
  host->cajas.push_back({texto, titulo, flags});
  if (host->reentra) {
    host->reentra = false;
    host->respuesta_interior = ElemsIO.MessageBoxIO("inner", "x", 0);
  }
  if (host->respuestas.empty()) return 1;
  int r = host->respuestas.front();
  host->respuestas.erase(host->respuestas.begin());
  return r;
}

bool Textos(const char* seccion, int n, DString& t) {
  const std::string s = seccion;
  if (s == "DirizAVE" && n == 1) t = "Varnoxis";
  else if (s == "DirizAVE" && n == 8) t = "Save the changes?";
  else if (s == "DirizAVE" && n == 52) t = "The file %s has been modified.";
  else if (s == "DirizAVE" && n == 51) t = "The file %s cannot be written";
  else if (s == "Vuelos" && n == 8) t = "Save &Track As";
  else if (s == "Menu" && n == 16) t = "Save Waypoints As";
  else return false;
  return true;
}

class ElemsIOPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    host = &h;
    SetCallbackProcesosLentos(Ventana, Mensaje, nullptr);
    Enlaza_Textos_Idioma(Textos);
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    Enlaza_Textos_Idioma(nullptr);
    host = nullptr;
  }
  Host h;
  varno_test::TempDir dir;
};

}  // namespace

TEST_F(ElemsIOPrueba, ReadsInTheRightThreadAndMarksNamesWithoutAPlace) {
  const std::thread::id yo = std::this_thread::get_id();
  DString error;
  {
    // Memory streams never start a slow process; the element must be saved under a new name.
    Prueba e;
    TStringNomFitx f("ISTREAM:mem/trip.wpt");
    ASSERT_TRUE(ElemsIO.Abre_Elemento(e, f, error, 0, true, "/x=1", nullptr));
    EXPECT_EQ(e.hilo, yo);
    EXPECT_EQ(e.opciones, "/x=1");
    EXPECT_TRUE(e.flags & FLAG_ELEM_GUARDAR_COMO);
    EXPECT_STREQ(e.nombre.c_str(), "trip.wpt");
  }
  {
    // A plain file with the task-thread flag runs in the task thread and keeps its name.
    Prueba e;
    TStringNomFitx f("/data/trip.wpt");
    ASSERT_TRUE(ElemsIO.Abre_Elemento(e, f, error, 0, true, nullptr, nullptr));
    EXPECT_NE(e.hilo, yo);
    EXPECT_FALSE(e.flags & FLAG_ELEM_GUARDAR_COMO);
    EXPECT_STREQ(e.nombre.c_str(), "/data/trip.wpt");
  }
  {
    // A monitor given: read at once here, with it.
    Prueba e;
    TMonitorProc m;
    TStringNomFitx f("/data/trip.wpt");
    ASSERT_TRUE(ElemsIO.Abre_Elemento(e, f, error, 0, true, nullptr, &m));
    EXPECT_EQ(e.hilo, yo);
    EXPECT_EQ(e.monitor, &m);
  }
  {
    // Downloads are refused without reading and without a reason.
    Prueba e;
    TStringNomFitx f("http://example.org/trip.gpx");
    error = "";
    EXPECT_FALSE(ElemsIO.Abre_Elemento(e, f, error, 0, true, nullptr, nullptr));
    EXPECT_EQ(e.lecturas, 0);
    EXPECT_STREQ(error.c_str(), "");
  }
  {
    // A file of the temporary folder has no place of its own either.
    Enlaza_Temporales_Imagenes();
    Prueba e;
    TStringNomFitx f = GestorArchivosTemporales.Nuevo("down.wpt");
    const std::string base = f.nom_fitx_ext().c_str();
    ASSERT_TRUE(ElemsIO.Abre_Elemento_noTh(e, f, nullptr, error, nullptr));
    EXPECT_TRUE(e.flags & FLAG_ELEM_GUARDAR_COMO);
    EXPECT_EQ(std::string(e.nombre.c_str()), base);
    GestorArchivosTemporales.Fin(TStringNomFitx(e.leido.c_str()));
  }
  // An exception from a reader, in either thread, becomes a reason.
  for (bool en_thread : {false, true}) {
    Prueba e;
    e.lanza = true;
    TStringNomFitx f("/data/bad.wpt");
    error = "";
    EXPECT_FALSE(ElemsIO.Abre_Elemento(e, f, error, 0, en_thread, nullptr, nullptr));
    EXPECT_STREQ(error.c_str(), "Undefined Exception reading /data/bad.wpt");
  }
  EXPECT_TRUE(h.cajas.empty());
}

TEST_F(ElemsIOPrueba, OutcomeTextsShownByKind) {
  struct Caso {
    bool ok;
    const char* texto;
    const char* mostrado;  // null: nothing shown
    int flags;
  } casos[] = {{true, "", nullptr, 0},
               {true, "Read 12 points", nullptr, 0},
               {true, "@Some points skipped", "Some points skipped", 64},
               {false, "Cannot read the file", "Cannot read the file", 16},
               {false, "", nullptr, 0}};
  for (const Caso& c : casos) {
    h.cajas.clear();
    ElemsIO.MessageBoxIO2(c.ok, c.texto);
    if (!c.mostrado) {
      EXPECT_TRUE(h.cajas.empty()) << c.texto;
      continue;
    }
    ASSERT_EQ(h.cajas.size(), 1u) << c.texto;
    EXPECT_EQ(h.cajas[0].texto, c.mostrado);
    EXPECT_EQ(h.cajas[0].titulo, "Varnoxis");
    EXPECT_EQ(h.cajas[0].flags, c.flags);
  }
  // A warning leaves the element read.
  h.cajas.clear();
  Prueba e;
  e.ok_lee = false;
  e.error_lee = "@3 lines skipped";
  TStringNomFitx f("/data/a.wpt");
  EXPECT_TRUE(ElemsIO.Abre_Elemento_Msg(e, f, -1, false, nullptr));
  ASSERT_EQ(h.cajas.size(), 1u);
  EXPECT_EQ(h.cajas[0].texto, "3 lines skipped");
  // A box asked for while one is open answers 1 at once.
  h.reentra = true;
  EXPECT_EQ(ElemsIO.MessageBoxIO("outer", "x", 4), 1);
  EXPECT_EQ(h.respuesta_interior, 1);
  EXPECT_EQ(h.cajas.back().texto, "outer");
}

TEST_F(ElemsIOPrueba, SavingMarksTheOutcome) {
  const std::string fichero = dir.file("a.wpt");
  {
    Prueba e;
    e.vacio = true;
    EXPECT_TRUE(ElemsIO.Guarda_Elemento(e));
    EXPECT_EQ(e.escrituras, 0);
  }
  {
    Prueba e;
    e.nombre = fichero.c_str();
    e.flags |= FLAG_ELEM_MODIFICADO | 0x02;
    EXPECT_TRUE(ElemsIO.Guarda_Elemento(e));
    EXPECT_EQ(e.escrito, fichero);
    EXPECT_FALSE(e.Modificado());
  }
  {
    // A failed save keeps the element modified, takes back its silent-save mark and says why.
    Prueba e;
    e.nombre = fichero.c_str();
    e.flags |= FLAG_ELEM_MODIFICADO | 0x02;
    e.ok_guarda = false;
    e.error_guarda = "Disk full";
    EXPECT_FALSE(ElemsIO.Guarda_Elemento_Directo(TStringNomFitx(fichero.c_str()), e, ""));
    EXPECT_TRUE(e.Modificado());
    EXPECT_FALSE(e.flags & 0x02);
    ASSERT_EQ(h.cajas.size(), 1u);
    EXPECT_EQ(h.cajas[0].texto, "Disk full");
    EXPECT_EQ(h.cajas[0].flags, 16);
  }
  {
    // Several elements in one process, each under its own name; one failure fails the lot
    // but the others are still written.
    Prueba a, b, c;
    a.nombre = dir.file("a1.wpt").c_str();
    b.nombre = dir.file("b1.wpt").c_str();
    c.nombre = dir.file("c1.wpt").c_str();
    b.ok_guarda = false;
    b.error_guarda = "No room";
    VectorP<TElementoGPS> lista(0, 10, false);
    lista.Anyade(a);
    lista.Anyade(b);
    lista.Anyade(c);
    h.cajas.clear();
    EXPECT_FALSE(ElemsIO.Guarda_Elementos(lista, false, nullptr));
    EXPECT_EQ(a.escrituras + b.escrituras + c.escrituras, 3);
    EXPECT_EQ(varno_test::ReadFile(dir.file("c1.wpt")), "saved");
    ASSERT_EQ(h.cajas.size(), 1u);
    EXPECT_EQ(h.cajas[0].texto, "No room");
    // One by one stops at the first failure and names every file left unsaved.
    a.escrituras = b.escrituras = c.escrituras = 0;
    h.cajas.clear();
    EXPECT_FALSE(ElemsIO.Guarda_Elementos(lista, true, nullptr));
    EXPECT_EQ(c.escrituras, 0);
    ASSERT_EQ(h.cajas.size(), 2u);
    EXPECT_EQ(h.cajas[0].texto, "No room");
    EXPECT_EQ(h.cajas[1].texto, "These files were not saved:\r\n" + dir.file("b1.wpt") + "\r\n" + dir.file("c1.wpt"));
    EXPECT_EQ(h.cajas[1].flags, 16);
  }
}

TEST_F(ElemsIOPrueba, SaveQuestionAnswers) {
  struct Caso {
    uint8_t flags;
    bool con_cancelar;
    int respuesta;  // 0: no question expected
    bool ok_guarda;
    bool resultado;
    int escrituras;
    int flags_caja;
  } casos[] = {
      {0, true, 0, true, true, 0, 0},                                   // not modified
      {FLAG_ELEM_MODIFICADO | 0x02, true, 0, true, true, 1, 0},         // saved silently
      {FLAG_ELEM_MODIFICADO, true, 6, true, true, 1, 35},               // yes
      {FLAG_ELEM_MODIFICADO, true, 6, false, false, 1, 35},             // yes, but it fails
      {FLAG_ELEM_MODIFICADO, true, 7, true, true, 0, 35},               // no
      {FLAG_ELEM_MODIFICADO, true, 2, true, false, 0, 35},              // cancel
      {FLAG_ELEM_MODIFICADO, false, 1, true, true, 1, 33},              // OK
      {FLAG_ELEM_MODIFICADO, false, 2, true, false, 0, 33},             // cancel
  };
  for (const Caso& c : casos) {
    h.cajas.clear();
    Prueba e;
    e.nombre = dir.file("w.wpt").c_str();
    e.flags = c.flags;
    e.ok_guarda = c.ok_guarda;
    if (c.respuesta) h.respuestas = {c.respuesta};
    EXPECT_EQ(ElemsIO.Guarda_Elemento_Preguntando(e, c.con_cancelar), c.resultado) << c.respuesta;
    EXPECT_EQ(e.escrituras, c.escrituras) << c.respuesta;
    if (!c.respuesta) {
      EXPECT_TRUE(h.cajas.empty());
      continue;
    }
    ASSERT_FALSE(h.cajas.empty());
    EXPECT_EQ(h.cajas[0].texto, "The file " + dir.file("w.wpt") + " has been modified. Save the changes?");
    EXPECT_EQ(h.cajas[0].flags, c.flags_caja);
  }
}

TEST_F(ElemsIOPrueba, FileTypeAndSaveTitleByKind) {
  struct Caso {
    int tipo;
    const char* nombre;
    int esperado;
  } casos[] = {{0, "", 0},        {1, "", 5},         {2, "", 51},   {7, "", 51},      {9, "", 51},
               {39, "", 51},      {3, "", 4},         {6, "a.3DR", 15}, {6, "a.hdr", 16}, {8, "m.MPV", 24},
               {8, "m.imp", 2},   {13, "", 35},       {20, "", 24},  {23, "", 16},     {31, "", 55},
               {36, "", 52},      {47, "", 57},       {59, "", 59},  {24, "", -1},     {10, "", -1}};
  for (const Caso& c : casos) {
    Prueba e(c.tipo);
    e.nombre = c.nombre;
    EXPECT_EQ(ElemsIO.Tipo_Archivo_Elemento(e), c.esperado) << c.tipo << " " << c.nombre;
  }
  // A multiple selection takes its first child's type.
  Prueba varios(TIPO_OBJ_MULTIPLE), ruta(TIPO_OBJ_RUTA), track(TIPO_OBJ_TRACK);
  EXPECT_EQ(ElemsIO.Tipo_Archivo_Elemento(varios), -1);
  varios.hijos = {&ruta, &track};
  EXPECT_EQ(ElemsIO.Tipo_Archivo_Elemento(varios), 5);

  DString t("kept");
  Prueba track2(TIPO_OBJ_TRACK), ruta2(TIPO_OBJ_RUTA), wpts(TIPO_OBJ_BALIZAS);
  ElemsIO.Titulo_Guardar(track2, t);
  EXPECT_STREQ(t.c_str(), "Save Track As");
  ElemsIO.Titulo_Guardar(wpts, t);
  EXPECT_STREQ(t.c_str(), "Save Waypoints As");
  ElemsIO.Titulo_Guardar(ruta2, t);
  EXPECT_STREQ(t.c_str(), "Save Waypoints As");
  EXPECT_STREQ(FriendlyNameFitx(TStringNomFitx()).c_str(), "");
  EXPECT_STREQ(FriendlyNameFitx(TStringNomFitx("/a/b.gpx")).c_str(), "/a/b.gpx");
}

TEST_F(ElemsIOPrueba, FieldTableOfChildren) {
  Registro_Iniciado();
  ProyeccionExport.Set_Proyeccion(PROY_LATLON);
  DatumExport = 0;
  Prueba lista(TIPO_OBJ_BALIZAS), a(TIPO_OBJ_BALIZA), b(TIPO_OBJ_BALIZA);
  a.texto_campo = "Col, north";
  a.con_posicion = true;
  a.posicion = TPuntoGrados(2.25, 41.5, 0);
  b.texto_campo = "Font";
  lista.hijos = {&a, &b};
  TCampos campos;
  campos.Anyade(*new TDatosCampo(701));
  campos.Anyade(*new TDatosCampo(24));
  const std::string f = dir.file("wpts.csv");
  ASSERT_TRUE(ElemsIO.Guarda_Elemento_CSV(TStringNomFitx(f.c_str()), lista, campos));
  // The position of a child without one falls back to its field text (empty here).
  EXPECT_EQ(varno_test::ReadFile(f), "Col  north\t2.2500000\t41.5000000\t\r\nFont\t\t\r\n");

  // A file that cannot be made: the reason in a box, and false.
  h.cajas.clear();
  const std::string mal = dir.file("no/such/folder/x.csv");
  EXPECT_FALSE(ElemsIO.Guarda_Elemento_CSV(TStringNomFitx(mal.c_str()), lista, campos));
  ASSERT_EQ(h.cajas.size(), 1u);
  EXPECT_EQ(h.cajas[0].texto, "The file " + mal + " cannot be written");
  EXPECT_EQ(h.cajas[0].flags, 16);
}

namespace {

// The host's file dialog: answers with the name it is given, or cancels.
struct Dialogo {
  bool acepta = false;
  std::string nombre;
  int llamadas = 0;
  std::string titulo;
  int modo = -1;
  int subtipo = -1;  // of the filter row in force when the user confirmed
};
int Responde_Dialogo(void* d, TOpenFileNameVarno& p) {
  Dialogo& g = *static_cast<Dialogo*>(d);
  g.llamadas++;
  g.titulo = p.titulo.c_str();
  g.modo = p.modo;
  p.aceptado = g.acepta;
  if (g.acepta) p.nombre = g.nombre.c_str();
  const int fila = p.indice_filtro - 1;
  g.subtipo = fila >= 0 && p.filas.Existe(fila) ? (int)p.filas[fila].subtipo : -1;
  return g.acepta ? 1 : 0;
}

int proyeccion_preguntas = 0;
bool proyeccion_acepta = true;
bool Pregunta_Proyeccion(TProyeccion&, int&) {
  proyeccion_preguntas++;
  return proyeccion_acepta;
}

}  // namespace

TEST_F(ElemsIOPrueba, SaveAsAsksForTheNameAndPutsTheOldOneBack) {
  Dialogo d;
  NomArchivos_SetCallbackFileOpen(Responde_Dialogo, &d);
  ElemsIO_Enlaza_Pregunta_Proyeccion(Pregunta_Proyeccion);
  const std::string nuevo = dir.file("new.wpt");
  {
    // No name yet: the save-as dialog; cancelling it changes nothing.
    Prueba e;
    e.flags = FLAG_ELEM_MODIFICADO;
    EXPECT_FALSE(ElemsIO.Guarda_Elemento(e));
    EXPECT_EQ(d.llamadas, 1);
    EXPECT_EQ(d.modo, GNA_GUARDAR);
    EXPECT_EQ(d.titulo, "Save Waypoints As");
    EXPECT_EQ(e.escrituras, 0);
    EXPECT_STREQ(e.nombre.c_str(), "");
    EXPECT_EQ(e.flags, FLAG_ELEM_MODIFICADO);
  }
  d.acepta = true;
  d.nombre = nuevo;
  {
    // A name to be replaced (flag 0x01) asks too; the chosen name is written and kept.
    Prueba e;
    e.nombre = "istream.wpt";
    e.flags = FLAG_ELEM_MODIFICADO | FLAG_ELEM_GUARDAR_COMO;
    EXPECT_TRUE(ElemsIO.Guarda_Elemento(e));
    EXPECT_EQ(e.escrito, nuevo);
    // The format of the chosen filter row goes to the writer.
    ASSERT_GE(d.subtipo, 0);
    EXPECT_EQ(e.opciones_guarda, "/subtipo=" + std::to_string(d.subtipo));
    EXPECT_EQ(std::string(e.nombre.c_str()), nuevo);
    EXPECT_FALSE(e.Modificado());
    EXPECT_FALSE(e.flags & FLAG_ELEM_GUARDAR_COMO);
  }
  {
    // A failed save, or an element not named after its file, gets its old name back.
    for (bool falla : {true, false}) {
      Prueba e;
      e.nombre = "/old/a.wpt";
      e.ok_guarda = !falla;
      e.natural = falla;
      EXPECT_EQ(ElemsIO.Guarda_Elemento_Como(e, -1), !falla);
      EXPECT_STREQ(e.nombre.c_str(), "/old/a.wpt");
    }
  }
  {
    // Formats that need a projection ask for it; declining it cancels the save.
    Prueba e;
    e.pide_proyeccion = true;
    proyeccion_acepta = false;
    EXPECT_FALSE(ElemsIO.Guarda_Elemento_Como(e, 4));
    EXPECT_EQ(proyeccion_preguntas, 1);
    EXPECT_EQ(e.escrituras, 0);
    proyeccion_acepta = true;
    EXPECT_TRUE(ElemsIO.Guarda_Elemento_Como(e, 4));
    EXPECT_EQ(proyeccion_preguntas, 2);
    EXPECT_EQ(e.escrituras, 1);
  }
  NomArchivos_SetCallbackFileOpen(nullptr, nullptr);
  ElemsIO_Enlaza_Pregunta_Proyeccion(nullptr);
}
