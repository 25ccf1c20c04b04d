// The logbook's file codec: header records, track blocks, the table and block moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/idc.h"
#include "MotorVarno/config/ajustes_logbook.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/documento/gpx.h"
#include "MotorVarno/graficas/graficas_barras.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/graficas/libro_vuelos.h"
#include "MotorVarno/tracks/volgps.h"
#include "support/TestSupport.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace {

TPuntoCoord Grados(double lat, double lon, float alt) { return coords_prueba::Lat_Lon(lat, lon, alt); }

// Gives each item its own value, so that one written or read in another's place shows. The
// fractions of the plain numbers are halves, quarters and eighths, which binary floating point
// holds exactly and python prints back digit for digit.
void Rellena(TCabeceraVol& c) {
  c.IdVuelo = 7;
  c.PosTrack = 48;
  c.TamTrack = 321;
  c.ValorCampo130 = -5;
  c.Salida = TTempsLocal(2021, 6, 14, 11, 42, 17.5);
  c.Duracion = 5432.25;
  c.ValorCampo131 = 61.5;
  c.Despegue = "Col du Planfait";
  c.Comentarios = "thermals";
  c.ValorCampo122 = 122;
  c.ValorCampo123 = 123;
  c.AscensoAcum = 1840;
  c.ValorCampo125 = 125;
  c.ValorCampo119 = 119;
  c.ValorCampo121 = 121;
  c.AlturaMax = 2412.5;
  c.AlturaMin = 588.25;
  c.DistRecta = 23456.5;
  c.DistRecorrida = 67890.75;
  c.VelocidadMax = 61.125;
  c.Velocidad = 28.5;
  c.SegundoPiloto = "Ana";
  c.PosDespegue = Grados(45.87, 6.21, 1200);
}

// Each test gets its own fixture object, hence its own folder, so file names such as r.bin can
// repeat between tests. The datum tables are loaded first, since the tests convert coordinates.
class LibroVuelosCodec : public ::testing::Test {
 protected:
  void SetUp() override { Carga_Tabla_Datums(); }
  TStringNomFitx Nombre(const char* n) { return TStringNomFitx(dir.file(n).c_str()); }
  varno_test::TempDir dir;
};

// Guardar_Datos writes one record and python takes it apart by a format stated separately, so an
// error shared by this program's writer and reader cannot hide.
TEST_F(LibroVuelosCodec, HeaderRecordDecodesAsFixedWidthLittleEndian) {
  VARNO_REQUIRE_TOOL("python3");
  TCabeceraVol c(nullptr);
  Rellena(c);
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(Nombre("r.bin"), mfEscritura | mfBinario));
    c.Guardar_Datos(f);
    f.Cierra();
  }
  // The < prefix means little-endian without padding. A text is a 16-bit length, the bytes and a
  // zero that the length does not count, so Ana takes 2 + 3 + 1 = 6 bytes. The assert on the total
  // size makes a lost or extra item fail.
  const std::string py = R"(import struct, sys
b = open(sys.argv[1], 'rb').read(); o = 0
def take(fmt):
    global o
    v = struct.unpack_from('<' + fmt, b, o); o += struct.calcsize('<' + fmt); return v
def text():
    global o
    (n,) = take('H'); s = b[o:o + n]; assert b[o + n] == 0; o += n + 1; return s.decode()
items = list(take('4i')) + list(take('5i')) + list(take('f')) + list(take('2d'))
items += [text(), text()] + list(take('6i')) + list(take('6d')) + [text()]
items.append(take('ddfbc'))
assert o == len(b), (o, len(b))
print(len(items))
for v in items: print(repr(v))
)";
  varno_test::WriteFile(dir.file("d.py"), py);
  auto r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("d.py") + " " + dir.file("r.bin"));
  ASSERT_EQ(r.status, 0) << r.output;
  TPuntoUTM u;
  ASSERT_TRUE(c.PosDespegue.A_UTM(u, -1));
  char utm[200];
  std::snprintf(utm, sizeof utm, "%d %c", (int)u.zona.numero, u.zona.letra);
  // The first line is the number of items: 4 + 5 + 1 + 2 + 2 + 6 + 6 + 1 + 1 = 28, the take-off
  // being one item of five parts.
  const std::string esperado =
      "28\n7\n48\n321\n-5\n14\n6\n2021\n11\n42\n17.5\n5432.25\n61.5\n'Col du Planfait'\n'thermals'\n"
      "122\n123\n1840\n125\n119\n121\n2412.5\n588.25\n23456.5\n67890.75\n61.125\n28.5\n'Ana'\n";
  ASSERT_EQ(r.output.substr(0, esperado.size()), esperado);
  // The take-off as a UTM point in its own zone.
  std::string ultima = r.output.substr(esperado.size());
  // Longitude 6.21 falls in the zone from 6 to 12 degrees, number 32, and latitude 45.87 in band
  // T. The letter is stored as one raw byte, hence b'T'; the utm text built above serves only the
  // failure message.
  EXPECT_NE(ultima.find(", 1200.0, 32, b'T')"), std::string::npos) << ultima << " " << utm;
}

// One and the same record is read as each version. Read as version 1, the maximum altitude, the
// straight distance, the second pilot and the take-off stay as they were; as version 2 the
// distances are multiplied by 1000; as version 3 they are taken as stored.
TEST_F(LibroVuelosCodec, RecordVersionsReadTheirItems) {
  TCabeceraVol c(nullptr);
  Rellena(c);
  {
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(Nombre("r.bin"), mfEscritura | mfBinario));
    c.Guardar_Datos(f);
    f.Cierra();
  }
  for (int version : {1, 2, 3}) {
    TCabeceraVol l(nullptr);
    // Values the record does not hold, so that a field left alone can be told from one that was
    // read.
    l.AlturaMax = -1;
    l.DistRecta = -2;
    l.SegundoPiloto = "kept";
    TFicheroQRB f;
    ASSERT_TRUE(f.Abre(Nombre("r.bin"), mfLectura | mfBinario));
    l.Leer_Datos(f, version);
    EXPECT_EQ(l.IdVuelo, 7) << version;
    EXPECT_EQ(l.TamTrack, 321) << version;
    EXPECT_EQ(l.Salida.anyo, 2021) << version;
    EXPECT_FLOAT_EQ(l.Salida.segundos, 17.5f) << version;
    EXPECT_DOUBLE_EQ(l.Duracion.segs, 5432.25) << version;
    EXPECT_STREQ(l.Comentarios.c_str(), "thermals") << version;
    if (version == 1) {
      EXPECT_DOUBLE_EQ(l.AlturaMax, -1);
      EXPECT_DOUBLE_EQ(l.DistRecta, -2);
      EXPECT_STREQ(l.SegundoPiloto.c_str(), "kept");
      EXPECT_FALSE(l.PosDespegue.Rellenado());
      continue;
    }
    // 23456.5 in the record becomes 23456500 under version 2; the maximum altitude is not scaled.
    const double escala = version == 2 ? 1000 : 1;
    EXPECT_DOUBLE_EQ(l.DistRecta, 23456.5 * escala) << version;
    EXPECT_DOUBLE_EQ(l.DistRecorrida, 67890.75 * escala) << version;
    EXPECT_DOUBLE_EQ(l.AlturaMax, 2412.5) << version;
    EXPECT_EQ(l.AscensoAcum, 1840) << version;
    EXPECT_STREQ(l.SegundoPiloto.c_str(), "Ana") << version;
    EXPECT_NEAR(l.PosDespegue.Lat(), 45.87, 1e-6) << version;
    EXPECT_NEAR(l.PosDespegue.Lon(), 6.21, 1e-6) << version;
  }
}

