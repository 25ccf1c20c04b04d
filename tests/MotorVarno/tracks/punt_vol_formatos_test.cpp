/*
 * Writes track points in each supported form (TRK text, IGC records, binary, block stream and
 * plug-in record), reads them back and compares the values, while OZI lines are only read. Most
 * tests start from one of two sample points and use small helpers that split the output into words
 * or lines, so that columns can be checked by number. Besides the round trips, they cover lines
 * with missing fields, malformed records and data cut short. The altitude mode is a shared
 * setting, so tests that depend on it set it before they build a point. In IGC the reference time
 * is passed from call to call and supplies the date that a B record lacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/mapas/datos_plugin.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/elementos/campos_movil.h"

namespace {
// Coordinate format given to both writer and reader. The two calls must agree, since the same
// words mean something else in another format, such as the UTM line read with 0 below.
const int GRADOS = 1;

// 2026-03-14 13:45:07.250 UTC
const double T0 = 1773495907.25;

// Nearly every field gets its own value, so two swapped columns would show up. The fractions are
// halves, which a float holds exactly and one decimal can print, so the text forms can return them
// unchanged.
TPuntVol Punto_Completo() {
  TPuntVol p;
  p.coord = TPuntoGrados(2.1234567, 41.7654321);
  p.tiempo.segs = T0;
  p.SetAltura(1234.5f);
  p.velocidad = 12.5f;
  p.velocidad_aire = 14.5f;
  p.viento_vel = 3.5f;
  p.viento_dir = 270;
  p.vario = -1.5f;
  p.temperatura = 290.5f;
  p.flags_punt.Set_Satelites(9);
  p.altura_terreno = 800.5f;
  // Stored as half the heading: 179 is written as 358 degrees.
  p.flags_punt.rumbo = 179;
  p.pulso = 142;
  p.cadencia = 88.5f;
  p.velocidad_sensor = 7.5f;
  return p;
}

// Runs of separators produce no empty words, so the double spaces in a line do not shift the word
// numbers used in the tests. Counting starts at 0 with the "T".
std::vector<std::string> Palabras(const DString& linea) {
  std::vector<std::string> w;
  std::string l(linea.c_str()), cur;
  for (char c : l) {
    if (c == ' ' || c == '\r' || c == '\n') {
      if (!cur.empty()) w.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) w.push_back(cur);
  return w;
}

// Rebuilds the start of a line with single spaces. If the line has fewer than `n` words, it
// returns those there are.
std::string Primeras(const DString& linea, size_t n) {
  std::vector<std::string> w = Palabras(linea);
  std::string r;
  for (size_t i = 0; i < n && i < w.size(); i++) r += (i ? " " : "") + w[i];
  return r;
}

struct ModoAltura {
  ModoAltura() { Ajuste_Set_Int("Tracks", "Altitude_Mode_Baro_GPS_2", 2); }
};

// A track that counts what its points report to it.
class Track_Formatos : public TElementoGPS {
 public:
  Track_Formatos() : TElementoGPS(TIPO_OBJ_TRACK, nullptr) {}
  // Counts the requests to cancel the signature and agrees to each, so a test can show that an
  // operation made none.
  bool Cancela_Firma(int) override {
    cancelaciones++;
    return true;
  }
  int cancelaciones = 0;
};
}  // namespace

TEST(TPuntVolTRK, LineRoundTripKeepsEveryValueAndIsStable) {
  ModoAltura m;
  TPuntVol p = Punto_Completo();
  DString linea;
  p.Crea_Str_TRK(linea, GRADOS, 0, "");
  ASSERT_EQ(linea.c_str()[0], 'T');
  // Seventeen fixed words, then pulse, cadence and sensor speed.
  EXPECT_EQ(Palabras(linea).size(), 20u) << linea.c_str();

  TPuntVol q;
  const std::string antes(linea.c_str());
  ASSERT_TRUE(q.Lee_de_TRK(linea, GRADOS)) << linea.c_str();
  EXPECT_EQ(antes, linea.c_str());  // the caller's line stays whole
  EXPECT_EQ(q.coord, p.coord);
  // The text carries milliseconds, so the time may differ by up to half of one.
  EXPECT_NEAR(q.tiempo.segs, T0, 0.0005);
  EXPECT_TRUE(q.flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_TRUE(q.flags_punt.flags & TFlagsPunt::VALIDO);
  EXPECT_FLOAT_EQ(q.altura_gps, 1234.5f);
  EXPECT_FLOAT_EQ(q.altura_baro, 1234.5f);
  EXPECT_FLOAT_EQ(q.velocidad, 12.5f);
  EXPECT_FLOAT_EQ(q.velocidad_aire, 14.5f);
  EXPECT_FLOAT_EQ(q.viento_vel, 3.5f);
  EXPECT_EQ(q.viento_dir, 270);
  EXPECT_FLOAT_EQ(q.vario, -1.5f);
  EXPECT_FLOAT_EQ(q.temperatura, 290.5f);
  EXPECT_EQ(q.flags_punt.Satelites(), 9);
  EXPECT_FLOAT_EQ(q.altura_terreno, 800.5f);
  EXPECT_EQ(q.flags_punt.rumbo, 179);
  EXPECT_EQ(Palabras(linea)[16], "358");
  EXPECT_EQ(q.pulso, 142);
  EXPECT_FLOAT_EQ(q.cadencia, 88.5f);
  EXPECT_FLOAT_EQ(q.velocidad_sensor, 7.5f);

  // Writing the point that was read must give the same text again, which shows that repeated load
  // and save does not make values drift.
  DString otra;
  q.Crea_Str_TRK(otra, GRADOS, 0, "");
  EXPECT_STREQ(otra.c_str(), linea.c_str());
}

// Unset values at the end of the line are dropped, but one that stands before a set value keeps
// its place. With only a cadence of 60 the line has 19 words, the pulse being written as a filler;
// with only a sensor speed it has 20, with two fillers.
TEST(TPuntVolTRK, TailColumnsKeepTheirWordNumbers) {
  ModoAltura m;
  struct Caso {
    int pulso;
    float cadencia, sensor;
    size_t palabras;
  } casos[] = {{0, -1, -1, 17}, {120, -1, -1, 18}, {0, 60, -1, 19}, {0, -1, 12.5f, 20}};
  for (const Caso& c : casos) {
    TPuntVol p = Punto_Completo();
    p.pulso = (int16_t)c.pulso;
    p.cadencia = c.cadencia;
    p.velocidad_sensor = c.sensor;
    DString linea;
    p.Crea_Str_TRK(linea, GRADOS, 0, "");
    ASSERT_EQ(Palabras(linea).size(), c.palabras) << linea.c_str();
    TPuntVol q;
    ASSERT_TRUE(q.Lee_de_TRK(linea, GRADOS));
    EXPECT_EQ(q.pulso, c.pulso);
    // In the 20-word case the cadence column is just a filler, and it has to read back as -1, not
    // as a real cadence.
    EXPECT_FLOAT_EQ(q.cadencia, c.palabras >= 19 ? c.cadencia : -1);
    EXPECT_FLOAT_EQ(q.velocidad_sensor, c.sensor);
  }
}

TEST(TPuntVolTRK, ShortLinesPiecesAndHeadings) {
  ModoAltura m;
  DString base;
  Punto_Completo().Crea_Str_TRK(base, GRADOS, 0, "");
  // The shortest line the reader accepts: it ends with the time, and everything after it is
  // optional.
  const std::string seis = Primeras(base, 6);

  {  // six words: joined, valid, no altitude values
    TPuntVol q;
    DString l(seis.c_str());
    ASSERT_TRUE(q.Lee_de_TRK(l, GRADOS));
    EXPECT_TRUE(q.flags_punt.flags & TFlagsPunt::UNIDO);
    EXPECT_TRUE(q.flags_punt.flags & TFlagsPunt::VALIDO);
    EXPECT_EQ(q.altura_gps, -9000);
    EXPECT_EQ(q.altura_baro, -9000);
    EXPECT_NEAR(q.tiempo.segs, T0, 0.0005);
  }
  {  // five words or an unreadable position: refused
    TPuntVol q;
    DString l(Primeras(base, 5).c_str());
    EXPECT_FALSE(q.Lee_de_TRK(l, GRADOS));
    DString mala("T  xx 500000.0 4500000.0 14-Mar-26 13:45:07.250");  // no UTM zone
    EXPECT_FALSE(q.Lee_de_TRK(mala, 0));
  }
  // Word 6 tells whether the point joins the previous one. Only "N" breaks the track; any other
  // letter tried here, even an unknown one, leaves it joined.
  struct Caso {
    const char* palabra6;
    bool unido;
  } piezas[] = {{"N", false}, {"s", true}, {"x", true}};
  for (const Caso& c : piezas) {
    TPuntVol q;
    DString l((seis + " " + c.palabra6).c_str());
    ASSERT_TRUE(q.Lee_de_TRK(l, GRADOS));
    EXPECT_EQ((q.flags_punt.flags & TFlagsPunt::UNIDO) != 0, c.unido) << c.palabra6;
  }
  // The heading is halved on reading, so 0 to 359 fits in 0 to 179. That leaves 255 free to mean
  // no heading, which the text writes as -1.
  struct Rumbo {
    const char* palabra;
    int guardado;
  } rumbos[] = {{"358", 179}, {"-1", 255}, {"0", 0}};
  for (const Rumbo& r : rumbos) {
    TPuntVol q;
    // The filler values put the heading at word 16: six words, "s", the altitude 100 at word 7,
    // then eight numbers in words 8 to 15.
    DString l((seis + " s 100 1 2 3 4 5 6 7 8 " + r.palabra).c_str());
    ASSERT_TRUE(q.Lee_de_TRK(l, GRADOS));
    EXPECT_EQ(q.flags_punt.rumbo, r.guardado) << r.palabra;
  }
  {  // ground speed below -1 becomes -1; a missing altitude is written as -9999
    TPuntVol q;
    DString l((seis + " s -9999 -5").c_str());
    ASSERT_TRUE(q.Lee_de_TRK(l, GRADOS));
    EXPECT_EQ(q.velocidad, -1);
    DString salida;
    q.Crea_Str_TRK(salida, GRADOS, 0, "");
    EXPECT_EQ(Palabras(salida)[7], "-9999");
  }
}

TEST(TPuntVolTRK, SegmentAndAttachmentLinesFollowThePoint) {
  ModoAltura m;
  TPuntVol p = Punto_Completo();
  // `~` promotes the flag to int, so the cast brings the mask back to the width of the flags.
  // Clearing UNIDO makes this point start a new piece.
  p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  TDatosTramoTrack& t = p.Tramo();
  t.color.color = 0xFF00FF;
  // The format keeps one record per line, so a line break inside a name would split it. Each of
  // the two characters becomes a space, hence the double space in "Leg  two".
  t.nombre = "Leg\r\ntwo";
  t.ancho_pixels = 3;
  t.estilo = 1;
  t.ancho_metros = 2.5f;
  p.CreateContenedor()->Anyade_Archivo("/data/photos/a.jpg", "nice, view", TipoCont_Foto);
  p.CreateContenedorTramo()->Anyade_Archivo("/elsewhere/leg.wav", "", 0);
  DString texto;
  // The last argument is the path of the track file. A photo below its folder is written relative
  // to it, "photos/a.jpg", while the sound file elsewhere keeps its full path.
  p.Crea_Str_TRK(texto, GRADOS, 0, "/data/track.trk");
  std::string s(texto.c_str());
  const size_t t_pos = s.find("\r\nt ");
  ASSERT_NE(t_pos, std::string::npos) << s;
  // Capital "A" marks an attachment of the segment and small "a" one of the point. The segment's
  // come first.
  EXPECT_NE(s.find("\r\nA /elsewhere/leg.wav,0\r\na "), std::string::npos) << s;
  const size_t a_pos = s.find("\r\na ", t_pos);
  ASSERT_NE(a_pos, std::string::npos) << s;
  // 0xFF00FF is 16711935 in decimal. The +2 steps over the line break that the search string began
  // with.
  EXPECT_EQ(s.substr(t_pos + 2, s.find("\r\n", t_pos + 2) - t_pos - 2), "t 16711935|Leg  two|3|1|2.5");
  // The comma inside the comment is written as %2C because commas separate the fields. The
  // comparison runs to the end of the text, so nothing may follow this line.
  EXPECT_EQ(s.substr(a_pos + 2), "a photos/a.jpg,1,2,0,nice%2C view");
  EXPECT_EQ(Palabras(texto)[6], "N");

  TPuntVol q;
  ASSERT_TRUE(q.Lee_de_TRK_Extra(DString("t 16711935|Leg  two|3|1|2.5")));
  ASSERT_NE(q.tramo, nullptr);
  EXPECT_EQ(q.tramo->color.color, 0xFF00FFu);
  EXPECT_STREQ(q.tramo->nombre.c_str(), "Leg  two");
  EXPECT_EQ(q.tramo->ancho_pixels, 3);
  EXPECT_EQ(q.tramo->estilo, 1);
  EXPECT_FLOAT_EQ(q.tramo->ancho_metros, 2.5f);

  TContenedor c(nullptr);
  ASSERT_TRUE(c.Lee_Linea_TRK_IGC(s.substr(a_pos + 2).c_str()));
  ASSERT_EQ(c.Numero_Archivos(), 1);
  EXPECT_STREQ(c.Archivo(0).comentario.c_str(), "nice, view");
  EXPECT_EQ(c.Archivo(0).tipo_fitx, TipoCont_Foto);
  // A point line is refused and not taken for an attachment.
  EXPECT_FALSE(c.Lee_Linea_TRK_IGC("T  A 1 2"));
}

// ------------------------------------------------------------------------------ IGC

namespace {
// 2026-03-14 in seconds since 1970.
const double DIA = 1773446400;

// A last line without a line break still counts, while a break at the very end adds no empty line.
std::vector<std::string> Lineas(const DString& t) {
  std::vector<std::string> r;
  std::string s(t.c_str());
  size_t a = 0, b;
  while ((b = s.find("\r\n", a)) != std::string::npos) {
    r.push_back(s.substr(a, b - a));
    a = b + 2;
  }
  if (a < s.size()) r.push_back(s.substr(a));
  return r;
}

// The altitudes have fractions on purpose: the record holds whole metres, and 1234.7 has to come
// out as 1234, cut and not rounded.
TPuntVol Punto_IGC() {
  TPuntVol p;
  p.coord = TPuntoGrados(-2.5, 41.123456);
  p.tiempo.segs = DIA + 13 * 3600 + 45 * 60 + 7;
  p.SetAlturaGPSBaro(1234.7f, 1200.2f);
  p.pulso = 142;
  p.distancia = 1234;
  p.flags_punt.Set_Satelites(7);
  return p;
}
}  // namespace

TEST(TPuntVolIGC, BRecordRoundTripWithExtensionColumns) {
  ModoAltura m;
  TCamposPuntVol campos;
  campos.Anyade(CAMPOGPS_pulso, 3);   // 36-38
  // Width -1 leaves the width to the field itself, which takes eight columns here.
  campos.Anyade(CAMPOGPS_distancia_salida, -1);  // 39-46
  campos.Anyade(CAMPOGPS_satelites, 2);   // 47-48
  campos.Anyade(CAMPOGPS_vario, 4);   // 49-52: the point alone has no vertical speed
  TPuntVol p = Punto_IGC();
  // An earlier hour of the same day, so no date line is needed. The call then moves this time on
  // to that of the point.
  TTemps64_UTC t_actual(DIA + 13 * 3600);
  DString out, error;
  ASSERT_TRUE(p.Guarda_IGC(out, campos, t_actual, error, ""));
  EXPECT_EQ(t_actual.segs, p.tiempo.segs);
  std::vector<std::string> l = Lineas(out);
  ASSERT_EQ(l.size(), 1u) << out.c_str();
  // Latitude 41.123456 is 41 degrees and 7.40736 minutes, written 4107407N. After the "A" come
  // pressure altitude 01200, GNSS 01234, pulse 142, distance 00001234, satellites 07 and the empty
  // vertical speed 0000.
  EXPECT_EQ(l[0], "B1345074107407N00230000WA01200012341420000123407""0000");

  // Reading values into a point of a track is no edit: the track keeps its signature.
  Track_Formatos track;
  TPuntVol q(&track);
  // A B record holds only the time of day, so the reader takes the date from this reference and
  // then moves it to the point's time.
  TTemps64_UTC t_lectura(DIA + 13 * 3600);
  ASSERT_TRUE(q.Lee_de_IGC(l[0].c_str(), t_lectura, campos));
  EXPECT_EQ(track.cancelaciones, 0);
  EXPECT_FALSE(track.flags & FLAG_ELEM_MODIFICADO);
  EXPECT_EQ(q.Padre(), &track);
  EXPECT_EQ(q.tiempo.segs, p.tiempo.segs);
  EXPECT_EQ(t_lectura.segs, p.tiempo.segs);
  // Thousandths of a minute are all that the record keeps: 7.407 / 60 = 0.12345, so the sixth
  // decimal is lost.
  EXPECT_NEAR(q.coord.Lat(), 41.123450, 1e-6);
  EXPECT_NEAR(q.coord.Lon(), -2.5, 1e-6);
  EXPECT_EQ(q.altura_gps, 1234);
  EXPECT_EQ(q.altura_baro, 1200);
  EXPECT_EQ(q.pulso, 142);
  EXPECT_EQ(q.flags_punt.Satelites(), 7);
  EXPECT_EQ(q.flags_punt.caracter_igc, 'A');
  EXPECT_TRUE(q.flags_punt.flags & TFlagsPunt::UNIDO);
}

TEST(TPuntVolIGC, AltitudesAreSignedAndMissingOnesAreZeros) {
  ModoAltura m;
  struct Caso {
    float gps, baro, posicion;
    const char* columnas;  // pressure then GNSS
  } casos[] = {
      {-12, -3, 0, "-0003-0012"},
      {-9000, 250, 0, "0025000000"},
      {-9000, -9000, 321.9f, "0000000321"},  // the position's altitude stands in for GNSS
      {-9000, -9000, -9999, "0000000000"},
      {150000, 120000, 0, "9999999999"},  // never wider than the columns
  };
  for (const Caso& c : casos) {
    TPuntVol p = Punto_IGC();
    p.altura_gps = c.gps;
    p.altura_baro = c.baro;
    p.coord.altura = c.posicion;
    // With a zero reference time no date line is written, so the first line is the B record
    // itself.
    TTemps64_UTC t(0);
    DString out, error;
    ASSERT_TRUE(p.Guarda_IGC(out, TCamposPuntVol(), t, error, ""));
    // Column 25 follows 1 letter, 6 time digits, 8 characters of latitude, 9 of longitude and the
    // validity letter. Pressure altitude takes the first five of the ten columns, so -3 and -12
    // give "-0003-0012".
    EXPECT_EQ(Lineas(out)[0].substr(25, 10), c.columnas) << c.gps << " " << c.baro;
    TPuntVol q;
    TTemps64_UTC t2(0);
    ASSERT_TRUE(q.Lee_de_IGC(Lineas(out)[0].c_str(), t2, TCamposPuntVol()));
    // Only the negative pair is read back for its values; for the other cases it is enough that
    // the reader accepts the line.
    if (c.gps == -12) {
      EXPECT_EQ(q.altura_gps, -12);
      EXPECT_EQ(q.altura_baro, -3);
    }
  }
}

TEST(TPuntVolIGC, MidnightGivesHFDTEAndTheNextDay) {
  ModoAltura m;
  TCamposPuntVol campos;
  campos.Anyade(CAMPOGPS_pulso, 3);
  TPuntVol p = Punto_IGC();
  p.tiempo.segs = DIA + 86400 + 10;  // 00:00:10 the next day
  // 23:59:50, twenty seconds before the point. The change of day calls for a date line, not the
  // length of the gap.
  TTemps64_UTC t_actual(DIA + 86400 - 10);
  DString out, error;
  ASSERT_TRUE(p.Guarda_IGC(out, campos, t_actual, error, ""));
  std::vector<std::string> l = Lineas(out);
  ASSERT_EQ(l.size(), 2u);
  // Day, month and two-digit year: 15 March 2026, the day of the point and not of the reference.
  EXPECT_EQ(l[0], "HFDTE150326");
  EXPECT_EQ(l[1].substr(0, 7), "B000010");
  EXPECT_EQ(l[1].substr(35), "142");  // columns count from the B record, not the text

  // Twelve hours later on the same day also repeats the date; a few seconds later does not.
  TPuntVol r = Punto_IGC();
  r.tiempo.segs = t_actual.segs + 43200;
  ASSERT_TRUE(r.Guarda_IGC(out, campos, t_actual, error, ""));
  EXPECT_EQ(Lineas(out)[0].substr(0, 5), "HFDTE");
  r.tiempo.segs = t_actual.segs + 5;
  ASSERT_TRUE(r.Guarda_IGC(out, campos, t_actual, error, ""));
  EXPECT_EQ(Lineas(out).size(), 1u);

  // Reading: 00:00:10 after 23:59:50 belongs to the next day.
  TPuntVol q;
  TTemps64_UTC t_lectura(DIA + 86400 - 10);
  ASSERT_TRUE(q.Lee_de_IGC(l[1].c_str(), t_lectura, campos));
  // Taken on the reference's own day, 00:00:10 would lie 86380 seconds back, so the reader moves
  // it one day on.
  EXPECT_EQ(q.tiempo.segs, DIA + 86400 + 10);
  EXPECT_EQ(t_lectura.segs, q.tiempo.segs);
}

TEST(TPuntVolIGC, MalformedRecordsAreRefused) {
  TPuntVol q;
  TTemps64_UTC t(DIA);
  // Exactly 35 characters, the shortest complete record; the next check drops one and must fail.
  const std::string bueno = "B1345074107407N00230000WA0120001234";
  EXPECT_TRUE(q.Lee_de_IGC(bueno.c_str(), t, TCamposPuntVol()));
  EXPECT_FALSE(q.Lee_de_IGC(bueno.substr(0, 34).c_str(), t, TCamposPuntVol()));
  std::string mal = bueno;
  // Column 14 holds the N or S letter and column 23 the E or W letter. Nothing else in the record
  // is changed.
  mal[14] = 'X';
  EXPECT_FALSE(q.Lee_de_IGC(mal.c_str(), t, TCamposPuntVol()));
  mal = bueno;
  mal[23] = 'Q';
  EXPECT_FALSE(q.Lee_de_IGC(mal.c_str(), t, TCamposPuntVol()));
  // Degrees beyond the globe.
  mal = "B1345079507407N00230000WA0120001234";
  EXPECT_FALSE(q.Lee_de_IGC(mal.c_str(), t, TCamposPuntVol()));
  // Longitude 402 degrees, as latitude 95 before it, has digits and letters in the right columns,
  // so it has to be refused by its value.
  mal = "B1345074107407N40230000WA0120001234";
  EXPECT_FALSE(q.Lee_de_IGC(mal.c_str(), t, TCamposPuntVol()));

  // A point without a position keeps the record's width.
  TPuntVol sin;
  TTemps64_UTC t0(0);
  DString out, error;
  ASSERT_TRUE(sin.Guarda_IGC(out, TCamposPuntVol(), t0, error, ""));
  // Eight characters of latitude and nine of longitude, filled with zeros, so that the columns
  // after them stay where a reader expects them.
  EXPECT_EQ(Lineas(out)[0].substr(7, 17), "0000000N00000000E");
}

TEST(TPuntVolIGC, SegmentRecordsFollowTheBRecord) {
  ModoAltura m;
  TPuntVol p = Punto_IGC();
  p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  TTemps64_UTC t(0);
  DString out, error;
  ASSERT_TRUE(p.Guarda_IGC(out, TCamposPuntVol(), t, error, ""));
  std::vector<std::string> l = Lineas(out);
  ASSERT_EQ(l.size(), 2u);
  // The 0 says that the point is not joined to the previous one. There is no segment data yet, so
  // no further fields follow.
  EXPECT_EQ(l[1], "LZQJ     TRX0");

  TDatosTramoTrack& tr = p.Tramo();
  tr.nombre = "North\r\nridge";
  tr.color.color = 255;
  tr.ancho_pixels = 4;
  tr.ancho_metros = 12.5f;
  p.CreateContenedor()->Anyade_Archivo("/x/pic.jpg", "", 0);
  ASSERT_TRUE(p.Guarda_IGC(out, TCamposPuntVol(), t, error, "/y/f.igc"));
  l = Lineas(out);
  ASSERT_EQ(l.size(), 5u) << out.c_str();
  // A line break in the name gives one TRC record per line, unlike the TRK form, where it turns
  // into spaces.
  EXPECT_EQ(l[1], "LZQJ     TRCNorth");
  EXPECT_EQ(l[2], "LZQJ     TRCridge");
  // After the joined flag come colour, width in pixels, style and width in metres. The style was
  // not set and is written as -1 to keep the later field in its place.
  EXPECT_EQ(l[3], "LZQJ     TRX0,255,4,-1,12.5");
  EXPECT_EQ(l[4], "LZQJ     TRA/x/pic.jpg,0");

  TPuntVol q;
  // The reader expects the text after "LZQJ     TRX", which is 12 characters long.
  ASSERT_TRUE(q.Lee_de_IGC_Extra(l[3].c_str() + 12));
  EXPECT_FALSE(q.flags_punt.flags & TFlagsPunt::UNIDO);
  ASSERT_NE(q.tramo, nullptr);
  EXPECT_EQ(q.tramo->color.color, 255u);
  EXPECT_EQ(q.tramo->ancho_pixels, 4);
  EXPECT_EQ(q.tramo->estilo, -1);
  EXPECT_FLOAT_EQ(q.tramo->ancho_metros, 12.5f);
  TPuntVol solo;
  ASSERT_TRUE(solo.Lee_de_IGC_Extra("1"));
  EXPECT_TRUE(solo.flags_punt.flags & TFlagsPunt::UNIDO);
  // A bare joined flag must not create segment data.
  EXPECT_EQ(solo.tramo, nullptr);
}

// ------------------------------------------------------------------------------ PLT

TEST(TPuntVolOZI, PointLines) {
  // A third field of 1 starts a new piece, and an empty or absent one leaves the point joined. An
  // altitude of -777 means none, and 1000 feet become 304.8 m. Format 10 yields no altitude even
  // though the field is there. A line with latitude alone is refused.
  struct Caso {
    const char* linea;
    bool pies;
    int formato;
    bool ok, unido;
    float altura;
  } casos[] = {
      {"41.5, 2.1, 1, -777", false, 0, true, false, -9999},
      {"41.5,2.1,0,1000", true, 0, true, true, 304.8f},
      {"41.5,2.1,0,1000", false, 10, true, true, -9999},
      {"41.5,2.1", false, 0, true, true, -9999},
      {"41.5,2.1,,250", false, 0, true, true, 250},
      {"41.5", false, 0, false, true, 0},
  };
  for (const Caso& c : casos) {
    TPuntVol p;
    DString l(c.linea);
    ASSERT_EQ(p.Lee_de_OZI(l, c.pies, -1, c.formato), c.ok) << c.linea;
    // For a refused line the remaining expected values have no meaning.
    if (!c.ok) continue;
    EXPECT_NEAR(p.coord.Lat(), 41.5, 1e-6);
    EXPECT_NEAR(p.coord.Lon(), 2.1, 1e-6);
    EXPECT_EQ((p.flags_punt.flags & TFlagsPunt::UNIDO) != 0, c.unido) << c.linea;
    EXPECT_NEAR(p.altura_gps, c.altura, 1e-3) << c.linea;
    EXPECT_NEAR(p.altura_baro, c.altura, 1e-3) << c.linea;
    EXPECT_FALSE(p.Tiene_Tiempo());
  }
}

// ------------------------------------------------------------------------------ binary and stream

TEST(TPuntVolBIN, RoundTripWithFieldsAndSegmentAndShortFiles) {
  ModoAltura m;
  // The record is read with the same list, in the same order, that it was written with.
  TCamposPuntVol campos;
  campos.Anyade(CAMPOGPS_pulso, 3);
  campos.Anyade(CAMPOGPS_rpm, 3);
  campos.Anyade(CAMPOGPS_acx, 3);
  TPuntVol p = Punto_Completo();
  p.aceleracion.x = 1.25;
  p.flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  TDatosTramoTrack& t = p.Tramo();
  t.color.color = 0x123456;
  t.nombre = "Glide";
  t.ancho_pixels = 5;
  t.estilo = 2;
  t.ancho_metros = 30;  // not kept in this form
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1000);
  p.Guarda_BIN(f, GRADOS, campos);
  const int largo = f.Len();
  // 94 bytes in all. Each of the three extra fields takes 8 bytes whatever width it was declared
  // with, and the 5 is the length of "Glide".
  EXPECT_EQ(largo, 24 + 28 + 1 + 3 * 8 + 1 + 4 + (2 + 5 + 1) + 2 + 2);

  // The same file object is used for writing and reading, so it has to go back to the start first.
  f.Posicionate(0);
  TPuntVol q;
  ASSERT_TRUE(q.Lee_BIN(f, GRADOS, campos));
  EXPECT_EQ(q.coord, p.coord);
  EXPECT_NEAR(q.tiempo.segs, T0, 0.0005);
  EXPECT_FALSE(q.flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_EQ(q.pulso, 142);
  EXPECT_FLOAT_EQ(q.cadencia, 88.5f);
  EXPECT_DOUBLE_EQ(q.aceleracion.x, 1.25);
  ASSERT_NE(q.tramo, nullptr);
  EXPECT_EQ(q.tramo->color.color, 0x123456u);
  EXPECT_STREQ(q.tramo->nombre.c_str(), "Glide");
  EXPECT_EQ(q.tramo->ancho_pixels, 5);
  EXPECT_EQ(q.tramo->estilo, 2);
  // A new segment's value for no width in metres, since the 30 set above is not in the record.
  EXPECT_EQ(q.tramo->ancho_metros, -1);

  // Every cut of the record is refused.
  int n = 0;
  // The buffer now belongs to the test, which frees it with delete[] once the loop is over, as the
  // files opened there read from it.
  unsigned char* datos = f.Cierra_Retornando_Ptr(n);
  // With 94 bytes the cuts fall at 0, 10, 60, 84 and 93, from an empty file to one that lacks a
  // single byte.
  for (int corte : {0, 10, 60, largo - 10, largo - 1}) {
    TFicheroQRBdatos g(mfLectura | mfBinario, datos, corte);
    TPuntVol r;
    EXPECT_FALSE(r.Lee_BIN(g, GRADOS, campos)) << corte;
  }
  delete[] datos;
}

TEST(TPuntVolStream, BlockStreamRoundTripWithAttachments) {
  TPuntVol p = Punto_Completo();
  p.CreateContenedor()->Anyade_Archivo("/pics/view.jpg", "summit", TipoCont_Foto);
  TFicheroQRBdatos f(mfEscritura | mfBinario, 1000);
  TFicheroStreamElementoGPS s(f);
  // Stream type and version are set by hand on both the writing and the reading side, and must be
  // the same on both.
  s.tipo_stream = STREAM_ELEM_BLOQUES;
  s.version = 8;
  ASSERT_TRUE(p.GravaStream(s));
  const int largo = f.Len();

  f.Posicionate(0);
  TPuntVol q;
  TFicheroStreamElementoGPS r(f);
  r.tipo_stream = STREAM_ELEM_BLOQUES;
  r.version = 8;
  ASSERT_TRUE(q.LeeStream(r));
  EXPECT_EQ(q.coord, p.coord);
  EXPECT_EQ(q.coord.altura, p.coord.altura);
  // The time is compared exactly here, while the TRK and binary forms are allowed half a
  // millisecond.
  EXPECT_EQ(q.tiempo.segs, T0);
  ASSERT_NE(q.contenedor, nullptr);
  ASSERT_EQ(q.contenedor->Numero_Archivos(), 1);
  // The name comes back without its folder, "/pics/" being dropped.
  EXPECT_STREQ(q.contenedor->Archivo(0).nombre.c_str(), "view.jpg");
  EXPECT_STREQ(q.contenedor->Archivo(0).comentario.c_str(), "summit");
  EXPECT_EQ(q.contenedor->Archivo(0).tipo_fitx, TipoCont_Foto);

  int n = 0;
  unsigned char* datos = f.Cierra_Retornando_Ptr(n);
  // The last cut lacks one byte of the attachment data, so the stream is refused even when the
  // point itself was complete.
  for (int corte : {5, 20, largo - 1}) {
    TFicheroQRBdatos g(mfLectura | mfBinario, datos, corte);
    TFicheroStreamElementoGPS c(g);
    c.tipo_stream = STREAM_ELEM_BLOQUES;
    c.version = 8;
    TPuntVol x;
    EXPECT_FALSE(x.LeeStream(c)) << corte;
  }
  delete[] datos;
  TFicheroQRBdatos h(mfEscritura | mfBinario, 100);
  TFicheroStreamElementoGPS texto(h);  // only block streams are served
  EXPECT_FALSE(p.GravaStream(texto));
}

TEST(TPuntVolPlugIn, RecordRoundTrip) {
  ModoAltura m;
  TPuntVol p = Punto_Completo();
  // Two different altitudes, so that the record's fields cannot be swapped unnoticed.
  p.SetAlturaGPSBaro(500, 480);
  TDataPointPlugIn r;
  p.Guarda_PlugIn(r);
  EXPECT_NEAR(r.lat, 41.7654321, 1e-6);
  EXPECT_EQ(r.altura, 500);
  EXPECT_EQ(r.altura_baro, 480);
  EXPECT_EQ(r.tiempo, T0);
  TPuntVol q;
  ASSERT_TRUE(q.Lee_PlugIn(r));
  EXPECT_EQ(q.coord, p.coord);
  EXPECT_EQ(q.altura_gps, 500);
  EXPECT_EQ(q.altura_baro, 480);
  // After reading, the position's own altitude has to agree with the one that the altitude mode
  // selects.
  EXPECT_EQ(q.coord.altura, q.Altura());
  EXPECT_EQ(q.tiempo.segs, T0);

  // Without a GPS altitude both take the effective one.
  TPuntVol b;
  // Only the position has an altitude, so 77 is the effective one. `r` still holds 500 and 480
  // from before, which would show if either field were left unwritten.
  b.coord.altura = 77;
  b.Guarda_PlugIn(r);
  EXPECT_EQ(r.altura, 77);
  EXPECT_EQ(r.altura_baro, 77);
}
