#include "MotorVarno/tracks/punt_vol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "ModulosComunes/geometria/vectores.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/adjuntos/manager_contenedor.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/balizas/elementos_sels.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/vista/lienzo_mapa_prueba.h"

namespace {
// Read by Aire each time it is called, so a test can change the mode between two altitude queries
// without registering the hook again.
bool g_aire = false;
bool Aire() { return g_aire; }

// The altitude mode and the mode of use, put back when the test ends.
struct Modos {
  Modos() { Enlaza_Modo_Uso_Aire(Aire); }
  ~Modos() {
    g_aire = false;
    // The setting is shared by the whole process; without this line a later test would start with
    // the mode that the last table row left behind.
    Ajuste_Set_Int("Tracks", "Altitude_Mode_Baro_GPS_2", 2);
    Enlaza_Modo_Uso_Aire(nullptr);
  }
};

// A parent that counts the signatures its points cancel.
class Track : public TElementoGPS {
 public:
  Track() : TElementoGPS(TIPO_OBJ_TRACK, nullptr) {}
  // Ignores its argument and returns true on each call, so the tests look at nothing but the
  // number of calls.
  bool Cancela_Firma(int) override {
    cancelaciones++;
    return true;
  }
  int cancelaciones = 0;
};

// Packs both the number and the text into one value, because some fields read either. A numeric
// write therefore carries an empty text, and the error message is dropped: callers see only
// whether the write was accepted.
bool Escribe(TPuntVol& p, int campo, double n, const char* texto = "") {
  TValCampo v(n, texto);
  DString error;
  return p.Modifica_Campo_Global2(campo, v, error);
}
}  // namespace

TEST(TPuntVol, NewPointHoldsTheMissingValueMarkers) {
  TPuntVol p;
  EXPECT_EQ(p.tipo, 33);
  EXPECT_EQ(p.flags_punt.flags, 0xFFFF);  // valid, joined, selected, satellites unknown
  EXPECT_EQ(p.flags_punt.Satelites(), -1);
  EXPECT_EQ(p.flags_punt.rumbo, 255);
  EXPECT_EQ(p.altura_gps, -9000);
  EXPECT_EQ(p.altura_baro, -9000);
  EXPECT_EQ(p.coord.altura, -1);
  EXPECT_EQ(p.vario, -1000);
  EXPECT_EQ(p.distancia, -1);
  EXPECT_FALSE(p.Tiene_Tiempo());
  EXPECT_EQ(p.tramo, nullptr);
  EXPECT_EQ(p.MemoriaUsada(), 184);
  TValCampo v;
  TParamsRetValCampo q;
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(43, v, q));
  EXPECT_EQ(v.numero, -1);  // the position's altitude
  // Field 43 turns the position's missing mark -9999 into -1000, while the -1 of a new point came
  // out above as it stands.
  p.coord.altura = -9999;
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(43, v, q));
  EXPECT_EQ(v.numero, -1000);
}

// With both altitudes present, mode 0 gives the barometric one, mode 1 the GPS one, and mode 2
// lets the hook decide: 250 (barometric) when Aire is true, 300 (GPS) when it is false. With one
// altitude missing the mode has no effect.
TEST(TPuntVol, EffectiveAltitude) {
  Modos modos;
  struct Caso {
    float gps, baro;
    int modo;
    bool aire;
    float esperada;
  } casos[] = {
      {-9000, 250, 1, false, 250},  // only barometric: whatever the setting
      {-9000, 250, 0, true, 250},
      {300, -9000, 0, true, 300},
      {300, 250, 0, false, 250},
      {300, 250, 1, true, 300},
      {300, 250, 2, true, 250},
      {300, 250, 2, false, 300},
      {-999, -999, 1, false, 12},   // neither present: the position's own altitude
  };
  for (const Caso& c : casos) {
    Ajuste_Set_Int("Tracks", "Altitude_Mode_Baro_GPS_2", c.modo);
    g_aire = c.aire;
    TPuntVol p;
    p.coord.altura = 12;
    // Assigned directly because the setters also rewrite coord.altura, which would destroy the 12
    // that the last row expects back. That row also shows that -999 already counts as missing.
    p.altura_gps = c.gps;
    p.altura_baro = c.baro;
    EXPECT_EQ(p.Altura(), c.esperada) << c.gps << " " << c.baro << " " << c.modo << " " << c.aire;
  }
  // The last row left mode 1 in force. The position takes 250 while there is no GPS altitude, then
  // 100 once there is one, and the barometric 7 no longer reaches it.
  TPuntVol p;
  p.SetAlturaGPSBaro(-9000, 250);
  EXPECT_EQ(p.coord.altura, 250);
  p.SetAlturaGPS(100);
  EXPECT_EQ(p.coord.altura, 100);
  p.SetAlturaBaro(7);
  EXPECT_EQ(p.coord.altura, 100);
}