TEST_F(LibroVuelosCodec, ReducedTrackReadsBackItsPointsAndLegs) {
  VARNO_REQUIRE_TOOL("python3");
  TCabeceraVol c(nullptr);
  c.Salida = TTempsLocal(2021, 6, 14, 11, 0, 0);
  const double puntos[5][2] = {{45.87, 6.21}, {45.95, 6.40}, {45.70, 6.55}, {45.60, 6.30}, {45.88, 6.22}};
  const double t0 = TTemps(2021, 6, 14, 9, 5, 0).Segs1970();
  for (int i = 0; i < 5; i++) {
    c.Puntos[i].coord = Grados(puntos[i][0], puntos[i][1], 1000 + 100 * i);
    c.Puntos[i].tiempo = t0 + 600 * i;
  }
  c.NumPuntos = 5;
  DString texto;
  c.Genera_IGC_Reducido(texto, 0);
  varno_test::WriteFile(dir.file("t.igc"), texto.c_str());

  TCabeceraVol l(nullptr);
  // B records carry a time of day and no date, so the reading entry is given the departure before
  // it parses; the last point must return as 09:45 UTC of that day.
  l.Salida = c.Salida;
  l.Lee_IGC_Reducido(texto);
  EXPECT_EQ(l.NumPuntos, 5);
  EXPECT_NEAR(l.Puntos[4].tiempo.segs, t0 + 2400, 1e-6);
  // The legs measured on the B records themselves, by python's haversine.
  const std::string py = R"(import math, sys
pts = []
for line in open(sys.argv[1], newline='').read().split('\r\n'):
    if not line.startswith('B'): continue
    lat = int(line[7:9]) + int(line[9:14]) / 60000.0
    lat = -lat if line[14] == 'S' else lat
    lon = int(line[15:18]) + int(line[18:23]) / 60000.0
    lon = -lon if line[23] == 'W' else lon
    pts.append((math.radians(lat), math.radians(lon)))
d = 0
for (a, b), (c, e) in zip(pts, pts[1:]):
    h = math.sin((c - a) / 2) ** 2 + math.cos(a) * math.cos(c) * math.sin((e - b) / 2) ** 2
    d += 2 * 6371000 * math.asin(math.sqrt(h))
print(len(pts), repr(d))
)";
  varno_test::WriteFile(dir.file("h.py"), py);
  auto r = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("h.py") + " " + dir.file("t.igc"), "");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 2u);
  EXPECT_EQ(r[0][0], 5);
  // A B record holds thousandths of a minute, nearly 2 m of latitude each, so distances measured
  // on the original points could miss this tolerance of 1 cm. 45.87 degrees is written as 45 and
  // 52200, and 52200 / 60000 gives back 0.87.
  EXPECT_NEAR(l.DistOLC, r[0][1], 0.01);
}

// A logbook file of three flights: blocks from 48, the table after them.
class LibroVuelosFichero : public LibroVuelosCodec {
 protected:
  // Puts a block where the table would start, which is the end of the last block. The entry joins
  // Vuelos only at the end, once its position and size are known, and the next call then starts
  // behind it. TamTrack counts the start mark as well as the filler.
  void Escribe_Bloque(TLibro_de_Vuelos& libro, int i, const std::string& relleno) {
    TCabeceraVol* c = new TCabeceraVol(&libro);
    c->IdVuelo = i + 1;
    c->PosTrack = libro.Get_Posicion_Lista();
    libro.Fichero.Posicionate(c->PosTrack);
    TLibro_de_Vuelos::Pon_Inicio_Track(libro.Fichero, c->IdVuelo);
    libro.Fichero.PonTokenBin(relleno.data(), (int)relleno.size());
    c->TamTrack = libro.Fichero.PosActual() - c->PosTrack;
    libro.Vuelos.Anyade(*c);
  }
  // Reads the file from disk apart from libro, so the logbook must have been flushed or closed
  // before the call.
  std::string Bytes(int desde, int n) { return varno_test::ReadFile(dir.file("l.fbk")).substr(desde, n); }
};

// Three blocks are laid end to end and the middle one grows by 100 bytes. The third must move by
// exactly that much with its content intact, and the table after it must be written again.
TEST_F(LibroVuelosFichero, GrowingAMiddleBlockMovesTheLaterOnesWhole) {
  TLibro_de_Vuelos libro;
  EXPECT_EQ(libro.Get_Posicion_Lista(), 48);
  ASSERT_TRUE(libro.Fichero.Abre(Nombre("l.fbk"), mfEscritura | mfActualizar | mfBinario));
  Escribe_Bloque(libro, 0, "first block\r\n");
  Escribe_Bloque(libro, 1, "second\r\n");
  Escribe_Bloque(libro, 2, std::string(5000, 'x') + "\r\n");
  libro.Guarda_Lista();
  DString error;
  EXPECT_TRUE(libro.Verifica_Consistencia(error)) << error.c_str();
  libro.Fichero.Flush();
  const int pos2 = libro.Vuelos[2].PosTrack, tam2 = libro.Vuelos[2].TamTrack;
  const std::string tercero = Bytes(pos2, tam2);
  varno_test::WriteFile(dir.file("antes.fbk"), varno_test::ReadFile(dir.file("l.fbk")));

  ASSERT_TRUE(libro.Modificacion_Tamanyo_Vuelo(1, libro.Vuelos[1].TamTrack + 100));
  EXPECT_EQ(libro.Vuelos[2].PosTrack, pos2 + 100);
  EXPECT_EQ(libro.Vuelos[1].Pos_Siguiente(), libro.Vuelos[2].PosTrack);
  // The old table lay at pos2 + tam2, which the moved block now covers, so it is written again
  // behind the block.
  libro.Guarda_Lista();
  libro.Fichero.Cierra();
  EXPECT_EQ(Bytes(pos2 + 100, tam2), tercero);
  // And as cmp sees it: the last block, moved by the growth, byte for byte.
  if (varno_test::HaveTool("cmp")) {
    const std::string orden = "cmp -n " + std::to_string(tam2) + " -i " + std::to_string(pos2) + ":" +
                              std::to_string(pos2 + 100) + " '" + dir.file("antes.fbk") + "' '" + dir.file("l.fbk") + "'";
    EXPECT_EQ(varno_test::Run(orden).status, 0) << orden;
  }
  // The table's position at byte 4, after the last block; then the count and the version.
  const std::string todo = varno_test::ReadFile(dir.file("l.fbk"));
  int32_t tabla = 0, numero = 0, version = 0;
  // memcpy reads the integers at any offset, where a cast pointer could be misaligned; the table's
  // position depends on the block sizes and need not be a multiple of 4.
  std::memcpy(&tabla, todo.data() + 4, 4);
  EXPECT_EQ(tabla, pos2 + 100 + tam2);
  std::memcpy(&numero, todo.data() + tabla, 4);
  std::memcpy(&version, todo.data() + tabla + 4, 4);
  EXPECT_EQ(numero, 3);
  EXPECT_EQ(version, 3);

  // A block whose start line was overwritten fails the check.
  ASSERT_TRUE(libro.Fichero.Abre(Nombre("l.fbk"), mfLectura | mfActualizar | mfBinario));
  // Closing the file left the entries in memory, so PosTrack still tells where the block begins.
  // Eight bytes at its start are overwritten in place, and neither its size nor the table changes.
  libro.Fichero.Posicionate(libro.Vuelos[2].PosTrack);
  libro.Fichero.PonTokenBin("XNITRACK", 8);
  EXPECT_FALSE(libro.Verifica_Consistencia(error));
  EXPECT_STREQ(error.c_str(), "Error 4 in FlightBook");
  libro.Fichero.Cierra();
}

