// The program's language dictionary over the shipped "idioma.def" and small files of ours.
#include "MotorVarno/config/idioma_gps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <utility>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/EntornoConfig.h"
#include "ModulosComunes/config/Utf16_Test.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/avisos/Callback_Warnings.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/movingmap/quarn_logger.h"

using varno_test::EntornoConfig;
using varno_test::Utf16LE;
using varno_test::WriteFile;

namespace {

bool aire = false;
bool Aire() { return aire; }

// A language file with every section; E holds variant and product-name texts.
std::string Fichero26() {
  const char* nombres[] = {"Windows", "Printer", "Macros", "DirizAVE", "Competicion", "Opciones",
                           "Menu", "Vuelos", "Rutas", "Mapas", "Balizas", "Comunicaciones",
                           "Relieves", "Race", "OLC", "Trailhub", "MovingMap", "Graphs",
                           "VarnoPocketComm", "Layers", "3D", "Fotos", "Video", "Project1",
                           "MapFactory"};
  std::string s = "[Idiomas]\n\"English|en\"\n\"Espa\xC3\xB1ol|es\"\n\"Third|th\"\nFINIDIOMA\n";
  TIdiomaWindows w;
  for (const char* n : nombres) {
    s += std::string("[") + n + "]\n";
    if (std::string(n) == "Windows") {
      s += "numero=17\n";
      for (int i = 0; i < 17; i++) s += std::string("\"") + w.Linea(i).titulo.c_str() + "\"\nFINIDIOMA\n";
    } else if (std::string(n) == "Macros") {
      s += "numero=1\n%VUELO%=\n\"flight\"\nFINIDIOMA\n";
    } else if (std::string(n) == "DirizAVE") {
      s += "numero=3\n\"zero\"\nFINIDIOMA\n\"title\"\nFINIDIOMA\n"
           "\"Varnoxis <0/air><1/land> %VUELO%\"\n\"es\"\nFINIDIOMA\n";
    } else {
      s += "numero=0\n";
    }
  }
  return s;
}

struct Entorno_Gps {
  EntornoConfig env;
  Entorno_Gps() {
    Enlaza_Modo_Uso_Aire(Aire);
    aire = false;
  }
  ~Entorno_Gps() {
    Enlaza_Modo_Uso_Aire(nullptr);
    Titulo_Varno_GPS_Dominant = "";
    Config.general.ActivatedLanguages = Config.general.ActivatedLanguages.Default();
    Config.general.num_idioma = 0;
  }
};

}  // namespace

TEST(IdiomaDefGPS, ShippedFileLoadsInEveryLanguage) {
  Entorno_Gps e;
  std::string def = varno_test::DataDir() + "/idioma.def";
  struct Case {
    int idioma;
    const char *coords, *aceptar, *puerto;
  } cases[] = {{0, "Altitude", "&OK", "Protocol %s on"},
               {1, "Altitud", "&Aceptar", "Protocolo %s en"}};
  for (const Case& c : cases) {
    TIdiomaDefGPS d(def.c_str());
    DString err;
    ASSERT_TRUE(d.Init2(c.idioma, err, -1, -1)) << err.c_str();
    EXPECT_EQ(d.Numero_Secciones(), 26);
    for (int i = 0; i < 26; i++) EXPECT_EQ(d.Seccion(i).Letra(), 'A' + i);
    EXPECT_EQ(d.Numero_Idiomas(), 2);
    EXPECT_STREQ(d.Gps[1], "Varnoxis LAND");
    EXPECT_STREQ(d.Titulo_Coordenadas(), c.coords);
    EXPECT_STREQ(d.Windows[0], c.aceptar);
    EXPECT_STREQ(d.Comm[25], c.puerto);
    EXPECT_TRUE(Dformato_Valido(d.Gps[50], "s", false));
    EXPECT_TRUE(Dformato_Valido(d.Gps[51], "s", false));
    EXPECT_GT(d.Gps[97].strlen(), 0);
    EXPECT_GT(d.Gps[100].strlen(), 0);
    EXPECT_GT(d.Gps[115].strlen(), 0);
  }
  TFicheroQRB::SetErrMsgs("Error: %s File not found", "Error writing %s file.");
}

