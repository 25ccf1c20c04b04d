// The route of an online-contest claim file, read directly and through the route's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/graficas/datos_olc.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

// A claim line as the claim writer makes it, with its waypoint keys.
const char* const kClaim =
    "OLCvnolc=Jo%20Ann&na=Smith&geb=01%2E01%2E71&gty=Ozone&igcfn=flight&sta=Organya&region=&ft=7&"
    "gid=EC%2DXYZ&ind=100&flugzeug=1&klasse=3&t0=10%3A00%3A00&s0=10%3A05%3A00&"
    "w0bh=N&w0bg=41&w0bm=30&w0bmd=000&w0lh=W&w0lg=2&w0lm=10&w0lmd=000&"
    "w1bh=S&w1bg=33&w1bm=45&w1bmd=500&w1lh=E&w1lg=151&w1lm=12&w1lmd=250&"
    "w2bh=N&w2bg=0&w2bm=00&w2bmd=600&w2lh=E&w2lg=9&w2lm=59&w2lmd=999&"
    "s4=12%3A00%3A00&&ligcfn=%2Fhome%2Fjo%2Fflight%2Eigc\r\n"
    "AXXX001 flight follows\r\n";

// The reader is reached through a process-wide hook: with lee_olc null, LeeEx has to fail with an
// error text, and with the claim reader bound the same file loads. The hook is put back to null
// afterwards so that other tests start without it.
TEST(DatosOLC, ClaimRouteReadThroughTheRouteReader) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("claim.olc"), kClaim);
  TStringNomFitx fichero(dir.file("claim.olc").c_str());
  TRuta r(nullptr);
  DString error;
  Enlaces_Formatos().lee_olc = nullptr;
  EXPECT_FALSE(r.LeeEx(fichero, error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
  Enlaces_Formatos().lee_olc = Lee_Ruta_OLC_Enlace;
  ASSERT_TRUE(r.LeeEx(fichero, error, nullptr, false, nullptr)) << error.c_str();
  Enlaces_Formatos().lee_olc = nullptr;
  // Degrees come from the bg and lg keys, whole minutes from bm and lm, thousandths of a minute
  // from bmd and lmd. So w1 is 33 degrees 45.500 minutes south, or -33.7583, and w2 is 0 degrees
  // 00.600 minutes north, or 0.01.
  const double esperado[3][2] = {{41.5, -(2 + 10 / 60.0)},
                                 {-(33 + 45.5 / 60), 151 + 12.25 / 60},
                                 {0.6 / 60, 9 + 59.999 / 60}};
  // The doubled "&&" and the text line after the claim must add no waypoint. An assertion, because
  // the loop indexes three entries.
  ASSERT_EQ(r.Numero(), 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(r[i].posicion.Lat(), esperado[i][0], 1e-6) << i;
    EXPECT_NEAR(r[i].posicion.Lon(), esperado[i][1], 1e-6) << i;
  }
}

TEST(DatosOLC, MissingFileAndClaimWithoutWaypoints) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TRuta r(nullptr);
  TDatosOLC olc;
  // The claim only points at the route, which is declared first and therefore outlives it.
  olc.Ruta = &r;
  DString error;
  EXPECT_FALSE(olc.Lee_OLC(TStringNomFitx(dir.file("none.olc").c_str()), error));
  // A file that cannot be read is named in the claim's own Descripcion.
  EXPECT_NE(std::string(olc.Descripcion.c_str()).find(dir.file("none.olc")), std::string::npos);
  // Keys that begin like a waypoint but carry no number, and a pair with no key at all, are passed
  // over: the read succeeds with an empty route.
  varno_test::WriteFile(dir.file("empty.olc"), "na=Smith&w=&wx=1&=3&\r\n");
  EXPECT_TRUE(olc.Lee_OLC(TStringNomFitx(dir.file("empty.olc").c_str()), error));
  EXPECT_EQ(r.Numero(), 0);
  // Positions off the globe are damage: only the sound waypoint is taken.
  varno_test::WriteFile(dir.file("off.olc"),
                        "w0bg=99&w0lg=1&w1bg=10&w1lg=200&w2bh=S&w2bg=10&w2lh=W&w2lg=20\r\n");
  EXPECT_TRUE(olc.Lee_OLC(TStringNomFitx(dir.file("off.olc").c_str()), error));
  // Latitude 99 rules out w0 and longitude 200 rules out w1. The remaining w2 moves up to index 0,
  // and its absent minute keys count as zero.
  ASSERT_EQ(r.Numero(), 1);
  EXPECT_NEAR(r[0].posicion.Lat(), -10, 1e-6);
  EXPECT_NEAR(r[0].posicion.Lon(), -20, 1e-6);
}

