#include "MotorVarno/documento/jpg_exif.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_coord.h"

namespace {

const int kMaxTagsDirectorio = 1000;
// Keys of IFD pointers the writer does not lay out: left in, they would point at whatever
// lands at their old offsets in the new block.
const uint16_t kPunterosNoEscritos[] = {
    EXIF_KEY_INTEROP_IFD,  // 0xA005 Interoperability IFD
    0x4A01,                // 0x014A SubIFDs
    0x1101,                // 0x0111 StripOffsets
    0x1701,                // 0x0117 StripByteCounts
    0x4401,                // 0x0144 TileOffsets
    0x4501,                // 0x0145 TileByteCounts
};

uint16_t Tag_a_Key(uint16_t tag, int sector) {
  return sector == EXIF_SECTOR_GPS ? tag : (uint16_t)((tag >> 8) | (tag << 8));
}
uint16_t Key_a_Tag(uint16_t key, int sector) { return Tag_a_Key(key, sector); }

// GPS keys are raw tag numbers and the other directories' keys exchanged ones: the two
// spaces overlap (GPS latitude reference 1 is also ImageWidth 0x0100), so a search by key
// stays within its own space.
bool Mismo_Espacio(int a, int b) { return (a == EXIF_SECTOR_GPS) == (b == EXIF_SECTOR_GPS); }

uint16_t Lee16(const uint8_t* p, bool mm) { return mm ? (uint16_t)(p[0] << 8 | p[1]) : (uint16_t)(p[1] << 8 | p[0]); }
uint32_t Lee32_Exif(const uint8_t* p, bool mm) {
  return mm ? (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]
            : (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}
void Pon16(uint8_t* p, uint16_t v) { p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8); }
void Pon32_Exif(uint8_t* p, uint32_t v) {
  p[0] = (uint8_t)v, p[1] = (uint8_t)(v >> 8), p[2] = (uint8_t)(v >> 16), p[3] = (uint8_t)(v >> 24);
}
uint32_t Valor32(const TTifTag& t) {
  if (!t.datos || t.TamDatos() < 4) {
    if (t.datos && t.TamDatos() >= 2) return Lee16(t.datos, false);
    return 0;
  }
  return Lee32_Exif(t.datos, false);
}

// Where the EXIF segment is: the marker's position, the segment length and its content; and
// where a new segment goes when there is none (after the JFIF APP0 segments that open the file).
struct TPosApp1 {
  int64_t marcador = 0;
  int32_t longitud = 0;
  int64_t contenido = 0;
  int64_t insercion = 2;
};

// Walks the markers up to the EXIF APP1 segment. A quantisation table, the scan or the end
// before it means no EXIF: success with length 0 and "Error APP1 header". Every length is
// checked against the file, and the position only moves forward, so the walk ends.
bool Busca_APP1(TFicheroQRB& f, TPosApp1& r, DString& error) {
  const int64_t tam = f.FileSize64();
  uint8_t b[10];
  if (tam < 2 || !f.LeeBytesPos(0, b, 2) || b[0] != 0xFF || b[1] != 0xD8) {
    error = "Error in SOI";
    return false;
  }
  int64_t pos = 2;
  bool solo_app0 = true;
  for (;;) {
    if (pos + 2 > tam || !f.LeeBytesPos(pos, b, 2)) {
      error = "Error in JPEG file: it ends before the image data";
      return false;
    }
    if (b[0] != 0xFF) {
      error = "Error in JPEG file: no marker where one should be";
      return false;
    }
    const uint8_t m = b[1];
    if (m == 0xFF) {  // fill byte
      pos++;
      continue;
    }
    if (m == 0xDB || m == 0xDA || m == 0xD9) {
      error = "Error APP1 header";
      r.longitud = 0;
      r.contenido = 0;
      return true;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
      pos += 2;
      solo_app0 = false;
      continue;
    }
    if (pos + 4 > tam || !f.LeeBytesPos(pos + 2, b, 2)) {
      error = "Error in JPEG file: it ends before the image data";
      return false;
    }
    const int32_t len = b[0] << 8 | b[1];
    if (len < 2 || pos + 2 + len > tam) {
      error = "Error in JPEG file: a segment runs past the end of the file";
      return false;
    }
    // Only an APP1 of "Exif" is the EXIF block: XMP also comes as APP1.
    if (m == 0xE1 && len >= 6 && f.LeeBytesPos(pos + 4, b, 4) && std::memcmp(b, "Exif", 4) == 0) {
      r.marcador = pos;
      r.longitud = len;
      r.contenido = pos + 4;
      return true;
    }
    if (m == 0xE0 && solo_app0)
      r.insercion = pos + 2 + len;
    else
      solo_app0 = false;
    pos += 2 + len;
  }
}

// The EXIF segment's content; false with the error text when the file has none that reads
// (then the content is empty, and the answer true for a file without EXIF).
bool Lee_APP1(const TStringNomFitx& nombre, TPosApp1& pos, std::vector<uint8_t>& contenido, DString& error) {
  contenido.clear();
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfBinario)) {
    error = "File not found!";
    return false;
  }
  if (!Busca_APP1(f, pos, error)) return false;
  if (pos.longitud == 0 || pos.contenido == 0) return true;
  contenido.resize(pos.longitud - 2);
  if (!f.LeeBytesPos(pos.contenido, contenido.data(), (int)contenido.size())) {
    error = "Error in JPEG file: it ends before the image data";
    return false;
  }
  return true;
}

