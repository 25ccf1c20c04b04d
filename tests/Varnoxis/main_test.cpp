// The program started as a user would start it: a fresh home, no settings yet. Without a
// display the start-up runs and the program stops with status 2 before its window opens.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "ModulosComunes/config/configuracion.h"
#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {

bool EsCarpeta(const std::string& path, mode_t* modo = nullptr) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (modo) *modo = st.st_mode & 0777;
  return true;
}

}  // namespace

TEST(Programa, ArrancaEnUnaCasaNuevaYSale) {
  TempDir casa;
  const std::string env = EntornoPrograma(casa.path());
  RunResult r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;

  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  mode_t modo = 0;
  ASSERT_TRUE(EsCarpeta(datos, &modo));
  EXPECT_EQ(modo, 0700u);
  EXPECT_TRUE(EsCarpeta(casa.path() + "/.cache/Varnoxis"));
  // The data folders lie directly in the program's documents folder.
  EXPECT_TRUE(EsCarpeta(casa.path() + "/Documents/Varnoxis/maps"));
  EXPECT_FALSE(EsCarpeta(casa.path() + "/Documents/Varnoxis/Varnoxis"));
  EXPECT_NE(ReadFile(datos + "/varnoxis.log").find("Start-up done"), std::string::npos);

  // A second start over the same home finds what the first one left and still succeeds.
  r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;
}

TEST(Programa, StartsWhenTheLanguageCacheCannotBeWritten) {
  // A full disk for the language cache alone: the texts load, the log warns, the start goes on.
  TempDir casa;
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && ln -s /dev/full '" + datos +
                            "/idioma.fst.$$$' && echo ok").output, "ok\n");
  const std::string env = EntornoPrograma(casa.path());
  RunResult r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;
  std::string log = ReadFile(datos + "/varnoxis.log");
  EXPECT_NE(log.find("idioma.fst"), std::string::npos) << log;
  EXPECT_NE(log.find("Start-up done"), std::string::npos) << log;
}

TEST(Programa, AStartRemovesWhatInterruptedSavesOfItsOwnLeft) {
  // A save killed while writing "t.gpx": its note names the temporary file; another ".$$$"
  // beside it is no save of the program's and stays.
  TempDir casa;
  const std::string notas = casa.path() + "/.local/share/Varnoxis/pending_saves";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + notas + "' && echo ok").output, "ok\n");
  WriteFile(casa.file("t.gpx.$$$"), "<gpx><trk><trkseg><trkpt");
  WriteFile(casa.file("other.gpx.$$$"), "not ours");
  WriteFile(notas + "/2147483646-0123456789abcdef", casa.file("t.gpx.$$$"));
  RunResult r = varno_test::Run(EntornoPrograma(casa.path()) + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  EXPECT_NE(r.output.find("exit=2"), std::string::npos) << r.output;
  struct stat st {};
  EXPECT_NE(stat(casa.file("t.gpx.$$$").c_str(), &st), 0);
  EXPECT_EQ(stat(casa.file("other.gpx.$$$").c_str(), &st), 0);
  EXPECT_NE(stat((notas + "/2147483646-0123456789abcdef").c_str(), &st), 0);
  const std::string log = ReadFile(casa.path() + "/.local/share/Varnoxis/varnoxis.log");
  EXPECT_NE(log.find("Temporary files of interrupted saves removed: 1"), std::string::npos) << log;
}

TEST(Programa, OlderSettingsWithoutMarkAreReadAsTheirCodePage) {
  // A password kept in clear by an older "gps.ini" (1252 text, no mark) leaves the file
  // enciphered; deciphered, it is the same text.
  TempDir casa;
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
  WriteFile(datos + "/gps.ini", "[General]\r\nDropBoxPass=pw\x80\r\n");
  const std::string env = EntornoPrograma(casa.path());
  RunResult r = varno_test::Run(env + VARNO_PROGRAM + " 2>&1; echo \"exit=$?\"");
  ASSERT_NE(r.output.find("exit=2"), std::string::npos) << r.output;

  std::string ini = ReadFile(datos + "/gps.ini");
  size_t p = ini.find("DropBoxPass=");
  ASSERT_NE(p, std::string::npos) << ini;
  p += 12;
  std::string cifrado = ini.substr(p, ini.find_first_of("\r\n", p) - p);
  DString claro;
  ASSERT_TRUE(TCryptStringConfig::Desencripta(DString(ReadFile(datos + "/gps.key").c_str()),
                                              DString(cifrado.c_str()), claro))
      << cifrado;
  EXPECT_STREQ(claro.c_str(), "pw\xE2\x82\xAC");
}

