// Block files written by us, read back by us and by an independent Python struct/zlib reader.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/fichero_bloques.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_prueba.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/tabla_datums_prueba.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "fichero_bloques_prueba.h"
#include "support/TestSupport.h"

namespace {

using bloques_prueba::Escribe;
using bloques_prueba::Lee;

// Loads the reader's functions without running its main part: changing __main__ to __none__ makes
// that guard false. The result is one line with magic, version, record count, block capacity and
// remaining bytes, then an objects:unpacked pair for each block. The path sits in a Python string
// inside a shell string, so it must hold no quotes.
std::string Python(const std::string& fichero) {
  std::string script = varno_test::SourceDir() + "/tests/MotorVarno/documento/lee_bloques.py";
  return varno_test::Run(std::string(varno_test::Python()) + " -c \"import json,sys;"
                         "sys.argv=['x','" + fichero + "'];"
                         "exec(open('" + script + "').read().replace('__main__','__none__'));"
                         "r=lee(open(sys.argv[1],'rb').read());"
                         "print(r['magia'],r['version'],r['numero'],r['capacidad'],"
                         "r['resto'],"
                         "' '.join('%d:%d'%(b['objetos'],b['desempaquetado']) for b in r['bloques']))\"")
      .output;
}

// The 52 bytes are a 2-byte length of 13, the 13 letters of the magic with their ending zero, 32
// more header bytes and a 4-byte end mark. Blocks therefore start at byte 48, an offset the damage
// test below relies on.
TEST(FicheroBloques, EmptyFileIsHeaderAndEndMark) {
  varno_test::TempDir dir;
  std::string f = dir.file("vacio.bwpt");
  ASSERT_TRUE(Escribe(f, {}, nullptr));
  std::string bytes = varno_test::ReadFile(f);
  ASSERT_EQ(bytes.size(), 2u + 14 + 32 + 4);
  // The lengths are given explicitly because the expected bytes contain zeros, where a plain C
  // string would end.
  EXPECT_EQ(bytes.substr(0, 16), std::string("\x0d\x00Varnoxis.BWPT\x00", 16));
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\x01\x00\x00\x00", 4));
  DString error;
  EXPECT_TRUE(Lee(f, error).empty());
  EXPECT_STREQ(error.c_str(), "");
  // Reads as version 10, the one written when no options are given, then no records, capacity
  // 65535 and nothing left over.
  EXPECT_NE(Python(f).find(" 10 0 65535 0"), std::string::npos) << Python(f);
}

TEST(FicheroBloques, ManyRecordsShareBoundedBlocksAndBigOnesGoAlone) {
  varno_test::TempDir dir;
  std::string f = dir.file("muchos.bwpt");
  // At 96 bytes each the records come to about 960,000 bytes, many times the 65,535 of one block,
  // so the writer has to split them.
  std::vector<int> tallas(10000, 96);
  tallas[5000] = 200000;  // larger than a block: a block of its own
  ASSERT_TRUE(Escribe(f, tallas, "/version=7"));
  DString error;
  int32_t numero = 0;
  std::vector<int> leidos = Lee(f, error, &numero);
  EXPECT_EQ(numero, 10000);
  EXPECT_EQ(leidos, tallas) << error.c_str();
  EXPECT_STREQ(error.c_str(), "");

  // Python: every block at most 65,535 unpacked bytes, counts adding up to 10,000, the big
  // record alone.
  std::string py = Python(f);
  // The parsing below counts on this line layout, so output that doesn't start with the magic,
  // such as a Python error, ends the test here.
  ASSERT_EQ(py.rfind("Varnoxis.BWPT", 0), 0u) << py;
  EXPECT_NE(py.find(" 7 10000 65535 0 "), std::string::npos) << py;
  // Finds the capacity, then the " 0 " of the remaining bytes after it, and skips those three
  // characters to land on the first objects:unpacked pair.
  size_t p = py.find(" 0 ", py.find("65535")) + 3;
  int total = 0, solos = 0;
  // Each turn reads one pair and moves to the separator after it; a newline or the end of the text
  // finishes the list.
  while (p < py.size() && py[p] != '\n') {
    int obj = 0, bytes = 0;
    ASSERT_EQ(sscanf(py.c_str() + p, "%d:%d", &obj, &bytes), 2);
    total += obj;
    // Only a block holding a single record may exceed the limit. Together with the count of 1
    // below, this shows that the 200,000-byte record neither shares its block nor is split.
    if (bytes > 65535) {
      EXPECT_EQ(obj, 1);
      solos++;
    }
    p = py.find_first_of(" \n", p);
    if (p == std::string::npos || py[p] == '\n') break;
    p++;
  }
  EXPECT_EQ(total, 10000);
  EXPECT_EQ(solos, 1);
}

TEST(FicheroBloques, DamagedFilesAreRefusedWithTheirTexts) {
  varno_test::TempDir dir;
  std::string f = dir.file("b.bwpt");
  ASSERT_TRUE(Escribe(f, {10, 20, 30}, nullptr));
  std::string bueno = varno_test::ReadFile(f);
  // The expected text depends on where the damage lies: a wrong version has its own message, other
  // header damage gives "File is corrupted", and anything from byte 48 on gives "Error reading
  // BWPT file". No record may be delivered in any of the cases.
  struct Caso {
    const char* que;
    std::string bytes;
    const char* error;
    size_t leidos;
  };
  // Byte 16 follows the 2-byte length and the 14 bytes of magic, and is the low byte of the
  // version. The good file has 10, so 11 is the first version to be refused.
  std::string version11 = bueno;
  version11[16] = 11;
  std::string magia = bueno;
  magia[5] = 'X';
  // Byte 48 is the mark of the first block, right after the header.
  std::string marca = bueno;
  marca[48] = 7;
  // The packed size is little-endian from byte 12 of the block, so 0x10 in its third byte gives
  // 0x100000, or 1,048,576.
  std::string enorme = bueno;
  enorme[48 + 12] = 0;
  enorme[48 + 13] = 0;
  enorme[48 + 14] = 0x10;  // packed size 1 MB
  // Byte 19 is the top byte of the unpacked size. With 0x7f there the value is over 2,130,000,000
  // yet still positive as a signed 32-bit number, so a check for negative sizes alone wouldn't
  // catch it.
  std::string desempaquetado = bueno;
  desempaquetado[48 + 19] = 0x7f;  // unpacked size claims 2 GB
  // The end mark takes only the last 4 bytes, so cutting 10 also removes 6 from the block before
  // it.
  std::string corto = bueno.substr(0, bueno.size() - 10);
  // The packed data start 24 bytes into the block. XOR with a non-zero value is sure to change the
  // byte, whatever it was.
  std::string basura = bueno;
  basura[48 + 24 + 3] ^= 0x55;
  std::vector<Caso> casos = {
      {"version 11", version11, "Varnoxis Binary file: version error.", 0},
      {"magic", magia, "Varnoxis Binary file: File is corrupted", 0},
      {"block mark", marca, "Error reading BWPT file", 0},
      {"packed size above the limit", enorme, "Error reading BWPT file", 0},
      {"unpacked size out of reach", desempaquetado, "Error reading BWPT file", 0},
      {"cut short", corto, "Error reading BWPT file", 0},
      {"damaged zlib data", basura, "Error reading BWPT file", 0},
      {"header only", bueno.substr(0, 20), "Varnoxis Binary file: File is corrupted", 0},
  };
  // The error text is new in each turn, so a message left by an earlier case can't make a later
  // one pass.
  for (const Caso& c : casos) {
    varno_test::WriteFile(f, c.bytes);
    DString error;
    std::vector<int> l = Lee(f, error);
    EXPECT_EQ(l.size(), c.leidos) << c.que;
    EXPECT_STREQ(error.c_str(), c.error) << c.que;
  }
}

// With an attachment the file no longer begins with the block magic but with that of the packet,
// and the same reading call must still find the records inside.
TEST(FicheroBloques, AttachedFilesTravelInAContainerOpenedThroughMainData) {
  varno_test::TempDir dir;
  std::string icono = dir.file("icono.txt");
  varno_test::WriteFile(icono, "not a picture");
  std::string f = dir.file("con.bwpt");
  ASSERT_TRUE(Escribe(f, {10, 20}, nullptr, icono.c_str()));
  std::string bytes = varno_test::ReadFile(f);
  EXPECT_EQ(bytes.rfind("Varnoxis File Packet file", 0), 0u);
  EXPECT_NE(bytes.find("not a picture"), std::string::npos);
  // The first and the last occurrence being at the same place means there is just one copy.
  EXPECT_EQ(bytes.find("not a picture"), bytes.rfind("not a picture"));  // stored once
  StartMultipeFiles();
  DString error;
  EXPECT_EQ(Lee(f, error), (std::vector<int>{10, 20})) << error.c_str();
  // Reading must not leave the data entry unpacked as a file in the folder.
  EXPECT_FALSE(std::ifstream(dir.file("main.data")).good());
}

// The layout check of the Python reader ("--check"): its status and output.
varno_test::RunResult Comprueba(const std::string& fichero, bool btrk) {
  // Unlike Python() above, this runs the script itself with its main part. Callers take status 0
  // as a valid layout.
  std::string script = varno_test::SourceDir() + "/tests/MotorVarno/documento/lee_bloques.py";
  return varno_test::Run(std::string(varno_test::Python()) + " " + script + " --check " +
                         (btrk ? "--btrk " : "") + "'" + fichero + "'");
}

// Building a std::string from a null pointer is undefined, so a text that comes back null is
// compared as empty.
std::string S(const char* t) { return t ? t : ""; }

TEST(FicheroBloques, TenThousandWaypointsComeBackWithEveryField) {
  Carga_Tabla_Datums();
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir dir;
  std::string f = dir.file("w.bwpt");
  const int n = 10000;
  {
    // The inner scope destroys the written list before the file is read, so the comparison rests
    // on the file alone.
    TBalizas w(nullptr);
    // The steps keep all points in range: the last one, i = 9999, is at latitude 63.44 and
    // longitude 170.97. Altitudes run from -500 to 2499, which brings in negative ones.
    for (int i = 0; i < n; i++) {
      // One name in seven has a letter outside ASCII, so that a change of text encoding on the way
      // would show.
      std::string nombre = "WP" + std::to_string(i) + (i % 7 == 0 ? " Peña" : "");
      TBaliza& b = Pon(w, -60 + i * 0.012345, -170 + i * 0.0341, (float)(i % 3000 - 500), nombre.c_str());
      b.SetSubString(TBaliza::TXT_DESCRIPCION, ("Description " + std::to_string(i * 31)).c_str());
      b.SetSubString(TBaliza::TXT_SIMBOLO, i % 2 ? "Flag, Blue" : "Summit");
      b.SetSubString(TBaliza::TXT_LINK, ("https://e.org/" + std::to_string(i)).c_str());
      b.radio.w = (uint16_t)(i % 1000);
    }
    DString error;
    ASSERT_TRUE(w.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  }
  varno_test::RunResult r = Comprueba(f, false);
  ASSERT_EQ(r.status, 0) << r.output;
  // The message is cut to 300 characters because the output for so many records can be very long.
  EXPECT_NE(r.output.find("\"numero\": 10000"), std::string::npos) << r.output.substr(0, 300);

  TBalizas g(nullptr);
  DString error;
  ASSERT_TRUE(g.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(g.Numero(), n);
  for (int i = 0; i < n; i++) {
    const TBaliza& b = g[i];
    std::string nombre = "WP" + std::to_string(i) + (i % 7 == 0 ? " Peña" : "");
    ASSERT_EQ(S(b.Nombre()), nombre);
    // The position holds encoded values, so the expected one goes through the same encoding of the
    // same expression; that makes an exact comparison possible.
    ASSERT_EQ(b.posicion.lat, TPuntoCoord::Codifica(-60 + i * 0.012345)) << i;
    ASSERT_EQ(b.posicion.lon, TPuntoCoord::Codifica(-170 + i * 0.0341)) << i;
    ASSERT_EQ(b.posicion.altura, (float)(i % 3000 - 500)) << i;
    ASSERT_EQ(S(b.GetSubString(TBaliza::TXT_DESCRIPCION)), "Description " + std::to_string(i * 31));
    ASSERT_EQ(S(b.GetSubString(TBaliza::TXT_SIMBOLO)), i % 2 ? "Flag, Blue" : "Summit");
    ASSERT_EQ(S(b.GetSubString(TBaliza::TXT_LINK)), "https://e.org/" + std::to_string(i));
    ASSERT_EQ(b.radio.w, (uint16_t)(i % 1000)) << i;
  }
}

TEST(FicheroBloques, TenThousandTrackPointsComeBackWithTheirTimes) {
  Carga_Tabla_Datums();
  Enlaza_Ficheros_Bloques();
  varno_test::TempDir dir;
  std::string f = dir.file("t.btrk");
  const int n = 10000;
  auto v_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& v = *v_propio;
  // Heights ending in .5 and times in quarters of a second are exact in binary, so they can be
  // compared for equality, and a format that dropped the fractions would fail.
  for (int i = 0; i < n; i++) {
    TPuntVol* p = new TPuntVol(volgps_prueba::Elem(&v));
    p->coord = TPuntoGrados(-3 + i * 1e-4, 40 + i * 1e-5);
    p->SetAlturaGPS(600.5f + i % 400);
    p->tiempo.segs = 1773495907.25 + i * 1.5;
    volgps_prueba::Anyade_Punto(v, *p, -1, false);
  }
  DString error;
  ASSERT_TRUE(volgps_prueba::GravateComo(v, TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  varno_test::RunResult r = Comprueba(f, true);
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 300);

  auto w_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& w = *w_propio;
  ASSERT_TRUE(volgps_prueba::Lee_BTRK(w, TStringNomFitx(f.c_str()), error, nullptr, false)) << error.c_str();
  ASSERT_EQ(volgps_prueba::NumeroPuntos(w), n);
  for (int i = 0; i < n; i++) {
    // The expected values come from the written track and not from the formulas, so rounding when
    // a point was first set doesn't count as a difference.
    ASSERT_EQ(volgps_prueba::Punto(w, i).coord.lon, volgps_prueba::Punto(v, i).coord.lon) << i;
    ASSERT_EQ(volgps_prueba::Punto(w, i).coord.lat, volgps_prueba::Punto(v, i).coord.lat) << i;
    ASSERT_EQ(volgps_prueba::Punto(w, i).Altura(), volgps_prueba::Punto(v, i).Altura()) << i;
    ASSERT_EQ(volgps_prueba::Punto(w, i).tiempo.segs, volgps_prueba::Punto(v, i).tiempo.segs) << i;
  }
}

// A 24-bit picture with a colour ramp, and a small 32-bit one with varying alpha.
void Escribe_Imagenes(const std::string& foto, const std::string& icono) {
  // A failed ASSERT leaves only this function; the caller goes on and fails later, at the first
  // use of the pictures.
  TDibIG a;
  ASSERT_TRUE(a.Crea(100, 80, 24, 0, nullptr, false));
  // The largest components are 198, 237 and 178, at x = 99 and y = 79, so none spills over into
  // the next byte of the colour.
  for (int y = 0; y < 80; y++)
    for (int x = 0; x < 100; x++) a.SetPixel(x, y, TColorIG((uint32_t)(x * 2 | (y * 3) << 8 | (x + y) << 16)), -1);
  ASSERT_TRUE(a.SaveFile_BMP(foto.c_str(), nullptr));
  TDibIG b;
  ASSERT_TRUE(b.Crea(16, 16, 32, 0, nullptr, false));
  for (int y = 0; y < 16; y++) {
    // Rows are found by the line size in bytes, and each pixel takes 4 bytes with alpha last. The
    // left half is opaque at 255 and the right half clear at 0.
    uint8_t* fila = b.GetBits() + y * b.LineSizeBytes();
    for (int x = 0; x < 16; x++) {
      fila[4 * x] = (uint8_t)(x * 16);
      fila[4 * x + 1] = (uint8_t)(y * 16);
      fila[4 * x + 2] = 200;
      fila[4 * x + 3] = (uint8_t)(x < 8 ? 255 : 0);
    }
  }
  ASSERT_TRUE(b.SaveFile_BMP(icono.c_str(), nullptr));
}

TEST(FicheroBloques, APictureAndADocumentTravelWithTheWaypointsAndComeBack) {
  Carga_Tabla_Datums();
  Enlaza_Ficheros_Bloques();
  StartMultipeFiles();
  varno_test::TempDir dir;
  const std::string foto = dir.file("photo.bmp"), icono = dir.file("icon.bmp"), doc = dir.file("notes.pdf");
  Escribe_Imagenes(foto, icono);
  const std::string texto_doc = "%PDF-1.4\nnot really a document, but data all the same\n";
  varno_test::WriteFile(doc, texto_doc);
  varno_test::WriteFile(dir.file("clip.mp4"), "video bytes");
  const std::string f = dir.file("out/w.bwpt");
  // The waypoint file goes in a folder apart from the originals, so they don't lie beside it when
  // it's read back.
  ASSERT_EQ(mkdir(dir.file("out").c_str(), 0700), 0);
  // The packet's data entry is also called main.data, so a file of that name next to the output
  // must survive the save unchanged.
  varno_test::WriteFile(dir.file("out/main.data"), "the user's file");
  {
    TBalizas w(nullptr);
    TBaliza& a = Pon(w, 41, -3, 100, "A");
    a.CreateContenedor()->Anyade_Archivo(foto.c_str(), "a photo", TipoCont_Foto);
    // The same document hangs from A here and from B below with another comment. The packet must
    // store it once while both waypoints keep their own entry.
    a.CreateContenedor()->Anyade_Archivo(doc.c_str(), "the notes", TipoCont_Default);
    TBaliza& b = Pon(w, 42, -4, 200, "B");
    b.CreateContenedor()->Anyade_Archivo(doc.c_str(), "the notes again", TipoCont_Default);
    b.CreateContenedor()->Anyade_Archivo(icono.c_str(), "", TipoCont_Logo);
    b.CreateContenedor()->Anyade_Archivo(dir.file("clip.mp4").c_str(), "", TipoCont_Video);
    Pon(w, 43, -5, 300, "C");
    DString error;
    ASSERT_TRUE(w.GravateComo(TStringNomFitx(f.c_str()), error, nullptr, nullptr)) << error.c_str();
  }
  EXPECT_EQ(varno_test::ReadFile(dir.file("out/main.data")), "the user's file");

  // Python: the container's entries in order, and the data entry passing the layout check.
  std::string script = varno_test::SourceDir() + "/tests/MotorVarno/documento/lee_bloques.py";
  // Prints the entry names with the record count and the list of layout faults, then a line for
  // each picture. A picture entry has 20 bytes of text, then a 16-bit version and four 32-bit
  // numbers, unpacked without padding; the height is taken without its sign.
  varno_test::RunResult r = varno_test::Run(
      std::string(varno_test::Python()) + " -c \"import sys;sys.argv=['x'];"
      "exec(open('" + script + "').read().replace('__main__','__none__'));"
      "r=lee(open('" + f + "','rb').read());"
      "print(' '.join(n for n,t in r['entradas']),r['numero'],comprueba(r));"
      "e=r['datos_entradas'];"
      "import struct;[print(n,bytes.fromhex(e[n])[:20].decode(),*(lambda v,w,h,b,p:(v,w,abs(h),b,p))(*struct.unpack_from('<hiiii',bytes.fromhex(e[n]),20))) for n in ('photo.cbmp','icon.cbmp')]\"");
  ASSERT_EQ(r.status, 0) << r.output;
  std::istringstream lineas(r.output);
  std::string l1, l2, l3;
  std::getline(lineas, l1);
  std::getline(lineas, l2);
  std::getline(lineas, l3);
  // notes.pdf appears once although two waypoints attach it, and clip.mp4 is absent: the video
  // isn't packed. The 3 is the number of waypoints, and [] means no layout faults.
  EXPECT_EQ(l1, "main.data photo.cbmp notes.pdf icon.cbmp 3 []");
  // Version, width, height, 16 bits, and a transparency plane only for the picture with alpha.
  EXPECT_EQ(l2, "photo.cbmp Varnoxis Bitmap file 1 100 80 16 0");
  EXPECT_EQ(l3, "icon.cbmp Varnoxis Bitmap file 1 16 16 16 8");

  // The originals gone, everything comes back from the one file.
  TDibIGformat original;
  DString error_o;
  // The photo has to be loaded before the originals are deleted, as its pixels are the reference
  // for the comparison further down.
  ASSERT_TRUE(original.Lee(foto.c_str(), error_o, nullptr, nullptr)) << error_o.c_str();
  for (const std::string& o : {foto, icono, doc}) ASSERT_EQ(unlink(o.c_str()), 0);
  TBalizas g(nullptr);
  DString error;
  ASSERT_TRUE(g.LeeEx(TStringNomFitx(f.c_str()), error, nullptr, false, nullptr)) << error.c_str();
  ASSERT_EQ(g.Numero(), 3);
  // Checked with ASSERT because the lines below go through both pointers.
  ASSERT_TRUE(g[0].contenedor && g[1].contenedor);
  EXPECT_EQ(g[0].contenedor->Numero_Archivos(), 2);
  // B still lists its video here, although the packet doesn't hold it.
  EXPECT_EQ(g[1].contenedor->Numero_Archivos(), 3);
  EXPECT_EQ(S(g[0].contenedor->Archivo(1).comentario.c_str()), "the notes");

  // The document as the waypoint names it: inside the file it was read from (a bare name
  // is looked for there too).
  TStringNomFitx nombre_doc = g[0].contenedor->Archivo(1).nombre;
  ASSERT_EQ(S(nombre_doc.nom_fitx_ext().c_str()), "notes.pdf");
  // The waypoint file is used as if it were a folder, with the entry's name after it.
  if (nombre_doc.npath().strlen() == 0) nombre_doc = (f + "/notes.pdf").c_str();
  EXPECT_EQ(S(nombre_doc.c_str()), f + "/notes.pdf");
  TFicheroQRB e;
  ASSERT_TRUE(e.Abre(nombre_doc, mfLectura | mfBinario));
  // The size must be that of the entry and not of the whole packet, or the text read wouldn't
  // equal the document.
  std::string t((size_t)e.FileSize64(), '\0');
  ASSERT_TRUE(e.LeeTokenBin(&t[0], (int)t.size()));
  EXPECT_EQ(t, texto_doc);

  TDibIGformat p;
  ASSERT_TRUE(p.Lee((f + "/photo.cbmp").c_str(), error, nullptr, nullptr)) << error.c_str();
  ASSERT_EQ(p.Width(), 100);
  ASSERT_EQ(p.AbsHeight(), 80);
  // Steps of 3 sample 918 of the 8,000 pixels, spread over the whole ramp.
  for (int y = 0; y < 80; y += 3)
    for (int x = 0; x < 100; x += 3) {
      // Dropping 3 low bits loses at most 7 and dropping 2 loses at most 3, so limits of 8 and 4
      // leave one level to spare.
      TColorIG c = p.GetPixel(x, y), o = original.GetPixel(x, y);
      // 5-6-5 keeps the top 5, 6 and 5 bits.
      ASSERT_LE(std::abs(c.Rojo() - o.Rojo()), 8) << x << "," << y;
      ASSERT_LE(std::abs(c.Verde() - o.Verde()), 4) << x << "," << y;
      ASSERT_LE(std::abs(c.Azul() - o.Azul()), 8) << x << "," << y;
    }
  // The picture as the waypoint names it, once names are resolved into the file.
  TStringNomFitx nombre_foto = g[0].contenedor->Archivo(0).nombre;
  // A name without a path is accepted as well, and then there is nothing more to check here.
  if (nombre_foto.npath().strlen() > 0) {
    EXPECT_EQ(S(nombre_foto.c_str()), f + "/photo.cbmp");
    TDibIGformat p2;
    EXPECT_TRUE(p2.Lee(nombre_foto.c_str(), error, nullptr, nullptr)) << error.c_str();
  }
  TDibIGformat q;
  ASSERT_TRUE(q.Lee((f + "/icon.cbmp").c_str(), error, nullptr, nullptr)) << error.c_str();
  // The 8-bit transparency plane seen in the entry must be there again once the picture is loaded.
  ASSERT_TRUE(q.alphas);
  EXPECT_EQ(q.Width(), 16);
}

}  // namespace
