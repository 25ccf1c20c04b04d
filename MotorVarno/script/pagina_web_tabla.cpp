/*
 * Builds an HTML page with one table in memory and writes it to disk in a single step. The
 * constructor puts the page head into the text buffer, column titles collect in a list, and the
 * first row turns that list into the header row with its percent widths. Later rows and image
 * cells append to the same buffer, with a column counter and an open-row flag tracking the current
 * row. Image cells reuse or create a picture file first and then go through the ordinary cell
 * path. Saving adds the closing tags to a copy of the buffer.
 */
#include "MotorVarno/script/pagina_web_tabla.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"

namespace {
// The page is saved in binary mode, so line ends reach the file exactly as spelled here.
const char* const kFinLinea = "\r\n";

DString Error_Escritura(const TStringNomFitx& fichero) {
  DString t = Texto_Idioma("DirizAVE", 51);
  // An empty translation falls back to the English text. A translation without "%s" still names
  // the file, since the name is then appended after a space.
  std::string s = t.strlen() ? t.c_str() : "The file %s cannot be written";
  const size_t p = s.find("%s");
  if (p != std::string::npos)
    s.replace(p, 2, fichero.c_str() ? fichero.c_str() : "");
  else
    s += std::string(" ") + (fichero.c_str() ? fichero.c_str() : "");
  return DString(s.c_str());
}

// A name for a bitmap that carries no file of its own: its pixels decide, so equal icons
// share one picture and different ones never overwrite each other.
DString Nombre_Por_Pixeles(const TDibIGyMask& bmp) {
  // Each byte is xored in and the result multiplied, wrapping at 64 bits, so the order of the
  // bytes matters as well as their values.
  uint64_t h = 1469598103934665603ull;
  const uint8_t* p = bmp.dib.GetBits();
  // A bitmap without pixel memory hashes zero bytes, and its name then depends on its size alone.
  const int64_t n = p ? bmp.dib.BitsSize() : 0;
  for (int64_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
  // The size is mixed in because two bitmaps of different shape can hold identical bytes. The
  // width goes to the high 32 bits and the height to the low ones: 16 by 32 xors in
  // 0x0000001000000020.
  h ^= (uint64_t)(uint32_t)bmp.Width() << 32 | (uint32_t)bmp.AHeight();
  char t[40];
  std::snprintf(t, sizeof t, "icon_%016llx.png", (unsigned long long)h);
  return DString(t);
}

// Copies a file (a disk file, an archive member or a container entry) byte for byte.
bool Copia_Por_Fichero(const TStringNomFitx& de, const TStringNomFitx& a) {
  TFicheroQRB f;
  if (!f.Abre(de, mfLectura | mfBinario)) return false;
  const int64_t n = f.FileSize64();
  std::string datos;
  // The whole source is read before the destination is opened, so an unreadable source never
  // creates or touches the destination.
  const bool leido = n >= 0 && f.LeeTokenBinCreciendo(datos, n);
  f.Cierra();
  if (!leido) return false;
  TFicheroQRB g;
  if (!g.Abre(a, mfEscritura | mfBinario | mfTemporal | mfSinBOM)) return false;
  const bool escrito = g.PonTokenBin(datos.data(), (int)datos.size());
  // CierraEx comes first in the condition so that the file is closed after a failed write too, and
  // it is told how the write went.
  return g.CierraEx(escrito) && escrito;
}
}  // namespace

DString TPaginaWEBTabla::Escapa_HTML(const char* s) {
  DString r;
  // A null text gives an empty result, as does an empty one.
  for (; s && *s; s++) {
    switch (*s) {
      case '&': r << "&amp;"; break;
      case '<': r << "&lt;"; break;
      case '>': r << "&gt;"; break;
      case '"': r << "&quot;"; break;
      case '\'': r << "&#39;"; break;
      default: r += *s;
    }
  }
  return r;
}

DString TPaginaWEBTabla::Codifica_URL(const char* s) {
  static const char kHex[] = "0123456789ABCDEF";
  DString r;
  for (; s && *s; s++) {
    // The unsigned type keeps bytes above 127 positive; with a signed char the shift below could
    // give a negative index into kHex.
    const unsigned char c = (unsigned char)*s;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("-._~/", c)) {
      r += (char)c;
    } else {
      // Works byte by byte: a space becomes %20 and a two-byte UTF-8 letter such as C3 A9 becomes
      // %C3%A9.
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 15];
    }
  }
  return r;
}

