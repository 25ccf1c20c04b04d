// IGC flight files: the records read and written back, the date and zone records, the
// signature (own, foreign, damaged, re-armed), the save through a temporary file, the live
// save, the counts and references a damaged file may carry, and the IGC file names.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/temporales_pendientes.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/config/ajustes_tracks.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/distancias.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/firma_Varnoxis_IGC.h"
#include "MotorVarno/tracks/volgps.h"
#include "igc_prueba.h"
#include "support/TestSupport.h"

namespace {

using varno_test::ReadFile;
using varno_test::TempDir;
using varno_test::WriteFile;

// Copies the text into a std::string, so that the comparisons below go by content and a failing
// check prints readable text.
std::string S(const DString& d) { return d.c_str(); }

// With cabecera true the read stops after the header, as the header-only test uses it; left at
// false it loads the points too. On a refused file it returns false and the reason is in error.
bool Lee(TVolGPS& v, const std::string& n, DString& error, bool cabecera = false) {
  return v.LeeEx(TStringNomFitx(n.c_str()), error, nullptr, cabecera, nullptr);
}

bool Guarda(TVolGPS& v, const std::string& n, DString& error) {
  return v.GravateComo(TStringNomFitx(n.c_str()), error, nullptr, nullptr);
}

// A flight of n fixes a second apart from 2021-03-05 10:00 UTC.
void Llena_IGC(TVolGPS& v, int n) {
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(&v);
    // One ten-thousandth of a degree is about 11 m of latitude, so consecutive fixes are distinct
    // points and the flight moves at a plausible speed of some 13 m/s.
    p->coord.lat = TPuntoCoord::Codifica(46.0 + i * 1e-4);
    p->coord.lon = TPuntoCoord::Codifica(7.0 + i * 1e-4);
    p->SetAlturaGPSBaro(1000.0f + i, 990.0f + i);
    p->tiempo.segs = 1614938400.0 + i;
    v.Anyade_Punto(*p, -1, false);
  }
  // Done once, after the last point is in, so that the derived values cover the whole flight.
  v.RecalculateTodo();
}

// The G line at the end of a file.
std::string Linea_G(const std::string& texto) {
  // The last line that starts with G is taken, up to the end of the text and with its line end if
  // it has one. A signature of several G lines gives just its last line, and a file without any
  // gives an empty string.
  const size_t p = texto.rfind("\nG");
  return p == std::string::npos ? "" : texto.substr(p + 1);
}

// The common log, into a file of the test's folder while it lives.
class LogCapturado {
 public:
  // The members are initialised in the order of their declaration: the file log first, then the
  // pointer to the log that was common until now. The swap comes last, in the body.
  explicit LogCapturado(const std::string& f) : log(f.c_str(), true, true), antes(TRegistra::Comun()) {
    TRegistra::SetComun(&log);
  }
  // The body of a destructor runs before the members are destroyed, so the former log is back in
  // place before this one closes and the common pointer never refers to a dead object.
  ~LogCapturado() { TRegistra::SetComun(antes); }
  TRegistra log;
  TRegistra* antes;
};

// Each test gets a fresh instance, so its folder is its own and names such as a.igc or f.igc can
// repeat between tests. The datum table is loaded before the body of the test runs.
class VueloIGC : public ::testing::Test {
 protected:
  void SetUp() override { Carga_Tabla_Datums(); }
  TempDir d;
};