TPuntoCoord Punto_OLC(double lat, double lon) { return coords_prueba::Lat_Lon(lat, lon); }

// Also used for longitudes, which is right only near the equator. The shapes here reach about 29
// km north, or 0.26 degrees, where the error is negligible.
const double kKm = 1 / 111.19492664455873;  // degrees of a great circle per km on the 6371 km sphere

// A triangle route at the equator: start, three turn points, finish; the finish lies gap
// metres north of the start (the nearest 32-bit position at or above/below it).
void Triangulo(TRuta& r, const double tp[3][2], double gap, bool por_encima) {
  r.Vacia();
  // The start coincides with the first turn point, so the route has five points but only three
  // distinct corners.
  const TPuntoCoord inicio = Punto_OLC(tp[0][0] * kKm, tp[0][1] * kKm);
  r.Anyade_coord(inicio, "S");
  for (int i = 0; i < 3; i++) r.Anyade_coord(Punto_OLC(tp[i][0] * kKm, tp[i][1] * kKm), "T");
  TPuntoCoord fin = inicio;
  if (gap > 0) {
    // Encoding may round the finish to either side of the wanted gap. Stepping the encoded
    // latitude one unit at a time settles it at or just under the gap, and with por_encima just
    // over it, so that 3000 and 3000.1 m fall on the intended sides of a limit.
    fin.lat = TPuntoCoord::Codifica(inicio.Lat() + gap / 1000 * kKm);
    while (Distancia(inicio, fin, DIST_CIRCULO_MAXIMO) > gap) fin.lat--;
    if (por_encima)
      while (Distancia(inicio, fin, DIST_CIRCULO_MAXIMO) <= gap) fin.lat++;
  }
  r.Anyade_coord(fin, "F");
}