// The TIFF structure of the block, every read bounded by the block.
class TLectorTif {
 public:
  TLectorTif(const uint8_t* b, uint32_t n, VectorP<TTifTag>& tags) : b(b), n(n), tags(tags) {}

  bool Lee(DString& error) {
    if (n < 8) {
      error = "Error TIF headder";
      return false;
    }
    if (b[0] == 'I' && b[1] == 'I')
      mm = false;
    else if (b[0] == 'M' && b[1] == 'M')
      mm = true;
    else {
      error = "Error TIF headder";
      return false;
    }
    if (Lee16(b + 2, mm) != 42) {
      error = "Error TIF headder";
      return false;
    }
    const uint32_t ifd0 = Lee32_Exif(b + 4, mm);
    if (ifd0 < 8) {
      error = "Error 0th IFD Offset";
      return false;
    }
    uint32_t sig_ifd0 = 0, sig = 0;
    if (!Lee_Dir(ifd0, EXIF_SECTOR_IFD0, sig_ifd0, error)) return false;
    // The pointers are taken from IFD0 only, before anything else is appended.
    const int n0 = tags.Numero();
    int ptr_exif = -1, ptr_gps = -1;
    for (int i = 0; i < n0; i++) {
      if (tags[i].key == EXIF_KEY_EXIF_IFD && ptr_exif < 0) ptr_exif = i;
      if (tags[i].key == EXIF_KEY_GPS_IFD && ptr_gps < 0) ptr_gps = i;
    }
    if (ptr_exif >= 0) {
      if (!Lee_Dir(Valor32(tags[ptr_exif]), EXIF_SECTOR_EXIF, sig, error)) return false;
      if (sig != 0) error = "ptrNextExifIFD !=0 ";
    }
    if (ptr_gps >= 0 && !Lee_Dir(Valor32(tags[ptr_gps]), EXIF_SECTOR_GPS, sig, error)) return false;
    if (sig_ifd0 != 0) {
      if (!Lee_Dir(sig_ifd0, EXIF_SECTOR_THUMB, sig, error)) return false;
      if (sig != 0) {
        error = "ptrNextIFD_2!=0 ";
        return false;
      }
    }
    return true;
  }

 private:
  bool Lee_Dir(uint32_t off, int sector, uint32_t& siguiente, DString& error) {
    if (off > n || n - off < 2) {
      error = "Error in EXIF block: a directory lies beyond the block";
      return false;
    }
    const uint32_t cuenta = Lee16(b + off, mm);
    if (cuenta > kMaxTagsDirectorio) {
      error = "Error en Lee_Tags, nombre tags exceed";
      return false;
    }
    if ((uint64_t)off + 2 + 12ull * cuenta + 4 > n) {
      error = "Error in EXIF block: a directory runs past the block";
      return false;
    }
    for (uint32_t i = 0; i < cuenta; i++) {
      const uint8_t* e = b + off + 2 + 12 * i;
      const int tipo = Lee16(e + 2, mm);
      const uint32_t count = Lee32_Exif(e + 4, mm);
      const int tt = TTifTag::TamTipo(tipo);
      if (tt == 0) {
        error = "Tagtype rang incorrecte";
        return false;
      }
      const uint64_t tam = (uint64_t)count * tt;
      const uint8_t* fuente = e + 8;
      if (tam > 4) {
        const uint32_t d = Lee32_Exif(e + 8, mm);
        if (tam > n || d > n - tam) {
          error = "Error in EXIF block: the data of a tag lies beyond the block";
          return false;
        }
        fuente = b + d;
      }
      TTifTag* t = new TTifTag;
      tags.Anyade(*t);
      t->key = Tag_a_Key(Lee16(e, mm), sector);
      t->sector = sector;
      t->valor = (int32_t)Lee32_Exif(e + 8, mm);
      t->ModificaTag(tipo, (int32_t)count, nullptr);
      Convierte(fuente, t->datos, tipo, count);
    }
    siguiente = Lee32_Exif(b + off + 2 + 12 * cuenta, mm);
    return true;
  }

  // Values from the file's byte order to the host's (little-endian).
  void Convierte(const uint8_t* de, uint8_t* a, int tipo, uint32_t count) {
    const int tt = TTifTag::TamTipo(tipo);
    if (tt == 1 || !mm) {
      std::memcpy(a, de, (size_t)count * tt);
      return;
    }
    if (tt == 2) {
      for (uint32_t i = 0; i < count; i++) Pon16(a + 2 * i, Lee16(de + 2 * i, true));
    } else {  // 4, and rationals as two 4-byte halves
      const uint32_t k = count * (tt / 4);
      for (uint32_t i = 0; i < k; i++) Pon32_Exif(a + 4 * i, Lee32_Exif(de + 4 * i, true));
    }
  }

