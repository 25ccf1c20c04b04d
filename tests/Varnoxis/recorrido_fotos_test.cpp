// A folder of geotagged photos in the real window, on a virtual display of its own (the walker
// of recorrido_programa.cpp): each photo is drawn centred where its EXIF block says it was
// taken, the data tree lists it with the time it was taken, reading the folder again says what
// it read, closing takes the photos off the map and the tree and greys the commands that need
// a folder with their reason, and the menu command opens the folder again. A folder of photos
// tagged by exiftool, through the folder's and the photo's popups: the photos that do not read
// are named with their reason, the photos without a position are placed on the track by the
// time they were taken and written into their files when the user agrees, the photos make
// waypoints, a photo shows in a window of its own that Escape closes, and the list of photo
// folders comes up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/fotos_prueba.h"

// Xlib last: its macros (None, Bool, Status) clash with the test headers.
#include <X11/Xlib.h>

#include "Varnoxis/ventana_prueba.h"
#include "Varnoxis/recorrido_prueba.h"

using namespace varno_test;

namespace {

struct FotoPrueba {
  const char* fichero;
  const char* color;
  double lat, lon;
  const char* fecha;    // as the EXIF block holds it
  const char* listada;  // as the tree shows it
  bool (*es)(const unsigned char*);
};

bool Magenta(const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] > 200; }
bool Cian(const unsigned char* p) { return p[0] < 60 && p[1] > 200 && p[2] > 200; }
bool Verde(const unsigned char* p) { return p[0] < 60 && p[1] > 200 && p[2] < 60; }
bool Amarillo(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }

// Over the fixture's calibrated map (1.95 to 2.05 E, 40.98 to 41.04 N), far enough apart that
// their 160 x 120 thumbnails do not touch.
const FotoPrueba kFotos[] = {
    {"a.jpg", "#ff00ff", 41.025, 1.975, "2023:05:01 10:15:30", "a.jpg  2023-05-01 10:15:30", Magenta},
    {"b.jpg", "#00ffff", 40.995, 2.0, "2023:05:01 10:20:00", "b.jpg  2023-05-01 10:20:00", Cian},
    {"c.jpg", "#00ff00", 41.02, 2.03, "2023:05:01 11:02:03", "c.jpg  2023-05-01 11:02:03", Verde},
};

// The NODO lines of each "nodos" step of the walk, in order.
std::vector<std::vector<std::string>> Arboles(const Sesion& s) {
  std::vector<std::vector<std::string>> r;
  bool dentro = false;
  for (const std::string& l : s.Lineas("")) {
    if (l.rfind("PASO ", 0) == 0) {
      dentro = l.size() >= 6 && l.compare(l.size() - 6, 6, " nodos") == 0;
      if (dentro) r.emplace_back();
    } else if (dentro && l.rfind("NODO ", 0) == 0) {
      r.back().push_back(l);
    }
  }
  return r;
}

}  // namespace