TEST_F(VueloIGC, HandMadeFlightReadsEveryRecordAndCrossesMidnight) {
  const std::string f = d.file("a.igc");
  WriteFile(f, igc_prueba::Vuelo_A_Mano());
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, f, error)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), 4);
  // Seconds from the first fix. The times must keep growing across midnight; a reader that left
  // the day unchanged would put the later fixes almost 86400 s back.
  const double esperado[] = {0, 8, 16, 24};
  for (int i = 0; i < 4; i++) EXPECT_DOUBLE_EQ(v[i].tiempo.segs, igc_prueba::kPrimerFix + esperado[i]);
  // IGC writes degrees and minutes with three decimals, so the expected value is 4 degrees plus
  // 12.345 / 60.
  EXPECT_NEAR(v[0].coord.Lat(), 4 + 12.345 / 60, 1e-7);
  EXPECT_NEAR(v[3].coord.Lon(), 2 + 12.375 / 60, 1e-7);
  EXPECT_FLOAT_EQ(v[1].altura_baro, 1100);
  EXPECT_FLOAT_EQ(v[1].altura_gps, 1210);
  EXPECT_EQ(S(v.modelo_gps), "ABC Logger");
  EXPECT_EQ(S(v.serie_gps), "SN42");
  EXPECT_EQ(S(v.piloto), "Ana Gomez");
  EXPECT_EQ(S(v.tipo_planeador), "Rush 5");
  EXPECT_TRUE(v.hora_local_propia);
  // The difference is UTC minus local time in seconds: a zone of UTC + 1.5 h is held as -5400 and
  // written as 1.5.
  EXPECT_DOUBLE_EQ(v.dif_hora_local.segs, -5400);
  EXPECT_EQ(S(v.icono), "glider");
  EXPECT_EQ(S(v.descripcion), "XXXFree text line");
  // A comment that follows a fix belongs to the section object of that point and not to the
  // flight's description, so the pointer must exist before its name is read.
  ASSERT_NE(v[0].tramo, nullptr);
  EXPECT_EQ(S(v[0].tramo->nombre), "XXXafter first fix");
  // Header records without a field of their own are kept as raw lines, line end included, so that
  // a save can put them back unchanged.
  EXPECT_EQ(S(v.datos_igc.otros_H), "HFRFWFIRMWAREVERSION:1.2\r\n");
  ASSERT_EQ(v.CamposExtra().Numero(), 2);
  EXPECT_EQ(v.CamposExtra()[1].campo, 13);
  // The type of signature is 0 for none or one that does not verify, 1 for the system's own and 2
  // for a foreign one.
  EXPECT_EQ(v.Tipo_Firma(), 0);

  // Written back (unsigned) and read again: the same points, texts and comments.
  const std::string g = d.file("b.igc");
  ASSERT_TRUE(Guarda(v, g, error)) << S(error);
  const std::string texto = ReadFile(g);
  EXPECT_EQ(texto.find("\nG"), std::string::npos);
  EXPECT_NE(texto.find("HFDTE311219\r\n"), std::string::npos);
  EXPECT_NE(texto.find("HFTZOTimezone:1.5\r\n"), std::string::npos);
  // A fix seconds after midnight carries the day over without a second date record.
  EXPECT_EQ(texto.find("HFDTE010120"), std::string::npos);
  TVolGPS w(nullptr);
  ASSERT_TRUE(Lee(w, g, error)) << S(error);
  ASSERT_EQ(w.NumeroPuntos(), 4);
  for (int i = 0; i < 4; i++) {
    EXPECT_DOUBLE_EQ(w[i].tiempo.segs, v[i].tiempo.segs) << i;
    // Compared exactly and not within a tolerance: writing the minutes as text and reading them
    // again has to land on the same stored coordinate.
    EXPECT_EQ(w[i].coord, v[i].coord) << i;
    EXPECT_FLOAT_EQ(w[i].altura_baro, v[i].altura_baro) << i;
    EXPECT_FLOAT_EQ(w[i].altura_gps, v[i].altura_gps) << i;
  }
  EXPECT_EQ(S(w.descripcion), S(v.descripcion));
  EXPECT_EQ(S(w[0].tramo->nombre), "XXXafter first fix");
  EXPECT_EQ(S(w.datos_igc.otros_H), S(v.datos_igc.otros_H));
  EXPECT_EQ(S(w.piloto), "Ana Gomez");
  EXPECT_DOUBLE_EQ(w.dif_hora_local.segs, -5400);
}

TEST_F(VueloIGC, TextsKeepTheirBytesFromSaveToSave) {
  const std::string f = d.file("n.igc");
  WriteFile(f, "AXXX\r\nHFDTE010120\r\nHFPLTPILOTINCHARGE:Jos\xe9 \xc3\xb1\r\n"
               "I013638\xe9\xe9\xe9\r\nB1200000412345N00212345EA0100001200123\r\n");
  DString error;
  // Each round reads what the round before wrote, which also catches a change that builds up or
  // appears only on the system's own output.
  for (int vuelta = 0; vuelta < 3; vuelta++) {
    TVolGPS v(nullptr);
    ASSERT_TRUE(Lee(v, f, error)) << S(error);
    ASSERT_TRUE(Guarda(v, f, error)) << S(error);
    const std::string texto = ReadFile(f);
    EXPECT_NE(texto.find("HFPLTPilot:Jos\xe9 \xc3\xb1\r\n"), std::string::npos) << vuelta;
    EXPECT_NE(texto.find("\r\nI013638\xe9\xe9\xe9\r\n"), std::string::npos) << vuelta;
  }
}

TEST_F(VueloIGC, DateRecordForms) {
  struct Caso {
    const char* registro;
    bool lee;
    double fix;  // UTC of "B120000..."
  };
  // The digits are day, month and two-digit year: 99 gives 1999, while 19 and 21 give 2019 and
  // 2021. The colon form may carry a space before the date or a flight number after it. An empty
  // date, day 32 of month 13 and a letter among the digits are refused.
  const Caso casos[] = {
      {"HFDTE311219", true, 1577793600.0},
      {"HFDTEDATE:311219,01", true, 1577793600.0},
      {"HFDTEDATE: 050321", true, 1614945600.0},
      {"HFDTE050399", true, 920635200.0},
      {"HFDTEDATE:", false, 0},
      {"HFDTE321319", false, 0},
      {"HFDTEDATE:3x1219", false, 0},
  };
  for (const Caso& c : casos) {
    const std::string f = d.file("d.igc");
    WriteFile(f, std::string("AXXX\r\n") + c.registro + "\r\nB1200000412345N00212345EA0100001200\r\n");
    TVolGPS v(nullptr);
    DString error;
    EXPECT_EQ(Lee(v, f, error), c.lee) << c.registro;
    if (c.lee) {
      ASSERT_EQ(v.NumeroPuntos(), 1) << c.registro;
      EXPECT_DOUBLE_EQ(v[0].tiempo.segs, c.fix) << c.registro;
    } else {
      EXPECT_EQ(S(error), "Record HFDTE is necesary in the file to select a date") << c.registro;
      // A refused file must not leave points behind, even though its B record is well formed.
      EXPECT_EQ(v.NumeroPuntos(), 0);
    }
  }
}

