/*
 * Unpacks zip, gzip and tar archives, packs single-member zips, and compresses memory blocks with
 * zlib. A zip handle has one current entry, shared by all the helpers: a search or a walk moves
 * it, and ExtraeActual then unpacks whatever is current. Zip members, gunzipped files and new
 * archives are written to a temporary file beside the target and renamed at the end, while tar
 * members go straight to their final name. When a whole archive is unpacked, entry names and link
 * types are judged before the entry is written.
 */
#include "ModulosComunes/ficheros/Desenzipador.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <memory>
#include <string>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/lector_tar.h"
#include "ModulosComunes/ficheros/unzip.h"

#include <minizip/zip.h>
#include "ModulosComunes/threads/monitor_procesos.h"

namespace {

// Also the limit of how much of each member Smell_StrInZIP looks at.
const int kTrozoZip = 256000;

// Closes the archive when the scope ends.
class TZipAbierto {
 public:
  // h is null when the archive cannot be opened, so each user tests it before walking the entries.
  explicit TZipAbierto(const char* nombre) : h(unzQRBOpen(nombre)) {}
  ~TZipAbierto() {
    if (h) unzQRBClose(h);
  }
  unzFile h;
};

bool AcabaEnBarra(const DString& d) {
  int n = d.strlen();
  return n > 0 && d.c_str()[n - 1] == '/';
}

mode_t MascaraCreacion() {
  // The mask can only be read by setting it, so it is put back at once.
  mode_t m = umask(0);
  umask(m);
  return m;
}

// A unique temporary file beside destino; fd open for writing, or -1.
int CreaTemporalJunto(const char* destino, DString& tmp) {
  // The temporary file shares the target's folder because rename works only within one file
  // system.
  tmp = destino;
  tmp << ".XXXXXX";
  // mkstemp writes the chosen name over the X's, so tmp holds the real name afterwards.
  int fd = mkstemp(tmp.Get_str());
  // mkstemp creates files readable by their owner only; this gives the mode of an ordinary new
  // file, 0644 with a mask of 022.
  if (fd >= 0) fchmod(fd, 0666 & ~MascaraCreacion());
  return fd;
}

bool EscribeTodo(int fd, const char* p, int n) {
  while (n > 0) {
    // write may take less than it was given, so the rest is offered again. A result of 0 counts as
    // failure, which keeps the loop from running forever.
    ssize_t k = ::write(fd, p, (size_t)n);
    if (k <= 0) return false;
    p += k;
    n -= (int)k;
  }
  return true;
}

void PonFechaZip(const char* nombre, const unz_file_info64& info) {
  struct tm t = {};
  t.tm_sec = (int)info.tmu_date.tm_sec;
  t.tm_min = (int)info.tmu_date.tm_min;
  t.tm_hour = (int)info.tmu_date.tm_hour;
  t.tm_mday = (int)info.tmu_date.tm_mday;
  t.tm_mon = (int)info.tmu_date.tm_mon;
  // minizip gives the full year and months from 0, while struct tm counts years from 1900: 2020
  // becomes 120.
  t.tm_year = (int)info.tmu_date.tm_year - 1900;
  // Zip dates are local time without a daylight-saving mark; -1 lets mktime work it out.
  t.tm_isdst = -1;
  time_t s = mktime(&t);
  // A date that cannot be converted leaves the file with the time of its extraction.
  if (s == (time_t)-1) return;
  struct timeval tv[2] = {{s, 0}, {s, 0}};
  utimes(nombre, tv);
}

// The current member into destino: written under a temporary name, checked against its
// CRC-32 and only then renamed over destino, so a failure never leaves a partial file there.
bool ExtraeActual(unzFile h, const char* destino, const unz_file_info64* fecha) {
  if (unzOpenCurrentFile(h) != UNZ_OK) return false;
  DString tmp;
  int fd = CreaTemporalJunto(destino, tmp);
  if (fd < 0) {
    unzCloseCurrentFile(h);
    return false;
  }
  std::unique_ptr<char[]> buf(new char[kTrozoZip]);
  bool ok = true;
  for (;;) {
    // A positive result is a count of bytes, 0 the end of the member and a negative one an error
    // in the data.
    int n = unzReadCurrentFile(h, buf.get(), kTrozoZip);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!EscribeTodo(fd, buf.get(), n)) {
      ok = false;
      break;
    }
  }
  // minizip checks the CRC-32 when a member read to its end is closed.
  if (unzCloseCurrentFile(h) != UNZ_OK) ok = false;
  // Closing can report a write that failed late, so it must come before the rename and count in
  // ok.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), destino) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The date is set last because it goes by the final name, which exists only after the rename.
  if (fecha) PonFechaZip(destino, *fecha);
  return true;
}

