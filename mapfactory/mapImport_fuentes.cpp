// The sources of a map-factory run: output and temporary folders, the working folders that
// hold one area's vendor files each, configuration copies, newer deliveries, unpacking and
// the joining of each layer's area files into one file in the temporary folder.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MotorVarno/polilineas/shapes_dbf.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "mapfactory/MapImport.h"
#include "mapfactory/mapStats.h"

namespace {

// Null or empty stays empty instead of becoming "/": the name appended next is then relative to
// the current folder, not to the root.
std::string Con_Barra(const char* carpeta) {
  std::string s(carpeta ? carpeta : "");
  for (char& c : s)
    if (c == '\\') c = '/';
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

// The entries of a folder whose names match the pattern (letter case ignored), hidden ones
// left out, in name order: folders or plain files.
std::vector<std::string> Entradas_Fuentes(const std::string& carpeta, const char* patron, bool carpetas) {
  std::vector<std::string> r;
  DIR* d = opendir(carpeta.empty() ? "." : carpeta.c_str());
  if (!d) return r;
  while (struct dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    if (fnmatch(patron, e->d_name, FNM_CASEFOLD) != 0) continue;
    struct stat st;
    const std::string p = carpeta + e->d_name;
    // lstat looks at the entry itself, so a link counts neither as folder nor as file and is left
    // out.
    if (::lstat(p.c_str(), &st) != 0) continue;
    if (carpetas ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) r.push_back(e->d_name);
  }
  closedir(d);
  std::sort(r.begin(), r.end());
  return r;
}

std::vector<std::string> Palabras_Fuentes(const char* lista) {
  std::vector<std::string> r;
  std::string s(lista ? lista : "");
  size_t i = 0;
  // Blanks are trimmed only at the ends of a word: "nw, big road,," gives "nw" and "big road".
  // Each turn moves i past the comma or past the end, which stops the loop.
  while (i <= s.size()) {
    size_t j = s.find(',', i);
    if (j == std::string::npos) j = s.size();
    std::string w = s.substr(i, j - i);
    while (!w.empty() && (w.front() == ' ' || w.front() == '\t')) w.erase(0, 1);
    while (!w.empty() && (w.back() == ' ' || w.back() == '\t')) w.pop_back();
    if (!w.empty()) r.push_back(w);
    i = j + 1;
  }
  return r;
}

bool Existe_Fuente(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// Returns -1 for a file that is missing or cannot be examined, so the shapefile and table joins
// can skip it, while 0 marks an empty file, which they refuse.
int64_t Tamanyo_Fuente(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? (int64_t)st.st_size : -1;
}

void Paso_Fuentes(TMonitorProc* m, const char* texto) {
  if (!m) return;
  m->str_paso = texto;
}

void Proceso_Fuentes(TMonitorProc* m, const char* texto) {
  if (!m) return;
  m->str_proceso = texto;
}

void Crea_Carpeta_O_Falla(const std::string& c, const char* texto) {
  if (Existe_Fuente(c)) return;
  if (::mkdir(c.c_str(), 0777) != 0 && errno != EEXIST) throw texto;
}

// Removes a folder this run made, with what is in it; a link is removed, never followed.
void Borra_Arbol(const std::string& c) {
  if (DIR* d = opendir(c.c_str())) {
    while (struct dirent* e = readdir(d)) {
      if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
      const std::string p = c + "/" + e->d_name;
      struct stat st;
      if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) Borra_Arbol(p);
      else ::unlink(p.c_str());
    }
    closedir(d);
  }
  ::rmdir(c.c_str());
}

// Moves the files of an unpacking folder into the working folder, subfolders kept.
bool Mueve_Arbol(const std::string& de, const std::string& a, TMonitorProc* monitor) {
  // de comes without a closing slash, a with one. The names are collected before the first move,
  // since moving entries while reading the folder could skip or repeat some. On failure the files
  // already moved stay moved.
  DIR* d = opendir(de.c_str());
  if (!d) return false;
  std::vector<std::string> nombres;
  while (struct dirent* e = readdir(d))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) nombres.push_back(e->d_name);
  closedir(d);
  std::sort(nombres.begin(), nombres.end());
  for (const std::string& n : nombres) {
    const std::string p = de + "/" + n, q = a + n;
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) return false;
    if (S_ISDIR(st.st_mode)) {
      struct stat sq;
      // An entry already at the target must be a real folder, which is then merged into; a file or
      // a link there fails. With nothing there, the folder is created.
      if (::lstat(q.c_str(), &sq) == 0 ? !S_ISDIR(sq.st_mode) : ::mkdir(q.c_str(), 0777) != 0) return false;
      if (!Mueve_Arbol(p, q + "/", monitor)) return false;
    } else if (S_ISREG(st.st_mode)) {
      if (!TFitxUtils::Move_File(p.c_str(), q.c_str())) return false;
      if (monitor) monitor->Incre(1);
    } else {
      // Links, pipes and devices in the archive are not moved; they make the whole unpacking fail.
      return false;
    }
  }
  return true;
}

