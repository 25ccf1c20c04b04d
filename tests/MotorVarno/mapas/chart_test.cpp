// The map object: initial values, kinds, emptiness, names, resolution of the files a map
// refers to, children (layers and photo folders), memory estimates and the modified mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/vectorial/mapa_vectorial_base.h"
#include "support/TestSupport.h"

namespace {

// Checks what a TMapa works out from its own fields, without reading a map file. The tests set
// names, flags and pointers directly and then ask for the kind, display name, icon, memory
// estimate or accepted children. Layer lists and vector data are made with new and left to the
// map, so the tests never delete them. Real files are needed just for the path test, which makes
// them in a temporary folder.
std::string Nom(TMapa& m) {
  DString t;
  m.Nom__Elemento(t);
  return t.c_str();
}

TEST(ChartMapa, NewMapHasTheInitialValues) {
  TMapa m(nullptr);
  EXPECT_EQ(m.Tipo(), TIPO_OBJ_MAPA);
  EXPECT_EQ(m.BitmapWidth, -1);
  EXPECT_EQ(m.BitmapHeight, -1);
  EXPECT_EQ(m.Datum, 0);
  EXPECT_EQ(m.Type, 0);
  // With -1 the estimate is worked out from the picture; the MemoryEstimate test shows that a set
  // value replaces it.
  EXPECT_EQ(m.MemoryUse, -1);
  EXPECT_EQ(m.Puntos.Numero(), 2);
  EXPECT_EQ(m.ZonaUtil.tipo_linea, 6);
  EXPECT_EQ(m.Opacidad, 255);
  EXPECT_EQ(m.TransparentColor, -1);
  EXPECT_FLOAT_EQ(m.Progreso_Lectura, 1.0f);
  EXPECT_TRUE(m.IsFile());
  EXPECT_TRUE(m.Es_Vacio());
  EXPECT_EQ(m.PuedeCopiarCortarPegarBorrar(), 15);
  EXPECT_TRUE(m.PuedeSerPrimario());
  m.MaxZoomLevel = 50;
  EXPECT_FALSE(m.PuedeSerPrimario()) << "a map shown only at close zoom";
}

TEST(ChartMapa, KindWordFromWhatTheMapHolds) {
  struct Caso {
    const char* bitmap;
    const char* vector;
    int remoto;
    int tipo_previo;
    int esperado;
  };
  // Read the results as bits: a picture gives 0x008, a remote map adds 0x040 and a vector file
  // gives 0x004. 0x002 is there too, unless the previous type held 0x001, so 0x00A turns into
  // 0x009. The .nv2 chart drops all of these and gives 0x400 alone, though its case also has a
  // vector file, Remote and 0x001.
  const Caso casos[] = {
      {"a.jpg", "", 0, 0, 0x00A},
      {"a.jpg", "", 1, 0, 0x04A},
      {"", "roads.mpvf", 0, 0, 0x006},
      {"a.jpg", "", 0, 0x001, 0x009},   // declared routable by the calibration file
      {"chart.nv2", "x.mpv", 1, 0x001, 0x400},  // a marine chart answered by a plug-in
  };
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    m.Bitmap = c.bitmap;
    m.VectorMap = c.vector;
    m.Remote = (uint8_t)c.remoto;
    // Must be set before CalcTipoMapa, which takes the earlier type into account.
    m.Type = c.tipo_previo;
    m.CalcTipoMapa();
    EXPECT_EQ(m.GetTipoMapa(), c.esperado) << c.bitmap << " " << c.vector;
  }
}

TEST(ChartMapa, EmptinessFollowsNameBitmapAndLayers) {
  TMapa m(nullptr);
  m.nombre = "Untitled map";
  m.Bitmap = "a.jpg";
  EXPECT_TRUE(m.Es_Vacio()) << "the untitled map stays empty with a picture name";
  m.nombre = "/maps/a.imp";
  EXPECT_FALSE(m.Es_Vacio());
  m.MapaVacio = 1;
  EXPECT_TRUE(m.Es_Vacio());
  TMapa c(nullptr);
  // Nothing is put in the list: having one is enough for the map not to be empty.
  c.SubMapas = new TVecSubMapas;
  EXPECT_FALSE(c.Es_Vacio()) << "a map of layers only";
}