TEST(DatosOLC, ScoresTrianglesByKindClaimAndGap) {
  Carga_Tabla_Datums();
  // Legs 30, 30 and 15 km (15 is under 0.28 of 75), and a 100 km equilateral triangle.
  const double estrecho[3][2] = {{0, 0}, {7.5, std::sqrt(900 - 56.25)}, {15, 0}};
  // Each side is 33.3 km, a third of the perimeter, so the triangle passes the 28% rule that the
  // narrow one fails with 15 / 75 = 20%.
  const double ancho[3][2] = {{0, 0}, {0, 100.0 / 3}, {50.0 / 3 * std::sqrt(3.0), 50.0 / 3}};
  // The scores are in km with the factor applied. Claim kind 0 subtracts the gap: 15 km leaves 85
  // * 1.75 = 148.75 for a flat triangle, and 1 km leaves 99 * 2.0 = 198 for a FAI one. Claim kind
  // 2 subtracts nothing, pays 1.2, and closes up to 3000 m.
  const struct {
    const char* caso;
    const double (*tp)[2];
    double gap;
    bool por_encima;
    int tipo, reclamacion;
    double circuito_km, puntos_km;  // puntos_km < 0: none expected, a notice instead
    bool no_cerrado;
  } casos[] = {
      {"30/30/15 FAI", estrecho, 0, false, OLC_TRIANGULO_FAI, 0, 0, -1, false},
      {"30/30/15 flat", estrecho, 0, false, OLC_TRIANGULO, 0, 75, 75 * 1.75, false},
      {"100 km, 3000 m gap", ancho, 3000, false, OLC_TRIANGULO, 2, 100, 100 * 1.2, false},
      {"100 km, 3000.1 m gap", ancho, 3000.1, true, OLC_TRIANGULO, 2, 100, 0, true},
      {"100 km FAI, 1 km gap", ancho, 1000, false, OLC_TRIANGULO_FAI, 0, 100, 99 * 2.0, false},
      {"100 km, 25 km gap", ancho, 25000, false, OLC_TRIANGULO, 0, 100, 0, true},
      {"100 km, 15 km gap", ancho, 15000, false, OLC_TRIANGULO, 0, 100, 85 * 1.75, false},
  };
  for (const auto& c : casos) {
    TRuta r(nullptr);
    Triangulo(r, c.tp, c.gap, c.por_encima);
    TDatosOLC olc;
    olc.Ruta = &r;
    olc.TipoRuta = (ETrackRutaOLC)c.tipo;
    olc.TipoReclamacion = c.reclamacion;
    olc.Puntuacion = 12345;  // left from an earlier route
    olc.Calcula_Dist_Ruta();
    // The narrow triangle refused as FAI has no gap, so it is reported through Descripcion and not
    // as an open one.
    EXPECT_EQ(olc.NoCerrado, c.no_cerrado) << c.caso;
    // A refused shape has no measurements to compare; the circuit of 0 in its row is never
    // checked.
    if (c.puntos_km < 0) {
      EXPECT_STRNE(olc.Descripcion.c_str(), "") << c.caso;
      EXPECT_EQ(olc.Puntuacion, 0) << c.caso;
      EXPECT_EQ(r.modo_fai, TRuta::FAI_NO) << c.caso;
      continue;
    }
    // An open triangle leaves no notice either: only NoCerrado and the zero score tell it apart.
    EXPECT_STREQ(olc.Descripcion.c_str(), "") << c.caso;
    EXPECT_NEAR(olc.DistCircuito, c.circuito_km * 1000, 20) << c.caso;
    // Twice the 20 m allowed on the circuit, because the largest factor is 2.0.
    EXPECT_NEAR(olc.Puntuacion, c.puntos_km * 1000, 40) << c.caso;
    EXPECT_NEAR(olc.Hueco, c.gap, 0.05) << c.caso;
    // Only the legs between turn points count, not the stretches to the start and finish. The free
    // distance stays at -1, meaning not measured.
    EXPECT_EQ(olc.Tramos.Numero(), 3) << c.caso;
    EXPECT_EQ(olc.DistLibre, -1) << c.caso;
  }
  // A degenerate triangle after a scored one keeps none of its points.
  TRuta r(nullptr);
  TDatosOLC olc;
  olc.Ruta = &r;
  Triangulo(r, ancho, 0, false);
  olc.Calcula_Dist_Ruta();
  // Makes sure there are points to lose before the degenerate route is measured.
  EXPECT_GT(olc.Puntuacion, 100000);
  r.Vacia();
  // Five points is the number a triangle route has, so what is refused is the shape, not the
  // count.
  for (int i = 0; i < 5; i++) r.Anyade_coord(Punto_OLC(1, 1), "P");
  olc.Calcula_Dist_Ruta();
  EXPECT_STRNE(olc.Descripcion.c_str(), "");
  EXPECT_EQ(olc.Puntuacion, 0);
  // A free route scores its length; a kind outside the table scores nothing.
  olc.TipoRuta = OLC_LIBRE_5;
  Triangulo(r, ancho, 0, false);
  olc.Calcula_Dist_Ruta();
  // The 100 km round gives about 150000 points at the free factor of 1.5. Circuit and gap go back
  // to -1, as they mean nothing for a free route.
  EXPECT_NEAR(olc.Puntuacion, 1.5 * r.Distancia_Total(), 1e-6);
  EXPECT_EQ(olc.DistCircuito, -1);
  EXPECT_EQ(olc.Hueco, -1);
  // The route still holds the 100 km just scored, so the zeros show that the earlier results are
  // cleared.
  olc.TipoRuta = (ETrackRutaOLC)9;
  olc.Calcula_Dist_Ruta();
  EXPECT_EQ(olc.DistPuntuable, 0);
  EXPECT_EQ(olc.Puntuacion, 0);
  EXPECT_STREQ(olc.Nom_Tipo_Ruta().c_str(), "_!!!!");
}

