// The encodings of one waypoint: the lines of the own text files, the OziExplorer line, the
// GPX item, the element-stream records and the plug-in point record.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/palabras_str.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/garmin_icons.h"
#include "MotorVarno/config/ajustes_balizas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"
#include "MotorVarno/mapas/datos_plugin.h"

// The font record is copied whole between files and settings: its layout must not drift.
static_assert(sizeof(LOGFONT) == 284, "LOGFONT is a 284-byte record");

namespace {

const char* const kErrorWPT = "Error in WPT file";
const char* const kErrorOZI = "Error in OziExplorer waypoint format";
// Fills the date and time columns of a waypoint without time. It has to be two words, as the
// reader finds the altitude and the description by counting words.
const char* const kSinHora = "27-MAR-62 00:00:00";
constexpr double kPie = 0.3048;
constexpr double kOziSinAltura = -777;  // feet: the format's "no altitude"
// Block files up to version 10 carry the newest waypoint record (fields arrive up to v7; v10
// adds the time and the altitude in full, which the whole metres of v3 lose).
constexpr int kMaxVersionStream = 10;

// The altitude field of the text lines ("%lf"); -9999 for an unknown altitude.
DString Altura_Fichero(float h) {
  // Anything at or below -1000 counts as unknown and is written as one fixed value, so -500 is
  // still a real altitude while -1000 is not.
  DString t;
  t.Dsprintf("%lf", h <= -1000 ? -9999.0 : (double)h);
  return t;
}

// A value for a 16-bit decimal float: what the encoding holds, 0 for a non-number.
float Decimal16(double v) {
  // The test for a non-number comes first, since a NaN would pass both limit checks and reach the
  // encoder. Input of any size ends within plus or minus 2e10.
  if (!std::isfinite(v)) return 0;
  if (v > 2e10) return 2e10f;
  if (v < -2e10) return -2e10f;
  return (float)v;
}

DString Decimal1(float v) {
  DString t;
  t.Dsprintf("%.1f", (double)v);
  return t;
}

const char* Texto(const char* t) { return t ? t : ""; }

// Integer of a decimal field; unsigned colours above INT_MAX are kept.
long long Entero(const char* t) { return t ? std::strtoll(t, nullptr, 10) : 0; }

DString Recortado(const char* t) {
  DString r(Texto(t));
  r.Saca_EspaciosTabs_AntesDespues();
  return r;
}

void Convierte_Desde(TPuntoCoord& p, int datum) {
  // A negative datum means that the coordinates are already in the internal one, -1, and nothing
  // is converted. The function below does the reverse for writing.
  if (datum >= 0) p.Convierte_Datum(datum, -1);
}

void Convierte_Hacia(TPuntoCoord& p, int datum) {
  if (datum >= 0) p.Convierte_Datum(-1, datum);
}

// --- fixed-width little-endian fields of the binary record

void Pon_LE(TFicheroQRB& f, uint32_t v, int n) {
  // The bytes are taken by shifting, so the file looks the same on any machine: 0x1234 in two
  // bytes goes out as 34 12. n may be at most 4, the size of the buffer and of the value.
  unsigned char b[4];
  for (int i = 0; i < n; i++) b[i] = (unsigned char)(v >> (8 * i));
  f.PonTokenBin(b, n);
}

bool Lee_LE(TFicheroQRB& f, uint32_t& v, int n) {
  unsigned char b[4] = {0, 0, 0, 0};
  // On a short read v keeps its old value, so callers must test the result before they use it.
  if (!f.LeeTokenBin(b, n)) return false;
  v = 0;
  for (int i = 0; i < n; i++) v |= (uint32_t)b[i] << (8 * i);
  return true;
}

// A text: 16-bit length, the bytes and a terminating zero.
void Pon_Texto(TFicheroQRB& f, const DString& t) {
  // A longer text is cut to 65535 bytes, the most that the 16-bit length can state. "AB" is
  // written as 02 00, the two letters and 00.
  int n = t.strlen();
  if (n > 0xFFFF) n = 0xFFFF;
  Pon_LE(f, (uint32_t)n, 2);
  if (n) f.PonTokenBin(t.c_str(), n);
  Pon_LE(f, 0, 1);
}

bool Lee_Texto(TFicheroQRB& f, DString& t) {
  uint32_t n;
  if (!Lee_LE(f, n, 2)) return false;
  // A length the file cannot hold is damage, not a reason to allocate.
  int64_t tam = f.FileSize64();
  // The zero after the text counts as well, hence n + 1: a stated length of 500 with 100 bytes
  // left in the file is refused before memory is taken. When the size of the file is not positive
  // the check is skipped and the read itself must fail.
  if (tam > 0 && (int64_t)n + 1 > tam - f.PosActual64()) return false;
  std::string b((size_t)n + 1, '\0');
  if (!f.LeeTokenBin(&b[0], (int)n + 1)) return false;
  t = "";
  // The text ends at the first zero byte, even if the stated length goes further; the position in
  // the file has still moved past the whole field.
  t.Anyade(b.c_str(), (int)std::strlen(b.c_str()));
  return true;
}

void Pon_Real(TFicheroQRB& f, const void* x, int n) {
  uint64_t v = 0;
  // The number travels as its bit pattern, so it reads back exactly, without the rounding of a
  // decimal text. n is the size of the value behind x, 4 or 8, and must match on both sides.
  std::memcpy(&v, x, (size_t)n);
  unsigned char b[8];
  for (int i = 0; i < n; i++) b[i] = (unsigned char)(v >> (8 * i));
  f.PonTokenBin(b, n);
}

bool Lee_Real(TFicheroQRB& f, void* x, int n) {
  unsigned char b[8] = {};
  if (!f.LeeTokenBin(b, n)) return false;
  uint64_t v = 0;
  for (int i = 0; i < n; i++) v |= (uint64_t)b[i] << (8 * i);
  std::memcpy(x, &v, (size_t)n);
  return true;
}

// Every c of the text in the coding's "%XX" form (the text is coded already).
DString Codifica_Caracter(const DString& t, char c) {
  if (t.strchr(c) < 0) return t;
  char cod[4];
  // An underscore, for example, becomes "%5F". The percent signs already in the text are left as
  // they are, because they belong to the earlier coding.
  std::snprintf(cod, sizeof cod, "%%%02X", (unsigned char)c);
  std::string r;
  for (const char* p = t.c_str(); *p; p++)
    if (*p == c) r += cod;
    else r += *p;
  DString d(r.c_str());
  d.SetCodepage(t.GetCodepage());
  return d;
}

// The reader takes the description as words joined by single blanks: tabs, and blanks at the
// ends or after another blank, go coded so the text reads back as it was.
DString Codifica_Blancos_Perdidos(const DString& t) {
  const char* s = t.c_str();
  const size_t n = std::strlen(s);
  std::string r;
  // The text "a  b " becomes "a %20b%20": the first blank separates two words and stays, while the
  // second one and the one at the end would be lost when the reader splits the line into words.
  for (size_t i = 0; i < n; i++) {
    if (s[i] == '\t') r += "%09";
    else if (s[i] == ' ' && (i == 0 || i + 1 == n || s[i - 1] == ' ' || s[i - 1] == '\t' || s[i + 1] == '\t'))
      r += "%20";
    else r += s[i];
  }
  DString d(r.c_str());
  d.SetCodepage(t.GetCodepage());
  return d;
}

int16_t Altura_16(float h) {
  // Written as a negated comparison so that a NaN also lands on the lowest value. The fraction is
  // cut off, not rounded: 12.9 gives 12.
  if (!(h > -32768)) return -32768;
  if (h > 32767) return 32767;
  return (int16_t)h;
}

}  // namespace

