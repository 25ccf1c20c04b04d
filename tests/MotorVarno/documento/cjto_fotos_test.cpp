/*
 * Checks photos, photo folders and the set that holds both in a document. Pictures are made on the
 * spot with convert and exiftool, read through Lee, and compared by name, position, thumbnail and
 * error text. Most tests first build an Entorno, which loads the language, datums and picture
 * plug-ins that reading relies on, and undoes this at the end. The later tests cover drawing,
 * moving and saving a photo, and who owns an object after it is inserted or taken out.
 */
#include "MotorVarno/documento/cjto_fotos.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_fotos.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/documento/elemento_IO.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/elementos/servicios_archivos.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"
#include "support/PlugInsImagen.h"
#include "support/TestSupport.h"
#include "tests/MotorVarno/documento/fotos_prueba.h"

using namespace fotos_prueba;

namespace {

// UTM easting and northing in metres. The test canvases are centred here, so a photo at this point
// is drawn around the middle pixel.
const double X0 = 430000, Y0 = 4580000;

// The shipped dictionary, the datum table and the picture plug-ins; the photo settings at
// their defaults again afterwards.
struct Entorno {
  // These members are initialised before the constructor body runs, so they record the state from
  // before it changes the language pointer and loads plug-ins.
  TIdiomaDefGPS* guardado = PtrIdiomaDef;
  TIdiomaDefGPS d{(varno_test::DataDir() + "/idioma.def").c_str()};
  const bool con_plugins = ListaMapasPlugIn.Numero() > 0;  // left as found: others count them
  Entorno() {
    Carga_Tabla_Datums();
    varno_test::Carga_PlugIns_Imagen();
    DString err;
    PtrIdiomaDef = &d;
    Config.general.num_idioma = 0;
    // EXPECT, since a fatal assertion returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(Inicia_Idioma_Varnoxis(err)) << err.c_str();
  }
  ~Entorno() {
    if (!con_plugins) ListaMapasPlugIn.Cierra();
    // Moved off d while d still exists: members are destroyed after this body.
    PtrIdiomaDef = guardado;
    Enlaza_Textos_Idioma(nullptr);
    TFicheroQRB::SetErrMsgs("Error: %s File not found", "Error writing %s file.");
    Config.fotos.Abre_Subdirectorios_Fotos = false;
    Config.fotos.Thumbnail = 0;
    Config.fotos.Pinta_thumbnail = true;
  }
};

// A geotagged photo (lat < -90: none) made by convert and exiftool.
void Foto(const std::string& f, double lat, double lon, int w = 40, int h = 30) {
  // A failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_TRUE(Jpeg(f, w, h));
  // No real latitude is below -90, so -100 can mean "no position". EXIF keeps the size and the
  // hemisphere apart: -5 is written as 5 with the letter S.
  if (lat >= -90)
    ASSERT_TRUE(Exiftool("-GPSLatitude=" + std::to_string(std::fabs(lat)) + " -GPSLatitudeRef=" + (lat < 0 ? "S" : "N") +
                             " -GPSLongitude=" + std::to_string(std::fabs(lon)) + " -GPSLongitudeRef=" +
                             (lon < 0 ? "W" : "E"),
                         f));
}

// Copies the bytes, so the GPS tags go along without another exiftool run.
void Copia(const std::string& de, const std::string& a) { varno_test::WriteFile(a, varno_test::ReadFile(de)); }

// Lists the folder's own photos, not those of its subfolders. Sorted because a directory listing
// has no fixed order.
std::vector<std::string> Nombres(const TFotos& c) {
  std::vector<std::string> v;
  for (int i = 0; i < c.fotos.Numero(); i++) v.push_back(c.fotos[i].nombre.nom_fitx_ext().c_str());
  std::sort(v.begin(), v.end());
  return v;
}

TStringNomFitx N(const std::string& s) { return TStringNomFitx(s.c_str()); }

}  // namespace

