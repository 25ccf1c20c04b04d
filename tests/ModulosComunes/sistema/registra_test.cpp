#include "ModulosComunes/sistema/registra.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kBanner = std::string(64, '*');
const char kStamp[] = R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})";

bool Existe(const std::string& f) { return access(f.c_str(), F_OK) == 0; }

// Logs place their names in the program folders: each test gets its own application-data
// folder, and the common log starts empty.
class Registra : public ::testing::Test {
 protected:
  void SetUp() override {
    exe = TStringNomFitx::Ret_Path_Exe().c_str();
    appdata = TStringNomFitx::Ret_Path_AppData().c_str();
    TStringNomFitx::Set_this_Path_de_AppData(tmp.path().c_str());
    TRegistra::SetComun(nullptr);
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_Exe((exe + "/x").c_str());
    TStringNomFitx::Set_this_Path_de_AppData(appdata.c_str());
    TRegistra::SetComun(nullptr);
  }
  std::string exe, appdata;
  varno_test::TempDir tmp;
};

TEST_F(Registra, EntriesStampsBannerAndFin) {
  {
    TRegistra log("x/y/test.log");  // the folder given is replaced by the application-data one
    EXPECT_EQ(TRegistra::Comun(), &log) << "the first log becomes the common log";
    log("plain");
    log("stamped", true);
    log.Indentacion = 2;
    log("indented", true);
    log << 'c' << 42 << "two\nlines";
    RegistraComun("common", false);
  }
  EXPECT_EQ(TRegistra::Comun(), nullptr) << "a destroyed log leaves the common place";
  RegistraComun("nobody listens", true);

  std::string s = varno_test::ReadFile(tmp.file("test.log"));
  std::string esperado = "^" + kBom + "\r\n\\*{64}\r\n" + kStamp + " Start\r\n" +
                         "\r\nplain" + "\r\n" + kStamp + "  stamped" + "\r\n" + kStamp +
                         "        indented" + "\r\nc\r\n42\r\ntwo\nlines\r\ncommon" + "\r\n" +
                         kStamp + "        End\r\n$";
  EXPECT_TRUE(std::regex_match(s, std::regex(esperado))) << s;
  EXPECT_FALSE(Existe(tmp.file("x")));
}

TEST_F(Registra, ExistingLogIsAppendedToNeverOverwritten) {
  // A log without banner (after a rotation it holds one blank): its first bytes stay.
  for (const std::string& inicio : {std::string(" "), std::string("ABCDEFGHIJ\r\nold entry")}) {
    std::string f = tmp.file("keep.log");
    varno_test::WriteFile(f, inicio);
    {
      TRegistra log(f.c_str(), false, true);
      log("new");
    }
    std::string s = varno_test::ReadFile(f);
    ASSERT_GE(s.size(), inicio.size());
    EXPECT_EQ(s.substr(0, inicio.size()), inicio);
    EXPECT_TRUE(std::regex_match(s.substr(inicio.size()),
                                 std::regex("\r\n\\*{64}\r\n" + std::string(kStamp) + " Start\r\n\r\nnew\r\n" +
                                            kStamp + "  End\r\n")))
        << s;
  }
}

TEST_F(Registra, RotationAtTheSizeLimit) {
  struct Case {
    int antes;        // bytes already in the log
    bool sinRotacion;
    bool rota;
  };
  // Each entry adds CR LF and 8 bytes.
  const Case cases[] = {
      {499987, false, false},  // ends at 499,997
      {499988, false, true},   // ends exactly at 499,998
      {520000, false, true},
      {520000, true, false},   // rotation off: grows without limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.antes);
    std::string f = tmp.file("r.log"), old = tmp.file("r.OLD");
    std::string previo(c.antes, 'a');
    varno_test::WriteFile(f, previo);
    varno_test::WriteFile(old, "older rotation");
    {
      TRegistra log(f.c_str(), true, true, c.sinRotacion);
      log("12345678");
      if (c.rota) {
        EXPECT_EQ(varno_test::ReadFile(f), " ") << "a new log holds one blank";
        EXPECT_TRUE(varno_test::ReadFile(old) == previo + "\r\n12345678");
      } else {
        EXPECT_TRUE(varno_test::ReadFile(f) == previo + "\r\n12345678");
        EXPECT_EQ(varno_test::ReadFile(old), "older rotation");
      }
      log("next");
    }
    if (c.rota) {
      EXPECT_EQ(varno_test::ReadFile(f), " \r\nnext");
    }
    unlink(old.c_str());
  }
}