TPaginaWEBTabla::TPaginaWEBTabla(const char* titulo, const TStringNomFitx& f, bool temp)
    : fichero(f), temporal(temp) {
  texto << "<html>" << kFinLinea << "<head>" << kFinLinea << "<meta name=\"GENERATOR\" content=\"Varnoxis\">"
        << kFinLinea << "<title>" << Escapa_HTML(titulo) << "</title>" << kFinLinea << "</head>" << kFinLinea
        << "<body>" << kFinLinea;
}

void TPaginaWEBTabla::Anyade_Header(const char* titulo, int peso) {
  // Once the header row is written the widths are fixed, so a late column is ignored.
  if (header_escrito) return;
  THeaderTabla* h = new THeaderTabla;
  h->titulo = titulo ? titulo : "";
  h->peso = peso;
  headers.Anyade(*h);
}

void TPaginaWEBTabla::Celda(const char* contenido, int col) {
  // Widths exist only after Escribe_Header has computed them, so that method must run before any
  // cell is written.
  const int ancho = headers.Existe(col) ? headers[col].ancho : 0;
  char t[64];
  std::snprintf(t, sizeof t, "   <td width=\"%d%%\">&nbsp;", ancho);
  texto << t << (contenido ? contenido : "") << "</td>" << kFinLinea;
}

void TPaginaWEBTabla::Escribe_Header() {
  if (header_escrito) return;
  header_escrito = true;
  int suma = 0;
  for (int i = 0; i < headers.Numero(); i++) suma += headers[i].peso > 0 ? headers[i].peso : 0;
  // Without columns, or with no positive weight, the sum would be zero and the division below
  // would fail. Otherwise weights 1, 2, 1 sum to 4 and give 25, 50 and 25 percent; weights 1, 1, 1
  // give 33 each, as fractions are dropped.
  if (suma < 1) suma = 1;
  for (int i = 0; i < headers.Numero(); i++)
    headers[i].ancho = (int)((int64_t)(headers[i].peso > 0 ? headers[i].peso : 0) * 100 / suma);
  texto << "<table border=\"1\" cellspacing=\"1\" width=\"100%\" id=\"AutoNumber1\">" << kFinLinea << "<tr>"
        << kFinLinea;
  for (int i = 0; i < headers.Numero(); i++) Celda(Escapa_HTML(headers[i].titulo.c_str()).c_str(), i);
  texto << "</tr>" << kFinLinea;
}

void TPaginaWEBTabla::Abre_Fila() {
  Escribe_Header();
  if (!fila_abierta) {
    texto << "<tr>" << kFinLinea;
    fila_abierta = true;
  }
}

void TPaginaWEBTabla::Anyade_Item_Tabla(const DString& contenido) {
  // The column counter stays at zero in a table without columns, so Abre_Fila relies on
  // fila_abierta to avoid opening a row twice.
  if (columna == 0) Abre_Fila();
  if (columna >= headers.Numero()) return;  // a row holds one cell per column
  Celda(contenido.c_str(), columna);
  columna++;
}

void TPaginaWEBTabla::Fin_Linea() {
  if (fila_abierta) texto << "</tr>" << kFinLinea;
  fila_abierta = false;
  columna = 0;
}

void TPaginaWEBTabla::Anyade_Linea_Tabla(const DString& fila) {
  // Writes its row complete and leaves fila_abierta and columna alone, so a row begun cell by cell
  // must be ended with Fin_Linea first.
  Escribe_Header();
  texto << "<tr>" << kFinLinea;
  const char* p = fila.c_str() ? fila.c_str() : "";
  bool quedan = true;
  for (int c = 0; c < headers.Numero(); c++) {
    std::string campo;
    if (quedan) {
      // Rows always get one cell per column: with three columns "a\tb" gives a, b and an empty
      // cell, "a\t\tc" keeps the empty middle field, and fields past the last column are dropped.
      const char* tab = std::strchr(p, '\t');
      campo.assign(p, tab ? (size_t)(tab - p) : std::strlen(p));
      if (tab)
        p = tab + 1;
      else
        quedan = false;
    }
    Celda(campo.c_str(), c);
  }
  texto << "</tr>" << kFinLinea;
}

bool TPaginaWEBTabla::Prepara_Carpeta_Imagenes() {
  if (carpeta_imagenes.strlen()) return true;
  TStringNomFitx c;
  c.Set_Path_y_Fitx(fichero.npath().c_str(), "images");
  carpeta_imagenes = c;
  return TFitxUtils::Verifica_Existencia_Carpeta(carpeta_imagenes.c_str()) ||
         TFitxUtils::Crea_Carpeta(carpeta_imagenes.c_str());
}