TEST(TFotos, AFolderLoadsEveryReadablePhotoAndSkipsTheRest) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("exiftool");
  Entorno entorno;
  varno_test::TempDir dir;
  // Enough entries that "." and ".." are not the first two of the listing.
  Foto(dir.file("p0.jpg"), 41, 2.5);
  for (int i = 1; i < 5; i++) Copia(dir.file("p0.jpg"), dir.file("p" + std::to_string(i) + ".jpg"));
  // The capitals check that the extension is matched without regard to case.
  Foto(dir.file("sin_gps.JPG"), -100, 0);
  varno_test::WriteFile(dir.file("roto.jpg"), "not a picture");
  varno_test::WriteFile(dir.file("notas.txt"), "x");
  TFotos c(nullptr);
  DString error;
  ASSERT_TRUE(c.Lee(N(dir.path()), error, nullptr)) << error.c_str();
  EXPECT_EQ(Nombres(c), (std::vector<std::string>{"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg", "sin_gps.JPG"}));
  EXPECT_STREQ(c.nombre.c_str(), dir.path().c_str());
  EXPECT_EQ(c.TieneHijos(), true);
  for (int i = 0; i < c.fotos.Numero(); i++) {
    TFoto& f = c.fotos[i];
    int icono;
    TStringNomFitx fichero;
    f.GetIcon(icono, fichero);
    // The position decides the icon: 23 with one, 8 without.
    const bool con_gps = f.nombre.nom_fitx_ext() != "sin_gps.JPG";
    EXPECT_EQ(f.posicion.Rellenado(), con_gps) << f.nombre.c_str();
    EXPECT_EQ(icono, con_gps ? 23 : 8);
    if (con_gps) {
      EXPECT_NEAR(f.posicion.Lon(), 2.5, 1e-6);
    }
    EXPECT_FALSE(f.Modificado());
    // A 40x30 picture is enlarged to fit: 120 rows give 40 * 120 / 30 = 160 columns.
    EXPECT_EQ(f.imagen.Width(), 160);  // no EXIF thumbnail: 120 rows high
    EXPECT_EQ(f.imagen.AbsHeight(), 120);
  }
  Vector<TStringNomFitx> todos(0, 10), otros(0, 10);
  c.Lista_Todos_Archivos(todos, otros);
  EXPECT_EQ(todos.Numero(), 7);
  // The one left out is named with the reason, without its whole path.
  ASSERT_EQ(c.no_leidas.size(), 1u);
  EXPECT_EQ(c.no_leidas[0].first, dir.file("roto.jpg"));
  EXPECT_EQ(std::string(c.Aviso_No_Leidas().c_str()), "1 photos of " + std::string(TStringNomFitx(dir.path().c_str()).nom_fitx_ext().c_str()) +
                                                          " could not be read:\nroto.jpg: it is not a JPEG picture (Error in SOI)");
  // Read again with it gone: nothing left out.
  std::remove(dir.file("roto.jpg").c_str());
  // The same object is read again, so Lee must drop the earlier photos and the list of failures.
  ASSERT_TRUE(c.Lee(N(dir.path()), error, nullptr)) << error.c_str();
  EXPECT_TRUE(c.no_leidas.empty());
  EXPECT_EQ(c.Aviso_No_Leidas().strlen(), 0);

  // The unreadable one alone: its error, and false.
  varno_test::TempDir solo;
  varno_test::WriteFile(solo.file("roto.jpg"), "not a picture");
  TFotos d(nullptr);
  // One bad file does not fail a folder, but having no readable photo at all does.
  EXPECT_FALSE(d.Lee(N(solo.path()), error, nullptr));
  EXPECT_NE(std::string(error.c_str()).find("roto.jpg"), std::string::npos) << error.c_str();
}