// A file pattern built from the configuration's prefix and word: a plain name, so that it
// can only name files of the folder it is used in.
std::string Patron_Seguro(const char* prefijo, const std::string& palabra) {
  // Prefix "ab_" and word "nw" give "ab_nw.*". The check runs on the joined text, so neither part
  // can bring in a wildcard or a path; the only wildcard is the one added at the end.
  std::string base = std::string(prefijo ? prefijo : "") + palabra;
  if (base.empty() || base.find_first_of("*?[]/\\") != std::string::npos || base == "." || base == "..") {
    DString e("Improper file pattern: ");
    e << base.c_str();
    throw e;
  }
  return base + ".*";
}

uint32_t BE32(const unsigned char* p) { return ((uint32_t)p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
void Pon_BE32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)(v >> 24);
  p[1] = (unsigned char)(v >> 16);
  p[2] = (unsigned char)(v >> 8);
  p[3] = (unsigned char)v;
}
// Builds the value byte by byte, so the result does not depend on the machine's byte order, and
// copies the bits with memcpy because p need not be aligned.
double LE_Double(const unsigned char* p) {
  uint64_t u = 0;
  for (int i = 7; i >= 0; i--) u = (u << 8) | p[i];
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}
void Pon_LE_Double(unsigned char* p, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; i++) p[i] = (unsigned char)(u >> (8 * i));
}
int32_t LE32(const unsigned char* p) { return (int32_t)(p[0] | (p[1] << 8) | (p[2] << 16) | ((uint32_t)p[3] << 24)); }

// The file class's replace keeps an old file as "name.BAK"; a working folder wants none left
// (the joins pick their inputs by name patterns), though one that was there before stays.
struct TSinBakNuevo {
  std::string bak;
  bool habia = false;
  explicit TSinBakNuevo(const std::string& nombre) : bak(nombre + ".BAK") {
    // Must run before the output replaces the old file: afterwards a ".BAK" made by the replace
    // could not be told from an older one.
    struct stat st;
    habia = ::stat(bak.c_str(), &st) == 0;
  }
  // After a replace that worked.
  void Reemplazado() const {
    if (!habia) ::unlink(bak.c_str());
  }
};

// An output written through the file class's safe replace and put in place only when
// complete, so that a failed join leaves nothing a rerun would take for a finished one.
class TSalidaTemporal {
 public:
  explicit TSalidaTemporal(const std::string& n) : bak(n) {
    abierto = f.Abre(TStringNomFitx(n.c_str()), mfEscritura | mfBinario | mfTemporal, nullptr);
  }
  // Covers each exit by exception: unless Cierra has run, the unfinished output is thrown away.
  ~TSalidaTemporal() { Descarta(); }
  TSalidaTemporal(const TSalidaTemporal&) = delete;
  TSalidaTemporal& operator=(const TSalidaTemporal&) = delete;

  bool Abierta() const { return abierto; }
  bool Escribe(const void* datos, size_t n) {
    const char* p = static_cast<const char*>(datos);
    for (size_t hecho = 0; hecho < n;) {
      // PonTokenBin is given an int count, so larger blocks go out in pieces of at most 1 GiB.
      const int k = (int)std::min<size_t>(n - hecho, (size_t)1 << 30);
      if (!abierto || !f.PonTokenBin(p + hecho, k)) return false;
      hecho += (size_t)k;
    }
    return abierto;
  }
  bool Posiciona(int64_t pos) { return abierto && f.Posicionate64(pos); }
  bool Cierra() {
    if (!abierto) return false;
    // Cleared before closing, so the destructor does not close a second time, whether or not this
    // succeeds.
    abierto = false;
    const bool ok = f.CierraEx(true, nullptr);
    if (ok) bak.Reemplazado();
    return ok;
  }
  void Descarta() {
    if (abierto) f.CierraEx(false, nullptr);
    abierto = false;
  }

 private:
  TFicheroQRB f;
  TSinBakNuevo bak;
  bool abierto = false;
};

// Does not return. Unifica_Todos_Archivos compares the beginning of the text, so the wording
// "Headers diferentes en los dbf" must stay the same in both places.
void Falla_Fuentes(const char* texto, const std::string& fichero) {
  DString e(texto);
  e << fichero.c_str();
  throw e;
}

// Copies exactly n bytes from the current position; a source that ends sooner throws. With n zero
// or negative nothing is read. buf must not be empty.
void Copia_Bytes(FILE* de, TSalidaTemporal& a, int64_t n, std::vector<char>& buf, const std::string& nombre) {
  while (n > 0) {
    const size_t k = (size_t)std::min<int64_t>(n, (int64_t)buf.size());
    if (std::fread(buf.data(), 1, k, de) != k || !a.Escribe(buf.data(), k))
      Falla_Fuentes("Error copiando ", nombre);
    n -= (int64_t)k;
  }
}

