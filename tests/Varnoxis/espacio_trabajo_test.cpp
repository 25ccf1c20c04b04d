// The workspace set of the built program: a start sets it aside under "cjtold" before its
// files open and closing writes it again; files named on the command line open instead of
// the auto-open files and the set, which stays untouched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"

using namespace varno_test;

namespace {

bool Existe(const std::string& f) { return access(f.c_str(), F_OK) == 0; }

// How many times the program's log says a file named so was opened (a line the open writes
// once the file is read).
int Abiertos(const std::string& log, const std::string& nombre) {
  const std::string t = ReadFile(log), marca = "/" + nombre + " [MEM: ";
  int n = 0;
  for (size_t i = t.find(marca); i != std::string::npos; i = t.find(marca, i + 1)) n++;
  return n;
}

std::string Gpx(const char* nombre) {
  return std::string("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                     "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><name>") +
         nombre + "</name><trkseg><trkpt lat=\"41.0\" lon=\"2.0\"/><trkpt lat=\"41.01\" lon=\"2.02\"/>"
                  "</trkseg></trk></gpx>\n";
}

class Programa {
 public:
  Programa(Display* d, const std::string& pantalla, const TempDir& casa) : d(d), pantalla(pantalla), casa(casa) {}
  // Starts the program with the argument (may be empty) and waits for its window and for the
  // condition that tells the start-up files were handled.
  template <class F>
  bool Arranca(const std::string& argumento, F listo) {
    WriteFile(casa.file("rc"), "");
    const std::string env = EntornoPrograma(casa.path()) + "DISPLAY=" + pantalla + " ";
    Run("(" + env + VARNO_PROGRAM + " " + argumento + " >'" + casa.file("out") + "' 2>&1; echo $? >'" +
        casa.file("rc") + "') >/dev/null 2>&1 &");
    w = 0;
    for (int i = 0; i < 600 && !w; i++) {
      usleep(50000);
      w = Busca_Ventana_Varnoxis(d, DefaultRootWindow(d));
    }
    if (!w) return false;
    for (int i = 0; i < 600 && !listo(); i++) usleep(50000);
    return listo();
  }
  // Closes it as a window manager does; its exit code.
  std::string Cierra() {
    varno_test::Pide_Cierre(d, w);
    std::string rc;
    for (int i = 0; i < 600 && rc.empty(); i++) {
      usleep(50000);
      rc = ReadFile(casa.file("rc"));
    }
    return rc;
  }
  std::string Salida() const { return ReadFile(casa.file("out")); }

 private:
  Display* d;
  std::string pantalla;
  const TempDir& casa;
  Window w = 0;
};

}  // namespace

TEST(EspacioTrabajo, SetAsideAtStartWrittenAtCloseAndSkippedForCommandLineFiles) {
  if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
  TempDir casa;
  varno_test::PantallaPropia servidor(casa.file("pantalla"));
  ASSERT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
  const std::string pantalla = servidor.nombre;
  Display* d = XOpenDisplay(pantalla.c_str());
  ASSERT_NE(d, nullptr);

  const std::string datos = casa.path() + "/.local/share/Varnoxis";
  ASSERT_EQ(varno_test::Run("mkdir -p '" + datos + "' && echo ok").output, "ok\n");
  const std::string set = datos + "/default.cjt", viejo = datos + "/default.cjtold", log = datos + "/varnoxis.log";
  WriteFile(casa.file("track.gpx"), Gpx("T"));
  WriteFile(casa.file("auto.gpx"), Gpx("A"));
  WriteFile(casa.file("linea.gpx"), Gpx("L"));
  Programa p(d, pantalla, casa);
  // The close question would wait for an answer: these runs close without it.
  const std::string sin_pregunta = "[Windows]\r\nMostrar_Aviso_Cerrar=0\r\n";
  WriteFile(datos + "/gps.ini", sin_pregunta);

  // A first run leaves a set naming its track.
  ASSERT_TRUE(p.Arranca("'" + casa.file("track.gpx") + "'", [&] { return Abiertos(log, "track.gpx") == 1; }))
      << p.Salida() << ReadFile(log);
  ASSERT_EQ(p.Cierra(), "0\n") << p.Salida();
  ASSERT_NE(ReadFile(set).find("track.gpx"), std::string::npos);

  // Without files: the auto-open file and the set open; the set waits aside meanwhile.
  WriteFile(datos + "/gps.ini", sin_pregunta + "[AutoOpen]\r\nTracks=" + casa.file("auto.gpx") + "\r\n");
  ASSERT_TRUE(p.Arranca("", [&] {
    return Existe(viejo) && Abiertos(log, "auto.gpx") == 1 && Abiertos(log, "track.gpx") == 2;
  })) << p.Salida() << ReadFile(log);
  EXPECT_FALSE(Existe(set));
  ASSERT_EQ(p.Cierra(), "0\n") << p.Salida();
  std::string texto = ReadFile(set);
  EXPECT_NE(texto.find("track.gpx"), std::string::npos) << texto;
  EXPECT_NE(texto.find("auto.gpx"), std::string::npos) << texto;

  // With a file on the command line neither the auto-open file nor the set opens.
  ASSERT_EQ(varno_test::Run("rm -f '" + viejo + "' && echo ok").output, "ok\n");
  ASSERT_TRUE(p.Arranca("'" + casa.file("linea.gpx") + "'", [&] { return Abiertos(log, "linea.gpx") == 1; }))
      << p.Salida() << ReadFile(log);
  EXPECT_TRUE(Existe(set));
  EXPECT_FALSE(Existe(viejo));
  ASSERT_EQ(p.Cierra(), "0\n") << p.Salida();
  texto = ReadFile(set);
  EXPECT_NE(texto.find("linea.gpx"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("auto.gpx"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("track.gpx"), std::string::npos) << texto;
  XCloseDisplay(d);
}
