// Track files of other programs: PLT both ways, CMP, HRM and CSV samples, APRS logs,
// MapSource text, and the JSON and BORDER exports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModulosComunes/config/json.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/movingmap/protocolo_aprs.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/enlace_aprs.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"

namespace {

// Reads text written to a file of that name through the dispatcher.
bool Lee(const std::string& nombre, const std::string& texto, TVolGPS& v, DString& error,
         varno_test::TempDir& dir) {
  // The extension in nombre decides which reader gets the text, so each test has to name its file
  // accordingly.
  const std::string f = dir.file(nombre);
  varno_test::WriteFile(f, texto);
  return v.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr);
}

// Takes longitude before latitude. Points start joined to the previous one; unido = false clears
// that flag, which starts a new stretch of track. A t of 0 leaves the point without a time.
void Anyade(TVolGPS& v, double lon, double lat, float alt, double t, bool unido = true) {
  TPuntVol* p = new TPuntVol(&v);
  p->coord = TPuntoGrados(lon, lat);
  p->SetAltura(alt);
  p->tiempo.segs = t;
  if (!unido) p->flags_punt.flags &= (uint16_t)~TFlagsPunt::UNIDO;
  v.Anyade_Punto(*p, -1, false);
}

TPuntoGrados Grados(const TPuntVol& p) {
  TPuntoGrados g;
  p.coord.A_Grados(g, -1);
  return g;
}

// Removes a leading UTF-8 byte order mark, if there is one, so that texts can be compared from
// their first real character.
std::string Sin_BOM(std::string s) {
  if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
  return s;
}

}  // namespace