// Joins shapefile main files record by record: each input's records within its header's
// length, numbered 1..n, the header's box the union of the inputs' boxes, and a matching
// index (".shx") beside the output.
void Une_Shp(const Vector<DString>& entradas, const std::string& salida, TMonitorProc* monitor) {
  // Shapefile and index grow side by side, one index entry per record copied. An exception on the
  // way discards both through their destructors.
  TSalidaTemporal out(salida);
  std::string nshx = salida;
  // The index follows the letter case of an output ending in "SHP"; any other ending gives "shx".
  // The name must end in a three-letter extension.
  nshx = nshx.substr(0, nshx.size() - 3) + (salida.compare(salida.size() - 3, 3, "SHP") == 0 ? "SHX" : "shx");
  TSalidaTemporal shx(nshx);
  if (!out.Abierta() || !shx.Abierta()) throw "Error abriendo fitx_out";
  unsigned char cab[100] = {};
  bool hay_cab = false, hay_caja = false;
  double caja[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // header order: xmin ymin xmax ymax zmin zmax mmin mmax
  int32_t tipo = 0;
  uint32_t numero = 0;
  int64_t pos = 100;  // bytes of the output
  std::vector<unsigned char> reg;
  std::vector<unsigned char> indice;
  // Places the header first; rewritten with the totals at the end.
  if (!out.Escribe(cab, 100) || !shx.Escribe(cab, 100)) throw "Error escribiendo fitx_out";
  for (int i = 0; i < entradas.Numero(); i++) {
    const std::string nombre = entradas[i].c_str();
    const int64_t tam = Tamanyo_Fuente(nombre);
    if (tam < 0) continue;
    if (tam == 0) throw "Error Archivo parece tener tamaño cero...";
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(nombre.c_str(), "rb"), std::fclose);
    if (!f) Falla_Fuentes("Error abriendo ", nombre);
    setvbuf(f.get(), nullptr, _IOFBF, 1 << 20);
    unsigned char h[100];
    if (tam < 100 || std::fread(h, 1, 100, f.get()) != 100 || BE32(h) != 9994) Falla_Fuentes("Error cabecera shp ", nombre);
    // The header gives the length in 16-bit words. With 500 words and a file of 1200 bytes,
    // reading stops at 1000; a length beyond the file is cut to the file's size.
    const int64_t largo = std::min<int64_t>((int64_t)BE32(h + 24) * 2, tam);
    // Comes before the header is kept: an input without records supplies neither type nor header,
    // and if all are like that there is no output.
    if (largo <= 100) continue;  // no records
    const int32_t t = LE32(h + 32);
    // Type 0, the null shape, goes with any other type; two different nonzero types cannot share a
    // file.
    if (t != 0 && tipo != 0 && t != tipo) Falla_Fuentes("Headers diferentes en los shp ", nombre);
    if (!hay_cab) std::memcpy(cab, h, 100);
    hay_cab = true;
    if (t != 0) tipo = t;
    Paso_Fuentes(monitor, TStringNomFitx(nombre.c_str()).nom_fitx_ext().c_str());
    // Stays false when every record is a null shape; such a file's box is left out of the union.
    bool con_forma = false;
    for (int64_t p = 100; p < largo;) {
      unsigned char rh[8];
      if (largo - p < 8 || std::fread(rh, 1, 8, f.get()) != 8) Falla_Fuentes("Registro cortado en ", nombre);
      const int64_t contenido = (int64_t)BE32(rh + 4) * 2;
      // The content must hold at least the 4 bytes of the shape type and end within the file.
      // Tested before the resize, so a damaged length cannot ask for more memory than the file is
      // long.
      if (contenido < 4 || contenido > largo - p - 8) Falla_Fuentes("Registro cortado en ", nombre);
      reg.resize((size_t)contenido);
      if (std::fread(reg.data(), 1, reg.size(), f.get()) != reg.size()) Falla_Fuentes("Registro cortado en ", nombre);
      if (LE32(reg.data()) != 0) con_forma = true;
      // Numbers run on across inputs: after a first file of 3 records, record 1 of the second
      // becomes 4.
      Pon_BE32(rh, ++numero);
      unsigned char ix[8];
      // Index offsets count 16-bit words and point at the record header: the first record, at byte
      // 100, gets 50. The length field is copied unchanged from the record.
      Pon_BE32(ix, (uint32_t)(pos / 2));
      std::memcpy(ix + 4, rh + 4, 4);
      if (!out.Escribe(rh, 8) || !out.Escribe(reg.data(), reg.size()) || !shx.Escribe(ix, 8))
        throw "Error escribiendo fitx_out";
      pos += 8 + contenido;
      // The format stores lengths as signed 32-bit word counts, so the limit is tested on words,
      // after pos has taken in the record just written.
      if (pos / 2 > 0x7FFFFFFF) throw "Error: shapefile too large";
      p += 8 + contenido;
    }
    if (con_forma) {
      double c[8];
      for (int k = 0; k < 8; k++) c[k] = LE_Double(h + 36 + 8 * k);
      if (!hay_caja) {
        std::copy(c, c + 8, caja);
      } else {
        for (int k : {0, 1, 4, 6}) caja[k] = std::min(caja[k], c[k]);
        for (int k : {2, 3, 5, 7}) caja[k] = std::max(caja[k], c[k]);
      }
      hay_caja = true;
    }
    if (monitor && monitor->HayStop()) throw "STOP";
  }
  if (!hay_cab) {
    // Nothing to join: no output.
    out.Descarta();
    shx.Descarta();
    return;
  }
  for (int k = 0; k < 8; k++) Pon_LE_Double(cab + 36 + 8 * k, caja[k]);
  // The header kept may come from a file of type 0, so the type found in any other input is
  // written over it.
  for (int k = 0; k < 4; k++) cab[32 + k] = (unsigned char)((uint32_t)tipo >> (8 * k));
  Pon_BE32(cab + 24, (uint32_t)(pos / 2));
  if (!out.Posiciona(0) || !out.Escribe(cab, 100)) throw "Error escribiendo fitx_out";
  // 50 words of header plus 4 per 8-byte entry: 3 records give 62 words, or 124 bytes. The rest of
  // the header is the same as the shapefile's.
  Pon_BE32(cab + 24, 50 + 4 * numero);
  if (!shx.Posiciona(0) || !shx.Escribe(cab, 100)) throw "Error escribiendo fitx_out";
  if (!out.Cierra() || !shx.Cierra()) throw "Error escribiendo fitx_out";
}

