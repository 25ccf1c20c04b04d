/*
 * Keeps one visit record in memory and stores the records in a text file that mostly grows by
 * appending. Both field calls load the record by name first, so the members describe the name last
 * asked for; a change then stamps the time and writes the record at once. Reading takes UTF-16 or
 * 8-bit text, and writing follows the form the file already has. The name and offset of the last
 * write let repeated edits of one record overwrite its line.
 */
#include "MotorVarno/balizas/geocache_visits.h"

#include <string>
#include <vector>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/tiempo/tiempo.h"
#include "MotorVarno/config/config_gps.h"

TGeocache_Visits geocache_visits;

const char* const TGeocache_Visits::Estados[4] = {"Found it", "Didn't find it", "Unattempted",
                                                   "Needs maintenance"};

namespace {

// Text lines of the file, whether UTF-16 little-endian (with or without its mark) or 8-bit.
bool Lee_Lineas(const TStringNomFitx& fichero, std::vector<DString>& lineas) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfBinario)) return false;
  std::string b;
  int64_t n = f.FileSize64();
  // An empty file skips the read and succeeds with no lines.
  if (n > 0 && !f.LeeTokenBinCreciendo(b, n)) return false;
  f.Cierra();
  size_t i = 0;
  bool utf16 = false;
  if (b.size() >= 2 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xFE) {
    utf16 = true;
    i = 2;
  } else if (b.size() >= 2 && b[0] != 0 && b[1] == 0) {
    // Without a mark, a non-zero byte followed by a zero one decides: "A" stored as 41 00 is
    // UTF-16.
    utf16 = true;
  }
  std::vector<wchar_t> ancha;
  DString estrecha;
  // Blank lines are dropped, so CR LF, which ends a line twice, does not give an extra one.
  auto fin_linea = [&]() {
    DString l;
    if (utf16) {
      ancha.push_back(0);
      l = DString(ancha.data());
      ancha.clear();
    } else {
      l = estrecha;
      estrecha = "";
    }
    l.Saca_EspaciosTabs_AntesDespues();
    if (l.strlen() > 0) lineas.push_back(l);
  };
  if (utf16) {
    for (; i + 1 < b.size(); i += 2) {
      unsigned u = (unsigned char)b[i] | ((unsigned)(unsigned char)b[i + 1] << 8);
      if (u == '\r' || u == '\n') {
        fin_linea();
      } else if (u >= 0xD800 && u < 0xDC00 && i + 3 < b.size()) {
        // A high surrogate without its low half is dropped here, and the unit after it is then
        // read by itself.
        unsigned v = (unsigned char)b[i + 2] | ((unsigned)(unsigned char)b[i + 3] << 8);
        if (v >= 0xDC00 && v < 0xE000) {
          ancha.push_back((wchar_t)(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00)));
          i += 2;
        }
      } else if (u != 0 && !(u >= 0xDC00 && u < 0xE000)) {
        ancha.push_back((wchar_t)u);
      }
    }
  } else {
    for (; i < b.size(); i++) {
      char c = b[i];
      if (c == '\r' || c == '\n')
        fin_linea();
      else if (c != 0)
        estrecha << c;
    }
  }
  // Takes a last line that has no break after it.
  fin_linea();
  return true;
}

// The line as UTF-16 little-endian bytes.
std::string A_UTF16LE(const DString& linea) {
  DUString u(linea.c_str(), linea.strlen(), 0);
  std::string r;
  for (const wchar_t* p = u.c_str(); *p; p++) {
    uint32_t c = (uint32_t)*p;
    // Characters above 0xFFFF become a surrogate pair: U+1F600 leaves 0xF600, so hi is D83D and lo
    // is DE00, written as 3D D8 00 DE.
    if (c >= 0x10000) {
      c -= 0x10000;
      uint16_t hi = (uint16_t)(0xD800 + (c >> 10)), lo = (uint16_t)(0xDC00 + (c & 0x3FF));
      r += (char)(hi & 0xFF);
      r += (char)(hi >> 8);
      r += (char)(lo & 0xFF);
      r += (char)(lo >> 8);
    } else {
      r += (char)(c & 0xFF);
      r += (char)((c >> 8) & 0xFF);
    }
  }
  return r;
}