bool LeeInfo(unzFile h, unz_file_info64& info, std::string& nombre) {
  return unzQRBCurrentFileInfo(h, info, nombre);
}

bool MismoNombreSinCaso(const std::string& a, const char* b) {
  // The length test refuses a stored name with a NUL inside, which would otherwise match by its
  // first part alone.
  return std::strlen(a.c_str()) == a.size() && strcasecmp(a.c_str(), b) == 0;
}

// Makes the first entry named nombre (letter case ignored) current. The library's own search
// reads names into a fixed buffer and compares past the end of a long one.
bool BuscaEntrada(unzFile h, const char* nombre) {
  // The search runs in archive order and leaves the match current for the caller to read or
  // extract. An entry whose data cannot be read ends it as not found.
  for (int r = unzGoToFirstFile(h); r == UNZ_OK; r = unzGoToNextFile(h)) {
    unz_file_info64 info;
    std::string n;
    if (!LeeInfo(h, info, n)) return false;
    if (MismoNombreSinCaso(n, nombre)) return true;
  }
  return false;
}

// Unix link entries (made by zip --symlinks) hold the link's target as data.
bool EsEnlace(const unz_file_info64& info) {
  // The high byte says which system made the entry, and 3 is Unix; only then do the upper 16 bits
  // of external_fa hold a Unix file mode.
  if ((info.version >> 8) != 3) return false;
  return ((info.external_fa >> 16) & S_IFMT) == S_IFLNK;
}

// Makes the folders of rel below base ("base/" + rel up to its last "/"), never through a
// link: a folder that is a link would lead the writes outside base.
bool CreaCarpetasBajo(const DString& base, const char* rel, bool incluyeUltima) {
  // base must exist and end in "/". For "a/b/c.txt" this makes a and a/b; c.txt becomes a folder
  // too only with incluyeUltima.
  DString camino(base);
  const char* p = rel;
  for (;;) {
    const char* fin = std::strchr(p, '/');
    if (!fin && !incluyeUltima) return true;
    int n = fin ? (int)(fin - p) : (int)std::strlen(p);
    // Empty parts, from a doubled or final "/", are skipped.
    if (n > 0) {
      camino.Anyade(p, n);
      struct stat st;
      // lstat looks at the link itself, so a link to a folder is not taken for a folder and the
      // call fails.
      if (lstat(camino.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) return false;
      } else if (mkdir(camino.c_str(), 0777) != 0) {
        return false;
      }
      camino << "/";
    }
    if (!fin) return true;
    p = fin + 1;
  }
}