// The GPS and barometric altitudes have separate offsets, here 10 and 5. The position's altitude
// follows the one in effect: in the last row it goes from 250 to 255, not 260, because only the
// barometric altitude exists.
TEST(TPuntVol, AnOffsetMovesOnlyTheAltitudesThePointHas) {
  Modos modos;
  Ajuste_Set_Int("Tracks", "Altitude_Mode_Baro_GPS_2", 1);
  struct Caso {
    float gps, baro, posicion;
    float gps_d, baro_d, altura_d;  // afterwards
  } casos[] = {
      {300, 250, 300, 310, 255, 310},
      {-9000, -9000, 12, -9000, -9000, 22},     // only the position's altitude
      {-9000, -9000, -9999, -9000, -9000, -9999},  // none at all: still none
      {-9000, 250, 250, -9000, 255, 255},
  };
  for (const Caso& c : casos) {
    TPuntVol p;
    p.coord = TPuntoCoord();
    p.coord.Set_UTM("31T", 430000, 4580000);
    p.altura_gps = c.gps;
    p.altura_baro = c.baro;
    p.coord.altura = c.posicion;
    p.tiempo.segs = 1000;
    // 9000 m up: enough to turn a missing mark into a value if it were added to it.
    const float dz = c.gps > -999 || c.posicion > -999 ? 10 : 9000;
    // The horizontal shift is zero, so the altitudes and the time are what change: 1000 s plus 60
    // s gives 1060.
    EXPECT_TRUE(p.Desplaza_Todo(vector2D(0, 0), dz, 5, TDifTemps(60)));
    EXPECT_FLOAT_EQ(p.altura_gps, c.gps_d) << c.gps << " " << c.baro;
    EXPECT_FLOAT_EQ(p.altura_baro, c.baro_d) << c.gps << " " << c.baro;
    EXPECT_FLOAT_EQ(p.coord.altura, c.altura_d) << c.gps << " " << c.baro;
    EXPECT_DOUBLE_EQ(p.tiempo.segs, 1060);
  }
}

