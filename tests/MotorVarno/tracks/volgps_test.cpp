#include "MotorVarno/tracks/volgps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/modos_prueba.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// The naming settings of one case, put back to their defaults afterwards.
struct Nombrado {
  Nombrado(int naming, int formato, const char* id) {
    Config.Default_Naming_Track = naming;
    Config.DefaultTrackFormat = formato;
    Config.Default_IGC_Name = id;
  }
  ~Nombrado() {
    Config.SetValorDefault("Tracks", "Default_Naming_Track");
    Config.SetValorDefault("Tracks", "DefaultTrackFormat");
    Config.SetValorDefault("Tracks", "Default_IGC_Name");
  }
};

void UnPunto(TVolGPS& t, const TTempsUTC& u) {
  auto* p = new TPuntVol(nullptr);
  p->tiempo = TTemps64_UTC(u.Segs1970());
  int i = t.Anyade_Punto(*p);
  ASSERT_EQ(i, t.NumeroPuntos() - 1);
  EXPECT_EQ(p->Padre(), &t);
}
}  // namespace

TEST(TVolGPS, NewNamesFollowTheNamingSettings) {
  TTempsUTC dic(2019, 12, 31, 10, 0, 0), mar(2021, 3, 5, 9, 30, 0);
  TTempsLocal local(mar);
  char largo[64];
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nombre);
    Nombrado ajustes(c.naming, c.formato, c.id);
    TVolGPS t(nullptr);
    EXPECT_EQ(t.flags & 0x01, 0);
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
    TVolGPS::Anyade_Campos_ColorVariable(l);
    std::vector<int> campos;
    for (int i = 0; i < l.Numero(); i++) campos.push_back((int)l[i].numero);
    std::vector<int> esperado = c.campos;
    for (int i = 0; i < CamposR->Numero(); i++)
      if ((*CamposR)[i].tipo == 33) esperado.push_back((*CamposR)[i].campo);
    EXPECT_EQ(campos, esperado);
    for (int i = 0; i < l.Numero(); i++) EXPECT_GT(l[i].texto.strlen(), 0) << campos[i];
    for (int i = 0; i < l.Numero(); i++)
      if (campos[i] == pulso) EXPECT_STREQ(l[i].texto.c_str(), "Pulse");
    // The vertical speed is the variometer in the air.
    EXPECT_STREQ(l[3].texto.c_str(), c.air ? "Vario" : "Vertical speed");
  }
}
