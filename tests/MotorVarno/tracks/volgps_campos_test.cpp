/*
 * Exercises the numbered fields of a track as a caller sees them: reading them as text and number,
 * editing them, asking which can be edited, and filtering tracks by category. The helpers at the
 * top build small tracks with hand-computable values and send reads and edits through the same two
 * global-field methods. RecalculateTodo runs after the points are placed, because distances, climb
 * and the like are derived from them. The mode and several settings are global state, so tests fix
 * the ones they depend on before asking a track anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/config/ajustes_campos.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/tracks/pistas_prueba.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/volgps.h"

using pistas_prueba::Pon_Punto;

namespace {
std::string Texto(TVolGPS& t, int campo, double* numero = nullptr) {
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  // The bool result is dropped here, so a test about a refused field has to call the method
  // itself, as the one for field 99999 does.
  t.Retorna_Val_Campo_Global2(campo, v, p);
  if (numero) *numero = v.numero;
  return v.texto.c_str();
}

double Numero(TVolGPS& t, int campo) {
  double n = 0;
  Texto(t, campo, &n);
  return n;
}

// Looked up through the language table, so the comparisons hold whatever language is set.
std::string SinDatos() { return Texto_Lengua("Vuelos", 20, "No data").c_str(); }

// A straight climb east: one point every 10 s, 100 m apart, 20 m up each step.
void Subida(TVolGPS& t, int n) {
  // Point 2, for example, lies 200 m east at altitude 1040, 20 s after the start.
  for (int i = 0; i < n; i++) Pon_Punto(t, 100 * i, 0, 1000 + 20 * i, 10 * i);
  t.RecalculateTodo();
}

// The error text is discarded; callers judge an edit by the returned bool and by the state of the
// track afterwards.
bool Edita(TVolGPS& t, int campo, double numero, const char* texto = "") {
  TValCampo v(numero, texto);
  DString error;
  return t.Modifica_Campo_Global2(campo, v, error);
}

// Restores the settings a test changes.
struct Ajustes {
  // The initialisers copy the settings at construction, so an Ajustes has to be declared before
  // the first change. The destructor puts them back even when a failed ASSERT leaves the test
  // early.
  int actividad = Config.tracks.Filtro_Categoria_Actividad.Get();
  int dificultad = Config.tracks.Filtro_Categoria_Dificultad.Get();
  int idioma = Config.tracks.Filtro_Categoria_Idioma.Get();
  int num_idioma = Config.general.num_idioma.Get();
  int colorear = Config.campos.Campos_Colorear.Get();
  ~Ajustes() {
    Config.tracks.Filtro_Categoria_Actividad = actividad;
    Config.tracks.Filtro_Categoria_Dificultad = dificultad;
    Config.tracks.Filtro_Categoria_Idioma = idioma;
    Config.general.num_idioma = num_idioma;
    Config.campos.Campos_Colorear = colorear;
  }
};
}  // namespace

TEST(TVolGPS_Campos, OnePointAnswersNoDataWhereTwoAreNeeded) {
  Modos modos(false, false);
  TVolGPS uno(nullptr), dos(nullptr);
  Pon_Punto(uno, 0, 0, 1000, 0);
  uno.RecalculateTodo();
  Subida(dos, 2);
  // Each field is asked of both tracks: the answer from two points shows that "no data" comes from
  // the missing second point and not from a field that never answers.
  for (int campo : {107, 122, 165, 200, 208, 209, 214}) {
    EXPECT_EQ(Texto(uno, campo), SinDatos()) << campo;
    EXPECT_NE(Texto(dos, campo), SinDatos()) << campo;
  }
  // Two points 100 m apart, 20 m up in 10 s.
  EXPECT_NEAR(Numero(dos, 107), 100, 0.5);
  EXPECT_NEAR(Numero(dos, 122), 20, 1e-6);
  EXPECT_NEAR(Numero(dos, 165), 10, 0.05);
  // 20 m in 10 s gives 2 m/s, and below, 20 m up over 100 m along gives a slope of 0.2.
  EXPECT_NEAR(Numero(dos, 200), 2, 1e-6);
  EXPECT_NEAR(Numero(dos, 214), 0.2, 0.002);
  // An empty track answers the take-off altitude with no data, and no point field at all.
  TVolGPS vacio(nullptr);
  EXPECT_EQ(Texto(vacio, 137), SinDatos());
  TValCampo v;
  TParamsRetValCampo p;
  EXPECT_FALSE(vacio.Retorna_Val_Campo_Punto(3, 0, v, p));
  EXPECT_FALSE(vacio.Retorna_Val_Campo_Global2(99999, v, p));
}

TEST(TVolGPS_Campos, TwoSegmentsLockWidthColourAndMetres) {
  Modos modos(false, false);
  TVolGPS t(nullptr);
  for (int i = 0; i < 8; i++) Pon_Punto(t, 100 * i, 0, 1000, 10 * i);
  t.RecalculateTodo();
  for (int campo : {160, 169, 172}) EXPECT_TRUE(t.Campo_Global_Editable(campo)) << campo;
  // Setting 7 while there is one segment gives the refused edits below a known value to leave
  // untouched.
  EXPECT_TRUE(Edita(t, 160, 7));
  EXPECT_EQ(Numero(t, 160), 7);

  t.Crea_Nuevo_Tramo(3);
  ASSERT_EQ(t.Numero_Tramos(), 2);
  const std::string automatico = Texto_Lengua("Menu", 337, "Automatic").c_str();
  for (int campo : {160, 169, 172}) {
    EXPECT_EQ(Texto(t, campo), automatico) << campo;
    EXPECT_FALSE(t.Campo_Global_Editable(campo)) << campo;
  }
  EXPECT_FALSE(Edita(t, 160, 9));
  EXPECT_FALSE(Edita(t, 172, 30));
  EXPECT_EQ(t.ancho_linea, 7);
  // Still negative, so the refused 30 was not stored as a width in metres.
  EXPECT_LT(t.ancho_metros, 0);
}

TEST(TVolGPS_Campos, StoredVarioCountsOnlyFromOneMetrePerSecond) {
  Modos modos(false, false);
  TVolGPS t(nullptr);
  Subida(t, 6);
  const double derivado = t.vario_max;
  // The derived climb must differ from the ignored values 0.4 and 0.99, or those rows could not
  // tell which of the two was returned.
  ASSERT_GT(derivado, 1);
  struct Caso {
    float guardado;
    double esperado;
  } casos[] = {{0.4f, derivado}, {0.99f, derivado}, {2.5f, 2.5}, {-3.0f, -3.0}, {12000, derivado}};
  // The size of the stored value decides, not its sign: -3 is returned as it stands, while 12000
  // is too large and falls back to the derived climb.
  for (const Caso& c : casos) {
    t.vario_max_guardado = c.guardado;
    EXPECT_NEAR(Numero(t, 104), c.esperado, 1e-6) << c.guardado;
  }
  // The line width keeps the last value read, whatever it was.
  t.ancho_linea = 150;
  EXPECT_EQ(Numero(t, 160), 150);
}

TEST(TVolGPS_Campos, CategoryFilter) {
  Ajustes ajustes;
  struct Caso {
    int tipo, filtro, valor;
    bool pasa;
  } casos[] = {
      {403, 3, 5, false},   // another activity
      {403, 3, 255, true},  // activity not set
      {403, 3, 3, true},
      {403, -1, 5, true},   // no filter
      {402, 2, 4, false},
      {402, 2, 2, true},
  };
  for (const Caso& c : casos) {
    // Only the filter of the row's own type is set; the other gets -1, so it cannot reject the
    // track and blur the result.
    Config.tracks.Filtro_Categoria_Actividad = c.tipo == 403 ? c.filtro : -1;
    Config.tracks.Filtro_Categoria_Dificultad = c.tipo == 402 ? c.filtro : -1;
    TVolGPS t(nullptr);
    TValCampo v(c.valor, "");
    DString error;
    ASSERT_TRUE(t.Modifica_Campo_Global2(c.tipo, v, error));
    // Checked on the category alone and on a track that received it through an edit; both must
    // agree.
    EXPECT_EQ(TCategoria(c.tipo, (uint8_t)c.valor).TrackFiltrado(), c.pasa) << c.tipo << " " << c.valor;
    EXPECT_EQ(t.TrackFiltrado(), c.pasa) << c.tipo << " " << c.valor;
  }
  // The language filter starts as the user's language, and keeps it.
  Config.tracks.Filtro_Categoria_Actividad = -1;
  Config.tracks.Filtro_Categoria_Dificultad = -1;
  Config.general.num_idioma = 1;
  Config.tracks.Filtro_Categoria_Idioma = -2;
  // This call also has an effect: it finds -2 and replaces it with the user's language, 1.
  // Language 0 is therefore rejected, and the setting read next is already 1.
  EXPECT_FALSE(TCategoria(401, 0).TrackFiltrado());
  EXPECT_EQ(Config.tracks.Filtro_Categoria_Idioma.Get(), 1);
  EXPECT_TRUE(TCategoria(401, 1).TrackFiltrado());
  EXPECT_TRUE(TCategoria(401).TrackFiltrado());
  // Descriptions outside the ranges.
  const std::string desconocido = Texto_Lengua("Layers", 18, "Unknown").c_str();
  for (int v : {0, 22}) {
    DString d;
    TCategoria(403, (uint8_t)v).Get_Descripcion(d);
    EXPECT_EQ(std::string(d.c_str()), desconocido) << v;
  }
}

TEST(TVolGPS_Campos, Edits) {
  Modos modos(false, false);
  Ajustes ajustes;
  Config.campos.Campos_Colorear = -1;
  TVolGPS t(nullptr);
  Subida(t, 3);
  struct Caso {
    int campo;
    double numero;
    const char* texto;
    bool acepta;
  } casos[] = {
      {101, 0, "Ana", true},
      {160, 100, "", true},
      {160, 1, "", true},
      {160, 0, "", false},    // the new width is checked, 1 to 100
      {160, 101, "", false},
      {175, 2, "", true},
      {178, 95, "", true},
      {403, 4, "", true},
      {103, 0, "2:00", true},
      {103, 0, "two", false},
      {112, 5000, "", false},  // no edit rule: refused, nothing changes
      {116, 3, "", false},
      {9999, 1, "", false},
  };
  for (const Caso& c : casos) {
    // Cleared for each row, since an earlier accepted edit would leave the track modified and hide
    // whether a refused one touched it.
    t.flags &= (uint8_t)~FLAG_ELEM_MODIFICADO;
    EXPECT_EQ(Edita(t, c.campo, c.numero, c.texto), c.acepta) << c.campo << " " << c.numero;
    EXPECT_EQ(t.Modificado(), c.acepta) << c.campo;
  }
  EXPECT_EQ(std::string(t.piloto.c_str()), "Ana");
  // The rows set 100, then 1; the refused 0 and 101 leave the 1 in place.
  EXPECT_EQ(t.ancho_linea, 1);
  EXPECT_EQ(t.estilo_linea, 2);
  EXPECT_EQ(t.masa, 95);
  EXPECT_EQ(Numero(t, 403), 4);
  EXPECT_TRUE(t.hora_local_propia);
  // "2:00" is 7200 s, and the refused "two" after it has not disturbed that.
  EXPECT_EQ(t.dif_hora_local.segs, 7200);

  // A width read above 100 can still be set back.
  t.ancho_linea = 150;
  EXPECT_TRUE(Edita(t, 160, 20));
  EXPECT_EQ(t.ancho_linea, 20);

  // The colour follows the colouring field while one is chosen.
  Config.campos.Campos_Colorear = 6;
  TColorIG antes = t.color_vol;
  EXPECT_FALSE(Edita(t, 169, 0x123456));
  EXPECT_EQ(t.color_vol.color, antes.color);
  Config.campos.Campos_Colorear = -1;
  EXPECT_TRUE(Edita(t, 169, 0x123456));
  EXPECT_EQ(t.color_vol.color, 0x123456u);

  // The departure time moves the whole track.
  const double t0 = t[0].tiempo.segs, t2 = t[2].tiempo.segs;
  TTempsLocal salida = t.Hora__Salida_Local();
  DString hora;
  // The hour wraps but the date stays. From 14 h the track moves 3600 s forward; from 23 h it goes
  // to 0 h of the same day, 23 hours or 82800 s back, hence the absolute value below.
  salida.hora = (salida.hora + 1) % 24;
  salida.A_str_Hora(hora, true, true, true, false);
  EXPECT_TRUE(Edita(t, 110, 0, hora.c_str()));
  const double d = t[0].tiempo.segs - t0;
  EXPECT_NEAR(std::fabs(d), salida.hora == 0 ? 82800 : 3600, 1e-3);
  // The last point must shift by the same amount as the first, so the steps between points
  // survive.
  EXPECT_NEAR(t[2].tiempo.segs - t2, d, 1e-3);
}

TEST(TVolGPS_Campos, FlightWithoutTrackEditsItsValues) {
  Modos modos(false, false);
  TVolGPS t(nullptr);
  Subida(t, 2);
  EXPECT_FALSE(t.Campo_Global_Editable(138));
  EXPECT_FALSE(Edita(t, 138, 1500));
  t.vuelo_sin_track = true;
  for (int campo : {104, 105, 107, 108, 109, 110, 119, 121, 137, 138})
    EXPECT_TRUE(t.Campo_Global_Editable(campo)) << campo;
  EXPECT_TRUE(Edita(t, 138, 1500));
  // The landing altitude is written to the last of the two points.
  EXPECT_NEAR(t[1].Altura(), 1500, 1e-3);
  EXPECT_TRUE(Edita(t, 108, 0, "1:30"));
  // A duration of 1:30 becomes 5400 s between the two points.
  EXPECT_NEAR(t[1].tiempo.segs - t[0].tiempo.segs, 5400, 1e-3);
  EXPECT_TRUE(Edita(t, 119, 0, "2100"));  // the text gives the number
  EXPECT_EQ(t.altura_max_guardada, 2100);
  EXPECT_FALSE(Edita(t, 112, 7));
}

TEST(TVolGPS_Campos, EditableFields) {
  Modos modos(true, false);
  TVolGPS t(nullptr);
  Subida(t, 3);
  struct Caso {
    int campo;
    bool editable;
  } casos[] = {{101, true}, {113, true}, {184, true}, {2708, true}, {401, true},
               {109, false}, {110, false},  // air mode, a flight with a track
               {112, false}, {188, false}, {197, false}, {221, false}, {104, false}};
  for (const Caso& c : casos) EXPECT_EQ(t.Campo_Global_Editable(c.campo), c.editable) << c.campo;
  Modos tierra(false, false);
  // Same track, other mode: field 109 was refused above and is accepted here, so the mode alone
  // decides it.
  EXPECT_TRUE(t.Campo_Global_Editable(109));
}

TEST(TVolGPS_Campos, PointFieldsAndInfoText) {
  Modos modos(false, false);
  TVolGPS t(nullptr);
  Subida(t, 4);
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  ASSERT_TRUE(t.Retorna_Val_Campo_Punto(15, 99, v, p));  // clamped to the last point
  EXPECT_EQ(v.numero, 3);
  ASSERT_TRUE(t.Retorna_Val_Campo_Punto(30, 2, v, p));
  // The step that leads into the point, not the one that leaves it.
  EXPECT_NEAR(v.numero, t[2].distancia - t[1].distancia, 1e-6);
  ASSERT_TRUE(t.Retorna_Val_Campo_Punto(6, 1, v, p));
  EXPECT_NEAR(v.numero, 1020, 1e-6);
  ASSERT_TRUE(t.Retorna_Val_Campo_Punto(112, 1, v, p));  // the track's own answer
  EXPECT_NEAR(v.numero, t.distancia_total, 1e-6);

  double minimo = 0, maximo = 0;
  // The range starts at point 1 and the -1 runs it to the last point, so the point numbers go from
  // 1 to 3 and point 0 is left out.
  ASSERT_TRUE(t.Retorna_Extremos_Campo(15, minimo, maximo, true, 1, -1));
  EXPECT_EQ(minimo, 1);
  EXPECT_EQ(maximo, 3);

  // Field 78 only with a reference point other than the point itself.
  TCampos campos;
  campos << "15,78";
  DString texto;
  // A line break appears only between two written fields. With point 2 as its own reference, field
  // 78 is left out and there is no break; with point 0 as reference both are written.
  t.Genera_String_Info_Campos(campos, 2, texto, 2);
  EXPECT_EQ(std::string(texto.c_str()).find("\r\n"), std::string::npos) << texto.c_str();
  texto = "";
  t.Genera_String_Info_Campos(campos, 2, texto, 0);
  EXPECT_NE(std::string(texto.c_str()).find("\r\n"), std::string::npos) << texto.c_str();
}

TEST(TVolGPS_Campos, TaskDistanceIsThatOfTheDeclaredTask) {
  TVolGPS t(nullptr);
  Subida(t, 2);
  EXPECT_EQ(Numero(t, 143), 0);
  t.tarea = new TRuta(nullptr);
  TPuntoCoord a, b;
  // Longitude comes first, so the two points differ by 0.1 degree of latitude.
  a = TPuntoGrados(2.0, 41.0, 0);
  b = TPuntoGrados(2.0, 41.1, 0);
  t.tarea->Anyade_coord(a, "A");
  t.tarea->Anyade_coord(b, "B");
  EXPECT_NEAR(Numero(t, 143), t.tarea->Distancia_Total(), 1e-3);
  // An independent check on the size: 0.1 degree of latitude is about 11.1 km on a sphere or an
  // ellipsoid, and 50 m covers the difference.
  EXPECT_NEAR(Numero(t, 143), 11100, 50);
}