DString Codifica(const DString& t) {
  DString c(t);
  c.CodificaComasRet();
  return c;
}

}  // namespace

void Descodifica_Campo_Visita(DString& texto) {
  if (texto.strchr('%') < 0) return;
  DString r;
  const char* p = texto.c_str();
  for (; *p; p++) {
    // Both digits must be there before they are compared; a cut code at the end of the text is
    // copied as it stands, and so is a lower-case "%2c".
    if (*p == '%' && p[1] && p[2]) {
      char h = p[1], l = p[2];
      char c = 0;
      if (h == '0' && l == 'D') c = '\r';
      else if (h == '0' && l == 'A') c = '\n';
      else if (h == '2' && l == 'C') c = ',';
      else if (h == '2' && l == '5') c = '%';
      if (c) {
        // Decoded text is not scanned again: "%252C" gives "%2C", not a comma.
        r << c;
        p += 2;
        continue;
      }
    }
    r << *p;
  }
  texto = r;
}

TStringNomFitx TGeocache_Visits::GetFileName() const {
  TStringNomFitx f;
  f.Set_Path_y_Fitx(Config.GetDirWpts(false).c_str(), "geocache_visits.txt");
  return f;
}

void TGeocache_Visits::Vacia() {
  nombre = "";
  fecha = "";
  estado = "";
  notas = "";
}

void TGeocache_Visits::DeleteGlobals() {
  Vacia();
  // With no last name, the next save appends instead of overwriting.
  ultimo_nombre = "";
}

bool TGeocache_Visits::Lee_wpt(const char* n) {
  DString buscado(n ? n : "");
  // A name already held is answered from memory without reading the file; an empty name does not
  // count as held.
  if (nombre.strlen() > 0 && nombre == buscado) return true;
  Vacia();
  // The name stays even when no record is found, so the first change of a new cache can be saved
  // under it.
  nombre = buscado;
  std::vector<DString> lineas;
  if (!Lee_Lineas(GetFileName(), lineas)) return false;
  for (const DString& l : lineas) {
    Vector<DString> partes;
    // A line with fewer than four parts is not a record.
    if (l.Separa_En_Palabras(",", partes, 4) <= 3) continue;
    DString nom = partes[0];
    Descodifica_Campo_Visita(nom);
    if (nom != buscado) continue;
    fecha = partes[1];
    estado = partes[2];
    DString nt = partes[3];
    // The quotes go before decoding, while the text is still as the file has it.
    nt.Saca_Comillas('"');
    Descodifica_Campo_Visita(nt);
    notas = nt;
  }
  return true;
}