// Every text the program asks of the language file without a default of its own (readers'
// refusals among them) is in the shipped file, in every language: an empty one would be a
// refusal or a message without words.
TEST(IdiomaDefGPS, EveryTextAskedWithoutADefaultIsShipped) {
  Entorno_Gps e;
  std::set<std::pair<std::string, int>> pedidos;
  const std::regex llamada("Texto_Idioma\\(\"(\\w+)\",\\s*(\\d+)\\)");
  for (const char* carpeta : {"ModulosComunes", "gpc", "Proyecciones", "MotorVarno", "Protocolos_GPS", "mapfactory",
                              "forms", "Varnoxis", "pda", "plugins"}) {
    const std::filesystem::path raiz = std::filesystem::path(varno_test::SourceDir()) / carpeta;
    if (!std::filesystem::exists(raiz)) continue;
    for (const auto& f : std::filesystem::recursive_directory_iterator(raiz)) {
      const std::string ext = f.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string texto = varno_test::ReadFile(f.path().string());
      for (std::sregex_iterator m(texto.begin(), texto.end(), llamada), fin; m != fin; ++m)
        pedidos.insert({(*m)[1].str(), std::stoi((*m)[2].str())});
    }
  }
  ASSERT_GT(pedidos.size(), 50u);
  const std::string def = varno_test::DataDir() + "/idioma.def";
  for (int idioma : {0, 1}) {
    TIdiomaDefGPS d(def.c_str());
    DString err;
    ASSERT_TRUE(d.Init2(idioma, err, -1, -1)) << err.c_str();
    for (const auto& p : pedidos) {
      TIdiomaSeccion* s = d.Seccion_Nombre(p.first.c_str());
      ASSERT_NE(s, nullptr) << p.first;
      EXPECT_TRUE(s->Existe(p.second) && (*s)[p.second].strlen() > 0 && std::strcmp((*s)[p.second].c_str(), "_???_") != 0)
          << p.first << " " << p.second << " in language " << idioma;
    }
  }
}

TEST(IdiomaDefGPS, StartUpLoadVariantsTitlesAndSwitchedOffLanguages) {
  Entorno_Gps e;
  std::string def = e.env.Prog("idioma.def");
  WriteFile(def, Utf16LE(Fichero26()));
  struct Case {
    bool aire;
    const char* dominante;
    const char* e1;
  } cases[] = {
      {false, "", "Varnoxis LAND"},
      {true, "", "Varnoxis LAND"},
      {false, "Trailmate", "Trailmate LAND"},
      {false, "Varnoxis Pro", "Varnoxis LAND"},
  };
  for (const Case& c : cases) {
    aire = c.aire;
    Titulo_Varno_GPS_Dominant = c.dominante;
    Config.general.ActivatedLanguages = "110";
    std::remove(e.env.App("idioma.fst").c_str());
    TIdiomaDefGPS d(def.c_str());
    DString err;
    ASSERT_TRUE(d.Init2(0, err, -1, -1)) << err.c_str();
    EXPECT_STREQ(d.Gps[1], c.e1);
    std::string t = d.Gps[2].c_str();
    std::string producto = *c.dominante && !std::strstr(c.dominante, "Varnoxis") ? c.dominante : "Varnoxis";
    EXPECT_EQ(t, producto + (c.aire ? " air flight" : " land track"));
    EXPECT_STREQ(d.Nombre_Idioma(1), "Espa\xC3\xB1ol");
    EXPECT_STREQ(d.Nombre_Idioma(2), "");
    // A switch reads again without switching languages off.
    d.Cambia_Idioma(1);
    EXPECT_STREQ(d.Gps[2], "es");
    EXPECT_STREQ(d.Nombre_Idioma(2), "Third");
  }
}

TEST(IdiomaDefGPS, MissingTextsWarnAndFetchesAreLogged) {
  Enlaza_QuarnLogger_Idioma();
  Entorno_Gps e;
  std::string def = e.env.Prog("idioma.def");
  WriteFile(def, Utf16LE(Fichero26()));
  TIdiomaDefGPS d(def.c_str());
  DString err;
  ASSERT_TRUE(d.Init2(0, err, -1, -1)) << err.c_str();
  int antes = Numero_Avisos_Varnoxis();
  EXPECT_STREQ(d.Gps[9999], "_???_");
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 34001);
  EXPECT_STREQ(Ultimo_Aviso_Texto().c_str(), "Error in IDIOMA.DEF. E9999");

  (void)d.Gps[2];
  EXPECT_STREQ(QuarnLogger->PendingWarningCode().c_str(), "E002");
  (void)d.Gps[1];  // the program title is not a warning code
  EXPECT_STREQ(QuarnLogger->PendingWarningCode().c_str(), "E002");
  (void)d.Windows[16];
  EXPECT_STREQ(QuarnLogger->PendingWarningCode().c_str(), "B016");

  // A file that cannot be read: the start-up load answers its error.
  TIdiomaDefGPS falta(e.env.Prog("none.def").c_str());
  std::remove(e.env.App("idioma.fst").c_str());
  EXPECT_FALSE(falta.Init2(0, err, -1, -1));
  EXPECT_STREQ(falta.Gps[0], "_???_");
}