TEST_F(VueloIGC, ZoneRecordKeepsHalfHours) {
  struct Caso {
    double dif;
    const char* texto;
  };
  // The sign turns over between memory and file: -20700 s is 5.75 h east of UTC and is written
  // 5.75, while 7200 s gives -2. The last case, -3599.6, is rounded to whole seconds first, so it
  // is written as 1 and not as a long fraction.
  const Caso casos[] = {{-5400, "1.5"}, {-3600, "1"}, {0, "0"}, {7200, "-2"}, {-20700, "5.75"},
                        {16200, "-4.5"}, {-3599.6, "1"}};
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    Llena_IGC(v, 3);
    v.Set_Hora_Local(TDifTemps(c.dif));
    const std::string f = d.file("z.igc");
    DString error;
    ASSERT_TRUE(Guarda(v, f, error)) << S(error);
    EXPECT_NE(ReadFile(f).find(std::string("HFTZOTimezone:") + c.texto + "\r\n"), std::string::npos)
        << c.dif;
    TVolGPS w(nullptr);
    ASSERT_TRUE(Lee(w, f, error)) << S(error);
    // What comes back is the rounded value: -3599.6 went out as 1 hour and returns as -3600.
    EXPECT_DOUBLE_EQ(w.dif_hora_local.segs, std::round(c.dif)) << c.dif;
  }
}

TEST_F(VueloIGC, OwnSignatureVerifiesAndDetectsAChange) {
  TVolGPS v(nullptr);
  Llena_IGC(v, 50);
  v.piloto = "Ana";
  // This arms the signature; the G line that the checks below compare is the one found in the file
  // and in texto_firma after the save.
  v.Firma_Vuelo_Varnoxis();
  const std::string f = d.file("s.igc");
  DString error;
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  std::string texto = ReadFile(f);
  const std::string g = Linea_G(texto);
  // Nine characters of tag and 32 hexadecimal digits make 41, so the file ends right after the
  // last digit, with no line end.
  ASSERT_EQ(g.size(), 41u);
  EXPECT_TRUE(std::regex_match(g, std::regex("GAA23DE96[0-9A-F]{32}")));
  EXPECT_EQ(S(v.texto_firma), g);
  // The signature covers the bytes before the G line, hence the size less 41; the line break that
  // precedes the G is still part of them.
  EXPECT_TRUE(TFirmaVarnoIGC::Verifica_Firma_Fichero(texto.data(), (int)(texto.size() - 41),
                                                     DString(g.c_str())));

  TVolGPS w(nullptr);
  ASSERT_TRUE(Lee(w, f, error)) << S(error);
  EXPECT_EQ(w.Tipo_Firma(), 1);
  EXPECT_TRUE(w.Vuelo_Firmado());

  // One byte of the pilot's name changed: logged, and the flight loads unsigned.
  const std::string log = d.file("main.log");
  {
    // The block ends the capture, and so closes the log, before the log file is read below.
    LogCapturado captura(log);
    // One letter for another keeps the length, so nothing but the content can give the change
    // away.
    texto[texto.find("Ana")] = 'E';
    WriteFile(f, texto);
    TVolGPS x(nullptr);
    ASSERT_TRUE(Lee(x, f, error)) << S(error);
    EXPECT_EQ(x.Tipo_Firma(), 0);
    EXPECT_FALSE(x.Vuelo_Firmado());
    EXPECT_EQ(x.NumeroPuntos(), 50);
  }
  const std::string registrado = ReadFile(log);
  EXPECT_NE(registrado.find("Detected modified Varnoxis IGC file " + f + " " + g), std::string::npos)
      << registrado;

  // The older tag is recognised and never verifies.
  std::string viejo = ReadFile(d.file("s.igc"));
  viejo.replace(viejo.rfind("GAA23DE96"), 9, "GAA23DE95");
  WriteFile(f, viejo);
  TVolGPS y(nullptr);
  ASSERT_TRUE(Lee(y, f, error));
  EXPECT_EQ(y.Tipo_Firma(), 0);
}