TEST_F(Recorrido, APhotoFolderShowsEachPhotoWhereItWasTakenWithItsTimeAndCloses) {
  VARNO_REQUIRE_TOOL("import");
  VARNO_REQUIRE_TOOL("convert");
  const std::string carpeta = casa.file("fotos");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + carpeta + "' && echo ok").output, "ok\n");
  for (const FotoPrueba& f : kFotos)
    ASSERT_TRUE(fotos_prueba::Foto_Geo(carpeta + "/" + f.fichero, f.color, f.lat, f.lon, f.fecha)) << f.fichero;
  // A photo without a position is listed without a time and drawn nowhere; other files are
  // not photos.
  ASSERT_EQ(varno_test::Run("convert -size 160x120 xc:yellow '" + carpeta + "/d.jpg' && echo ok").output, "ok\n");
  WriteFile(carpeta + "/notes.txt", "not a photo");

  std::string pasos = "d:1500;caja";
  for (const FotoPrueba& f : kFotos) pasos += ";px:" + std::to_string(f.lat) + "," + std::to_string(f.lon);
  pasos += ";nodos;foto:" + casa.file("abierta.png") + ";titulo;c:2302;d:300;titulo;e:2304;c:2304;d:800;nodos;foto:" +
           casa.file("cerrada.png") + ";e:2304;e:2302;e:2357;titulo;c:2303," + carpeta + ";d:800;nodos;cierra";
  Sesion s = Ejecuta(pasos, {"map.png", "fotos"});
  Termino(s);
  Caja caja;
  ASSERT_TRUE(caja.Lee(s)) << s.salida;

  // Each photo's thumbnail is centred on its position as the view projects it.
  const std::vector<std::string> px = s.Lineas("PX ");
  ASSERT_EQ(px.size(), 3u) << s.salida;
  {
    Foto abierta(casa.file("abierta.png"));
    ASSERT_FALSE(abierta.Vacia());
    for (size_t i = 0; i < 3; i++) {
      SCOPED_TRACE(kFotos[i].fichero);
      double lat, lon;
      int x = 0, y = 0;
      ASSERT_EQ(std::sscanf(px[i].c_str(), "PX %lf %lf %d %d", &lat, &lon, &x, &y), 4) << px[i];
      int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
      const int n = abierta.Cuenta(caja.x, caja.y, caja.w, caja.h, [&](const unsigned char* p, int cx, int cy) {
        if (!kFotos[i].es(p)) return false;
        x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
        return true;
      });
      // The picture inside its black frame.
      EXPECT_GT(n, 150 * 110) << "pixels of the photo's colour";
      EXPECT_LE(x1 - x0 + 1, 160);
      EXPECT_LE(y1 - y0 + 1, 120);
      EXPECT_LE(std::fabs((x0 + x1) / 2.0 - (caja.x + x)), 1.0) << x0 << ".." << x1 << " at " << caja.x + x;
      EXPECT_LE(std::fabs((y0 + y1) / 2.0 - (caja.y + y)), 1.0) << y0 << ".." << y1 << " at " << caja.y + y;
    }
    EXPECT_EQ(abierta.Cuenta(caja.x, caja.y, caja.w, caja.h, [](const unsigned char* p, int, int) { return Amarillo(p); }),
              0)
        << "the photo without a position is drawn nowhere";
  }

  // The data tree lists the folder under the photos, and in it each photo with its time.
  const std::vector<std::vector<std::string>> arboles = Arboles(s);
  ASSERT_EQ(arboles.size(), 3u) << s.salida;
  const std::vector<std::string>& abiertos = arboles[0];
  auto Lista = [](const std::vector<std::string>& nodos, const std::string& texto) {
    for (const std::string& l : nodos)
      if (l.size() >= texto.size() && l.compare(l.size() - texto.size(), texto.size(), texto) == 0) return true;
    return false;
  };
  for (const FotoPrueba& f : kFotos) EXPECT_TRUE(Lista(abiertos, "| 36 | " + std::string(f.listada))) << s.salida;
  EXPECT_TRUE(Lista(abiertos, "| 36 | d.jpg")) << s.salida;
  EXPECT_TRUE(Lista(abiertos, "| 35 | fotos")) << s.salida;
  EXPECT_TRUE(Lista(abiertos, "| 34 | Photos")) << s.salida;
  EXPECT_FALSE(Lista(abiertos, "notes.txt")) << s.salida;

  // Reading it again says what it read.
  bool dicho = false;
  for (const std::string& m : s.Lineas("MODAL"))
    dicho |= m.find("fotos read again: 4 photos, 3 of them with a position.") != std::string::npos;
  EXPECT_TRUE(dicho) << s.salida;

  // Closed: gone from the map and the tree; the commands that need a folder say so.
  const std::vector<std::string> estados = s.Lineas("ESTADO ");
  ASSERT_EQ(estados.size(), 4u) << s.salida;
  EXPECT_NE(estados[0].find("ESTADO 2304 menu=1 enabled=1"), std::string::npos) << estados[0];
  for (int i : {1, 2}) {
    EXPECT_NE(estados[(size_t)i].find("menu=1 enabled=0"), std::string::npos) << estados[(size_t)i];
    EXPECT_NE(estados[(size_t)i].find("No photo folder is open"), std::string::npos) << estados[(size_t)i];
  }
  EXPECT_NE(estados[3].find("ESTADO 2357 menu=1 enabled=0"), std::string::npos) << estados[3];
  EXPECT_NE(estados[3].find("Videos of the photos are not made"), std::string::npos) << estados[3];
  {
    Foto cerrada(casa.file("cerrada.png"));
    ASSERT_FALSE(cerrada.Vacia());
    for (const FotoPrueba& f : kFotos)
      EXPECT_EQ(cerrada.Cuenta(caja.x, caja.y, caja.w, caja.h, [&](const unsigned char* p, int, int) { return f.es(p); }),
                0)
          << f.fichero;
  }
  const std::vector<std::string>& tras_cierre = arboles[1];
  EXPECT_FALSE(tras_cierre.empty()) << s.salida;
  for (const std::string& l : tras_cierre) EXPECT_EQ(l.find("| 36 |"), std::string::npos) << l;

  // The menu command opens it again.
  const std::vector<std::string>& reabiertos = arboles[2];
  for (const FotoPrueba& f : kFotos) EXPECT_TRUE(Lista(reabiertos, "| 36 | " + std::string(f.listada))) << s.salida;
}