// Abre_Fitx fails without touching the error text, while Crea_Libro replaces it with its own
// message, so a caller cannot count on a fresh text after a failure.
TEST_F(LibroVuelosFichero, TheLogbookOpensNoFile) {
  TLibro_de_Vuelos libro;
  DString error("before");
  EXPECT_FALSE(libro.Abre_Fitx(Nombre("l.fbk"), error));
  EXPECT_STREQ(error.c_str(), "before");
  EXPECT_FALSE(libro.Crea_Libro(error));
  EXPECT_STREQ(error.c_str(), "Internal error: Function canceled: TLibro_de_Vuelos::Crea_Libro  ");
  EXPECT_FALSE(libro.Abierto());
}

// Verifica_Str_Ordenar matches whole names and their case: PILOTO does not keep Piloto. Without a
// match the key falls back to IdVuelo, even where the list is empty or lacks that column.
TEST(BasedatosLogbook, SortKeyKeptOnlyWhenAColumnIsExactlyIt) {
  struct Caso {
    const char* clave;
    const char* columnas;
    const char* resultado;
  } casos[] = {{"IdVuelo", "Fecha,IdVuelo,Piloto", "IdVuelo"},
               {"Piloto", "Fecha,IdVuelo,Piloto", "Piloto"},
               {"Piloto", "Fecha,IdVuelo", "IdVuelo"},
               {"Piloto", "fecha,PILOTO", "IdVuelo"},
               {"Piloto", "", "IdVuelo"}};
  for (const Caso& c : casos) {
    TBasedatosLogbook b;
    b.ClaveOrden = c.clave;
    b.Verifica_Str_Ordenar(DString(c.columnas));
    EXPECT_STREQ(b.ClaveOrden.c_str(), c.resultado) << c.columnas;
  }
}

}  // namespace