TEST_F(VueloIGC, ForeignSignatureIsWrittenBackByteForByte) {
  std::string texto = igc_prueba::Vuelo_A_Mano();
  // Two G lines, neither with the system's tag: a foreign signature may span several lines and all
  // of them have to survive the copy.
  texto += "G3D0E5A3FA1B2C3D4E5F60718293A4B5C6D7E8F90A1B2C3D4E5F6\r\nG0718293A4B5C6D7E8F9\r\n";
  const std::string f = d.file("f.igc");
  WriteFile(f, texto);
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, f, error)) << S(error);
  EXPECT_EQ(v.Tipo_Firma(), 2);
  const std::string g = d.file("g.igc");
  ASSERT_TRUE(Guarda(v, g, error)) << S(error);
  // The whole file is compared and not just the G lines, because a foreign signature cannot be
  // computed again: it stays valid only while the rest of the text is untouched.
  EXPECT_EQ(ReadFile(g), texto);

  // A change to the points cancels it: the flight is written as an unsigned one.
  v.Cancela_Firma(2);
  ASSERT_TRUE(Guarda(v, g, error)) << S(error);
  EXPECT_EQ(ReadFile(g).find("\nG"), std::string::npos);
  EXPECT_EQ(v.Tipo_Firma(), 0);
}

// A signed flight read from a plain file is not held in memory: the file is copied when the
// flight is saved; saved over itself it stays signed; once the file changes on disk the
// flight is written unsigned rather than with a signature that no longer covers it.
TEST_F(VueloIGC, ForeignSignatureOfAPlainFileIsCopiedFromTheFile) {
  std::string texto = igc_prueba::Vuelo_A_Mano();
  texto += "G3D0E5A3FA1B2C3D4E5F60718293A4B5C6D7E8F90A1B2C3D4E5F6\r\n";
  const std::string f = d.file("p.igc");
  WriteFile(f, texto);
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, f, error)) << S(error);
  EXPECT_EQ(v.firma_ajena.strlen(), 0) << "the file's bytes are not kept";
  EXPECT_EQ(v.Tipo_Firma(), 2);
  const std::string g = d.file("q.igc");
  ASSERT_TRUE(Guarda(v, g, error)) << S(error);
  EXPECT_EQ(ReadFile(g), texto);
  // Source and target are the same file here, so the copy must not empty the target before the
  // source has been read.
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  EXPECT_EQ(ReadFile(f), texto);
  EXPECT_EQ(v.Tipo_Firma(), 2);
  ASSERT_TRUE(Guarda(v, g, error)) << S(error);
  EXPECT_EQ(ReadFile(g), texto) << "the copy saved over the original is the one kept";

  // The flight's file is now the last one it was saved to.
  WriteFile(g, texto + "LXXX changed\r\n");
  const std::string h = d.file("h.igc");
  // The first file still holds the signed text, but the flight now refers to the copy just
  // changed, so the original is of no use for this save.
  ASSERT_TRUE(Guarda(v, h, error)) << S(error);
  EXPECT_EQ(ReadFile(h).find("\nG"), std::string::npos);
  EXPECT_EQ(v.Tipo_Firma(), 0);
  // Dropping the signature leaves the points as they were.
  EXPECT_EQ(v.NumeroPuntos(), 4);
}

TEST_F(VueloIGC, DeletingAPointReArmsTheOwnSignature) {
  TVolGPS v(nullptr);
  Llena_IGC(v, 20);
  v.Firma_Vuelo_Varnoxis();
  const std::string f = d.file("r.igc");
  DString error;
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  TVolGPS w(nullptr);
  ASSERT_TRUE(Lee(w, f, error));
  const std::string g1 = S(w.texto_firma);
  w.puntos.EliminaEx(5, true, true);
  // Goes after the deletion. It puts the mark G___ in place of the old signature and keeps the
  // type at 1, so the next save works out a new G line for the 19 points that remain.
  w.CancelaFirmaIGC_Borrando();
  EXPECT_EQ(S(w.texto_firma), "G___");
  EXPECT_EQ(w.Tipo_Firma(), 1);
  ASSERT_TRUE(Guarda(w, f, error)) << S(error);
  const std::string texto = ReadFile(f);
  const std::string g2 = Linea_G(texto);
  EXPECT_EQ(g2.size(), 41u);
  EXPECT_NE(g2, g1);
  TVolGPS x(nullptr);
  ASSERT_TRUE(Lee(x, f, error));
  EXPECT_EQ(x.Tipo_Firma(), 1);
  EXPECT_EQ(x.NumeroPuntos(), 19);
}