void TGeocache_Visits::Guarda_wpt() {
  // A record that was never changed has no date and is not written; Modifica_Campo sets the date
  // just before it calls this.
  if (nombre.strlen() == 0 || fecha.strlen() == 0) return;
  TStringNomFitx fichero = GetFileName();
  TFicheroQRB f;
  // Update mode is tried first because the existing records must stay.
  if (!f.Abre(fichero, mfLectura | mfActualizar | mfBinario) &&
      !f.Abre(fichero, mfEscritura | mfBinario))
    return;
  // Notes can be saved before a status is chosen; the status then becomes the one
  // Retorna_Val_Campo shows by default.
  if (estado.strlen() == 0) estado = Estados[1];
  DString linea;
  linea << Codifica(nombre) << "," << fecha << "," << estado << ",\"" << Codifica(notas) << "\"\r\n";
  int64_t tam = f.FileSize64();
  // The record goes in the file's own form (UTF-16, or the 8-bit text of older files) and on
  // a line of its own: a file cut inside a character or a line is completed first.
  unsigned char inicio[2] = {0xFF, 0xFE};
  if (tam == 0) {
    f.Posicionate64(0);
    f.PonTokenBin(inicio, 2);
    // Counts the new mark, so the first record goes right after it.
    tam = 2;
  } else {
    f.Posicionate64(0);
    f.LeeTokenBin(inicio, tam >= 2 ? 2 : 1);
    // The file has a single byte; 0xFF as the second makes both UTF-16 tests below fail, so it is
    // treated as 8-bit.
    if (tam < 2) inicio[1] = 0xFF;
  }
  const bool utf16 = (inicio[0] == 0xFF && inicio[1] == 0xFE) || (inicio[0] != 0 && inicio[1] == 0);
  std::string bytes = utf16 ? A_UTF16LE(linea) : std::string(linea.c_str(), (size_t)linea.strlen());
  std::string antes;
  if (utf16) {
    // Text after the mark, if any: a break must end it before the record.
    const int64_t texto = (inicio[0] == 0xFF && inicio[1] == 0xFE) ? 2 : 0;
    unsigned char fin[2] = {0, 0};
    // An odd size means half a character at the end: one zero byte completes it. fin stays zero,
    // so a line break follows as well.
    if (tam % 2) {
      antes.push_back('\0');
    } else if (tam > texto) {
      f.Posicionate64(tam - 2);
      f.LeeTokenBin(fin, 2);
    }
    if (tam > texto && !(fin[0] == '\n' && fin[1] == 0)) antes.append("\r\0\n\0", 4);
  } else {
    unsigned char fin = '\n';
    f.Posicionate64(tam - 1);
    f.LeeTokenBin(&fin, 1);
    if (fin != '\n') antes = "\r\n";
  }
  // Overwriting needs the same name as the last write and an offset still inside the file;
  // otherwise the record is appended.
  if (nombre != ultimo_nombre || ultimo_offset <= 0 || ultimo_offset > tam) {
    f.Posicionate64(tam);
    if (!antes.empty()) f.PonTokenBin(antes.data(), (int)antes.size());
    ultimo_nombre = nombre;
    // Points at the record itself, past the completing bytes: a file of 100 bytes that needs the
    // 4-byte break gives 104.
    ultimo_offset = tam + (int64_t)antes.size();
    f.PonTokenBin(bytes.data(), (int)bytes.size());
  } else {
    f.Posicionate64(ultimo_offset);
    f.PonTokenBin(bytes.data(), (int)bytes.size());
    // The new line may be shorter than the old one, whose tail would otherwise remain. The cut
    // takes the record to be the last in the file.
    f.SetEndOfFile();
  }
  f.Cierra();
}

void TGeocache_Visits::Retorna_Val_Campo(const char* n, TEnumCampo campo, TValCampo& v) {
  Lee_wpt(n);
  switch (campo) {
    case CAMPO_GEOCACHE_ESTADO: {
      // An empty or unknown status keeps 1.0, "Didn't find it". A match at 2 gives 2.00001, which
      // the cast below turns back into index 2.
      double valor = 1.0;
      for (int i = 0; i < 4; i++)
        if (estado == Estados[i]) valor = i + 0.00001;
      v.numero = valor;
      v.texto = Estados[(int)valor];
      break;
    }
    case CAMPO_GEOCACHE_FECHA:
      v.texto = fecha;
      break;
    case CAMPO_GEOCACHE_NOTAS:
      v.texto = notas;
      break;
    default:
      break;
  }
}

void TGeocache_Visits::Modifica_Campo(const char* n, TEnumCampo campo, const TValCampo& v) {
  // Loaded first, so changing one field keeps the others.
  Lee_wpt(n);
  if (campo == CAMPO_GEOCACHE_NOTAS) notas = v.texto;
  if (campo == CAMPO_GEOCACHE_ESTADO) estado = v.texto;
  TTempsUTC ahora;
  ahora.Set_Ahora();
  // Stamped whichever field is given.
  fecha = Set_Temps_GPX(ahora);
  Guarda_wpt();
}

void TGeocache_Visits::GetListaStatus(VectorP<TValCampo>& lista) const {
  for (int i = 0; i < 4; i++) lista.Anyade(*new TValCampo(i, Estados[i]));
}