  const uint8_t* b;
  uint32_t n;
  bool mm = false;
  VectorP<TTifTag>& tags;
};

struct TNombreTag {
  uint16_t key;
  const char* nombre;
};
const TNombreTag kNombres[] = {
    {0, "GPS-Version"}, {1, "GPS-Lat. Ref"}, {2, "GPS-Latitude"}, {3, "GPS-Lon. Ref"}, {4, "GPS-Longitude"},
    {5, "GPS-Alt. Ref"}, {6, "GPS-Altitide"}, {7, "GPS-Timestamp"}, {18, "GPS-Datum"}, {144, "EXIF Version"},
    {160, "Make Value"}, {163, "File Source"}, {258, "JPEG Interchange Format"}, {401, "Components configuration"},
    {416, "Color Space"}, {419, "Scene Type"}, {514, "JPEG Interchange Format Length"},
    {657, "Compressed Bits per pixel"}, {672, "Pixel XDimension"}, {676, "Strip Byte Counts"}, {769, "Compression"},
    {912, "Date Time Original"}, {928, "Pixel YDimension"}, {1168, "Date Time Digitized"},
    {1170, "Exposure Bias Value"}, {1426, "MAX Aperture Ratio Value"}, {1440, "Interoperability IFD Pointer"},
    {1444, "Strip Offsets"}, {1682, "Subject Distance"}, {1700, "Compression"}, {1938, "METERING Mode"},
    {2194, "Light source"}, {2450, "Flash"}, {2706, "Focal Length"}, {3585, "Image Description"}, {3841, "Make"},
    {4097, "Model"}, {4609, "Orientation"}, {4866, "YCBCRPositioning"}, {5122, "Reference Black-White"},
    {6657, "X Resolution"}, {6913, "Y Resolution"}, {8840, "Exposure Program"}, {9608, "GPS IFD Offset"},
    {10120, "ISO Speed ratings"}, {10241, "Resolution Unit"}, {12545, "Software Used"}, {12801, "Date Time"},
    {27015, "EXIF IFD Pointer"}, {31890, "Make RNote"}, {34450, "User comments"}, {39554, "ExposureTime"},
    {40322, "Fnumber"},
};

void Ajusta_Longitud(std::string& s, size_t en, uint16_t v) {
  s[en] = (char)(v >> 8);
  s[en + 1] = (char)v;
}

}  // namespace

// ------------------------------------------------------------------------------------ tags

int TTifTag::TamTipo(int tipo) {
  static const int kTam[12] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4};
  return tipo >= 1 && tipo <= 11 ? kTam[tipo] : 0;
}

void TTifTag::ModificaTag(int t, int32_t c, const void* data) {
  tipo = (int16_t)t;
  count = c < 0 ? 0 : c;
  const int64_t tam = TamDatos();
  if (tam + 1 > capacidad || !datos) {
    uint8_t* nuevo = new uint8_t[tam + 1]();
    if (datos && capacidad > 0) std::memcpy(nuevo, datos, (size_t)capacidad);
    delete[] datos;
    datos = nuevo;
    capacidad = (int32_t)(tam + 1);
  }
  if (data) std::memcpy(datos, data, (size_t)tam);
  datos[tam] = 0;
}

void TTifTag::SetAscii(const char* texto, int longitud) {
  if (!texto) texto = "";
  const int len = longitud < 0 ? (int)std::strlen(texto) + 1 : longitud;
  ModificaTag(TIF_ASCII, len, nullptr);
  const int copia = std::min<int>(len, (int)std::strlen(texto) + 1);
  std::memcpy(datos, texto, (size_t)copia);
}

void TTifTag::SetULongs(const uint32_t* valores) {
  for (int i = 0; i < count && TamDatos() >= 4 * (i + 1); i++) Pon32_Exif(datos + 4 * i, valores[i]);
}

void TTifTag::SetURationals(const double* valores) {
  if (TamTipo(tipo) != 8) return;
  for (int i = 0; i < count; i++) {
    // Unsigned and within what thousandths can hold; NaN goes as 0.
    const double v = std::isfinite(valores[i]) ? std::min(std::max(valores[i], 0.0), 4294967.0) : 0.0;
    uint32_t num, den;
    if (std::fabs(v - std::floor(v)) < 0.000001) {
      num = (uint32_t)v;
      den = 1;
    } else {
      num = (uint32_t)std::floor(v * 1000 + 1e-6);  // 12.345 * 1000 is 12344.999...
      den = 1000;
    }
    Pon32_Exif(datos + 8 * i, num);
    Pon32_Exif(datos + 8 * i + 4, den);
  }
}