TEST(TPuntVol, FieldWrites) {
  Track track;
  TPuntVol p(&track);
  // The time of day, 12:45:32, is the part that the date writes below must preserve.
  const double dia = TTempsUTC(2002, 3, 23, 12, 45, 32).Segs1970();
  p.tiempo.segs = dia;
  // The heading is stored in steps of two degrees and rounded down: 359 / 2 gives 179. A new
  // point's 255 lies outside the values that 0 to 359 degrees can produce.
  EXPECT_TRUE(Escribe(p, 16, 359));
  EXPECT_EQ(p.flags_punt.rumbo, 179);
  EXPECT_TRUE(Escribe(p, 1, 0.5));  // an empty text and no date: nothing changes
  EXPECT_EQ(p.tiempo.segs, dia);
  // A date that does not read is refused and keeps the time.
  EXPECT_FALSE(Escribe(p, 1, 0, "not a date"));
  EXPECT_EQ(p.tiempo.segs, dia);
  EXPECT_TRUE(Escribe(p, 1, 0, "2010-07-04"));
  EXPECT_EQ(p.tiempo.segs, TTempsUTC(2010, 7, 4, 12, 45, 32).Segs1970());  // time of day kept
  // Without a text the number is read as seconds since 1970. Its own time, 03:04:05, is discarded
  // and 12:45:32 stays.
  EXPECT_TRUE(Escribe(p, 1, TTempsUTC(2001, 1, 2, 3, 4, 5).Segs1970()));
  EXPECT_EQ(p.tiempo.segs, TTempsUTC(2001, 1, 2, 12, 45, 32).Segs1970());
  // Writing 0 clears the single bit 0x40; field 38 does the same with bit 0x01 further down.
  EXPECT_TRUE(Escribe(p, 5, 0));
  EXPECT_EQ(p.flags_punt.flags & 0x40, 0);
  EXPECT_TRUE(Escribe(p, 13, 7));
  EXPECT_EQ(p.flags_punt.Satelites(), 7);
  EXPECT_TRUE(Escribe(p, 38, 0));
  EXPECT_EQ(p.flags_punt.flags & 0x01, 0);
  EXPECT_TRUE(Escribe(p, 43, 321));
  EXPECT_EQ(p.altura_gps, 321);
  EXPECT_EQ(p.coord.altura, 321);
  // A field the point does not know goes to its extra values.
  EXPECT_TRUE(Escribe(p, 10123, 4.5, "x"));
  ASSERT_NE(p.extra, nullptr);
  TValCampo v;
  TParamsRetValCampo q;
  q.unidades_crudas = true;
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(10123, v, q));
  EXPECT_EQ(v.numero, 4.5);
  // Ten writes were made above but the count is eight, so calling a write does not by itself
  // cancel the signature. Adding a write to this test means working out this number again.
  EXPECT_EQ(track.cancelaciones, 8);
  EXPECT_TRUE(p.Campo_Global_Editable(1));
  EXPECT_FALSE(p.Campo_Global_Editable(3));
  // The date of a point without a time cannot be edited, though the same field was editable on the
  // point above.
  TPuntVol sin_tiempo;
  EXPECT_FALSE(sin_tiempo.Campo_Global_Editable(1));
  EXPECT_FALSE(sin_tiempo.Retorna_Val_Campo_Global2(3, v, q));  // the track's field, no track
}

TEST(TPuntVol, CopyTakesValuesSegmentStyleAndExtraFieldsButNotTheExtent) {
  Track track, otro_track;
  TPuntVol a(&track);
  a.SetAltura(55);
  a.tiempo.segs = 1e9;
  a.flags_punt.Set_Caracter_IGC('V');
  // Tramo() creates the segment style on first use; the plain member tramo stays null until then,
  // which is why the checks below can read it directly.
  a.Tramo().nombre = "tramo";
  a.Tramo().ancho_pixels = 3;
  a.Tramo().Set_Extension(TRectCoord());
  a.Tramo().Set_Extension(TRectCoord());  // the previous extent is freed
  // The 5 is the length of the name "tramo", so changing that name changes the expected sum.
  EXPECT_EQ(a.tramo->MemoriaUsada(), 5 + 32 + 60);
  EXPECT_TRUE(a.EsProtected());
  Escribe(a, 10200, 1, "e");

  TPuntVol b(&otro_track, a);
  EXPECT_EQ(b.Padre(), &otro_track);  // a point with a parent keeps it
  EXPECT_EQ(b.Altura(), 55);
  EXPECT_EQ(b.tiempo.segs, 1e9);
  EXPECT_EQ(b.flags_punt.caracter_igc, 'V');
  ASSERT_NE(b.tramo, nullptr);
  EXPECT_STREQ(b.tramo->nombre.c_str(), "tramo");
  EXPECT_EQ(b.tramo->ancho_pixels, 3);
  EXPECT_EQ(b.tramo->extension, nullptr);
  ASSERT_NE(b.extra, nullptr);
  // The copy has its own extra values object, so neither point depends on the lifetime of the
  // other's.
  EXPECT_NE(b.extra, a.extra);
  EXPECT_EQ(b.extra->Busca(10200), 0);

  TPuntVol c;
  c = b;
  EXPECT_EQ(c.Padre(), &otro_track);  // taken only by a point without one
  TPuntVol liso;
  // Assigning from a bare point also removes what the target had; a style or extra values left
  // over from b would be wrong here.
  c = liso;
  EXPECT_EQ(c.tramo, nullptr);
  EXPECT_EQ(c.extra, nullptr);
  TPuntVol d;
  EXPECT_TRUE(a.Clonate(TIPO_OBJ_PUNTO_TRACK, &d));
  EXPECT_FALSE(a.Clonate(TIPO_OBJ_BALIZA, &d));
}