void TPaginaWEBTabla::Celda_Imagen(const DString& src, int alto, int ancho) {
  DString t;
  t << "<img src=\"" << Codifica_URL(src.c_str()) << "\" height=\"" << alto << "\"  width=\"" << ancho
    << "\" border=\"0\" >";
  Anyade_Item_Tabla(t);
}

void TPaginaWEBTabla::Anyade_Imagen_Tabla(const TStringNomFitx& imagen, int alto, int ancho) {
  if (!temporal) Prepara_Carpeta_Imagenes();
  const bool en_disco = TFitxUtils::Verifica_Existencia_Archivo(imagen.c_str());
  const bool es_miembro = imagen.MainFile() != imagen;
  // A plain file on disk is linked where it lies, without a copy.
  if (!temporal && en_disco && !es_miembro) {
    Celda_Imagen(imagen, alto, ancho);
    return;
  }
  // An archive member (or any picture in temporary mode) gets a plain copy of its own.
  DString nombre;
  // The archive's name goes in front, so members of the same name from two archives get different
  // copies.
  nombre << imagen.MainFile().nom_fitx_ext() << "_" << imagen.nom_fitx_ext();
  TStringNomFitx destino;
  DString src;
  if (temporal) {
    destino = GestorArchivosTemporales.Nuevo(nombre.c_str());
    src = destino.nom_fitx_ext();
  } else {
    destino.Set_Path_y_Fitx(carpeta_imagenes.c_str(), nombre.c_str());
    src << "images/" << nombre;
  }
  // In the permanent images folder a copy already present is reused; temporary names are always
  // filled anew.
  const bool copiado = destino.strlen() && ((!temporal && TFitxUtils::Verifica_Existencia_Archivo(destino.c_str())) ||
                                            Copia_Por_Fichero(imagen, destino));
  // If no copy could be made, the cell still appears and points at the original name.
  Celda_Imagen(copiado ? src : DString(imagen), alto, ancho);
}

bool TPaginaWEBTabla::Anyade_Imagen_Tabla(const TDibIGyMask& bmp, DString& error) {
  DString nombre;
  if (bmp.nom_fitx.strlen()) {
    TStringNomFitx carpeta(bmp.nom_fitx.npath());
    nombre << carpeta.nom_fitx_sinext() << "_" << bmp.nom_fitx.nom_fitx_sinext() << ".png";
  } else {
    nombre = Nombre_Por_Pixeles(bmp);
  }
  TStringNomFitx destino;
  DString src;
  if (temporal) {
    destino = GestorArchivosTemporales.Nuevo(nombre.c_str());
    src = destino.nom_fitx_ext();
  } else {
    if (!Prepara_Carpeta_Imagenes()) {
      error = Error_Escritura(carpeta_imagenes);
      return false;
    }
    destino.Set_Path_y_Fitx(carpeta_imagenes.c_str(), nombre.c_str());
    src << "images/" << nombre;
  }
  if (!destino.strlen()) {
    error = Error_Escritura(TStringNomFitx(nombre));
    return false;
  }
  // A picture already in the images folder under this name is reused without being written again.
  const bool existe = !temporal && TFitxUtils::Verifica_Existencia_Archivo(destino.c_str());
  if (!existe && !const_cast<TDibIGyMask&>(bmp).Save_BMP(destino.c_str(), TColorIG(0xFFFFFF), error)) return false;
  const int h = bmp.AHeight(), w = bmp.Width() < 0 ? -bmp.Width() : bmp.Width();
  Celda_Imagen(src, h, w);
  return true;
}

bool TPaginaWEBTabla::Guarda(DString& error) {
  // Working on a copy leaves the page text open, so rows can still be added and the page saved
  // again.
  DString final(texto);
  if (fila_abierta) final << "</tr>" << kFinLinea;
  if (header_escrito) final << "</table>" << kFinLinea;
  final << "</body>" << kFinLinea << "</html>" << kFinLinea;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal | mfSinBOM)) {
    error = Error_Escritura(fichero);
    return false;
  }
  const bool escrito = f.PonTokenBin(final.c_str(), (int)final.strlen());
  // The file is closed whether or not the write succeeded, and either failure is reported with the
  // page's name.
  if (!f.CierraEx(escrito) || !escrito) {
    error = Error_Escritura(fichero);
    return false;
  }
  return true;
}