// --- the W, w and t lines

bool TBaliza::Lee_Linea_WPT(const DString& linea, int datum, DString& error, int proyeccion) {
  DString copia(linea);
  while (copia.strlen() > 0 && (copia[copia.strlen() - 1] == '\n' || copia[copia.strlen() - 1] == '\r'))
    copia = copia.SubString(0, copia.strlen() - 1);
  TPalabrasStr w(copia, " \t", 20, false);
  int n = w.Numero();
  if (n < 7) {
    error = kErrorWPT;
    return false;
  }
  // A line of exactly seven words has its name one place further on and no date, altitude or
  // description columns. In the longer form the name is word 1, the position starts at word 2, and
  // date, time and altitude are words 5, 6 and 7.
  int i_nombre = n == 7 ? 2 : 1;
  DString nom(w[i_nombre]);
  if (nom == "VOID") nom = "";
  // Underscores become blanks before the coded characters are decoded. The other way round, a
  // "%5F" that stands for a real underscore would turn into a blank too.
  nom.Sustituye('_', ' ');
  nom.DescodificaComasRet();
  nom.Saca_EspaciosTabs_AntesDespues();
  // Only the position: the altitude is the line's own field, when it has one.
  float altura = posicion.altura;
  if (!posicion.Lee_Str(w, i_nombre + 1, proyeccion)) return false;
  posicion.altura = altura;
  DString desc;
  if (n > 7) {
    posicion.altura = (float)Datof(w[7], false);
    TTempsUTC t;
    // The time is cleared first, so a date or hour that cannot be read, or one before 1970, leaves
    // the waypoint without a time instead of with its old one.
    tiempo = 0;
    if (t.Lee_Fecha_mmm_aa(w[5]) && t.Lee_Hora(w[6])) {
      double s = t.Segs1970();
      if (s >= 1) tiempo = s;
    }
    // The description was split along with the rest of the line and is put together again with
    // single blanks. Blanks beyond that arrive as "%20" and come back in the decoding after the
    // loop.
    for (int i = 8; i < n; i++) {
      if (i > 8) desc << ' ';
      desc << w[i];
    }
    desc.DescodificaComasRet();
  }
  // The texts are stored only once the position has been read, so a line refused for its position
  // keeps the old name and description.
  SetSubString(TXT_NOMBRE, nom.c_str());
  SetSubString(TXT_DESCRIPCION, desc.c_str());
  Convierte_Desde(posicion, datum);
  return true;
}

void TBaliza::Grava_Linea_WPT(DString& texto, int proyeccion, int datum, bool extendido) const {
  // Short names are padded to six characters: "AB" ends up as "AB____" in the line. The reader
  // turns the underscores into blanks and trims them, so the padding does not become part of the
  // name.
  DString nom(Nombre());
  while (nom.strlen() < 6) nom << ' ';
  // A tab would split the name field: it reads back as a space.
  nom.Sustituye('\t', ' ');
  // Blanks are written as "_"; a real "_" goes coded, so that it reads back as itself.
  nom.CodificaComasRet();
  // This must stand between the general coding and the replacement of blanks. Coded earlier, its
  // percent signs would go through the general coding again; coded later, it would also catch the
  // underscores that stand for blanks.
  nom = Codifica_Caracter(nom, '_');
  nom.Sustituye(' ', '_');
  // The conversion works on a copy, as writing must not move the waypoint itself.
  TPuntoCoord p = posicion;
  Convierte_Hacia(p, datum);
  DString pos;
  p.Graba_Str(pos, " ", proyeccion);
  DString hora;
  if (tiempo.segs >= 1)
    TTempsUTC(tiempo).A_str_dd_mmm_aaaa__hora(hora);
  else
    hora = kSinHora;
  DString desc(Texto(GetSubString(TXT_DESCRIPCION)));
  desc.CodificaComasRet();
  desc = Codifica_Blancos_Perdidos(desc);
  // Built piece by piece: texts of any length are written whole.
  texto << "W  " << nom << ' ' << pos << ' ' << hora << ' ' << Altura_Fichero(posicion.altura)
        << ' ' << desc << "\r\n";
  if (!extendido) return;

  const char* simb = Texto(GetSubString(TXT_SIMBOLO));
  const char* link = Texto(GetSubString(TXT_LINK));
  int rumbo = presentacion.Rumbo_Byte();
  int radar = (int)((presentacion.w >> 24) & 0xF);
  bool transp = presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE);
  uint32_t fondo = RGB555_a_Color(color_fondo), color = RGB555_a_Color(color_texto);
  // The colours are compared as stored: a default whose channels lose low bits in the stored
  // form is still the default, so a file saved again gains no presentation lines.
  bool por_defecto = !*simb && zoom_visible.AsFloat() <= 0 && presentacion.Posicion_Texto() == 0 &&
                     color_fondo == Color_a_RGB555(Config.balizas.Color_Fondo.GetColor()) &&
                     color_texto == Color_a_RGB555(Config.balizas.Balizas_Color.GetColor()) && rumbo == 255 &&
                     radar == 0 && transp == (bool)Config.balizas.Texto_Transp && !*link &&
                     !presentacion.Diferente() && radio.AsFloat() <= 0.0001f;
  DString l;
  // The w line is left out when each setting has its default. Its twelve fields must keep the
  // order Lee_Linea_WPT_Ext reads by number: symbol, label position, zoom, background, text
  // colour, transparency, low presentation byte, link, radius, a fixed 0, heading and radar limit.
  if (!por_defecto) {
    texto << "w " << simb << ',' << presentacion.Posicion_Texto() << ','
          << Decimal1(zoom_visible.AsFloat()) << ',';
    l.Dsprintf("%u,%u,%d,%u,", fondo, color, transp ? 1 : 0, presentacion.w & 0xFF);
    texto << l << link << ',' << Decimal1(radio.AsFloat());
    // Heading and limit go out in plain units: byte 45 as 90 degrees, a limit of 5 as 50 km/h. A
    // missing heading is written as -1, which the reader ignores.
    l.Dsprintf(",0,%d,%d\r\n", rumbo == 255 ? -1 : rumbo * 2, radar * 10);
    texto << l;
  }
  if (fuente) {
    const LOGFONT& lf = fuente->logfont;
    // The buffer is one byte longer than the face name, so a name that fills its whole array still
    // ends in a zero when it is formatted as text.
    char cara[sizeof lf.lfFaceName + 1];
    std::memcpy(cara, lf.lfFaceName, sizeof lf.lfFaceName);
    cara[sizeof lf.lfFaceName] = 0;
    l.Dsprintf("t \"%s\",%d,%d,%d,%d, %d\r\n", cara, (int)lf.lfHeight, (int)lf.lfItalic,
               (int)lf.lfUnderline, (int)lf.lfPitchAndFamily, (int)lf.lfWeight);
    texto << l;
  }
}

