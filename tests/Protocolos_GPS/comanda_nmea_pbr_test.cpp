// The waypoint sentence of the "PBR" instruments.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "Protocolos_GPS/comanda_nmea.h"

namespace {

// Writes waypoints with Pon_Baliza_Galileo under each name-sending mode, compares the text and
// reads it back with Lee_Baliza_Galileo. The mode comes from the global Config, so it must be set
// before the writer is called. A second test covers a sentence without altitude and the errors
// thrown for bad ones.
std::string Enviar_Pbr(TComandaNMEA& c) {
  DString s;
  c.Forma_Str_Enviar(s);
  return s.c_str();
}

void Lee_Pbr(TComandaNMEA& c, const std::string& linea) {
  DString l(linea.c_str());
  TErrorPr e;
  ASSERT_TRUE(c.Lee(l, e)) << e.mensaje.c_str();
}

}  // namespace

TEST(ComandaNMEAPBR, WaypointNamesAreSeventeenCharactersWide) {
  struct Case {
    int modo;
    const char* nombre;
    const char* descripcion;
    float altura;
    const char* campos;  // after the position
  };
  // Mode 1 sends the name, 2 the description and 0 both with a blank between. The text is padded
  // or cut to 17 characters: CUMBRE Top has 10 and gets 7 blanks. The altitude loses its fraction
  // and takes four digits, so 1234.7 gives 1234 and 12 gives 0012.
  const Case cases[] = {
      {1, "CUMBRE", "Top", 1234.7f, ",,CUMBRE           ,1234*"},
      {2, "CUMBRE", "Top", 1234.7f, ",,Top              ,1234*"},
      {0, "CUMBRE", "Top", 12, ",,CUMBRE Top       ,0012*"},
      {1, "A VERY LONG WAYPOINT NAME", "", -9999, ",,A VERY LONG WAYPO,0000*"},
      {1, "caf\xc3\xa9,1", "", 5, ",,caf 1            ,0005*"},
  };
  // Config is shared with the other tests of the program, so the mode is put back at the end. The
  // checks in the loop are EXPECT ones, which do not leave the test before that.
  const int antes = Config.balizas.Mode_Sending_Names.Get();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nombre);
    Config.balizas.Mode_Sending_Names = k.modo;
    TBaliza w;
    w.SetSubString(TBaliza::TXT_NOMBRE, k.nombre);
    w.SetSubString(TBaliza::TXT_DESCRIPCION, k.descripcion);
    w.posicion = TPuntoGrados(-11.5166667, 48.1173, k.altura);
    TComandaNMEA s;
    s.Anyade_Campo("PBRWPR");
    s.Pon_Baliza_Galileo(w);
    const std::string t = Enviar_Pbr(s);
    EXPECT_EQ(t.rfind(std::string("$PBRWPR,4807.038,N,01131.000,W") + k.campos, 0), 0u) << t;

    // Read back: the empty field is the name, the fixed-width text the description.
    TComandaNMEA c;
    Lee_Pbr(c, t);
    EXPECT_TRUE(c.checksum_ok);
    TBaliza r;
    c.Lee_Baliza_Galileo(r);
    EXPECT_STREQ(r.Nombre(), "");
    // The padding blanks are kept on reading.
    EXPECT_EQ(std::string(r.GetSubString(TBaliza::TXT_DESCRIPCION)).size(), 17u);
    // An unknown altitude does not survive the trip: -9999 goes out as 0000 and is read as 0.
    EXPECT_FLOAT_EQ(r.posicion.altura, k.altura < 0 ? 0 : (int)k.altura);
    EXPECT_NEAR(r.posicion.Lat(), 48.1173, 1e-6);
  }
  Config.balizas.Mode_Sending_Names = antes;
}

TEST(ComandaNMEAPBR, ReaderErrorsAndMissingFields) {
  TComandaNMEA c;
  TBaliza w;
  Lee_Pbr(c, "$PBRWPR,4807.038,N,01131.000,W,NOMBRE");
  c.Lee_Baliza_Galileo(w);
  EXPECT_STREQ(w.Nombre(), "NOMBRE");
  // Without an altitude word the reader sets -9999, not 0.
  EXPECT_EQ(w.posicion.altura, -9999);

  struct Case {
    const char* linea;
    const char* error;
  };
  const Case cases[] = {
      {"$PBRWPR,4807.038,N,01131.000,W", "NMEA-Varnoo: Error in message WPR"},
      {"$PBRWPR,4807.038,N,0113x.000,W,A", "NMEA-Varnoo: Position syntax Error"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.linea);
    Lee_Pbr(c, k.linea);
    try {
      c.Lee_Baliza_Galileo(w);
      ADD_FAILURE() << "no error";
    } catch (const TErrorPr& e) {
      EXPECT_STREQ(e.mensaje.c_str(), k.error);
      EXPECT_STREQ(e.datos.c_str(), k.linea + 1);
      EXPECT_TRUE(e.recuperable);
    }
  }
}