// The logbook's tree of years and months and its statistics.
namespace {

// Adds an entry from a track without points, so only the departure is given, and returns the
// newest entry for the caller to fill in. The callers finish with it before they add the next one.
TCabeceraVol& Vuelo(TLibro_de_Vuelos& libro, const TTempsLocal& salida) {
  DString error;
  int id = 0;
  TVolGPS vacio(nullptr);
  EXPECT_TRUE(libro.Anyade(vacio, error, id, "m", &salida));
  return libro.Vuelos[libro.Vuelos.Numero() - 1];
}

// Asks a node for one field in raw units, so that tests compare the plain number and not a value
// converted for display.
double Estadistica(TElementoGPS& e, TEnumCampo f) {
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  EXPECT_TRUE(e.Retorna_Val_Campo_Global2(f, v, p));
  return v.numero;
}

TEST(LibroVuelosArbol, OneFleetEntryPerMobileAndDayAndMonthsUpToNow) {
  TLibro_de_Vuelos libro;
  VectorP<TElementoGPS> hijos(0, 10, false);
  EXPECT_FALSE(libro.Abierto());
  EXPECT_EQ(libro.ObtenHijos_Adv(hijos, nullptr), 0);
  TVolGPS vol(nullptr);
  DString error;
  struct Caso {
    const char* movil;
    TTempsLocal t;
    // The number of entries after the call. The same mobile on the same day reuses its entry even
    // at another hour; a different case in the name or another day makes a new one, hence 1, 1, 2,
    // 3.
    int entradas;
  } casos[] = {{"Glider 1", TTempsLocal(2025, 11, 3, 10, 0, 0), 1},
               {"Glider 1", TTempsLocal(2025, 11, 3, 18, 30, 0), 1},
               {"glider 1", TTempsLocal(2025, 11, 3, 18, 30, 0), 2},
               {"Glider 1", TTempsLocal(2025, 11, 4, 9, 0, 0), 3}};
  for (const Caso& c : casos) {
    EXPECT_TRUE(libro.Abre_Vuelo_Flotas(c.movil, c.t, vol, error)) << c.movil;
    EXPECT_EQ(libro.Vuelos.Numero(), c.entradas) << c.movil;
  }
  EXPECT_EQ(libro.Vuelos[0].IdVuelo, 1);
  EXPECT_EQ(libro.Vuelos[2].IdVuelo, 3);
  EXPECT_EQ(libro.Busca_Pos_Flotas("glider 1", TTempsLocal(2025, 11, 3, 0, 0, 1)), 1);
  EXPECT_TRUE(libro.Abierto());
  // A node for every month from the first flight to the current month.
  ASSERT_GT(libro.ObtenHijos_Adv(hijos, nullptr), 0);
  TTempsLocal ahora;
  ahora.Set_Ahora();
  int meses = 0;
  for (int a = 0; a < libro.Anys.Numero(); a++) meses += libro.Anys[a].Meses.Numero();
  // Counts both ends. In January 2026 it gives 12 + 1 - 11 + 1 = 3: November, December and
  // January.
  EXPECT_EQ(meses, (ahora.anyo - 2025) * 12 + ahora.mes - 11 + 1);
  EXPECT_EQ(libro.Anys[0].Anyo, 2025);
  TMesesLibroVol& noviembre = libro.Anys[0].Meses[0];
  EXPECT_EQ(noviembre.Inicio.mes, 11);
  EXPECT_EQ(noviembre.VuelosMes.Numero(), 3);
  EXPECT_DOUBLE_EQ(Estadistica(noviembre, 1001), 3);
  EXPECT_TRUE(libro.Busca_Elemento_GPS(noviembre));
  // Every node of the tree has a name: the logbook its own, years and months their dates.
  DString n;
  noviembre.Nom__Elemento(n);
  EXPECT_STREQ(n.c_str(), "2025-11");
  libro.Anys[0].Nom__Elemento(n);
  EXPECT_STREQ(n.c_str(), "2025");
  libro.Nom__Elemento(n);
  EXPECT_GT(n.strlen(), 0);
  libro.nombre = TStringNomFitx("/tmp/flights.gpx");
  libro.Nom__Elemento(n);
  EXPECT_NE(std::string(n.c_str()).find("flights.gpx"), std::string::npos) << n.c_str();
  // Emptied, the logbook leaves its months no flight to point at.
  libro.Cierra();
  EXPECT_FALSE(libro.Abierto());
  EXPECT_FALSE(noviembre.TieneHijos());
  hijos.Vacia(false);
  EXPECT_EQ(noviembre.ObtenHijos_Adv(hijos, nullptr), 0);
}

// Two of the flights stand one second apart across the end of March: 23:59:59 belongs to March and
// 00:00:00 to April.
TEST(LibroVuelosArbol, PeriodsAreHalfOpenAndTheLowestMinimumIsTheLowest) {
  TLibro_de_Vuelos libro;
  Vuelo(libro, TTempsLocal(2024, 3, 1, 0, 0, 0)).AlturaMin = 700;  // first instant of March
  Vuelo(libro, TTempsLocal(2024, 3, 31, 23, 59, 59)).AlturaMin = 500;
  Vuelo(libro, TTempsLocal(2024, 4, 1, 0, 0, 0)).AlturaMin = 900;
  VectorP<TElementoGPS> hijos(0, 10, false);
  libro.ObtenHijos_Adv(hijos, nullptr);
  TAnysLibroVol* a = libro.Any(2024, false);
  ASSERT_TRUE(a);
  TMesesLibroVol* marzo = a->Mes(3, false);
  TMesesLibroVol* abril = a->Mes(4, false);
  TMesesLibroVol* mayo = a->Mes(5, false);
  ASSERT_TRUE(marzo && abril && mayo);
  EXPECT_DOUBLE_EQ(Estadistica(*marzo, 1001), 2);
  EXPECT_DOUBLE_EQ(Estadistica(*abril, 1001), 1);
  EXPECT_DOUBLE_EQ(Estadistica(*marzo, 1004), 500);
  EXPECT_DOUBLE_EQ(Estadistica(*abril, 1004), 900);
  // May exists because the months run on to the present, yet it holds no flight; its minimum is
  // then 0 and not some starting value of the search.
  EXPECT_DOUBLE_EQ(Estadistica(*mayo, 1004), 0);
  EXPECT_DOUBLE_EQ(Estadistica(*a, 1004), 500);
  EXPECT_DOUBLE_EQ(Estadistica(libro, 1001), 3);
  // A month lists its flights by departure.
  hijos.Vacia(false);
  ASSERT_EQ(marzo->ObtenHijos_Adv(hijos, nullptr), 2);
  // The addresses are compared: a month points at the logbook's own entries and holds no copies.
  EXPECT_EQ(&hijos[0], &libro.Vuelos[0]);
}

// Random flights go both into a logbook and into an sqlite table, and the ten statistics of each
// year and month with flights must agree with SQL's aggregates. The expected numbers come from the
// same rows, so the values the generator happens to draw do not matter.
TEST(LibroVuelosArbol, StatisticsEqualSqlGroupBy) {
  VARNO_REQUIRE_TOOL("python3");
  varno_test::TempDir dir;
  TLibro_de_Vuelos libro;
  std::mt19937 azar(113);
  std::string filas;
  for (int i = 0; i < 200; i++) {
    const int anyo = 2019 + azar() % 3, mes = 1 + azar() % 12;
    const bool borde = azar() % 10 == 0;  // exactly the month's first instant
    const TTempsLocal t = borde ? TTempsLocal(anyo, mes, 1) : TTempsLocal(anyo, mes, 1 + azar() % 28, azar() % 24, azar() % 60, azar() % 60);
    TCabeceraVol& c = Vuelo(libro, t);
    c.ValorCampo119 = (int)(azar() % 5000);
    c.AlturaMax = 500 + azar() % 4000;
    c.AlturaMin = (int)(azar() % 3000) - 500;
    // About a quarter of the durations are 0, which can bring in groups without any total
    // duration, where the query takes the plain distance in place of distance over duration.
    c.Duracion = (azar() % 4 == 0) ? 0.0 : (double)(azar() % 20000);
    c.VelocidadMax = azar() % 120;
    c.DistRecorrida = azar() % 300000;
    c.AscensoAcum = (int)(azar() % 5000);
    char fila[300];
    // Seventeen significant digits give a double back exactly when python reads it, so no
    // difference comes from the text.
    std::snprintf(fila, sizeof fila, "%04d-%02d-%02d %02d:%02d:%02d,%d,%.17g,%.17g,%.17g,%.17g,%.17g,%d\n", t.anyo,
                  t.mes, t.dia, t.hora, t.minuto, (int)t.segundos, (int)c.ValorCampo119, c.AlturaMax, c.AlturaMin,
                  c.Duracion.segs, c.VelocidadMax, c.DistRecorrida, (int)c.AscensoAcum);
    filas += fila;
  }
  varno_test::WriteFile(dir.file("f.csv"), filas);
  const std::string py = R"py(import csv, sqlite3, sys
db = sqlite3.connect(':memory:')
db.execute('create table v (t text, v119 int, amax real, amin real, dur real, vmax real, dist real, asc int)')
db.executemany('insert into v values (?,?,?,?,?,?,?,?)', csv.reader(open(sys.argv[1])))
stats = '''count(*), max(v119), max(amax), min(amin), sum(dur), sum(dur) / count(*), max(vmax), sum(dist),
  case when sum(dur) > 0.00001 then sum(dist) / sum(dur) else sum(dist) end, sum(asc)'''
for key in ("cast(strftime('%Y', t) as int) * 100", "cast(strftime('%Y', t) as int) * 100 + cast(strftime('%m', t) as int)"):
    for row in db.execute('select %s as k, %s from v group by k order by k' % (key, stats)):
        print(' '.join(repr(float(x)) for x in row))
)py";
  varno_test::WriteFile(dir.file("s.py"), py);
  auto filas_sql = varno_test::RunNumbers(std::string(varno_test::Python()) + " " + dir.file("s.py") + " " + dir.file("f.csv"), "");
  // Three years and up to 36 months make at most 39 rows; more than 36 shows that nearly all the
  // months took part.
  ASSERT_GT(filas_sql.size(), 36u);
  VectorP<TElementoGPS> hijos(0, 10, false);
  libro.ObtenHijos_Adv(hijos, nullptr);
  for (const auto& fila : filas_sql) {
    ASSERT_EQ(fila.size(), 11u);
    // A key is the year times 100 plus the month, and 0 for the month stands for the whole year:
    // 202003 is March 2020, 202000 is all of 2020.
    const int clave = (int)fila[0];
    TAnysLibroVol* a = libro.Any(clave / 100, false);
    ASSERT_TRUE(a) << clave;
    TElementoGPS* nodo = clave % 100 ? (TElementoGPS*)a->Mes(clave % 100, false) : a;
    ASSERT_TRUE(nodo) << clave;
    for (int f = 1001; f <= 1010; f++) {
      // The fields follow the query's columns, column 0 being the key: 1004 is column 4, the
      // lowest altitude, and 1009 is column 9, the distance over duration.
      const double esperado = fila[f - 1000];
      EXPECT_NEAR(Estadistica(*nodo, f), esperado, 1e-9 * std::max(1.0, std::fabs(esperado))) << clave << " " << f;
    }
  }
}