TEST_F(VueloIGC, SetIGCKeepsTheDownloadedText) {
  DString texto(igc_prueba::Vuelo_A_Mano().c_str());
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(v.Set_IGC(texto, error, nullptr)) << S(error);
  EXPECT_EQ(v.NumeroPuntos(), 4);
  const std::string f = d.file("dl.igc");
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  // The text is unsigned, yet the save gives back the downloaded bytes as they came instead of
  // composing the records anew.
  EXPECT_EQ(ReadFile(f), igc_prueba::Vuelo_A_Mano());

  // A text the system signed is checked in memory as a file would be.
  TVolGPS firmado(nullptr);
  Llena_IGC(firmado, 10);
  firmado.Firma_Vuelo_Varnoxis();
  ASSERT_TRUE(Guarda(firmado, f, error)) << S(error);
  DString propio(ReadFile(f).c_str());
  TVolGPS w(nullptr);
  ASSERT_TRUE(w.Set_IGC(propio, error, nullptr)) << S(error);
  EXPECT_EQ(w.Tipo_Firma(), 1);
}

TEST_F(VueloIGC, SetIGCTellsWhetherTheTextArrivedWhole) {
  const std::string entero = igc_prueba::Vuelo_A_Mano();
  // Start of the last B record; the 1 steps over the line break that was searched for.
  const size_t b = entero.rfind("\nB") + 1;
  struct Caso {
    const char* nombre;
    std::string texto;
    bool completo;
  } casos[] = {
      {"whole", entero, true},
      {"cut inside the last line", entero.substr(0, entero.size() - 3), false},
      {"cut inside a point", entero.substr(0, b + 12) + "\r\n" + entero.substr(entero.find('\n', b) + 1), false},
  };
  // The third case keeps 12 characters of the last B record (the letter, six digits of time and
  // five of latitude) and then the rest of the file. Its end is intact, so looking at the last
  // line would not be enough to notice the loss.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    DString texto(c.texto.c_str());
    TVolGPS v(nullptr);
    DString error;
    // A cut text still loads, with the points that can be read; the loss is told by igc_completo
    // and not by the result.
    ASSERT_TRUE(v.Set_IGC(texto, error, nullptr)) << S(error);
    EXPECT_EQ(v.igc_completo, c.completo);
  }
}

// The save goes through the file class's safe replace: a save that cannot finish (the file
// size limit of a child process) or is killed leaves the old flight whole under its name, and
// nothing beside it once the next start has cleaned up.
TEST_F(VueloIGC, SaveReplacesTheFileInOneStep) {
  TVolGPS v(nullptr);
  Llena_IGC(v, 5);
  const std::string f = d.file("o.igc");
  WriteFile(f, "old flight");
  DString error;
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  // Searching backwards from position 0 can match only at the start, so this asks whether the file
  // begins with the system's own A record.
  EXPECT_EQ(ReadFile(f).rfind("AZQJ", 0), 0u);
  struct stat st;
  for (const char* ext : {".tmp", ".$$$"}) EXPECT_NE(stat((f + ext).c_str(), &st), 0) << ext;

  TVolGPS grande(nullptr);
  // Large enough to pass the 4096-byte limit below by far, and to keep a save busy long enough for
  // a kill to land inside it.
  Llena_IGC(grande, 20000);
  WriteFile(f, "old flight");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default this signal ends the process when the limit is passed. Ignored, the write fails
    // with an error instead, which is the path the save has to handle and report.
    signal(SIGXFSZ, SIG_IGN);
    // Set in the child after the fork, so the parent and the later tests keep their own limit.
    struct rlimit rl = {4096, 4096};
    setrlimit(RLIMIT_FSIZE, &rl);
    const bool ok = Guarda(grande, f, error);
    // Leaves without running destructors or the test framework's exit code; otherwise the child
    // would remove the folder that the parent is still using. Status 0 means that the save failed
    // and gave a text for it.
    _exit(!ok && error.strlen() > 0 ? 0 : 1);
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "the failed save says so";
  EXPECT_EQ(ReadFile(f), "old flight");
  for (const char* ext : {".tmp", ".$$$"}) EXPECT_NE(stat((f + ext).c_str(), &st), 0) << ext;

  // Killed at 10 moments: the name holds the old or the new flight whole, and the temporary
  // file a kill left is noted and goes at the next start.
  Temporales_Pendientes_Carpeta(d.file("notes"));
  // Puts a readable flight of 5 points under the name, since the text left there so far is not an
  // IGC file and the reads below would fail.
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  int dejados = 0;
  for (int k = 0; k < 10; k++) {
    pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Saves without pause until killed; the child never gets past this line.
      for (;;) Guarda(grande, f, error);
    }
    // Spreads the kills between 1 and 41 ms: k = 0 waits 1000 microseconds, k = 1 waits 8919 and k
    // = 6 waits 8514, as the remainder has wrapped round.
    usleep((useconds_t)(1000 + (k * 7919) % 40000));
    kill(pid, SIGKILL);
    // Waits until the child is really gone; before that it could still replace the file while it
    // is being read.
    waitpid(pid, &estado, 0);
    TVolGPS releido(nullptr);
    EXPECT_TRUE(Lee(releido, f, error)) << k << ": " << S(error);
    EXPECT_TRUE(releido.NumeroPuntos() == 5 || releido.NumeroPuntos() == 20000) << k;
    if (stat((f + ".$$$").c_str(), &st) == 0) dejados++;
    Limpia_Temporales_Abandonados();
    EXPECT_NE(stat((f + ".$$$").c_str(), &st), 0) << k;
    EXPECT_NE(stat((f + ".tmp").c_str(), &st), 0) << k;
  }
  Temporales_Pendientes_Carpeta("");
  // Without a single leftover the loop would have shown nothing about interrupted saves, so that
  // counts as a failure too.
  EXPECT_GT(dejados, 0) << "no kill landed inside a save";
}