void TBaliza::Grava_Linea_WPT(TFicheroQRB& f, int proyeccion, int datum, bool extendido) const {
  DString t;
  Grava_Linea_WPT(t, proyeccion, datum, extendido);
  f.PonTokenBin(t.c_str(), t.strlen());
  // Attachments follow the text lines of their waypoint and go out only in the extended form. They
  // need the file itself, which is why the text version above does not write them.
  if (extendido && contenedor) contenedor->Guarda_WPT(f);
}

void TBaliza::Lee_Linea_WPT_Ext(const DString& linea) {
  if (linea.strlen() < 1) return;
  if (linea[0] == 't') {
    DString resto = linea.Mid2(1, -1);
    Vector<DString> c;
    // A font line with fewer than five fields is ignored before the old font is deleted, so the
    // waypoint keeps the one it had.
    if (resto.Separa_En_Palabras(",", c, -1, true) < 5) return;
    delete fuente;
    fuente = new TFontIG();
    LOGFONT& lf = fuente->logfont;
    // The record is cleared before it is filled: the line carries only some of the fields, and the
    // cleared bytes also supply the closing zero after strncpy, which copies at most one byte less
    // than the array. The sixth field, the weight, may be absent.
    lf = LOGFONT();
    DString cara = c[c.Origen()];
    cara.Saca_EspaciosTabs_AntesDespues();
    cara.Saca_Comillas('"');
    std::strncpy(lf.lfFaceName, cara.c_str(), sizeof lf.lfFaceName - 1);
    lf.lfHeight = (int32_t)c[c.Origen() + 1].atoi();
    lf.lfItalic = (uint8_t)c[c.Origen() + 2].atoi();
    lf.lfUnderline = (uint8_t)c[c.Origen() + 3].atoi();
    lf.lfPitchAndFamily = (uint8_t)c[c.Origen() + 4].atoi();
    if (c.Numero() > 5) lf.lfWeight = (int32_t)c[c.Origen() + 5].atoi();
    return;
  }
  DString resto = linea.Mid2(2, -1);
  if (resto.Es_Null()) resto = "";
  TPalabrasStr c(resto, ",", 20, true);
  int n = c.Numero();
  DString simb;
  if (n > 0) simb = Recortado(c[0]);
  // From here on, what is set depends on how many fields the line has. A shorter line leaves the
  // later settings as they were.
  if (n > 1) presentacion.Set_Posicion_Texto((int)Entero(c[1]));
  if (n > 2) zoom_visible.Set(Decimal16(std::trunc(Datof(c[2], false))));
  if (n > 3) color_fondo = Color_a_RGB555((uint32_t)Entero(c[3]));
  if (n > 4) color_texto = Color_a_RGB555((uint32_t)Entero(c[4]));
  if (n > 5) presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, Entero(c[5]) != 0);
  if (n > 6) presentacion.w = (presentacion.w & ~0xFFu) | ((uint32_t)Entero(c[6]) & 0xFF);
  if (n > 7) SetSubString(TXT_LINK, Recortado(c[7]).c_str());
  if (n > 8) radio.Set(Decimal16(Datof(c[8], false)));
  if (n > 10) {
    double g = Datof(c[10], false);
    // Degrees to the two-degree byte: 90 gives 45. Values below 0, such as the -1 written for no
    // heading, change nothing, and the limit of 512 keeps the result within one byte.
    if (g >= 0 && g < 512) presentacion.Set_Rumbo_Byte((int)(g / 2));
  }
  if (n > 11) {
    double v = Datof(c[11], false);
    // km/h to the four-bit step: 50 gives 5 and 159 gives 15. Zero or an out-of-range value leaves
    // the bits as they were.
    if (v > 0 && v < 160) presentacion.w = (presentacion.w & ~(0xFu << 24)) | ((uint32_t)(v / 10) & 0xF) << 24;
  }
  // The low byte holds the presentation flags copied from field 6; if it is empty after reading,
  // the defaults are applied in its place.
  if ((presentacion.w & 0xFF) == 0) presentacion.Default();
  SetSubString(TXT_SIMBOLO, simb.c_str());
  Reset_Icono();
  // This has to come after field 6, which copies the whole low byte and may bring the bit in
  // again.
  presentacion.Set_Bit(0x40, false);
}

// --- the m line

