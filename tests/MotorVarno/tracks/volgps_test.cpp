/*
 * Checks tracks that live in memory alone, with no map canvas and no track file: how a new track
 * gets its name, which fields can colour it, and how the track element handles its points,
 * segments, signature and extent. The naming and unloading tests write to the global Config and
 * put the defaults back, because later tests in the same program read the same settings. The
 * colouring test works on a dictionary of fields that is also shared. The element tests mostly
 * fill a track through Llena and Camino, apply one operation and then look at the points by index,
 * so many expected numbers follow from the path's step count.
 */
#include "MotorVarno/tracks/volgps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/tracks/volgps_menus.h"
#include "MotorVarno/visor/visor_fwd.h"

namespace {

// The naming settings of one case, put back to their defaults afterwards.
struct Nombrado {
  Nombrado(int naming, int formato, const char* id) {
    Config.tracks.Default_Naming_Track = naming;
    Config.tracks.DefaultTrackFormat = formato;
    Config.tracks.Default_IGC_Name = id;
  }
  // Goes back to the registered defaults, not to the values found on entry, so two of these
  // objects must not overlap: the end of the inner one would also undo the outer one's settings.
  ~Nombrado() {
    Config.SetValorDefault("Tracks", "Default_Naming_Track");
    Config.SetValorDefault("Tracks", "DefaultTrackFormat");
    Config.SetValorDefault("Tracks", "Default_IGC_Name");
  }
};

// The track keeps this very object and not a copy, as the parent check through p shows, so the
// point must come from new and is not deleted here. A failed ASSERT leaves only this helper; the
// calling test carries on.
void UnPunto(TVolGPS& t, const TTempsUTC& u) {
  auto* p = new TPuntVol(nullptr);
  p->tiempo = TTemps64_UTC(u.Segs1970());
  int i = t.Anyade_Punto(*p);
  ASSERT_EQ(i, t.NumeroPuntos() - 1);
  EXPECT_EQ(p->Padre(), &t);
}
}  // namespace

// The short name packs the date in single characters that go on into letters after 9. For
// 31-12-2019, flight 11 and id ABC: 9 for the year, C for month 12, V for day 31, then xABC, then
// B for 11, giving 9CVxABCB. An id of four characters such as xYYY goes in without a further x.
TEST(TVolGPS, NewNamesFollowTheNamingSettings) {
  TTempsUTC dic(2019, 12, 31, 10, 0, 0), mar(2021, 3, 5, 9, 30, 0);
  TTempsLocal local(mar);
  char largo[64];
  // Built from the local date, because this form of name follows local time; a fixed text would
  // fail on machines whose zone is on another day.
  std::snprintf(largo, sizeof largo, "%04d-%02d-%02d-KWZ-xYYY-02.TRK", local.anyo, local.mes,
                local.dia);
  struct Case {
    int naming, formato;
    const char* id;
    TTempsUTC inicio;
    int n;
    const char *gps, *firma, *sufijo;
    std::string nombre;
  } cases[] = {
      {2, 1, "ABC", dic, 11, "", "", nullptr, "9CVxABCB.TRK"},
      {2, 1, "xYYY", mar, 1, "", "", nullptr, "135xYYY1.TRK"},
      {2, 2, "xYYY", mar, 1, "", "", "b", "135xYYY1-b.IGC"},
      {2, 0, "xYYY", mar, 1, "", "", nullptr, "135xYYY1"},
      {2, 1, "xYYY", mar, 1, "", "A RECORDER", nullptr, "135xYYY1.IGC"},
      {3, 1, "xYYY", mar, 2, "", "", nullptr, largo},
      {2, 1, "xYYY", mar, 1, "ACTIVE LOG", "", nullptr, "135xYYY1.TRK"},
      {2, 1, "xYYY", mar, 1, "Tour", "", nullptr, "Tour.TRK"},
      {5, 1, "xYYY", mar, 1, "Tour", "", "2", "Tour-2.TRK"},
  };
  // Format 1 adds .TRK, 2 adds .IGC and 0 nothing, but a foreign signature forces .IGC even with
  // format 1. The receiver's name replaces the generated one (Tour.TRK), except for ACTIVE LOG,
  // which is passed over. A suffix goes after a hyphen, before the extension.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    Nombrado ajustes(c.naming, c.formato, c.id);
    TVolGPS t(nullptr);
    EXPECT_EQ(t.flags & 0x01, 0);
    // The point has to be there before the name is made, since the date in the name comes from the
    // track's start.
    UnPunto(t, c.inicio);
    t.nombre_gps = c.gps;
    t.firma_ajena = c.firma;
    t.Set_Nombre_Nuevo(c.n, c.sufijo);
    EXPECT_EQ(t.nombre.c_str(), c.nombre);
    EXPECT_EQ(t.flags & 0x01, 0x01);
  }
}

