// Remote sources of the file road against a loopback server: where the copy goes, what the
// server's name may do, which kinds are refused, and what the log keeps of an address.
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/visor/visor_descarga.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/visor/visor_prueba.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "support/TestSupport.h"

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

namespace {

const char* kGpx =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    "<trk><name>T</name><trkseg><trkpt lat=\"41.0\" lon=\"2.0\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
    "</gpx>\n";

class Servidor {
 public:
  Servidor() {
    ::mkdir(dir_.file("files").c_str(), 0700);
    varno_test::Run(std::string(varno_test::Python()) + " '" + varno_test::SourceDir() +
                    "/tests/MotorVarno/visor/servidor_abrir.py' '" + dir_.path() + "' >/dev/null 2>&1 &");
    for (int i = 0; i < 800 && port_ == 0; i++) {
      std::ifstream f(dir_.file("port"));
      if (!(f >> port_ >> pid_)) {
        port_ = 0;
        usleep(25000);
      }
    }
  }
  ~Servidor() {
    if (pid_ > 0) kill(pid_, SIGTERM);
  }
  void Fichero(const std::string& nombre, const std::string& contenido) { WriteFile(dir_.file("files/" + nombre), contenido); }
  std::string url(const std::string& path, const char* credenciales = "") const {
    return std::string("http://") + credenciales + "127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  TempDir dir_;
  int port_ = 0;
  int pid_ = 0;
};

struct Caja_Descarga {
  std::string texto;
  int flags = -1;
  int veces = 0;
};
Caja_Descarga* caja_actual = nullptr;
int Anota_Caja(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  if (caja_actual) {
    caja_actual->texto = texto;
    caja_actual->flags = flags;
    caja_actual->veces++;
  }
  return 1;
}

int scripts = 0;
bool Cuenta_Script(void*, const TStringNomFitx&, const char*, TMonitorProc*) { return ++scripts > 0; }

class VisorDescarga : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Servicios_Archivos_Documento();
    ASSERT_GT(srv.port(), 0) << "the loopback server did not start";
    caja_actual = &caja;
    SetCallbackProcesosLentos(nullptr, Anota_Caja, nullptr);
    permanente = Config.internet.Save_Downloads_Permanent.Get();
    descargas = Config.directorios.dir_downloads.Get();
    Config.directorios.dir_downloads = carpeta.path().c_str();
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    caja_actual = nullptr;
    Config.internet.Save_Downloads_Permanent = permanente;
    Config.directorios.dir_downloads = descargas.c_str();
  }
  std::vector<std::string> Temporales() { return GestorArchivosTemporales.Registrados(); }

  Servidor srv;
  TempDir carpeta;  // the downloads folder
  Caja_Descarga caja;
  bool permanente = false;
  DString descargas;
};

}  // namespace

TEST(NombresDescarga, SafeNamesAndAddressesForTheLog) {
  struct { const char* entrada; const char* seguro; } nombres[] = {
      {"x.gpx", "x.gpx"}, {"../../x.gpx", "x.gpx"}, {"..\\..\\evil.gpx", "evil.gpx"}, {"..", "download"},
      {"", "download"}, {"a b;rm -rf.gpx", "a_b_rm_-rf.gpx"}, {"/etc/passwd", "passwd"}};
  for (auto& c : nombres) EXPECT_STREQ(Nombre_Descarga_Seguro(c.entrada).c_str(), c.seguro) << c.entrada;
  struct { const char* entrada; const char* limpia; } direcciones[] = {
      {"http://ana:secreto@host:81/d/a.gpx?k=clave#f", "http://host:81/d/a.gpx"},
      {"HTTPS://host/a.gpx?token=1", "HTTPS://host/a.gpx"},
      {"http://host/a@b.gpx", "http://host/a@b.gpx"},
      {"/local/a?b.gpx", "/local/a?b.gpx"}};
  for (auto& c : direcciones) EXPECT_STREQ(Direccion_Sin_Credenciales(c.entrada).c_str(), c.limpia) << c.entrada;
  EXPECT_STREQ(Nombre_Descarga_Direccion("http://h/dir/t.gpx?x=1").c_str(), "t.gpx");
  EXPECT_STREQ(Nombre_Descarga_Direccion("http://h").c_str(), "download");

  // A taken name gets a number: nothing is overwritten.
  TempDir d;
  WriteFile(d.file("t.gpx"), "old");
  TStringNomFitx libre = Nombre_Libre_En(d.path().c_str(), "t.gpx");
  EXPECT_STREQ(libre.nom_fitx_ext().c_str(), "t(1).gpx");
  EXPECT_EQ(ReadFile(d.file("t.gpx")), "old");
}

