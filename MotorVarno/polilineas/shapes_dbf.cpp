/*
 * Writes and reads DBF tables: a header with 32-byte field descriptors, then records of fixed
 * length. One part turns the fields of a list of elements into a whole table built in memory, with
 * text widths taken from the values. The parser class handles records as raw bytes: it opens a
 * table or creates one from its field list, links its fields to those of another table by name and
 * copies records across. A table being created must be ended with Cierra, which completes the
 * header and gives the file its name; destroying the parser earlier discards it.
 */
#include "MotorVarno/polilineas/shapes_dbf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <ctime>
#include <string>
#include <algorithm>
#include <strings.h>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

const int kAnchoTextoMax = 254;
const int kAnchoNumero = 20;
const int kDecimales = 6;

bool Es_Texto(TEnumCampo c) {
  switch (Magnitud_Campo(c)) {
    case MAG_TEXTO: case MAG_TEXTO_28: case MAG_TEXTO_29: case MAG_TEXTO_32: case MAG_TEXTO_101: case MAG_DATOS:
      return true;
    default:
      return false;
  }
}

// Column names: "F" and the field number, the same whatever the language, so that a table
// reads back into the same fields.
std::string Nombre_Columna(TEnumCampo c) { return "F" + std::to_string(c); }

// ancho grows with the longest text seen, so records can be laid out only after the values of the
// whole list are in.
struct TColumna {
  TEnumCampo campo;
  std::string nombre;
  bool texto;
  int ancho;
  std::vector<std::string> valores;  // one per element, already formatted
};

void Pon_U16(std::string& b, unsigned v) {
  b += (char)(v & 0xFF);
  b += (char)((v >> 8) & 0xFF);
}

void Pon_U32(std::string& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b += (char)((v >> (8 * i)) & 0xFF);
}

// Cuts a UTF-8 text to n bytes without splitting a character.
std::string Corta_UTF8(const std::string& s, size_t n) {
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back until the first byte
  // left out starts one. For 61 C3 B1 cut to 2 bytes, it moves to 1 and keeps just 61.
  if (s.size() <= n) return s;
  size_t i = n;
  while (i > 0 && ((unsigned char)s[i] & 0xC0) == 0x80) i--;
  return s.substr(0, i);
}

}  // namespace