// Without an IGC naming the name counts the new tracks of the run and shows the departure.
TEST(TVolGPS, GeneratedNamesCountTheNewTracks) {
  Nombrado ajustes(5, 1, "xYYY");
  TTempsUTC u(2002, 3, 23, 12, 45, 32);
  TTempsLocal l(u);
  std::vector<std::string> nombres;
  // Both tracks have the same start and the same number 1, so only a counter that outlives the
  // track can make the two names differ.
  for (int i = 0; i < 2; i++) {
    TVolGPS t(nullptr);
    UnPunto(t, u);
    t.Set_Nombre_Nuevo(1, nullptr);
    nombres.push_back(t.nombre.c_str());
  }
  char hora[16];
  std::snprintf(hora, sizeof hora, "_%02d%02d%02d_", l.hora, l.minuto, (int)l.segundos);
  for (const std::string& n : nombres) {
    EXPECT_EQ(n.rfind("Track", 0), 0u) << n;
    EXPECT_NE(n.find(hora), std::string::npos) << n;
    EXPECT_NE(n.find("23-03-2002.TRK"), std::string::npos) << n;
  }
  EXPECT_NE(nombres[0], nombres[1]);
}

TEST(TVolGPS, ColouringChoicesByModeWithTheNoneEntryFirst) {
  DiccionarioPrueba dic;
  // Type 33 brings this field into the list of choices, while the one registered next with type 2
  // must stay out.
  TEnumCampo pulso = RegistraCampo("TrkPnt:ColorTest", "Pulse|P", (TEnumTipoMagnitudes)43, 33);
  RegistraCampo("Wpt:ColorTest", "Other", (TEnumTipoMagnitudes)0, 2);
  struct Case {
    bool air, proto;
    std::vector<int> campos;
  } cases[] = {
      {false, false, {-1, 6, 3, 10, 11, 60, 35, 2, 13, 43, 44, 56, 94}},
      {true, false, {-1, 6, 3, 10, 4, 12, 36, 8, 9, 11, 31, 32, 33, 35, 2, 13, 43, 44, 56, 94}},
      {true, true,
       {-1, 6, 3, 10, 4, 12, 36, 8, 9, 11, 27, 31, 32, 33, 60, 38, 35, 2, 13, 43, 44, 56, 94}},
  };
  for (const Case& c : cases) {
    Modos m(c.air, c.proto);
    VectorP<TValCampo> l{30, 10, true};
    Anyade_Campos_ColorVariable(l);
    std::vector<int> campos;
    for (int i = 0; i < l.Numero(); i++) campos.push_back((int)l[i].numero);
    std::vector<int> esperado = c.campos;
    // Fields of type 33 are expected after the fixed ones, in dictionary order. Reading them from
    // the dictionary keeps the test right when other fields of that type are registered too.
    for (int i = 0; i < CamposR->Numero(); i++)
      if ((*CamposR)[i].tipo == 33) esperado.push_back((*CamposR)[i].campo);
    EXPECT_EQ(campos, esperado);
    for (int i = 0; i < l.Numero(); i++) EXPECT_GT(l[i].texto.strlen(), 0) << campos[i];
    // Only the part of the registered name before the bar is shown: "Pulse|P" becomes "Pulse".
    for (int i = 0; i < l.Numero(); i++)
      if (campos[i] == pulso) EXPECT_STREQ(l[i].texto.c_str(), "Pulse");
    // The vertical speed is the variometer in the air.
    EXPECT_STREQ(l[3].texto.c_str(), c.air ? "Vario" : "Vertical speed");
  }
}