// A track of n points heading north from (lat, lon), paso degrees apart, one a minute.
void Llena_Track(TVolGPS& v, int n, double lat, double lon, double paso) {
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(&v);
    p->coord = Grados(lat + paso * i, lon, 1000 + 10 * i);
    p->tiempo.segs = TTemps(2024, 6, 1, 10, 0, 0).Segs1970() + 60 * i;
    v.Anyade_Punto(*p, -1, false);
  }
  v.RecalculateTodo();
}

// Great-circle distance in metres on a sphere of radius 6371000, the radius the python script
// above uses. One degree of latitude comes to about 111195 m.
double Haversine_Libro(double lat1, double lon1, double lat2, double lon2) {
  const double r = M_PI / 180, a = lat1 * r, c = lat2 * r;
  const double h = std::pow(std::sin((c - a) / 2), 2) + std::cos(a) * std::cos(c) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return 2 * 6371000 * std::asin(std::sqrt(h));
}

TEST(LibroVuelosEntradas, AnEntryKeepsTheFreeContestRouteAsItsReducedTrack) {
  Carga_Tabla_Datums();
  TLibro_de_Vuelos libro;
  libro.nombre = "/data/FLYBOOK.FBK";
  TVolGPS v(nullptr);
  Llena_Track(v, 40, 45.0, 6.0, 0.002);
  v.nombre = "/data/tracks/alps day.igc";
  DString error;
  int id = 0;
  libro.Anyade(v, error, id, nullptr, nullptr);
  ASSERT_EQ(libro.Vuelos.Numero(), 1);
  const TCabeceraVol& c = libro.Vuelos[0];
  // Straight north: the best free route runs from the first point to the last.
  ASSERT_EQ(c.NumPuntos, 5);
  const double largo = Haversine_Libro(45.0, 6.0, 45.0 + 0.002 * 39, 6.0);
  // 39 steps of 0.002 degrees are 0.078 degrees, about 8673 m; times 1.5, PuntosOLC is about
  // 13010.
  EXPECT_NEAR(c.DistOLC, largo, 1.0);
  EXPECT_NEAR(c.PuntosOLC, 1.5 * c.DistOLC, 1e-6);
  EXPECT_NEAR(c.Puntos[0].coord.Lat(), 45.0, 1e-6);
  EXPECT_NEAR(c.Puntos[4].coord.Lat(), 45.0 + 0.002 * 39, 1e-6);
  EXPECT_FALSE(c.SinTrack);
  // The track is named after its entry and keeps its own name as the flight's.
  EXPECT_STREQ(v.nombre.c_str(), "FBK:/data/FLYBOOK.FBK|1");
  EXPECT_STREQ(v.nombre_corto.c_str(), "alps day");
  EXPECT_EQ(v.num_vuelo_libro, 1);
  EXPECT_EQ(TLibro_de_Vuelos::Busca_Id_Nom(v.nombre), 1);
  EXPECT_EQ(libro.Busca_Pos(v.nombre), 0);
  EXPECT_EQ(libro.Busca(v), 0);
  const struct {
    const char* nombre;
    int id;
  } nombres[] = {{"FBK:x|12", 12}, {"FBK:x", -1}, {"", -1}, {"a|7|9", 7}};
  // The id is the number after the first bar, so a|7|9 gives 7; without a bar the answer is -1.
  for (const auto& n : nombres) EXPECT_EQ(TLibro_de_Vuelos::Busca_Id_Nom(TStringNomFitx(n.nombre)), n.id) << n.nombre;
  EXPECT_EQ(libro.Busca_Pos(TStringNomFitx("FBK:x|12")), -1);

  // One point: no route, no reduced track.
  TVolGPS uno(nullptr);
  Llena_Track(uno, 1, 46.0, 7.0, 0);
  libro.Anyade(uno, error, id, nullptr, nullptr);
  EXPECT_EQ(libro.Vuelos[1].NumPuntos, 0);
  EXPECT_EQ(libro.Vuelos[1].DistOLC, 0);
}

TEST(LibroVuelosEntradas, ATrackTakesTheNameOfATakeOffUnderTenKilometresAway) {
  Carga_Tabla_Datums();
  TLibro_de_Vuelos libro;
  TCabeceraVol& sin_nombre = Vuelo(libro, TTempsLocal(2024, 5, 1, 10, 0, 0));
  sin_nombre.PosDespegue = Grados(45.0, 6.0, 0);
  TCabeceraVol& con_nombre = Vuelo(libro, TTempsLocal(2024, 5, 2, 10, 0, 0));
  con_nombre.PosDespegue = Grados(45.0, 6.0, 0);
  con_nombre.Despegue = "Planfait";
  // Metres in one degree of latitude, about 111195, which places each start at the wanted distance
  // north of the take-off: 9999 m is about 0.0899 degrees.
  const double grado = Haversine_Libro(45.0, 6.0, 46.0, 6.0);
  // The order counts because each track is also added to the logbook. The near one gets a name and
  // starts 1.5 m from the far one, so added first it could name the far one too.
  struct Caso {
    double metros;
    bool nombrado;
  } casos[] = {{10000.5, false}, {9999, true}};  // the unnamed entry first: it names nothing after
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    Llena_Track(v, 3, 45.0 + c.metros / grado, 6.0, 0.001);
    EXPECT_NEAR(Haversine_Libro(45.0, 6.0, v.puntos[0].coord.Lat(), 6.0), c.metros, 0.05);
    EXPECT_EQ(libro.Calcula_Nom_Despegue(v), c.nombrado) << c.metros;
    EXPECT_STREQ(v.despegue.c_str(), c.nombrado ? "Planfait" : "") << c.metros;
    // Adding the track names its entry the same way.
    DString error;
    int id = 0;
    libro.Anyade(v, error, id, nullptr, nullptr);
    EXPECT_STREQ(libro.Vuelos[libro.Vuelos.Numero() - 1].Despegue.c_str(), c.nombrado ? "Planfait" : "");
  }
  TVolGPS vacio(nullptr);
  EXPECT_FALSE(libro.Calcula_Nom_Despegue(vacio));
}