TEST_F(VisorDescarga, AQueryGivesATemporaryCopyThatGoesAfterReading) {
  srv.Fichero("t.gpx", kGpx);
  visor_prueba::VisorUtm v;
  const size_t antes = Temporales().size();
  TElementoGPS* e = v.escritorio.Abre_Archivo(srv.url("/t.gpx?session=1").c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr) << caja.texto;
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
  // Read from a temporary named with the address's extension, deleted once read.
  EXPECT_EQ(Temporales().size(), antes);
  EXPECT_TRUE(e->nombre.es_extension("gpx")) << e->nombre.c_str();
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(e->nombre.c_str()));
  EXPECT_EQ(caja.veces, 0);
}

TEST_F(VisorDescarga, KeptDownloadsStayAndNeverOverwrite) {
  Config.internet.Save_Downloads_Permanent = true;
  srv.Fichero("t.gpx", kGpx);
  WriteFile(carpeta.file("t.gpx"), "mine");
  visor_prueba::VisorUtm v;
  TElementoGPS* e = v.escritorio.Abre_Archivo(srv.url("/t.gpx").c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr) << caja.texto;
  // The user's own t.gpx is kept; the download took the next free name and stays after reading.
  EXPECT_EQ(ReadFile(carpeta.file("t.gpx")), "mine");
  EXPECT_EQ(ReadFile(carpeta.file("t(1).gpx")), kGpx);
}

TEST_F(VisorDescarga, AServerNameLandsInsideTheDownloadsFolder) {
  Config.internet.Save_Downloads_Permanent = true;
  srv.Fichero("s.gpx", kGpx);
  srv.Fichero("s.gpx.name", "../../x.gpx");
  visor_prueba::VisorUtm v;
  TElementoGPS* e = v.escritorio.Abre_Archivo(srv.url("/named/s.gpx").c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr) << caja.texto;
  EXPECT_EQ(ReadFile(carpeta.file("x.gpx")), kGpx);
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(carpeta.file("s.gpx").c_str()));
  EXPECT_STREQ(e->nombre.c_str(), carpeta.file("x.gpx").c_str());
}

TEST_F(VisorDescarga, ADownloadedScriptRunsNothingAndTheLogHidesCredentials) {
  TempDir d;
  TRegistra log(d.file("varnoxis.log").c_str(), true, true);
  TRegistra* antes = TRegistra::Comun();
  TRegistra::SetComun(&log);
  srv.Fichero("x.qvs", "print 1\n");
  visor_prueba::VisorUtm v;
  scripts = 0;
  v.escritorio.fn_Abre_Script = Cuenta_Script;
  EXPECT_EQ(v.escritorio.Abre_Archivo(srv.url("/x.qvs?key=secreto", "ana:clave@").c_str(), nullptr, nullptr, false, -1),
            nullptr);
  // A local script does reach the hook: the refusal is the source's.
  std::string local = d.file("y.qvs");
  WriteFile(local, "print 1\n");
  v.escritorio.Abre_Archivo(local.c_str(), nullptr, nullptr, false, -1);
  TRegistra::SetComun(antes);
  EXPECT_EQ(scripts, 1);
  EXPECT_NE(caja.texto.find("x.qvs"), std::string::npos) << caja.texto;
  std::string texto = ReadFile(d.file("varnoxis.log"));
  EXPECT_NE(texto.find("---> Opening file: http://127.0.0.1:"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("secreto"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("clave"), std::string::npos) << texto;
}

TEST_F(VisorDescarga, AFailedDownloadIsShownAndLeavesNoFile) {
  visor_prueba::VisorUtm v;
  const size_t antes = Temporales().size();
  EXPECT_EQ(v.escritorio.Abre_Archivo(srv.url("/falta.gpx").c_str(), nullptr, nullptr, false, -1), nullptr);
  EXPECT_EQ(Temporales().size(), antes);
  EXPECT_NE(caja.texto.find("404"), std::string::npos) << caja.texto;
}

// A waypoint's link is a remote source too: its data opens, a script it names does not run.
TEST_F(VisorDescarga, AWaypointLinkOpensDataOnly) {
  TempDir d;
  std::string wpt = d.file("p.wpt");
  WriteFile(wpt, "$FormatUTM\r\nBASE 31T 430000 4580000 x\r\n");
  std::string script = d.file("run.qvs");
  WriteFile(script, "print 1\n");
  std::string gpx = d.file("t.gpx");
  WriteFile(gpx, kGpx);
  visor_prueba::VisorUtm v;
  scripts = 0;
  v.escritorio.fn_Abre_Script = Cuenta_Script;
  auto* fichero = dynamic_cast<TBalizas*>(v.escritorio.Abre_Archivo(wpt.c_str(), nullptr, nullptr, false, -1));
  ASSERT_NE(fichero, nullptr);
  ASSERT_EQ(fichero->Numero(), 1);
  TBaliza& w = (*fichero)[0];
  w.SetSubString(4, script.c_str());
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Archivo_Navigate_Url, &w, false, nullptr, 0));
  EXPECT_EQ(scripts, 0);
  EXPECT_NE(caja.texto.find("run.qvs"), std::string::npos) << caja.texto;
  w.SetSubString(4, gpx.c_str());
  EXPECT_TRUE(v.escritorio.Ejecuta_Comanda_Obj(Command_Popup_Archivo_Navigate_Url, &w, false, nullptr, 0));
  EXPECT_EQ(v.datos.vuelos.Numero(), 1);
}