TEST(DatosOLC, ClassNamesAndEncoding) {
  // Matching ignores case and accepts a class word inside a longer name, as in "HG Rigid Wing".
  // Unknown and empty names give 0.
  const struct {
    const char* nombre;
    int clase;
  } clases[] = {{"paraglider sport", 4}, {"Standard", 3}, {"HG Rigid Wing", 2}, {"Open", 7}, {"Balloon", 0}, {"", 0}};
  for (const auto& c : clases) EXPECT_EQ(TDatosOLC::Identifica_Clase(c.nombre), c.clase) << c.nombre;
  // Codifica_String works on a whole line: it keeps & and = as separators, turns other punctuation
  // into % and its hexadecimal code, and drops the line end. Codifica_Valor works on a single
  // value, where & and = must be encoded too or they would split it into extra pairs.
  DString s("Jo Ann-Lee: 1.5&x=y\r\n");
  TDatosOLC::Codifica_String(s);
  EXPECT_STREQ(s.c_str(), "Jo%20Ann%2DLee%3A%201%2E5&x=y");
  DString v("A&B=C");
  TDatosOLC::Codifica_Valor(v);
  EXPECT_STREQ(v.c_str(), "A%26B%3DC");
}

TEST(DatosOLC, WaypointMinutesInThousandthsCarryIntoTheDegrees) {
  Carga_Tabla_Datums();
  // 10 degrees 59.9999 minutes must be written as 11 degrees 00.000, never as 60 minutes, and 179
  // likewise becomes 180. In the first case 30.9999 becomes 31 and 000, while 12.3456 stays 12 and
  // 345.
  const struct {
    double lat, lon;
    const char* esperado;
  } casos[] = {
      {47 + 30.9999 / 60, 12.3456 / 60, "w0bh=N&w0bg=47&w0bm=31&w0bmd=000&w0lh=E&w0lg=0&w0lm=12&w0lmd=345&"},
      {-(10 + 59.9999 / 60), -(179 + 59.9999 / 60),
       "w0bh=S&w0bg=11&w0bm=00&w0bmd=000&w0lh=W&w0lg=180&w0lm=00&w0lmd=000&"},
  };
  for (const auto& c : casos) {
    TRuta r(nullptr);
    r.Anyade_coord(Punto_OLC(c.lat, c.lon), "W");
    TDatosOLC olc;
    olc.Ruta = &r;
    DString s;
    olc.Guarda_Baliza(0, s);
    EXPECT_STREQ(s.c_str(), c.esperado);
  }
}

TEST(DatosOLC, AClaimLineReadsBackItsWaypoints) {
  Carga_Tabla_Datums();
  TRuta r(nullptr);
  // The last longitude, -0.75, is written with 0 degrees, so its sign survives only through the
  // hemisphere letter.
  const double pos[3][2] = {{46.51234, 7.25}, {-33.86, 151.21}, {0.5, -0.75}};
  for (const auto& p : pos) r.Anyade_coord(Punto_OLC(p[0], p[1]), "W");
  TDatosOLC olc;
  olc.Ruta = &r;
  // Written as it stands, this name would end at the & and start a false key B.
  olc.Nombre = "A&B=C";
  olc.Apellido = "O'Brien";
  DString linea;
  ASSERT_TRUE(olc.Obten_String_OLC(linea));
  EXPECT_EQ(std::string(linea.c_str()).find("OLCvnolc=A%26B%3DC&na=O%27Brien&"), 0u) << linea.c_str();
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("c.olc"), std::string(linea.c_str()) + "\r\n");
  TRuta leida(nullptr);
  TDatosOLC lector;
  lector.Ruta = &leida;
  DString error;
  ASSERT_TRUE(lector.Lee_OLC(TStringNomFitx(dir.file("c.olc").c_str()), error));
  ASSERT_EQ(leida.Numero(), 3);
  // The tolerance is a thousandth of a minute, the claim's resolution, under 2 m. For example
  // 46.51234 is 46 degrees 30.7404 minutes and is written as 30.740.
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(leida[i].posicion.Lat(), pos[i][0], 1.0 / 60000) << i;
    EXPECT_NEAR(leida[i].posicion.Lon(), pos[i][1], 1.0 / 60000) << i;
  }
  EXPECT_LT(leida[1].posicion.Lat(), 0);
}