TEST(IdiomaDefGPS, ACacheThatCannotBeWrittenOnlyWarns) {
  Entorno_Gps e;
  std::string def = varno_test::DataDir() + "/idioma.def";
  // A full disk for the cache alone: its temporary name leads to /dev/full.
  std::remove(e.env.App("idioma.fst").c_str());
  ASSERT_EQ(symlink("/dev/full", e.env.App("idioma.fst.$$$").c_str()), 0);
  TIdiomaDefGPS d(def.c_str());
  DString err;
  int antes = Numero_Avisos_Varnoxis();
  ASSERT_TRUE(d.Init2(0, err, -1, -1)) << err.c_str();
  EXPECT_STREQ(d.Titulo_Coordenadas(), "Altitude");
  EXPECT_EQ(Numero_Avisos_Varnoxis(), antes + 1);
  EXPECT_EQ(Ultimo_Aviso_Codigo(), 34001);
  EXPECT_NE(std::string(Ultimo_Aviso_Texto().c_str()).find("idioma.fst"), std::string::npos);
  EXPECT_FALSE(varno_test::EntornoConfig::Existe(e.env.App("idioma.fst")));
}

TEST(IdiomaDefGPS, LanguageCodes) {
  TIdiomaDefGPS d;
  Config.general.num_idioma = 7;
  EXPECT_STREQ(d.NomCurtIdioma2(-1), "pl");
  Config.general.num_idioma = 0;
  struct Case {
    int n;
    const char* codigo;
  } cases[] = {{0, "en"}, {1, "es"}, {6, "pt"}, {16, "hu"}, {17, "en"}, {40, "en"}};
  for (const Case& c : cases) EXPECT_STREQ(d.NomCurtIdioma2(c.n), c.codigo) << c.n;

  DString codigo("PT_br");
  EXPECT_EQ(d.NomCurt2Idioma(codigo), 6);
  EXPECT_STREQ(codigo.c_str(), "pt");
  codigo = "xx";
  EXPECT_EQ(d.NomCurt2Idioma(codigo), -1);
  EXPECT_EQ(d.DeviceLanguage(), -1);
}

TEST(IdiomaDefGPS, EngineStartBindsTheGeometryTexts) {
  Entorno_Gps e;
  Config.general.num_idioma = 1;
  std::string def = varno_test::DataDir() + "/idioma.def";
  TIdiomaDefGPS* guardado = PtrIdiomaDef;
  TIdiomaDefGPS d(def.c_str());
  PtrIdiomaDef = &d;
  DString err;
  EXPECT_TRUE(Inicia_Idioma_Varnoxis(err)) << err.c_str();
  EXPECT_STREQ(Texto_Idioma("DirizAVE", 115).c_str(), d.Gps[115].c_str());
  EXPECT_STREQ(Texto_Idioma("DirizAVE", 97).c_str(), "\xC2\xBA");  // the degree sign
  EXPECT_STREQ(Texto_Idioma("DirizAVE", 5000).c_str(), "");
  EXPECT_STREQ(Texto_Idioma("Nope", 1).c_str(), "");
  // The file class's error texts now come from the dictionary.
  DString msg;
  TFicheroQRB::ComposeStringError(&msg, false, "x.dat", nullptr);
  EXPECT_STREQ(msg.c_str(), "No se puede abrir el archivo x.dat");
  TFicheroQRB::ComposeStringError(&msg, true, "x.dat", nullptr);
  EXPECT_STREQ(msg.c_str(), "No se puede escribir el archivo x.dat");
  // And the foundation's own messages.
  Error_Fichero_Lengua(msg, 50, "x.dat");
  EXPECT_STREQ(msg.c_str(), "No se puede abrir el archivo x.dat");
  // So do the text references of option lists and element names.
  DString ref("{V42} / {E163}");
  Sustituye_Referencias_Lengua(ref);
  EXPECT_EQ(std::string(ref.c_str()), std::string("Acelerador / ") + Texto_Idioma("DirizAVE", 163).c_str());
  PtrIdiomaDef = guardado;
  Enlaza_Textos_Idioma(nullptr);
  Enlaza_Referencias_Lengua(nullptr);
  Enlaza_Texto_Lengua(nullptr);
  TFicheroQRB::SetErrMsgs("Error: %s File not found", "Error writing %s file.");
}

TEST(IdiomaDefGPS, ShippedFileIsTheGeneratorsOutput) {
  varno_test::TempDir tmp;
  std::string src = varno_test::SourceDir();
  auto r = varno_test::Run(std::string(varno_test::Python()) + " " + src + "/tools/gen_idioma.py " +
                           src + "/data/src/idioma.txt " + tmp.file("idioma.def"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(varno_test::ReadFile(tmp.file("idioma.def")), varno_test::ReadFile(src + "/data/idioma.def"))
      << "run tools/gen_idioma.py after editing data/src/idioma.txt";
}