// Not kept: the server's name renames the temporary copy inside the temporary folder, and the
// copy still goes once read.
TEST_F(VisorDescarga, AServerNameOfATemporaryCopyStaysInTheTemporaryFolder) {
  srv.Fichero("s.gpx", kGpx);
  srv.Fichero("s.gpx.name", "../../y.gpx");
  visor_prueba::VisorUtm v;
  const size_t antes = Temporales().size();
  const std::string temporal = GestorArchivosTemporales.Carpeta();
  TElementoGPS* e = v.escritorio.Abre_Archivo(srv.url("/named/s.gpx").c_str(), nullptr, nullptr, false, -1);
  ASSERT_NE(e, nullptr) << caja.texto;
  EXPECT_STREQ(e->nombre.nom_fitx_ext().c_str(), "y.gpx");
  EXPECT_EQ(e->nombre.Obten_Carpeta().npath(), TStringNomFitx((temporal + "/").c_str()).npath());
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(e->nombre.c_str()));
  EXPECT_EQ(Temporales().size(), antes);
}

TEST_F(VisorDescarga, DialogsGiveTheAnswerAndShowErrorsByTheirRules) {
  srv.Fichero("s.txt", "hello");
  srv.Fichero("s.txt.name", "given.txt");
  visor_prueba::VisorUtm v;
  DString texto, error;
  EXPECT_TRUE(
      visor_prueba::DownloadInternetUrl_String_Dialog(v.visor, DString(srv.url("/s.txt").c_str()), texto, "t", &error));
  EXPECT_STREQ(texto.c_str(), "hello");
  // The text form hands its error back when asked to, and shows it only otherwise.
  EXPECT_FALSE(visor_prueba::DownloadInternetUrl_String_Dialog(v.visor, DString(srv.url("/no.txt").c_str()), texto, "t",
                                                               &error));
  EXPECT_NE(std::string(error.c_str()).find("404"), std::string::npos) << error.c_str();
  EXPECT_EQ(caja.veces, 0);
  EXPECT_FALSE(visor_prueba::DownloadInternetUrl_String_Dialog(v.visor, DString(srv.url("/no.txt").c_str()), texto, "t",
                                                               nullptr));
  EXPECT_EQ(caja.veces, 1);
  EXPECT_EQ(caja.flags, 16);

  // The file form always shows its failure; a success gives the server's name.
  TStringNomFitx local(carpeta.file("d.txt").c_str());
  DString servidor;
  EXPECT_TRUE(visor_prueba::DownloadInternetUrl_File_Dialog(v.visor, DString(srv.url("/named/s.txt").c_str()), local,
                                                            "t", &servidor));
  EXPECT_EQ(ReadFile(local.c_str()), "hello");
  EXPECT_STREQ(servidor.c_str(), "given.txt");
  EXPECT_FALSE(visor_prueba::DownloadInternetUrl_File_Dialog(v.visor, DString(srv.url("/no.txt").c_str()), local, "t",
                                                             &servidor));
  EXPECT_EQ(caja.veces, 2);
  EXPECT_EQ(caja.flags, 16);
  EXPECT_NE(caja.texto.find("404"), std::string::npos) << caja.texto;
  EXPECT_EQ(ReadFile(local.c_str()), "hello");  // the old copy stays
}