// Every line of a log written by the threads of ThreadsNeverInterleave: stamp, two blanks,
// "t", the thread, " n", the entry number, " ", 20 "x".
bool EntradaBienFormada(const std::string& linea, int& hilo, int& n) {
  static const std::regex forma(std::string("^") + kStamp + "  t(\\d) n(\\d+) x{20}$");
  std::smatch m;
  if (!std::regex_match(linea, m, forma)) return false;
  hilo = std::stoi(m[1]);
  n = std::stoi(m[2]);
  return true;
}

std::vector<std::string> Lineas(const std::string& s) {
  std::vector<std::string> r;
  size_t p = 0;
  while (true) {
    size_t q = s.find("\r\n", p);
    r.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 2;
  }
  return r;
}

TEST_F(Registra, ThreadsNeverInterleave) {
  const int kHilos = 8, kEntradas = 5000;
  for (bool rotacion : {false, true}) {
    SCOPED_TRACE(rotacion);
    std::string f = tmp.file(rotacion ? "rot.log" : "all.log");
    {
      TRegistra log(f.c_str(), true, true, !rotacion);
      std::vector<std::thread> hilos;
      for (int h = 0; h < kHilos; h++)
        hilos.emplace_back([&log, h] {
          char texto[64];
          for (int i = 0; i < kEntradas; i++) {
            std::snprintf(texto, sizeof texto, "t%d n%d %s", h, i, "xxxxxxxxxxxxxxxxxxxx");
            log(texto, true);
          }
        });
      for (auto& t : hilos) t.join();
    }
    std::vector<std::string> ficheros = {varno_test::ReadFile(f)};
    if (rotacion) {
      ficheros.push_back(varno_test::ReadFile(tmp.file("rot.OLD")));
      EXPECT_EQ(ficheros[0].substr(0, 1), " ") << "the current log began with a rotation";
    } else {
      EXPECT_FALSE(Existe(tmp.file("all.OLD")));
    }
    int total = 0;
    for (const std::string& s : ficheros) {
      std::vector<int> ultimo(kHilos, -1);
      std::vector<std::string> lineas = Lineas(s);
      // The first piece is the mark or blank before the first CR LF.
      for (size_t i = 1; i < lineas.size(); i++) {
        int h, n;
        ASSERT_TRUE(EntradaBienFormada(lineas[i], h, n)) << "line " << i << ": " << lineas[i];
        EXPECT_GT(n, ultimo[h]) << "each thread's entries keep their order";
        ultimo[h] = n;
        total++;
      }
    }
    if (!rotacion) {
      EXPECT_EQ(total, kHilos * kEntradas);
    }
  }
}

TEST_F(Registra, NumberedFilesWhenTheLogCannotOpen) {
  std::string f = tmp.file("busy.log");
  ASSERT_EQ(mkdir(f.c_str(), 0700), 0);  // a folder in the way of the log
  {
    TRegistra log(f.c_str(), true, true, false, true);
    for (const char* e : {"a", "b", "c", "d"}) log(e);
  }
  // The entry that finds the log closed goes nowhere; the next one lands in the numbered file.
  EXPECT_EQ(varno_test::ReadFile(tmp.file("busy-01.log")), kBom + "\r\nb\r\nd");
  EXPECT_FALSE(Existe(tmp.file("busy-02.log")));
}

TEST_F(Registra, EntriesWaitForAKnownFolder) {
  TStringNomFitx::Set_this_Path_de_AppData("");
  TStringNomFitx::Set_this_Path_Exe("");
  TRegistra log("late.log");
  log("dropped", true);
  EXPECT_FALSE(Existe(tmp.file("late.log")));
  TStringNomFitx::Set_this_Path_de_AppData(tmp.path().c_str());
  log("kept");
  // The banner of the start comes first, once the log has a place.
  EXPECT_TRUE(std::regex_match(varno_test::ReadFile(tmp.file("late.log")),
                               std::regex(kBom + "\r\n\\*{64}\r\n" + kStamp + " Start\r\n\r\nkept")));
}

TEST(RegistraHora, LocalDateTimeText) {
  std::string h = TRegistra::Hora_Actual().c_str();
  EXPECT_TRUE(std::regex_match(h, std::regex(kStamp))) << h;
}

}  // namespace
