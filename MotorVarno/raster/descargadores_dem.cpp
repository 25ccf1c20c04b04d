/*
 * Fetches elevation tiles of one degree over HTTP, decodes them into 16-bit heights and joins them
 * into a single grid on disk. TDescargadorMapas::Descarga drives the work: it turns the rectangle
 * into a tile range, calls the virtual Descarga_Tesela for each tile, copies the tiles into one
 * array and hands that to Escribe_HDR_BIL. The derived classes supply the address, the decoder and
 * the file prefix. A tile reported through falta is not an error; its part of the grid stays at
 * height 0. The tiles that are present must agree in size, because the joined layout is computed
 * from the first one found.
 */
#include "MotorVarno/raster/descargadores_dem.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/internet/Internet_QRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_internet.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

namespace {

// Takes the size from the end position and refuses a file above maximo before allocating anything.
// An empty file succeeds and leaves datos empty, so callers must check the length themselves.
bool Lee_Todo_Dem(const TStringNomFitx& f, std::string& datos, int64_t maximo) {
  std::ifstream in(f.c_str(), std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const int64_t tam = (int64_t)in.tellg();
  if (tam < 0 || tam > maximo) return false;
  in.seekg(0);
  datos.resize((size_t)tam);
  return tam == 0 || (bool)in.read(&datos[0], (std::streamsize)tam);
}

// Callers append their own "/", so "a//" becomes "a" here and the joined path gets one separator.
// A lone "/" becomes empty, which still gives a rooted path once the separator is added.
DString Sin_Barra_Final(DString s) {
  while (s.strlen() && s.c_str()[s.strlen() - 1] == '/') s = DString(std::string(s.c_str(), s.strlen() - 1).c_str());
  return s;
}

bool Existe_Dem(const DString& f) { return TFitxUtils::Verifica_Existencia_Archivo_1(f.c_str()); }

// The grid's header: ULXMAP/ULYMAP are the centre of the north-west cell.
bool Escribe_HDR_BIL(const DString& hdr, const DString& bil, int columnas, int filas, double lon_w, double lat_n,
                     double paso_x, double paso_y, const std::vector<int16_t>& alturas, DString& error) {
  // Both files are built under temporary names, so a failed write does not touch an existing grid
  // of the final name.
  const std::string bil_tmp = std::string(bil.c_str()) + ".part", hdr_tmp = std::string(hdr.c_str()) + ".part";
  {
    // The streams live in this inner block so that they are flushed and closed before the files
    // are renamed.
    std::ofstream f(bil_tmp, std::ios::binary);
    std::vector<unsigned char> fila((size_t)columnas * 2);
    for (int r = 0; r < filas && f; r++) {
      for (int c = 0; c < columnas; c++) {
        // The unsigned conversion keeps the two's complement bits: -2 becomes 0xFFFE and is stored
        // as FF FE, high byte first, as BYTEORDER M in the header declares.
        const uint16_t v = (uint16_t)alturas[(size_t)r * columnas + c];
        fila[2 * c] = (unsigned char)(v >> 8);
        fila[2 * c + 1] = (unsigned char)(v & 0xff);
      }
      f.write((const char*)fila.data(), (std::streamsize)fila.size());
    }
    std::ofstream h(hdr_tmp);
    char b[512];
    std::snprintf(b, sizeof b,
                  "BYTEORDER M\nLAYOUT BIL\nNROWS %d\nNCOLS %d\nNBANDS 1\nNBITS 16\nBANDROWBYTES %d\n"
                  "TOTALROWBYTES %d\nPIXELTYPE SIGNEDINT\nULXMAP %.12f\nULYMAP %.12f\nXDIM %.12f\nYDIM %.12f\n"
                  "NODATA -32768\n",
                  filas, columnas, columnas * 2, columnas * 2, lon_w, lat_n, paso_x, paso_y);
    h << b;
    if (!f || !h) {
      f.close();
      h.close();
      std::remove(bil_tmp.c_str());
      std::remove(hdr_tmp.c_str());
      error = "The elevation grid cannot be written: ";
      error << hdr.c_str();
      return false;
    }
  }
  // The heights are moved first and the header last; if the first move fails the second is not
  // tried. A new header therefore appears only once its heights are in place.
  if (!TFitxUtils::Move_File(bil_tmp.c_str(), bil.c_str()) || !TFitxUtils::Move_File(hdr_tmp.c_str(), hdr.c_str())) {
    std::remove(bil_tmp.c_str());
    std::remove(hdr_tmp.c_str());
    error = "The elevation grid cannot be written: ";
    error << hdr.c_str();
    return false;
  }
  return true;
}

}  // namespace

// ------------------------------------------------------------------------------ base

TDescargadorMapas::TDescargadorMapas()
    : monitor(std::make_unique<TMonitorProc>()),
      internet(std::make_unique<TInternetQRB>(Config.internet.Proxy_User.Get().c_str(),
                                              Config.internet.Proxy_Password.Texto_Claro().c_str())) {}

TDescargadorMapas::~TDescargadorMapas() = default;

void TDescargadorMapas::Titulo(DString& titulo) { titulo = Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// Shows the corners as south, west - north, east. Titulo is virtual, so the heading is that of the
// concrete source; the availability flag is left as the caller set it.
void TDescargadorMapas::TextoInicial(DString& t, bool&, TRectCoord& r) {
  t = "";
  double lon_w, lat_s, lon_e, lat_n;
  r.Exporta_LatLon84(lon_w, lat_s, lon_e, lat_n);
  char b[160];
  std::snprintf(b, sizeof b, "%.5f, %.5f - %.5f, %.5f", lat_s, lon_w, lat_n, lon_e);
  DString titulo;
  Titulo(titulo);
  t << titulo << "\n" << b;
}

bool TDescargadorMapas::Rango_Teselas(int& lat0, int& lat1, int& lon0, int& lon1, DString& error) const {
  if (!rect.lleno) {
    error = "No area was given for the download";
    return false;
  }
  double lon_w, lat_s, lon_e, lat_n;
  rect.Exporta_LatLon84(lon_w, lat_s, lon_e, lat_n);
  // The test is written as a negated conjunction so that a NaN in it, which fails every
  // comparison, is refused too. A rectangle whose west exceeds its east, as across the 180 degree
  // meridian, is refused as well.
  if (!(lat_s >= -90 && lat_n <= 90 && lat_s <= lat_n && lon_w >= -180 && lon_e <= 180 && lon_w <= lon_e)) {
    error = "The area lies outside the world's degrees";
    return false;
  }
  // floor and not a plain cast, which rounds towards zero: -0.5 must give tile -1, not 0.
  lat0 = (int)std::floor(lat_s);
  lon0 = (int)std::floor(lon_w);
  // An edge on a whole degree takes no tile beyond it.
  lat1 = std::max(lat0, (int)std::ceil(lat_n) - 1);
  // For edges 2.3 and 4.0, lon0 is 2 and lon1 is 4 - 1 = 3, two columns. For a zero-width area at
  // 2.0 the ceiling less one gives 1, and the max raises it back to 2, so one column remains.
  lon1 = std::max(lon0, (int)std::ceil(lon_e) - 1);
  lat1 = std::min(lat1, 89);
  lon1 = std::min(lon1, 179);
  if ((int64_t)(lat1 - lat0 + 1) * (lon1 - lon0 + 1) > kMaxTeselas) {
    error = "The area is too large: at most ";
    error << kMaxTeselas << " tiles of one degree are downloaded at once";
    return false;
  }
  return true;
}

// True means that the request was settled, not that there is a file: callers must look at falta
// before they read temporal. Other failures return false with the downloader's text.
bool TDescargadorMapas::Descarga_Temporal(const DString& url, TStringNomFitx& temporal, bool& falta, DString& error) {
  falta = false;
  DString e;
  // The missing tile is told apart by the text of the error, so the search below depends on the
  // exact wording "HTTP error 404".
  if (internet->DescargaHTTP_QRB_File(url.c_str(), temporal, e, monitor.get(), nullptr, nullptr, true)) return true;
  // The servers keep no tile over open sea.
  if (std::strstr(e.c_str(), "HTTP error 404")) {
    falta = true;
    return true;
  }
  error = e;
  return false;
}

bool TDescargadorMapas::Descarga(DString& error) {
  int lat0, lat1, lon0, lon1;
  if (!Rango_Teselas(lat0, lat1, lon0, lon1, error)) return false;
  const int nx = lon1 - lon0 + 1, ny = lat1 - lat0 + 1;
  // Tiles are indexed j * nx + i with j counted from the south and i from the west, whereas the
  // heights inside a tile run from the north. The join below has to turn the row order round.
  std::vector<TTeselaDem> teselas((size_t)nx * ny);
  std::vector<bool> faltan(teselas.size(), false);
  int tam_x = 0, tam_y = 0, hay = 0;
  for (int j = 0; j < ny; j++)
    for (int i = 0; i < nx; i++) {
      // A stop is noticed between tiles. Nothing has been written to the result at this point, so
      // returning simply drops the tiles held in memory.
      if (monitor->HayStop()) {
        error = "Operation canceled";
        return false;
      }
      const size_t k = (size_t)j * nx + i;
      bool falta = false;
      if (!Descarga_Tesela(lat0 + j, lon0 + i, teselas[k], falta, error)) return false;
      faltan[k] = falta;
      if (falta) continue;
      // The first tile that exists fixes the expected size, and hay counts the tiles found.
      // Missing tiles skip this check since they have no size.
      if (hay++ == 0) {
        tam_x = teselas[k].columnas;
        tam_y = teselas[k].filas;
      } else if (teselas[k].columnas != tam_x || teselas[k].filas != tam_y) {
        error = "The tiles of the area have different sizes";
        return false;
      }
    }
  if (!hay) {
    error = "The source has no elevation data for the area";
    return false;
  }
  // Neighbouring tiles share their edge row and column.
  const int columnas = nx * (tam_x - 1) + 1, filas = ny * (tam_y - 1) + 1;
  // The shared edges are counted once: two tiles side by side of 1201 x 1201 give 2 * 1200 + 1 =
  // 2401 columns and 1201 rows. The zero fill is what missing tiles keep.
  std::vector<int16_t> alturas((size_t)columnas * filas, 0);
  for (int j = 0; j < ny; j++)
    for (int i = 0; i < nx; i++) {
      const size_t k = (size_t)j * nx + i;
      if (faltan[k]) continue;
      // With ny = 2 and 1201 rows per tile, the southern tile (j = 0) starts at row 1200 and the
      // northern one at row 0. Both write row 1200, and the tile copied later wins there.
      const int fila0 = (ny - 1 - j) * (tam_y - 1), col0 = i * (tam_x - 1);
      for (int r = 0; r < tam_y; r++)
        std::memcpy(&alturas[(size_t)(fila0 + r) * columnas + col0], &teselas[k].alturas[(size_t)r * tam_x],
                    (size_t)tam_x * sizeof(int16_t));
    }
  // The joined array now holds all the heights, so the tiles are dropped before the grid is
  // written.
  teselas.clear();

  DString hdr = fichero && fichero->strlen() ? DString(fichero->c_str()) : DString("");
  if (!hdr.strlen()) {
    const DString base = Sin_Barra_Final(carpeta.strlen() ? carpeta : TStringNomFitx::Ret_Path_AppData());
    const DString tesela = TDescargador_Dem_HGT::Nombre_Tesela(lat0, lon0);
    // The first candidate has no number, for example srtm3_N41E002_2x1.hdr, and the next ones end
    // in _2, _3 and so on. A name counts as free only if neither its .hdr nor its .bil exists,
    // since both will be written.
    for (int n = 1; n < 1000 && !hdr.strlen(); n++) {
      DString h;
      h << base << "/" << Prefijo() << "_" << tesela << "_" << nx << "x" << ny;
      if (n > 1) h << "_" << n;
      DString b = h;
      h << ".hdr";
      b << ".bil";
      if (!Existe_Dem(h) && !Existe_Dem(b)) hdr = h;
    }
  }
  TStringNomFitx bil(hdr.c_str());
  bil.Cambia_Ext("bil");
  // lat1 is the south edge of the northernmost tiles, so the grid's top is one degree higher.
  // Samples lie on both edges of a tile, hence 1201 of them are 1/1200 degree apart.
  if (!Escribe_HDR_BIL(hdr, DString(bil.c_str()), columnas, filas, lon0, lat1 + 1.0, 1.0 / (tam_x - 1),
                       1.0 / (tam_y - 1), alturas, error))
    return false;
  // The caller's name is set only after both files are in place; on failure it keeps its former
  // value.
  if (fichero) *fichero = hdr.c_str();
  return true;
}

// ------------------------------------------------------------------------------ SRTM tiles

TDescargador_Dem_HGT::TDescargador_Dem_HGT(const char* c, const char* p) : carpeta_servidor(c), prefijo(p) {}

TDescargador_Dem_HGT::~TDescargador_Dem_HGT() = default;

void TDescargador_Dem_HGT::GetURLs(DString& url1, DString&, DString&) { url1 = Config.internet.DEM_SRTM_URL.Get(); }

void TDescargador_Dem_HGT::TextoInicial(DString& t, bool& disponible, TRectCoord& r) {
  TDescargadorMapas::TextoInicial(t, disponible, r);
}

// The name is that of the tile's south-west corner, and zero counts as north and east: (0, -1)
// gives N00W001. Other code here also uses it for temporary and result names.
DString TDescargador_Dem_HGT::Nombre_Tesela(int lat, int lon) {
  char b[16];
  std::snprintf(b, sizeof b, "%c%02d%c%03d", lat < 0 ? 'S' : 'N', std::abs(lat), lon < 0 ? 'W' : 'E', std::abs(lon));
  return DString(b);
}

// Zones may overlap, and the first match in insertion order wins. The upper bounds are exclusive,
// so adjoining zones do not both claim the tile on their common edge.
const TZonaHGT* TDescargador_Dem_HGT::Zona(int lat, int lon) const {
  for (int i = 0; i < zonas.Numero(); i++) {
    const TZonaHGT& z = zonas[i];
    if (lat >= z.lat_s && lat < z.lat_n && lon >= z.lon_w && lon < z.lon_e) return &z;
  }
  return nullptr;
}

// Rounds to whole degrees as Rango_Teselas does but without its limit of kMaxTeselas, so a true
// result does not mean that Descarga will accept the area.
bool TDescargador_Dem_HGT::Rect_Disponible(const TRectCoord& r) const {
  if (!r.lleno) return false;
  double lon_w, lat_s, lon_e, lat_n;
  r.Exporta_LatLon84(lon_w, lat_s, lon_e, lat_n);
  const int lat0 = (int)std::floor(lat_s), lon0 = (int)std::floor(lon_w);
  const int lat1 = std::max(lat0, (int)std::ceil(lat_n) - 1), lon1 = std::max(lon0, (int)std::ceil(lon_e) - 1);
  // Bounds the double loop: 64800 is 180 x 360, one tile for each whole degree.
  if ((int64_t)(lat1 - lat0 + 1) * (lon1 - lon0 + 1) > 64800) return false;
  for (int lat = lat0; lat <= lat1; lat++)
    for (int lon = lon0; lon <= lon1; lon++)
      if (!Zona(lat, lon)) return false;
  return true;
}

bool TDescargador_Dem_HGT::Lee_HGT(const TStringNomFitx& f, TTeselaDem& t, DString& error) {
  std::string datos;
  // One arc-second tiles are 3601 x 3601: 26 MB.
  const int64_t maximo = (int64_t)3601 * 3601 * 2;
  // The extra 1 MiB admits an archive somewhat larger than its contents. The unpacked tile is held
  // to the bare maximum further down.
  if (!Lee_Todo_Dem(f, datos, maximo + 1024 * 1024)) {
    error = "The elevation tile cannot be read: ";
    error << f.nom_fitx_ext();
    return false;
  }
  // These four bytes open a zip archive's first entry. Anything else is taken as raw heights and
  // judged by its size alone.
  if (datos.size() >= 4 && !std::memcmp(datos.data(), "PK\3\4", 4)) {
    TStringNomFitx miembro("x.hgt"), dentro((std::string(f.c_str()) + ".hgt").c_str());
    // The second read replaces the archive's bytes in datos with the unpacked heights, so the code
    // below serves both forms. The unpacked file is deleted whether or not this succeeds.
    const bool ok = Desenzipa(f, miembro, dentro, true) && Lee_Todo_Dem(dentro, datos, maximo);
    TFitxUtils::Delete_File(dentro.c_str());
    if (!ok) {
      error = "The elevation tile's archive cannot be read: ";
      error << f.nom_fitx_ext();
      return false;
    }
  }
  const int64_t celdas = (int64_t)datos.size() / 2;
  // The format has no header, so the side comes from the length: 2884802 bytes are 1442401 cells,
  // whose root is 1201. The integer product is compared afterwards because the root was rounded.
  const int n = (int)std::llround(std::sqrt((double)celdas));
  if (datos.size() % 2 || n < 2 || (int64_t)n * n != celdas) {
    error = "Not an elevation tile of square size: ";
    error << f.nom_fitx_ext();
    return false;
  }
  t.columnas = t.filas = n;
  t.alturas.resize((size_t)celdas);
  const unsigned char* p = (const unsigned char*)datos.data();
  // Joins high byte and low byte, then reinterprets as signed: FF FE gives -2. 80 00 gives -32768,
  // the value that the written header declares as NODATA.
  for (size_t i = 0; i < t.alturas.size(); i++) t.alturas[i] = (int16_t)(uint16_t)(p[2 * i] << 8 | p[2 * i + 1]);
  return true;
}

bool TDescargador_Dem_HGT::Descarga_Tesela(int lat, int lon, TTeselaDem& t, bool& falta, DString& error) {
  falta = false;
  const TZonaHGT* z = Zona(lat, lon);
  // A tile outside the index is reported as missing without a request, so the join fills it with
  // zeros just like one the server does not have.
  if (!z) {
    falta = true;
    return true;
  }
  const DString nombre = Nombre_Tesela(lat, lon);
  DString url;
  // For latitude 41, longitude 2 in the SRTM3 source the path after the base is
  // /SRTM3/Eurasia/N41E002.hgt.zip.
  url << Sin_Barra_Final(Config.internet.DEM_SRTM_URL.Get()) << "/" << carpeta_servidor << "/" << z->nombre << "/" << nombre
      << ".hgt.zip";
  DString tmp;
  tmp << Sin_Barra_Final(carpeta.strlen() ? carpeta : TStringNomFitx::Ret_Path_AppData()) << "/" << nombre
      << ".hgt.zip.part";
  TStringNomFitx temporal(tmp.c_str());
  if (!Descarga_Temporal(url, temporal, falta, error)) return false;
  if (falta) return true;
  const bool ok = Lee_HGT(temporal, t, error);
  TFitxUtils::Delete_File(temporal.c_str());
  return ok;
}

// The order of this table matters because the rectangles overlap: tile (36, 10) fits both Eurasia
// and Africa and goes to Eurasia. Islands spans all longitudes and must stay last, or it would
// take tiles from the continents.
TDescargador_Dem_HGT100::TDescargador_Dem_HGT100() : TDescargador_Dem_HGT("SRTM3", "srtm3") {
  // The 2.1 release's continent folders; a tile goes to the first zone that holds it.
  const TZonaHGT z[] = {{"Eurasia", 35, 61, -15, 180},      {"Africa", -35, 38, -20, 55},
                        {"Eurasia", -11, 35, 55, 180},      {"Australia", -45, -11, 110, 180},
                        {"North_America", 10, 61, -180, -50}, {"South_America", -57, 15, -95, -30},
                        {"Islands", -57, 61, -180, 180}};
  for (const TZonaHGT& e : z) zonas.Anyade(*new TZonaHGT(e));
}

void TDescargador_Dem_HGT100::Titulo(DString& t) { t = Texto_Idioma("Mapas", 237, "Elevation model SRTM 90 m"); }

// These rectangles do not overlap, so their order is free. On a common edge the exclusive upper
// bound decides: longitude -111 belongs to Region_02, not Region_01.
TDescargador_Dem_HGT30::TDescargador_Dem_HGT30() : TDescargador_Dem_HGT("SRTM1", "srtm1") {
  const TZonaHGT z[] = {{"Region_01", 38, 50, -125, -111}, {"Region_02", 38, 50, -111, -97},
                        {"Region_03", 38, 50, -97, -83},   {"Region_04", 28, 38, -125, -100},
                        {"Region_05", 25, 38, -100, -83},  {"Region_06", 17, 48, -83, -64},
                        {"Region_07", 51, 72, -180, -129}};
  for (const TZonaHGT& e : z) zonas.Anyade(*new TZonaHGT(e));
}

void TDescargador_Dem_HGT30::Titulo(DString& t) { t = Texto_Idioma("Mapas", 238, "Elevation model SRTM 30 m"); }

// ------------------------------------------------------------------------------ DTED tiles

bool TDescargadorMapas_NIMA_Generico::Lee_DTED(const TStringNomFitx& f, TTeselaDem& t, DString& error) {
  std::string d;
  // Adds the file name to the message and returns false, so each check below can fail in one
  // statement.
  auto falla = [&](const char* que) {
    error = que;
    error << f.nom_fitx_ext();
    return false;
  };
  if (!Lee_Todo_Dem(f, d, (int64_t)64 << 20)) return falla("The elevation tile cannot be read: ");
  // User header label, data set and accuracy records, then one record per column.
  const size_t kDatos = 80 + 648 + 2700;
  // The length is tested before the fixed header positions are read, which keeps numero's indexing
  // within the data.
  if (d.size() < kDatos || d.compare(0, 4, "UHL1") != 0) return falla("Not a DTED file: ");
  // A character that is not a digit, blanks included, gives -1, which the size test below then
  // refuses.
  auto numero = [&](size_t pos, size_t n) {
    int v = 0;
    for (size_t i = 0; i < n; i++) {
      const char c = d[pos + i];
      if (c < '0' || c > '9') return -1;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  const int columnas = numero(47, 4), filas = numero(51, 4);
  if (columnas < 2 || filas < 2 || columnas > 3601 || filas > 3601) return falla("A DTED file of wrong size: ");
  // A record is 8 bytes, the heights, then 4 bytes. With 121 rows that is 254 bytes, so 121
  // columns need 3428 + 121 * 254 = 34162 bytes in all.
  const size_t registro = 8 + (size_t)filas * 2 + 4;
  if (d.size() < kDatos + registro * columnas) return falla("A DTED file shorter than its header says: ");
  t.columnas = columnas;
  t.filas = filas;
  t.alturas.assign((size_t)columnas * filas, 0);
  for (int c = 0; c < columnas; c++) {
    const unsigned char* r = (const unsigned char*)d.data() + kDatos + registro * c;
    // A wrong first byte shows that the records are not where the header's row count puts them.
    // The tile may be partly filled by then, so its contents count only when true is returned.
    if (r[0] != 0xAA) return falla("A DTED column record without its mark: ");
    // Heights run south to north in signed magnitude.
    for (int k = 0; k < filas; k++) {
      const unsigned v = (unsigned)r[8 + 2 * k] << 8 | r[9 + 2 * k];
      // The top bit is the sign and the rest the size: 0x8005 is -5, where two's complement would
      // read -32763.
      const int h = (v & 0x8000) ? -(int)(v & 0x7fff) : (int)v;
      // Source columns become positions within north-first rows, so height k = 0 lands in the last
      // row. -32767 is turned into -32768 to match the NODATA of the joined grid.
      t.alturas[(size_t)(filas - 1 - k) * columnas + c] = (int16_t)(h == -32767 ? -32768 : h);
    }
  }
  return true;
}

bool TDescargadorMapas_NIMA_Generico::Descarga_Tesela(int lat, int lon, TTeselaDem& t, bool& falta, DString& error) {
  const DString base = Sin_Barra_Final(Config.internet.DEM_DTED_URL.Get());
  // Without a base address no request can be formed, so this ends the whole download instead of
  // counting as a missing tile.
  if (!base.strlen()) {
    error = "No address of a DTED server is set (Internet, DEM_DTED_URL)";
    return false;
  }
  char b[32];
  std::snprintf(b, sizeof b, "/%c%03d/%c%02d.dt0", lon < 0 ? 'w' : 'e', std::abs(lon), lat < 0 ? 's' : 'n',
                std::abs(lat));
  DString url;
  url << base << b;
  DString tmp;
  tmp << Sin_Barra_Final(carpeta.strlen() ? carpeta : TStringNomFitx::Ret_Path_AppData()) << "/"
      << TDescargador_Dem_HGT::Nombre_Tesela(lat, lon) << ".dt0.part";
  TStringNomFitx temporal(tmp.c_str());
  if (!Descarga_Temporal(url, temporal, falta, error)) return false;
  if (falta) return true;
  // The temporary file is removed after decoding, whatever the outcome, and the decoder's error
  // text goes up to Descarga unchanged.
  const bool ok = Lee_DTED(temporal, t, error);
  TFitxUtils::Delete_File(temporal.c_str());
  return ok;
}

void TDescargador_Dem_Nima::Titulo(DString& t) { t = Texto_Idioma("Mapas", 239, "Elevation model DTED level 0"); }