TEST(ChartMapa, NamesAndSaveNames) {
  TMapa m(nullptr);
  m.nombre = "/maps/sheet.imp";
  EXPECT_EQ(Nom(m), "sheet.imp");
  EXPECT_EQ(std::string(m.StrForComparations().c_str()), "sheet.imp");
  m.Name = "Sheet 12";
  EXPECT_EQ(Nom(m), "Sheet 12");

  TMapa h(nullptr);
  h.nombre = "/maps/valley.hmap/mainfile.imp";
  EXPECT_EQ(Nom(h), "mainfile.imp");
  // The path alone does not decide: nombre is unchanged, and the layer list switches the answer
  // from mainfile.imp to valley.hmap.
  h.SubMapas = new TVecSubMapas;
  EXPECT_EQ(Nom(h), "valley.hmap") << "a packed multi-layer map takes its container's name";

  for (const char* bruto : {"/m/a.dxf", "/m/a.SHP", "/m/a.jpg", "/m/a.mp"}) {
    TMapa b(nullptr);
    b.nombre = bruto;
    EXPECT_FALSE(b.NombreElemNatural()) << bruto;
  }
  EXPECT_TRUE(m.NombreElemNatural());

  TMapa v(nullptr);
  v.nombre = "/m/roads.dbx";
  EXPECT_EQ(std::string(v.Get_Nom_Guardar_Como().c_str()), "/m/roads.dbx");
  // Vector data in memory turns the proposed .dbx into .mpv, while an .imp name is kept even with
  // such data.
  v.MapaVectorial = new TMapaVectorialBase(&v);
  EXPECT_EQ(std::string(v.Get_Nom_Guardar_Como().c_str()), "/m/roads.mpv");
  v.nombre = "/m/roads.imp";
  EXPECT_EQ(std::string(v.Get_Nom_Guardar_Como().c_str()), "/m/roads.imp");

  TMapa a(nullptr), b(nullptr);
  a.nombre = "/z/alpha.imp";
  b.nombre = "/a/beta.imp";
  // Comparing whole paths would give the opposite answer, since /a/beta.imp sorts before
  // /z/alpha.imp.
  EXPECT_TRUE(a < b) << "ordered by file name without folder";
  EXPECT_FALSE(a == b);
}

TEST(ChartMapa, FilesTheMapRefersToAreResolvedBesideIt) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("x.jpg"), "j");
  varno_test::WriteFile(dir.file("UPPER.JPG"), "j");
  ASSERT_EQ(system(("mkdir -p " + dir.file("sub")).c_str()), 0);
  varno_test::WriteFile(dir.file("sub/y.png"), "p");
  TMapa m(nullptr);
  m.nombre = dir.file("map.imp").c_str();
  struct Caso {
    std::string dado;
    std::string esperado;
  };
  // An absolute path that is missing or foreign keeps just its last part, looked up beside the
  // map: /elsewhere/gone/x.jpg gives x.jpg in the map's folder. A relative one keeps its
  // subfolder. When only the letter case differs, the spelling on disk wins, so upper.jpg gives
  // UPPER.JPG. A file found nowhere still yields a path, so the result is no proof that the file
  // exists.
  const Caso casos[] = {
      {"x.jpg", dir.file("x.jpg")},
      {dir.file("x.jpg"), dir.file("x.jpg")},                 // absolute and present
      {"/elsewhere/gone/x.jpg", dir.file("x.jpg")},           // absolute and missing
      {"C:\\maps\\x.jpg", dir.file("x.jpg")},                 // written on another system
      {"\\\\server\\share\\x.jpg", dir.file("x.jpg")},
      {"sub\\y.png", dir.file("sub/y.png")},                  // relative with "\" separators
      {"upper.jpg", dir.file("UPPER.JPG")},                   // whatever the letter case
      {"D:\\scans\\Upper.Jpg", dir.file("UPPER.JPG")},
      {"missing.jpg", dir.file("missing.jpg")},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(std::string(m.Pon_Path_Archivo_Mapa(TStringNomFitx(c.dado.c_str())).c_str()), c.esperado)
        << c.dado;
  // Both separators count, even mixed in one name.
  EXPECT_EQ(std::string(Nombre_Base_Extranjero("C:\\a/b\\c.jpg").c_str()), "c.jpg");

  TStringNomFitx hallado;
  // On success hallado holds the name as spelled on disk, not as asked for.
  EXPECT_TRUE(Busca_Archivo_Sin_Caja(TStringNomFitx(dir.file("Upper.jpg").c_str()), hallado));
  EXPECT_EQ(std::string(hallado.c_str()), dir.file("UPPER.JPG"));
  EXPECT_FALSE(Busca_Archivo_Sin_Caja(TStringNomFitx(dir.file("none.tfw").c_str()), hallado));
}