// Values are gathered first, because the header needs the final widths. The file is opened after
// that, so a stop or an empty field list leaves no file behind.
bool TShapesDBFParser::Crea(const TStringNomFitx& fichero, TCampos& campos, VectorP<TElementoGPS>& elementos,
                            DString& error, TMonitorProc* monitor) {
  std::vector<TColumna> columnas;
  std::vector<std::string> usados;
  for (int i = 0; i < campos.Numero(); i++) {
    if (!campos.Existe(i)) continue;
    TColumna c;
    c.campo = campos[i].campo;
    c.nombre = Nombre_Columna(c.campo);
    // A descriptor has 11 bytes for the name, the last one a terminating zero. A field listed
    // twice gives one column.
    if (c.nombre.size() > 10 || std::find(usados.begin(), usados.end(), c.nombre) != usados.end()) continue;
    usados.push_back(c.nombre);
    c.texto = Es_Texto(c.campo);
    c.ancho = c.texto ? 1 : kAnchoNumero;
    columnas.push_back(c);
  }
  if (columnas.empty() || columnas.size() > 255) {
    error = "Error creating DBF file: no fields";
    return false;
  }
  const int n = elementos.Numero();
  if (monitor) monitor->Start(n);
  for (int e = 0; e < n; e++) {
    // A gap in the list still produces a blank record, which keeps the number of records equal to
    // the count in the header.
    TElementoGPS* el = elementos.Existe(e) ? &elementos[e] : nullptr;
    for (TColumna& c : columnas) {
      TValCampo v;
      TParamsRetValCampo p;
      p.unidades_crudas = true;
      std::string s;
      const bool hay = el && el->Retorna_Val_Campo_Global2(c.campo, v, p);
      if (c.texto) {
        if (hay) {
          DString t(v.texto);
          t.ChangeCodepage(65001);
          s = Corta_UTF8(t.c_str(), kAnchoTextoMax);
          // Line breaks become blanks so that a value stays on one line of text.
          for (char& ch : s)
            if (ch == '\r' || ch == '\n') ch = ' ';
        }
        if ((int)s.size() > c.ancho) c.ancho = (int)s.size();
      } else if (hay && v.texto.strlen() > 0 && std::isfinite(v.numero)) {
        // Numbers without text or not finite do not get here and stay blank, which a reader can
        // tell from 0.
        char b[64];
        std::snprintf(b, sizeof b, "%.*f", kDecimales, v.numero);
        // A number wider than the column is left blank, since cutting digits would change its
        // value.
        if ((int)std::strlen(b) <= kAnchoNumero) s = b;
      }
      c.valores.push_back(s);
    }
    if (monitor && monitor->HayStop()) {
      error = "STOP";
      return false;
    }
  }

  // The 1 is the deletion mark at the start of each record.
  int largo_registro = 1;
  for (const TColumna& c : columnas) largo_registro += c.ancho;
  std::string b;
  const std::time_t ahora = std::time(nullptr);
  std::tm t{};
  gmtime_r(&ahora, &t);
  b += (char)0x03;
  b += (char)(t.tm_year % 256);
  b += (char)(t.tm_mon + 1);
  b += (char)t.tm_mday;
  Pon_U32(b, (uint32_t)n);
  // Descriptors plus the closing 0x0D: 3 columns give 129. With the limits above, 255 columns of
  // 254 bytes make a record of 64771, which still fits in 16 bits.
  Pon_U16(b, 32 + 32 * (unsigned)columnas.size() + 1);
  Pon_U16(b, (unsigned)largo_registro);
  b.append(20, '\0');
  for (const TColumna& c : columnas) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.nombre.data(), c.nombre.size());
    d[11] = c.texto ? 'C' : 'N';
    d[16] = (char)c.ancho;
    d[17] = (char)(c.texto ? 0 : kDecimales);
    b += d;
  }
  b += (char)0x0D;
  for (int e = 0; e < n; e++) {
    b += ' ';
    for (const TColumna& c : columnas) {
      const std::string& v = c.valores[e];
      const std::string relleno(c.ancho - v.size(), ' ');
      // Text is padded on the right and numbers on the left; the width is at least the length of
      // the value, so the padding is not negative.
      b += c.texto ? v + relleno : relleno + v;
    }
  }
  b += (char)0x1A;

  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal, &error)) return false;
  if (!f.PonTokenBin(b.data(), (int)b.size())) {
    f.CierraEx(false);
    error = "Error writing file ";
    error << fichero.c_str();
    return false;
  }
  if (!f.CierraEx(true, &error)) return false;
  // The side file names the encoding of the texts. The table is complete by now, so a failure here
  // does not change the result.
  TStringNomFitx cpg(fichero);
  cpg.Cambia_Ext("cpg");
  TFicheroQRB g;
  if (g.Abre(cpg, mfEscritura | mfBinario | mfTemporal, nullptr)) {
    if (g.PonTokenBin("UTF-8", 5)) g.CierraEx(true);
    else g.CierraEx(false);
  }
  return true;
}

// ------------------------------------------------------------------------ TParserDBF

namespace {

uint32_t Lee_U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24); }
unsigned Lee_U16(const unsigned char* p) { return p[0] | (p[1] << 8); }

void Error_DBF(DString& err, const TStringNomFitx& f, const char* texto) {
  err = "Error DBF ";
  err << f.c_str() << ": " << texto;
}

}  // namespace