// The parent folders of rel below base are real folders, not links.
bool SinEnlacesBajo(const DString& base, const char* rel) {
  // This makes nothing and is asked just before each file is written, since the folders may have
  // changed after the first pass. The last part is not examined: the rename in ExtraeActual
  // replaces a link of that name instead of following it.
  DString camino(base);
  const char* p = rel;
  for (const char* fin; (fin = std::strchr(p, '/')) != nullptr; p = fin + 1) {
    camino.Anyade(p, (int)(fin - p));
    struct stat st;
    if (lstat(camino.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    camino << "/";
  }
  return true;
}

void TextoMonitor(TMonitorProc* m, int hechos, const char* nombre) {
  DString t;
  // The counters hold bytes and >> 10 turns them into Kb: 2048 shows as 2.
  t.Dsprintf("%d Kb / %d Kb  (%d) %s", (int)m->npasos >> 10, (int)m->pos >> 10, hechos,
             nombre ? nombre : "");
  // The lock covers only the assignment of the text that other threads read; the formatting is
  // done before it.
  TMonitorProcCritSect lock;
  m->str_proceso = t;
}

}  // namespace

bool Es_Extension_Zip(const char* nombre) {
  if (!nombre) return false;
  return Es_Extension_Zip(nombre, std::strlen(nombre));
}

bool Es_Extension_Zip(const char* nombre, size_t n) {
  if (!nombre) return false;
  // The extension of the name's last part, as TStringNomFitx::extension() gives it.
  const char* fin = nombre + n;
  // A separator forgets the dot found so far: "a.zip/b" has no extension, while "a.b/c.kmz" gives
  // "kmz". The text is read up to n, so it needs no terminator.
  const char* punto = nullptr;
  for (const char* p = nombre; p < fin; p++) {
    if (*p == '/' || *p == '\\')
      punto = nullptr;
    else if (*p == '.')
      punto = p;
  }
  // The dot and three letters make 4, so ".zipx" is refused before the comparison.
  if (!punto || fin - punto != 4) return false;
  const char* e = punto + 1;
  return strncasecmp(e, "zip", 3) == 0 || strncasecmp(e, "apk", 3) == 0 ||
         strncasecmp(e, "kmz", 3) == 0;
}

bool NombreEntradaSeguro(const char* nombre, int longitud) {
  // Accepts only relative names that stay below the folder they are joined to. Empty names, a
  // leading "/", any backslash and ".." as a whole part are refused.
  if (!nombre || !*nombre) return false;
  if ((int)std::strlen(nombre) != longitud) return false;  // a NUL inside the stored name
  if (nombre[0] == '/' || std::strchr(nombre, '\\')) return false;
  for (const char* p = nombre;;) {
    const char* fin = std::strchr(p, '/');
    size_t n = fin ? size_t(fin - p) : std::strlen(p);
    // Only a part that is exactly ".." counts: "a/../b" is refused and "a..b" passes.
    if (n == 2 && p[0] == '.' && p[1] == '.') return false;
    if (!fin) break;
    p = fin + 1;
  }
  return true;
}

// ------------------------------------------------------------------------ zlib blocks

void* Enzipa_MEM_MEM(const void* data, int size, int& out_size) {
  // The result comes from malloc and the caller must release it with free. On failure it is null
  // and out_size is 0.
  out_size = 0;
  if (size < 0 || (size > 0 && !data)) return nullptr;
  // Data that does not compress grows a little; a tenth more plus 20 bytes leaves room for it,
  // 1120 bytes for 1000.
  int cap = (int)(size * 1.1 + 20);
  void* out = std::malloc((size_t)cap);
  if (!out) return nullptr;
  uLongf n = (uLongf)cap;
  if (compress2(static_cast<Bytef*>(out), &n, static_cast<const Bytef*>(data), (uLong)size,
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  out_size = (int)n;
  return out;
}

bool Desenzipa_MEM_MEM(const void* data, int size, void* out, int& out_size) {
  // out_size comes in as the room in out and leaves as the bytes written; on failure it keeps its
  // value.
  if (!data || size < 0 || out_size < 0 || (!out && out_size > 0)) return false;
  if (out_size == 0) {
    // zlib decompresses into a scratch byte when given no room and calls that success:
    // only data that really is empty fits.
    Bytef uno;
    uLongf m = 1;
    if (uncompress(&uno, &m, static_cast<const Bytef*>(data), (uLong)size) != Z_OK || m != 0)
      return false;
    return true;
  }
  uLongf n = (uLongf)out_size;
  // Data larger than the room given is a failure, not a cut result.
  if (uncompress(static_cast<Bytef*>(out), &n, static_cast<const Bytef*>(data), (uLong)size) !=
      Z_OK)
    return false;
  out_size = (int)n;
  return true;
}

void* Enzipa_MEM_MEM_Adv(int, const void* data, int size, int& out_size) {
  // The first argument is ignored, here and in the counterpart below, so both pairs of functions
  // read each other's blocks.
  return Enzipa_MEM_MEM(data, size, out_size);
}

bool Desenzipa_MEM_MEM_Adv(int, const void* data, int size, void* out, int& out_size) {
  return Desenzipa_MEM_MEM(data, size, out, out_size);
}

// ------------------------------------------------------------------------ gzip

bool Desen_GZ(const TStringNomFitx& origen, const TStringNomFitx& destino) {
  // zlib reads a file without a gzip header as it stands, so such a file is simply copied.
  gzFile gz = gzopen(origen.c_str(), "rb");
  if (!gz) return false;
  DString tmp;
  int fd = CreaTemporalJunto(destino.c_str(), tmp);
  if (fd < 0) {
    gzclose(gz);
    return false;
  }
  char buf[512];
  bool ok = true;
  for (;;) {
    int n = gzread(gz, buf, sizeof buf);
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!EscribeTodo(fd, buf, n)) {
      ok = false;
      break;
    }
  }
  // A stream cut short reads as an end with an error left behind.
  int errnum = Z_OK;
  // The error must be asked for before gzclose, which frees gz.
  gzerror(gz, &errnum);
  if (errnum != Z_OK) ok = false;
  if (gzclose(gz) != Z_OK) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), destino.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// ------------------------------------------------------------------------ zip archives

bool Smell_StrInFile(const TStringNomFitx& archivo, const char* patron) {
  if (!patron || !*patron) return false;
  TFicheroQRB f;
  if (!f.Abre(archivo, mfLectura | mfBinario, nullptr)) return false;
  int64_t resto = f.FileSize64();
  // patron is not empty here, so the subtraction cannot wrap; a pattern of one byte needs no
  // overlap.
  const size_t solape = std::strlen(patron) - 1;
  std::string bloque;
  while (resto > 0) {
    // Chunks overlap by the pattern's length less one: one across a boundary is found.
    const size_t guardado = std::min(bloque.size(), solape);
    // With a pattern of 5 bytes, the last 4 of the previous block stay in front and the new data
    // is read in after them.
    if (guardado > 0) bloque.erase(0, bloque.size() - guardado);
    else bloque.clear();
    const int n = (int)std::min<int64_t>(resto, 65536);
    bloque.resize(guardado + (size_t)n);
    // A read that fails answers the same as a pattern not found.
    if (!f.LeeTokenBin(&bloque[guardado], n)) return false;
    if (bloque.find(patron) != std::string::npos) return true;
    resto -= n;
  }
  return false;
}

bool Smell_StrInZIP(const TStringNomFitx& archivo, const char* extension, const char* patron) {
  if (!patron || !*patron) return false;
  TZipAbierto z(archivo.c_str());
  if (!z.h) return false;
  size_t lp = std::strlen(patron);
  std::unique_ptr<char[]> buf(new char[kTrozoZip]);
  for (int r = unzGoToFirstFile(z.h); r == UNZ_OK; r = unzGoToNextFile(z.h)) {
    unz_file_info64 info;
    std::string nombre;
    if (!LeeInfo(z.h, info, nombre)) return false;
    // A CRC of 0 is what folders and empty members carry, and they have nothing to search.
    if (info.crc == 0) continue;
    if (extension && !TStringNomFitx(nombre.c_str()).es_extension(extension)) continue;
    // A member that cannot be opened, for instance with an unsupported method, is passed over and
    // the search goes on.
    if (unzOpenCurrentFile(z.h) != UNZ_OK) continue;
    int total = 0;
    // A read may return less than asked, so the buffer is filled in turns up to its size; a
    // pattern beyond the first 256000 bytes of a member is not found.
    while (total < kTrozoZip) {
      int n = unzReadCurrentFile(z.h, buf.get() + total, (unsigned)(kTrozoZip - total));
      if (n <= 0) break;
      total += n;
    }
    unzCloseCurrentFile(z.h);
    // memmem takes lengths, so NUL bytes in the member do not end the search.
    if (memmem(buf.get(), (size_t)total, patron, lp)) return true;
  }
  return false;
}

bool GetListaZipZ(const TStringNomFitx& archivo, Vector<DString>& nombres) {
  TZipAbierto z(archivo.c_str());
  if (!z.h) return false;
  int r = unzGoToFirstFile(z.h);
  if (r != UNZ_OK) return false;
  for (; r == UNZ_OK; r = unzGoToNextFile(z.h)) {
    unz_file_info64 info;
    std::string nombre;
    if (!LeeInfo(z.h, info, nombre)) return false;
    // Names are added to whatever the vector holds, and those read before a failure stay in it.
    nombres.Anyade(DString(nombre.c_str()));
  }
  // The walk also stops on a damaged entry; only the end-of-list code means that the list is
  // complete.
  return r == UNZ_END_OF_LIST_OF_FILE;
}

bool Desenzipa(const TStringNomFitx& archivo, TStringNomFitx& miembro, TStringNomFitx& destino,
               bool primero_si_falta) {
  TZipAbierto z(archivo.c_str());
  if (!z.h) return false;
  DString m(miembro);
  // Zip entries use "/" between folders, so a name given with backslashes is converted before the
  // search.
  m.Sustituye('\\', '/');
  bool hallado = BuscaEntrada(z.h, m.c_str());
  if (!hallado) {
    DString minus(m);
    minus.A_Minusculas();
    hallado = BuscaEntrada(z.h, minus.c_str());
  }
  if (!hallado) {
    // With primero_si_falta a missing name falls back to the first entry, which this call makes
    // current.
    if (!primero_si_falta || unzGoToFirstFile(z.h) != UNZ_OK) return false;
  }
  unz_file_info64 info;
  std::string nombre;
  // A link entry holds only the path of its target, so it is refused instead of being written out
  // as a file.
  if (!LeeInfo(z.h, info, nombre) || EsEnlace(info)) return false;
  // The output path is entirely the caller's, and the file keeps the time of extraction because no
  // date is passed.
  return ExtraeActual(z.h, destino.c_str(), nullptr);
}

bool Desen_ZIP_Monitor(const TStringNomFitx& archivo, TStringNomFitx& carpeta, DString& error,
                       TMonitorProc* monitor) {
  TZipAbierto z(archivo.c_str());
  if (!z.h) {
    error = DString("Cannot open ") + archivo;
    return false;
  }
  DString base(carpeta);
  // An empty folder name means the current directory.
  if (base.strlen() == 0) base = "./";
  // Without a final separator the names would land beside the folder, not in it.
  if (!AcabaEnBarra(base)) base << "/";
  // CancelZip itself does nothing: cancelling works through the stop flag, read after each entry
  // in the second pass.
  if (monitor && monitor->VersionFuncCancel()) {
    monitor->npasos = 0;
    monitor->pos = 0;
    monitor->datos_cancel = nullptr;
    monitor->func_cancel = CancelZip;
  }
  struct stat st;
  if (stat(base.c_str(), &st) != 0 && !TFitxUtils::Crea_Carpeta(base.c_str())) {
    error = DString("Cannot create folder ") + base;
    return false;
  }

  bool ok = true;
  DString rechazados;
  // Folders first, so that the files of every entry find their folder made.
  for (int r = unzGoToFirstFile(z.h); r == UNZ_OK; r = unzGoToNextFile(z.h)) {
    unz_file_info64 info;
    std::string n;
    if (!LeeInfo(z.h, info, n)) {
      error = DString("Damaged archive ") + archivo;
      return false;
    }
    const char* nombre = n.c_str();
    // Refused entries are passed over here without a word; the second pass collects their names.
    if (!NombreEntradaSeguro(nombre, (int)info.size_filename) || EsEnlace(info)) continue;
    size_t l = std::strlen(nombre);
    // A name ending in "/" is a folder itself, so its last part is made too: "docs/" and
    // "docs/a.txt" both make docs.
    if (!CreaCarpetasBajo(base, nombre, l > 0 && nombre[l - 1] == '/')) {
      // A folder of the entry that cannot be made, or a link standing where it would go.
      error = DString("Error extracting ") + nombre;
      return false;
    }
  }

  int hechos = 0;
  int64_t previo = 0;
  std::string ultimo;
  for (int r = unzGoToFirstFile(z.h); r == UNZ_OK; r = unzGoToNextFile(z.h)) {
    unz_file_info64 info;
    std::string n;
    if (!LeeInfo(z.h, info, n)) {
      error = DString("Damaged archive ") + archivo;
      ok = false;
      break;
    }
    const char* nombre = n.c_str();
    // The size of an entry is added when the next one begins, so pos counts finished entries: for
    // sizes 100 and 50 it is 0, then 100, and 150 after the loop.
    if (monitor) monitor->pos += (int)previo;
    previo = (int64_t)info.uncompressed_size;
    ultimo = n;
    // A refused entry does not stop the rest: the others are still extracted, but the result is
    // false.
    if (!NombreEntradaSeguro(nombre, (int)info.size_filename) || EsEnlace(info)) {
      // Refused: nothing is written for it, and the answer tells the caller.
      if (rechazados.strlen() > 0) rechazados << ", ";
      rechazados << (nombre[0] ? nombre : "\"\"");  // an empty name is refused too
      ok = false;
      continue;
    }
    size_t l = std::strlen(nombre);
    DString destino(base);
    destino << nombre;
    if (l > 0 && nombre[l - 1] == '/') {
      if (CreaCarpetasBajo(base, nombre, true)) hechos++;
    } else {
      // The first file that fails ends the extraction, and the files written before it stay.
      if (!SinEnlacesBajo(base, nombre) || !ExtraeActual(z.h, destino.c_str(), &info)) {
        error = DString("Error extracting ") + nombre;
        return false;
      }
      hechos++;
    }
    if (monitor) {
      monitor->npasos = (int)monitor->pos;
      TextoMonitor(monitor, hechos, TStringNomFitx(nombre).nom_fitx_ext().c_str());
      // The flag is looked at between entries, so the one in progress is finished before the stop.
      if (monitor->stop) {
        error = "Operation canceled";
        monitor->func_cancel = nullptr;
        return false;
      }
    }
  }
  if (monitor) {
    monitor->pos += (int)previo;
    monitor->npasos = (int)monitor->pos;
    TextoMonitor(monitor, hechos, TStringNomFitx(ultimo.c_str()).nom_fitx_ext().c_str());
    monitor->func_cancel = nullptr;
  }
  if (rechazados.strlen() > 0) error = DString("Entries outside the folder not extracted: ") + rechazados;
  return ok;
}

namespace {

void Error_Tar(DString* error, const TStringNomFitx& archivo, const char* entrada) {
  // Callers may pass no error text; without entrada the message names only the archive.
  if (!error) return;
  *error = "Error desenzipando archivo ";
  *error << archivo.c_str();
  if (entrada) *error << ": " << entrada;
}

std::string Sin_Punto_Barra(const char* n) {
  // Tar names often begin with "./". "././a" becomes "a", and "./" alone becomes empty, which
  // Desen_TAR accepts only for a folder entry.
  std::string s(n ? n : "");
  while (s.compare(0, 2, "./") == 0) s.erase(0, 2);
  return s;
}

// Whether an extended header renames the entry it precedes (path or linkpath records).
bool Pax_Renombra(const TStringNomFitx& archivo, const TMiembroTar& m) {
  // A header too large to look through counts as renaming, and so does one that cannot be read: in
  // doubt the archive is refused.
  if (m.tamanyo > (1 << 20)) return true;
  FILE* f = fopen_utf8(archivo.c_str(), "rb");
  if (!f) return true;
  std::string b((size_t)m.tamanyo, '\0');
  const bool leido = fseeko(f, m.inicio, SEEK_SET) == 0 && fread(&b[0], 1, b.size(), f) == b.size();
  fclose(f);
  // A record is a length, a space, then key=value, as in "16 path=a/b.txt"; the space in the
  // pattern keeps longer keys that end in "path" from matching.
  return !leido || b.find(" path=") != std::string::npos || b.find(" linkpath=") != std::string::npos;
}

// The folders of a member below base (base exists); a part that is not a real folder refuses.
bool Carpetas_Miembro(const std::string& base, const std::string& nombre) {
  // Each prefix up to a "/" is made in turn: "a/b/c" makes a, then a/b. base must end in "/".
  for (size_t barra = nombre.find('/'); barra != std::string::npos; barra = nombre.find('/', barra + 1)) {
    const std::string c = base + nombre.substr(0, barra);
    struct stat st;
    // As with zip folders, lstat sees a link as a link, and the member is refused.
    if (::lstat(c.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
    } else if (::mkdir(c.c_str(), 0777) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool Desen_TAR(const TStringNomFitx& origen, const TStringNomFitx& carpeta, TMonitorProc* monitor, DString* error) {
  TLectorTar lector;
  DString e;
  if (!lector.Abre(origen, e)) {
    Error_Tar(error, origen, e.c_str());
    return false;
  }
  // Every entry is judged before anything is written.
  for (const TMiembroTar& m : lector.Otros()) {
    const std::string n = Sin_Punto_Barra(m.nombre.c_str());
    // Folder entries are accepted but not made; a folder appears only when a file inside it is
    // written.
    const bool carpeta_ok = m.tipo == '5' && (n.empty() || NombreEntradaSeguro(n.c_str(), (int)n.size()));
    const bool cabecera_ok = (m.tipo == 'g') || (m.tipo == 'x' && !Pax_Renombra(origen, m));
    // Links, devices and other special entries refuse the whole archive, before any file is
    // touched.
    if (!carpeta_ok && !cabecera_ok) {
      Error_Tar(error, origen, m.nombre.c_str());
      return false;
    }
  }
  for (int i = 0; i < lector.Numero(); i++) {
    const std::string n = Sin_Punto_Barra(lector.Miembro(i).nombre.c_str());
    // The name check comes first and refuses empty names, so back() has a character to read.
    if (!NombreEntradaSeguro(n.c_str(), (int)n.size()) || n.back() == '/') {
      Error_Tar(error, origen, lector.Miembro(i).nombre.c_str());
      return false;
    }
  }
  std::string base = carpeta.c_str();
  if (base.empty()) base = ".";
  if (base.back() != '/') base += '/';
  FILE* in = fopen_utf8(origen.c_str(), "rb");
  if (!in) {
    Error_Tar(error, origen, nullptr);
    return false;
  }
  // Progress counts members, not bytes.
  if (monitor) monitor->Start(lector.Numero());
  std::unique_ptr<char[]> buf(new char[1 << 16]);
  bool ok = true;
  for (int i = 0; ok && i < lector.Numero(); i++) {
    const TMiembroTar& m = lector.Miembro(i);
    const std::string n = Sin_Punto_Barra(m.nombre.c_str());
    const std::string destino = base + n;
    if (!Carpetas_Miembro(base, n)) {
      Error_Tar(error, origen, m.nombre.c_str());
      ok = false;
      break;
    }
    // O_NOFOLLOW makes the open fail if a link stands at the final name; an ordinary file there is
    // emptied and written over.
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 || fseeko(in, m.inicio, SEEK_SET) != 0) {
      if (fd >= 0) ::close(fd);
      Error_Tar(error, origen, m.nombre.c_str());
      ok = false;
      break;
    }
    for (int64_t quedan = m.tamanyo; ok && quedan > 0;) {
      const size_t pide = (size_t)std::min<int64_t>(quedan, 1 << 16);
      // A short read means the archive ends before the member does, so the member counts as
      // failed.
      if (fread(buf.get(), 1, pide, in) != pide || !EscribeTodo(fd, buf.get(), (int)pide)) ok = false;
      quedan -= (int64_t)pide;
    }
    if (::close(fd) != 0) ok = false;
    if (!ok) Error_Tar(error, origen, m.nombre.c_str());
    if (monitor) {
      monitor->Incre(1);
      // A stop is noticed after a whole member; a cancel then takes the place of any earlier error
      // text.
      if (monitor->HayStop()) {
        if (error) *error = "Operation canceled";
        ok = false;
      }
    }
  }
  fclose(in);
  return ok;
}

bool Desen_TAR_GZ(const TStringNomFitx& origen, const TStringNomFitx& carpeta, TMonitorProc* monitor,
                  DString* error) {
  TStringNomFitx dir;
  // The folder made here holds only the intermediate tar, and both are removed at the end whatever
  // the result.
  if (!dir.SetTempPath()) {
    if (error) *error = "Obteniendo carpeta temporal";
    return false;
  }
  TStringNomFitx tar(dir);
  tar << "a.tar";
  // The tar is unpacked to disk first because Desen_TAR jumps to each member by its offset.
  bool ok = Desen_GZ(origen, tar);
  if (!ok) Error_Tar(error, origen, nullptr);
  else ok = Desen_TAR(tar, carpeta, monitor, error);
  ::unlink(tar.c_str());
  ::rmdir(dir.c_str());
  // The messages name the temporary tar, which the user never saw, so the name of the original
  // archive is put in its place.
  if (!ok && error) error->Sustituye(tar.c_str(), origen.c_str(), false);
  return ok;
}
bool Enzipa(const TStringNomFitx& archivo, const TStringNomFitx& miembro,
            const TStringNomFitx& fichero) {
  // The member name must pass the same test as in extraction, so Desen_ZIP_Monitor will not refuse
  // the archive for it. The archive gets this one member and replaces any file of that name.
  if (!NombreEntradaSeguro(miembro.c_str(), miembro.strlen())) return false;
  FILE* entrada = std::fopen(fichero.c_str(), "rb");
  if (!entrada) return false;
  DString tmp;
  // Only the unique name is wanted: the descriptor is closed and minizip opens the file again by
  // name.
  int fd = CreaTemporalJunto(archivo.c_str(), tmp);
  if (fd < 0) {
    std::fclose(entrada);
    return false;
  }
  ::close(fd);
  bool ok = false;
  zipFile z = zipOpen64(tmp.c_str(), APPEND_STATUS_CREATE);
  if (z) {
    zip_fileinfo info = {};
    // The member is dated now, not with the date of the source file.
    const time_t ahora = std::time(nullptr);
    struct tm t;
    if (localtime_r(&ahora, &t)) {
      info.tmz_date.tm_sec = (uInt)t.tm_sec;
      info.tmz_date.tm_min = (uInt)t.tm_min;
      info.tmz_date.tm_hour = (uInt)t.tm_hour;
      info.tmz_date.tm_mday = (uInt)t.tm_mday;
      info.tmz_date.tm_mon = (uInt)t.tm_mon;
      info.tmz_date.tm_year = (uInt)(t.tm_year + 1900);
    }
    struct stat st;
    // Zip64 records only where the size needs them: plain readers take the rest.
    const int zip64 = fstat(fileno(entrada), &st) == 0 && st.st_size >= 0xFFFFFFFFLL ? 1 : 0;
    if (zipOpenNewFileInZip64(z, miembro.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, zip64) == ZIP_OK) {
      ok = true;
      std::unique_ptr<char[]> buf(new char[65536]);
      size_t n;
      while (ok && (n = std::fread(buf.get(), 1, 65536, entrada)) > 0)
        ok = zipWriteInFileInZip(z, buf.get(), (unsigned)n) == ZIP_OK;
      // fread returns 0 both at the end and on an error; ferror tells them apart.
      if (std::ferror(entrada)) ok = false;
      if (zipCloseFileInZip(z) != ZIP_OK) ok = false;
    }
    // zipClose writes the central directory, without which the archive cannot be read, so its
    // result decides too.
    if (zipClose(z, nullptr) != ZIP_OK) ok = false;
  }
  std::fclose(entrada);
  if (ok) ok = std::rename(tmp.c_str(), archivo.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool Enzipa(const TStringNomFitx&, const TStringNomFitx&) { return false; }
bool Enzipa(const TStringNomFitx&, Vector<DString>&) { return false; }
bool Verifica_ZLIB() { return true; }
void CancelZip(void*) {}

// ------------------------------------------------------------------------ temporary member

TZiperReaderT::TZiperReaderT(const TStringNomFitx& nombre, bool anyadir_zip, bool nombre_miembro,
                             const char* carpeta) {
  TStringNomFitx archivo;
  TStringNomFitx miembro;
  // Two forms are understood. "maps.zip!dir/a.txt" names archive and member apart; without "!" the
  // folder part is the archive and the last part the member, so "maps.zip/a.txt" also works.
  int b = nombre.strchr('!');
  if (b > 0) {
    archivo = nombre.Mid(0, b);
    DString resto = nombre.Mid(b + 1, nombre.strlen() - b - 1);
    while (resto[0] == '/') resto.SkipFirsts(1);
    miembro = resto;
  } else {
    archivo = nombre.npath();
    // With anyadir_zip, "maps/a.txt" looks in maps.zip.
    if (anyadir_zip && archivo.extension().strlen() == 0) archivo << ".zip";
    miembro = nombre.nom_fitx_ext();
    struct stat st;
    // An ordinary path, whose folder is not an existing zip file, ends here with nothing
    // extracted.
    if (!archivo.es_extension("zip") || stat(archivo.c_str(), &st) != 0) return;
  }
  nombre_zip = archivo.nom_fitx_ext();

  DString dir;
  if (carpeta && *carpeta) {
    dir = carpeta;
  } else {
    TStringNomFitx t("x");
    t.Set_Path_Temp();
    dir = t.npath();
  }
  if (dir.strlen() > 0 && !AcabaEnBarra(dir)) dir << "/";
  if (nombre_miembro) {
    // With nombre_miembro the file takes the member's own name, so a file of that name already in
    // the folder is replaced.
    temporal = dir;
    temporal << miembro.nom_fitx_ext();
  } else {
    // A unique name: two readers of members with the same extension must not share a file.
    DString ext = miembro.extension();
    DString plantilla(dir);
    plantilla << "temp.XXXXXX";
    int sufijo = 0;
    if (ext.strlen() > 0) {
      plantilla << "." << ext;
      // mkstemps must be told how many characters follow the X's, dot included: 4 for ".txt". The
      // extension is kept so that the file can still be recognised by it.
      sufijo = ext.strlen() + 1;
    }
    int fd = mkstemps(plantilla.Get_str(), sufijo);
    if (fd < 0) return;
    ::close(fd);
    temporal = plantilla;
  }
  // The extraction renames its own temporary file over the one reserved above.
  extraido = Desenzipa(archivo, miembro, temporal, false);
  if (extraido) {
    mostrado = archivo;
    mostrado << "/" << miembro;
  } else if (!nombre_miembro) {
    ::unlink(temporal.c_str());
  }
}

TZiperReaderT::~TZiperReaderT() {
  // Only a file that was really extracted is removed, and only while borrar is set.
  if (extraido && borrar) ::unlink(temporal.c_str());
}