// An 'A' needs bits 0x01, 0x08 and 0x10 together: 0x18, 0x11 and 0x09 each lack one and give 'V'.
// With just those three, an altitude of -100 also gives 'V', but adding 0x02 or 0x04 lets even
// -200 pass.
TEST(TFlagsPunt, IgcFixCharacter) {
  struct Caso {
    uint16_t flags;
    float altura;
    char esperado;
  } casos[] = {
      {0x19, 0, 'A'}, {0x1B, -200, 'A'}, {0x1D, -200, 'A'}, {0x19, -100, 'V'}, {0x18, 0, 'V'},
      {0x11, 0, 'V'}, {0x09, 0, 'V'},
  };
  for (const Caso& c : casos) {
    TFlagsPunt f;
    f.flags = c.flags;
    EXPECT_EQ(f.Pon_Caracter_IGC(c.altura), c.esperado) << c.flags;
  }
  TFlagsPunt f;
  f.flags = 0;
  f.Set_Caracter_IGC('A');
  EXPECT_EQ(f.flags & 0x1F, 0x1F);
  // 'V' clears the low three bits and keeps 0x18, the same pattern that gives 'V' in the table's
  // fifth row.
  f.Set_Caracter_IGC('V');
  EXPECT_EQ(f.flags & 0x1F, 0x18);
  EXPECT_EQ(f.Pon_Caracter_IGC(0), 'V');
}

