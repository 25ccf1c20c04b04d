// MLP frames: the binary encoder's bytes and limits, the acknowledgement, the text form, and
// the reader's checks on whole, damaged and truncated frames.
#include "MotorVarno/movingmap/parser_mlp2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes ints so that values above 127, such as 0xff, can be listed without a narrowing error, and
// appends byte by byte so that zero bytes stay in the string.
std::string Bytes_MLP(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += (char)b;
  return s;
}

// Sets the four numeric fields that each position carries; tipo, extra, digitales and texto stay
// as TMLP_data creates them, and a test that needs them fills them in afterwards.
TMLP_data Registro_MLP(uint32_t t, int32_t lat, int32_t lon, int16_t alt) {
  TMLP_data r;
  r.tiempo = t;
  r.latitud = lat;
  r.longitud = lon;
  r.altura = alt;
  return r;
}

}  // namespace

TEST(ParserMLP, BinaryFrameBytesAndSizeLimit) {
  // The values show byte order and sign: the time comes out as 1, 2, 3, 4, high byte first, -123
  // as ff ff ff 85 and -5 as ff fb.
  TMLP_data r = Registro_MLP(0x01020304, -123, 45, -5);
  std::string f;
  int n = 0;
  DString err;
  ASSERT_TRUE(Gen_MLP_data(&r, 1, 1, f, n, MLP_POSICION, err));
  // The length field 0x13 is 19: one type byte, four of identifier and 14 of record (4 time, 4
  // latitude, 4 longitude, 2 height). The start byte, the two length bytes, the check byte and the
  // closing 0x0F bring the frame to 24.
  std::string esperado = Bytes_MLP({0x01, 0x00, 0x13, 0x02, 0, 0, 0, 1, 1, 2, 3, 4, 0xff, 0xff,
                                    0xff, 0x85, 0, 0, 0, 45, 0xff, 0xfb});
  unsigned char x = 0;
  // The check byte is the XOR of everything after the start byte, length bytes included, so the
  // loop begins at 1.
  for (size_t i = 1; i < esperado.size(); i++) x ^= (unsigned char)esperado[i];
  esperado += (char)x;
  esperado += (char)0x0F;
  EXPECT_EQ(n, 24);
  EXPECT_EQ(f, esperado);

  // 72 records give 72 * 14 + 5 = 1013 payload bytes and a frame of 1018. One more would make
  // 1032, which the encoder refuses, so the size limit lies between those two.
  std::vector<TMLP_data> muchos(73, r);
  ASSERT_TRUE(Gen_MLP_data(muchos.data(), 72, 1, f, n, MLP_POSICION, err));
  EXPECT_EQ(n, 1018);
  // The casts matter where char is signed: 1013 is 0x03F5, and a negative 0xF5 would spoil the OR.
  EXPECT_EQ(((unsigned char)f[1] << 8) | (unsigned char)f[2], 1013);
  EXPECT_FALSE(Gen_MLP_data(muchos.data(), 73, 1, f, n, MLP_POSICION, err));
  EXPECT_STREQ(err.c_str(), "Maximum paquet size overflow.");

  // Cleared before each refusal, so that the text compared comes from this call and not from the
  // one before.
  err = "";
  EXPECT_FALSE(Gen_MLP_data(&r, 0, 1, f, n, MLP_POSICION, err));
  EXPECT_STREQ(err.c_str(), "Information without localization data");
  err = "";
  // An unknown frame kind is refused without an error text, so callers have to look at the result
  // and not at err.
  EXPECT_FALSE(Gen_MLP_data(&r, 1, 1, f, n, 4, err));
  EXPECT_STREQ(err.c_str(), "");
  // In a mixed frame each record's own tipo selects its layout, so one bad tipo makes the whole
  // call fail.
  r.tipo = 7;  // not a record kind
  EXPECT_FALSE(Gen_MLP_data(&r, 1, 1, f, n, MLP_MIXTO, err));

  bool si = true, no = false;
  Gen_MLP_data_ACK(f, n, si);
  // An acknowledgement has a payload of one byte, and its check is 0 ^ 1 ^ 0x0A = 0x0B. The
  // refusal swaps the two values, since 1 ^ 0x0B = 0x0A.
  EXPECT_EQ(f, Bytes_MLP({1, 0, 1, 0x0A, 0x0B, 0x0F}));
  Gen_MLP_data_ACK(f, n, no);
  EXPECT_EQ(f, Bytes_MLP({1, 0, 1, 0x0B, 0x0A, 0x0F}));
  EXPECT_EQ(Tipo_Trama_MLP(f), MLP_NACK);
}

