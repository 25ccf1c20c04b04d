#include "MotorVarno/tracks/punt_vol.h"

#include <gtest/gtest.h>

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/datos_extra_campos.h"

namespace {
bool g_aire = false;
bool Aire() { return g_aire; }

// The altitude mode and the mode of use, put back when the test ends.
struct Modos {
  Modos() { Enlaza_Modo_Uso_Aire(Aire); }
  ~Modos() {
    g_aire = false;
    Ajuste_Set_Int("Tracks", "Altitude_Mode_Baro_GPS_2", 2);
    Enlaza_Modo_Uso_Aire(nullptr);
  }
};

// A parent that counts the signatures its points cancel.
class Track : public TElementoGPS {
 public:
  Track() : TElementoGPS(TIPO_OBJ_TRACK, nullptr) {}
  bool Cancela_Firma(int) override {
    cancelaciones++;
    return true;
  }
  int cancelaciones = 0;
};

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
  p.coord.altura = -9999;
  ASSERT_TRUE(p.Retorna_Val_Campo_Global2(43, v, q));
  EXPECT_EQ(v.numero, -1000);
}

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
    p.altura_gps = c.gps;
    p.altura_baro = c.baro;
    EXPECT_EQ(p.Altura(), c.esperada) << c.gps << " " << c.baro << " " << c.modo << " " << c.aire;
  }
  TPuntVol p;
  p.SetAlturaGPSBaro(-9000, 250);
  EXPECT_EQ(p.coord.altura, 250);
  p.SetAlturaGPS(100);
  EXPECT_EQ(p.coord.altura, 100);
  p.SetAlturaBaro(7);
  EXPECT_EQ(p.coord.altura, 100);
}

TEST(TPuntVol, FieldWrites) {
  Track track;
  TPuntVol p(&track);
  const double dia = TTempsUTC(2002, 3, 23, 12, 45, 32).Segs1970();
  p.tiempo.segs = dia;
  EXPECT_TRUE(Escribe(p, 16, 359));
  EXPECT_EQ(p.flags_punt.rumbo, 179);
  EXPECT_TRUE(Escribe(p, 1, 0.5));  // an empty text and no date: nothing changes
  EXPECT_EQ(p.tiempo.segs, dia);
  // A date that does not read is refused and keeps the time.
  EXPECT_FALSE(Escribe(p, 1, 0, "not a date"));
  EXPECT_EQ(p.tiempo.segs, dia);
  EXPECT_TRUE(Escribe(p, 1, 0, "2010-07-04"));
  EXPECT_EQ(p.tiempo.segs, TTempsUTC(2010, 7, 4, 12, 45, 32).Segs1970());  // time of day kept
  EXPECT_TRUE(Escribe(p, 1, TTempsUTC(2001, 1, 2, 3, 4, 5).Segs1970()));
  EXPECT_EQ(p.tiempo.segs, TTempsUTC(2001, 1, 2, 12, 45, 32).Segs1970());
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
  EXPECT_EQ(track.cancelaciones, 8);
  EXPECT_TRUE(p.Campo_Global_Editable(1));
  EXPECT_FALSE(p.Campo_Global_Editable(3));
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
  a.Tramo().nombre = "tramo";
  a.Tramo().ancho_pixels = 3;
  a.Tramo().Set_Extension(TRectCoord());
  a.Tramo().Set_Extension(TRectCoord());  // the previous extent is freed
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
  EXPECT_NE(b.extra, a.extra);
  EXPECT_EQ(b.extra->Busca(10200), 0);

  TPuntVol c;
  c = b;
  EXPECT_EQ(c.Padre(), &otro_track);  // taken only by a point without one
  TPuntVol liso;
  c = liso;
  EXPECT_EQ(c.tramo, nullptr);
  EXPECT_EQ(c.extra, nullptr);
  TPuntVol d;
  EXPECT_TRUE(a.Clonate(TIPO_OBJ_PUNTO_TRACK, &d));
  EXPECT_FALSE(a.Clonate(TIPO_OBJ_BALIZA, &d));
}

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
  f.Set_Caracter_IGC('V');
  EXPECT_EQ(f.flags & 0x1F, 0x18);
  EXPECT_EQ(f.Pon_Caracter_IGC(0), 'V');
}