int TTifTag::GetURationals(double* valores, int max) const {
  if (TamTipo(tipo) != 8 || !datos) return 0;
  int n = 0;
  for (; n < count && n < max; n++) {
    const uint32_t num = Lee32_Exif(datos + 8 * n, false), den = Lee32_Exif(datos + 8 * n + 4, false);
    if (tipo == TIF_SRATIONAL)
      valores[n] = den == 0 ? (double)(int32_t)num : (double)(int32_t)num / (double)(int32_t)den;
    else
      valores[n] = den == 0 ? (double)num : (double)num / (double)den;
  }
  return n;
}

const char* TTifTag::TagName() const {
  for (const TNombreTag& n : kNombres)
    if (n.key == key) return n.nombre;
  return ".";
}

DString TTifTag::StrDescriptDatos() const {
  DString s;
  if (!datos) return s;
  char buf[64];
  switch (tipo) {
    case TIF_BYTE:
      for (int i = 0; i < count; i++) s << (int)datos[i] << ",";
      break;
    case TIF_ASCII:
      s = (const char*)datos;
      break;
    case TIF_SHORT:
      for (int i = 0; i < count; i++) s << (int)Lee16(datos + 2 * i, false) << ",";
      break;
    case TIF_LONG:
      for (int i = 0; i < count; i++) {
        std::snprintf(buf, sizeof buf, "%u,", Lee32_Exif(datos + 4 * i, false));
        s << buf;
      }
      break;
    case TIF_SLONG:
      for (int i = 0; i < count; i++) s << (int)(int32_t)Lee32_Exif(datos + 4 * i, false) << ",";
      break;
    case TIF_RATIONAL:
    case TIF_SRATIONAL:
      for (int i = 0; i < count; i++) {
        const uint32_t un = Lee32_Exif(datos + 8 * i, false), ud = Lee32_Exif(datos + 8 * i + 4, false);
        const bool con_signo = tipo == TIF_SRATIONAL;
        const double num = con_signo ? (double)(int32_t)un : (double)un;
        const double den = con_signo ? (double)(int32_t)ud : (double)ud;
        if (den == 0)
          std::snprintf(buf, sizeof buf, "0");
        else if (std::fmod(num, den) == 0)
          std::snprintf(buf, sizeof buf, "%.0f", num / den);
        else
          std::snprintf(buf, sizeof buf, "%.4f", num / den);
        s << buf;
        if (key == 2 || key == 4) {
          if (i == 0) s << "\xB0 ";
          if (i == 1) s << "' ";
          if (i == 2) s << "'' ";
        }
      }
      break;
    default:
      break;
  }
  return s;
}

// ------------------------------------------------------------------------------------ block

int TJpegExif::BuscaTag(int sector, int key) const {
  for (int i = 0; i < tags.Numero(); i++)
    if (tags[i].sector == sector && tags[i].key == key) return i;
  return -1;
}

int TJpegExif::NumeroTagsSector(int sector) const {
  int n = 0;
  for (int i = 0; i < tags.Numero(); i++) n += tags[i].sector == sector;
  return n;
}

TTifTag* TJpegExif::SetTag(int sector, int key, int tipo, int32_t count, const void* data) {
  for (int i = 0; i < tags.Numero(); i++) {
    if (tags[i].key == key && Mismo_Espacio(tags[i].sector, sector)) {
      tags[i].ModificaTag(tipo, count, data);
      return &tags[i];
    }
  }
  TTifTag* t = new TTifTag;
  tags.Anyade(*t);
  t->key = (uint16_t)key;
  t->sector = sector;
  t->valor = 0;
  t->ModificaTag(tipo, count, data);
  return t;
}

bool TJpegExif::Abre(const TStringNomFitx& fichero, DString& error) {
  tags.Vacia(true);
  nombre = fichero;
  TPosApp1 pos;
  std::vector<uint8_t> contenido;
  if (!Lee_APP1(nombre, pos, contenido, error)) return false;
  if (contenido.empty()) return true;
  if (contenido.size() < 6 || std::memcmp(contenido.data(), "Exif\0\0", 6) != 0) {
    error = "Error in EXIF header";
    return false;
  }
  TLectorTif lector(contenido.data() + 6, (uint32_t)(contenido.size() - 6), tags);
  return lector.Lee(error);
}

