// The text-import commands through the viewer: a schema file skips the dialogs, the track
// import takes its answers from them, and failures are said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/importador_datos.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/vista/vista_prueba.h"
#include "support/TestSupport.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {

// Document data whose message boxes are recorded and answered with 1, so a test can count the
// failures told to the user.
struct Datos : TDatos_Varnoxis {
  using TDatos_Varnoxis::TDatos_Varnoxis;
  std::vector<std::string> mensajes;
  int MessageBoxGPS(const char* texto, const char*, int, int, TCallbackVarno*) override {
    mensajes.push_back(texto ? texto : "");
    return 1;
  }
};

// A viewer with its own document. The order of the members matters: the view is built before the
// viewer that points to it, and datos after the desktop it is given.
struct Prueba {
  vista_prueba::Vista vista;
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor(&vista);
  TVisor_Varnoxis& visor = *propio;
  TVisor_Escritorio& escritorio = *Escritorio_Visor(&visor);
  Datos datos{&escritorio};
  Prueba() {
    Registro_Iniciado();
    escritorio.SetDatos(&datos);
  }
  // datos is the last member and so the first destroyed; the viewer has to let go of it before
  // that.
  ~Prueba() { escritorio.SetDatos(nullptr); }
};

// Files the next open dialog will return; an empty list stands for a cancelled dialog.
std::vector<std::string> ficheros_dialogo;
// How often the import dialog and the projection question were shown, so that tests can prove a
// question was skipped or asked just once.
int dialogos_importar = 0, preguntas_proyeccion = 0;

// Hands over all the listed names at once, as a multiple selection would.
bool Dialogo_Texto(TPeticionDialogoArchivo& p) {
  for (auto& f : ficheros_dialogo) p.nombres.Anyade(DString(f.c_str()));
  return !ficheros_dialogo.empty();
}

// Latitude; longitude; altitude, as a user would map them.
bool Importar(const char*, const TStringNomFitx&, const TCampos&, TSchemaImportDataGPS& s) {
  dialogos_importar++;
  s.separador1 = ";";
  // The schema is emptied first, so the columns are these three whatever it held on arrival.
  s.campos.Vacia();
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
  s.campos.Anyade(CAMPOGPS_altura_gps);
  return true;
}

// Accepts the projection and the number as they were offered, and only counts the question.
bool Proyeccion(TProyeccion&, int&) {
  preguntas_proyeccion++;
  return true;
}

class VisorImportaTexto : public ::testing::Test {
 protected:
  // The answers and counters are globals that outlive a test, so each test starts by clearing
  // them.
  void SetUp() override {
    Carga_Tabla_Datums();
    ficheros_dialogo.clear();
    dialogos_importar = preguntas_proyeccion = 0;
    Enlaza_Dialogo_Archivo(Dialogo_Texto);
    Enlaza_Dialogo_Importar_TXT(Importar);
    ElemsIO_Enlaza_Pregunta_Proyeccion(Proyeccion);
  }
  // Unbinds the three dialogs, so that later tests in the same program do not get these answers.
  void TearDown() override {
    Enlaza_Dialogo_Archivo(nullptr);
    Enlaza_Dialogo_Importar_TXT(nullptr);
    ElemsIO_Enlaza_Pregunta_Proyeccion(nullptr);
  }
  varno_test::TempDir dir;
};

TEST_F(VisorImportaTexto, WaypointsWithASchemaFileAskNothing) {
  Prueba p;
  TSchemaImportDataGPS s(nullptr);
  // The schema in the file matches the text's columns: name, latitude, longitude, separated by
  // semicolons.
  s.separador1 = ";";
  s.campos.Anyade(CAMPOBALIZA_nombre);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_Y);
  s.campos.Anyade(TSchemaImportDataGPS::CAMPO_COORD_X);
  DString error;
  ASSERT_TRUE(s.GravateComo(TStringNomFitx(dir.file("s.xml").c_str()), error, nullptr, nullptr)) << error.c_str();
  varno_test::WriteFile(dir.file("w.txt"), "Summit;41.5;2.25\nHut;0;0\n");
  // The parameter is the text file and the schema file joined by a bar. The second row, at
  // latitude 0 and longitude 0, must count as a waypoint too.
  TBalizas* b =
      visor_prueba::Click_Command_Waypoints_Import_TXT(p.visor, (dir.file("w.txt") + "|" + dir.file("s.xml")).c_str());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(dialogos_importar + preguntas_proyeccion, 0);
  ASSERT_EQ(b->Numero(), 2);
  EXPECT_STREQ((*b)[0].Nombre(), "Summit");
  // The waypoints exist only in memory so far, hence they are marked as modified.
  EXPECT_TRUE(b->Modificado());
  EXPECT_EQ(p.datos.balizas.Numero(), 1);
}