// ---------------------------------------------------------------- the track element

#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "tracks_prueba.h"

using namespace tracks_prueba;

TEST(TVolGPSElemento, ConstructionMemoryAndChildren) {
  TVolGPS v(nullptr);
  EXPECT_EQ(v.MemoriaUsada(), 1156);
  EXPECT_EQ(v.Tipo(), 0);
  EXPECT_FALSE(v.flags & FLAG_ELEM_GUARDAR_COMO);
  ASSERT_EQ(v.categorias.Numero(), 3);
  EXPECT_EQ(v.categorias[2].tipo, 403);
  EXPECT_EQ(v.categorias[2].valor, 255);
  EXPECT_EQ(v.ancho_linea, 2);
  EXPECT_TRUE(v.recalcular);
  EXPECT_EQ(v.aberracion.indice_nuevo, -1);

  // The path's numbers are steps, metres a step and seconds a step. Three steps give four points,
  // so valid indices run from 0 to 3 and index 4 below must give null.
  Llena(v, Camino(k2020, {{3, 10, 1}}));
  EXPECT_EQ(v.MemoriaUsada(), 1156 + 4 * v[0].MemoriaUsada());
  EXPECT_EQ(v.GetSubObjeto(2), &v[2]);
  EXPECT_EQ(v.GetSubObjeto(4), nullptr);
  EXPECT_EQ(v.CoordPtr(1), &v[1].coord);
  EXPECT_EQ(v.Indice_Subobjeto(&v[3]), 3);
  EXPECT_TRUE(v.Busca_Elemento_GPS(v[1]));
  TPuntVol suelto;
  EXPECT_FALSE(v.Busca_Elemento_GPS(suelto));
  // Without segments the children are the start and end waypoints; points when asked.
  VectorP<TElementoGPS> hijos(0, 10, false);  // a view
  EXPECT_EQ(v.ObtenHijos_Adv(hijos, nullptr), 2);
  EXPECT_EQ(hijos[0].Tipo(), TIPO_OBJ_BALIZA);
  TObtenHijosParams puntos;
  puntos.opcion[1] = true;
  VectorP<TElementoGPS> p(0, 10, false);
  EXPECT_EQ(v.ObtenHijos_Adv(p, &puntos), 4);
  EXPECT_TRUE(v.TieneHijos());

  TVolGPS copia(nullptr);
  v.piloto = "Ana";
  v.CamposExtra().Anyade(56, 3);
  ASSERT_TRUE(v.Clonate(TIPO_OBJ_TRACK, static_cast<TElementoGPS*>(&copia)));
  EXPECT_EQ(copia.NumeroPuntos(), 4);
  // Copied points must name the copy as their parent; one still pointing to v would be left with a
  // dangling pointer once v is gone.
  EXPECT_EQ(copia[1].Padre(), &copia);
  EXPECT_STREQ(copia.piloto.c_str(), "Ana");
  EXPECT_GE(copia.CamposExtra().Busca(56), 0);
  EXPECT_NEAR(copia.Distancia_Total(), v.Distancia_Total(), 1e-3);

  v.Vacia();
  EXPECT_EQ(v.NumeroPuntos(), 0);
}