TEST(TFotos, SubfoldersOnlyWithTheSettingAndALinkLoopEnds) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("exiftool");
  Entorno entorno;
  varno_test::TempDir dir;
  const std::string sub = dir.file("sub"), subsub = dir.file("sub/dentro");
  ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(subsub.c_str(), 0700), 0);
  Foto(sub + "/a.jpg", 10, 20);
  Copia(sub + "/a.jpg", subsub + "/b.jpg");
  // Links back up the tree and to itself.
  ASSERT_EQ(::symlink(dir.path().c_str(), (subsub + "/arriba").c_str()), 0);
  // Following either link would bring the reader back to a folder it is already in.
  ASSERT_EQ(::symlink(".", (sub + "/aqui").c_str()), 0);

  TFotos sin(nullptr);
  DString error;
  // The top folder has no photos of its own, so without the setting nothing is found and the read
  // fails.
  EXPECT_FALSE(sin.Lee(N(dir.path()), error, nullptr));
  EXPECT_STREQ(error.c_str(), "No photos could be read");
  EXPECT_STREQ(error.c_str(), Texto_Idioma("Fotos", 52).c_str());

  Config.fotos.Abre_Subdirectorios_Fotos = true;
  TFotos con(nullptr);
  ASSERT_TRUE(con.Lee(N(dir.path()), error, nullptr)) << error.c_str();
  // Success with no photos directly inside: those of the subfolders are enough.
  EXPECT_EQ(con.fotos.Numero(), 0);
  ASSERT_EQ(con.subcarpetas.Numero(), 1);
  const TFotos& s = con.subcarpetas[0];
  EXPECT_EQ(Nombres(s), std::vector<std::string>{"a.jpg"});
  // One subfolder at this level and none below it, so neither link was taken for a folder.
  ASSERT_EQ(s.subcarpetas.Numero(), 1);
  EXPECT_EQ(Nombres(s.subcarpetas[0]), std::vector<std::string>{"b.jpg"});
  EXPECT_EQ(s.subcarpetas[0].subcarpetas.Numero(), 0);
  TRectCoord r;
  // The extent must come from the subfolders, as the top folder has no photo to give one.
  EXPECT_TRUE(con.Incre_Extremos(r));

  // A subfolder taken out of a folder without photos.
  TFotos* hija = &con.subcarpetas[0];
  EXPECT_TRUE(con.Busca_Elemento_GPS(hija->fotos[0]));
  // Taking a child out hands it to the caller: the second call no longer finds it, and the test
  // deletes it.
  EXPECT_TRUE(con.Saca_Hijo(*hija));
  EXPECT_EQ(con.subcarpetas.Numero(), 0);
  EXPECT_FALSE(con.Saca_Hijo(*hija));
  delete hija;
}

TEST(TFotos, AGroupFileFindsItsPhotosBesideIt) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("exiftool");
  Entorno entorno;
  varno_test::TempDir dir, otra;
  Foto(dir.file("rel.jpg"), 1, 2);
  Copia(dir.file("rel.jpg"), otra.file("abs.jpg"));
  const std::string g = dir.file("viaje.fgrp");
  // A relative name is looked up beside the group file and an absolute one is used as it stands.
  // The key may be in capitals with spaces around the sign, lines end in CRLF, and falta.jpg,
  // which does not exist, is left out without failing the read.
  varno_test::WriteFile(g, "titulo=Viaje\r\nfoto=rel.jpg\r\nFOTO = " + otra.file("abs.jpg") + "\r\nfoto=falta.jpg\r\n");
  EXPECT_EQ(TipoExtension(N(g), -1, -1), 35);
  TElementoGPS* e = TDatos_Varnoxis::Crea_Elemento(TipoExtension(N(g), -1, -1), nullptr);
  // Confirms the real type before the static_cast below relies on it.
  ASSERT_NE(dynamic_cast<TFotos*>(e), nullptr);
  TFotos& c = *static_cast<TFotos*>(e);
  DString error;
  ASSERT_TRUE(c.Lee(N(g), error, nullptr)) << error.c_str();
  EXPECT_EQ(Nombres(c), (std::vector<std::string>{"abs.jpg", "rel.jpg"}));
  EXPECT_STREQ(c.nombre.c_str(), g.c_str());
  // A group can be read but not written; the call must fail with this text.
  EXPECT_FALSE(c.GravateComo(N(g), error, nullptr, nullptr));
  EXPECT_STREQ(error.c_str(), "_!!! TFotos::Gravate");
  delete e;

  TFotos falta(nullptr);
  EXPECT_FALSE(falta.Lee(N(dir.file("no.fgrp")), error, nullptr));
  EXPECT_NE(std::string(error.c_str()).find(dir.file("no.fgrp")), std::string::npos) << error.c_str();

  // The document files it among its photo folders: found by name, part of the data, in the
  // extent of what is loaded, and gone when the set is emptied.
  Enlaza_Servicios_Archivos_Documento();
  TDatos_Varnoxis doc;
  TStringNomFitx n = N(g);
  EXPECT_TRUE(doc.DatosVacio());
  TElementoGPS* abierta = doc.Abre_Archivo_pr(35, n, "", error, nullptr);
  ASSERT_NE(abierta, nullptr) << error.c_str();
  // The document's photo set is the parent and owns the group, so the test does not delete it;
  // Vacia does away with it below.
  EXPECT_EQ(abierta->Padre(), &doc.fotos);
  EXPECT_EQ(doc.Busca_Elemento_GPS_nom(n), abierta);
  EXPECT_TRUE(doc.Verifica_Objeto(abierta));
  EXPECT_TRUE(doc.Verifica_Objeto(&static_cast<TFotos*>(abierta)->fotos[0]));
  EXPECT_FALSE(doc.DatosVacio());
  TRectCoord r;
  doc.Incre_Extremos(r, false);
  EXPECT_TRUE(r.lleno);
  doc.fotos.Vacia();
  EXPECT_TRUE(doc.DatosVacio());
  // The binding is shared by the process, so it is removed before other tests run.
  Enlaza_Servicios_Archivos(nullptr);
}