TEST(ParserMLP, TextFormIsTheServersPositionLine) {
  TMLP_data r[2] = {Registro_MLP(1, -123, 45, -5), Registro_MLP(2, 4012345, -370001, 123)};
  DString t, err;
  int n = 0;
  ASSERT_TRUE(Gen_MLPWEB_data(r, 1, 7, t, n, MLP_POSICION, err));
  // After the prefix come ten digits of identifier, ten of time, S and seven digits, E and eight
  // digits, then the height. A negative height takes four characters with its sign, -005, while a
  // positive one is a plus and four digits, +0123.
  EXPECT_STREQ(t.c_str(), "dtp=00000000070000000001S0000123E00000045-005");
  // With several records each one ends in a bar, the last included; a single record has none.
  ASSERT_TRUE(Gen_MLPWEB_data(r, 2, 7, t, n, MLP_POSICION, err));
  EXPECT_STREQ(t.c_str(),
               "dtp=00000000070000000001S0000123E00000045-005|"
               "00000000070000000002N4012345W00370001+0123|");
  r[0].digitales[0] = 0x12;
  r[0].digitales[2] = 0xab;
  // The digital bytes follow the height as two hex digits each, without a separator: 12, 00, ab.
  // The prefix changes to dio.
  ASSERT_TRUE(Gen_MLPWEB_data(r, 1, 7, t, n, MLP_POSICION_DIGITALES, err));
  EXPECT_STREQ(t.c_str(), "dio=00000000070000000001S0000123E00000045-0051200ab");
  EXPECT_FALSE(Gen_MLPWEB_data(r, 1, 7, t, n, MLP_MIXTO, err));
}

TEST(ParserMLP, ReaderDecodesWhatTheEncoderWrites) {
  TMLP_data r[4] = {Registro_MLP(10, 4012345, -370001, 650), Registro_MLP(11, 1, 2, 3),
                    Registro_MLP(12, -18099999, 18100000, -4), Registro_MLP(13, 5, 6, 7)};
  r[0].tipo = MLP_POSICION;
  r[1].tipo = MLP_POSICION_EXTRA;
  r[1].extra = 0x55;
  r[2].tipo = MLP_POSICION_DIGITALES;
  r[2].digitales[1] = 9;
  r[3].tipo = MLP_POSICION_TEXTO;
  std::strcpy(r[3].texto, "hola");
  std::string f;
  int n = 0;
  DString err;
  ASSERT_TRUE(Gen_MLP_data(r, 4, 77, f, n, MLP_MIXTO, err));
  TListaSND lista;
  // Starts at a value other than the expected 0, to show that the reader writes it.
  int transporte = 9;
  ASSERT_TRUE(Extract_Transport_MLP(f.data(), n, "x", err, lista, transporte)) << err.c_str();
  EXPECT_EQ(transporte, 0);
  ASSERT_EQ(lista.Numero(), 4);
  // The identifier is sent once in the frame header, and the reader copies it into the records.
  EXPECT_EQ(lista[0].id, 77u);
  EXPECT_EQ(lista[0].tiempo, 10u);
  EXPECT_EQ(lista[0].latitud, 4012345);
  EXPECT_EQ(lista[0].longitud, -370001);
  EXPECT_EQ(lista[0].altura, 650);
  EXPECT_EQ(lista[1].tipo, MLP_POSICION_EXTRA);
  EXPECT_EQ(lista[1].extra, 0x55);
  EXPECT_EQ(lista[2].tipo, MLP_POSICION_DIGITALES);
  EXPECT_EQ(lista[2].digitales[1], 9);
  // 181 degrees or more is out of range and becomes 0; one unit less stays.
  EXPECT_EQ(lista[2].latitud, -18099999);
  EXPECT_EQ(lista[2].longitud, 0);
  EXPECT_EQ(lista[3].tipo, MLP_POSICION_TEXTO);
  EXPECT_STREQ(lista[3].texto_registro, "hola");

  bool si = true;
  Gen_MLP_data_ACK(f, n, si);
  // The list still holds the four records from before; a count of 1 afterwards shows that a
  // successful read replaces the contents.
  ASSERT_TRUE(Extract_Transport_MLP(f.data(), n, "x", err, lista, transporte));
  ASSERT_EQ(lista.Numero(), 1);
  EXPECT_EQ(lista[0].tipo, MLP_ACK);
}