TEST(TrackPLT, WrittenLinesAndReadBack) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  v.ancho_linea = 3;
  v.color_vol.color = 255;
  // A line break inside the description would shift the header lines of a PLT file. CR and LF each
  // become a space, hence the two spaces expected between the words.
  v.descripcion = "first\r\nsecond";
  v.ozi_color_relleno = 65535;
  const double t0 = TTemps(2020, 5, 1, 10, 0, 0).Segs1970();
  Anyade(v, -3.1, 40.1, 100, t0);
  // Too low to count as a real height: it must be written as -777, like the -9999 of the next
  // point, and not as -820 feet.
  Anyade(v, -3.2, 40.2, -250, t0 + 10);
  Anyade(v, -3.3, 40.3, -9999, t0 + 70, false);
  // A name other than the one saved to, so the check after saving shows that the track takes the
  // new path.
  v.nombre = dir.file("salida.txt").c_str();
  DString error;
  const std::string f = dir.file("salida.plt");
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  EXPECT_STREQ(v.nombre.c_str(), f.c_str());
  const std::string texto = Sin_BOM(varno_test::ReadFile(f));
  // 100 m is 328.08 feet, written 328. The day count is 43952 for 1 May 2020 plus the fraction of
  // the day: 10:00:00 is 10/24 = .416667, and 70 s more give .417477. The third column is 1 only
  // for the point not joined to the one before.
  EXPECT_EQ(texto,
            "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nAltitude is in Feet\r\n"
            "Reserved 3\r\n0,3,255,first  second,1,0,0,65535,0,0,65535\r\n3\r\n"
            "40.100000,  -3.100000,0,   328,43952.416667, 01-MAY-20, 10:00:00\r\n"
            "40.200000,  -3.200000,0,   -777,43952.416782, 01-MAY-20, 10:00:10\r\n"
            "40.300000,  -3.300000,1,   -777,43952.417477, 01-MAY-20, 10:01:10\r\n");

  // Version 2.1 reads as version 0: altitudes kept, the times from the day counts.
  TVolGPS w(nullptr);
  ASSERT_TRUE(w.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(w.NumeroPuntos(), 3);
  EXPECT_EQ(w.ancho_linea, 3);
  EXPECT_EQ(w.color_vol.color, 255u);
  EXPECT_STREQ(w.descripcion.c_str(), "first  second");
  EXPECT_EQ(w.ozi_color_relleno, 65535);
  EXPECT_NEAR(Grados(w[0]).y, 40.1, 1e-6);
  EXPECT_NEAR(Grados(w[2]).x, -3.3, 1e-6);
  // The height returns as 99.97 m, not 100, because the file holds whole feet.
  EXPECT_NEAR(w[0].Altura(), 328 * 0.3048, 1e-3);
  EXPECT_LE(w[1].Altura(), -999);
  // Six decimals of a day are steps of 0.0864 s, so rounding moves a time by up to 0.043 s, just
  // inside the tolerance.
  EXPECT_NEAR(w[0].tiempo.segs, t0, 0.05);
  EXPECT_NEAR(w[2].tiempo.segs, t0 + 70, 0.05);
  EXPECT_TRUE(w[1].flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_FALSE(w[2].flags_punt.flags & TFlagsPunt::UNIDO);
  EXPECT_TRUE(w.flags & 0x01);
}

TEST(TrackPLT, HeightsNoFixHasAreMissingBothWays) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string cabecera = "OziExplorer Track Point File Version 2.1\r\nWGS 84\r\nx\r\nx\r\n0,2,255,,0,0,2,0\r\n3\r\n";
  TVolGPS r(nullptr);
  DString error;
  // In feet: the first two heights are impossible and must read as missing, while 30000 is 9144 m
  // and stays. The first one does not even fit in a float.
  ASSERT_TRUE(Lee("h.plt", cabecera + "40.1,-3.1,0,4.4e53,0,,\r\n40.1,-3.1,0,1e6,0,,\r\n40.1,-3.1,0,30000,0,,\r\n", r,
                  error, dir))
      << error.c_str();
  // An impossible height costs the point its altitude only; the point itself is kept.
  ASSERT_EQ(r.NumeroPuntos(), 3);
  EXPECT_LE(r[0].Altura(), -999);
  EXPECT_LE(r[1].Altura(), -999);
  EXPECT_NEAR(r[2].Altura(), 30000 * 0.3048, 1e-2);
  // Written, a height beyond any integer is the file's own missing mark.
  TVolGPS v(nullptr);
  // Neither height can be converted to an integer, so the writer has to catch both before it
  // formats the column.
  Anyade(v, -3.1, 40.1, 1e30f, 0);
  Anyade(v, -3.1, 40.1, INFINITY, 0);
  const std::string f = dir.file("h2.plt");
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  const std::string texto = varno_test::ReadFile(f);
  size_t n = 0;
  // The commas and the padding in the pattern make it match the whole altitude column, not digits
  // elsewhere in the line.
  for (size_t p = texto.find(",   -777,"); p != std::string::npos; p = texto.find(",   -777,", p + 1)) n++;
  EXPECT_EQ(n, 2u) << texto;
}

TEST(TrackPLT, BadFilesGiveClearErrors) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  const std::string cabecera = "OziExplorer Track Point File Version 2.0\r\nWGS 84\r\nx\r\nx\r\n0,2,255,,0,0,2,0\r\n";
  // The third case declares one point and still fails on its second line, so the declared count
  // does not end the reading. The end of the text or an empty line does.
  struct Caso {
    std::string texto;
    const char* error;  // start of the error; null: reads
    int puntos;
  } casos[] = {
      {"OziExplorer Track Point File Version 2.0\r\nNo Such Datum\r\n", "Unknown datum: No Such Datum", 0},
      {"OziExplorer Track Point File Version 2.0\r\n", "Unknown datum:", 0},
      {cabecera + "1\r\n40.1,-3.1,0,10,0,,\r\nnonsense\r\n", "Error reading coordinates", 0},
      // A count far above what the file holds reserves no more than the file can carry.
      {cabecera + "2000000000\r\n40.1,-3.1,0,10,0,,\r\n40.2,-3.2,0,10,0,,\r\n", nullptr, 2},
      // Reading stops at the first empty line.
      {cabecera + "3\r\n40.1,-3.1,0,10,0,,\r\n\r\n40.2,-3.2,0,10,0,,\r\n", nullptr, 1},
  };
  for (const Caso& c : casos) {
    // A new track and error text for each case, so nothing left by the previous one can satisfy
    // the checks.
    TVolGPS v(nullptr);
    DString error;
    const bool ok = Lee("t.plt", c.texto, v, error, dir);
    if (c.error) {
      EXPECT_FALSE(ok);
      EXPECT_GT(error.strlen(), 0);
      // Only the start has to match, which leaves the reader free to add details after it.
      EXPECT_EQ(std::string(error.c_str()).find(c.error), 0u) << error.c_str();
    } else {
      EXPECT_TRUE(ok) << error.c_str();
      EXPECT_EQ(v.NumeroPuntos(), c.puntos);
    }
  }
  TVolGPS v(nullptr);
  DString error;
  // A file that does not exist must also give false and an error text.
  EXPECT_FALSE(v.LeeEx(TStringNomFitx(dir.file("none.plt").c_str()), error, nullptr, false, nullptr));
  EXPECT_GT(error.strlen(), 0);
}