TEST(TFoto, ThumbnailSizesAndDrawing) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("exiftool");
  Entorno entorno;
  varno_test::TempDir dir;
  const std::string grande = dir.file("grande.jpg");
  // A hundred times the width and height of the small test photo, and without a position; it must
  // come down to the same 160x120.
  Foto(grande, -100, 0, 4000, 3000);
  TFoto f(nullptr);
  DString error;
  ASSERT_TRUE(f.Lee(N(grande), error, nullptr)) << error.c_str();
  EXPECT_EQ(f.imagen.Width(), 160);
  EXPECT_EQ(f.imagen.AbsHeight(), 120);
  EXPECT_FALSE(f.posicion.Rellenado());
  {
    // Scoped so that the blank canvas is gone before the ones that are drawn on.
    vista_prueba::LienzoMapa dc(400, 300, X0, Y0, 0.1f);
    f.Pinta(dc, 0);
    EXPECT_EQ(dc.Pintados(), 0);  // no position: not drawn
  }
  f.posicion = vista_prueba::Utm(X0, Y0);
  struct Caso {
    // Half sizes in whole pixels: in mode 2 the 59 columns give 29, and in mode 0 the full 160x120
    // gives 80 and 60.
    int modo, medio_ancho, medio_alto;
  };
  // 160, 145, 131, 119, 108, 98, 89, 80, 72, 65, 59 down to 64; 32 goes on to 30.
  for (const Caso c : {Caso{0, 80, 60}, Caso{2, 29, 22}, Caso{3, 15, 11}}) {
    Config.fotos.Thumbnail = c.modo;
    vista_prueba::LienzoMapa dc(400, 300, X0, Y0, 0.1f);
    f.Pinta(dc, 0);
    EXPECT_EQ(f.medio_ancho, c.medio_ancho) << c.modo;
    EXPECT_EQ(f.medio_alto, c.medio_alto) << c.modo;
    // The middle pixel is painted and one five columns past the half width is still white, so the
    // picture is centred on its position and no wider than stated.
    EXPECT_EQ(dc(200, 150) == 0xFFFFFF, false);
    EXPECT_EQ(dc(200 + c.medio_ancho + 5, 150), 0xFFFFFFu) << c.modo;
  }
  // Without thumbnails the internal icon is drawn.
  Config.fotos.Pinta_thumbnail = false;
  vista_prueba::LienzoMapa dc(400, 300, X0, Y0, 0.1f);
  f.Pinta(dc, 0);
  EXPECT_GT(dc.Pintados(), 20);
  // The loop ends in mode 3, whose thumbnail covers about 30 * 22 = 660 pixels; fewer than 400
  // therefore means that the icon was drawn instead.
  EXPECT_LT(dc.Pintados(), 400);

  // With an EXIF thumbnail, that one.
  const std::string con = dir.file("con.jpg"), mini = dir.file("mini.jpg");
  ASSERT_TRUE(Jpeg(con, 64, 48));
  ASSERT_TRUE(Jpeg(mini, 24, 18));
  // The inner quotes keep the shell from reading "<" as a redirection; exiftool takes it as "load
  // the value from this file".
  ASSERT_TRUE(Exiftool("-GPSLatitude=5 -GPSLatitudeRef=N -GPSLongitude=6 -GPSLongitudeRef=E '-ThumbnailImage<=" + mini + "'", con));
  TFoto g(nullptr);
  ASSERT_TRUE(g.Lee(N(con), error, nullptr)) << error.c_str();
  // The embedded 24x18 picture is kept at its own size, not enlarged to 120 rows.
  EXPECT_EQ(g.imagen.Width(), 24);
  EXPECT_EQ(g.imagen.AbsHeight(), 18);
  // Reading the photos must leave no temporary file registered with the program's manager.
  EXPECT_TRUE(GestorArchivosTemporales.Registrados().empty());
}

