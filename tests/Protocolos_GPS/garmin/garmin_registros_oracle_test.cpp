// Garmin data records against independent readings: gpsbabel downloads a waypoint list and a
// track log that the device emulator serves from the records written here, and Python's struct packs a waypoint and a track point
// from the published layout to compare byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/tracks/punt_vol.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "Protocolos_GPS/garmin/garmin_registros.h"
#include "support/TestSupport.h"
#include "tests/Protocolos_GPS/garmin/garmin_emulador_prueba.h"

using namespace varno_test;

namespace {

// Two digits for every byte, with a leading zero, in the form the emulator's records file takes; b
// holds the two digits and the terminator.
std::string Hex(const std::vector<uint8_t>& d) {
  std::string s;
  char b[3];
  for (uint8_t c : d) {
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

struct Wpt {
  const char* nombre;
  const char* descr;
  double lat, lon;
  float alt;  // -9999: none
};
// The order matters: the download is compared row by row with this array, and the byte comparison
// uses its first entry.
const Wpt kWpts[] = {
    {"CUMBRE", "Pico alto", 42.123456, -3.654321, 1234.5f},
    {"Fondo del valle", "Lago", -33.5, 151.25, -12},  // below sea level, a long name
    {"SIN ALT", "sin altura", 0.000125, 179.9, -9999},
};

struct Pto {
  double lat, lon;
  float alt;
  double t;  // seconds since 1970
  bool nuevo_tramo;
};
// Two of the points open a segment, which is where the count of two segments in the GPX comes
// from.
const Pto kPtos[] = {
    {41.25, 2.5, -20, 1711197319, true},  // below sea level
    {41.2501, 2.5002, -18.5f, 1711197320, false},
    {41.2503, 2.5004, 5, 1711197330, true},
    {41.2504, 2.5006, 7.25f, 1711197331, false},
};

// The symbol is looked up by its number, 18, so GarminIcons.Init must have run. TPuntoGrados takes
// the longitude first.
TBaliza Baliza_Registros(const Wpt& k) {
  TBaliza w;
  w.SetSubString(TBaliza::TXT_NOMBRE, k.nombre);
  w.SetSubString(TBaliza::TXT_DESCRIPCION, k.descr);
  w.SetSubString(TBaliza::TXT_SIMBOLO, GarminIcons.Busca_StrIcon(18));
  w.posicion = TPuntoGrados(k.lon, k.lat, k.alt);
  return w;
}

TPuntVol Punto_Registros(const Pto& k) {
  TPuntVol p;
  p.coord = TPuntoGrados(k.lon, k.lat);
  p.SetAlturaGPS(k.alt);
  p.tiempo = k.t;
  // UNIDO ties a point to the one before it, so a point that opens a segment goes without it.
  p.flags_punt.flags = TFlagsPunt::VALIDO | (k.nuevo_tramo ? 0 : TFlagsPunt::UNIDO);
  return p;
}

// Splits one CSV line. Quotes are dropped and a comma between them does not split: "a,b",c gives
// the two fields a,b and c. An empty line gives one empty field.
std::vector<std::string> Campos(const std::string& linea) {
  std::vector<std::string> r;
  std::string c;
  bool comillas = false;
  for (char ch : linea) {
    if (ch == '"') {
      comillas = !comillas;
    } else if (ch == ',' && !comillas) {
      r.push_back(c);
      c.clear();
    } else {
      c += ch;
    }
  }
  r.push_back(c);
  return r;
}

// Every byte equal but the position at pos, which may differ by the program's own rounding
// (one stored unit is two semicircles).
void Compara(const std::vector<uint8_t>& nuestro, const std::string& hex, size_t pos) {
  std::vector<uint8_t> esperado;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) esperado.push_back((uint8_t)std::stoi(hex.substr(i, 2), nullptr, 16));
  // Stops Compara before the loops index both vectors with the same positions; being an ASSERT, it
  // leaves only this function and the calling test goes on.
  ASSERT_EQ(nuestro.size(), esperado.size());
  for (size_t i = 0; i < nuestro.size(); i++) {
    if (i < pos || i >= pos + 8) {
      EXPECT_EQ(nuestro[i], esperado[i]) << "byte " << i;
    }
  }
  // Latitude and longitude, four bytes each, lowest byte first. They are joined as unsigned and
  // then cast, so that the top bit becomes the sign.
  for (size_t o = pos; o < pos + 8; o += 4) {
    auto s32 = [&](const std::vector<uint8_t>& d) {
      return (int32_t)((uint32_t)d[o] | ((uint32_t)d[o + 1] << 8) | ((uint32_t)d[o + 2] << 16) | ((uint32_t)d[o + 3] << 24));
    };
    EXPECT_NEAR(s32(nuestro), s32(esperado), 3) << "semicircles at " << o;
  }
}

}  // namespace

TEST(GarminRegistrosOracle, GpsbabelDownloadsWhatTheRecordsHold) {
  VARNO_REQUIRE_TOOL("gpsbabel");
  // Must come before Baliza_Registros, which asks the icon table for a name.
  GarminIcons.Init();
  std::string registros;
  for (const Wpt& k : kWpts) {
    TObjetoGarmin o(108);
    o << Baliza_Registros(k);
    // Each line starts with the packet id the device sends the record under: 35 for a waypoint, 99
    // for a track header, 34 for a track point. The header goes before its points.
    registros += "35 " + Hex(o.datos) + "\n";
  }
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  volgps_prueba::nombre(track) = "/tracks/Paseo.trk";
  volgps_prueba::color_vol(track) = TColoresIG::DarkBlue;
  TObjetoGarmin cab(310);
  cab << track;
  registros += "99 " + Hex(cab.datos) + "\n";
  for (const Pto& k : kPtos) {
    TObjetoGarmin o(301);
    o << Punto_Registros(k);
    registros += "34 " + Hex(o.datos) + "\n";
  }

  EmuladorGarmin receptor("", registros);
  // The constructor waits up to 3 seconds (300 waits of 10 ms) for the link and reports nothing if
  // it never appears, so that is checked here.
  ASSERT_EQ(access(receptor.enlace.c_str(), 0), 0);
  std::string wcsv = receptor.dir.file("w.csv"), tgpx = receptor.dir.file("t.gpx");
  // The receptor object has to outlive both downloads: its destructor closes the emulator, and its
  // temporary folder holds the output files. The timeout keeps a stuck gpsbabel from blocking the
  // test.
  ASSERT_EQ(varno_test::Run("timeout 30 gpsbabel -w -i garmin -f '" + receptor.enlace + "' -o unicsv -F '" + wcsv + "' 2>&1").status, 0);
  ASSERT_EQ(varno_test::Run("timeout 30 gpsbabel -t -i garmin -f '" + receptor.enlace + "' -o gpx -F '" + tgpx + "' 2>&1").status, 0);

  // Waypoints: "No,Latitude,Longitude,Name,Altitude,Description,Symbol,...".
  std::istringstream w(ReadFile(wcsv));
  std::string linea;
  std::getline(w, linea);
  std::vector<std::string> cab_w = Campos(linea);
  // Columns are found by their title, so their order may change; -1 means the title is absent. The
  // description may be missing and is then not compared.
  auto columna = [&](const char* nombre) {
    for (size_t i = 0; i < cab_w.size(); i++)
      if (cab_w[i] == nombre) return (int)i;
    return -1;
  };
  const int lat = columna("Latitude"), lon = columna("Longitude"), nom = columna("Name"),
            alt = columna("Altitude"), des = columna("Description"), sim = columna("Symbol");
  ASSERT_TRUE(lat >= 0 && lon >= 0 && nom >= 0 && alt >= 0 && sim >= 0) << linea;
  int n = 0;
  for (const Wpt& k : kWpts) {
    SCOPED_TRACE(k.nombre);
    ASSERT_TRUE(std::getline(w, linea));
    std::vector<std::string> c = Campos(linea);
    ASSERT_GT(c.size(), (size_t)sim);
    // One stored unit is about 1.7e-7 degrees, so 1.5e-6 leaves room for nearly nine of them plus
    // the rounding of the printed decimals.
    EXPECT_NEAR(std::stod(c[lat]), k.lat, 1.5e-6);
    EXPECT_NEAR(std::stod(c[lon]), k.lon, 1.5e-6);
    EXPECT_EQ(c[nom], k.nombre);
    if (des >= 0) {
      EXPECT_EQ(c[des], k.descr);
    }
    EXPECT_EQ(c[sim], "Waypoint");
    if (k.alt <= -9999) {
      EXPECT_EQ(c[alt], "");  // unknown altitude, not -9999 m
    } else {
      EXPECT_NEAR(std::stod(c[alt]), k.alt, 0.05);
    }
    n++;
  }
  EXPECT_EQ(n, 3);

  // Track: two segments, negative altitudes as they are, the points' own times, no depth.
  std::string gpx = ReadFile(tgpx);
  size_t segmentos = 0;
  for (size_t p = gpx.find("<trkseg>"); p != std::string::npos; p = gpx.find("<trkseg>", p + 1)) segmentos++;
  EXPECT_EQ(segmentos, 2u);
  EXPECT_NE(gpx.find("<name>Paseo</name>"), std::string::npos);
  EXPECT_EQ(gpx.find("depth"), std::string::npos);
  // Elevation and time are both required, so a point lacking either is not matched and the final
  // count comes out short.
  std::regex punto("<trkpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\">\\s*<ele>([-0-9.]+)</ele>\\s*<time>([^<]+)</time>");
  size_t i = 0;
  for (std::sregex_iterator m(gpx.begin(), gpx.end(), punto), fin; m != fin; ++m, ++i) {
    // Stops before an extra point would index past the end of kPtos.
    ASSERT_LT(i, std::size(kPtos));
    const Pto& k = kPtos[i];
    EXPECT_NEAR(std::stod((*m)[1]), k.lat, 1.5e-6);
    EXPECT_NEAR(std::stod((*m)[2]), k.lon, 1.5e-6);
    EXPECT_NEAR(std::stod((*m)[3]), k.alt, 0.01);
    // 1711197319 is 2024-03-23 12:35:19 UTC: the first ten characters of the GPX time are compared
    // with the date and the next nine with "T12:35:19".
    TTempsUTC t(TTemps64_UTC(k.t));
    DString texto;
    t.A_Str_aaaa_mm_dd(texto);
    EXPECT_EQ((*m)[4].str().substr(0, 10), texto.c_str());
    char hora[16];
    std::snprintf(hora, sizeof hora, "T%02d:%02d:%02d", t.hora, t.minuto, (int)t.segundos);
    EXPECT_EQ((*m)[4].str().substr(10, 9), hora);
  }
  EXPECT_EQ(i, std::size(kPtos));
}

// The published layouts packed by Python's struct: a D108 waypoint and a D301 track point.
TEST(GarminRegistrosOracle, BytesMatchThePublishedLayout) {
  VARNO_REQUIRE_TOOL(Python());
  GarminIcons.Init();
  // The texts are pasted into a Python bytes literal right after "\0", so a description starting
  // with a digit from 0 to 7 would be read as part of the octal escape, and a quote would end the
  // literal.
  const Wpt& k = kWpts[0];
  const Pto& p = kPtos[0];
  std::ostringstream py;
  // Seventeen significant digits carry a double to Python unchanged, so both sides start from the
  // same coordinates.
  py.precision(17);
  // The "<" in each format means little-endian without padding. In D108, 6 + 4 + 14 bytes come
  // before the position, hence the offset 24 given to Compara below; D301 starts with its position
  // and has 21 bytes. The first point's time becomes 1711197319 - 631065600 = 1080131719.
  py << "import struct, math\n"
        "def semi(d): return int(math.trunc(d * 2**31 / 180))\n"
        "# D108: class, colour, display, attributes, symbol, subclass, position, altitude, depth,\n"
        "# proximity, state, country, then identifier, comment, facility and city strings\n"
        "w = struct.pack('<BBBBH', 0, 255, 0, 0x60, 18) + bytes(4) + b'\\xff'*14\n"
        "w += struct.pack('<iifff2s2s', semi("
     << k.lat << "), semi(" << k.lon << "), " << k.alt
     << ", 0, 0, b'  ', b'  ')\n"
        "w += b'"
     << k.nombre << "\\0" << k.descr
     << "\\0\\0\\0'\n"
        "# D301: position, time since 1989-12-31, altitude, depth (1e25 unknown), new segment\n"
        "t = struct.pack('<iiIffB', semi("
     << p.lat << "), semi(" << p.lon << "), " << (long long)p.t << " - 631065600, " << p.alt
     << ", 1.0e25, 1)\n"
        "print(w.hex()); print(t.hex())\n";
  TempDir dir;
  WriteFile(dir.file("p.py"), py.str());
  RunResult r = varno_test::Run(std::string(Python()) + " '" + dir.file("p.py") + "'");
  ASSERT_EQ(r.status, 0);
  std::istringstream salida(r.output);
  std::string esperado_w, esperado_t;
  // The script prints one record a line, and >> splits them at the line break.
  salida >> esperado_w >> esperado_t;

  TObjetoGarmin w(108);
  w << Baliza_Registros(k);
  Compara(w.datos, esperado_w, 24);
  TObjetoGarmin t(301);
  t << Punto_Registros(p);
  Compara(t.datos, esperado_t, 0);
}