TEST(ParserMLP, ReaderRefusesDamagedAndTruncatedFrames) {
  TMLP_data r = Registro_MLP(1, 2, 3, 4);
  std::string f;
  int n = 0;
  DString err;
  ASSERT_TRUE(Gen_MLP_data(&r, 1, 5, f, n, MLP_POSICION, err));
  TListaSND lista;
  int tr = 0;
  // Every cut of a frame, down to its first byte, is refused before any byte past it is read.
  for (int corte = 1; corte < n; corte++) {
    std::vector<char> trozo(f.begin(), f.begin() + corte);  // exact size: ASan sees overreads
    EXPECT_FALSE(Extract_Transport_MLP(trozo.data(), corte, "x", err, lista, tr)) << corte;
    EXPECT_STREQ(err.c_str(), "NO EOM") << corte;
  }
  // The bytes are a std::string because the frames contain zeros. The hand-made frames carry valid
  // check bytes, 5 ^ 2 = 7 for identifier 0 and 5 ^ 2 ^ 1 = 6 for identifier 1, so the reader gets
  // past the check and reports the later error.
  struct Caso {
    std::string bytes;
    const char* error;
  } casos[] = {
      {f.substr(0, n - 1) + "\x0E", "NO EOM"},
      {f.substr(0, 10) + (char)(f[10] ^ 1) + f.substr(11), "NO CHK"},
      {Bytes_MLP({1, 0, 5, 2, 0, 0, 0, 0, 7, 0x0F}), "NO IMEI"},
      {Bytes_MLP({1, 0, 5, 2, 0, 0, 0, 1, 6, 0x0F}), "error localization data."},
      {Bytes_MLP({1, 0, 1, 0x63, 0x62, 0x0F}), "Extract_Data_MLP>NO TYPE MSG"},
      {"12,$GPRMC", "No NMEA"},
      {"#abc", "no protocol"},
      {"$AVRMC,1", "No Laipac"},
      {"$AVRMC,1!", "No NMEA"},
      {"hello", "no protocol"},
  };
  for (const Caso& c : casos) {
    // A record whose fields run short, with a valid check byte.
    EXPECT_FALSE(Extract_Transport_MLP(c.bytes.data(), (int)c.bytes.size(), "x", err, lista, tr));
    EXPECT_STREQ(err.c_str(), c.error);
  }
  // A payload that ends inside a record names the missing field.
  std::string corto = f.substr(0, 3 + 5 + 13);
  // The length is rewritten to 18, which leaves 13 of the record's 14 bytes: the height has lost
  // its second byte.
  corto[2] = (char)(5 + 13);
  corto[3] = 2;
  // The check byte is computed again for the shortened frame, or the reader would stop at NO CHK.
  unsigned char x = 0;
  for (size_t i = 1; i < corto.size(); i++) x ^= (unsigned char)corto[i];
  corto += (char)x;
  corto += (char)0x0F;
  lista.Vacia(true);
  EXPECT_FALSE(Extract_Transport_MLP(corto.data(), (int)corto.size(), "x", err, lista, tr));
  EXPECT_STREQ(err.c_str(), "error data size not correct (5).");
  EXPECT_EQ(lista.Numero(), 0);  // left as it was
}

TEST(ParserMLP, NmeaFieldReaders) {
  // The two digits before the point are whole minutes and those ahead of them degrees: 40 + 30.5 /
  // 60 = 40.50833, held in units of 1e-5 degree. West is negative, and a field without a decimal
  // point gives 0.
  EXPECT_EQ(Lee_Coordenada(DString("4030.500"), DString("N")), 4050833);
  EXPECT_EQ(Lee_Coordenada(DString("00330.00"), DString("W")), -350000);
  EXPECT_EQ(Lee_Coordenada(DString("4030"), DString("N")), 0);
  TTempsUTC t;
  // The time is hhmmss with a fraction and the date ddmmyy, with year 26 read as 2026.
  Lee_Hora(t, DString("123456.5"), "280926");
  EXPECT_EQ(t.hora, 12);
  EXPECT_EQ(t.minuto, 34);
  EXPECT_FLOAT_EQ(t.segundos, 56.5f);
  EXPECT_EQ(t.dia, 28);
  EXPECT_EQ(t.mes, 9);
  EXPECT_EQ(t.anyo, 2026);
  unsigned char g[4] = {1, 2, 3, 4};
  giramemcpy(g, 4);
  EXPECT_EQ(g[0], 4);
  EXPECT_EQ(g[3], 1);
}
