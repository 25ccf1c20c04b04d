// Track files of other programs: OziExplorer PLT (read and write), flight-instrument CMP
// samples, heart-rate HRM and CSV files, APRS packet logs and MapSource text (read), and the
// JSON and BORDER coordinate exports (write).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "ModulosComunes/config/json.h"
#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/balizas/datum_ozi.h"
#include "MotorVarno/balizas/enlaces_formatos.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/tracks/campos_punt_vol.h"
#include "MotorVarno/tracks/enlace_aprs.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/tracks/volgps_formatos_tabla.h"
#include "MotorVarno/unidades/unidades.h"

namespace {

// The element flag of a track read from a foreign format: it must be saved under a new name.
const int kFlagGuardarComo = 0x01;
// Heart rate as an extra point field, three columns wide.
const int kCampoPulso = 56;
// A PLT point line is never shorter than this: bounds what the header's count reserves.
const int kMinBytesLineaPLT = 8;

bool Ext_Es(const DString& ext, const char* e) { return strcasecmp(ext.c_str(), e) == 0; }

// On failure the error text already names the file, so callers just return false.
bool Abre_Lectura(TFicheroQRB& f, const TStringNomFitx& fichero, DString& error) {
  if (!f.Abre(fichero, mfLectura | mfTexto | mfCache, nullptr)) {
    Error_Fichero_Lengua(error, 50, fichero.c_str());
    return false;
  }
  // Lee_OZI compares its first line from the very first character, so a byte-order mark has to be
  // passed over before any line is read.
  f.Lee_BOM();
  return true;
}

// Writers go through a temporary name: a failed save leaves the previous file as it was.
bool Abre_Escritura(TFicheroQRB& f, const TStringNomFitx& fichero, DString& error, bool bom) {
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal, nullptr)) {
    Error_Fichero_Lengua(error, 51, fichero.c_str());
    return false;
  }
  if (bom) f.Guarda_BOM(DUString::default_codepage);
  return true;
}

// Succeeds only when both the writes and the close did. An earlier failed write arrives as ok =
// false and is reported here even if the close itself works. The detail in e is dropped in favour
// of the general message with the file name.
bool Cierra_Escritura(TFicheroQRB& f, const TStringNomFitx& fichero, DString& error, bool ok) {
  DString e;
  if (!f.CierraEx(ok, &e) || !ok) {
    Error_Fichero_Lengua(error, 51, fichero.c_str());
    return false;
  }
  return true;
}

// The value with the fewest decimals that a stored unit stands for: a position read from a
// text with six or seven decimals goes out as it came in, not as the unit's upper edge.
double Corto(int32_t unidad) {
  const double x = TPuntoCoord::Decodifica(unidad);
  // The unit's middle: its decoded value is one of its edges.
  const double medio = x - TPuntoCoord::grados_por_unidad / 2;
  // Tries 6, 7, 8 and 9 decimals in turn and returns the first rounding that encodes back to the
  // same unit. With a middle of 2.12345649 the first try is 2.123456; if that falls in a
  // neighbouring unit, 2.1234565 is next. When none fits, the plain decoded value is returned.
  double escala = 1e6;
  for (int d = 6; d <= 9; d++, escala *= 10) {
    const double r = std::round(medio * escala) / escala;
    if (TPuntoCoord::Codifica(r) == unidad) return r;
  }
  return x;
}

// Degrees of the internal datum, each the shortest decimal of its stored unit.
bool Grados_Cortos(const TPuntoCoord& c, double& lon, double& lat) {
  // On this exit lon and lat keep whatever they held, so a caller that did not initialise them
  // must test the result.
  if (!c.Rellenado()) return false;
  lon = Corto(c.lon);
  lat = Corto(c.lat);
  return std::isfinite(lon) && std::isfinite(lat);
}