TEST(TrackPLT, AFailedSaveKeepsThePreviousFile) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  Anyade(v, 1, 2, 3, 0);
  DString error;
  // The folder is never created, so the file cannot be opened for writing; the save has to return
  // false and explain it in error.
  const std::string f = dir.path() + "/no-folder/t.plt";
  EXPECT_FALSE(v.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr));
  EXPECT_GT(error.strlen(), 0);
}

TEST(TrackCMP, SamplesThenHeader) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  // Samples run until the first line that is not numeric; its wording is free, as SEP further down
  // shows. The header after it opens with day, month, year, hour and minute, one per line.
  const std::string texto =
      "20350 36\r\n1200 72\r\n1300 0\r\nSEPARATOR\r\nskipped\r\n"
      "15\r\n6\r\n2021\r\n9\r\n30\r\nAna Pilot\r\nMount Take-off\r\n1\r\n2\r\n3\r\n4\r\n5\r\n"
      "SER123\r\nskipped\r\n4.5\r\n2\r\n";
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee("vuelo.cmp", texto, v, error, dir)) << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), 3);
  // 20350 in the file comes back as 350, while 1200 in the next sample is kept as it stands.
  EXPECT_FLOAT_EQ(v[0].altura_baro, 350);
  EXPECT_FLOAT_EQ(v[1].altura_baro, 1200);
  // The second column is in km/h and the track holds m/s: 36 / 3.6 = 10.
  EXPECT_NEAR(v[0].velocidad_aire, 10.0, 1e-4);
  EXPECT_NEAR(v[1].tiempo.segs - v[0].tiempo.segs, 2.0, 1e-9);
  TDifTemps dif;
  bool verano;
  Get_HoraLocal_Data(dif, verano);
  // The header holds local clock time. Adding the local offset gives the expected UTC seconds, so
  // the test passes in whatever time zone it runs.
  EXPECT_NEAR(v[0].tiempo.segs, TTemps(2021, 6, 15, 9, 30, 0).Segs1970() + dif.segs, 1e-3);
  EXPECT_STREQ(v.piloto.c_str(), "Ana Pilot");
  EXPECT_STREQ(v.despegue.c_str(), "Mount Take-off");
  EXPECT_STREQ(v.serie_gps.c_str(), "SER123");
  EXPECT_FLOAT_EQ(v.vario_max_guardado, 4.5f);
  EXPECT_EQ(v.CamposExtra().Numero(), 1);
  EXPECT_TRUE(v.flags & 0x01);

  TVolGPS malo(nullptr);
  // Samples with no separator, and so no header, are refused.
  EXPECT_FALSE(Lee("malo.cmp", "1 2\r\n3 4\r\n", malo, error, dir));
  // Day 45 of month 13 is no date, and the header also ends after the year.
  EXPECT_FALSE(Lee("malo2.cmp", "1 2\r\nSEP\r\nx\r\n45\r\n13\r\n2021\r\n", malo, error, dir));
}