bool TBaliza::Lee_Linea_m(const DString& linea, int datum, DString& error, int proyeccion) {
  DString copia(linea);
  TPalabrasStr c(copia, ",", 100, true);
  int n = c.Numero();
  // Seven fields are the least: the letter, name, description, three for the position and the
  // altitude. Those after them are optional and are taken one by one as far as the line goes.
  if (n < 7) {
    error = kErrorWPT;
    return false;
  }
  DString nom(c[1]);
  if (nom == "VOID") nom = "";
  nom.DescodificaComasRet();
  DString desc(c[2]);
  desc.DescodificaComasRet();
  if (!posicion.Lee_Str(c, 3, proyeccion)) return false;
  // The altitude is set after Lee_Str, so the line's own column has the last word. The texts are
  // stored further down, which leaves them unchanged when the position is refused.
  posicion.altura = (float)Datof(c[6], false);
  Convierte_Desde(posicion, datum);
  SetSubString(TXT_NOMBRE, nom.c_str());
  SetSubString(TXT_DESCRIPCION, desc.c_str());
  if (n > 7) {
    SetSubString(TXT_SIMBOLO, Recortado(c[7]).c_str());
    Reset_Icono();
  }
  if (n > 8) presentacion.Set_Posicion_Texto((int)Entero(c[8]));
  if (n > 9) zoom_visible.Set(Decimal16(Datof(c[9], false)));
  if (n > 10) color_fondo = Color_a_RGB555((uint32_t)Entero(c[10]));
  if (n > 11) color_texto = Color_a_RGB555((uint32_t)Entero(c[11]));
  if (n > 12) presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, Entero(c[12]) != 0);
  if (n > 13) presentacion.w = (presentacion.w & ~0xFFu) | ((uint32_t)Entero(c[13]) & 0xFF);
  presentacion.Set_Bit(0x40, false);
  return true;
}

void TBaliza::Grava_Linea_m(DString& texto, int proyeccion) const {
  DString nom(Nombre()), desc(Texto(GetSubString(TXT_DESCRIPCION)));
  // Name and description are coded because a comma inside them would shift the fields that follow
  // in this comma-separated line. The fields stand in the order in which Lee_Linea_m numbers them.
  nom.CodificaComasRet();
  desc.CodificaComasRet();
  DString pos;
  posicion.Graba_Str(pos, ",", proyeccion);
  texto << "m," << nom << ',' << desc << ',' << pos << ',' << Altura_Fichero(posicion.altura)
        << ',' << Texto(GetSubString(TXT_SIMBOLO)) << ',' << presentacion.Posicion_Texto() << ','
        << Decimal1(zoom_visible.AsFloat());
  DString l;
  l.Dsprintf(",%u,%u,%d,%u\r\n", RGB555_a_Color(color_fondo), RGB555_a_Color(color_texto),
             presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE) ? 1 : 0,
             presentacion.w & 0xFF);
  texto << l;
}

void TBaliza::Grava_Linea_m(TFicheroQRB& f, int proyeccion) const {
  DString t;
  Grava_Linea_m(t, proyeccion);
  f.PonTokenBin(t.c_str(), t.strlen());
}

// --- several lines and attachments

bool TBaliza::Lee_Linea_WPT_W_w(const DString& texto, TFicheroQRB& f, int datum, DString& error,
                                int proyeccion) {
  Vector<DString> lineas;
  texto.Separa_En_Palabras("\r\n", lineas, -1, false);
  // Success depends on a W line: the other kinds add to the waypoint but do not turn the result
  // true. With several W lines the last one decides.
  bool ok = false;
  for (int i = lineas.Origen(); i < lineas.Origen() + lineas.Numero(); i++) {
    if (!lineas.Existe(i)) continue;
    const DString& l = lineas[i];
    switch (l[0]) {
      case 'W':
        ok = Lee_Linea_WPT(l, datum, error, proyeccion);
        break;
      case 'w':
      case 't':
        Lee_Linea_WPT_Ext(l);
        break;
      case 'a':
        Lee_Linea_Contenedor(l);
        break;
      case 'e':
        // The file must stand right after this line when the method is called, since the block is
        // read from f and not from the text. A failure here ends the whole reading at once, even
        // after a good W line.
        if (l[1] != 'e') {
          // An attached block: the element follows in the file itself.
          DString simb;
          if (!CreateContenedor()->Lee_Extension_Fitx(f, error, simb)) return false;
          if (simb.strlen() > 0) {
            SetSubString(TXT_SIMBOLO, simb.c_str());
            Reset_Icono();
          }
        }
        break;
      default:
        break;
    }
  }
  return ok;
}

bool TBaliza::Lee_Linea_Contenedor(const DString& linea) {
  if (contenedor) return contenedor->Lee_Linea_WPT(linea);
  // The container is created just to try the line and removed again if the line is refused, so a
  // waypoint does not end up with an empty one. A container that was there before is kept either
  // way.
  CreateContenedor();
  if (contenedor->Lee_Linea_WPT(linea)) return true;
  DeleteContenedor();
  return false;
}

// --- OziExplorer