// Longitude and latitude in degrees of the internal datum.
bool Grados(const TPuntoCoord& c, double& lon, double& lat) {
  TPuntoGrados g;
  if (!c.A_Grados(g, -1)) return false;
  lon = g.x;
  lat = g.y;
  return std::isfinite(lon) && std::isfinite(lat);
}

// A local start converted to UTC with the program-wide offset.
TTempsUTC Local_a_UTC(const TTemps& local) {
  TDifTemps dif;
  bool verano;
  // The date in local is not passed to this lookup, so the offset does not depend on when the log
  // was recorded. The call also fills verano, which is not needed here.
  Get_HoraLocal_Data(dif, verano);
  TTemps utc;
  Pasa_a_UTC(local, utc, dif);
  TTempsUTC u;
  u.SetSegs1970(utc.Segs1970());
  return u;
}

// A day, month, year and time that make a real date-time.
bool Fecha_Valida(int anyo, int mes, int dia, int hora, int minuto) {
  // The month range is tested before Dias_del_Mes, which therefore only receives 1 to 12. 29
  // February passes for 2024 and fails for 2023.
  return anyo >= 1900 && anyo <= 2200 && mes >= 1 && mes <= 12 && dia >= 1 &&
         dia <= TTemps::Dias_del_Mes(mes, anyo) && hora >= 0 && hora <= 23 && minuto >= 0 &&
         minuto <= 59;
}

// Whole number at the start of a text; false when there is none.
bool Entero(const char* s, long& v) {
  char* fin = nullptr;
  // Text after the digits is ignored, so "72 bpm" gives 72. Without digits v becomes 0, which
  // Lee_Pulso_HRM relies on when it ignores the result.
  v = std::strtol(s, &fin, 10);
  return fin != s;
}

// Limits a reading to 0..999, which fits the three columns of kCampoPulso. NaN, infinite and
// negative values become 0, and the fraction is cut: 72.9 gives 72. The limits come before the
// cast so that the value fits an int16_t.
int16_t Pulso(double x) {
  if (!std::isfinite(x) || x < 0) return 0;
  return (int16_t)(x > 999 ? 999 : x);
}

}  // namespace

// ---------------------------------------------------------------- PLT