bool TJpegExif::GetCoordinates(TPuntoCoord& punto, DString& error) const {
  char ref_lat = 'X', ref_lon = 'X';
  bool hay_lat = false, hay_lon = false;
  double lat[3] = {-100000, 0, 0}, lon[3] = {-100000, 0, 0}, alt = 0;
  int ref_alt = 0;
  DString datum("WGS-84");
  bool visto[19] = {};
  for (int i = 0; i < tags.Numero(); i++) {
    const TTifTag& t = tags[i];
    if (t.sector != EXIF_SECTOR_GPS || !t.datos) continue;
    // The first of repeated tags counts, the one SetTag changes.
    if (t.key < 19) {
      if (visto[t.key]) continue;
      visto[t.key] = true;
    }
    switch (t.key) {
      case 1: ref_lat = (char)t.datos[0], hay_lat = true; break;
      case 2: t.GetURationals(lat, 3); break;
      case 3: ref_lon = (char)t.datos[0], hay_lon = true; break;
      case 4: t.GetURationals(lon, 3); break;
      case 5:
        if (t.count > 0) ref_alt = t.datos[0];
        break;
      case 6: t.GetURationals(&alt, 1); break;
      case 18: datum = (const char*)t.datos; break;
      default: break;
    }
  }
  if (!hay_lat || !hay_lon || lat[0] < -999 || lon[0] < -999) {
    error = "Error in the GPS sections...";
    return false;
  }
  double x = lon[0] + lon[1] / 60 + lon[2] / 3600;
  double y = lat[0] + lat[1] / 60 + lat[2] / 3600;
  if (std::fabs(x) > 180 || std::fabs(y) > 90) {
    error = "Error in the GPS lat/lon values...";
    return false;
  }
  if (ref_lon == 'W' && x > 0) x = -x;
  if (ref_lat == 'S' && y > 0) y = -y;
  if (ref_alt == 1) alt = -alt;  // below sea level
  const int d = Datums.Obten_Datum_Str(datum.c_str());
  if (d < 0) {
    error = "Unknown datum: ";
    error << datum.c_str();
    return false;
  }
  punto = TPuntoGrados(x, y, (float)alt);
  punto.Convierte_Datum(d, -1);
  return true;
}

bool TJpegExif::GetDate(TTempsLocal& fecha, DString& error) const {
  int original = -1, normal = -1;
  for (int i = 0; i < tags.Numero(); i++) {
    if (tags[i].sector == EXIF_SECTOR_GPS || tags[i].tipo != TIF_ASCII) continue;
    if (tags[i].key == EXIF_KEY_DATE_ORIGINAL && original < 0) original = i;
    if (tags[i].key == EXIF_KEY_DATETIME && normal < 0) normal = i;
  }
  const int usa = original >= 0 ? original : normal;
  if (usa < 0) {
    error = "No se ha detecado la fecha 0x3201";
    return false;
  }
  TTempsLocal t;
  if (!t.Lee_Fecha_aaaa_mm_dd_hora((const char*)tags[usa].datos, " :")) {
    error = "No se ha detecado la fecha 0x3201";
    return false;
  }
  fecha = t;
  return true;
}

bool TJpegExif::GuardaCoordinates(const TPuntoCoord& punto) {
  TPuntoCoord p = punto;
  p.Convierte_Datum(-1, 0);
  TPuntoGrados g;
  p.A_Grados(g, 0);
  // Split in thousandths of a second, the finest the rationals keep. The point holds units of
  // about 0.0006 seconds, so 33.5 comes back as 33.49999985: the roundest second, tenth,
  // hundredth or thousandth within one unit is the value meant.
  auto dms = [](double v, double* r) {
    const double x = std::fabs(v) * 3600000.0, unidad = TPuntoCoord::grados_por_unidad * 3600000.0;
    long long ms = std::llround(x);
    for (long long paso : {1000, 100, 10}) {
      const long long c = std::llround(x / paso) * paso;
      if (std::fabs((double)c - x) <= unidad) {
        ms = c;
        break;
      }
    }
    r[0] = (double)(ms / 3600000);
    r[1] = (double)(ms / 60000 % 60);
    r[2] = (double)(ms % 60000) / 1000.0;
  };
  double lat[3], lon[3];
  dms(g.y, lat);
  dms(g.x, lon);
  const uint8_t version[4] = {2, 0, 0, 0};
  SetTag(EXIF_SECTOR_GPS, 0, TIF_BYTE, 4, version);
  SetTag(EXIF_SECTOR_GPS, 1, TIF_ASCII, 2, g.y < 0 ? "S" : "N");
  SetTag(EXIF_SECTOR_GPS, 2, TIF_RATIONAL, 3, nullptr)->SetURationals(lat);
  SetTag(EXIF_SECTOR_GPS, 3, TIF_ASCII, 2, g.x < 0 ? "W" : "E");
  SetTag(EXIF_SECTOR_GPS, 4, TIF_RATIONAL, 3, nullptr)->SetURationals(lon);
  // A negative altitude goes as its magnitude with the below-sea-level reference.
  const uint8_t ref = p.altura < 0 ? 1 : 0;
  SetTag(EXIF_SECTOR_GPS, 5, TIF_BYTE, 1, &ref);
  const double alt = std::fabs((double)p.altura);
  SetTag(EXIF_SECTOR_GPS, 6, TIF_RATIONAL, 1, nullptr)->SetURationals(&alt);
  SetTag(EXIF_SECTOR_GPS, 18, TIF_ASCII, 6, "WGS-84");
  if (BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_GPS_IFD) < 0) SetTag(EXIF_SECTOR_IFD0, EXIF_KEY_GPS_IFD, TIF_LONG, 1, nullptr);
  return true;
}