TEST(TVolGPSElemento, DragAndSelection) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{2, 10, 1}}));
  TBaliza w;
  TVolGPS otro(nullptr);
  EXPECT_TRUE(v.Aceptas_Drag(w, true));
  EXPECT_TRUE(v.Aceptas_Drag(otro, true));
  EXPECT_FALSE(v.Aceptas_Drag(w, false));
  EXPECT_FALSE(v.Aceptas_Drag(v[0], true));
  v.flags |= FLAG_ELEM_SOLO_LECTURA;
  EXPECT_FALSE(v.Aceptas_Drag(w, true));
  // The track is read-only by now: that flag stops it from taking in dropped elements, but does
  // not change this answer.
  EXPECT_EQ(v.Dragable(2, 0), 2);
  EXPECT_EQ(v.Dragable(1, 7), 0);
  v[1].flags_punt.flags |= TFlagsPunt::SELECCIONADO;
  v.Deselecciona();
  EXPECT_FALSE(v[1].flags_punt.flags & TFlagsPunt::SELECCIONADO);
}

// Points added at their place in time: duplicates refused, later distances rebuilt, joined
// bits by the gap, the date flag.
// A track that goes drops the values beside all its points at once; the points of other
// tracks sharing its tables keep theirs, whether the going track holds most of a table or a
// few of its entries.
TEST(TVolGPSElemento, ATrackThatGoesLeavesTheValuesOfOtherPointsWhole) {
  // Speeds are base + i, with bases of a million and zero, so a value from the other track can't
  // pass for the right one. These whole numbers are below 2^24 and fit a float exactly.
  auto Llena_Valores = [](TVolGPS& t, int n, float base, bool en_linea) {
    if (en_linea) t.puntos.Num_Maximo(n, true);
    for (int i = 0; i < n; i++) {
      TPuntVol p(nullptr);
      p.velocidad = base + i;
      if (i % 100 == 0) p.Tramo().nombre = "tramo";
      t.Anyade_Punto_cp(p, -1, false);
    }
  };
  struct Caso {
    int va, queda;
    bool en_linea;  // the going track's points inline, or one by one
  } casos[] = {{3000, 3000, true}, {5, 20000, true}, {20000, 5, true}, {3000, 3000, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.va) + " " + std::to_string(c.queda));
    // On the heap, so that it can be destroyed while the other track and the loose point are still
    // alive.
    auto* va = new TVolGPS(nullptr);
    TVolGPS queda(nullptr);
    Llena_Valores(*va, c.va, 1e6f, c.en_linea);
    Llena_Valores(queda, c.queda, 0, true);
    TPuntVol suelto(nullptr);
    suelto.velocidad = 7;
    delete va;
    ASSERT_EQ(queda.NumeroPuntos(), c.queda);
    for (int i = 0; i < c.queda; i++) {
      ASSERT_FLOAT_EQ(queda[i].velocidad, (float)i) << i;
      if (i % 100 == 0) {
        ASSERT_NE(queda[i].tramo, nullptr) << i;
        EXPECT_STREQ(queda[i].tramo->nombre.c_str(), "tramo");
      }
    }
    EXPECT_FLOAT_EQ(suelto.velocidad, 7.0f);
  }
}

TEST(TVolGPSElemento, AddingPointsInTimeOrder) {
  TVolGPS v(nullptr);
  // Five points, 100 m and 100 s apart, at instants 0 to 400. The later insertions count on this:
  // 250 falls between points 2 and 3, and 410 comes after the last one.
  Llena(v, Camino(k2020, {{4, 100, 100}}));
  double antes = v.Distancia_Total_Hasta(4);

  TPuntVol dup(nullptr, v[2]);
  dup.coord.lat += 5;  // about 1 m away, same instant
  int n = v.NumeroPuntos();
  EXPECT_EQ(v.Anyade_Punto_Temps_cp(dup, 0), -1);
  EXPECT_EQ(v.NumeroPuntos(), n);

  // A point half-way in time but 1 km east: inserted, later distances grow.
  Punto medio{v[2].coord.Lat(), 2.02, 100, k2020 + 250};
  TPuntVol* p = Nuevo_Punto(medio);
  // Cleared first, so that a set bit after the insertion could only come from the insertion
  // itself.
  p->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  int i = v.Anyade_Punto_Temps(*p, 0);
  EXPECT_EQ(i, 3);
  EXPECT_FALSE(v[3].flags_punt.flags & TFlagsPunt::UNIDO);  // max gap 0: left as it was
  EXPECT_GT(v.Distancia_Total_Hasta(5), antes + 1000);
  // The old last point is now at index 5. Its running distance must equal the total, which shows
  // that the distances after the inserted point were rebuilt.
  EXPECT_NEAR(v.Distancia_Total_Hasta(5), v.Distancia_Total(), 1e-3);

  // A gap under the maximum joins the point.
  Punto tarde{v[5].coord.Lat() + 0.001, 2, 100, k2020 + 410};
  // The gap is 410 - 400 = 10 s, under the 60 allowed, so the point is joined to the one before.
  i = v.Anyade_Punto_Temps(*Nuevo_Punto(tarde), 60);
  EXPECT_EQ(i, 6);
  EXPECT_TRUE(v[6].flags_punt.flags & TFlagsPunt::UNIDO);

  TVolGPS viejo(nullptr);
  Llena(viejo, Camino(k1980, {{3, 10, 1}}));
  ASSERT_TRUE(viejo.sin_fecha);
  Punto p1985{40.1, 2, 0, k1980 + 100};
  viejo.Anyade_Punto_Temps(*Nuevo_Punto(p1985), 0);
  EXPECT_TRUE(viejo.sin_fecha);  // still before 1990
}