TEST(ChartMapa, LayersAndPhotoFoldersAsChildren) {
  TMapa m(nullptr);
  m.nombre = "/maps/multi.imp";
  auto* capa1 = new TMapa(nullptr);
  auto* fotos = new TElementoGPS(TIPO_OBJ_FOTOS, nullptr);
  DString e;
  EXPECT_FALSE(m.TieneHijos());
  // The photo folder goes in before the layers, so the order checked further down cannot come from
  // the order of insertion.
  ASSERT_TRUE(m.Inserta_Hijo(*fotos, TPosInsertaHijo(), e));
  ASSERT_TRUE(m.Inserta_Hijo(*capa1, TPosInsertaHijo(), e));
  EXPECT_TRUE(m.Modificado());
  EXPECT_EQ(capa1->Padre(), &m);
  EXPECT_FALSE(m.Desplaza_Orden_hijo(nullptr, 0)) << "one layer cannot be reordered";
  auto* capa2 = new TMapa(nullptr);
  ASSERT_TRUE(m.Inserta_Hijo(*capa2, TPosInsertaHijo(), e));
  EXPECT_TRUE(m.Desplaza_Orden_hijo(nullptr, 0));

  VectorP<TElementoGPS> hijos(0, 10, false);
  TObtenHijosParams solo_tracks;
  solo_tracks.tipo = TIPO_OBJ_TRACK;
  // The filter asks for tracks and there are none, yet both layers and the photo folder come back.
  ASSERT_EQ(m.ObtenHijos_Adv(hijos, &solo_tracks), 3) << "layers ignore the filter";
  EXPECT_EQ(&hijos[0], capa1);
  EXPECT_EQ(&hijos[1], capa2);
  EXPECT_EQ(&hijos[2], fotos) << "layers first, then the other children";

  EXPECT_TRUE(m.Desplaza_Orden_hijo(capa1, 1));
  // The list was capa1, capa2; moving capa1 by 1 makes it capa2, capa1, so one more step would
  // need index 2.
  EXPECT_EQ(m.Busca_Mapa(capa2), &m.SubMapas->mapas[0]);
  EXPECT_FALSE(m.Desplaza_Orden_hijo(capa1, 1)) << "past the end";
  EXPECT_TRUE(m.Busca_Elemento_GPS(*fotos));
  EXPECT_TRUE(m.Aceptas_Drag(*capa1, false)) << "a map with layers takes maps";

  ASSERT_TRUE(m.Saca_Hijo(*capa1));
  EXPECT_EQ(m.SubMapas->mapas.Numero(), 1);
  EXPECT_FALSE(m.Busca_Elemento_GPS(*capa1));
  delete capa1;  // taken out, not deleted by the map

  // The layers above went in with a default position; with rechazable set the map may say no. A
  // refused child stays with the caller, which matters for otra as it lives on the stack.
  TPosInsertaHijo rechazable;
  rechazable.rechazable = true;
  TMapa otra(nullptr);
  EXPECT_FALSE(m.Inserta_Hijo(otra, rechazable, e));
  m.flags |= FLAG_ELEM_SOLO_LECTURA;
  EXPECT_FALSE(m.Saca_Hijo(*fotos)) << "a read-only map keeps its children";
}

