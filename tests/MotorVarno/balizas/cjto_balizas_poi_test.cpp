// POI and speed-radar folders read from real folders: categories, companion icons and
// sounds, and what a folder may not lead us to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/cjto_balizas_poi.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/polilineas/capas_polilineas.h"
#include "MotorVarno/routing/geocode.h"
#include "balizas_prueba.h"
#include "support/TestSupport.h"

namespace {

// A 2 x 2 24-bit BMP.
std::string Bmp() {
  // 54 bytes of headers and 16 of pixels: a row of 2 pixels takes 6 bytes, padded to 8, and there
  // are two rows. The pixels stay zero, which is black.
  std::string b(54 + 16, '\0');
  // Writes the low n bytes of v, lowest first, whatever the byte order of the machine. The size 70
  // at position 2 becomes 46 00 00 00 in hex.
  auto pon = [&](int pos, uint32_t v, int n) {
    for (int i = 0; i < n; i++) b[pos + i] = (char)(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  pon(2, (uint32_t)b.size(), 4);
  pon(10, 54, 4);
  pon(14, 40, 4);
  pon(18, 2, 4);
  pon(22, 2, 4);
  pon(26, 1, 2);
  pon(28, 24, 2);
  pon(34, 16, 4);
  return b;
}

// Points go north in steps of 0.01 degrees from latitude 40 and are named P0, P1 and so on; the
// proximity check at the end relies on both. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void Escribe_WPT(const std::string& nombre, int n) {
  TBalizas f(nullptr);
  for (int i = 0; i < n; i++) Pon(f, 40 + i * 0.01, -3, 0, ("P" + std::to_string(i)).c_str());
  DString error;
  ASSERT_TRUE(f.GravateComo(TStringNomFitx(nombre.c_str()), error, nullptr, nullptr))
      << error.c_str();
}

// Joins the attachments in their stored order, each closed by ";", so one string comparison checks
// number, order and content. A file without attachments gives an empty string.
std::string Adjuntos(TBalizas& f) {
  std::string r;
  for (int i = 0; f.adjuntos && i < f.adjuntos->Numero_Archivos(); i++) {
    DString t;
    f.adjuntos->Archivo(i).Guarda(t, nullptr);
    r += std::string(t.c_str()) + ";";
  }
  return r;
}

// The list can have empty slots, so the slot number and not a running count is what goes into pos.
// With no file at all the result is null and pos keeps the caller's value. A second file is
// reported through EXPECT, since ASSERT cannot be used in a function that returns a value.
TBalizasPOIs* Unico(TVecBalizasPOIs& l, int* pos = nullptr) {
  TBalizasPOIs* r = nullptr;
  for (int i = 0; i < l.ficheros.Numero(); i++) {
    if (!l.ficheros.Existe(i)) continue;
    EXPECT_EQ(r, nullptr);
    r = dynamic_cast<TBalizasPOIs*>(&l.ficheros[i]);
    if (pos) *pos = i;
  }
  return r;
}

// The three rows cover a limit of 90, a limit of 0 and no limit, and their latitudes 40.40, 40.38,
// 40.39 are out of order so that sorting can be seen.
const char kRadares[] = "X,Y,TYPE,SPEED\n-3.70,40.40,1,90\n-3.71,40.38,1,0\n-3.72,40.39,2,\n";

}  // namespace

TEST(BalizasPOI, RadarCategoriesByTheCodeInTheName) {
  struct Caso {
    const char* fichero;
    const char* capa;
    // The slot the file must land in within ficheros, which depends on the code found in its name:
    // _EC gives 2, _FC 0 and _LZC 1, while a name without a valid code goes to 255.
    int posicion;
  } casos[] = {
      {"SpeedCam_EC.csv", "{G241}", 2},
      {"EC_cams.csv", "EC_cams", 255},  // a code at the first character does not count
      {"Fixed_FC.csv", "{G238}", 0},
      {"x_LZC.csv", "{G240}", 1},
  };
  for (const Caso& c : casos) {
    varno_test::TempDir dir;
    varno_test::WriteFile(dir.file(c.fichero), kRadares);
    Config.directorios.SpeedCams = dir.path().c_str();
    TVecBalizasPOIs l(nullptr);
    l.Lee_Carpeta_Radares(nullptr);
    // Starts at a value that is no slot, so a file that was never found cannot pass for one in
    // slot 0.
    int pos = -1;
    TBalizasPOIs* f = Unico(l, &pos);
    ASSERT_NE(f, nullptr) << c.fichero;
    EXPECT_EQ(pos, c.posicion) << c.fichero;
    ASSERT_NE(f->capa, nullptr);
    EXPECT_STREQ(f->capa->nombre.c_str(), c.capa);
    EXPECT_TRUE(f->Es_Carpeta_Radar());
  }
  // Config is shared by the whole program, and the folder it names was deleted with its TempDir.
  Config.directorios.SpeedCams = "";
}

TEST(BalizasPOI, RadarIconsSoundsAndPoints) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("cams50.csv"), kRadares);
  varno_test::WriteFile(dir.file("SpeedCam_EC.csv"), kRadares);
  varno_test::WriteFile(dir.file("SpeedCam_EC.wav"), "RIFF");
  varno_test::WriteFile(dir.file("SpeedCam_EC5.bmp"), Bmp());
  varno_test::WriteFile(dir.file("50.bmp"), Bmp());
  varno_test::WriteFile(dir.file("90.bmp"), Bmp());
  Config.directorios.SpeedCams = dir.path().c_str();
  TVecBalizasPOIs l(nullptr);
  l.Lee_Carpeta_Radares(nullptr);
  // Reset as soon as the folder has been read, before an ASSERT can end the test and leave the
  // setting behind.
  Config.directorios.SpeedCams = "";
  TBalizasPOIs* cams = nullptr;
  TBalizasPOIs* ec = nullptr;
  for (int i = 0; i < l.ficheros.Numero(); i++) {
    if (!l.ficheros.Existe(i)) continue;
    TBalizasPOIs* f = dynamic_cast<TBalizasPOIs*>(&l.ficheros[i]);
    ASSERT_NE(f, nullptr);
    (f->nombre.nom_fitx_sinext() == "cams50" ? cams : ec) = f;
  }
  ASSERT_TRUE(cams && ec);
  TStringNomFitx i50, i90;
  i50.Set_Path_y_Fitx(dir.path().c_str(), "50");
  i90.Set_Path_y_Fitx(dir.path().c_str(), "90");
  // Asked from memory only, so a non-null answer also proves that reading the radar folder loaded
  // the image into the shared cache. The pointers are then compared with those of the points.
  TDibIGyMask* img50 = CacheBMP.Carga_DIB_nomfitx(i50, true);
  TDibIGyMask* img90 = CacheBMP.Carga_DIB_nomfitx(i90, true);
  ASSERT_NE(img50, nullptr);
  ASSERT_NE(img90, nullptr);

  // Named 50 without an image of its own: the icon named 50; the 90 km/h point its image.
  EXPECT_STREQ(cams->nombre_icono.c_str(), "50");
  EXPECT_EQ(cams->icono_fichero, img50);
  ASSERT_EQ(cams->Numero(), 3);
  for (int i = 0; i < cams->Numero(); i++) {
    const TBaliza& w = (*cams)[i];
    // The limit is read from bits 24 to 27, where 90 km/h shows as 9. The other two points have no
    // usable limit and fall back to the icon of the file.
    unsigned limite = (w.presentacion.w >> 24) & 0xF;
    EXPECT_EQ(w.icono, limite == 9 ? img90 : img50) << i;
    EXPECT_EQ(w.capa, kCapaRadar);
    EXPECT_EQ(w.zoom_visible.AsFloat(), kZoomVisiblePOI);
    EXPECT_FALSE(w.presentacion.Bit(TModoPresentacion::NOMBRE));
    EXPECT_LT(w.radio.AsFloat(), 0);
    if (i > 0) {
      EXPECT_LE((*cams)[i - 1].posicion.lat, w.posicion.lat);  // sorted by latitude
    }
  }
  // No sound of its own: the default alert; its own sound otherwise, and the "5" image.
  // (entries written back in their full form: kind, action, comment)
  EXPECT_EQ(Adjuntos(*cams), "red_alert.wav,0;radar3.png,1,2,0,;");
  // Companions found beside the file take its folder.
  EXPECT_EQ(Adjuntos(*ec), dir.file("SpeedCam_EC.wav") + ",0;" + dir.file("SpeedCam_EC5.bmp") +
                               ",1,8,0,;radar3.png,1,2,0,;");
}