bool TVolGPS::Lee_OZI(const TStringNomFitx& fichero, DString& error, TMonitorProc* monitor) {
  nombre = fichero;
  hora_local_propia = false;
  flags |= kFlagGuardarComo;
  TFicheroQRB f;
  if (!Abre_Lectura(f, fichero, error)) return false;
  const int64_t tamanyo = f.FileSize64();
  DString linea;
  f.get_linea_CR(linea);
  // Anything else under the extension is no track: its bytes are not read as a datum's name.
  if (std::strncmp(linea.c_str(), "OziExplorer Track Point File", 28) != 0) {
    error = "Not an OziExplorer track: the first line is not \"OziExplorer Track Point File Version ...\"";
    return false;
  }
  // Stays 0 for any version text other than the two exact ones below, including the 2.1 that
  // Guarda_PLT writes. Lee_de_OZI receives it with each point line.
  int version = 0;
  if (linea == "OziExplorer Track Point File Version 1.0") version = 10;
  else if (linea == "OziExplorer Track Point File Version 2.0") version = 20;
  f.get_linea_CR(linea);
  int datum = -1;
  // The datum has to be known before the points, since its index is passed to Lee_de_OZI for each
  // one. A datum that cannot be resolved ends the load.
  if (!Lee_Datum_Ozi(linea, datum, error)) return false;
  // Three reads into the same variable: the altitude-unit and reserved lines are discarded, and
  // the third, with the track's attributes, is the one split below.
  f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  {
    Vector<DString> c(10, 4);
    linea.Separa_En_Palabras(",", c, 20, true);
    const int n = c.Numero();
    // Fields go by position, and each is guarded by the count so that a short line leaves the
    // remaining members as they were. "0,2,255,Morning,1,0,0,255" gives width 2, colour 255,
    // description "Morning", type 0, fill 0 and fill colour 255.
    if (n > 1 && c[1].strlen() > 0 && c[1].atoi() >= 0) ancho_linea = c[1].atoi();
    // Parsed as 64 bits because Guarda_PLT writes the colour unsigned: 4294967295 would not fit a
    // signed 32-bit integer.
    if (n > 2 && c[2].strlen() > 0) color_vol.color = (uint32_t)std::strtoll(c[2].c_str(), nullptr, 10);
    if (n > 3) descripcion = c[3];
    if (n > 5) ozi_tipo = c[5].atoi();
    if (n > 6) ozi_relleno = c[6].atoi();
    if (n > 7) ozi_color_relleno = (int32_t)std::strtoll(c[7].c_str(), nullptr, 10);
  }
  f.get_linea_CR(linea);
  {
    // The count is a wish: the room reserved never exceeds what the file can hold.
    int64_t cuenta = std::atoll(linea.c_str());
    // A file of 8000 bytes allows 1001 points, however large the count in its header. The figure
    // only sizes the list and the monitor; the loop below runs until the lines end.
    const int64_t cabe = tamanyo / kMinBytesLineaPLT + 1;
    if (cuenta > cabe) cuenta = cabe;
    if (cuenta < 0) cuenta = 0;
    if (cuenta > puntos.Numero()) puntos.Num_Maximo((int)cuenta);
    if (monitor) monitor->Start((int)cuenta);
  }
  while (f.get_linea_CR(linea)) {
    // An empty line or one starting with byte 0xFF ends the points, and the load still counts as
    // successful.
    if (linea.strlen() == 0 || (unsigned char)linea[0] == 0xFF) break;
    TPuntVol* p = new TPuntVol(this);
    // Until Anyade_Punto takes it, the point belongs to this loop and has to be deleted here on
    // failure. Points added earlier stay in the track.
    if (!p->Lee_de_OZI(linea, true, datum, version)) {
      delete p;
      error = "Error reading coordinates";
      return false;
    }
    Anyade_Punto(*p, -1, false);
    if (monitor) {
      monitor->Incre(1);
      if (monitor->stop) {
        error = Texto_Idioma("DirizAVE", 81);
        return false;
      }
    }
  }
  return true;
}