TEST(LibroVuelosEntradas, OnlyAnEntryWithoutTrackIsEditedAndEditsChangeTheirOwnPart) {
  TCabeceraVol c(nullptr);
  c.Salida = TTempsLocal(2024, 5, 1, 10, 20, 30);
  for (int f : {101, 108, 110, 124, 184}) EXPECT_FALSE(c.Campo_Global_Editable(f)) << f;
  c.SinTrack = true;
  for (int f : {101, 102, 104, 108, 109, 110, 112, 119, 184}) EXPECT_TRUE(c.Campo_Global_Editable(f)) << f;
  for (int f : {111, 122, 123, 125, 130, 131, 146}) EXPECT_FALSE(c.Campo_Global_Editable(f)) << f;

  DString error;
  // In these cases aceptado tells whether the field is known, not whether the value was used:
  // noventa is accepted and the duration stays, 111 is accepted and the departure stays at
  // 14:05:10, and 999 is refused.
  struct Caso {
    TEnumCampo campo;
    const char* texto;
    double numero;
    bool aceptado;
  } casos[] = {{101, "Ana", 0, true},   {108, "1:30", 0, true},    {108, "noventa", 0, true}, {110, "14:05:10", 0, true},
               {109, "", TTemps(2023, 2, 3, 23, 0, 0).Segs1970(), true},  {119, "", 12.9, true},
               {124, "", -3.7, true},   {111, "9:00", 0, true},    {999, "x", 1, false}};
  for (const Caso& k : casos) {
    TValCampo v(k.numero, k.texto);
    EXPECT_EQ(c.Modifica_Campo_Global2(k.campo, v, error), k.aceptado) << k.campo;
  }
  EXPECT_STREQ(c.Piloto.c_str(), "Ana");
  EXPECT_DOUBLE_EQ(c.Duracion.segs, 5400);  // an unreadable duration changes nothing
  EXPECT_EQ(c.ValorCampo119, 12);
  // Both fractions are cut toward zero: 12.9 gives 12 and -3.7 gives -3, neither rounded nor
  // lowered to -4.
  EXPECT_EQ(c.AscensoAcum, -3);
  // The date and the time of the departure change apart.
  EXPECT_EQ(c.Salida.anyo, 2023);
  EXPECT_EQ(c.Salida.mes, 2);
  EXPECT_EQ(c.Salida.dia, 3);
  EXPECT_EQ(c.Salida.hora, 14);
  EXPECT_EQ(c.Salida.minuto, 5);
  EXPECT_NEAR(c.Salida.segundos, 10, 1e-6);
  // And they show through the fields, 1002 to 1010 as their own field.
  TValCampo v;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  ASSERT_TRUE(c.Retorna_Val_Campo_Global2(1002, v, p));
  EXPECT_DOUBLE_EQ(v.numero, 12);
  ASSERT_TRUE(c.Retorna_Val_Campo_Global2(101, v, p));
  EXPECT_STREQ(v.texto.c_str(), "Ana");
  EXPECT_FALSE(c.Retorna_Val_Campo_Global2(999, v, p));
}

TEST(LibroVuelosEntradas, PopupMenusOfTheLogbookItsPeriodsAndItsFlights) {
  TLibro_de_Vuelos libro;
  TCabeceraVol& c = Vuelo(libro, TTempsLocal(2024, 5, 1, 10, 0, 0));
  // Turns a menu into its command numbers, the default one made negative, so that order, content
  // and default are compared at once: -1250 is command 1250 as the default.
  auto Lista = [](TElementoGPS& e) {
    TVectorComandas menu;
    EXPECT_TRUE(e.SetMenuPopup(menu, CMENU_NINGUNO, 0));
    std::vector<int> r;
    for (int i = 0; i < menu.Numero(); i++) r.push_back(menu[i].comanda * (menu[i].por_defecto ? -1 : 1));
    return r;
  };
  // The statistics chart opens from the logbook's own menu.
  EXPECT_EQ(Lista(libro), (std::vector<int>{1203, 151, 2609, 10, 1207, 10, 1202, 1208, 1252}));
  // Set explicitly in both directions, since the menu hangs on it: with a track 1250 is offered as
  // the default, without one it is left out.
  c.SinTrack = false;
  EXPECT_EQ(Lista(c), (std::vector<int>{-1250, 1251, 1252}));
  c.SinTrack = true;
  EXPECT_EQ(Lista(c), (std::vector<int>{1251, 1252}));
  TAnysLibroVol any(&libro, 2024);
  TMesesLibroVol mes(&libro, TTempsLocal(2024, 5, 1));
  EXPECT_EQ(Lista(any), (std::vector<int>{151}));
  EXPECT_EQ(Lista(mes), (std::vector<int>{151}));
}

// A track dropped on the logbook only names the logbook's file: the setting's, else the
// default in the program folder, which then becomes the setting.
TEST(LibroVuelosEntradas, ADroppedTrackResolvesTheFileNameAndAddsNothing) {
  // Config outlives this test, so the setting is kept here and put back at the end.
  const DString antes = Config.logbook.Logbook_Name.Get();
  TLibro_de_Vuelos libro;
  TVolGPS v(nullptr);
  Llena_Track(v, 3, 45.0, 6.0, 0.001);
  TElementoGPS otro(TIPO_OBJ_RUTA, nullptr);
  EXPECT_TRUE(libro.Aceptas_Drag(v, true));
  EXPECT_FALSE(libro.Aceptas_Drag(v, false));
  EXPECT_FALSE(libro.Aceptas_Drag(otro, true));
  struct Caso {
    const char* ajuste;
    std::string nombre;
  } casos[] = {{"/home/u/mis vuelos.fbk", "/home/u/mis vuelos.fbk"}, {"", "FLYBOOK.FBK"}};
  for (const Caso& c : casos) {
    Config.logbook.Logbook_Name = c.ajuste;
    libro.nombre = "";
    DString error;
    TPosInsertaHijo pos;
    EXPECT_FALSE(libro.Inserta_Hijo(v, pos, error));
    const std::string n = libro.nombre.c_str();
    // Without this check a shorter name would make the unsigned subtraction below wrap around.
    ASSERT_GE(n.size(), c.nombre.size()) << n;
    EXPECT_EQ(n.substr(n.size() - c.nombre.size()), c.nombre);
    EXPECT_STREQ(Config.logbook.Logbook_Name.Get().c_str(), n.c_str());
    EXPECT_EQ(libro.Vuelos.Numero(), 0);
    EXPECT_FALSE(libro.Leyendo);
  }
  // While the name is being resolved, Init answers at once.
  DString error;
  EXPECT_FALSE(libro.Init(error));
  libro.Leyendo = true;
  EXPECT_TRUE(libro.Init(error));
  libro.Leyendo = false;
  // The pointer goes in aimed at v and must come back null, so that a caller does not go on with
  // the track it had.
  TVolGPS* abierto = &v;
  EXPECT_FALSE(libro.Abre_Vuelo(TStringNomFitx("FBK:x|3"), abierto, error, nullptr));
  EXPECT_EQ(abierto, nullptr);
  EXPECT_STREQ(error.c_str(), "Opening Track: Track not found in the logbook nom=FBK:x|3");
  Config.logbook.Logbook_Name = antes.c_str();
}

// The file name is the country, an underscore and the type. Spaces become underscores, SWITZERLAND
// becomes swiss, and known types become codes such as HG or PG, while 4x4 stays as it is; an
// unknown type returns false and leaves the name ending after the underscore.
TEST(LibroVuelosEntradas, TrackSharingDatabaseNames) {
  struct Caso {
    const char* pais;
    const char* tipo;
    bool ok;
    const char* final;
  } casos[] = {{"SWITZERLAND", "hangliding", true, "swiss_HG.mdb"},
               {"Costa Rica", "Mountain Bike", true, "Costa_Rica_MB.mdb"},
               {"France", "PARAPENTE", true, "France_PG.mdb"},
               {"Spain", "4x4", true, "Spain_4x4.mdb"},
               {"Spain", "Kite", false, "Spain_"}};
  for (const Caso& c : casos) {
    TVolGPS v(nullptr);
    v.tipo_planeador = c.tipo;
    TStringNomFitx n;
    EXPECT_EQ(Compon_Nombre_Trailhub(n, c.pais, v), c.ok) << c.tipo;
    const std::string s = n.c_str();
    EXPECT_EQ(s.substr(s.size() - std::strlen(c.final)), c.final) << s;
    EXPECT_EQ(s.rfind(Carpeta_Base_Trailhub.c_str(), 0), 0u) << s;
  }
}

}  // namespace