TEST(Programa, ClosedWindowEndsTheLog) {
  // A screen of its own, so that no other test's window takes the close.
  if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
  TempDir casa;
  varno_test::PantallaPropia servidor(casa.file("pantalla"));
  ASSERT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
  const std::string pantalla = servidor.nombre;
  Display* d = XOpenDisplay(pantalla.c_str());
  ASSERT_NE(d, nullptr);
  struct Cierra {
    Display* d;
    ~Cierra() { XCloseDisplay(d); }
  } cierra{d};
  // The close asks nothing.
  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
  WriteFile(datos + "/gps.ini", "[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n");
  const std::string env = EntornoPrograma(casa.path()) + "DISPLAY=" + pantalla + " ";
  // A file given on the command line: its opening goes to the log and its elements to the tree.
  WriteFile(casa.file("t.gpx"),
            "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
            "<wpt lat=\"41.4\" lon=\"2.15\"><name>Summit</name><sym>Summit</sym></wpt>"
            "<trk><name>T</name><trkseg><trkpt lat=\"41\" lon=\"2\"/><trkpt lat=\"41.1\" lon=\"2.1\"/></trkseg></trk>"
            "</gpx>\n");
  varno_test::Run("(" + env + VARNO_PROGRAM + " '" + casa.file("t.gpx") + "' >'" + casa.file("out") +
                  "' 2>&1; echo $? >'" + casa.file("rc") + "') >/dev/null 2>&1 &");
  Window w = 0;
  for (int i = 0; i < 200 && !w; i++) {
    usleep(100000);
    w = Busca_Ventana_Varnoxis(d, DefaultRootWindow(d));
  }
  ASSERT_NE(w, 0u) << ReadFile(casa.file("out"));

  // The file opens on the first turn of the loop: the close waits for it.
  for (int i = 0; i < 200 && ReadFile(datos + "/varnoxis.log").find("[MEM: ") == std::string::npos; i++) usleep(100000);
  // Asked as a window manager asks (a tool that destroys the window outright is no close).
  varno_test::Pide_Cierre(d, w);
  std::string rc;
  for (int i = 0; i < 150 && rc.empty(); i++) {
    usleep(100000);
    rc = ReadFile(casa.file("rc"));
  }
  EXPECT_EQ(rc, "0\n") << ReadFile(casa.file("out"));

  for (const char* carpeta : {"/.local/share/Varnoxis", "/.cache/Varnoxis", "/Documents/Varnoxis"})
    EXPECT_TRUE(EsCarpeta(casa.path() + carpeta)) << carpeta;
  // The closing entry is the last one: nothing wrote to the log after it went.
  const std::string log = ReadFile(datos + "/varnoxis.log");
  ASSERT_GE(log.size(), 5u) << log;
  EXPECT_EQ(log.substr(log.size() - 5), "End\r\n") << log.substr(log.size() > 400 ? log.size() - 400 : 0);
  EXPECT_EQ(log.find("End\r\n"), log.size() - 5);

  // A fresh install starts and stops quietly: no line of the log reports a failure, and the
  // toolkit prints no warning.
  std::string lineas_error;
  for (size_t p = 0, q; p < log.size(); p = q + 1) {
    q = log.find('\n', p);
    if (q == std::string::npos) q = log.size();
    std::string linea = log.substr(p, q - p);
    std::string baja = linea;
    for (char& c : baja) c = (char)std::tolower((unsigned char)c);
    for (const char* mal : {"error", "fail", "cannot", "not found", "!!!"})
      if (baja.find(mal) != std::string::npos) lineas_error += linea + "\n";
  }
  EXPECT_EQ(lineas_error, "");
  // Every line in English, the opening of the file too.
  EXPECT_NE(log.find("---> Opening file: " + casa.file("t.gpx")), std::string::npos) << log;
  const std::string salida = ReadFile(casa.file("out"));
  for (const char* aviso : {"-CRITICAL", "-WARNING", "Gtk-Message"})
    EXPECT_EQ(salida.find(aviso), std::string::npos) << salida;
}