// Checks the n header bytes at p against the file size tam and fills c. Returns null when they are
// valid, otherwise the reason; c may then be partly filled.
const char* TParserDBF::Lee_Cabecera(const unsigned char* p, size_t n, int64_t tam, TCabecera& c) {
  c = TCabecera();
  if (n < 32 || tam < 33) return "header cut short";
  c.version = p[0];
  c.registros = Lee_U32(p + 4);
  c.largo_cabecera = (int)Lee_U16(p + 8);
  c.largo_registro = (int)Lee_U16(p + 10);
  if (c.largo_cabecera < 33 || c.largo_cabecera > tam || c.largo_registro < 1) return "bad header or record length";
  // Dividing avoids a product that could overflow: a file of 1000 bytes with a header of 65 and
  // records of 10 holds at most 93.
  if ((int64_t)c.registros > (tam - c.largo_cabecera) / c.largo_registro || c.registros > 0x7FFFFFFF)
    return "more records than the file holds";
  if (n < (size_t)c.largo_cabecera) return "header cut short";
  int desplazamiento = 1;
  // Ends at the 0x0D mark or when no whole descriptor is left within the header.
  for (int o = 32; o + 32 <= c.largo_cabecera && p[o] != 0x0D; o += 32) {
    TCampo campo;
    std::memcpy(campo.nombre, p + o, 11);
    campo.nombre[11] = 0;
    campo.tipo = (char)p[o + 11];
    campo.longitud = p[o + 16];
    campo.decimales = p[o + 17];
    campo.desplazamiento = desplazamiento;
    desplazamiento += campo.longitud;
    c.campos.push_back(campo);
  }
  // Copying fields relies on this: offset plus length stays inside a record of the declared size.
  if (desplazamiento > c.largo_registro) return "fields longer than the record";
  return nullptr;
}

// Reads 32 bytes to learn the header length and then the rest of the header. The sizes and fields
// are taken over once the checks pass; after a failure the table is closed and has no fields.
bool TParserDBF::Abre(const TStringNomFitx& fichero, DString& err, bool escritura) {
  Cierra();
  campos.clear();
  vinculo.clear();
  f = fopen_utf8(fichero.c_str(), escritura ? "r+b" : "rb");
  if (!f) {
    Error_DBF(err, fichero, "file not found");
    return false;
  }
  int64_t tam = 0;
  if (fseeko(f, 0, SEEK_END) == 0) tam = ftello(f);
  std::string cabecera(32, '\0');
  size_t leidos = fseeko(f, 0, SEEK_SET) == 0 ? fread(&cabecera[0], 1, 32, f) : 0;
  const int largo = leidos == 32 ? (int)Lee_U16((const unsigned char*)cabecera.data() + 8) : 0;
  if (largo > 32 && largo <= tam) {
    cabecera.resize((size_t)largo);
    leidos += fread(&cabecera[32], 1, (size_t)largo - 32, f);
  }
  TCabecera c;
  if (const char* fallo = Lee_Cabecera((const unsigned char*)cabecera.data(), leidos, tam, c)) {
    Error_DBF(err, fichero, fallo);
    Cierra();
    return false;
  }
  version = c.version;
  numero = (int)c.registros;
  largo_cabecera = c.largo_cabecera;
  largo_registro = c.largo_registro;
  campos = std::move(c.campos);
  return true;
}

// A table still being created is incomplete, so it is dropped and does not replace a file of that
// name.
TParserDBF::~TParserDBF() {
  if (reemplazo) Descarta();
  else Cierra();
}