TEST_F(VueloIGC, DamagedCountsAndReferences) {
  // A point count far beyond what the file holds reserves no more than the file can hold.
  {
    const std::string f = d.file("c.igc");
    WriteFile(f, "AXXX\r\nHFDTE010120\r\nLZQJ POINTSCOUNT:9999999\r\nB1200000412345N00212345EA0100001200\r\n");
    TVolGPS v(nullptr);
    DString error;
    ASSERT_TRUE(Lee(v, f, error)) << S(error);
    EXPECT_EQ(v.NumeroPuntos(), 1);
    // The capacity is what matters here: the header announces 9999999 points, and reserving for
    // them would take a great deal of memory for a file with one fix.
    EXPECT_LT(v.puntos.Maximo(), 100);
  }
  // A reference to a field record that was never read is a file error, not an index.
  struct Caso {
    const char* cabecera;
    bool lee;
  };
  const Caso casos[] = {
      {"I013638>00\r\n", false},
      {"LZQJ FIELD:1000,Temp,C\r\nI023638>003941>07\r\n", false},
      {"I993638>99\r\n", false},
      {"I013638TAS\r\n", true},
      {"I05\r\n", true},
  };
  for (const Caso& c : casos) {
    const std::string f = d.file("r.igc");
    WriteFile(f, std::string("AXXX\r\nHFDTE010120\r\n") + c.cabecera +
                     "B1200000412345N00212345EA0100001200123\r\n");
    TVolGPS v(nullptr);
    DString error;
    EXPECT_EQ(Lee(v, f, error), c.lee) << c.cabecera;
    if (!c.lee) {
      EXPECT_NE(S(error).find("I record"), std::string::npos) << c.cabecera;
    }
  }
}

TEST_F(VueloIGC, HeaderOnlyReadStopsAtTheBoundingBox) {
  TVolGPS v(nullptr);
  Llena_IGC(v, 10);
  const std::string f = d.file("h.igc");
  DString error;
  ASSERT_TRUE(Guarda(v, f, error)) << S(error);
  TVolGPS w(nullptr);
  ASSERT_TRUE(Lee(w, f, error, true)) << S(error);
  // With no points loaded, the box compared below can only have come from the header.
  EXPECT_EQ(w.NumeroPuntos(), 0);
  double a, b, c, e, a2, b2, c2, e2;
  v.extremos_vol.Exporta_LatLon84(a, b, c, e);
  w.extremos_vol.Exporta_LatLon84(a2, b2, c2, e2);
  EXPECT_NEAR(a, a2, 1e-6);
  EXPECT_NEAR(e, e2, 1e-6);
}

TEST_F(VueloIGC, LiveSaveSignsAgainAfterEveryAppend) {
  TVolGPS v(nullptr);
  v.track_vivo = true;
  // The live save takes no file name; it writes to the one the flight carries.
  v.nombre = d.file("live.igc").c_str();
  v.Firma_Vuelo_Varnoxis();
  DString error;
  // Counts on through the rounds, so times and positions continue and the file should hold 7, 14
  // and then 21 points.
  int t = 0;
  for (int vuelta = 0; vuelta < 3; vuelta++) {
    for (int i = 0; i < 7; i++, t++) {
      TPuntVol* p = new TPuntVol(&v);
      p->coord.lat = TPuntoCoord::Codifica(46.0 + t * 1e-4);
      p->coord.lon = TPuntoCoord::Codifica(7.0);
      p->SetAlturaGPSBaro(1000.0f + t, 990.0f);
      p->tiempo.segs = 1614938400.0 + t;
      v.Anyade_Punto(*p, -1, false);
    }
    ASSERT_TRUE(v.GravateAppendReduciendo(error, 10)) << S(error);
    // Read into a new flight after each round: the signature must already be valid between two
    // appends and not only at the end.
    TVolGPS w(nullptr);
    ASSERT_TRUE(Lee(w, S(v.nombre), error)) << S(error);
    EXPECT_EQ(w.NumeroPuntos(), t);
    EXPECT_EQ(w.Tipo_Firma(), 1) << vuelta;
  }
  // Exactly one G line stays at the end.
  const std::string texto = ReadFile(S(v.nombre));
  // The first and the last match are the same place, hence one G line; that there is one at all
  // follows from the signature type checked in the loop.
  EXPECT_EQ(texto.find("\nG"), texto.rfind("\nG"));
}