TEST_F(VisorImportaTexto, AFileThatCannotBeOpenedIsSaid) {
  Prueba p;
  TSchemaImportDataGPS s(nullptr);
  s.campos.Anyade(CAMPOBALIZA_nombre);
  DString error;
  ASSERT_TRUE(s.GravateComo(TStringNomFitx(dir.file("s.xml").c_str()), error, nullptr, nullptr));
  // The schema file is there and only the text file is missing, so the one message must name
  // none.txt. No empty waypoint collection may be filed either.
  EXPECT_EQ(visor_prueba::Click_Command_Waypoints_Import_TXT(p.visor,
                                                             (dir.file("none.txt") + "|" + dir.file("s.xml")).c_str()),
            nullptr);
  ASSERT_EQ(p.datos.mensajes.size(), 1u);
  EXPECT_NE(p.datos.mensajes[0].find("none.txt"), std::string::npos);
  EXPECT_EQ(p.datos.balizas.Numero(), 0);
}

TEST_F(VisorImportaTexto, TracksFromTheDialogsAreFiledAsModifiedTracks) {
  Prueba p;
  // The first file has a header, which must not become a point; the second has a single row and no
  // header.
  varno_test::WriteFile(dir.file("a.csv"), "lat;lon;alt\n41.5;2.5;100\n41.6;2.6;110\n");
  varno_test::WriteFile(dir.file("b.csv"), "0;0;5\n");
  // Two files chosen in one go: the columns and the projection are asked once and serve both.
  ficheros_dialogo = {dir.file("a.csv"), dir.file("b.csv")};
  EXPECT_TRUE(p.escritorio.Ejecuta_Comanda(Command_Vuelos_Importar, false, nullptr, 0));
  EXPECT_EQ(dialogos_importar, 1);
  EXPECT_EQ(preguntas_proyeccion, 1);
  ASSERT_EQ(p.datos.vuelos.Numero(), 2);
  TVolGPS& a = *p.datos.vuelos.Vuelo(0);
  EXPECT_EQ(volgps_prueba::NumeroPuntos(a), 2);
  EXPECT_TRUE(volgps_prueba::Modificado(a));
  // The track keeps the folder and base name of its source and takes the .trk extension.
  EXPECT_EQ(std::string(volgps_prueba::nombre(a).c_str()), dir.file("a.trk"));
  EXPECT_NEAR(volgps_prueba::Punto(a, 1).Altura(), 110, 0.01);
  // The point at latitude 0 and longitude 0 is a point like any other.
  EXPECT_EQ(volgps_prueba::NumeroPuntos(*p.datos.vuelos.Vuelo(1)), 1);

  // With the windows' import question bound, it is the one asked, told of both files.
  static int varios_import = -1;
  static std::string titulo_import;
  Enlaza_Pregunta_Proyeccion_Import([](TProyeccion&, int&, const char* t, bool varios, const TStringNomFitx&) {
    varios_import = varios;
    titulo_import = t;
    return false;
  });
  EXPECT_TRUE(p.escritorio.Ejecuta_Comanda(Command_Vuelos_Importar, false, nullptr, 0));
  // Unbound before the checks, so that a failure further down cannot leave it in place for other
  // tests.
  Enlaza_Pregunta_Proyeccion_Import(nullptr);
  // Still 1 from the first import: the general question was not asked as well.
  EXPECT_EQ(preguntas_proyeccion, 1);
  EXPECT_EQ(varios_import, 1);
  EXPECT_EQ(titulo_import, Texto_Idioma("Menu", 155, "Import tracks from text").c_str());
  EXPECT_EQ(p.datos.vuelos.Numero(), 2) << "refused: nothing more imported";
}

TEST_F(VisorImportaTexto, CancelledDialogsImportNothing) {
  Prueba p;
  varno_test::WriteFile(dir.file("a.csv"), "41.5;2.5;100\n");
  EXPECT_TRUE(p.escritorio.Ejecuta_Comanda(Command_Vuelos_Importar, false, nullptr, 0));  // no file chosen
  ficheros_dialogo = {dir.file("a.csv")};
  // This time a file is chosen, but there is no dialog to map its columns, so the import has to
  // give up.
  Enlaza_Dialogo_Importar_TXT(nullptr);
  visor_prueba::Click_Command_Vuelos_Importar(p.visor, nullptr);
  EXPECT_EQ(p.datos.vuelos.Numero(), 0);
  // Without a bar and a schema file the waypoint import needs the same dialog, and returns null
  // when there is none.
  EXPECT_EQ(visor_prueba::Click_Command_Waypoints_Import_TXT(p.visor, dir.file("a.csv").c_str()), nullptr);
  EXPECT_EQ(p.datos.balizas.Numero(), 0);
}

}  // namespace