TEST(DatosOLC, ClaimGoesBackIntoTheFlightAndInitReadsIt) {
  Carga_Tabla_Datums();
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  for (int i = 0; i < 20; i++) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    // The longitude swings back and forth every five fixes, giving the route search real corners
    // to choose from.
    p->coord = Punto_OLC(46 + i * 0.01, 7 + (i % 5) * 0.01);
    p->tiempo.segs = 1614938400.0 + 60 * i;
    volgps_prueba::Anyade_Punto(v, *p, -1, false);
  }
  volgps_prueba::RecalculateTodo(v);
  volgps_prueba::piloto(v) = "Jo_Ann de la Smith";
  volgps_prueba::id_planeador(v) = "EC-123";
  volgps_prueba::clase_competicion(v) = "Paraglider Sport";
  volgps_prueba::nombre(v) = "/tmp/vuelos/flight.gpx";
  TRuta r(nullptr);
  TDatosOLC olc;
  olc.Init(v, r);
  // Underscores become spaces, then the last word is taken as the surname and everything before it
  // as the first name.
  EXPECT_STREQ(olc.Nombre.c_str(), "Jo Ann de la");
  EXPECT_STREQ(olc.Apellido.c_str(), "Smith");
  EXPECT_STREQ(olc.IdPlaneador.c_str(), "EC-123");
  // The test sets no birth date or index on the flight: Init supplies these values itself.
  EXPECT_EQ(olc.FechaNacimiento.anyo, 1971);
  EXPECT_EQ(olc.Indice, 100);
  EXPECT_EQ(olc.CodigoFT, TDatosOLC::CODIGO_FT);
  // The folder and base name are kept and only the extension changes.
  EXPECT_STREQ(olc.FicheroIGC.c_str(), "/tmp/vuelos/flight.IGC");
  EXPECT_DOUBLE_EQ(olc.HoraFinVuelo.Segs1970(), 1614938400.0 + 60 * 19);
  EXPECT_EQ(olc.TipoRuta, OLC_LIBRE_5);
  TMonitorProc monitor;
  olc.Calcula_Ruta(OLC_LIBRE_5, 0, monitor);
  ASSERT_EQ(r.Numero(), 5);
  EXPECT_STREQ(r[0].GetSubString(0), "Start");
  EXPECT_STREQ(r[2].GetSubString(0), "TP2");
  EXPECT_STREQ(r[4].GetSubString(0), "Finish");
  EXPECT_GT(olc.Puntuacion, 0);
  EXPECT_NEAR(olc.Puntuacion, 1.5 * olc.DistPuntuable, 1e-6);
  // PuntosTrack holds track indices of the route's points, so the start time is that of the fix at
  // its first entry.
  EXPECT_DOUBLE_EQ(olc.HoraSalida.Segs1970(), volgps_prueba::Temps_Punt_UTC(v, olc.PuntosTrack[0]).Segs1970());
  DString texto;
  EXPECT_TRUE(olc.Obten_String_Descripcion_Ruta(texto));
  EXPECT_NE(std::string(texto.c_str()).find("Finish\t"), std::string::npos) << texto.c_str();
  EXPECT_NE(std::string(texto.c_str()).find("Free distance\t"), std::string::npos) << texto.c_str();

  olc.Nombre = "Ana";
  olc.Apellido = "Gomez";
  olc.Despegue = "Organya";
  // Saving joins both names with a space and stores the route in the flight, from where a later
  // Init picks it up.
  olc.Guarda_a_IGC(v);
  ASSERT_NE(volgps_prueba::ruta_olc(v), nullptr);
  EXPECT_EQ(volgps_prueba::ruta_olc(v)->Numero(), 5);
  EXPECT_STREQ(volgps_prueba::piloto(v).c_str(), "Ana Gomez");
  EXPECT_STREQ(volgps_prueba::despegue(v).c_str(), "Organya");
  const double puntos = olc.Puntuacion;
  TRuta otra(nullptr);
  TDatosOLC segunda;
  // Set before Init, since Init scores the stored route and needs the kind by then.
  segunda.TipoRuta = OLC_LIBRE_5;
  segunda.Init(v, otra);
  EXPECT_EQ(otra.Numero(), 5);  // the flight's contest route, measured again
  EXPECT_NEAR(segunda.Puntuacion, puntos, 1e-6);
}