bool TBaliza::Lee_OZI(const DString& linea, int datum, DString& error) {
  Vector<DString> lista;
  linea.Separa_En_Palabras_SinEspacios(",", lista, -1, true);
  int n = lista.Numero();
  if (n < 4) {
    error = kErrorOZI;
    return false;
  }
  auto c = [&](int i) -> const DString& { return lista[lista.Origen() + i]; };
  // Most fields may be missing or empty. This tests both, so a default is not overwritten by the 0
  // that an empty text would give.
  auto hay = [&](int i) { return n > i && c(i).strlen() > 0; };
  double lat = Datof(c(2).c_str(), false), lon = Datof(c(3).c_str(), false);
  // Checked before anything is stored, so a refused line leaves the waypoint as it was. Longitudes
  // are accepted up to a full turn in either direction.
  if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 360) {
    error = kErrorOZI;
    return false;
  }
  posicion = TPuntoGrados(lon, lat, 0);
  Convierte_Desde(posicion, datum);
  // The altitude starts as unknown and stays so unless field 14 gives one. It is set after the
  // conversion, which runs with the 0 given above.
  posicion.altura = -9999;
  // Field 4 is the date as a day count (days since 1899-12-30); 0 or empty: no time.
  if (hay(4)) {
    const double dias = Datof(c(4).c_str(), false);
    // On this scale 25569 is 1 January 1970, so 25570 gives 86400 seconds. The upper limit is the
    // day after 31 December 9999; a number outside the range leaves the time as it is.
    if (std::isfinite(dias) && dias > 1 && dias < 2958466) {
      TTempsUTC t;
      t.Set_Temps_Pascal(dias);
      tiempo = t.Segs1970();
    }
  }
  if (hay(14)) {
    // The altitude comes in feet: 1000 becomes 304.8 metres. The mark for no altitude is
    // recognised within half a foot, so "-777.0" or a slightly rounded form counts too.
    double pies = Datof(c(14).c_str(), false);
    // The format writes -777 for a point without altitude.
    if (std::isfinite(pies) && std::fabs(pies - kOziSinAltura) >= 0.5)
      posicion.altura = (float)(pies * kPie);
  }
  if (hay(5)) {
    SetSubString(TXT_SIMBOLO, GarminIcons.Busca_StrIconOZI(c(5).atoi()));
    Reset_Icono();
  }
  if (hay(7)) presentacion.Lee_Codigo_OZI(c(7).atoi());
  if (n > 9) {
    if (hay(8)) color_texto = Color_a_RGB555((uint32_t)Entero(c(8).c_str()));
    if (hay(9)) color_fondo = Color_a_RGB555((uint32_t)Entero(c(9).c_str()));
  }
  // A line of 4 to 10 fields has no description field: the description is empty.
  SetSubString(TXT_NOMBRE, c(1).c_str());
  SetSubString(TXT_DESCRIPCION, n > 10 ? c(10).c_str() : "");
  if (hay(11)) {
    // Translates the format's direction codes into label positions: 0 is below, 1 above, 2 left
    // and 3 right. A code outside that range keeps the present position.
    static const int pos[4] = {2, 1, 3, 4};
    int d = c(11).atoi();
    if (d >= 0 && d <= 3) presentacion.Set_Posicion_Texto(pos[d]);
  }
  if (hay(13)) radio.Set(Decimal16(Datof(c(13).c_str(), false)));
  if (hay(15)) {
    int tam = c(15).atoi(), estilo = hay(16) ? c(16).atoi() : 0;
    // A size no font has keeps the default font.
    const int kMaxTamFuente = 1000;
    // Size 6 with style 0 is treated as the ordinary look and creates no font. Otherwise the font
    // starts as a copy of the configured waypoint font, so the face comes from the settings, and
    // just height and weight are replaced: size 8 gives a height of 16.
    if (!(tam == 6 && estilo == 0) && tam > 0 && tam <= kMaxTamFuente) {
      if (!fuente) fuente = new TFontIG();
      fuente->logfont = Config.balizas.Balizas_Fuente.f();
      fuente->logfont.lfHeight = tam * 2;
      fuente->logfont.lfWeight = estilo != 0 ? 33 : 0;
    }
  }
  if (n > 20) {
    // Remembers whether the container was made for this line, because only then may a refusal
    // delete it; attachments from before must survive.
    bool nuevo = contenedor == nullptr;
    CreateContenedor();
    if (!contenedor->Lee_Linea_WPT_Ozi(lista) && nuevo) DeleteContenedor();
  }
  presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, false);
  return true;
}

// --- GPX

namespace {

// Where a kept standard element goes among the children a waypoint writes: the GPX 1.1
// sequence is ele, time, magvar, geoidheight, name, cmt, desc, src, link, sym, type, fix,
// sat, hdop, vdop, pdop, ageofdgpsdata, dgpsid, extensions. 0 after time, 1 after desc,
// 2 after sym (in this order), -1 not a standard element (it goes in "extensions").
int Lugar_Estandar_GPX(const char* n, int& orden) {
  // The comma expressions below set the order and return the place in one step: "vdop" gives order
  // 3 and place 2. Names are compared exactly, so one with a prefix or in another case goes to
  // "extensions".
  static const char* const tras_tiempo[] = {"magvar", "geoidheight"};
  static const char* const tras_sym[] = {"fix",  "sat",  "hdop",          "vdop",
                                         "pdop", "ageofdgpsdata", "dgpsid"};
  for (int i = 0; i < 2; i++)
    if (!std::strcmp(n, tras_tiempo[i])) return orden = i, 0;
  if (!std::strcmp(n, "src")) return orden = 0, 1;
  for (int i = 0; i < 7; i++)
    if (!std::strcmp(n, tras_sym[i])) return orden = i, 2;
  return orden = 0, -1;
}

// Namespaces of prefixes a kept element may use when the file it came from is not known.
const char* Espacio_Conocido(const std::string& p) {
  static const char* const conocidos[][2] = {
      {"gpxx", "http://www.garmin.com/xmlschemas/GpxExtensions/v3"},
      {"gpxtpx", "http://www.garmin.com/xmlschemas/TrackPointExtension/v1"},
      {"wptx1", "http://www.garmin.com/xmlschemas/WaypointExtension/v1"},
      {"ctx", "http://www.garmin.com/xmlschemas/CreationTimeExtension/v1"},
      {"xsi", "http://www.w3.org/2001/XMLSchema-instance"}};
  // An unknown prefix gives an empty text, not null, so the caller can test the first character
  // directly.
  for (const auto& c : conocidos)
    if (p == c[0]) return c[1];
  return "";
}

// The prefixes of the names in an element's subtree, attributes included.
void Prefijos(const TItemXML& e, std::vector<std::string>& prefijos) {
  const char* n = e.nombre.c_str();
  // From a name such as "gpxx:Depth" the part before the colon is collected, once per prefix and
  // in order of appearance. "xmlns" and "xml" are left out because XML reserves them and they need
  // no declaration.
  if (const char* dos = std::strchr(n, ':')) {
    std::string p(n, (size_t)(dos - n));
    if (p != "xmlns" && p != "xml" &&
        std::find(prefijos.begin(), prefijos.end(), p) == prefijos.end())
      prefijos.push_back(p);
  }
  for (int i = 0; i < e.Numero(); i++)
    if (e.Existe(i)) Prefijos(e[i], prefijos);
}

// A kept element is an element, also when it holds only text: never an attribute.
void Copia_Elemento(const TItemXML& e, TItemXML& padre) {
  TItemXML& c = padre.NewItem("");
  e.CloneTo(c);
  // Set after the copy, so that the state taken over from the source cannot turn the item back
  // into an attribute.
  c.simple = false;
}

// Whether the element declares the prefix on itself.
bool Declara(const TItemXML& e, const std::string& p) {
  const std::string a = "xmlns:" + p;
  // In this tree an attribute is a child marked simple and without children of its own; an element
  // of the same name does not count as a declaration.
  for (int i = 0; i < e.Numero(); i++)
    if (e.Existe(i) && e[i].simple && !e[i].hijos && e[i].nombre == a.c_str()) return true;
  return false;
}

}  // namespace