// Joins tables of one header byte by byte: the first table whole, the records of the others.
// One input table of a join; an empty file or an unreadable table stops the join.
std::unique_ptr<TParserDBF> Abre_Dbf_Union(const std::string& nombre, int64_t tam) {
  if (tam == 0) throw "Error Archivo parece tener tamaño cero...";
  std::unique_ptr<TParserDBF> t(new TParserDBF());
  DString err;
  if (!t->Abre(TStringNomFitx(nombre.c_str()), err)) {
    DString e("Error abriendo dbf para unificar ");
    e << nombre.c_str() << " " << err.c_str();
    throw e;
  }
  return t;
}

// The first table written goes in with its header, the others with their records only; the record
// count in that header is corrected at the end. An exception discards the output.
void Une_Dbf(const Vector<DString>& entradas, const std::string& salida, TMonitorProc* monitor) {
  TSalidaTemporal out(salida);
  if (!out.Abierta()) throw "Error abriendo fitx_out";
  std::unique_ptr<TParserDBF> primero;
  int largo_previo = -1;
  int64_t suma = 0, escritos = 0;
  int contados = 0;
  std::vector<char> buf(1 << 20);
  for (int i = 0; i < entradas.Numero(); i++) {
    const std::string nombre = entradas[i].c_str();
    const int64_t tam = Tamanyo_Fuente(nombre);
    if (tam < 0) continue;
    std::unique_ptr<TParserDBF> t = Abre_Dbf_Union(nombre, tam);
    if (primero && !primero->ComparaHeader(*t)) Falla_Fuentes("Headers diferentes en los dbf ", nombre);
    if (largo_previo >= 0 && largo_previo != t->LongitudCabecera()) throw "Error lencab en dbf";
    largo_previo = t->LongitudCabecera();
    contados++;
    const bool ultimo = i == entradas.Numero() - 1;
    // Empty tables are skipped, but the last one goes on: when all are empty, its header still
    // makes an output without records. If records were written before, it adds nothing.
    if (t->Numero() == 0 && !ultimo) {
      if (!primero) primero = std::move(t);
      continue;
    }
    const int64_t datos = tam - t->LongitudCabecera();
    const int64_t registros = (int64_t)t->Numero() * t->LongitudRegistro();
    // One byte past the records is allowed for the end mark. With a header of 161 bytes, 10
    // records of 50 and a file of 712 bytes, 50 bytes are left over and reported as 1 more record.
    // Too few bytes are caught later, when Copia_Bytes runs short.
    if (datos - registros > 1) {
      // Bytes past the counted records: the header is wrong, and joining would drop them.
      const int64_t sobra = datos - registros - 1, largo = t->LongitudRegistro();
      DString e(nombre.c_str());
      e << ": the table header counts " << t->Numero() << " records, but " << (long long)sobra
        << " more bytes follow them";
      if (largo > 0 && sobra >= largo) e << " (" << (long long)(sobra / largo) << " more records)";
      throw e;
    }
    Paso_Fuentes(monitor, TStringNomFitx(nombre.c_str()).nom_fitx_ext().c_str());
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(nombre.c_str(), "rb"), std::fclose);
    if (!f) Falla_Fuentes("Error abriendo ", nombre);
    // While nothing has been written the copy starts at byte 0. With a header of 161 and 500 bytes
    // of records, the first table gives 661 bytes and a second like it 500. The end mark is not
    // copied, as it would land between records.
    const int64_t desde = escritos == 0 ? 0 : t->LongitudCabecera();
    std::fseek(f.get(), (long)desde, SEEK_SET);
    const int64_t n = (t->LongitudCabecera() - desde) + registros;
    Copia_Bytes(f.get(), out, n, buf, nombre);
    escritos += n;
    suma += t->Numero();
    if (!primero) primero = std::move(t);
    if (monitor && monitor->HayStop()) throw "STOP";
  }
  if (escritos == 0) {
    out.Descarta();
    return;
  }
  if (suma > 0x7FFFFFFF) throw "The joined table would hold more than 2,147,483,647 records";
  const unsigned char fin_tabla = 0x1A;
  if (!out.Escribe(&fin_tabla, 1)) throw "Error escribiendo fitx_out";
  unsigned char b[4];
  // A .dbf header keeps the record count in bytes 4 to 7, lowest byte first.
  for (int k = 0; k < 4; k++) b[k] = (unsigned char)((uint64_t)suma >> (8 * k));
  if (!out.Posiciona(4) || !out.Escribe(b, 4)) throw "Error escribiendo fitx_out";
  (void)contados;
  if (!out.Cierra()) throw "Error escribiendo fitx_out";
}

}  // namespace