TEST(TPuntVol, AttachmentFieldsRoundTripAndTheIconGoesWithItsContainer) {
  Track track;
  TPuntVol p(&track);
  TValCampo v;
  TParamsRetValCampo q;
  // A point without attachments still answers the comment field, with an empty text, and reading
  // it does not protect the point.
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(97, v, q));
  EXPECT_STREQ(v.texto.c_str(), "");
  EXPECT_FALSE(p.EsProtected());

  EXPECT_TRUE(Escribe(p, 331, 0, "/s/tent.bmp"));
  EXPECT_TRUE(Escribe(p, 97, 0, "camp"));
  EXPECT_TRUE(Escribe(p, 332, 0, "/s/big.bmp"));
  EXPECT_EQ(track.cancelaciones, 3);
  ASSERT_NE(p.contenedor, nullptr);
  EXPECT_TRUE(p.EsProtected());
  // The icon and the big picture count as files; the comment written between them does not.
  EXPECT_EQ(p.contenedor->Numero_Archivos(), 2);

  v = TValCampo();
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(97, v, q));
  EXPECT_STREQ(v.texto.c_str(), "camp");
  // The icon field gives the bare name, without folder or extension, whereas field 332 below
  // returns the full path.
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(331, v, q));
  EXPECT_STREQ(v.texto.c_str(), "tent");  // the comment write kept the icon's file
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(332, v, q));
  EXPECT_STREQ(v.texto.c_str(), "/s/big.bmp");
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(717, v, q));
  EXPECT_EQ(v.objeto, p.contenedor);
  EXPECT_STREQ(v.texto.c_str(), "tent.bmp, big.bmp");
  DString nombre;
  p.Nom__Elemento(nombre);
  EXPECT_STREQ(nombre.c_str(), "camp");

  // Field 717 takes a copy of the editor's container; a null value removes them.
  TContenedor editado(nullptr);
  // The container lives on the stack, so the point has to copy it; keeping the pointer would leave
  // it dangling when the test returns.
  editado.Anyade_Archivo("/f/a.jpg", "photo", TipoCont_Foto);
  TValCampo c(0, "");
  c.objeto = &editado;
  DString error;
  ASSERT_TRUE(p.Modifica_Campo_Global2(717, c, error));
  ASSERT_NE(p.contenedor, nullptr);
  EXPECT_NE(p.contenedor, &editado);
  ASSERT_EQ(p.contenedor->Numero_Archivos(), 1);
  EXPECT_EQ(p.contenedor->Archivo(0).Padre(), &p);
  c.objeto = nullptr;
  ASSERT_TRUE(p.Modifica_Campo_Global2(717, c, error));
  EXPECT_EQ(p.contenedor, nullptr);

  // Removing the icon of attachments that hold nothing else removes the attachments; with a
  // photo beside it only the icon goes.
  p.Asocia_Icono_Descr("/s/tent.bmp", "x");
  p.Asocia_Icono_Descr("", "");
  EXPECT_EQ(p.contenedor, nullptr);
  p.Asocia_Icono_Descr("/s/tent.bmp", "x");
  p.contenedor->Anyade_Archivo("/f/a.jpg", "", TipoCont_Foto);
  p.Asocia_Icono_Descr("", "");
  ASSERT_NE(p.contenedor, nullptr);
  EXPECT_EQ(p.contenedor->F_Busca_Tipo(TipoCont_Logo), nullptr);
  EXPECT_EQ(p.contenedor->Numero_Archivos(), 1);

  // This overload takes a folder and a symbol name and builds the path under the symbols folder,
  // adding the .bmp extension itself.
  p.Asocia_Icono_Descr("flags", "red", "");
  TStringNomFitx esperado = TCacheBMP::Carpeta_Simbolos();
  esperado << "/flags/red.bmp";
  EXPECT_STREQ(p.contenedor->F_Busca_Tipo(TipoCont_Logo)->nombre.c_str(), esperado.c_str());
}

TEST(TPuntVol, ChildrenLeaveOutTheIconAndInsertTakesOnlyAttachments) {
  TPuntVol p;
  VectorP<TElementoGPS> hijos(4, 4, false);
  EXPECT_FALSE(p.TieneHijos());
  EXPECT_EQ(p.ObtenHijos_Adv(hijos, nullptr), 0);
  // Dragable goes from 0 to 3 as soon as there is a container, even one holding just the icon, so
  // it does not follow TieneHijos.
  EXPECT_EQ(p.Dragable(1, 0), 0);

  p.Asocia_Icono_Descr("/s/tent.bmp", "camp");
  EXPECT_FALSE(p.TieneHijos());  // only the icon
  EXPECT_EQ(p.ObtenHijos_Adv(hijos, nullptr), 0);
  EXPECT_EQ(p.Dragable(1, 0), 3);
  p.contenedor->Anyade_Archivo("/f/a.jpg", "", TipoCont_Foto);
  p.contenedor->Anyade_Archivo("/f/b.wav", "", TipoCont_Sonido);
  EXPECT_TRUE(p.TieneHijos());
  ASSERT_EQ(p.ObtenHijos_Adv(hijos, nullptr), 2);
  EXPECT_STREQ(hijos[0].nombre.c_str(), "/f/a.jpg");
  EXPECT_STREQ(hijos[1].nombre.c_str(), "/f/b.wav");

  DString error;
  TPuntVol otro;
  TPosInsertaHijo pos;
  EXPECT_FALSE(p.Inserta_Hijo(otro, pos, error));
  auto* nuevo = new TContenedor(nullptr);
  nuevo->Anyade_Archivo("/f/c.txt", "", TipoCont_Texto);
  // A refused insertion leaves the container with the caller, which is why the same object can be
  // offered again below.
  pos.rechazable = true;
  EXPECT_FALSE(p.Inserta_Hijo(*nuevo, pos, error));
  pos.rechazable = false;
  ASSERT_TRUE(p.Inserta_Hijo(*nuevo, pos, error));  // the point owns it now
  // The object itself is adopted, unlike a write to field 717, which copies. It must come from
  // new, and it replaces the earlier attachments.
  EXPECT_EQ(p.contenedor, nuevo);
  EXPECT_EQ(nuevo->Padre(), &p);
}