// The children must be added in the order of the GPX sequence, so the kept elements are first
// sorted into three places and then woven in between the waypoint's own. Moving one of the calls
// below changes the order in the file.
bool TBaliza::Guarda_GPX(TItemXML& padre, const char* item, DString& error) const {
  TItemXML& x = padre.NewItem(item);
  TPuntoGrados g;
  posicion.A_Grados(g, 0);
  DString v;
  // Six decimals of a degree are about 0.1 metres on the ground. In this type y is the latitude
  // and x the longitude.
  v.Dsprintf("%.6f", g.y);
  x.AddStr("lat", v.c_str(), true);
  v.Dsprintf("%.6f", g.x);
  x.AddStr("lon", v.c_str(), true);
  // The elements kept from the file it was read from: standard ones go back to their place in
  // the sequence, the others into "extensions".
  std::vector<std::pair<int, TItemXML*>> estandar[3];
  std::vector<TItemXML*> otros;
  std::vector<const TOrigenExtGPX*> origenes;
  if (contenedor) {
    contenedor->CargaItemCp_GPX();
    for (int i = 0; i < contenedor->Numero_ExtGPX(); i++) {
      TItemXML* e = contenedor->ItemExtGPX(i);
      if (!e) continue;
      int orden = 0;
      const int lugar = Lugar_Estandar_GPX(e->nombre.c_str(), orden);
      if (lugar >= 0) {
        estandar[lugar].emplace_back(orden, e);
      } else {
        // The two lists run in parallel: entry k of one is the origin of entry k of the other, so
        // both must grow together. The origin may be null.
        otros.push_back(e);
        origenes.push_back(contenedor->OrigenExtGPX(i));
      }
    }
    // Sorted by order alone; the stable sort keeps elements of the same name in the sequence they
    // had.
    for (auto& l : estandar)
      std::stable_sort(l.begin(), l.end(),
                       [](const std::pair<int, TItemXML*>& a, const std::pair<int, TItemXML*>& b) {
                         return a.first < b.first;
                       });
  }
  auto pon_estandar = [&](int lugar) {
    for (const auto& e : estandar[lugar]) Copia_Elemento(*e.second, x);
  };
  // The same limit as in the text lines: at or below -1000 the altitude is unknown, and the
  // element is left out.
  if (posicion.altura > -1000) {
    v.Dsprintf("%.1f", (double)posicion.altura);
    x.AddStr("ele", v.c_str(), false);
  }
  if (tiempo.segs >= 1) x.AddStr("time", Set_Temps_GPX(TTempsUTC(tiempo)).c_str(), false);
  pon_estandar(0);
  x.AddStr("name", Nombre(), false);
  x.AddStr("desc", Texto(GetSubString(TXT_DESCRIPCION)), false);
  pon_estandar(1);
  const char* link = GetSubString(TXT_LINK);
  if (link && *link) {
    TItemXML& l = x.NewItem("link");
    l.AddStr("href", link, true);
    l.AddStr("text", link, false);
  }
  x.AddStr("sym", Texto(GetSubString(TXT_SIMBOLO)), false);
  pon_estandar(2);
  if (!otros.empty()) {
    TItemXML& ext = x.NewItem("extensions");
    // Every prefix the kept elements use is declared here, as the file they came from
    // declared it: a file read by namespace-aware programs must declare what it uses.
    std::vector<std::string> hechos;
    for (size_t k = 0; k < otros.size(); k++) {
      std::vector<std::string> prefijos;
      Prefijos(*otros[k], prefijos);
      for (const std::string& p : prefijos) {
        // A prefix needs no declaration here when the element brings its own or when an earlier
        // element already caused one. Each is thus written once on "extensions", as XML forbids
        // repeating an attribute.
        if (Declara(*otros[k], p) ||
            std::find(hechos.begin(), hechos.end(), p) != hechos.end())
          continue;
        // The address is looked for first in the file the element came from, then among the known
        // ones, and last a made-up name is used, so the declaration is not left empty.
        const char* uri = origenes[k] ? origenes[k]->Espacio(p) : "";
        if (!*uri) uri = Espacio_Conocido(p);
        DString sin_nombre;
        if (!*uri) {
          // Declared nowhere: a name of its own keeps the file well formed for those readers.
          sin_nombre << "urn:varnoxis:undeclared:" << p.c_str();
          uri = sin_nombre.c_str();
        }
        ext.AddStr(("xmlns:" + p).c_str(), uri, true);
        hechos.push_back(p);
      }
    }
    for (TItemXML* e : otros) Copia_Elemento(*e, ext);
  }
  // This is a notice, not a failure: the method still returns true, so callers must go by the
  // result and not by the text. An error that is already there is not overwritten.
  if (contenedor && contenedor->Numero_Archivos() > 0 && error.strlen() == 0) {
    error = "@";
    error << Texto_Lengua("Menu", 369, "Attached files of waypoints are not saved in GPX files");
  }
  return true;
}