TEST(TVolGPSElemento, LastPointTakesWhatItLacks) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{1, 10, 1}}), false);
  // An altitude of -9000 and a bearing of 255 count as missing, and only such values are filled in
  // from the other point.
  v[1].SetAltura(-9000);
  v[1].flags_punt.rumbo = 255;
  TPuntVol otro(nullptr, v[1]);
  otro.SetAltura(250);
  otro.flags_punt.rumbo = 40;
  otro.tiempo.segs += 0.5;
  EXPECT_FALSE(v.Anyade_Datos_Ultimo_Punto(otro));  // another instant: only the altitude
  EXPECT_NEAR(v[1].Altura(), 250, 1e-3);
  EXPECT_EQ(v[1].flags_punt.rumbo, 255);
  // Half a second is exact in a double even at this size, so the subtraction gives back precisely
  // the same instant and the bearing is now taken as well.
  otro.tiempo.segs -= 0.5;
  EXPECT_TRUE(v.Anyade_Datos_Ultimo_Punto(otro));
  EXPECT_EQ(v[1].flags_punt.rumbo, 40);
}

// Attachments on nearly every point are dropped, but with a numbered warning.
TEST(TVolGPSElemento, ImplausibleAttachmentsGoWithAWarning) {
  struct Caso {
    int comentados;
    bool quedan;
  } casos[] = {{1000, true}, {1001, false}};
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    Llena(v, Camino(k2020, {{4999, 1, 1}}), false);
    // Every fourth point gets an attachment; with 1001 the last is at index 4000, inside the 5000
    // points. The limit lies between 1000, which are kept, and 1001, which are dropped.
    for (int i = 0; i < c.comentados; i++) v[i * 4].CreateContenedor();
    // The warning count runs on through the whole program, so only its increase is compared.
    int avisos = Numero_Avisos_Varnoxis();
    v.VerificaComentarios();
    EXPECT_EQ(v[0].contenedor != nullptr, c.quedan) << c.comentados;
    EXPECT_EQ(Numero_Avisos_Varnoxis() - avisos, c.quedan ? 0 : 1);
    if (!c.quedan) {
      EXPECT_EQ(Ultimo_Aviso_Codigo(), TVolGPS::AVISO_ADJUNTOS_BORRADOS);
      EXPECT_NE(std::string(Ultimo_Aviso_Texto().c_str()).find("1001"), std::string::npos);
    }
  }
}