bool TVolGPS::Guarda_PLT(DString& error) {
  // The comparison ignores case, so a name ending in "plt" is kept. Otherwise nombre itself
  // changes, and the track carries the new name from then on.
  if (!Ext_Es(nombre.extension(), kExtTrack_PLT)) nombre.Cambia_Ext(kExtTrack_PLT);
  TFicheroQRB f;
  if (!Abre_Escritura(f, nombre, error, true)) return false;
  std::string s;
  s.reserve(1 << 17);
  DString datum;
  if (Datums.Numero()) Datums.Obten_Str(datum, Datums.Indice_Interno());
  // Used when the datum table is empty or gives no name, since the second line of the file must
  // name a datum.
  if (datum.strlen() == 0) datum = "WGS 84";
  std::string texto(descripcion.c_str());
  // A line break inside the description would split the attribute line, and the reader finds the
  // header's parts by counting lines.
  for (char& ch : texto)
    if (ch == '\r' || ch == '\n') ch = ' ';
  // The count goes out before the points, so it is taken in a pass of its own. Its Existe test
  // must stay the same as the one in the writing loop.
  int existentes = 0;
  for (int i = 0; i < puntos.Numero(); i++)
    if (puntos.Existe(i)) existentes++;
  char b[512];
  snprintf(b, sizeof b,
           "OziExplorer Track Point File Version 2.1\r\n%s\r\nAltitude is in Feet\r\nReserved 3\r\n",
           datum.c_str());
  s += b;
  snprintf(b, sizeof b, "0,%d,%u,", (int)ancho_linea, (unsigned)color_vol.color);
  s += b;
  // Appended directly and not formatted through b, which holds 512 bytes while the description has
  // no limit here.
  s += texto;
  snprintf(b, sizeof b, ",1,0,0,%d,0,0,%d\r\n%d\r\n", (int)ozi_color_relleno,
           (int)ozi_color_relleno, existentes);
  s += b;
  bool ok = f.PonTokenBin(s.data(), (int)s.size());
  s.clear();
  DString fecha, hora;
  for (int i = 0; ok && i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    const TPuntVol& p = puntos[i];
    double lon = 0, lat = 0;
    Grados(p.coord, lon, lat);
    // Heights under -200 m or implausible ones are written as -777, the format's mark for no
    // altitude. Others become whole feet: 1000 m / 0.3048 = 3280.84, written as 3281.
    const float a = p.Altura();
    // Rounded, not cut: a height read back from its feet writes the same feet again.
    const long pies = a < -200 || !TPuntVol::Altura_Plausible(a) ? -777 : std::lround(a / 0.3048);
    // A point without time writes 0.000000 and two empty texts, so each line keeps the same number
    // of columns.
    double dias = 0;
    fecha = "";
    hora = "";
    if (p.Tiene_Tiempo()) {
      TTempsUTC t(p.tiempo);
      t.Get_Temps_Pascal(dias);
      t.A_Str_dd_mmm_aa(fecha);
      t.A_str_Hora(hora, true, true, true, false);
    }
    // A 1 starts a new stretch of track; a 0 joins the point to the one before it.
    const int corte = (p.flags_punt.flags & TFlagsPunt::UNIDO) ? 0 : 1;
    // Latitude comes first here, the reverse of the JSON and BORDER exports.
    snprintf(b, sizeof b, "%.6f,  %.6f,%d,   %ld,%.6f, %s, %s\r\n", lat, lon, corte, pies, dias,
             fecha.c_str(), hora.c_str());
    s += b;
    // Flushes before the buffer outgrows its reserve of 131072 bytes. At most 130472 are held when
    // a line is added, and a line has at most 511, so no reallocation is needed.
    if (s.size() > (1 << 17) - 600) {
      ok = f.PonTokenBin(s.data(), (int)s.size());
      s.clear();
    }
  }
  if (ok && !s.empty()) ok = f.PonTokenBin(s.data(), (int)s.size());
  if (!Cierra_Escritura(f, nombre, error, ok)) return false;
  // Reached only after the file has closed correctly; a failed save leaves before it.
  TeGuarde();
  return true;
}

// ---------------------------------------------------------------- CMP