void TBaliza::Lee_SubItem_GPX(TItemXML& sub, int& encontrado, bool& sin_simbolo,
                              bool& extensiones, int a, int b) {
  const DString& n = sub.nombre;
  const char* val = sub.valor.Es_Null() ? "" : sub.valor.c_str();
  // A value that is not a number or lies outside the limit leaves both the coordinate and its bit
  // in encontrado alone. That is how the caller learns that the position is incomplete.
  auto grados = [&](int32_t& destino, double limite) {
    double g = Datof(val, false);
    if (!std::isfinite(g) || std::fabs(g) > limite) return false;
    destino = (int32_t)(g * TPuntoCoord::unidades_por_grado);
    return true;
  };
  if (n == "name") {
    SetSubString(TXT_NOMBRE, val);
    // The bits gather over several calls, one per child: 1 for the name, 2 for the latitude, 4 for
    // the longitude. A usable "Point" sets both coordinate bits at once, hence 6.
    encontrado |= 1;
  } else if (n == "cmt" || n == "desc") {
    // Both elements feed the one description, so the later one in the file replaces the earlier.
    SetSubString(TXT_DESCRIPCION, val);
  } else if (n == "lat") {
    if (grados(posicion.lat, 90)) encontrado |= 2;
  } else if (n == "lon") {
    if (grados(posicion.lon, 360)) encontrado |= 4;
  } else if (n == "time") {
    TTempsUTC t;
    if (Lee_Temps_GPX(sub.valor, t)) tiempo = t.Segs1970();
  } else if (n == "ele") {
    posicion.altura = (float)Datof(val, false);
  } else if (n == "sym") {
    SetSubString(TXT_SIMBOLO, GarminIcons.Busca_StrIconMapsource(val));
    Reset_Icono();
    sin_simbolo = false;
  } else if (n == "link") {
    const CDString& href = sub["href"];
    SetSubString(TXT_LINK, href.Es_Null() ? "" : href.c_str());
    sin_simbolo = false;
  } else if (n == "url") {
    SetSubString(TXT_LINK, val);
  } else if (n == "urlname" || n == "type") {
  } else if (n == "Point") {
    if (sub.Numero() > 0 && sub[0].nombre == "coordinates") {
      Vector<DString> p;
      // The text is "longitude,latitude" with an optional altitude, so the longitude comes first.
      // Both must be usable before either is stored.
      sub[0].valor.Separa_En_Palabras(",", p, -1, false);
      int o = p.Origen();
      if (p.Numero() >= 2) {
        double lon = Datof(p[o].c_str(), false), lat = Datof(p[o + 1].c_str(), false);
        if (std::isfinite(lon) && std::isfinite(lat) && std::fabs(lat) <= 90 &&
            std::fabs(lon) <= 360) {
          posicion.lon = (int32_t)(lon * TPuntoCoord::unidades_por_grado);
          posicion.lat = (int32_t)(lat * TPuntoCoord::unidades_por_grado);
          encontrado |= 6;
        }
      }
      if (p.Numero() >= 3) posicion.altura = (float)Datof(p[o + 2].c_str(), false);
    }
  } else if (n == "extensions") {
    // Its namespace declarations are not elements to keep.
    for (int i = 0; i < sub.Numero(); i++)
      if (sub.Existe(i) && !(sub[i].simple && !sub[i].hijos &&
                             std::strncmp(sub[i].nombre.c_str(), "xmlns", 5) == 0))
        Extension_GPX(sub[i], a, b);
    extensiones = true;
  } else if (std::strncmp(n.c_str(), "xmlns", 5) == 0 && sub.simple && !sub.hijos) {
    // A namespace declaration on the waypoint: the reader keeps the file's declarations.
  } else if (n.strlen() > 0 && n[0] != ':') {
    // Elements without a rule above are kept with the waypoint, and Guarda_GPX writes them back.
    // Names that are empty or begin with a colon are dropped, and so are "urlname" and "type",
    // which match an empty branch.
    Extension_GPX(sub, a, b);
  }
}

void TBaliza::Extension_GPX(TItemXML& item, int a, int b) {
  bool anyadido = false;
  DString simb;
  // Keeping the element may yield a symbol name as well; an empty one leaves the present symbol as
  // it is.
  CreateContenedor()->Anyade_Extension_GPX(item, a, b, anyadido, simb);
  if (simb.strlen() > 0) {
    SetSubString(TXT_SIMBOLO, simb.c_str());
    Reset_Icono();
  }
}

// --- element stream

bool TBaliza::GravaStream(TFicheroStreamElementoGPS& s) {
  TFicheroQRB& f = *s.fichero;
  switch (s.tipo_stream) {
    case STREAM_ELEM_TEXTO:
      // LeeStream reads this form with the same projection 1 and datum 0; the two calls must
      // agree, or the coordinates would shift on a round trip.
      Grava_Linea_WPT(f, 1, 0, true);
      return true;
    case STREAM_ELEM_BLOQUES: {
      // Each version adds fields and removes none, so the tests below grow with the number. Reader
      // and writer must test the same versions in the same order, because the record holds no
      // marks from which a reader could find its place again.
      int v = s.version;
      if (v < 1 || v > kMaxVersionStream) {
        s.error = "Unknown version of the waypoint record";
        return false;
      }
      Pon_LE(f, (uint32_t)posicion.lon, 4);
      Pon_LE(f, (uint32_t)posicion.lat, 4);
      DString nom(Nombre()), desc(Texto(GetSubString(TXT_DESCRIPCION)));
      // Name and description are UTF-8 from version 5 and code page 1252 before that; the reader
      // labels them by the same test.
      nom.ChangeCodepage(v > 4 ? 65001 : 1252);
      desc.ChangeCodepage(v > 4 ? 65001 : 1252);
      Pon_Texto(f, nom);
      Pon_Texto(f, desc);
      Pon_LE(f, (uint32_t)presentacion.Rumbo_Byte(), 1);
      Pon_LE(f, (presentacion.w >> 24) & 0xF, 1);
      if (v >= 2) Pon_LE(f, presentacion.Bit(TModoPresentacion::RADAR_ORIENTADO) ? 1 : 0, 1);
      if (v >= 3) {
        // The signed metres travel as two bytes: -9999 goes out as 0xD8F1, and the reader's cast
        // to int16_t gives -9999 again.
        Pon_LE(f, (uint16_t)Altura_16(posicion.altura), 2);
        Pon_Texto(f, DString(Texto(GetSubString(TXT_SIMBOLO))));
        bool adj = contenedor != nullptr;
        Pon_LE(f, adj ? 1 : 0, 1);
        // The attachments sit in the middle of the record, before the radius and the link. A
        // failure must end the writing here, as later fields would no longer be where the reader
        // looks for them.
        if (adj && !contenedor->GravaStream(s)) {
          if (s.error.strlen() == 0) s.error = "The attachments of the waypoint were not written";
          return false;
        }
      }
      if (v >= 4) Pon_LE(f, radio.w, 2);
      if (v >= 7) Pon_Texto(f, DString(Texto(GetSubString(TXT_LINK))));
      if (v >= 10) {
        Pon_Real(f, &tiempo.segs, 8);
        Pon_Real(f, &posicion.altura, 4);
      }
      return true;
    }
    case STREAM_ELEM_GPX: {
      TItemXML gpx("gpx");
      gpx.AddStr("xmlns", "http://www.topografix.com/GPX/1/1", true);
      gpx.AddStr("creator", "Varnoxis", true);
      gpx.AddStr("version", "1.1", true);
      Guarda_GPX(gpx, "wpt", s.error);
      TGestorXML x;
      return x.Guarda(f, gpx, s.error, s.monitor);
    }
    default:
      return false;
  }
}