bool TJpegExif::Guarda(const TStringNomFitx& fichero, DString& error) {
  nombre = fichero;
  // The whole file, and where its EXIF segment lies.
  TPosApp1 pos;
  std::string todo;
  {
    TFicheroQRB f;
    if (!f.Abre(nombre, mfLectura | mfBinario)) {
      error = "File not found!";
      return false;
    }
    DString e;
    if (!Busca_APP1(f, pos, e)) {
      error = e;
      return false;
    }
    const int64_t tam = f.FileSize64();
    if (tam > 0x7FFFFFFF) {
      error = "Error in JPEG file: too large";
      return false;
    }
    if (!f.Posicionate64(0) || !f.LeeTokenBinCreciendo(todo, tam) || (int64_t)todo.size() != tam) {
      error = "Error in JPEG file: it cannot be read";
      return false;
    }
  }
  const bool hay_exif = pos.longitud > 5 && pos.contenido > 0;

  // The thumbnail, when its tags point inside the old block; otherwise its tags go.
  std::string miniatura;
  const int it_off = BuscaTag(EXIF_SECTOR_THUMB, EXIF_KEY_THUMB_OFFSET);
  const int it_len = BuscaTag(EXIF_SECTOR_THUMB, EXIF_KEY_THUMB_LENGTH);
  if (it_off >= 0 && it_len >= 0) {
    const uint32_t off = Valor32(tags[it_off]), len = Valor32(tags[it_len]);
    const int64_t n = hay_exif ? pos.longitud - 8 : 0;
    if (hay_exif && len > 0 && off <= n && len <= n - off)
      miniatura.assign(todo, (size_t)(pos.contenido + 6 + off), len);
  }
  if (miniatura.empty()) {
    for (int i = tags.Numero() - 1; i >= 0; i--)
      if (tags[i].sector == EXIF_SECTOR_THUMB &&
          (tags[i].key == EXIF_KEY_THUMB_OFFSET || tags[i].key == EXIF_KEY_THUMB_LENGTH))
        tags.Elimina(i);
  }

  TTempsLocal fecha;
  DString e;
  if (!GetDate(fecha, e)) {
    TTempsLocal ahora;
    ahora.Set_Ahora();
    char t[32];
    std::snprintf(t, sizeof t, "%04d:%02d:%02d %02d:%02d:%02d", ahora.anyo, ahora.mes, ahora.dia, ahora.hora,
                  ahora.minuto, (int)ahora.segundos);
    const int n = (int)std::strlen(t);
    // DateTime and Software belong to IFD0 (readers flag them elsewhere); the other two
    // dates to the EXIF directory.
    SetTag(EXIF_SECTOR_IFD0, EXIF_KEY_DATETIME, TIF_ASCII, n, t);
    SetTag(EXIF_SECTOR_EXIF, EXIF_KEY_DATE_ORIGINAL, TIF_ASCII, n, t);
    SetTag(EXIF_SECTOR_EXIF, EXIF_KEY_DATE_DIGITIZED, TIF_ASCII, n, t);
  }
  SetTag(EXIF_SECTOR_IFD0, EXIF_KEY_SOFTWARE, TIF_ASCII, 8, "Varnoxis");
  Completa_Obligatorios(todo);

  // Pointers the writer does not lay out, and directory pointers outside IFD0, would be
  // stale in the new block.
  for (int i = tags.Numero() - 1; i >= 0; i--) {
    const TTifTag& t = tags[i];
    if (t.sector == EXIF_SECTOR_GPS) continue;
    bool fuera = std::find(std::begin(kPunterosNoEscritos), std::end(kPunterosNoEscritos), t.key) !=
                 std::end(kPunterosNoEscritos);
    fuera = fuera || ((t.key == EXIF_KEY_EXIF_IFD || t.key == EXIF_KEY_GPS_IFD) && t.sector != EXIF_SECTOR_IFD0);
    if (fuera) tags.Elimina(i);
  }
  // A tag appears once in its directory: later copies go.
  for (int i = tags.Numero() - 1; i > 0; i--)
    for (int k = 0; k < i; k++)
      if (tags[k].sector == tags[i].sector && tags[k].key == tags[i].key) {
        tags.Elimina(i);
        break;
      }
  // A directory with tags is reached through its pointer.
  if (NumeroTagsSector(EXIF_SECTOR_EXIF) > 0 && BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_EXIF_IFD) < 0)
    SetTag(EXIF_SECTOR_IFD0, EXIF_KEY_EXIF_IFD, TIF_LONG, 1, nullptr);
  if (NumeroTagsSector(EXIF_SECTOR_GPS) > 0 && BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_GPS_IFD) < 0)
    SetTag(EXIF_SECTOR_IFD0, EXIF_KEY_GPS_IFD, TIF_LONG, 1, nullptr);
  const int ptr_exif = BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_EXIF_IFD);
  const int ptr_gps = BuscaTag(EXIF_SECTOR_IFD0, EXIF_KEY_GPS_IFD);
  if (ptr_exif >= 0) tags[ptr_exif].ModificaTag(TIF_LONG, 1, nullptr);
  if (ptr_gps >= 0) tags[ptr_gps].ModificaTag(TIF_LONG, 1, nullptr);

  // The new block, little-endian; offsets count from the "II".
  std::string b("Exif\0\0II*\0\x08\0\0\0", 14);
  const size_t base = 6;
  auto off = [&]() { return (uint32_t)(b.size() - base); };
  auto parchea32 = [&](size_t en, uint32_t v) { Pon32_Exif((uint8_t*)&b[en], v); };
  auto escribe_dir = [&](int sector) -> size_t {
    std::vector<int> idx;
    for (int i = 0; i < tags.Numero(); i++)
      if (tags[i].sector == sector) idx.push_back(i);
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int c) {
      return Key_a_Tag(tags[a].key, sector) < Key_a_Tag(tags[c].key, sector);
    });
    uint8_t e2[12];
    Pon16(e2, (uint16_t)idx.size());
    b.append((char*)e2, 2);
    for (int i : idx) {
      TTifTag& t = tags[i];
      t.pos_cabecera = (int32_t)b.size();
      Pon16(e2, Key_a_Tag(t.key, sector));
      Pon16(e2 + 2, (uint16_t)t.tipo);
      Pon32_Exif(e2 + 4, (uint32_t)t.count);
      std::memset(e2 + 8, 0, 4);
      if (t.TamDatos() <= 4) std::memcpy(e2 + 8, t.datos, (size_t)t.TamDatos());
      b.append((char*)e2, 12);
    }
    const size_t siguiente = b.size();
    b.append(4, '\0');
    for (int i : idx) {
      TTifTag& t = tags[i];
      if (t.TamDatos() <= 4) continue;
      parchea32(t.pos_cabecera + 8, off());
      b.append((const char*)t.datos, (size_t)t.TamDatos());
      if (t.TamDatos() & 1) b.push_back('\0');
    }
    return siguiente;
  };
  const size_t sig_ifd0 = escribe_dir(EXIF_SECTOR_IFD0);
  if (ptr_exif >= 0) {
    parchea32(tags[ptr_exif].pos_cabecera + 8, off());
    escribe_dir(EXIF_SECTOR_EXIF);
  }
  if (ptr_gps >= 0) {
    parchea32(tags[ptr_gps].pos_cabecera + 8, off());
    escribe_dir(EXIF_SECTOR_GPS);
  }
  if (NumeroTagsSector(EXIF_SECTOR_THUMB) > 0) {
    parchea32(sig_ifd0, off());
    escribe_dir(EXIF_SECTOR_THUMB);
  }
  if (!miniatura.empty()) {
    const int i = BuscaTag(EXIF_SECTOR_THUMB, EXIF_KEY_THUMB_OFFSET);
    if (i >= 0) {
      parchea32(tags[i].pos_cabecera + 8, off());
      b += miniatura;
    }
  }
  // The tags now describe the new block: pointers and the thumbnail offset as written, so a
  // further write without reading again finds the thumbnail where it now is.
  for (int i = 0; i < tags.Numero(); i++) {
    TTifTag& t = tags[i];
    if (t.pos_cabecera <= 0) continue;
    t.valor = (int32_t)Lee32_Exif((const uint8_t*)&b[t.pos_cabecera + 8], false);
    if (t.TamDatos() <= 4) std::memcpy(t.datos, &b[t.pos_cabecera + 8], (size_t)t.TamDatos());
  }
  if (b.size() + 2 > 0xFFFF) {
    error = "Error: the EXIF block is too large for its segment";
    return false;
  }

  // Every other segment stays as it was: the new block takes the old one's place, or goes
  // after the JFIF segments that open the file.
  const size_t corte = hay_exif ? (size_t)pos.marcador : (size_t)pos.insercion;
  const size_t reanuda = hay_exif ? (size_t)(pos.marcador + 2 + pos.longitud) : corte;
  std::string salida;
  salida.reserve(todo.size() + b.size() + 4);
  salida.append(todo, 0, corte);
  salida += "\xFF\xE1..";
  Ajusta_Longitud(salida, salida.size() - 2, (uint16_t)(b.size() + 2));
  salida += b;
  salida.append(todo, reanuda, std::string::npos);

  // Written under a temporary name beside it and renamed: a failed write keeps the photo. A
  // link is followed, so the rename replaces the photo and not the link.
  TStringNomFitx destino(nombre.c_str());
  if (char* real = ::realpath(nombre.c_str(), nullptr)) {
    destino = real;
    std::free(real);
  }
  TStringNomFitx temporal(destino.c_str());
  temporal << ".$exif$";
  bool ok;
  {
    TFicheroQRB g;
    ok = g.Abre(temporal, mfEscritura | mfBinario | mfSinBOM);
    if (ok) ok = g.PonTokenBin(salida.data(), (int)salida.size());
    if (g.Abierto()) ok = g.Cierra() && ok;
  }
  struct stat st;
  if (ok && ::stat(destino.c_str(), &st) == 0) ::chmod(temporal.c_str(), st.st_mode & 07777);
  if (ok) ok = std::rename(temporal.c_str(), destino.c_str()) == 0;
  if (!ok) {
    ::unlink(temporal.c_str());
    error = "Cannot create file!";
    return false;
  }
  return true;
}