bool TVolGPS::Lee_CMP(const TStringNomFitx& fichero, DString& error) {
  flags |= kFlagGuardarComo;
  nombre = fichero;
  hora_local_propia = false;
  TFicheroQRB f;
  if (!Abre_Lectura(f, fichero, error)) return false;
  const char* fallo = "Error reading CMP file";
  DString linea;
  bool separador = false;
  // The samples come first and the header follows them, but sample times need the header's start
  // and interval. This first pass skips to the separator, the first line without a space; the
  // samples are read in a second pass.
  while (f.get_linea_CR(linea)) {
    if (!std::strchr(linea.c_str(), ' ')) {
      separador = true;
      break;
    }
  }
  if (!separador) {
    error = fallo;
    return false;
  }
  f.get_linea_CR(linea);
  // One number per line, in the order day, month, year, hour, minute. The loose 0..10000 limit
  // only makes the conversion to int exact; Fecha_Valida then checks the real ranges, taking the
  // year first.
  int fecha[5];
  for (int& x : fecha) {
    long v = 0;
    if (!f.get_linea_CR(linea) || !Entero(linea.c_str(), v) || v < 0 || v > 10000) {
      error = fallo;
      return false;
    }
    x = (int)v;
  }
  if (!Fecha_Valida(fecha[2], fecha[1], fecha[0], fecha[3], fecha[4])) {
    error = fallo;
    return false;
  }
  f.get_linea_CR(linea);
  piloto = linea;
  f.get_linea_CR(linea);
  despegue = linea;
  // The header has no keys: values are found purely by line position, so each discarded read here
  // counts.
  for (int k = 0; k < 5; k++) f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  serie_gps = linea;
  f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  const double vario = Datof(linea.c_str(), false);
  if (std::isfinite(vario)) vario_max_guardado = (float)vario;
  f.get_linea_CR(linea);
  const int intervalo = linea.atoi();
  const TTempsUTC inicio = Local_a_UTC(TTemps(fecha[2], fecha[1], fecha[0], fecha[3], fecha[4], 0));

  if (!f.Posicionate64(0)) {
    error = fallo;
    return false;
  }
  // Going back to the start puts the byte-order mark ahead of the first sample again, so it has to
  // be skipped a second time.
  f.Lee_BOM();
  int n = 0;
  Vector<DString> c(4, 4);
  while (f.get_linea_CR(linea)) {
    c.Vacia();
    linea.Separa_En_Palabras(" ", c, 3, false);
    // The separator line has no space and yields a single word, which ends the samples where the
    // first pass stopped.
    if (c.Numero() < 2) break;
    double presion = Datof(c[0].c_str(), false);
    const double tas = Datof(c[1].c_str(), false);
    if (!std::isfinite(presion) || !std::isfinite(tas)) break;
    // A reading of 21250 becomes 1250, while 20000 exactly is left alone. Despite the variable's
    // name, the result is stored as barometric altitude.
    if (presion > 20000) presion -= 20000;
    TPuntVol* p = new TPuntVol(this);
    p->Set_Coord_PorDefecto();
    p->SetAlturaBaro((float)presion);
    // Must follow SetAlturaBaro, because it copies the height that Altura() works out from the
    // point.
    p->coord.altura = p->Altura();
    p->velocidad_aire = (float)Unidades.Convierte(tas, MAG_VELOCIDAD, UNI_KM_H, UNI_M_S);
    // Samples carry no time of their own: with an interval of 5, the third one (n = 2) falls 10
    // seconds after the start.
    p->tiempo = inicio.Segs1970() + (double)n * intervalo;
    Anyade_Punto(*p, -1, false);
    n++;
  }
  campos_punt->Lee_CampoI_IGC("I013638TAS", nullptr);
  return true;
}

// ---------------------------------------------------------------- heart rate