TEST(TPuntVol, CopyDeepCopiesTheAttachments) {
  TPuntVol a;
  a.Asocia_Icono_Descr("/s/tent.bmp", "camp");
  a.contenedor->Anyade_Archivo("/f/a.jpg", "", TipoCont_Foto);
  TPuntVol b;
  b = a;
  ASSERT_NE(b.contenedor, nullptr);
  EXPECT_NE(b.contenedor, a.contenedor);
  EXPECT_EQ(b.contenedor->Padre(), &b);
  ASSERT_EQ(b.contenedor->Numero_Archivos(), 2);
  EXPECT_NE(&b.contenedor->Archivo(0), &a.contenedor->Archivo(0));
  // Changing the original leaves the copy alone, and the copy outlives it.
  a.Asocia_Icono_Descr("/s/other.bmp", "moved");
  EXPECT_STREQ(b.contenedor->ComentarioF().c_str(), "camp");
  TPuntVol c(b);
  ASSERT_NE(c.contenedor, nullptr);
  EXPECT_NE(c.contenedor, b.contenedor);
  EXPECT_GT(c.MemoriaUsada(), TPuntVol().MemoriaUsada());
  TPuntVol liso;
  c = liso;
  EXPECT_EQ(c.contenedor, nullptr);
}

TEST(TPuntVol, PositionAndAttachmentFieldsHandOutTheirEditors) {
  TPuntVol p(nullptr);
  EXPECT_TRUE(TContenedorManager::Verifica_Objeto(p.Retorna_Val_Campo_Elemento(717)));
  TElementoGPS* g = p.Retorna_Val_Campo_Elemento(24);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Padre(), &p);
  EXPECT_TRUE(g->Campo_Global_Editable(2508));
  // The lock is set on the point, not on the editor; the editor requested afterwards picks it up
  // and refuses the edit.
  p.flags |= FLAG_ELEM_SOLO_LECTURA;
  EXPECT_FALSE(p.Retorna_Val_Campo_Elemento(24)->Campo_Global_Editable(2508));
  // Done while p still exists, because the coordinates editor handed out above has p as its
  // parent.
  TCoordsManager::DeleteInstance();
}

TEST(TPuntVol, TheSelectionRingsOfAPointWithAttachmentsGrowWithThePixelFactor) {
  // The farthest drawn pixel from the point, in a 120 x 120 view centred on it.
  auto Radio = [](int factor) {
    vista_prueba::LienzoMapa v(120, 120, 450000, 4600000, 1.0f);
    v.fontScale = factor;
    TPuntVol p;
    p.coord = vista_prueba::Utm(450000, 4600000);
    p.contenedor = new TContenedor(&p);
    TTElementoGPS_Sels sels;
    sels.flags = 1;
    p.Pinta_Elemento(v, nullptr, &sels);
    // Distance is the larger of the horizontal and vertical offsets from the centre (60, 60), over
    // pixels that are not white: a ring pixel at (76, 60) gives 16.
    int r = 0;
    for (int y = 0; y < 120; y++)
      for (int x = 0; x < 120; x++)
        if (v(x, y) != 0xFFFFFF) r = std::max(r, std::max(std::abs(x - 60), std::abs(y - 60)));
    return r;
  };
  const int uno = Radio(1), dos = Radio(2);
  EXPECT_NEAR(uno, 16, 1);
  // The slack of 4 allows for rounding when the rings are scaled: a radius of 16 must become 28 to
  // 36, still well inside the 60 pixels available.
  EXPECT_NEAR(dos, 2 * uno, 4);
}