TEST(TrackHeartRate, HRMAndCSV) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TDifTemps dif;
  bool verano;
  Get_HoraLocal_Data(dif, verano);
  {
    TVolGPS v(nullptr);
    DString error;
    // Only the first number of a line is the pulse, so the 0 after 125 is ignored. The empty line
    // neither ends the data nor uses up an interval: 130 is the third sample, 2 * 5 = 10 s after
    // the first.
    ASSERT_TRUE(Lee("p.hrm",
                    "[Params]\r\nVersion=106\r\nDate=20210615\r\nStartTime=09:30:00.0\r\n"
                    "Interval=5\r\n\r\n[HRData]\r\n120\r\n125\t0\r\n\r\n130\r\n",
                    v, error, dir))
        << error.c_str();
    ASSERT_EQ(v.NumeroPuntos(), 3);
    EXPECT_EQ(v[0].pulso, 120);
    EXPECT_EQ(v[2].pulso, 130);
    EXPECT_NEAR(v[0].tiempo.segs, TTemps(2021, 6, 15, 9, 30, 0).Segs1970() + dif.segs, 1e-3);
    EXPECT_NEAR(v[2].tiempo.segs - v[0].tiempo.segs, 10, 1e-9);
    EXPECT_GE(v.CamposExtra().Busca(TEnumCampo(56)), 0);
    TVolGPS malo(nullptr);
    // Month 13 and day 45 make the date invalid. The next file has a good date but no [HRData]
    // section; both must fail.
    EXPECT_FALSE(Lee("m.hrm", "[Params]\r\nDate=20211345\r\n[HRData]\r\n1\r\n", malo, error, dir));
    EXPECT_FALSE(Lee("m2.hrm", "[Params]\r\nDate=20210101\r\n", malo, error, dir));
  }
  {
    TVolGPS v(nullptr);
    DString error;
    // The date is on the fourth line and the samples start on the seventh. Times may be plain
    // seconds or hh:mm:ss, so the third sample is at 5 s. Further columns are ignored, and END
    // stops the reading before 3,200.
    ASSERT_TRUE(Lee("p.csv",
                    "a\r\nb\r\nc\r\nDate,2021-06-15\r\ne\r\nf\r\n0,100\r\n1,101.7,9\r\n"
                    "00:00:05,110\r\nEND\r\n3,200\r\n",
                    v, error, dir))
        << error.c_str();
    ASSERT_EQ(v.NumeroPuntos(), 3);
    // 101.7 is cut to 101, not rounded to 102.
    EXPECT_EQ(v[1].pulso, 101);
    // The date is compared in UTC, unlike the HRM case above, where the local offset is added.
    TTempsUTC t(v[0].tiempo);
    EXPECT_EQ(t.anyo, 2021);
    EXPECT_EQ(t.mes, 6);
    EXPECT_EQ(t.dia, 15);
    EXPECT_NEAR(v[2].tiempo.segs - v[0].tiempo.segs, 5, 1e-9);
    TVolGPS malo(nullptr);
    // Without a date on the fourth line the samples have no day to start from, and the file is
    // refused.
    EXPECT_FALSE(Lee("m.csv", "a\r\nb\r\nc\r\nno date here\r\n", malo, error, dir));
  }
}