TEST(TVolGPSElemento, HeaderOfTheFirstSegmentAndSignature) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{3, 10, 1}}));
  v.color_vol = 0x123456;
  v.ancho_linea = 5;
  v.SetHdrTramo0();
  ASSERT_NE(v[0].tramo, nullptr);
  EXPECT_EQ((uint32_t)v[0].tramo->color, 0x123456u);
  // Overwritten so that the values checked below can only come from the first segment, which is
  // dropped once it has been read.
  v.color_vol = 0;
  v.ancho_linea = 2;
  v.LeeHdrTramo0();
  EXPECT_EQ(v[0].tramo, nullptr);
  EXPECT_EQ((uint32_t)v.color_vol, 0x123456u);
  EXPECT_EQ(v.ancho_linea, 5);

  v.Set_Datos_GPS("Logger", "2.1", "SN9", "", "XYZ");
  EXPECT_STREQ(v.modelo_gps.c_str(), "Logger  2.1");
  EXPECT_STREQ(v.id_logger.c_str(), "XYZ");

  struct Caso {
    const char* firma;
    bool propia;
    int tipo;
  } casos[] = {{"", false, 0}, {"GAA23DE96ABCDEF", true, 1}, {"GXYZ123", false, 2}};
  for (const Caso& c : casos) {
    v.texto_firma = c.firma;
    v.vuelo_firmado = c.firma[0] != 0;
    v.firma_propia = c.propia;
    EXPECT_EQ(v.Tipo_Firma(), c.tipo) << c.firma;
  }
  // Relies on the last case of the loop, which leaves the track with a foreign signature; a case
  // added after it would change what is tested here.
  v.SetPiloto("Ana");  // a flight signed by another party loses its signature
  EXPECT_EQ(v.Tipo_Firma(), 0);
  v.texto_firma = "GAA23DE96ABCDEF";
  v.vuelo_firmado = v.firma_propia = true;
  v.SetPiloto("Bea");  // ours is re-armed
  EXPECT_EQ(v.Tipo_Firma(), 1);
  EXPECT_STREQ(v.texto_firma.c_str(), "G___");
  EXPECT_TRUE(v.Cancela_Firma(2));
  EXPECT_EQ(v.Tipo_Firma(), 0);
}

TEST(TVolGPSElemento, ExtentAndNearPoints) {
  TVolGPS v(nullptr);
  Llena(v, Camino(k2020, {{10, 100, 10}}));
  TRectCoord r;
  EXPECT_TRUE(v.Incre_Extremos(r));
  EXPECT_GT(r.Tamanyo(), 900);
  TPuntoCoord cerca = v[4].coord;
  // Five units of latitude are about 1 m, so 100 of longitude are at most some 20 m: within the
  // reach of 50 but not of 1.
  cerca.lon += 100;
  EXPECT_EQ(v.Localiza_Punto(0, cerca, 50, 0), 4);
  EXPECT_EQ(v.Localiza_Punto(0, cerca, 1, 0), -1);
  EXPECT_EQ(v.Localiza_Punto(0, v[0].coord, 150, 1), 0);  // mode 1: the first one close enough
  TBaliza w;
  w.posicion = v[7].coord;
  EXPECT_EQ(v.BalizaAsociable(w), 7);
  TPuntoCoord p;
  // Only the flag goes and the coordinates stay, so the search must skip the point because of its
  // flag and answer with point 1.
  v[0].flags_punt.flags &= (uint16_t)~TFlagsPunt::VALIDO;
  ASSERT_TRUE(v.Primer_Punto_ValidoXY(p));
  EXPECT_EQ(p, v[1].coord);
}

TEST(TVolGPSElemento, UnloadWithoutAnOwnerStaysVisible) {
  Config.tracks.AppendPreviousTrackTime = 30;
  TVolGPS v(nullptr);
  v.track_vivo = true;
  // Hidden beforehand, so that the visible flag found afterwards must have been set by UnLoad. The
  // call also turns the stored 30 into -30.
  v.flags &= (uint8_t)~FLAG_ELEM_VISIBLE;
  EXPECT_FALSE(v.UnLoad());
  EXPECT_TRUE(v.flags & FLAG_ELEM_VISIBLE);
  EXPECT_EQ(Config.tracks.AppendPreviousTrackTime.Get(), -30);
  Config.SetValorDefault("Tracks", "AppendPreviousTrackTime");
}