bool TVolGPS::Lee_Pulso_HRM(const TStringNomFitx& fichero, DString& error) {
  flags |= kFlagGuardarComo;
  nombre = fichero;
  hora_local_propia = false;
  TFicheroQRB f;
  if (!Abre_Lectura(f, fichero, error)) return false;
  TTempsLocal inicio;
  // Starts from the present moment, so a file lacking Date or StartTime keeps the current value
  // for that part.
  inicio.Set_Ahora();
  double intervalo = 0;
  DString linea;
  bool datos = false;
  while (f.get_linea_CR(linea)) {
    if (linea == "[HRData]") {
      datos = true;
      break;
    }
    const char* igual = std::strchr(linea.c_str(), '=');
    if (!igual) continue;
    DString clave(linea.Mid(0, (int)(igual - linea.c_str())));
    clave.Saca_EspaciosTabs_AntesDespues();
    DString valor(igual + 1);
    valor.Saca_EspaciosTabs_AntesDespues();
    // "20240726" splits into 2024, 7 and 26. A shorter value is ignored and leaves the date as it
    // was, whereas eight characters that form no real date end the load.
    if (clave == "Date" && valor.strlen() >= 8) {
      const int anyo = DString(valor.Mid(0, 4)).atoi();
      const int mes = DString(valor.Mid(4, 2)).atoi();
      const int dia = DString(valor.Mid(6, 2)).atoi();
      if (!Fecha_Valida(anyo, mes, dia, 0, 0)) {
        error = "Error reading HRM file: bad date";
        return false;
      }
      inicio.anyo = anyo;
      inicio.mes = mes;
      inicio.dia = dia;
    } else if (clave == "StartTime") {
      inicio.Lee_Hora(valor.c_str());
    } else if (clave == "Interval") {
      const double x = Datof(valor.c_str(), false);
      // Accepts from 0 up to, but not including, one day. If no valid interval appears it stays 0,
      // and all points share the start time.
      if (std::isfinite(x) && x >= 0 && x < 86400) intervalo = x;
    }
  }
  if (!datos) {
    error = "Error reading HRM file: no [HRData] section";
    return false;
  }
  // Converted only after the whole header, because date and time come from separate keys that may
  // appear in either order.
  const double t0 = Local_a_UTC(inicio).Segs1970();
  int n = 0;
  while (f.get_linea_CR(linea)) {
    if (linea.strlen() == 0) continue;
    long pulso = 0;
    // A line without a number still makes a point, with pulse 0, so that later samples keep their
    // times. Blank lines, skipped above, do not advance n.
    Entero(linea.c_str(), pulso);
    TPuntVol* p = new TPuntVol(this);
    p->Set_Coord_PorDefecto();
    p->pulso = Pulso((double)pulso);
    p->tiempo = t0 + n * intervalo;
    Anyade_Punto(*p, -1, false);
    n++;
  }
  campos_punt->Anyade(kCampoPulso, 3);
  return true;
}

bool TVolGPS::Lee_Pulso_CSV(const TStringNomFitx& fichero, DString& error) {
  flags |= kFlagGuardarComo;
  nombre = fichero;
  hora_local_propia = false;
  TFicheroQRB f;
  if (!Abre_Lectura(f, fichero, error)) return false;
  DString linea;
  // The layout is fixed: three lines are skipped, the fourth holds the date after its first comma,
  // two more are skipped, and rows start on the seventh.
  for (int k = 0; k < 3; k++) f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  TTempsUTC fecha;
  fecha.Set_Ahora();
  {
    const char* coma = std::strchr(linea.c_str(), ',');
    if (!coma || !fecha.Lee_Fecha_aaaa_mm_dd(coma + 1)) {
      error = "Error reading heart-rate CSV file: bad date";
      return false;
    }
  }
  const double t0 = fecha.Segs1970();
  f.get_linea_CR(linea);
  f.get_linea_CR(linea);
  Vector<DString> c(4, 4);
  while (f.get_linea_CR(linea)) {
    if (linea.strlen() == 0 || linea == "END") break;
    c.Vacia();
    linea.Separa_En_Palabras(",", c, 3, true);
    if (c.Numero() < 2) continue;
    double segs = 0;
    // The first column is either a clock-style time with colons or plain seconds, counted from t0.
    // One that cannot be read counts as 0, so the row is kept with the time t0.
    if (std::strchr(c[0].c_str(), ':')) {
      TDifTemps d;
      if (d.Lee_Hora(c[0].c_str())) segs = d.segs;
    } else {
      segs = Datof(c[0].c_str(), false);
    }
    if (!std::isfinite(segs)) segs = 0;
    TPuntVol* p = new TPuntVol(this);
    p->Set_Coord_PorDefecto();
    p->pulso = Pulso(Datof(c[1].c_str(), false));
    p->tiempo = t0 + segs;
    Anyade_Punto(*p, -1, false);
  }
  campos_punt->Anyade(kCampoPulso, 3);
  return true;
}

// ---------------------------------------------------------------- APRS