TEST(DatosOLC, TheBestRouteOfAClosedFlightIsItsFaiTriangle) {
  // The start is repeated as a fourth corner so that leg l always runs from v[l] to v[l + 1].
  Carga_Tabla_Datums();
  // Round an equilateral triangle of 20 km legs and back to the start, 20 fixes a leg.
  const double v[4][2] = {{0, 0}, {0, 20}, {10 * std::sqrt(3.0), 10}, {0, 0}};
  auto vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  for (int l = 0; l < 3; l++)
    for (int k = 0; k < 20; k++) {
      // f stops at 0.95, which avoids doubling the corners and leaves the flight 1 km short of its
      // start. That gap, and corners limited to fixes, explain the wide tolerance on the circuit.
      const double f = k / 20.0;
      TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&vol));
      p->coord = Punto_OLC((v[l][0] + f * (v[l + 1][0] - v[l][0])) * kKm, 45 + (v[l][1] + f * (v[l + 1][1] - v[l][1])) * kKm);
      p->tiempo.segs = 1614938400.0 + 30 * (20 * l + k);
      volgps_prueba::Anyade_Punto(vol, *p, -1, false);
    }
  volgps_prueba::RecalculateTodo(vol);
  TRuta r(nullptr);
  TDatosOLC olc;
  olc.Init(vol, r);
  TMonitorProc monitor;
  double puntos[3];
  for (int k = 0; k < 3; k++) {
    olc.Calcula_Ruta(k, 0, monitor);
    puntos[k] = olc.Puntuacion;
  }
  EXPECT_STREQ(monitor.str_proceso.Texto().c_str(), "Free distance, 5 points");
  // With about 59 km left after the gap, the FAI factor gives some 118000 points, against about
  // 103000 for a flat triangle and at most 90000 for a free route.
  EXPECT_GT(puntos[1], puntos[0]);
  EXPECT_GT(puntos[1], puntos[2]);
  olc.Calcula_Mejor_Ruta(0, monitor);
  EXPECT_EQ(olc.TipoRuta, OLC_TRIANGULO_FAI);
  EXPECT_NEAR(olc.Puntuacion, puntos[1], 1e-6);
  EXPECT_NEAR(olc.DistCircuito, 60000, 1500);
  EXPECT_EQ(r.modo_fai, TRuta::FAI_TRIANGULO);
  EXPECT_STREQ(olc.Nom_Tipo_Ruta().c_str(), "FAI triangle");
  // The same flight with 1 as first argument ends on a free route, although its triangle won with
  // 0.
  olc.Calcula_Mejor_Ruta(1, monitor);
  EXPECT_EQ(olc.TipoRuta, OLC_LIBRE_6);
  EXPECT_STREQ(olc.Nom_Tipo_Ruta().c_str(), "Free distance, 5 points");
  // A flight of one point only binds the claim.
  auto corto_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& corto = *corto_propio;
  TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&corto));
  p->coord = Punto_OLC(1, 1);
  volgps_prueba::Anyade_Punto(corto, *p, -1, false);
  TDatosOLC vacio;
  vacio.Init(corto, r);
  EXPECT_EQ(vacio.Vol, &corto);
  // Init stops early here: the index of 100 given to a longer flight is not filled in.
  EXPECT_EQ(vacio.Indice, 0);
  auto nada_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& nada = *nada_propio;
  vacio.Init(nada, r);
  DString texto;
  // An empty flight returns false but still leaves a message to show.
  EXPECT_FALSE(vacio.Obten_String_Descripcion_Ruta(texto));
  EXPECT_STREQ(texto.c_str(), "This track is void!");
}

}  // namespace