// ---------------------------------------------------------------- working folders

void TMapImport::Prepara_Lista_Carpetas(const TStringNomFitx& creador, const char* nombreFecha,
                                        const Vector<DString>& src, const Vector<DString>& sro, bool subcarpetas,
                                        bool sinCarpetas) {
  // For "/m/city.txt" and "08Q1" the folders are "/m/output_08Q1/" and "/m/temp_08Q1/city/". mkdir
  // makes one level at a time, so the outer temporary folder comes before the one inside it.
  TStringNomFitx c(creador);
  c.Set_dir_carac_linux();
  std::string base = c.npath().c_str();
  if (!base.empty()) base += "/";
  const std::string fecha = nombreFecha ? nombreFecha : "";
  const std::string salida = base + "output_" + fecha;
  Crea_Carpeta_O_Falla(salida, "Error creando carpeta ");
  carpetaSalida = (salida + "/").c_str();
  const std::string temp = base + "temp_" + fecha;
  Crea_Carpeta_O_Falla(temp, "Error creando carpeta 4");
  const std::string temp2 = temp + "/" + c.nom_fitx_sinext().c_str();
  Crea_Carpeta_O_Falla(temp2, "Error creando carpeta 3");
  carpetaTemp = (temp2 + "/").c_str();
  // With sinCarpetas set, only the folders for output and temporary files are made and carpetas
  // keeps what it had.
  if (sinCarpetas) return;

  carpetas.Vacia();
  // An area folder, or the last folder found inside it when it has any.
  auto Area = [](const std::string& e) {
    // With subfolders "2007" and "2008" the second is taken, being last in name order. e must end
    // in a slash.
    std::vector<std::string> dentro = Entradas_Fuentes(e, "*", true);
    return dentro.empty() ? e : e + dentro.back() + "/";
  };
  for (int i = 0; i < src.Numero(); i++) {
    const std::string s = Con_Barra(src[i].c_str());
    bool alguna = false;
    if (subcarpetas) {
      for (const std::string& e : Entradas_Fuentes(s, "*", true)) {
        carpetas.Anyade(DString(Area(s + e + "/").c_str()));
        alguna = true;
      }
    }
    // The folder itself serves when subfolders are not wanted or there are none.
    if (!alguna) carpetas.Anyade(DString(s.c_str()));
  }
  for (int i = 0; i < sro.Numero(); i++) {
    const std::string t = Con_Barra(sro[i].c_str());
    for (const std::string& g : Entradas_Fuentes(t, "*", true)) {
      // "ax" folders hold auxiliary sets; only the entry's own name is tested, so that a
      // parent folder such as "/home/max" does not hide every area.
      if (strcasestr(g.c_str(), "ax")) continue;
      const std::string p = t + g + "/";
      carpetas.Anyade(DString(Area(p).c_str()));
    }
  }
  // Tested before any joining: Entradas_Fuentes would give an empty list for a missing folder, and
  // its area would be left out silently.
  for (int i = 0; i < carpetas.Numero(); i++) {
    struct stat st;
    if (::stat(carpetas[i].c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      DString e("Error: carpeta no existe: ");
      e << carpetas[i].c_str();
      throw e;
    }
  }
}

bool TMapImport::EsCarpetaAx(const char* carpeta) {
  std::string s(carpeta ? carpeta : "");
  for (char& c : s)
    if (c == '\\') c = '/';
  auto Acaba_Ax = [](const std::string& t) { return t.size() >= 2 && strcasecmp(t.c_str() + t.size() - 2, "ax") == 0; };
  // A closing slash hides the ending, so the text before the last slash is tested too: "/d/ax"
  // passes here, "/d/ax/" below.
  if (Acaba_Ax(s)) return true;
  const size_t b = s.rfind('/');
  return b != std::string::npos && Acaba_Ax(s.substr(0, b));
}

bool TMapImport::Copy_File(const TStringNomFitx& origen, const TStringNomFitx& destino) {
  if (!TFitxUtils::Copy_File(origen.c_str(), destino.c_str(), false)) {
    DString e("Copiando fichero config ");
    e << origen.c_str() << " a " << destino.c_str();
    throw e;
  }
  return true;
}

void TMapImport::CopiaArchivosConfiguracion(const char* carpetaFormats, const char* patrones, TMonitorProc* monitor) {
  const std::string de = Con_Barra(carpetaFormats);
  for (const std::string& p : Palabras_Fuentes(patrones))
    for (const std::string& n : Entradas_Fuentes(de, p.c_str(), false)) {
      Paso_Fuentes(monitor, n.c_str());
      Copy_File(TStringNomFitx((de + n).c_str()), TStringNomFitx((std::string(carpetaTemp.c_str()) + n).c_str()));
    }
  Paso_Fuentes(monitor, "");
}

// ---------------------------------------------------------------- newer deliveries

void TMapImport::UpgradeExternalFiles(const char* de, const char* a, const char* patron) {
  const std::string d = Con_Barra(de), h = Con_Barra(a);
  for (const std::string& n : Entradas_Fuentes(d, patron, false)) {
    const std::string destino = h + n;
    if (Existe_Fuente(destino)) ::unlink(destino.c_str());
    if (!TFitxUtils::Move_File((d + n).c_str(), destino.c_str())) Falla_Fuentes("Error moviendo ", d + n);
    RegistraComun((std::string("Map factory: ") + d + n + " replaces " + destino).c_str());
  }
}

void TMapImport::UpgradeExternalFiles(TMonitorProc* monitor, TMapStats& stats, const Vector<DString>& src,
                                      const Vector<DString>& sro, const Vector<DString>& sra, const char* palabras,
                                      const char* prefijo) {
  TMapStats& nodo = stats.Get("Preprocess", false);
  Proceso_Fuentes(monitor, "Upgrade External Files");
  const std::vector<std::string> w = Palabras_Fuentes(palabras);
  // Additional folder i delivers to source folder i, so the counts must agree; without additional
  // folders nothing is moved.
  if (sra.Numero() > 0 && sra.Numero() != src.Numero()) throw "Improper Additional folders";
  std::vector<std::string> patrones;
  // All patterns are checked before the first file is moved or deleted, so an improper one changes
  // nothing on disk.
  for (const std::string& p : w) patrones.push_back(Patron_Seguro(prefijo, p));
  for (int i = 0; i < sra.Numero(); i++) {
    const std::string de = Con_Barra(sra[i].c_str()), a = Con_Barra(src[i].c_str());
    for (const std::string& p : patrones) {
      UpgradeExternalFiles(de.c_str(), a.c_str(), p.c_str());
      for (const std::string& g : Entradas_Fuentes(de, "*", true))
        UpgradeExternalFiles((de + g).c_str(), (a + g).c_str(), p.c_str());
    }
  }
  // In these folders, and one level below, matching files are deleted, not moved. One that cannot
  // be deleted is passed over without a log entry.
  for (int i = 0; i < sro.Numero(); i++) {
    const std::string t = Con_Barra(sro[i].c_str());
    std::vector<std::string> donde{t};
    for (const std::string& g : Entradas_Fuentes(t, "*", true)) donde.push_back(t + g + "/");
    for (const std::string& p : patrones)
      for (const std::string& c : donde)
        for (const std::string& n : Entradas_Fuentes(c, p.c_str(), false)) {
          if (::unlink((c + n).c_str()) != 0) continue;
          RegistraComun((std::string("Map factory: deleted ") + c + n).c_str());
        }
  }
  Proceso_Fuentes(monitor, "");
  nodo.Stop();
}

// ---------------------------------------------------------------- unpacking

void TMapImport::Descomprime_Archivos_GZ(TMonitorProc* monitor, TMapStats& stats) {
  TMapStats& nodo = stats.Get("Decompress", false);
  Proceso_Fuentes(monitor, "Descomprimiendo GZ");
  // Archives ending in ".tar.gz" go first: they also match "*.gz" and must be gone by then, and
  // what they contain may itself be a ".gz" for the second loop.
  for (int i = 0; i < carpetas.Numero(); i++) {
    const std::string f = Con_Barra(carpetas[i].c_str());
    for (const std::string& n : Entradas_Fuentes(f, "*.tar.gz", false)) {
      const std::string archivo = f + n;
      Paso_Fuentes(monitor, ("Archivo: " + n).c_str());
      if (monitor) {
        monitor->Start(100);
        monitor->Incre(2);
      }
      // A private folder inside the working folder: the archive can write nowhere else, and
      // moving its files out stays on one file system.
      std::string privada = f + ".varno_tar_XXXXXX";
      // mkdtemp writes the final name over the X's, hence the writable buffer. The leading dot
      // keeps the folder out of the lists Entradas_Fuentes makes.
      if (!mkdtemp(&privada[0])) throw "Obteniendo carpeta temporal";
      DString err;
      if (!Desen_TAR_GZ(TStringNomFitx(archivo.c_str()), TStringNomFitx((privada + "/").c_str()), nullptr, &err)) {
        Borra_Arbol(privada);
        if (err.strstr("Error desenzipando archivo") < 0) {
          DString e("Error desenzipando archivo ");
          e << archivo.c_str() << " " << err.c_str();
          throw e;
        }
        throw err;
      }
      if (monitor) monitor->Incre(48);
      // The private folder goes whether the move worked or not. The archive is deleted only after
      // a complete move, so a failed one can be unpacked again.
      const bool ok = Mueve_Arbol(privada, f, monitor);
      Borra_Arbol(privada);
      if (!ok) throw "Moviendo la carpeta temporal";
      ::unlink(archivo.c_str());
    }
    for (const std::string& n : Entradas_Fuentes(f, "*.gz", false)) {
      const std::string gz = f + n;
      const std::string destino = gz.substr(0, gz.size() - 3);
      // "nw.shp.gz" gives "nw.shp". A target already there is kept, and the .gz stays too.
      if (Existe_Fuente(destino)) continue;
      Paso_Fuentes(monitor, ("Archivo: " + n).c_str());
      // Inflated beside the target under a private name, then put in place.
      if (!Desen_GZ(TStringNomFitx(gz.c_str()), TStringNomFitx(destino.c_str()))) {
        DString e("Error desenzipando archivo ");
        e << gz.c_str();
        throw e;
      }
      ::unlink(gz.c_str());
    }
  }
  Paso_Fuentes(monitor, "");
  nodo.Stop();
}

// ---------------------------------------------------------------- joining

void TMapImport::JoinFiles(TMonitorProc* monitor, TMapStats& stats, const char* mapList, const char* mapListAux,
                           const char* prefijo, int formato, const char* elMapa, bool dbfCompatibles) {
  TMapStats& nodo = stats.Get("JoinFiles", false);
  // TeleAtlas networks are simplified as delivered, before they are joined.
  if (flags & TeleAtlas) Simplifica_SHPs_Originales_TA(monitor);
  // The text format uses mapList only. Otherwise the main list is joined from the ordinary folders
  // and mapListAux from the "ax" ones; the main list goes first, so a layer joined from it is not
  // replaced by one of the same name in the other.
  if (formato != 0) {
    Unifica_Todos_Archivos_TXT(mapList, monitor, prefijo, elMapa);
  } else {
    Unifica_Todos_Archivos(mapList, monitor, false, prefijo, dbfCompatibles);
    Unifica_Todos_Archivos(mapListAux, monitor, true, prefijo, dbfCompatibles);
  }
  nodo.Stop();
}

void TMapImport::Unifica_Todos_Archivos(const char* capas, TMonitorProc* monitor, bool ax, const char* prefijo,
                                        bool dbfCompatibles) {
  if (carpetas.Numero() == 0) throw "Error en el script, ncarpetas==0";
  const std::string pre = prefijo ? prefijo : "";
  for (const std::string& capa : Palabras_Fuentes(capas)) {
    // Geometry and table are joined in separate passes over the folders in the same order, which
    // keeps shape n and row n together.
    for (int modo = 0; modo < 2; modo++) {
      const char* ext = modo == 0 ? "shp" : "dbf";
      Vector<DString> entradas;
      for (int i = 0; i < carpetas.Numero(); i++) {
        if (EsCarpetaAx(carpetas[i].c_str()) != ax) continue;
        const std::string f = Con_Barra(carpetas[i].c_str());
        // A layer name may hold folders of its own below the working folder.
        TStringNomFitx n((f + pre + capa + "." + ext).c_str());
        const std::string carpeta = Con_Barra(n.npath().c_str());
        // The name serves as a pattern, so letter case is ignored. Each folder gives one file at
        // most, the first in name order.
        std::vector<std::string> hallados = Entradas_Fuentes(carpeta, n.nom_fitx_ext().c_str(), false);
        if (!hallados.empty()) entradas.Anyade(DString((carpeta + hallados.front()).c_str()));
      }
      if (entradas.Numero() == 0) continue;
      TStringNomFitx salida(carpetaTemp);
      // Prefix and folders are dropped: layer "sub/nw" becomes "nw.shp" in the temporary folder.
      salida << TStringNomFitx(capa.c_str()).nom_fitx_ext().c_str() << "." << ext;
      // A finished output is kept, so a rerun goes on with what is missing; delete the file to
      // have it joined again.
      if (Existe_Fuente(salida.c_str())) continue;
      Paso_Fuentes(monitor, salida.nom_fitx_ext().c_str());
      try {
        Unifica_Archivos(modo, entradas, salida, monitor);
      } catch (DString& e) {
        // Only unequal table headers lead to the join by fields, and only when dbfCompatibles
        // allows it. By then the byte join's output has been discarded by its destructor. Errors
        // thrown as plain text are not caught here.
        if (!dbfCompatibles || e.strncmp("Headers diferentes en los dbf", 29) != 0) throw;
        UnificaArchivosDBF(entradas, salida, monitor);
      }
    }
  }
  Paso_Fuentes(monitor, "");
}

void TMapImport::Unifica_Archivos(int modo, const Vector<DString>& entradas, const TStringNomFitx& salida,
                                  TMonitorProc* monitor) {
  if (modo == 0) Une_Shp(entradas, salida.c_str(), monitor);
  else Une_Dbf(entradas, salida.c_str(), monitor);
}

void TMapImport::UnificaArchivosDBF(const Vector<DString>& entradas, const TStringNomFitx& salida,
                                    TMonitorProc* monitor) {
  // All tables are opened and checked against the first before the output is created, and they
  // stay open until the end.
  std::vector<std::unique_ptr<TParserDBF>> tablas;
  for (int i = 0; i < entradas.Numero(); i++) {
    const std::string nombre = entradas[i].c_str();
    const int64_t tam = Tamanyo_Fuente(nombre);
    if (tam < 0) continue;
    std::unique_ptr<TParserDBF> t = Abre_Dbf_Union(nombre, tam);
    if (!tablas.empty() && !tablas.front()->CompatibleHeader(*t)) Falla_Fuentes("Headers incompatibles en los dbf ", nombre);
    tablas.push_back(std::move(t));
  }
  if (tablas.empty()) return;
  // Written through the file class's replace: a failed join leaves the name as it was.
  const TSinBakNuevo bak(salida.c_str());
  TParserDBF out;
  out.ImportaHeader(*tablas.front());
  DString err;
  if (!out.Crea(salida, err)) throw "Error abriendo dbf_out";
  for (size_t k = 0; k < tablas.size(); k++) {
    TParserDBF& t = *tablas[k];
    // Links the fields of the table about to be copied, so it must be repeated for each one before
    // its records.
    out.VinculaHeaders(t);
    for (int r = 0; r < t.Numero(); r++)
      if (!out.CopiaRegistroVinculado(t, r)) {
        out.Descarta();
        throw "Error escribiendo dbf_out";
      }
    if (monitor && monitor->HayStop()) {
      out.Descarta();
      throw "STOP";
    }
  }
  if (!out.Cierra()) throw "Error escribiendo dbf_out";
  bak.Reemplazado();
}

void TMapImport::Unifica_Todos_Archivos_TXT(const char* capas, TMonitorProc* monitor, const char* prefijo,
                                            const char* elMapa) {
  if (carpetas.Numero() == 0) throw "Error en el script, ncarpetas==0";
  const std::string salida = std::string(carpetaTemp.c_str()) + (elMapa ? elMapa : "");
  if (Existe_Fuente(salida)) return;
  Paso_Fuentes(monitor, elMapa);
  TSalidaTemporal out(salida);
  if (!out.Abierta()) throw "Error abriendo fitx_out";
  bool algo = false;
  std::vector<char> buf(1 << 20);
  const std::string pre = prefijo ? prefijo : "";
  // Files follow each other layer by layer, then folder by folder, then by name, with nothing put
  // between them. "ax" folders are not set apart here.
  for (const std::string& capa : Palabras_Fuentes(capas))
    for (int i = 0; i < carpetas.Numero(); i++) {
      const std::string f = Con_Barra(carpetas[i].c_str());
      // Prefix and word form the whole pattern, extension included, and every match is taken, not
      // just the first.
      for (const std::string& n : Entradas_Fuentes(f, (pre + capa).c_str(), false)) {
        std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen((f + n).c_str(), "rb"), std::fclose);
        if (!in) Falla_Fuentes("Error abriendo ", f + n);
        Copia_Bytes(in.get(), out, Tamanyo_Fuente(f + n), buf, f + n);
        algo = true;
      }
    }
  // Tells no match at all from matches that were empty: the first leaves no output, the second an
  // empty file.
  if (!algo) {
    out.Descarta();
  } else if (!out.Cierra()) {
    throw "Error escribiendo fitx_out";
  }
  Paso_Fuentes(monitor, "");
}