// The version and fields must be set beforehand, for example with ImportaHeader. Offsets and
// lengths are computed here, and the record count stays 0 in the header until Cierra.
bool TParserDBF::Crea(const TStringNomFitx& fichero, DString& err) {
  Cierra();
  reemplazo = new TFicheroQRB;
  // The stream belongs to the file object, so f must not be closed with fclose while reemplazo is
  // set.
  if (!reemplazo->Abre(fichero, mfEscritura | mfBinario | mfTemporal, nullptr) || !(f = reemplazo->Flujo_Disco())) {
    Descarta();
    Error_DBF(err, fichero, "cannot be created");
    return false;
  }
  creando = true;
  numero = 0;
  largo_cabecera = 32 + 32 * (int)campos.size() + 1;
  largo_registro = 1;
  for (TCampo& c : campos) {
    c.desplazamiento = largo_registro;
    largo_registro += c.longitud;
  }
  std::string b(32, '\0');
  b[0] = (char)version;
  b[1] = 126;  // a fixed date: the table's bytes depend only on its content
  b[2] = 1;
  b[3] = 1;
  b[8] = (char)(largo_cabecera & 0xFF);
  b[9] = (char)(largo_cabecera >> 8);
  b[10] = (char)(largo_registro & 0xFF);
  b[11] = (char)(largo_registro >> 8);
  for (const TCampo& c : campos) {
    std::string d(32, '\0');
    std::memcpy(&d[0], c.nombre, std::strlen(c.nombre));
    d[11] = c.tipo;
    d[16] = (char)c.longitud;
    d[17] = (char)c.decimales;
    b += d;
  }
  b += (char)0x0D;
  if (largo_cabecera > 0xFFFF || largo_registro > 0xFFFF || fwrite(b.data(), 1, b.size(), f) != b.size()) {
    Error_DBF(err, fichero, "cannot be written");
    Descarta();
    return false;
  }
  return true;
}

bool TParserDBF::Cierra() {
  if (!f && !reemplazo) return true;
  bool ok = f != nullptr;
  // The end mark goes after the last record and then the count into the header. A failure in
  // either makes the close below discard the new table.
  if (f && creando) ok = fseeko(f, 0, SEEK_END) == 0 && fputc(0x1A, f) != EOF && SetNumero(numero);
  creando = false;
  if (reemplazo) {
    // The file object closes its own stream, and renames the table over the name only when
    // everything was written.
    f = nullptr;
    ok = reemplazo->CierraEx(ok, nullptr) && ok;
    delete reemplazo;
    reemplazo = nullptr;
    return ok;
  }
  if (fclose(f) != 0) ok = false;
  f = nullptr;
  return ok;
}

// For a table opened with Abre there is nothing to discard, and it is simply closed.
void TParserDBF::Descarta() {
  if (!reemplazo) {
    Cierra();
    return;
  }
  creando = false;
  f = nullptr;
  reemplazo->CierraEx(false, nullptr);
  delete reemplazo;
  reemplazo = nullptr;
}

// Writes the count at byte 4, lowest byte first. This moves the stream, which is why reads and
// copies seek before they work.
bool TParserDBF::SetNumero(int n) {
  if (!f || n < 0) return false;
  unsigned char b[4] = {(unsigned char)n, (unsigned char)(n >> 8), (unsigned char)(n >> 16), (unsigned char)(n >> 24)};
  if (fseeko(f, 4, SEEK_SET) != 0 || fwrite(b, 1, 4, f) != 4 || fflush(f) != 0) return false;
  numero = n;
  return true;
}

// Takes the layout but not the header length or the number of records, which Crea sets.
void TParserDBF::ImportaHeader(const TParserDBF& otro) {
  version = otro.version;
  campos = otro.campos;
  largo_registro = otro.largo_registro;
}

// Asks for the same fields in the same order with identical names, so the records of both tables
// have the same layout.
bool TParserDBF::ComparaHeader(const TParserDBF& otro) const {
  if (campos.size() != otro.campos.size() || largo_registro != otro.largo_registro) return false;
  for (size_t i = 0; i < campos.size(); i++) {
    const TCampo &a = campos[i], &b = otro.campos[i];
    if (std::strcmp(a.nombre, b.nombre) != 0 || a.tipo != b.tipo || a.longitud != b.longitud ||
        a.decimales != b.decimales)
      return false;
  }
  return true;
}

