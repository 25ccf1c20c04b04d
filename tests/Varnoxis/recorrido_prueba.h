#pragma once
// The program driven by the walker of recorrido_programa.cpp on a virtual display of its own,
// in a fresh home: the fixture of the whole-program tests that act as a user acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include "Varnoxis/ventana_prueba.h"

namespace varno_test {

// A loop of 61 points with altitudes and times, around 41 N 2 E.
inline std::string Track_Gpx() {
  std::ostringstream g;
  g << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
       "<trk><name>Loop</name><trkseg>";
  for (int i = 0; i <= 60; i++) {
    const double a = 2 * M_PI * i / 60;
    char p[200];
    std::snprintf(p, sizeof p, "<trkpt lat=\"%.6f\" lon=\"%.6f\"><ele>%.1f</ele><time>2023-05-01T10:%02d:%02dZ</time></trkpt>",
                  41.0 + 0.03 * std::sin(a), 2.0 + 0.04 * std::cos(a), 100 + 50 * std::sin(a), i / 6, (i % 6) * 10);
    g << p;
  }
  g << "</trkseg></trk></gpx>\n";
  return g.str();
}

struct Sesion {
  int rc = -1;
  std::string salida;  // the walker's lines and the program's own output
  std::string log;     // the main log
  bool Tiene(const std::string& t) const { return salida.find(t) != std::string::npos; }
  // The lines that start so.
  std::vector<std::string> Lineas(const std::string& inicio) const {
    std::vector<std::string> r;
    std::istringstream in(salida);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(inicio, 0) == 0) r.push_back(l);
    return r;
  }
};

// A fresh home with the document's files: track.gpx, wpts.gpx, route.gpx and map.png with its
// world file; the settings ask nothing at the close unless ini says otherwise.
class Recorrido : public ::testing::Test {
 protected:
  void SetUp() override {
    if (varno_test::Run("command -v Xvfb >/dev/null && echo si").output != "si\n") GTEST_SKIP() << "no Xvfb";
    WriteFile(casa.file("track.gpx"), Track_Gpx());
    std::string w = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">";
    for (int i = 0; i < 3; i++)
      w += "<wpt lat=\"" + std::to_string(41.0 + 0.01 * i) + "\" lon=\"" + std::to_string(2.0 + 0.01 * i) +
           "\"><name>W" + std::to_string(i) + "</name></wpt>";
    WriteFile(casa.file("wpts.gpx"), w + "</gpx>\n");
    std::string r = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                    "<rte><name>R</name>";
    for (int i = 0; i < 4; i++)
      r += "<rtept lat=\"" + std::to_string(41.0 - 0.01 * i) + "\" lon=\"" + std::to_string(2.0 + 0.02 * i) +
           "\"><name>R" + std::to_string(i) + "</name></rtept>";
    WriteFile(casa.file("route.gpx"), r + "</rte></gpx>\n");
    // A 400 x 300 picture over the loop, its world file giving 0.00025 by 0.0002 degrees.
    ASSERT_EQ(varno_test::Run("convert -size 400x300 xc:lightyellow -stroke blue -draw 'line 0,0 399,299' '" + casa.file("map.png") +
                  "' && echo ok")
                  .output,
              "ok\n");
    WriteFile(casa.file("map.pgw"), "0.00025\n0\n0\n-0.0002\n1.950125\n41.0399\n");
    // A logbook of two flights, the first with a reduced track of three points.
    WriteFile(casa.file("logbook.gpx"),
              "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
              "xmlns:vlb=\"https://www.varnoxis.org/xmlschemas/LogbookExtension/v1\">"
              "<trk><name>trailhubtrack</name><desc>ridge</desc><extensions><vlb:varnologbook place=\"Hill\" "
              "real_dist=\"21000.0\" opt_dist=\"9000.0\" pilot=\"Ana\"><vlb:starttime>2023-05-01T10:00:00Z</vlb:starttime>"
              "<vlb:duration>600.0</vlb:duration></vlb:varnologbook></extensions><trkseg>"
              "<trkpt lat=\"41.0\" lon=\"2.04\"><ele>100.0</ele></trkpt><trkpt lat=\"41.03\" lon=\"2.0\"><ele>150.0</ele></trkpt>"
              "<trkpt lat=\"40.97\" lon=\"2.0\"><ele>50.0</ele></trkpt></trkseg></trk>"
              "<trk><name>trailhubtrack</name><extensions><vlb:varnologbook place=\"Valley\"><vlb:starttime>"
              "2023-06-02T09:00:00Z</vlb:starttime></vlb:varnologbook></extensions><trkseg/></trk></gpx>\n");
  }