bool TVolGPS::Lee_APRS(const TStringNomFitx& fichero, DString& error) {
  flags |= kFlagGuardarComo;
  nombre = fichero;
  // The decoder is linked in from elsewhere and may be absent, which is checked before the file is
  // opened.
  TLectorAPRS lector = Lector_APRS_Enlazado();
  if (!lector) {
    error = "APRS logs cannot be read: no APRS decoder";
    return false;
  }
  TFicheroQRB f;
  if (!Abre_Lectura(f, fichero, error)) return false;
  DString linea;
  while (f.get_linea_CR(linea)) {
    if (linea.strlen() == 0) break;
    TFixAPRS fix;
    DString e;
    // A false result has two meanings: with an error text the whole load fails, without one the
    // line is merely skipped. A decoded packet can still lack a valid position, and is then
    // skipped too.
    if (!lector(linea, fix, e)) {
      if (e.strlen()) {
        error = e;
        return false;
      }
      continue;
    }
    if (!fix.valida) continue;
    TPuntVol* p = new TPuntVol(this);
    p->coord = fix.coord;
    p->SetAlturaGPS(fix.coord.altura);
    p->tiempo = fix.tiempo;
    Anyade_Punto(*p, -1, false);
  }
  return true;
}

// ---------------------------------------------------------------- MapSource text

bool TVolGPS::Lee_TXT(const TStringNomFitx& fichero, DString& error) {
  auto lee = Enlaces_Formatos().lee_txt_mapsource;
  if (!lee) {
    error = "MapSource text files cannot be read: no reader";
    return false;
  }
  // On failure this method leaves nombre and flags as they were, since both are set only
  // afterwards.
  if (!lee(fichero, error, nullptr, nullptr, this)) return false;
  nombre = fichero;
  // The track takes a TRK name, so saving it does not target the text file it came from.
  nombre.Cambia_Ext("TRK");
  TeGuarde();
  flags |= kFlagGuardarComo;
  return true;
}

// ---------------------------------------------------------------- JSON and BORDER

bool TVolGPS::Guarda_JSON(const TStringNomFitx& fichero, DString& error) {
  CJSON* raiz = CJSON::CreateArray();
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    double lon, lat;
    // The test is required: lon and lat are uninitialised and stay so for a point without
    // position. Such points are left out of the array.
    if (!Grados_Cortos(puntos[i].coord, lon, lat)) continue;
    CJSON* par = CJSON::CreateArray();
    // Each pair is longitude, then latitude. The pairs hang from raiz and are not deleted
    // separately.
    par->AddItemToArray(CJSON::CreateNumber(lon));
    par->AddItemToArray(CJSON::CreateNumber(lat));
    raiz->AddItemToArray(par);
  }
  DString texto;
  const bool impreso = raiz->Print(texto);
  delete raiz;
  TFicheroQRB f;
  if (!Abre_Escritura(f, fichero, error, true)) return false;
  // If printing failed nothing is written, and the false result makes Cierra_Escritura report the
  // error.
  const bool ok = impreso && f.PonTokenBin(texto.c_str(), texto.strlen());
  return Cierra_Escritura(f, fichero, error, ok);
}

bool TVolGPS::Guarda_BORDER(const TStringNomFitx& fichero, DString& error) {
  TFicheroQRB f;
  if (!Abre_Escritura(f, fichero, error, true)) return false;
  DString s("<MainPolygonCoords>\r\n");
  char b[128];
  for (int i = 0; i < puntos.Numero(); i++) {
    if (!puntos.Existe(i)) continue;
    double lon = 0, lat = 0;
    Grados_Cortos(puntos[i].coord, lon, lat);
    // The number is the point's index in the list, not a running count: if point 1 no longer
    // exists, the lines go from M0 to M2.
    snprintf(b, sizeof b, "M%d=%.7f,%.7f\r\n", i, lon, lat);
    s << b;
  }
  s << "</MainPolygonCoords>\r\n";
  const bool ok = f.PonTokenBin(s.c_str(), s.strlen());
  return Cierra_Escritura(f, fichero, error, ok);
}