// Looser than ComparaHeader: order, letter case and decimals do not matter, but the number of
// fields, types and lengths do.
bool TParserDBF::CompatibleHeader(const TParserDBF& otro) const {
  if (campos.size() != otro.campos.size()) return false;
  for (const TCampo& a : campos) {
    bool hallado = false;
    for (const TCampo& b : otro.campos)
      if (strcasecmp(a.nombre, b.nombre) == 0 && a.tipo == b.tipo && a.longitud == b.longitud) hallado = true;
    if (!hallado) return false;
  }
  return true;
}

// vinculo holds, for each field here, the index of the first field of otro with that name, or -1.
// A false result still leaves usable links, and fields without one are copied as blanks.
bool TParserDBF::VinculaHeaders(const TParserDBF& otro) {
  vinculo.assign(campos.size(), -1);
  bool todos = true;
  for (size_t i = 0; i < campos.size(); i++) {
    for (size_t j = 0; j < otro.campos.size() && vinculo[i] < 0; j++)
      if (strcasecmp(campos[i].nombre, otro.campos[j].nombre) == 0) vinculo[i] = (int)j;
    if (vinculo[i] < 0) todos = false;
  }
  return todos;
}

bool TParserDBF::LeeRegistro(int i, std::string& bytes) {
  if (!f || i < 0 || i >= numero) return false;
  bytes.resize((size_t)largo_registro);
  // The offset is computed in 64 bits: 3,000,000 records of 1000 bytes already go beyond 32.
  return fseeko(f, (int64_t)largo_cabecera + (int64_t)i * largo_registro, SEEK_SET) == 0 &&
         fread(&bytes[0], 1, bytes.size(), f) == bytes.size();
}

bool TParserDBF::LeeRegistros(int desde, int n, std::string& bytes) {
  // Written as a subtraction so that desde + n cannot overflow.
  if (!f || desde < 0 || n < 0 || n > numero - desde) return false;
  const size_t antes = bytes.size(), largo = (size_t)n * (size_t)largo_registro;
  bytes.resize(antes + largo);
  if (fseeko(f, (int64_t)largo_cabecera + (int64_t)desde * largo_registro, SEEK_SET) == 0 &&
      fread(&bytes[antes], 1, largo, f) == largo)
    return true;
  // Records are appended to what bytes already held, so a failed read gives it back as it came.
  bytes.resize(antes);
  return false;
}

// Needs a table begun with Crea and links made by VinculaHeaders against this same otro, because
// the indexes in vinculo refer to its fields.
bool TParserDBF::CopiaRegistroVinculado(TParserDBF& otro, int i) {
  if (!f || !creando || vinculo.size() != campos.size()) return false;
  std::string de;
  if (!otro.LeeRegistro(i, de)) return false;
  std::string r((size_t)largo_registro, ' ');
  // The first byte is the deletion mark, so a deleted record stays deleted in the copy.
  r[0] = de[0];
  for (size_t k = 0; k < campos.size(); k++) {
    if (vinculo[k] < 0) continue;
    const TCampo& c = campos[k];
    const TCampo& o = otro.campos[(size_t)vinculo[k]];
    // The shorter length rules: 10 bytes into 6 keep the first 6, and 6 into 10 leave 4 blanks at
    // the end.
    const int n = std::min<int>(c.longitud, o.longitud);
    std::memcpy(&r[(size_t)c.desplazamiento], de.data() + o.desplazamiento, (size_t)n);
  }
  if (fseeko(f, (int64_t)largo_cabecera + (int64_t)numero * largo_registro, SEEK_SET) != 0 ||
      fwrite(r.data(), 1, r.size(), f) != r.size())
    return false;
  // Counted after a complete write, so a record that failed halfway is overwritten by the next
  // one.
  numero++;
  return true;
}