TEST(BalizasPOI, PoiFolderTreeBecomesLayersSkippingHiddenEmptyAndOutside) {
  // The second folder lies outside the POI tree, so whatever is read from it can only have come
  // through the links made below.
  varno_test::TempDir dir, fuera;
  std::string poi = dir.file("POI");
  ASSERT_EQ(varno_test::Run("mkdir -p '" + poi + "/Food' '" + poi + "/Empty' '" + fuera.file("sub") + "'").status, 0);
  Escribe_WPT(poi + "/museums.wpt", 2);
  Escribe_WPT(poi + "/Food/bars.wpt", 3);
  Escribe_WPT(poi + "/.hidden.wpt", 1);
  Escribe_WPT(fuera.file("secret.wpt"), 1);
  Escribe_WPT(fuera.file("sub/deep.wpt"), 1);
  // One link leads to a file and one to a folder, both outside. Their targets are valid waypoint
  // files, so they are missing from the result because of where they are and not because they
  // cannot be read.
  ASSERT_EQ(symlink(fuera.file("secret.wpt").c_str(), (poi + "/link.wpt").c_str()), 0);
  ASSERT_EQ(symlink(fuera.file("sub").c_str(), (poi + "/LinkedFolder").c_str()), 0);
  varno_test::WriteFile(poi + "/notes.txt", "not waypoints");
  // Styles name the folders too, and one category that is gone: only what the folder holds stays.
  varno_test::WriteFile(poi + "/PersonalPOIs.clayb",
                        "<layers><layer name=\"Food\" icon=\"food.bmp\"/><layer name=\"Empty\"/>"
                        "<layer name=\"Gone\"/></layers>");
  Config.directorios.POIs = poi.c_str();
  TVecBalizasPOIs l(nullptr);
  l.Lee_Carpeta_POIs(nullptr);
  Config.directorios.POIs = "";
  ASSERT_NE(l.capas_pois, nullptr);
  std::string capas;
  for (int i = 0; i < l.capas_pois->Numero(); i++)
    if (l.capas_pois->Existe(i)) capas += std::string((*l.capas_pois)[i].nombre.c_str()) + ";";
  // Empty and Gone are dropped although the styles name them, and neither the hidden file nor the
  // links leave a layer. museums.wpt lies directly in the folder and becomes a top layer itself,
  // while bars.wpt hangs below Food.
  EXPECT_EQ(capas, "Food;museums;");
  TCapaPolilineas* food = l.capas_pois->Busca("Food");
  ASSERT_TRUE(food && food->subcapas);
  ASSERT_NE(food->subcapas->Busca("bars"), nullptr);
  EXPECT_TRUE(l.iconos_pendientes);
  int n = 0;
  for (int i = 0; i < l.ficheros.Numero(); i++) {
    if (!l.ficheros.Existe(i)) continue;
    n++;
    TBalizasPOIs* f = dynamic_cast<TBalizasPOIs*>(&l.ficheros[i]);
    ASSERT_TRUE(f && f->capa);
    EXPECT_FALSE(f->Es_Carpeta_Radar());
    for (int k = 0; k < f->Numero(); k++) EXPECT_EQ((*f)[k].zoom_visible.AsFloat(), kZoomVisiblePOI);
  }
  // Only museums and bars were read; a hidden or linked file would raise the count even if it had
  // no layer of its own.
  EXPECT_EQ(n, 2);

  // The search lists the top categories, then the POIs of one, nearest first.
  VectorP<TGeoCode> res;
  VectorP<TCapaPolilineas> lista(0, 10, false);
  TPuntoCoord p;
  // Exactly the latitude of P2, 40 + 2 * 0.01, so P2 is at practically no distance, P1 is 0.01
  // degrees away and P0 0.02. File order would put P0 first.
  p.lat = TPuntoCoord::Codifica(40.02);
  p.lon = TPuntoCoord::Codifica(-3);
  // Category 0 asks for the top level and fills lista with Food and museums. The later call passes
  // the id of bars and gets its three points in res.
  l.GetProximityPOIS(p, 0, res, lista);
  EXPECT_EQ(lista.Numero(), 2);
  lista.Vacia(false);
  l.GetProximityPOIS(p, food->subcapas->Busca("bars")->id, res, lista);
  ASSERT_EQ(res.Numero(), 3);
  EXPECT_STREQ(res[0].nombre.c_str(), "P2");
  EXPECT_LE(res[0].distancia, res[1].distancia);
}