// The logbook as GPX, read back by this reader and by independent ones.
namespace {

class LibroVuelosGPX : public ::testing::Test {
 protected:
  void SetUp() override {
    Carga_Tabla_Datums();
    Enlaza_Escritor_GPX();
    const char* tz = std::getenv("TZ");
    tz_antes = tz ? tz : "";
    tenia_tz = tz != nullptr;
    // The expected hours depend on a zone with summer time, so it is fixed here whatever the
    // machine's own setting.
    setenv("TZ", "Europe/Madrid", 1);
    tzset();
  }
  // gtest calls this after a failed assertion too, so the zone does not leak into later tests.
  void TearDown() override {
    if (tenia_tz) setenv("TZ", tz_antes.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  // Two flights: the first with a reduced track of three points, the second with none set.
  void Llena(TLibro_de_Vuelos& libro) {
    TCabeceraVol& a = Vuelo(libro, TTempsLocal(2024, 7, 14, 12, 0, 0));
    a.Despegue = "Col & \"Planfait\"";
    a.Piloto = "Ana <A>";
    a.Comentarios = "thermals";
    a.URL = "https://example.org/f?id=1&x=2";
    a.DistRecorrida = 67890.5;
    a.DistOLC = 23456.5;
    a.Duracion = 5432.0;
    a.AlturaMax = 2400;
    const double pts[3][3] = {{45.871234, 6.213456, 1200}, {45.95, 6.4, 1500.5}, {-33.5, -70.25, 800}};
    for (int i = 0; i < 3; i++) {
      a.Puntos[i].coord = Grados(pts[i][0], pts[i][1], (float)pts[i][2]);
      a.Puntos[i].tiempo = TTemps(2024, 7, 14, 10, 5 * i, 0).Segs1970();
    }
    a.NumPuntos = 3;
    Vuelo(libro, TTempsLocal(2024, 1, 20, 12, 0, 0)).Comentarios = "winter";
  }
  varno_test::TempDir dir;
  std::string tz_antes;
  bool tenia_tz = false;
};

TEST_F(LibroVuelosGPX, WritesTrueUtcStartsAndReadsThemBackLocalWithFreshIds) {
  TLibro_de_Vuelos libro;
  Llena(libro);
  const TStringNomFitx f(dir.file("libro.gpx").c_str());
  DString error;
  ASSERT_TRUE(libro.Guarda_Libro_GPX(f, error)) << error.c_str();
  const std::string texto = varno_test::ReadFile(dir.file("libro.gpx"));
  // Summer and winter offsets of the same zone.
  EXPECT_NE(texto.find("2024-07-14T10:00:00Z"), std::string::npos) << texto;
  EXPECT_NE(texto.find("2024-01-20T11:00:00Z"), std::string::npos);
  EXPECT_NE(texto.find("trailhubtrack"), std::string::npos);
  // The opening side tells a logbook from a file of tracks by its first flights.
  EXPECT_TRUE(TLibro_de_Vuelos::Es_Libro_GPX(f));
  varno_test::WriteFile(dir.file("pista.gpx"), "<gpx><trk><name>varno</name><trkseg/></trk></gpx>");
  // The same logbook text under another extension: the name of the file counts as well as its
  // content.
  varno_test::WriteFile(dir.file("libro.txt"), texto);
  for (const char* otro : {"pista.gpx", "libro.txt", "no_esta.gpx"})
    EXPECT_FALSE(TLibro_de_Vuelos::Es_Libro_GPX(TStringNomFitx(dir.file(otro).c_str()))) << otro;

  TLibro_de_Vuelos leido;
  // The second reading adds to the first, so entries 0 and 2 are the same flight, and the ids run
  // on from 1 to 4 instead of repeating.
  for (int vez = 0; vez < 2; vez++) ASSERT_TRUE(leido.Lee_Libro_GPX(f, error)) << error.c_str();
  ASSERT_EQ(leido.Vuelos.Numero(), 4);
  for (int i = 0; i < 4; i++) EXPECT_EQ(leido.Vuelos[i].IdVuelo, i + 1);
  for (int i : {0, 2}) {
    const TCabeceraVol& c = leido.Vuelos[i];
    EXPECT_EQ(c.Salida.hora, 12);
    EXPECT_EQ(c.Salida.dia, 14);
    EXPECT_STREQ(c.Despegue.c_str(), "Col & \"Planfait\"");
    EXPECT_STREQ(c.Piloto.c_str(), "Ana <A>");
    EXPECT_STREQ(c.URL.c_str(), "https://example.org/f?id=1&x=2");
    EXPECT_STREQ(c.Comentarios.c_str(), "thermals");
    EXPECT_DOUBLE_EQ(c.DistRecorrida, 67890.5);
    EXPECT_DOUBLE_EQ(c.DistOLC, 23456.5);
    EXPECT_DOUBLE_EQ(c.Duracion.segs, 5432.0);
    EXPECT_DOUBLE_EQ(c.AlturaMax, 0);  // not carried
    ASSERT_EQ(c.NumPuntos, 3);
    EXPECT_NEAR(c.Puntos[2].coord.Lat(), -33.5, 1e-6);
    EXPECT_NEAR(c.Puntos[0].coord.Lon(), 6.213456, 1e-6);
    EXPECT_NEAR(c.Puntos[1].coord.altura, 1500.5, 1e-3);
    EXPECT_DOUBLE_EQ(c.Puntos[1].tiempo.segs, TTemps(2024, 7, 14, 10, 5, 0).Segs1970());
  }
  EXPECT_EQ(leido.Vuelos[1].Salida.hora, 12);
  EXPECT_EQ(leido.Vuelos[1].NumPuntos, 0);
}

TEST_F(LibroVuelosGPX, ReadsTheValuesDirectlyUnderTheTrackAndSkipsEmptyTracks) {
  varno_test::WriteFile(dir.file("v.gpx"),
                        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"x\"><trk/>"
                        "<trk><name>n</name></trk>"
                        "<trk><varnologbook place=\"Hill\" real_dist=\"1500\"><starttime>2024-07-14T10:00:00Z"
                        "</starttime></varnologbook><trkseg><trkpt lat=\"45\"><ele>3</ele></trkpt></trkseg></trk></gpx>");
  TLibro_de_Vuelos libro;
  DString error;
  ASSERT_TRUE(libro.Lee_Libro_GPX(TStringNomFitx(dir.file("v.gpx").c_str()), error)) << error.c_str();
  // Of the three tracks the bare one is skipped, while the one with only a name still makes an
  // entry without values.
  ASSERT_EQ(libro.Vuelos.Numero(), 2);
  EXPECT_STREQ(libro.Vuelos[0].Despegue.c_str(), "");
  EXPECT_STREQ(libro.Vuelos[1].Despegue.c_str(), "Hill");
  EXPECT_DOUBLE_EQ(libro.Vuelos[1].DistRecorrida, 1500);
  EXPECT_EQ(libro.Vuelos[1].Salida.hora, 12);
  EXPECT_EQ(libro.Vuelos[1].NumPuntos, 0);  // a point without its longitude is dropped
  varno_test::WriteFile(dir.file("bad.gpx"), "<gpx><trk>");
  // A file that breaks off fails as a whole, and the logbook still has just its two entries.
  EXPECT_FALSE(libro.Lee_Libro_GPX(TStringNomFitx(dir.file("bad.gpx").c_str()), error));
  EXPECT_GT(error.strlen(), 0);
  EXPECT_EQ(libro.Vuelos.Numero(), 2);
}

}  // namespace

// The statistics bar chart.
namespace {

TEST(GraficasBarras, OneBarPerIntervalWithHalfOpenBounds) {
  TLibro_de_Vuelos libro;
  TGraficasBarras g;
  TDatosGraficasBarras d;
  Vuelo(libro, TTempsLocal(1994, 5, 1, 12, 0, 0));
  libro.Calcula_Graficas(g, d, nullptr);
  EXPECT_EQ(g.NumBarras, -1);  // nothing after 1995

  Vuelo(libro, TTempsLocal(2024, 3, 15, 12, 0, 0)).AlturaMin = 800;
  Vuelo(libro, TTempsLocal(2024, 4, 1, 0, 0, 0)).AlturaMin = 600;  // on the March/April boundary
  Vuelo(libro, TTempsLocal(2024, 4, 20, 9, 0, 0)).AlturaMin = 700;
  Vuelo(libro, TTempsLocal(2024, 5, 2, 18, 0, 0)).AlturaMin = 900;
  struct Caso {
    TEnumCampo campo;
    // One value each for March, April and May. The flight at midnight of 1 April counts in April
    // only: the count there is 2 and the minimum 600, while March keeps 800.
    double valores[3];
  } casos[] = {{1001, {1, 2, 1}}, {1004, {800, 600, 900}}};
  for (const Caso& c : casos) {
    d.Campo = c.campo;
    libro.Calcula_Graficas(g, d, nullptr);
    ASSERT_EQ(g.NumBarras, 3);
    ASSERT_EQ(g.Etiquetas.Numero(), 3);
    EXPECT_STREQ(g.Etiquetas[0].c_str(), "03-24");
    EXPECT_STREQ(g.Etiquetas[1].c_str(), "04-24");
    EXPECT_STREQ(g.Etiquetas[2].c_str(), "05-24");
    for (int i = 0; i < 3; i++) EXPECT_DOUBLE_EQ(g.Valores[i], c.valores[i]) << c.campo << " " << i;
    EXPECT_EQ(g.TextosValores.Numero(), 3);
  }
  // A later start leaves out the earlier flights; a later end adds empty bars, whose lowest
  // minimum is 0.
  d.Desde = TTemps(2024, 4, 10);
  d.Hasta = TTemps(2024, 7, 10);
  libro.Calcula_Graficas(g, d, nullptr);
  ASSERT_EQ(g.NumBarras, 4);
  EXPECT_STREQ(g.Etiquetas[0].c_str(), "04-24");
  EXPECT_DOUBLE_EQ(g.Valores[0], 600);
  EXPECT_DOUBLE_EQ(g.Valores[1], 900);
  EXPECT_DOUBLE_EQ(g.Valores[3], 0);
}

TEST(GraficasBarras, FiftyBarsCarryNoValueTextsAndEqualBarsDrawNothing) {
  TLibro_de_Vuelos libro;
  // One flight a day from 1 January to 19 February, so each bar is 1.
  for (int dia = 0; dia < 50; dia++) Vuelo(libro, TTempsLocal(2024, 1, 1, 10, 0, 0) + TDifTemps(86400.0 * dia));
  TGraficasBarras g;
  TDatosGraficasBarras d;
  d.Intervalo = eiDia;
  libro.Calcula_Graficas(g, d, nullptr);
  ASSERT_EQ(g.NumBarras, 50);
  EXPECT_EQ(g.TextosValores.Numero(), 0);
  double maximo = -1, minimo = -1;
  g.Calcula_Extremos_Barras(maximo, minimo);
  EXPECT_DOUBLE_EQ(maximo, 1);
  // With the largest equal to the smallest there is no range to scale by, and the painting below
  // leaves the picture blank.
  EXPECT_DOUBLE_EQ(minimo, 1);

  // The lambda returns nothing because ASSERT_TRUE leaves with a bare return.
  auto Pinta = [](TGraficasBarras& g, TDibIGrasterizable& bmp) {
    ASSERT_TRUE(bmp.Crea(400, -300));
    bmp.SetAllPixels(TColorIG(0xFFFFFF));
    g.Contexto.BeginPaint(bmp);
    g.Contexto.clientWidth = 400;
    g.Contexto.clientHeight = 300;
    g.Pinta();
    g.Contexto.EndPaint();
  };
  // Counts the pixels of the bars' colour in one column. The mask drops the top byte, and 0x800000
  // has its blue in the highest byte that is left.
  auto Azules = [](TDibIGrasterizable& bmp, int x) {
    int n = 0;
    for (int y = 0; y < 300; y++) n += (bmp.GetPixel(x, y).color & 0xFFFFFF) == 0x800000;
    return n;
  };
  TDibIGrasterizable blanco;
  Pinta(g, blanco);
  int pintados = 0;
  for (int y = 0; y < 300; y++)
    for (int x = 0; x < 400; x++) pintados += (blanco.GetPixel(x, y).color & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(pintados, 0);

  // Two bars of 1 and 3 flights: the second stands three times as tall, on the axis row.
  TLibro_de_Vuelos dos;
  Vuelo(dos, TTempsLocal(2024, 3, 5, 10, 0, 0));
  for (int i = 0; i < 3; i++) Vuelo(dos, TTempsLocal(2024, 4, 5 + i, 10, 0, 0));
  TGraficasBarras b;
  TDatosGraficasBarras m;
  dos.Calcula_Graficas(b, m, nullptr);
  ASSERT_EQ(b.NumBarras, 2);
  TDibIGrasterizable bmp;
  Pinta(b, bmp);
  // The plot runs from x = 80 to 395 and each of the two bars has a slot of 157.5, so the middles
  // tested are columns 158 and 316.
  const double s = (395 - 80) / 2.0;
  const int a1 = Azules(bmp, (int)(80 + 0.5 * s)), a2 = Azules(bmp, (int)(80 + 1.5 * s));
  ASSERT_GT(a1, 0);
  // Two rows are added to both counts before the division, and 5 percent is allowed because
  // heights are whole pixels.
  EXPECT_NEAR((double)(a2 + 2) / (a1 + 2), 3.0, 0.15);
  EXPECT_EQ(Azules(bmp, 82), 0);  // between the axis and the first bar
}

}  // namespace
