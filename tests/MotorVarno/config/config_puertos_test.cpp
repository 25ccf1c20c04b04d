// GPS port records of section "Com".
#include "MotorVarno/config/config_puertos.h"

#include <gtest/gtest.h>

#include "ModulosComunes/config/EntornoConfig.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "Protocolos_GPS/lista_protocolos.h"

using varno_test::EntornoConfig;
using varno_test::WriteFile;

namespace {
DString Valor_Puertos(TConfig& c, const char* key) {
  DString v;
  c.GetPrivateProfileString2(v, "Com", key);
  return v;
}
}  // namespace

TEST(TConfigPuertos, RecordsReadAndWriteBack) {
  EntornoConfig env;
  WriteFile(env.App("gps.ini"),
            "[Com]\r\ntotal_puertos=9\r\nconfig0=1,2,5,4800,-2,-2,0,0.0,NMEA,0\r\n"
            "config1=\r\nconfig2=1,-103,3,9600,1,2,4,12.5\r\nconfig3=1,2\r\n");
  TConfig c;
  c.Init();
  TConfigPuertos& l = c.Puertos;
  EXPECT_EQ(l.Numero(), 4);  // cut to four
  ASSERT_TRUE(l.Existe(0));
  const TConfigPuerto& p = l[0];
  EXPECT_EQ(p.puerto, 2);
  EXPECT_EQ(p.puerto_encontrado, 2);
  EXPECT_EQ(p.protocolo, 0);
  EXPECT_EQ(p.velocidad, 4800);
  EXPECT_EQ(p.puerto_aux_entrada, -2);
  EXPECT_EQ(p.puerto_aux_salida, -2);
  EXPECT_STREQ(p.nombre_protocolo.c_str(), "NMEA");
  EXPECT_FALSE(p.correccion_geoide);
  EXPECT_FALSE(l.Existe(1));
  EXPECT_FALSE(l.Existe(3));  // fewer than eight words
  EXPECT_EQ(l[2].protocolo, 3);  // no name: the index stands
  EXPECT_DOUBLE_EQ(l[2].offset_altura, 12.5);
  l.Guarda();
  EXPECT_STREQ(Valor_Puertos(c, "config0").c_str(), "1,2,0,4800,-2,-2,0,0.0,NMEA,0");
  EXPECT_STREQ(Valor_Puertos(c, "config2").c_str(), "1,-103,3,9600,1,2,4,12.5,,0");
  EXPECT_STREQ(Valor_Puertos(c, "config1").c_str(), "");
  EXPECT_STREQ(Valor_Puertos(c, "total_puertos").c_str(), "3");  // the list ends at its last record
}

TEST(TConfigPuertos, EmptyListGetsADefaultRecordAndEditsAreWritten) {
  EntornoConfig env;
  TConfig c;
  c.Init();
  TConfigPuertos& l = c.Puertos;
  ASSERT_TRUE(l.Existe(0));
  EXPECT_EQ(l[0].puerto, 0);
  EXPECT_EQ(l[0].velocidad, -1);
  EXPECT_FALSE(l.Existe(3));
  (void)l[3];
  EXPECT_TRUE(l.Existe(3));

  Registra_Protocolos_Puertos();
  int nmea = LProtocolos.BuscaNom("NMEA_prueba");
  if (nmea < 0) nmea = LProtocolos.Anyade("NMEA_prueba");
  struct Case {
    const char* texto;
    int puerto;
  } cases[] = {{"COM5", 4}, {"com1", 0}, {"Usb", -102}, {"bluetooth", 0}};
  for (const Case& k : cases) {
    l.SetConfigComm(0, k.texto, "nmea_PRUEBA", 19200);
    EXPECT_EQ(l[0].puerto, k.puerto) << k.texto;
    EXPECT_EQ(l[0].protocolo, nmea);
    EXPECT_EQ(l[0].velocidad, 19200);
  }
  TConfigPuerto uno(&c);
  uno.puerto = 6;
  l.Solo_1_Puerto(uno);
  EXPECT_STREQ(Valor_Puertos(c, "total_puertos").c_str(), "1");
  EXPECT_STREQ(Valor_Puertos(c, "config0").c_str(), "1,6,0,-1,-2,-2,0,0.0,,0");
}

TEST(TConfigPuertos, DescriptionUsesTheLanguageTexts) {
  EntornoConfig env;
  TConfig c;
  struct Case {
    int puerto;
    const char* fin;
  } cases[] = {{-103, " Internet"}, {-102, " USB"}, {7, " COM8"}};
  for (const Case& k : cases) {
    TConfigPuerto p(&c);
    p.puerto = k.puerto;
    p.nombre_protocolo = "Garmin";
    std::string d = p.Descripcion().c_str();
    EXPECT_NE(d.find("Garmin"), std::string::npos) << d;
    EXPECT_EQ(d.substr(d.size() - std::string(k.fin).size()), k.fin) << d;
  }
}