bool TBaliza::LeeStream(TFicheroStreamElementoGPS& s) {
  TFicheroQRB& f = *s.fichero;
  switch (s.tipo_stream) {
    case STREAM_ELEM_TEXTO: {
      // Turns true with the first line that yields a waypoint and stays so: the w, t and a lines
      // that follow return false without being errors. An empty line or the end of the file closes
      // the waypoint.
      bool ok = false;
      for (;;) {
        DString l;
        bool mas = f.Lee_Str_Hasta(l, '\n');
        if (l.strlen() > 0 && l[l.strlen() - 1] == '\r') l = l.SubString(0, l.strlen() - 1);
        if (l.strlen() == 0) break;
        if (Lee_Linea_WPT_W_w(l, f, 0, s.error, 1)) ok = true;
        if (!mas) break;
      }
      return ok;
    }
    case STREAM_ELEM_BLOQUES: {
      int v = s.version;
      const char* mal = "Damaged waypoint record";
      if (v < 1 || v > kMaxVersionStream) {
        s.error = "Unknown version of the waypoint record";
        return false;
      }
      uint32_t lon, lat, rumbo, radar, u;
      DString nom, desc, simb, link;
      // The leading fields go into locals first, so damage in this part leaves the waypoint
      // untouched. Later fields are stored as they are read, so a failure further on can leave it
      // partly changed, and the caller must go by the result.
      if (!Lee_LE(f, lon, 4) || !Lee_LE(f, lat, 4) || !Lee_Texto(f, nom) || !Lee_Texto(f, desc) ||
          !Lee_LE(f, rumbo, 1) || !Lee_LE(f, radar, 1)) {
        s.error = mal;
        return false;
      }
      posicion.lon = (int32_t)lon;
      posicion.lat = (int32_t)lat;
      presentacion.Set_Rumbo_Byte((int)rumbo);
      presentacion.w = (presentacion.w & ~(0xFu << 24)) | ((radar & 0xF) << 24);
      if (v >= 2) {
        if (!Lee_LE(f, u, 1)) {
          s.error = mal;
          return false;
        }
        presentacion.Set_Bit(TModoPresentacion::RADAR_ORIENTADO, u != 0);
      }
      if (v >= 3) {
        if (!Lee_LE(f, u, 2) || !Lee_Texto(f, simb)) {
          s.error = mal;
          return false;
        }
        posicion.altura = (float)(int16_t)(uint16_t)u;
        if (!Lee_LE(f, u, 1)) {
          s.error = mal;
          return false;
        }
        if (u) {
          if (!CreateContenedor()->LeeStream(s)) {
            if (s.error.strlen() == 0) s.error = mal;
            return false;
          }
        } else {
          // A record that states no attachments removes those the waypoint had, so that it matches
          // the record. Versions 1 and 2 say nothing about them and leave the container alone.
          DeleteContenedor();
        }
      }
      if (v >= 4) {
        if (!Lee_LE(f, u, 2)) {
          s.error = mal;
          return false;
        }
        radio.w = (uint16_t)u;
      }
      if (v >= 7 && !Lee_Texto(f, link)) {
        s.error = mal;
        return false;
      }
      if (v >= 10) {
        double t;
        float h;
        if (!Lee_Real(f, &t, 8) || !Lee_Real(f, &h, 4)) {
          s.error = mal;
          return false;
        }
        // A damaged time becomes "no time". The exact altitude replaces the whole metres read
        // earlier, 123.45 in place of 123, unless it is not a number; then the whole metres stay.
        tiempo.segs = std::isfinite(t) ? t : 0;
        if (std::isfinite(h)) posicion.altura = h;
      }
      nom.SetCodepage(v > 4 ? 65001 : 1252, -1);
      desc.SetCodepage(v > 4 ? 65001 : 1252, -1);
      // The texts are stored at the end, after the last field was read without error. The link is
      // empty for versions before 7 and the symbol for versions before 3, so loading such a record
      // clears them.
      SetAllSubStrings(nom.c_str(), desc.c_str(), simb.c_str(), "", link.c_str());
      Reset_Icono();
      return true;
    }
    default:
      return false;
  }
}

// --- format plug-ins

bool TBaliza::Grava_PlugIn(TDataPointPlugIn& r, DString& nom, DString& desc, DString& simb) const {
  TPuntoGrados g;
  posicion.A_Grados(g, 0);
  r.lon = g.x;
  r.lat = g.y;
  r.altura = posicion.altura;
  r.altura_baro = 0;
  // The record holds a whole number, so the radius is rounded: 12.6 goes out as 13.
  r.radio = (int32_t)std::lround(radio.AsFloat());
  // The record's three texts are bare pointers to what the waypoint returns here, so they should
  // be used before its texts change. The DString arguments receive the same three texts.
  r.nombre = Nombre();
  r.descripcion = Texto(GetSubString(TXT_DESCRIPCION));
  r.simbolo = Texto(GetSubString(TXT_SIMBOLO));
  nom = r.nombre;
  desc = r.descripcion;
  simb = r.simbolo;
  return true;
}

bool TBaliza::Lee_PlugIn(const TDataPointPlugIn& r, int codepage) {
  TPuntoGrados g(r.lon, r.lat, 0);
  DString error;
  // Position and datum are checked before the waypoint is touched, so a refused point changes
  // nothing.
  if (!std::isfinite(g.x) || !std::isfinite(g.y) || std::fabs(g.y) > 90 ||
      !Transforma_Grados_Datum(g, 0, -1, error))
    return false;
  posicion = g;
  posicion.altura = (float)r.altura;
  // A missing symbol keeps the present one, whereas a missing name or description below is treated
  // as empty and replaces the old text.
  if (r.simbolo) {
    DString s(r.simbolo);
    s.SetCodepage(codepage, -1);
    SetSubString(TXT_SIMBOLO, s.c_str());
    Reset_Icono();
  }
  DString nom(Texto(r.nombre)), desc(Texto(r.descripcion));
  if (IsNavionicsPOI(false)) {
    // For these points the description is XML, not text to show: if it parses, it is kept as an
    // extension, and the visible description is emptied either way. The point also becomes
    // read-only.
    flags |= FLAG_ELEM_SOLO_LECTURA;
    TItemXML raiz;
    TGestorXML x;
    DString e, texto(desc);
    if (x.Lee_Str(texto, raiz, e) && raiz.nombre.strlen() > 0) Extension_GPX(raiz, -1, -1);
    desc = "";
  }
  // The bytes are labelled with the plug-in's code page before the texts are trimmed and stored.
  nom.SetCodepage(codepage, -1);
  desc.SetCodepage(codepage, -1);
  nom.Saca_EspaciosTabs_AntesDespues();
  desc.Saca_EspaciosTabs_AntesDespues();
  SetSubString(TXT_NOMBRE, nom.c_str());
  SetSubString(TXT_DESCRIPCION, desc.c_str());
  radio.Set(Decimal16(r.radio));
  return true;
}