namespace {

// A flight through corners given in km north and east of (0 N, 45 E), 100 m between fixes.
void Vuelo_Km(TVolGPS& vol, const std::vector<std::array<double, 2>>& esquinas) {
  double t = 1614938400.0;
  // Written as l + 1 < size so that an empty list does not wrap the unsigned count.
  for (size_t l = 0; l + 1 < esquinas.size(); l++) {
    const auto &a = esquinas[l], &b = esquinas[l + 1];
    // Ten steps per km, and at least one, so that two equal corners do not divide by zero.
    const int n = std::max(1, (int)(std::hypot(b[0] - a[0], b[1] - a[1]) * 10));
    for (int k = 0; k <= n; k++) {
      // The end of a segment is the first fix of the next one, so it is added only for the last
      // segment.
      if (k == n && l + 2 < esquinas.size()) break;
      const double f = (double)k / n;
      TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&vol));
      p->coord = Punto_OLC((a[0] + f * (b[0] - a[0])) * kKm, 45 + (a[1] + f * (b[1] - a[1])) * kKm);
      p->tiempo.segs = t += 10;
      volgps_prueba::Anyade_Punto(vol, *p, -1, false);
    }
  }
  volgps_prueba::RecalculateTodo(vol);
}

TEST(DatosOLC, AnOpenFlightsTriangleScoresNothingNotThePointsOfTheKindBefore) {
  Carga_Tabla_Datums();
  auto vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  Vuelo_Km(vol, {{0, 0}, {0, 15}, {1, 30}});
  TRuta r(nullptr);
  TDatosOLC olc;
  olc.Init(vol, r);
  TMonitorProc monitor;
  // Run first to leave about 45000 points behind, which the refused triangles must then clear.
  olc.Calcula_Ruta(OLC_LIBRE_5, 0, monitor);
  EXPECT_NEAR(olc.Puntuacion, 1.5 * 30000, 1.5 * 300);
  for (int tipo : {OLC_TRIANGULO, OLC_TRIANGULO_FAI}) {
    olc.Calcula_Ruta(tipo, 0, monitor);
    EXPECT_EQ(r.Numero(), 0) << tipo;
    EXPECT_EQ(olc.Puntuacion, 0) << tipo;
    EXPECT_NE(std::string(olc.Descripcion.c_str()).find("clos"), std::string::npos) << olc.Descripcion.c_str();
  }
  // The best claim is then the free distance.
  olc.Calcula_Mejor_Ruta(0, monitor);
  EXPECT_EQ(olc.TipoRuta, OLC_LIBRE_5);
  EXPECT_GT(olc.Puntuacion, 40000);
}

TEST(DatosOLC, TheClaimKindsClosingRulesChooseTheTriangle) {
  Carga_Tabla_Datums();
  // A triangle of about 10 km that never comes back nearer than 2.5 km to its first leg:
  // more than the 20% of claim kind 0, within the fixed 3 km of claim kind 2.
  auto vol_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& vol = *vol_propio;
  Vuelo_Km(vol, {{0, 0}, {0, 3}, {2.6, 1.5}, {2.5, -0.5}});
  TRuta r(nullptr);
  TMonitorProc monitor;
  TDatosOLC olc;
  olc.Init(vol, r);
  olc.Calcula_Ruta(OLC_TRIANGULO, 0, monitor);
  // The gap of about 2.5 km exceeds 20% of a circuit under 10 km, or 2 km, so no route is
  // proposed.
  EXPECT_EQ(r.Numero(), 0);
  EXPECT_EQ(olc.Puntuacion, 0);
  // The rule is applied while searching, so a change of claim kind takes effect only with a new
  // Calcula_Ruta.
  olc.TipoReclamacion = 2;
  olc.Calcula_Ruta(OLC_TRIANGULO, 0, monitor);
  ASSERT_EQ(r.Numero(), 5);
  EXPECT_FALSE(olc.NoCerrado);
  // Closed within 3 km, the gap not subtracted.
  EXPECT_LE(olc.Hueco, 3000);
  EXPECT_GT(olc.Hueco, 2400);
  EXPECT_GT(olc.DistCircuito, 9000);
  EXPECT_NEAR(olc.DistPuntuable, olc.DistCircuito, 1e-6);
  EXPECT_NEAR(olc.Puntuacion, 1.2 * olc.DistCircuito, 1e-3);
}

}  // namespace