TEST_F(VueloIGC, ShortAndLongNames) {
  struct Caso {
    double inicio;  // UTC of the first fix
    const char* ajuste;
    int n;
    const char* reducido;
    const char* largo;
  };
  // The short name has one character each for year, month and day, with letters going on after 9:
  // 2019-12-31 gives 9, C (12) and V (31). Then come four characters of maker, so ABC gets an x in
  // front and LONGER is cut to LONG, and the flight number, where 11 is B and 35 is Z. The long
  // name keeps the maker text whole and pads the number to two digits.
  const Caso casos[] = {
      {1577793600.0, "ABC", 11, "9CVxABCB", "2019-12-31-KWZ-ABC-11"},
      {1614938400.0, "xYYY", 1, "135xYYY1", "2021-03-05-KWZ-xYYY-01"},
      {1614938400.0, "LONGER", 35, "135LONGZ", "2021-03-05-KWZ-LONGER-35"},
  };
  // The setting is shared by the whole process, so it is kept here and put back after the loop.
  const DString guardado = Config.tracks.Default_IGC_Name.Get();
  for (const Caso& c : casos) {
    Config.tracks.Default_IGC_Name = c.ajuste;
    TVolGPS v(nullptr);
    TPuntVol* p = new TPuntVol(&v);
    p->tiempo.segs = c.inicio;
    v.Anyade_Punto(*p, -1, false);
    // With no difference to UTC, the date in the name is the UTC date of the first fix whatever
    // the zone of the machine.
    v.Set_Hora_Local(TDifTemps(0));
    DString r, l;
    v.Set_Nombre_Nuevo_IGC_Reducido(r, c.n);
    v.Set_Nombre_Nuevo_IGC_Largo(l, c.n);
    EXPECT_EQ(S(r), c.reducido);
    EXPECT_EQ(S(l), c.largo);
    v.nombre = (std::string("/x/") + c.reducido + ".IGC").c_str();
    EXPECT_TRUE(v.Verifica_Nombre_IGC_reducido()) << c.reducido;
    // W stands for 32, which is no day of any month.
    v.nombre = "/x/9CWxABCB.IGC";
    EXPECT_FALSE(v.Verifica_Nombre_IGC_reducido());
  }
  Config.tracks.Default_IGC_Name = guardado.c_str();
  // Upper and lower case give the same value; a character that is neither digit nor letter gives
  // -1.
  const std::pair<char, int> caracteres[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'Z', 35}, {'-', -1}, {' ', -1}};
  for (auto& c : caracteres) EXPECT_EQ(charIGC_to_int(c.first), c.second) << c.first;
}

TEST_F(VueloIGC, NextFreeLongNameOfTheDay) {
  const DString guardado = Config.tracks.Default_IGC_Name.Get();
  Config.tracks.Default_IGC_Name = "xYYY";
  const int formato = Config.tracks.DefaultTrackFormat.Get();
  Config.tracks.DefaultTrackFormat = 2;
  // Empty files are enough, because a number is taken as soon as its name exists; with 01 and 02
  // in use the next free one is 03.
  WriteFile(d.file("2021-03-05-KWZ-xYYY-01.IGC"), "");
  WriteFile(d.file("2021-03-05-KWZ-xYYY-02.IGC"), "");
  TTempsLocal inicio(2021, 3, 5, 12, 0, 0);
  TStringNomFitx nombre;
  EXPECT_TRUE(Set_Nuevo_Nombre_Nuevo_IGC_Largo(nombre, d.path().c_str(), inicio, DString("")));
  EXPECT_EQ(S(nombre), d.file("2021-03-05-KWZ-xYYY-03.IGC"));
  Config.tracks.DefaultTrackFormat = formato;
  Config.tracks.Default_IGC_Name = guardado.c_str();
}

}  // namespace

namespace {

TEST_F(VueloIGC, DeclaredTaskTravelsInCRecordsAndUnderTheSignature) {
  const std::string f = d.file("t.igc");
  WriteFile(f, igc_prueba::Vuelo_A_Mano());
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, f, error)) << S(error);
  ASSERT_NE(v.tarea, nullptr);
  // The placeholders at 0, 0 add no waypoint.
  ASSERT_EQ(v.tarea->Numero(), 2);
  EXPECT_EQ(S(v.tarea->nombre), "Evening task");
  // Armed after reading, so the saved file is composed and signed with the task in it; the type 1
  // checked further down shows that the C records agree with the signature.
  v.Firma_Vuelo_Varnoxis();
  const std::string g = d.file("u.igc");
  ASSERT_TRUE(Guarda(v, g, error)) << S(error);
  // The first C record holds the declaration date and time (311219, 235000), the flight date
  // (010120), the task number (0001), the count (02) and the name. The waypoints follow, one per
  // line.
  const std::string texto = ReadFile(g);
  // Declared on 31 December, flown on 1 January local time (UTC + 1.5 h).
  EXPECT_NE(texto.find("\r\nC311219235000010120000102Evening task\r\nC4612345N00712345EStart\r\n"
                       "C4613000N00713000ETurn\r\n"),
            std::string::npos)
      << texto;
  TVolGPS w(nullptr);
  ASSERT_TRUE(Lee(w, g, error)) << S(error);
  EXPECT_EQ(w.Tipo_Firma(), 1);
  ASSERT_NE(w.tarea, nullptr);
  ASSERT_EQ(w.tarea->Numero(), 2);
  EXPECT_EQ((*w.tarea)[1].posicion, (*v.tarea)[1].posicion);
}

}  // namespace