TEST(TFoto, AMovedPhotoWritesItsPositionAndADroppedWaypointMovesIt) {
  VARNO_REQUIRE_TOOL("convert");
  VARNO_REQUIRE_TOOL("exiftool");
  Entorno entorno;
  varno_test::TempDir dir;
  const std::string a = dir.file("a.jpg");
  ASSERT_TRUE(Jpeg(a, 40, 30));
  // Gives the photo an EXIF tag to find again among its fields further down.
  ASSERT_TRUE(Exiftool("-Make=Cam", a));
  TFoto f(nullptr);
  DString error;
  ASSERT_TRUE(f.Lee(N(a), error, nullptr)) << error.c_str();

  TBalizas lista(nullptr, 0);
  TBaliza* w = new TBaliza(&lista);
  lista.Anyade(*w);
  w->posicion = vista_prueba::Utm(X0, Y0);
  w->posicion.altura = 123.456f;
  TPosInsertaHijo rechazable;
  rechazable.rechazable = true;
  // An insertion marked as refusable is turned down and leaves the waypoint in its list, so it can
  // be used again below.
  EXPECT_FALSE(f.Inserta_Hijo(*w, rechazable, error));
  TFotos otra(nullptr);
  EXPECT_FALSE(f.Inserta_Hijo(otra, TPosInsertaHijo(), error));
  // The waypoint is destroyed by a successful insertion, so w must not be touched after this line.
  ASSERT_TRUE(f.Inserta_Hijo(*w, TPosInsertaHijo(), error));  // the waypoint is gone with it
  EXPECT_EQ(lista.Numero(), 0);
  // The altitude is rounded to hundredths: 123.456 becomes 123.46.
  EXPECT_FLOAT_EQ(f.posicion.altura, 123.46f);
  EXPECT_EQ(f.posicion, vista_prueba::Utm(X0, Y0));
  EXPECT_TRUE(f.Modificado());

  // Saved as another file, then in place; both read back at the new position.
  const std::string b = dir.file("b.jpg");
  ASSERT_TRUE(f.GravateComo(N(b), error, nullptr, nullptr)) << error.c_str();
  EXPECT_FALSE(f.Modificado());
  // 100 m east and 50 m south of the first point, far beyond the tolerance used below.
  TPuntoCoord q = vista_prueba::Utm(X0 + 100, Y0 - 50);
  f.Desplaza_a(q, 0);
  EXPECT_TRUE(f.Modificado());
  ASSERT_TRUE(f.GravateComo(N(a), error, nullptr, nullptr)) << error.c_str();
  // The later move must not reach b, which was saved first and keeps the first point; a holds the
  // second.
  for (const auto& [fichero, esperado] : {std::pair{b, vista_prueba::Utm(X0, Y0)}, std::pair{a, q}}) {
    TFoto r(nullptr);
    ASSERT_TRUE(r.Lee(N(fichero), error, nullptr)) << error.c_str();
    EXPECT_NEAR(r.posicion.Lat(), esperado.Lat(), 1e-6) << fichero;
    EXPECT_NEAR(r.posicion.Lon(), esperado.Lon(), 1e-6) << fichero;
  }
  // BuscaTag answers a negative index for a missing tag; the test turns presence into 1 and, with
  // tolerance 0, demands exactly that.
  EXPECT_NEAR(f.exif.BuscaTag(EXIF_SECTOR_GPS, 6) >= 0 ? 1 : 0, 1, 0);

  // Fields: name, position, picture and one per EXIF tag.
  TCampos campos;
  f.Obten_Campos_Props(campos);
  // Three fixed fields come first, followed by at least one for each tag.
  ASSERT_GE(campos.Numero(), 3 + f.exif.Numero());
  EXPECT_EQ(campos[0].campo, 2401);
  EXPECT_EQ(campos[2].campo, 2403);
  TValCampo v;
  TParamsRetValCampo p;
  ASSERT_TRUE(f.Retorna_Val_Campo_Global2(2401, v, p));
  EXPECT_STREQ(v.texto.c_str(), "a.jpg");
  // Tag fields have no fixed number: they are registered by name, with numbers from
  // CAMPO_REGISTRADO_BASE up.
  const TEnumCampo make = BuscaCampoRegistrado("Exif::3841");
  ASSERT_GE(make, CAMPO_REGISTRADO_BASE);
  // False is not a failure here: the text is still filled in, as the next check shows.
  EXPECT_FALSE(f.Retorna_Val_Campo_Global2(make, v, p));
  EXPECT_STREQ(v.texto.c_str(), "Cam");
  EXPECT_TRUE(f.Campo_Global_Editable(2402));
  // v still holds the text "Cam" from the field above, which the position field refuses although
  // it is editable; the tag field accepts the same value.
  EXPECT_FALSE(f.Modifica_Campo_Global2(2402, v, error));
  EXPECT_TRUE(f.Modifica_Campo_Global2(make, v, error));
}