TEST(ChartMapa, MemoryEstimate) {
  struct Caso {
    const char* bitmap;
    int bits;
    int memory_use;
    int64_t esperado;
  };
  // The 32-bit PNG takes 1000 x 1000 x 4 = 4,000,000 bytes. The JPEG without a known depth comes
  // to 375,000, an eighth of 1000 x 1000 x 3. A MemoryUse that is set is returned as it stands,
  // here 1234.
  const Caso casos[] = {
      {"sheet.jpg", 0, -1, 375000},
      {"sheet.png", 32, -1, 4000000},
      {"sheet.ECW", 24, -1, 0},
      {"sheet.tif", 24, -1, 0},  // read in zones
      {"sheet.jpg", 24, 1234, 1234},
  };
  for (const Caso& c : casos) {
    TMapa m(nullptr);
    m.nombre = "/maps/sheet.imp";
    m.Bitmap = c.bitmap;
    m.BitsPerPixel = c.bits;
    m.BitmapWidth = m.BitmapHeight = 1000;
    m.MemoryUse = c.memory_use;
    EXPECT_EQ(m.Memoria_Estimada(), c.esperado) << c.bitmap;
    EXPECT_GT(m.Memoria_Total_Usada(true), c.esperado);
  }
  TMapa vacio(nullptr);
  // Being empty comes first: the 99 is ignored.
  vacio.MemoryUse = 99;
  EXPECT_EQ(vacio.Memoria_Estimada(), 0);
}

TEST(ChartMapa, FastVectorDataIsNeverModified) {
  TMapa padre_mapa(nullptr);
  for (const char* f : {"roads.mpvf", "roads.vmap", "roads.mpv"}) {
    TMapa m(nullptr);
    m.nombre = "/maps/roads.imp";
    m.MapaVectorial = new TMapaVectorialBase(&m);
    // The vector data's file name decides, not the map's, which stays roads.imp in all three
    // cases.
    m.MapaVectorial->nombre = f;
    m.TeModifique();
    EXPECT_EQ(m.Modificado(), std::string(f) == "roads.mpv") << f;
  }
}

TEST(ChartMapa, IconsAndDragByKind) {
  int icono = 0;
  TStringNomFitx f;
  TMapa m(nullptr);
  m.nombre = "/maps/a.imp";
  m.Bitmap = "a.jpg";
  // Each change below outranks the earlier ones, though they stay set: a picture gives 2, an http
  // picture 13, a vector file 24 and a .cdem name 1.
  EXPECT_FALSE(m.GetIcon(icono, f));
  EXPECT_EQ(icono, 2);
  m.Bitmap = "http://tiles/a.png";
  m.GetIcon(icono, f);
  EXPECT_EQ(icono, 13);
  EXPECT_EQ(m.ModoChartRemoto(), 3);
  m.VectorMap = "a.mpv";
  m.GetIcon(icono, f);
  EXPECT_EQ(icono, 24);
  m.nombre = "/dem/a.cdem";
  m.GetIcon(icono, f);
  EXPECT_EQ(icono, 1);

  TElementoGPS track(TIPO_OBJ_TRACK, nullptr), fotos(TIPO_OBJ_FOTOS, nullptr);
  TMapa raster(nullptr);
  raster.nombre = "/maps/a.imp";
  EXPECT_FALSE(raster.Aceptas_Drag(track, true));
  EXPECT_TRUE(raster.Aceptas_Drag(fotos, true));
  raster.MapaVectorial = new TMapaVectorialBase(&raster);
  EXPECT_TRUE(raster.Aceptas_Drag(track, true)) << "vector data takes tracks";
  TMapa hmap(nullptr);
  // A layer list normally lets a map take other maps, as the test of children shows; the .hmap
  // name takes that away.
  hmap.nombre = "/maps/a.hmap";
  hmap.SubMapas = new TVecSubMapas;
  EXPECT_FALSE(hmap.Aceptas_Drag(raster, false)) << "a packed map takes no new layers";
}

TEST(ChartMapa, NuevoEmptiesTheMapButKeepsItsPoints) {
  TMapa m(nullptr);
  m.nombre = "/maps/a.imp";
  m.Bitmap = "a.jpg";
  m.Remote = 1;
  m.Offset = vector2D(3, 4);
  m.SubMapas = new TVecSubMapas;
  m.Puntos[0].x = 12;
  m.flags |= FLAG_ELEM_MODIFICADO;
  // The control points survive with their edited values, so code that reuses the object must set
  // them itself before it calibrates again.
  m.Nuevo();
  EXPECT_EQ(m.nombre.strlen(), 0);
  EXPECT_EQ(m.Bitmap.strlen(), 0);
  EXPECT_EQ(m.SubMapas, nullptr);
  EXPECT_EQ(m.Remote, 0);
  EXPECT_EQ(m.Offset.x, 0);
  EXPECT_FLOAT_EQ(m.Puntos[0].x, 12);
  EXPECT_FALSE(m.Modificado());
}

}  // namespace