  // Runs the walker's order on the files (names in the home, or whole paths; "--" options as
  // they are), within limite seconds.
  Sesion Ejecuta(const std::string& orden, const std::vector<std::string>& ficheros, const std::string& ini = "",
                 int limite = 120) {
    Sesion s;
    varno_test::PantallaPropia servidor(casa.file("pantalla"));
    EXPECT_FALSE(servidor.nombre.empty()) << "Xvfb did not start";
    if (servidor.nombre.empty()) return s;
    const std::string datos = casa.path() + "/.local/share/Varnoxis";
    varno_test::Run("mkdir -p '" + datos + "'");
    WriteFile(datos + "/gps.ini", "[Windows]\r\n" +
                                      (ini.find("Mostrar_Aviso_Cerrar") == std::string::npos ? std::string("Mostrar_Aviso_Cerrar=0\r\n") : "") +
                                      ini);
    std::string args;
    for (const std::string& f : ficheros) args += " '" + (f[0] == '/' || f.rfind("--", 0) == 0 ? f : casa.file(f)) + "'";
    const std::string orden_sh = "'" + orden + "'";
    // Pages and mails go nowhere: the desktop's openers are stand-ins that only note what they
    // were asked to open, in ~/.abiertos (the walker's sign of a window of another program).
    const std::string bin = casa.path() + "/bin";
    varno_test::Run("mkdir -p '" + bin + "'");
    for (const char* o : {"xdg-open", "xdg-email", "sensible-browser"}) {
      WriteFile(bin + "/" + o, "#!/bin/sh\necho \"$0 $*\" >>\"$HOME/.abiertos\"\nexit 0\n");
      varno_test::Run("chmod +x '" + bin + "/" + o + "'");
    }
    // The sanitizers' settings pass through; the later PATH puts the stand-in openers first.
    const std::string env = EntornoPrograma(casa.path()) + "PATH=" + bin + ":/usr/bin:/bin" +
                            " DISPLAY=" + servidor.nombre + " GSETTINGS_BACKEND=memory VARNO_RECORRIDO=" + orden_sh +
                            " VARNO_RECORRIDO_LIMITE=" + std::to_string(limite / 2) + " " + entorno;
    s.rc = std::atoi(varno_test::Run("cd '" + casa.path() + "' && " + env + "timeout -k 5 " + std::to_string(limite) + " " +
                         VARNO_RECORRIDO + args + " >'" + casa.file("salida") + "' 2>&1; echo $?")
                         .output.c_str());
    s.salida = ReadFile(casa.file("salida"));
    s.log = ReadFile(datos + "/varnoxis.log");
    return s;
  }

  TempDir casa;
  std::string entorno;  // more "NAME=value " settings of the program's environment
};

// The program ended by itself after the walk, with the main log closed.
inline void Termino(const Sesion& s) {
  EXPECT_EQ(s.rc, 0) << s.salida;
  EXPECT_TRUE(s.Tiene("SALIDA 0")) << s.salida;
  EXPECT_FALSE(s.Tiene("COLGADO")) << s.salida;
  EXPECT_FALSE(s.Tiene("NO_SE_CIERRA")) << s.salida;
  EXPECT_FALSE(s.Tiene("ASERCION")) << s.salida;
  EXPECT_FALSE(s.Tiene("runtime error")) << s.salida;
  // "End" is the last entry of the log.
  const size_t fin = s.log.rfind("End");
  ASSERT_NE(fin, std::string::npos) << s.log;
  EXPECT_EQ(s.log.find_first_not_of(" \r\n", fin + 3), std::string::npos) << s.log.substr(fin);
}

// A screenshot of the walker's "foto:" step, read through ImageMagick; empty when it failed.
struct Foto {
  int w = 0, h = 0;
  std::string ppm;
  const unsigned char* px = nullptr;
  explicit Foto(const std::string& png) {
    if (varno_test::Run("convert '" + png + "' '" + png + ".ppm' && echo ok").output != "ok\n") return;
    ppm = ReadFile(png + ".ppm");
    int max = 0, n = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &n) != 3) w = h = 0;
    else px = reinterpret_cast<const unsigned char*>(ppm.data()) + n + 1;
  }
  bool Vacia() const { return !px; }
  const unsigned char* En(int x, int y) const { return px + ((size_t)y * w + x) * 3; }
  // The pixels of the rectangle that pass the test.
  template <class F>
  int Cuenta(int x0, int y0, int ancho, int alto, F f) const {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(h, y0 + alto); y++)
      for (int x = std::max(0, x0); x < std::min(w, x0 + ancho); x++) n += f(En(x, y), x, y) ? 1 : 0;
    return n;
  }
};

// The map box of the walker's "caja" step: x y width height on the screen.
struct Caja {
  int x = 0, y = 0, w = 0, h = 0;
  bool Lee(const Sesion& s) {
    const std::vector<std::string> c = s.Lineas("CAJA ");
    return !c.empty() && std::sscanf(c.back().c_str(), "CAJA %d %d %d %d", &x, &y, &w, &h) == 4 && w > 0 && h > 0;
  }
};

}  // namespace varno_test
