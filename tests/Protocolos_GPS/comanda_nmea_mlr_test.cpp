// The MLR logger sentences: packed waypoints, track points in GPWPL form, routes of five
// names per message and map vertices.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "Protocolos_GPS/comanda_nmea.h"

namespace {

// Drives the MLR readers and writers of TComandaNMEA through sentence text. On the way in, Lee
// splits a line into words and a Lee_..._MLR call turns those words into an object. On the way
// out, Anyade_Campo puts the address first, a Pon_..._MLR call appends the fields and
// Forma_Str_Enviar frames the result. Malformed text is reported by a thrown TErrorPr, which the
// error test catches and compares.
std::string Enviar(TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  return s.c_str();
}

// ASSERT_TRUE leaves this helper only, not the test that called it, and it needs a function
// returning void.
void Lee(TComandaNMEA& c, const std::string& linea) {
  DString l(linea.c_str());
  TErrorPr e;
  ASSERT_TRUE(c.Lee(l, e)) << e.mensaje.c_str();
}

// What a reader throws, "" when it throws nothing.
template <class F>
TErrorPr Lanza(F f) {
  // Only a TErrorPr is caught; another kind of exception goes through and fails the test.
  try {
    f();
  } catch (const TErrorPr& e) {
    return e;
  }
  return TErrorPr();
}

}  // namespace

TEST(ComandaNMEAMLR, WaypointPackedInTheLastWord) {
  TComandaNMEA c;
  // Word 5 is split by position: the name in 0-5, the icon character at 6, the description from 7
  // on. The last three characters are not part of the description, so DESCR--- gives DESCR.
  Lee(c, "$GPWPL,4807.038,N,01131.000,W,WPT01 5DESCR---");
  TBaliza w;
  c.Lee_Baliza_MLR(w, 0);
  EXPECT_STREQ(w.Nombre(), "WPT01");
  EXPECT_EQ(w.simbolo, '5');
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_SIMBOLO), GarminIcons.Busca_StrIconMLR('5'));
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_DESCRIPCION), "DESCR");
  // Degrees and minutes: 48 + 7.038/60 = 48.1173, and 11 + 31/60 = 11.5166667, negative for W.
  EXPECT_NEAR(w.posicion.Lat(), 48.1173, 1e-6);
  EXPECT_NEAR(w.posicion.Lon(), -11.5166667, 1e-6);

  // Written back: the name padded to six, the icon character, the description.
  TComandaNMEA s;
  s.Anyade_Campo("GPWPL");
  s.Pon_Baliza_MLR(w);
  const std::string t = Enviar(s);
  // rfind with start 0 is a prefix test; it leaves the checksum digits after the asterisk open.
  EXPECT_EQ(t.rfind("$GPWPL,4807.038,N,01131.000,W,WPT01 5DESCR*", 0), 0u) << t;
  // A long name is cut to six; a comma in a text would split the field.
  w.SetSubString(TBaliza::TXT_NOMBRE, "mountain top");
  w.SetSubString(TBaliza::TXT_DESCRIPCION, "a,b");
  TComandaNMEA s2;
  s2.Anyade_Campo("GPWPL");
  s2.Pon_Baliza_MLR(w);
  Lee(c, Enviar(s2));
  EXPECT_TRUE(c.checksum_ok);
  // The name is upper-cased and fills all six places, so no blank is left before the icon; the
  // description keeps its case and its comma becomes a blank.
  EXPECT_STREQ(c.Palabra(5), "MOUNTA5a b");
}