TEST_F(VueloIGC, LoggerQuirksInvalidAltitudesExtraDecimalsAndSeveralFixesASecond) {
  // Four fixes a second under one time of day, further minute digits in LAD and LOD, and an
  // invalid fix whose GNSS altitude is the logger's 0.
  std::string texto = "AXXX test\r\nHFDTE050321\r\nI023636LAD3737LOD\r\n";
  for (int i = 0; i < 12; i++) {
    char b[64];
    // For i = 4 this gives second 1, latitude 46 degrees 00.008 minutes and longitude 7 degrees
    // 00.012. The closing 57 fills columns 36 and 37: 5 is the fourth decimal of the latitude
    // minutes and 7 that of the longitude, so the latitude becomes 0.0085 minutes.
    std::snprintf(b, sizeof b, "B10000%d46%05dN007%05dE%c%05d%05d57\r\n", i / 4, 2 * i, 3 * i,
                  i == 5 ? 'V' : 'A', 1000 + i, i == 5 ? 0 : 1010 + i);
    texto += b;
  }
  WriteFile(d.file("q.igc"), texto);
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, d.file("q.igc"), error)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), 12);
  // Within the stored unit (360/2^31 degree); the fourth decimal is ten times that.
  EXPECT_NEAR(v[0].coord.Lat(), 46 + 0.0005 / 60, 2e-7);
  EXPECT_NEAR(v[0].coord.Lon(), 7 + 0.0007 / 60, 2e-7);
  EXPECT_NEAR(v[4].coord.Lat(), 46 + 0.0085 / 60, 2e-7);
  // The 0 of an invalid fix must not pass for a height at sea level, so it is held as a value of
  // -999 or less. Altura() then falls back on the barometric 1005, while the next fix uses its
  // GNSS 1016.
  EXPECT_LE(v[5].altura_gps, -999);
  EXPECT_FLOAT_EQ(v[5].Altura(), 1005);
  EXPECT_FLOAT_EQ(v[6].Altura(), 1016);
  // No fix counts as stopped: the distance is the whole path.
  double camino = 0;
  for (int i = 1; i < 12; i++) {
    // Each step is about 5.3 m and four share a second, which makes some 21 m/s. If fixes with the
    // same time of day were not spread over the second, the time between them would be zero and no
    // such speed could come out.
    EXPECT_GT(v.Velocidad_Punto(i), 5) << i;
    camino += Distancia(v[i - 1].coord, v[i].coord, DIST_CIRCULO_MAXIMO);
  }
  EXPECT_NEAR(v.distancia_total, camino, camino * 0.01);
}

TEST_F(VueloIGC, ExtensionsReadInTheUnitsOfTheirCode) {
  // A logger's five-digit speeds are hundredths of km/h; VAT is the total-energy vario in
  // tenths of m/s.
  const std::string texto =
      "AXXX test\r\nHFDTE050321\r\nI043638FXA3943GSP4448TAS4952VAT\r\n"
      "B1000004600000N00700000EA01000010100120328704000+012\r\n"
      "B1000014600010N00700010EA01000010100120360004500-025\r\n";
  WriteFile(d.file("x.igc"), texto);
  TVolGPS v(nullptr);
  DString error;
  ASSERT_TRUE(Lee(v, d.file("x.igc"), error)) << S(error);
  ASSERT_EQ(v.NumeroPuntos(), 2);
  // After the 35 columns of the basic record come 012 (FXA), 03287 (GSP), 04000 (TAS) and +012
  // (VAT). 03287 is 32.87 km/h, and dividing by 3.6 gives the m/s held in the point.
  EXPECT_NEAR(v[0].velocidad, 32.87 / 3.6, 1e-3);
  EXPECT_NEAR(v[1].velocidad, 10.0, 1e-3);
  EXPECT_NEAR(v[0].velocidad_aire, 40.0 / 3.6, 1e-3);
  EXPECT_NEAR(v[1].velocidad_aire, 45.0 / 3.6, 1e-3);
  // The sign takes up one of the four columns: +012 is 1.2 m/s of climb and -025 is 2.5 m/s of
  // sink.
  EXPECT_NEAR(v[0].vario, 1.2, 1e-4);
  EXPECT_NEAR(v[1].vario, -2.5, 1e-4);
}