TEST_F(Recorrido, APhotoFolderIsGeotaggedFromTheTrackMakesWaypointsAndShowsAPhoto) {
  VARNO_REQUIRE_TOOL("import");
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("exiftool");
  // The camera's clock is read in the program's local time, the zone of the machine (the program
  // starts with no TZ of its own): the photos' times are the track's UTC times made local so.
  auto Local = [](int hora, int minuto) {
    std::string tz;
    const char* antes = std::getenv("TZ");
    if (antes) tz = antes;
    unsetenv("TZ");
    tzset();
    struct tm u = {};
    u.tm_year = 2023 - 1900, u.tm_mon = 4, u.tm_mday = 1, u.tm_hour = hora, u.tm_min = minuto;
    const time_t t = timegm(&u);
    struct tm l;
    localtime_r(&t, &l);
    if (antes) setenv("TZ", tz.c_str(), 1);
    tzset();
    char r[32];
    std::strftime(r, sizeof r, "%Y:%m:%d %H:%M:%S", &l);
    return std::string(r);
  };
  const std::string en_track = Local(10, 5), tras_track = Local(13, 10);
  auto Listada = [](std::string exif) {
    exif[4] = exif[7] = '-';
    return exif;
  };
  const std::string carpeta = casa.file("fotos");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + carpeta + "' && echo ok").output, "ok\n");
  auto Jpeg = [&](const std::string& nombre, const std::string& color, const std::string& etiquetas) {
    const std::string f = carpeta + "/" + nombre;
    return varno_test::Run("convert -size 160x120 xc:'" + color + "' -quality 95 '" + f + "'").status == 0 &&
           fotos_prueba::Exiftool(etiquetas, f);
  };
  // Tagged where it was taken; taken at 10:05 UTC with no position, when the loop of the track is
  // at 41 N 1.96 E; taken three hours after the track ended; and a file that is no JPEG.
  ASSERT_TRUE(Jpeg("a.jpg", "#ff00ff",
                   "-GPSLatitude=40.985 -GPSLatitudeRef=N -GPSLongitude=2.035 -GPSLongitudeRef=E "
                   "'-DateTimeOriginal=2023:05:01 10:01:00'"));
  ASSERT_TRUE(Jpeg("e.jpg", "#ff8000", "'-DateTimeOriginal=" + en_track + "'"));
  ASSERT_TRUE(Jpeg("f.jpg", "#00ffff", "'-DateTimeOriginal=" + tras_track + "'"));
  WriteFile(carpeta + "/bad.jpg", "this is text, not a picture");

  auto Gps = [&](const std::string& f) {
    return varno_test::Run("exiftool -n -p '$GPSLatitude $GPSLongitude' '" + carpeta + "/" + f + "' 2>/dev/null").output;
  };
  {
    // Answered no, the photo files stay as they were.
    Sesion no = Ejecuta("d:1500;r:no;t:35:2355;d:500;r:cancel;cierra", {"map.png", "track.gpx", "fotos"});
    Termino(no);
    EXPECT_TRUE(no.Tiene("1 of the 2 photos without a position placed on track.gpx.")) << no.salida;
    EXPECT_FALSE(no.Tiene("photo files written")) << no.salida;
    EXPECT_EQ(Gps("e.jpg"), "");
  }

  const std::string pasos = "d:1500;nodos;r:yes;t:35:2355;d:800;caja;px:41.0,1.96;px:40.985,2.035;foto:" + casa.file("geo.png") +
                            ";nodos;r:cancel;t:35:2351;d:300;nodos;r:escape;t:36:2350;d:300;r:cancel;c:2305;d:300;r:no;cierra";
  Sesion s = Ejecuta(pasos, {"map.png", "track.gpx", "fotos"});
  Termino(s);
  EXPECT_FALSE(s.Tiene("SIN_ACCION")) << s.salida;
  EXPECT_FALSE(s.Tiene("DESACTIVADO")) << s.salida;
  auto Dicho = [&](const std::string& t) {
    for (const std::string& m : s.Lineas("MODAL"))
      if (m.find(t) != std::string::npos) return true;
    return false;
  };

  // The file that is no JPEG is named with the reason when the folder opens.
  EXPECT_TRUE(Dicho("1 photos of fotos could not be read:")) << s.salida;
  EXPECT_TRUE(Dicho("bad.jpg: it is not a JPEG picture (Error in SOI)")) << s.salida;

  const std::vector<std::vector<std::string>> arboles = Arboles(s);
  ASSERT_EQ(arboles.size(), 3u) << s.salida;
  auto Lista = [](const std::vector<std::string>& nodos, const std::string& texto) {
    for (const std::string& l : nodos)
      if (l.size() >= texto.size() && l.compare(l.size() - texto.size(), texto.size(), texto) == 0) return true;
    return false;
  };
  for (const std::string& f :
       {std::string("a.jpg  2023-05-01 10:01:00"), "e.jpg  " + Listada(en_track), "f.jpg  " + Listada(tras_track)})
    EXPECT_TRUE(Lista(arboles[0], "| 36 | " + f)) << f << s.salida;
  EXPECT_FALSE(Lista(arboles[0], "bad.jpg")) << s.salida;

  // One of the two photos without a position was taken during the track: placed, and written.
  EXPECT_TRUE(Dicho("1 of the 2 photos without a position placed on track.gpx.")) << s.salida;
  EXPECT_TRUE(Dicho("1 photo files written.")) << s.salida;
  double lat = 0, lon = 0;
  ASSERT_EQ(std::sscanf(Gps("e.jpg").c_str(), "%lf %lf", &lat, &lon), 2) << Gps("e.jpg");
  EXPECT_NEAR(lat, 41.0, 1e-5);
  EXPECT_NEAR(lon, 1.96, 1e-5);
  EXPECT_EQ(Gps("f.jpg"), "") << "taken after the track ended";

  // The placed photo drawn centred where the track was at that time, and the one exiftool
  // tagged where its tags say, each within a pixel.
  Caja caja;
  ASSERT_TRUE(caja.Lee(s)) << s.salida;
  const std::vector<std::string> px = s.Lineas("PX ");
  ASSERT_EQ(px.size(), 2u) << s.salida;
  Foto geo(casa.file("geo.png"));
  ASSERT_FALSE(geo.Vacia());
  bool (*const colores[2])(const unsigned char*) = {
      [](const unsigned char* p) { return p[0] > 200 && p[1] > 100 && p[1] < 160 && p[2] < 60; }, Magenta};
  for (size_t i = 0; i < 2; i++) {
    SCOPED_TRACE(px[i]);
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(px[i].c_str(), "PX %lf %lf %d %d", &lat, &lon, &x, &y), 4) << px[i];
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    const int n = geo.Cuenta(caja.x, caja.y, caja.w, caja.h, [&](const unsigned char* p, int cx, int cy) {
      if (!colores[i](p)) return false;
      x0 = std::min(x0, cx), x1 = std::max(x1, cx), y0 = std::min(y0, cy), y1 = std::max(y1, cy);
      return true;
    });
    EXPECT_GT(n, 150 * 110) << "pixels of the photo's colour";
    EXPECT_LE(std::fabs((x0 + x1) / 2.0 - (caja.x + x)), 1.0) << x0 << ".." << x1 << " at " << caja.x + x;
    EXPECT_LE(std::fabs((y0 + y1) / 2.0 - (caja.y + y)), 1.0) << y0 << ".." << y1 << " at " << caja.y + y;
  }

  // The photos with a position make a waypoint file, a waypoint where each was taken.
  EXPECT_TRUE(Lista(arboles[2], "| 3 | fotos.wpt") || Lista(arboles[2], "| 3 | fotos")) << s.salida;
  EXPECT_TRUE(Lista(arboles[2], "| 2 | a")) << s.salida;
  EXPECT_TRUE(Lista(arboles[2], "| 2 | e")) << s.salida;
  EXPECT_FALSE(Lista(arboles[2], "| 2 | f")) << s.salida;

  // The photo's own command shows it in a window titled with its name; Escape closes it.
  bool ventana = false;
  const std::vector<std::string> lineas = s.Lineas("");
  for (size_t i = 0; i + 1 < lineas.size(); i++)
    ventana |= lineas[i] == "MODAL a.jpg" && lineas[i + 1].find("| wxDialog |") != std::string::npos;
  EXPECT_TRUE(ventana) << s.salida;
  EXPECT_FALSE(s.Tiene("ESCAPE_SIN_EFECTO")) << s.salida;

  // The list of photo folders comes up in its window.
  EXPECT_TRUE(Dicho("MODAL Photo folders")) << s.salida;
}