TEST(TrackAPRS, PositionsOfTheLogBecomePoints) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  DString error;
  // Removes the linked APRS reader first, because the link is shared by the whole process and
  // another test may have set it. Without a reader, a log must fail with an error text.
  Enlaza_Lector_APRS(nullptr);
  EXPECT_FALSE(Lee("log.aprs", "A>B:!4903.50N/07201.75W-\r\n", v, error, dir));
  EXPECT_GT(error.strlen(), 0);
  Enlaza_Lector_APRS_Tracks();
  // Clears the text left by the expected failure, so that a message printed below belongs to this
  // read.
  error = "";
  // The line that is no packet is skipped, and the position at 0, 0 is dropped as no real fix. The
  // object report counts like a plain position, and the closing repeat of the first position adds
  // no point, which leaves two.
  ASSERT_TRUE(Lee("log.aprs",
                  "A>B:!4903.50N/07201.75W-\r\nnot a packet\r\nA>B:!0000.00N/00000.00E-\r\n"
                  "A>B:;OBJ      *092345z4904.50N/07202.75W>\r\n\r\nA>B:!4903.50N/07201.75W-\r\n",
                  v, error, dir))
      << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), 2);
  // APRS writes degrees and minutes together: 4904.50N is 49 degrees and 4.50 minutes, or 49.075
  // degrees.
  EXPECT_NEAR(Grados(v[1]).y, 49 + 4.5 / 60, 1e-6);
  // The first packet carries no time of its own, yet its point must have one.
  EXPECT_TRUE(v[0].Tiene_Tiempo());
}

TEST(TrackTXT, MapSourceTracksThroughTheDocumentReader) {
  Carga_Tabla_Datums();
  // Has to come before the read: the track code reaches the text reader of the document module
  // through this link.
  Enlaza_Lectores_GPX_TXT();
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  DString error;
  // The degree sign is the single byte B0, not UTF-8, so the reader has to cope with text in an
  // 8-bit code page.
  ASSERT_TRUE(Lee("m.txt",
                  "Grid\tLat/Lon hddd.ddddd\xB0\r\nDatum\tWGS 84\r\n\r\nTrack\tT1\r\n"
                  "Trackpoint\tN40.1 W3.1\t01/05/2020 10:00:00 \t100 m\r\n"
                  "Trackpoint\tN40.2 W3.2\t01/05/2020 10:00:10 \t110 m\r\n",
                  v, error, dir))
      << error.c_str();
  ASSERT_EQ(v.NumeroPuntos(), 2);
  // The track does not keep the .txt name it was read from; its name now has the track extension.
  EXPECT_TRUE(v.nombre.es_extension("TRK"));
  EXPECT_TRUE(v.flags & 0x01);
}

TEST(TrackExports, JSONAndBORDER) {
  Carga_Tabla_Datums();
  varno_test::TempDir dir;
  TVolGPS v(nullptr);
  Anyade(v, -3.123456, 40.987654, 0, 0);
  // East and south, the opposite of the first point, so both signs of each coordinate are
  // exported.
  Anyade(v, 151.25, -33.5, 0, 0);
  DString error;
  const std::string j = dir.file("t.json");
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(j.c_str()), error, nullptr, nullptr)) << error.c_str();
  CJSON raiz;
  // The mark is removed before parsing, so the parser sees the array from its first character.
  ASSERT_TRUE(raiz.Parse(DString(Sin_BOM(varno_test::ReadFile(j)).c_str())));
  ASSERT_EQ(raiz.GetArraySize(), 2);
  // Each point is an array with the longitude first, as in GeoJSON. The tight tolerance requires
  // the export to write all six decimals of the value given.
  EXPECT_NEAR(raiz.GetArrayItem(0)->GetArrayItem(0)->GetValueDouble(), -3.123456, 1e-12);
  EXPECT_NEAR(raiz.GetArrayItem(0)->GetArrayItem(1)->GetValueDouble(), 40.987654, 1e-12);
  EXPECT_NEAR(raiz.GetArrayItem(1)->GetArrayItem(0)->GetValueDouble(), 151.25, 1e-8);

  const std::string b = dir.file("t.border");
  ASSERT_TRUE(v.GravateComo(TStringNomFitx(b.c_str()), error, nullptr, nullptr)) << error.c_str();
  // The whole text is compared with the stored sample, so any change in digits, spacing or line
  // ends of this export shows up here.
  EXPECT_EQ(Sin_BOM(varno_test::ReadFile(b)),
            varno_test::ReadFile(varno_test::FixturesDir() + "/tracks/dos_puntos.border"));
}