TEST(TCjtoFotos, FoldersAndLoosePhotos) {
  TCjtoFotos set(nullptr);
  EXPECT_FALSE(set.TieneHijos());
  TFoto* suelta = new TFoto(nullptr);
  // The file need not exist: this test works with names and ownership and reads nothing from disk.
  suelta->nombre = "/x/suelta.jpg";
  set.Anyade_Suelta(*suelta);
  // The parent is the set itself, not the inner holder that sueltas points to.
  EXPECT_EQ(suelta->Padre(), &set);
  ASSERT_NE(set.sueltas, nullptr);
  EXPECT_EQ(set.sueltas->flag, 0);
  TFotos* carpeta = new TFotos(nullptr);
  carpeta->nombre = "/fotos";
  TFoto* dentro = new TFoto(carpeta);
  dentro->nombre = "/fotos/d.jpg";
  carpeta->fotos.Anyade(*dentro);
  DString error;
  TPosInsertaHijo rechazable;
  rechazable.rechazable = true;
  // The refusal leaves the folder with the caller, which is why it can be offered again below.
  EXPECT_FALSE(set.Inserta_Hijo(*carpeta, rechazable, error));
  TFoto ajena(nullptr);
  // A photo is not taken as a child this way; loose ones go in through Anyade_Suelta.
  EXPECT_FALSE(set.Inserta_Hijo(ajena, TPosInsertaHijo(), error));
  ASSERT_TRUE(set.Inserta_Hijo(*carpeta, TPosInsertaHijo(), error));
  EXPECT_TRUE(set.Aceptas_Drag(*carpeta, false));
  EXPECT_FALSE(set.Aceptas_Drag(ajena, false));

  VectorP<TElementoGPS> hijos(10, 10, false);
  // Folders come first and loose photos after them, without the holder of the loose ones showing
  // as a child.
  EXPECT_EQ(set.ObtenHijos_Adv(hijos, nullptr), 2);
  EXPECT_EQ(&hijos[0], carpeta);
  EXPECT_EQ(&hijos[1], suelta);
  EXPECT_TRUE(set.Busca_Elemento_GPS(*dentro));
  EXPECT_TRUE(set.Busca_Elemento_GPS(*suelta));
  EXPECT_FALSE(set.Busca_Elemento_GPS(ajena));
  EXPECT_EQ(set.Busca_Elemento_GPS_nom(N("/fotos")), carpeta);
  // The search by name goes down into the folders, so a photo is found as well as its folder.
  EXPECT_EQ(set.Busca_Elemento_GPS_nom(N("/fotos/d.jpg")), dentro);
  EXPECT_EQ(set.Busca_Elemento_GPS_nom(N("/x/suelta.jpg")), suelta);

  // Copies keep file names and positions only.
  TFotos copia(nullptr);
  // Fills an object the caller already has; the type asked for must be that of a folder, so
  // TIPO_OBJ_FOTO is refused.
  ASSERT_TRUE(carpeta->Clonate(TIPO_OBJ_FOTOS, &copia));
  EXPECT_EQ(Nombres(copia), std::vector<std::string>{"d.jpg"});
  EXPECT_FALSE(carpeta->Clonate(TIPO_OBJ_FOTO, &copia));

  int icono;
  TStringNomFitx f;
  set.GetIcon(icono, f);
  EXPECT_EQ(icono, 10);
  carpeta->GetIcon(icono, f);
  EXPECT_EQ(icono, 9);
  TVectorComandas menu;
  set.SetMenuPopup(menu, CMENU_NINGUNO, 0);
  EXPECT_EQ(menu.Numero(), 2);

  // The set takes the photo out of the folder inside it. This has to come before the folder is
  // deleted, and each object taken out is then the test's to free.
  EXPECT_TRUE(set.Saca_Hijo(*dentro));
  delete dentro;
  EXPECT_TRUE(set.Saca_Hijo(*suelta));
  delete suelta;
  EXPECT_TRUE(set.Saca_Hijo(*carpeta));
  delete carpeta;
  EXPECT_FALSE(set.TieneHijos());
  // Emptying also drops the holder of the loose photos, so code that uses sueltas must allow for
  // null.
  set.Vacia();
  EXPECT_EQ(set.sueltas, nullptr);
}