void TJpegExif::Completa_Obligatorios(const std::string& jpeg) {
  // The tags every EXIF block of a JPEG must hold, for a block this writer starts itself.
  auto falta = [&](int sector, int key) { return BuscaTag(sector, key) < 0; };
  const uint32_t resolucion[2] = {72, 1};
  const uint16_t pulgadas = 2, centrado = 1, sin_calibrar = 0xFFFF;
  if (falta(EXIF_SECTOR_IFD0, 6657)) SetTag(EXIF_SECTOR_IFD0, 6657, TIF_RATIONAL, 1, resolucion);
  if (falta(EXIF_SECTOR_IFD0, 6913)) SetTag(EXIF_SECTOR_IFD0, 6913, TIF_RATIONAL, 1, resolucion);
  if (falta(EXIF_SECTOR_IFD0, 10241)) SetTag(EXIF_SECTOR_IFD0, 10241, TIF_SHORT, 1, &pulgadas);
  if (falta(EXIF_SECTOR_IFD0, 4866)) SetTag(EXIF_SECTOR_IFD0, 4866, TIF_SHORT, 1, &centrado);
  if (NumeroTagsSector(EXIF_SECTOR_EXIF) == 0) return;
  if (falta(EXIF_SECTOR_EXIF, 144)) SetTag(EXIF_SECTOR_EXIF, 144, TIF_UNDEFINED, 4, "0232");
  const uint8_t componentes[4] = {1, 2, 3, 0};
  if (falta(EXIF_SECTOR_EXIF, 401)) SetTag(EXIF_SECTOR_EXIF, 401, TIF_UNDEFINED, 4, componentes);
  if (falta(EXIF_SECTOR_EXIF, 160)) SetTag(EXIF_SECTOR_EXIF, 160, TIF_UNDEFINED, 4, "0100");
  if (falta(EXIF_SECTOR_EXIF, 416)) SetTag(EXIF_SECTOR_EXIF, 416, TIF_SHORT, 1, &sin_calibrar);
  // The picture's size from its frame header.
  uint32_t w = 0, h = 0;
  for (size_t p = 2; p + 9 <= jpeg.size();) {
    const uint8_t* b = (const uint8_t*)jpeg.data() + p;
    if (b[0] != 0xFF || b[1] == 0xDA || b[1] == 0xD9) break;
    const uint32_t len = (uint32_t)(b[2] << 8 | b[3]);
    const uint8_t m = b[1];
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      h = (uint32_t)(b[5] << 8 | b[6]);
      w = (uint32_t)(b[7] << 8 | b[8]);
      break;
    }
    p += 2 + len;
  }
  if (w > 0 && h > 0) {
    if (falta(EXIF_SECTOR_EXIF, 672)) SetTag(EXIF_SECTOR_EXIF, 672, TIF_LONG, 1, nullptr)->SetULongs(&w);
    if (falta(EXIF_SECTOR_EXIF, 928)) SetTag(EXIF_SECTOR_EXIF, 928, TIF_LONG, 1, nullptr)->SetULongs(&h);
  }
}