TEST(ComandaNMEAMLR, TrackPointsCarryNumberSegmentAltitudeAndTime) {
  //                                          2-5 7   9-14  16-21  23-28
  const std::string sigue = "$GPWPL,4130.000,N,00215.000,E,TP0012 A 001234 123456 050309";
  TComandaNMEA c;
  Lee(c, sigue);
  TPuntVol p;
  p.flags_punt.flags = 0;
  int numero = -1;
  c.Lee_Punt_Track_MLR(p, numero);
  EXPECT_EQ(numero, 12);
  EXPECT_TRUE(p.flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_FLOAT_EQ(p.Altura(), 1234);
  // The date is day, month, year: 050309 is 5 March 2009, and 123456 is 12:34:56.
  EXPECT_DOUBLE_EQ(p.tiempo.segs, TTemps(2009, 3, 5, 12, 34, 56).Segs1970());
  EXPECT_NEAR(p.coord.Lat(), 41.5, 1e-6);

  // Any other character at 7 starts a new segment.
  Lee(c, "$GPWPL,4130.000,N,00215.000,E,TP0013 B 000010 000000 010100");
  // p still has UNIDO set from the first sentence, so the check below also shows that the reader
  // clears the bit.
  c.Lee_Punt_Track_MLR(p, numero);
  EXPECT_EQ(numero, 13);
  EXPECT_FALSE(p.flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_DOUBLE_EQ(p.tiempo.segs, TTemps(2000, 1, 1).Segs1970());
}

TEST(ComandaNMEAMLR, ReaderErrors) {
  struct Case {
    const char* linea;
    int lector;  // 0 waypoint, 1 track point, 2 route
    const char* error;
    bool recuperable;
  };
  // Errors in the text itself are recoverable. A well-formed route naming an unknown waypoint is
  // not. In the row with A, B and C the last two are unknown as well, so its message shows that
  // the words are counted before the names are looked up.
  const Case cases[] = {
      {"$GPWPL,4807.038,N,01131.000,W", 0, "NMEA-MLR: Error en el mensaje WPL", true},
      {"$GPWPL,4807,N,01131.000,W,WPT01 5DESCR", 0, "NMEA-MLR: Position syntax Error", true},
      {"$GPWPL,4807.038,N,01131.000,W,WPT01 5DE", 0,
       "NMEA-MLR: Error en el mensaje WPL: ultima palabra corta", true},
      {"$GPWPL,4807.038,N,01131.000,W", 1, "NMEA-MLR: Error en el mensaje NMEA WPWPL", true},
      {"$GPWPL,48x7.038,N,01131.000,W,TP0012 A 001234", 1, "NMEA-MLR:Position syntax Error", true},
      {"$GPWPL,4807.038,N,01131.000,W,TP0012 A", 1,
       "NMEA-MLR:Error en el mensaje WPL: ultima palabra corta", true},
      {"$GPRTE,1,1,C,01,A,B,C", 2, "NMEA-MLR: Error en el mensaje GPRTE", true},
      {"$GPRTE,1,1,C,01,A,NADA,,,", 2, "NMEA-MLR: Baliza de ruta no encontrada", false},
  };
  TBalizas balizas(nullptr);
  TBaliza* a = new TBaliza(&balizas);
  a->SetSubString(TBaliza::TXT_NOMBRE, "A");
  balizas.Anyade(*a);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.linea);
    TComandaNMEA c;
    Lee(c, k.linea);
    // Each case runs a single reader on fresh objects, so nothing read by one case reaches the
    // next.
    TErrorPr e = Lanza([&] {
      TBaliza w;
      TPuntVol p;
      TRuta r(nullptr);
      int n = 0, total = 0;
      if (k.lector == 0) c.Lee_Baliza_MLR(w, 0);
      if (k.lector == 1) c.Lee_Punt_Track_MLR(p, n);
      if (k.lector == 2) c.Lee_Ruta_MLR(r, balizas, total, n);
    });
    EXPECT_STREQ(e.mensaje.c_str(), k.error);
    EXPECT_EQ(e.recuperable, k.recuperable);
    // A recoverable error carries the sentence without its $, hence the + 1; the other kind
    // carries no text.
    EXPECT_STREQ(e.datos.c_str(), k.recuperable ? k.linea + 1 : "");
  }
}

TEST(ComandaNMEAMLR, RouteOfTwelveTakesThreeMessages) {
  TBalizas balizas(nullptr);
  TRuta r(nullptr);
  r.nombre = "RTE7";
  for (int i = 0; i < 12; i++) {
    char n[8];
    std::snprintf(n, sizeof n, "W%02d", i);
    TBaliza* w = new TBaliza(&balizas);
    w->SetSubString(TBaliza::TXT_NOMBRE, n);
    balizas.Anyade(*w);
    // The route gets its own copy of each waypoint: the writer takes the names from r, while the
    // reader below looks them up in balizas.
    TBaliza* c = new TBaliza(&r);
    *c = *w;
    r.Anyade(*c);
  }
  // Five names per message: twelve split as 5 + 5 + 2.
  ASSERT_EQ(TComandaNMEA::Mensajes_Ruta_MLR(r), 3);
  const char* esperados[] = {
      "$GPRTE,3,1,C,07,W00,W01,W02,W03,W04*",
      "$GPRTE,3,2,C,07,W05,W06,W07,W08,W09*",
      "$GPRTE,3,3,C,07,W10,W11*",
  };
  // One route collects the names of all three messages, so it must live outside the loop.
  TRuta leida(nullptr);
  for (int i = 0; i < 3; i++) {
    TComandaNMEA s;
    s.Anyade_Campo("GPRTE");
    // The message index counts from 0 here but from 1 in the sentence, so i = 0 writes 3,1.
    s.Pon_Ruta_MLR(r, 3, i);
    const std::string t = Enviar(s);
    EXPECT_EQ(t.rfind(esperados[i], 0), 0u) << t;
    // The last message has fewer than nine words: the reader asks for all five name fields.
    TComandaNMEA c;
    Lee(c, i < 2 ? t : "$GPRTE,3,3,C,07,W10,W11,,,");
    int total = 0, numero = 0;
    c.Lee_Ruta_MLR(leida, balizas, total, numero);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(numero, i + 1);
  }
  // The sentence carries just the number 07, so RTE7 comes back as RTE07.
  EXPECT_STREQ(leida.nombre.c_str(), "RTE07");
  // The three empty fields that pad the last message add no waypoints.
  ASSERT_EQ(leida.balizas.Numero(), 12);
  EXPECT_STREQ(leida.balizas[11].Nombre(), "W11");
}

TEST(ComandaNMEAMLR, MapVertices) {
  for (bool primero : {true, false}) {
    TComandaNMEA s;
    s.Anyade_Campo("GPWPL");
    TPuntoCoord p;
    // TPuntoGrados takes the longitude first: 2.25 is written as 00215.000 and 41.5 as 4130.000.
    p = TPuntoGrados(2.25, 41.5, 0);
    s.Pon_Punto_MapaMLR(p, primero);
    // The final letter marks the vertex: C for the first one, A for the others.
    EXPECT_EQ(Enviar(s).rfind(std::string("$GPWPL,4130.000,N,00215.000,E,EEEEEEF") +
                                  (primero ? "C*" : "A*"),
                              0),
              0u);
  }
}