bool TJpegExif::Obrir_thumbnail(const char*, const TStringNomFitx& salida, DString& error) {
  const int it_off = BuscaTag(EXIF_SECTOR_THUMB, EXIF_KEY_THUMB_OFFSET);
  const int it_len = BuscaTag(EXIF_SECTOR_THUMB, EXIF_KEY_THUMB_LENGTH);
  if (it_off < 0 || it_len < 0) return false;
  TPosApp1 pos;
  std::vector<uint8_t> contenido;
  if (!Lee_APP1(nombre, pos, contenido, error) || contenido.size() < 6) return false;
  const uint32_t off = Valor32(tags[it_off]), len = Valor32(tags[it_len]);
  const uint32_t n = (uint32_t)contenido.size() - 6;
  if (len == 0 || off > n || len > n - off) {
    error = "Error in EXIF block: the thumbnail lies beyond the block";
    return false;
  }
  TFicheroQRB g;
  if (!g.Abre(salida, mfEscritura | mfBinario | mfSinBOM)) {
    error = "Cannot create file!";
    return false;
  }
  bool ok = g.PonTokenBin(contenido.data() + 6 + off, (int)len);
  ok = g.Cierra() && ok;
  if (!ok) error = "Cannot create file!";
  return ok;
}

bool Get_JPG_Exif_Date(const TStringNomFitx& fichero, TTempsLocal& fecha, DString& error) {
  TJpegExif exif;
  return exif.Abre(fichero, error) && exif.GetDate(fecha, error);
}
