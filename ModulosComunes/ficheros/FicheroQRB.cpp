#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/temporales_pendientes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <exception>
#include <memory>

#include "ModulosComunes/ficheros/lector_tar.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "ModulosComunes/threads/monitor_procesos.h"

// The archive backend and the container manager register themselves when the program
// starts; these references keep both linked into every program that opens files.
extern int FicheroQRB_zip_Enlazado;
extern int MultipleFiles_Enlazado;
__attribute__((used)) static int* const g_enlaces_backends[] = {&FicheroQRB_zip_Enlazado,
                                                                 &MultipleFiles_Enlazado};

// ---------------------------------------------------------------------------------------------
// Disk helpers: the file class sits below the file utilities, so it keeps its own few calls.

namespace {

bool ExisteFichero(const char* nombre) {
  struct stat st;
  return ::stat(nombre, &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FicheroSoloLectura(const char* nombre) {
  struct stat st;
  if (::stat(nombre, &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Copies src to dst; a partial copy is removed.
bool CopiaFichero(const char* src, const char* dst) {
  FILE* in = fopen_utf8(src, "rb");
  if (!in) return false;
  FILE* out = fopen_utf8(dst, "wb");
  if (!out) {
    fclose(in);
    return false;
  }
  bool ok = true;
  std::unique_ptr<char[]> buf(new char[65536]);
  for (;;) {
    size_t n = fread(buf.get(), 1, 65536, in);
    if (n > 0 && fwrite(buf.get(), 1, n, out) != n) {
      ok = false;
      break;
    }
    if (n < 65536) {
      if (ferror(in)) ok = false;
      break;
    }
  }
  fclose(in);
  if (fflush(out) != 0) ok = false;
  if (fclose(out) != 0) ok = false;
  if (!ok) ::unlink(dst);
  return ok;
}

// The old file as "name.BAK" for a safe replace: a hard link costs no room on a full
// disk and keeps the old bytes once the new file is renamed over the name; filesystems
// without links get a copy.
// enlazado tells whether the ".BAK" shares the name's bytes until the rename.
bool GuardaBakDeReemplazo(const char* nombre, const char* bak, bool& enlazado) {
  ::unlink(bak);
  enlazado = ::link(nombre, bak) == 0;
  return enlazado || CopiaFichero(nombre, bak);
}

DString g_formato_no_encontrado("Error: %s File not found");
DString g_formato_escritura("Error writing %s file.");

TFicheroQRB_ZipHook* g_zip = nullptr;
TVirtualFatMultipleFiles* g_multiple = nullptr;

void PonError(DString* err, const char* texto) {
  if (err) *err = texto;
}

// Progress reporting of block operations. The position and total are set directly: a
// stop asked before the operation began must not be cleared.
namespace MonitorQRB {
void Start(TMonitorProc* m, int total) {
  m->npasos = total;
  m->pos = 0;
}
// False when the operation should stop.
bool Avanza(TMonitorProc* m, int n) { return m->Incre(n); }
void TextoKb(TMonitorProc* m, int64_t hecho, int64_t total) {
  DString t;
  if (total > 1)
    t.Dsprintf("%d Kb / %d Kb ", (int)(hecho >> 10), (int)(total >> 10));
  else
    t.Dsprintf("%d Kb ", (int)(hecho >> 10));
  TMonitorProcCritSect lock;
  m->str_paso = t;
}
}  // namespace MonitorQRB

}  // namespace

FILE* fopen_utf8(const char* nombre, const char* modo) { return ::fopen(nombre, modo); }

void Set_Zip_Backend(TFicheroQRB_ZipHook* hook) { g_zip = hook; }
TFicheroQRB_ZipHook* Get_Zip_Backend() { return g_zip; }
void Set_MultipleFiles_Manager(TVirtualFatMultipleFiles* manager) { g_multiple = manager; }
TVirtualFatMultipleFiles* Get_MultipleFiles_Manager() { return g_multiple; }

// ---------------------------------------------------------------------------------------------
// Disk backend

TFicheroQRB_stdio::~TFicheroQRB_stdio() {
  if (fp) fclose(fp);
}

const char* TFicheroQRB_stdio::Calcula_str_stdio(int modo, char* buf) {
  int rwa = modo & (mfLectura | mfEscritura | mfAnyadir);
  char* p = buf;
  switch (rwa) {
    case mfLectura: *p++ = 'r'; break;
    case mfEscritura: *p++ = 'w'; break;
    case mfAnyadir: *p++ = 'a'; break;
    default: throw "Error en TFicheroQRB::Abre";
  }
  if (modo & mfActualizar) *p++ = '+';
  *p++ = 'b';
  *p = 0;
  return buf;
}

bool TFicheroQRB_stdio::Abre(const TStringNomFitx& nombre, int& modo, DString* err) {
  char m[8];
  Calcula_str_stdio(modo, m);
  fallo = false;
  solo_lectura = (modo & (mfLectura | mfEscritura | mfAnyadir | mfActualizar)) == mfLectura;
  fp = fopen_utf8(nombre.c_str(), m);
  if (!fp) {
    PonError(err, "Error Opening File.");
    return false;
  }
  return true;
}

bool TFicheroQRB_stdio::Cierra(DString* err) {
  if (!fp) return true;
  bool ok = !fallo;
  if (fflush(fp) != 0) ok = false;
  if (sincroniza && ok && ::fsync(fileno(fp)) != 0) ok = false;
  if (fclose(fp) != 0) ok = false;
  fp = nullptr;
  fallo = false;
  return ok;
}

bool TFicheroQRB_stdio::LeeBytes(void* buffer, int n) {
  if (!fp || n < 0) return false;
  return fread(buffer, 1, (size_t)n, fp) == (size_t)n;
}

bool TFicheroQRB_stdio::GuardaBytes(const void* bytes, int n) {
  if (!fp || n < 0) return false;
  // A file object is used by one thread at a time: the stream's own lock, taken for every
  // small token a text writer puts, is only cost.
  if (fwrite_unlocked(bytes, 1, (size_t)n, fp) == (size_t)n) return true;
  fallo = true;
  return false;
}

bool TFicheroQRB_stdio::Posicionate64(int64_t pos) {
  return fp && fseeko(fp, (off_t)pos, SEEK_SET) == 0;
}

bool TFicheroQRB_stdio::eof() { return !fp || feof(fp); }

int64_t TFicheroQRB_stdio::PosActual64() { return fp ? (int64_t)ftello(fp) : 0; }

int64_t TFicheroQRB_stdio::FileSize64() {
  if (!fp) return 0;
  // Read only: asked of the file, the stream's buffer stays (a seek to the end and back would
  // throw it away, and readers ask before every block).
  struct stat st;
  if (solo_lectura && fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode)) return (int64_t)st.st_size;
  off_t p = ftello(fp);
  if (fseeko(fp, 0, SEEK_END) != 0) return 0;
  off_t t = ftello(fp);
  fseeko(fp, p, SEEK_SET);
  return (int64_t)t;
}

bool TFicheroQRB_stdio::Flush() {
  if (!fp) return false;
  if (fflush(fp) == 0) return true;
  fallo = true;
  return false;
}

void TFicheroQRB_stdio::SetEndOfFile() {
  if (!fp) return;
  fflush(fp);
  if (ftruncate(fileno(fp), ftello(fp)) != 0) fallo = true;
}

// ---------------------------------------------------------------------------------------------
// Object, opening and closing

TFicheroQRB::TFicheroQRB() : Separadores(" \t\n") {}

TFicheroQRB::TFicheroQRB(const TStringNomFitx& n, int modo) : Separadores(" \t\n") {
  if (!Abre(n, modo, nullptr)) throw "Error al abrir archivo";
}

TFicheroQRB::~TFicheroQRB() {
  // Destroyed while an exception unwinds: the writer did not finish, so a file written under
  // a temporary name is discarded and the name keeps its old content.
  CierraEx(std::uncaught_exceptions() == 0, nullptr);
  delete[] key;
}

bool TFicheroQRB::Abierto() const { return backend && backend->Abierto(); }

namespace {
// The container part of a member name ("pack.zip/x.png") is a folder on disk.
bool EsCarpetaContenedora(const TStringNomFitx& nombre) {
  struct stat st;
  TStringNomFitx cont = nombre.MainFile();
  return cont.strlen() > 0 && ::stat(cont.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool TFicheroQRB::Abre(const TStringNomFitx& n, int modo, DString* err) {
  nombre = n;
  EntradaOfuscada = false;
  if (backend) {
    if (err) *err << " file already oppened.";
    return false;
  }
  EsDuplicado = false;
  Modo = modo;
  UltimoCaracter = 0;
  // A new file has its own mark and no characters pushed back from the last one.
  CodepageFitx = -1;
  Devueltos = "";
  NumDevueltos = 0;
  fallo_escritura = false;
  finEntrada = false;

  // The backend's name: the file's own unless a container or a temporary name makes another
  // (no copy of the name on a plain open).
  TStringNomFitx nomPropio;
  const TStringNomFitx* nb = &nombre;
  DString entrada;
  bool hayEntrada = false;
  TVirtualFatMultipleFiles* man = g_multiple;
  if (man && (Modo & mfLectura) && !(Modo & (mfEscritura | mfAnyadir))) {
    TStringNomFitx cont = nombre.MainFile();
    if (man->Smell(cont)) {
      entrada = nombre.SubFile();
      nomPropio = cont;
      nb = &nomPropio;
      Modo |= mfEntradaMultiple;
      bool failed = false;
      if (man->OpenCachedFile(cont, entrada, this, failed, EntradaOfuscada, err)) {
        Posicionate64(0);
        if ((Modo & mfTexto) && (Modo & mfLectura) && !Lee_BOM()) CodepageFitx = 1;
        NumLineas = 0;
        return true;
      }
      if (failed) return false;
      hayEntrada = true;
    }
  }

  InicioEntrada = TamanyoEntrada = 0;
  std::unique_ptr<TFicheroQRB_Base> nuevo;
  // A folder named like an archive (unpacked icon packs) holds plain files. A plain read
  // tries the archive first and asks the disk about a folder only when that fails.
  const bool lee_zip = (Modo & mfLectura) && g_zip && g_zip->Smell(*nb);
  const bool zip_primero = lee_zip && !(Modo & (mfEscritura | mfAnyadir | mfTemporal));
  if (zip_primero) {
    std::unique_ptr<TFicheroQRB_Base> z(g_zip->NuevoBackend());
    DString err_zip;
    if (z->Abre(*nb, Modo, err ? &err_zip : nullptr)) {
      nuevo = std::move(z);
    } else if (!EsCarpetaContenedora(*nb)) {
      if (err && err_zip.strlen() > 0) *err = err_zip;
      return false;
    }
  } else if (lee_zip && !EsCarpetaContenedora(*nb)) {
    nuevo.reset(g_zip->NuevoBackend());
  }
  // Voice packs: members of a tar archive on disk ("pack.tar/member").
  if (!nuevo && (Modo & mfLectura) && !(Modo & (mfEscritura | mfAnyadir)) && TFicheroQRB_tar::Smell(*nb))
    nuevo.reset(new TFicheroQRB_tar);
  const bool backend_abierto = nuevo != nullptr && zip_primero;
  if (!nuevo) nuevo.reset(new TFicheroQRB_stdio);

  if ((Modo & (mfEscritura | mfTemporal)) && ExisteFichero(nb->c_str()) &&
      FicheroSoloLectura(nb->c_str())) {
    ComposeStringError(err, true, nombre.c_str(), "Error, file is ReadOnly.");
    return false;
  }
  if ((Modo & mfEscritura) && !(Modo & mfTemporal)) {
    if (Modo & mfBakExt) Crea_Bak(*nb, false);
    if (Modo & mfBak) Crea_Bak(*nb, true);
  }
  TFicheroQRB_stdio* const disco = dynamic_cast<TFicheroQRB_stdio*>(nuevo.get());
  const bool en_disco = disco != nullptr;
  if (Modo & mfTemporal) {
    if (nb != &nomPropio) {
      nomPropio = nombre;
      nb = &nomPropio;
    }
    nomPropio << ".$$$";
    if (disco) disco->SetSincroniza(true);
    // Noted before it exists, so that no kill leaves it unnoted.
    if (en_disco) Anota_Temporal(nb->c_str());
  }
  if (!backend_abierto && !nuevo->Abre(*nb, Modo, err)) {
    if ((Modo & mfTemporal) && en_disco) Olvida_Temporal(nb->c_str());
    return false;
  }
  backend = nuevo.release();
  // Only the disk backend's stream holds the file's own bytes (an archive's stream does not).
  if (disco) fpDirecto = disco->GetFilePointer();
  // Only an open temporary file may later be renamed over the name.
  temporal = (Modo & mfTemporal) != 0;

  if (hayEntrada) {
    Posicionate64(0);
    int guardado = Modo;
    Modo = 1041;
    InicioEntrada = TamanyoEntrada = 0;
    bool ok = man->Lee_Posiciones(this, nombre, entrada, InicioEntrada, TamanyoEntrada,
                                  EntradaOfuscada, err);
    Modo = guardado;
    if (!ok) {
      CierraEx(true, nullptr);
      return false;
    }
    Posicionate64(0);
  }

  if ((Modo & mfLectura) && (Modo & mfCache) && !(Modo & mfActualizar)) SetCache(true);

  if (Modo & mfTexto) {
    if (Modo & mfActualizar) {
      if (FileSize() == 0)
        Modo = (Modo & ~(mfLectura | mfAnyadir)) | mfEscritura;
      else
        Modo = (Modo & ~(mfEscritura | mfAnyadir)) | mfLectura;
    }
    if (Modo & mfLectura) {
      if (!Lee_BOM()) CodepageFitx = 1;
    } else if ((Modo & mfEscritura) && !(Modo & mfSinBOM)) {
      Guarda_BOM(DUString::default_codepage);
    }
  }
  if ((Modo & mfLectura) && (Modo & mfVersion)) *this >> Version;
  NumLineas = 0;
  return true;
}

bool TFicheroQRB::CierraEx(bool commit, DString* err) {
  LiberaCache();
  fpDirecto = nullptr;
  if (EsDuplicado) {
    EsDuplicado = false;
    backend = nullptr;
    if (g_multiple) g_multiple->CloseDuplicate(nombre);
    return true;
  }
  bool ok = true;
  if (backend) {
    ok = backend->Cierra(err);
    delete backend;
    backend = nullptr;
  }
  if (!temporal) return ok;

  temporal = false;
  DString tmp(nombre);
  tmp << ".$$$";
  // Whatever happens below, the temporary file is renamed or removed: its note goes.
  struct Olvida {
    const DString& t;
    ~Olvida() { Olvida_Temporal(t.c_str()); }
  } olvida{tmp};
  if (!ExisteFichero(tmp.c_str())) {
    PonError(err, "Error TFicheroQRB close 1");
    return false;
  }
  if (!commit) {
    ::unlink(tmp.c_str());
    return true;
  }
  // A write, the flush or the close failed: the new file is incomplete, so the name
  // keeps its old content.
  if (!ok || fallo_escritura) {
    ::unlink(tmp.c_str());
    ComposeStringError(err, true, nombre.c_str(), nullptr);
    fallo_escritura = false;
    return false;
  }
  return Reemplaza(TStringNomFitx(tmp.c_str()), nombre, err) && ok;
}

bool TFicheroQRB::Reemplaza(const TStringNomFitx& nuevo, const TStringNomFitx& nombre, DString* err) {
  // The old file is kept as ".BAK" and stays under its name until the rename replaces it
  // in one step: at no moment is the name missing or half-written.
  int d = 0;
  bool enlazado = false;
  DString bak(nombre);
  bak << ".BAK";
  if (ExisteFichero(nombre.c_str())) {
    GuardaBakDeReemplazo(nombre.c_str(), bak.c_str(), enlazado);
    d = 2;
  }
  if (::rename(nuevo.c_str(), nombre.c_str()) != 0) {
    // The caller may tell why from errno: the rename's, not the clean-up's.
    const int causa = errno;
    // The name keeps its file: its ".BAK" must not stay a second name of the same bytes,
    // or a later write in place would change both.
    if (enlazado) {
      ::unlink(bak.c_str());
      CopiaFichero(nombre.c_str(), bak.c_str());
    }
    if (err) {
      *err = "Error TFicheroQRB close 2.";
      *err << " ex=" << d;
    }
    errno = causa;
    return false;
  }
  return true;
}

bool TFicheroQRB::Crea_Bak(const TStringNomFitx& n, bool append) const {
  TStringNomFitx bak(n);
  if (append)
    bak << ".BAK";
  else
    bak.Cambia_Ext("BAK");
  if (!ExisteFichero(n.c_str())) return false;
  return CopiaFichero(n.c_str(), bak.c_str());
}

void TFicheroQRB::ComposeStringError(DString* err, bool escritura, const char* n,
                                     const char* texto) {
  if (!err) return;
  const DString& f = escritura ? g_formato_escritura : g_formato_no_encontrado;
  // The formats may come translated from the language file: only one "%s" is honoured.
  DString r;
  const char* s = f.c_str();
  const char* p = std::strstr(s, "%s");
  if (p) {
    r.Anyade(s, (int)(p - s));
    r << (n ? n : "");
    r << (p + 2);
  } else {
    r = s;
  }
  if (texto) r << " " << texto;
  *err = r;
}

void TFicheroQRB::SetErrMsgs(const char* noEncontrado, const char* escritura) {
  if (noEncontrado) g_formato_no_encontrado = noEncontrado;
  if (escritura) g_formato_escritura = escritura;
}

void TFicheroQRB::DeleteGlobals() {
  if (g_zip) g_zip->DeleteGlobals();
}

// ---------------------------------------------------------------------------------------------
// Positions and sizes

bool TFicheroQRB::Posicionate(int pos) { return Posicionate64((int64_t)pos); }

bool TFicheroQRB::Posicionate64(int64_t pos) {
  if (cache) {
    if (pos >= cacheIni && pos <= cacheFin) {
      cachePos = pos;
      return true;
    }
    return CargaCache(pos);
  }
  if (!backend) return false;
  finEntrada = false;
  return backend->Posicionate64(pos + InicioEntrada);
}

int64_t TFicheroQRB::PosActual64() {
  int64_t p;
  if (cache)
    p = cachePos;
  else
    p = backend ? backend->PosActual64() - InicioEntrada : 0;
  return p - NumDevueltos;
}

int TFicheroQRB::PosActual() { return (int)PosActual64(); }

int64_t TFicheroQRB::FileSize64() {
  if (TamanyoEntrada > 0 && InicioEntrada > 0) return TamanyoEntrada;
  if (conDatos) return cacheTotal;
  return backend ? backend->FileSize64() : 0;
}

int TFicheroQRB::FileSize() { return (int)FileSize64(); }

bool TFicheroQRB::Skip(int n) {
  if (!cache && !backend) return false;
  return Posicionate64(PosActual64() + n);
}

bool TFicheroQRB::eof() {
  if (cache) return cacheError != 0 || cachePos >= cacheTotal;
  if (finEntrada && EnVentana()) return true;
  return backend ? backend->eof() : true;
}

bool TFicheroQRB::Flush() { return backend ? backend->Flush() : false; }

void TFicheroQRB::SetEndOfFile() {
  if (backend) backend->SetEndOfFile();
}

bool TFicheroQRB::SetKey(const unsigned char* k, int len) {
  if (TamanyoEntrada != 0) {
    delete[] key;
    key = nullptr;
    keyLen = 0;
    if (k && len > 0) {
      key = new unsigned char[len];
      std::memcpy(key, k, (size_t)len);
      keyLen = len;
    }
    if (g_multiple) g_multiple->SetKey(nombre, k, len);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Blocks

bool TFicheroQRB::PonTokenBin(const void* bytes, int n, TMonitorProc* monitor, int chunk) {
  if (n < 0) return false;
  if (!monitor) {
    if (HookEscritura && n > 0) HookEscritura(DatosHook, bytes, n);
    if (!backend) return false;
    if (backend->GuardaBytes(bytes, n)) return true;
    fallo_escritura = true;
    return false;
  }
  if (chunk <= 0) chunk = 32000;
  MonitorQRB::Start(monitor, n);
  const char* p = static_cast<const char*>(bytes);
  for (int hecho = 0; hecho < n;) {
    int k = std::min(chunk, n - hecho);
    if (!PonTokenBin(p + hecho, k, nullptr, 0)) return false;
    hecho += k;
    if (!MonitorQRB::Avanza(monitor, k)) return false;
  }
  return true;
}

bool TFicheroQRB::LeeTokenBin(void* buffer, int n, TMonitorProc* monitor, int chunk) {
  if (n < 0) return false;
  if (cache && buffer != cache) {
    if (n <= cacheCapacidad) {
      if (cachePos + n > cacheFin && !CargaCache(cachePos)) return false;
      if (cachePos < cacheIni || cachePos + n > cacheFin) return false;
      std::memcpy(buffer, cache + (cachePos - cacheIni), (size_t)n);
      cachePos += n;
      return true;
    }
    if (conDatos || !backend || !backend->Posicionate64(cachePos + InicioEntrada)) return false;
    cachePos += n;
    return backend->LeeBytes(buffer, n);
  }
  if (!monitor) {
    if (!backend) return false;
    if (EnVentana()) {
      // The bytes after an entry belong to the next one: a read stops at the entry's end,
      // as a read stops at the end of a file.
      int64_t p = backend->PosActual64() - InicioEntrada;
      if (p + n > TamanyoEntrada) {
        if (TamanyoEntrada > p) backend->LeeBytes(buffer, (int)(TamanyoEntrada - p));
        finEntrada = true;
        return false;
      }
    }
    return backend->LeeBytes(buffer, n);
  }
  if (chunk <= 0) chunk = 32000;
  MonitorQRB::Start(monitor, n);
  char* p = static_cast<char*>(buffer);
  for (int hecho = 0; hecho < n;) {
    int k = std::min(chunk, n - hecho);
    if (!LeeTokenBin(p + hecho, k, nullptr, 0)) return false;
    hecho += k;
    if (!MonitorQRB::Avanza(monitor, k)) return false;
  }
  return true;
}

char TFicheroQRB::fgetc_dir() {
  char c = 0;
  if (!LeeTokenBin(&c, 1, nullptr, 0)) return 0;
  return c;
}

bool TFicheroQRB::LeeBytesPos(int64_t pos, void* buffer, int n) {
  if (!Posicionate64(pos)) return false;
  return LeeTokenBin(buffer, n, nullptr, 0);
}

void TFicheroQRB::Pon_i32(int32_t v) {
  const unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
                              (unsigned char)(v >> 24)};
  PonTokenBin(b, 4);
}

bool TFicheroQRB::Lee_i32(int32_t& v) {
  unsigned char b[4];
  if (!LeeTokenBin(b, 4)) return false;
  v = (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
  return true;
}

bool TFicheroQRB::LeeTokenBinCreciendo(std::string& out, int64_t n) {
  const int64_t kBloque = 1 << 20;
  if (n < 0) return false;
  while (n > 0) {
    int k = (int)std::min(n, kBloque);
    size_t antes = out.size();
    out.resize(antes + (size_t)k);
    if (!LeeTokenBin(&out[antes], k, nullptr, 0)) {
      out.resize(antes);
      return false;
    }
    n -= k;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Read cache

void TFicheroQRB::LiberaCache() {
  delete[] cache;
  cache = nullptr;
  conDatos = false;
  cacheCapacidad = 0;
  cacheError = 0;
}

void TFicheroQRB::SetCache(bool on) {
  if (on == (cache != nullptr)) return;
  if (!on) {
    // Adopted bytes are the entry itself, not a cache of it.
    if (!conDatos) LiberaCache();
    return;
  }
  if (!backend || !backend->Abierto()) return;
  int64_t p = PosActual64() + NumDevueltos;
  cacheTotal = FileSize();
  cacheTamanyoDatos = FileSize64();
  cacheError = 0;
  int64_t cap = cacheTotal < 65536 ? cacheTotal : 65536;
  if (!backend->AceptasRandomPos()) cap = cacheTotal;
  if (cap < 1) cap = 1;
  cacheCapacidad = (int)cap;
  cache = new unsigned char[(size_t)cap];
  cacheIni = cacheFin = 0;
  CargaCache(p);
}

bool TFicheroQRB::CargaCache(int64_t p) {
  if (conDatos) {
    // The adopted bytes are all there is: nothing is loaded from the shared backend.
    cachePos = p;
    return false;
  }
  if (!backend || !backend->Posicionate64(p + InicioEntrada)) {
    cacheError = 1;
    return false;
  }
  cacheIni = p;
  cacheFin = std::min(p + cacheCapacidad, cacheTotal);
  bool movido = false;
  if (cacheFin <= cacheIni) {
    cacheIni = std::max<int64_t>(cacheFin - cacheCapacidad, 0);
    movido = true;
  }
  cachePos = p;
  if (cacheFin <= cacheIni) {
    cacheIni = cacheFin = 0;
    return false;
  }
  if (movido && !backend->Posicionate64(cacheIni + InicioEntrada)) {
    cacheError = 1;
    return false;
  }
  if (!backend->LeeBytes(cache, (int)(cacheFin - cacheIni))) {
    cacheError = 1;
    cacheIni = cacheFin = 0;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Duplicates, copies, moves and container lookups

bool TFicheroQRB::CreateDuplicate(TFicheroQRB& otro, const TStringNomFitx& n) {
  if (backend && backend->Abierto()) return false;
  EsDuplicado = true;
  nombre = n;
  backend = otro.backend;
  return true;
}

bool TFicheroQRB::CreateDuplicateWithData(TFicheroQRB& otro, const TStringNomFitx& n,
                                          unsigned char* bytes, int len) {
  if (!CreateDuplicate(otro, n)) return false;
  LiberaCache();
  cache = bytes;
  cacheCapacidad = len;
  cacheIni = 0;
  cacheFin = len;
  cacheTotal = len;
  cacheTamanyoDatos = len;
  cachePos = 0;
  TamanyoEntrada = len;
  conDatos = true;
  return true;
}

bool TFicheroQRB::CopyFileData(TFicheroQRB& destino, int64_t n, TMonitorProc* monitor,
                               bool grande) {
  if (!Abierto() || !destino.Abierto()) return false;
  const int trozo = grande ? 262144 : 4096;
  if (monitor) {
    MonitorQRB::Start(monitor, (int)n);
    MonitorQRB::TextoKb(monitor, 0, n);
  }
  std::unique_ptr<char[]> buf(new char[trozo]);
  for (int64_t hecho = 0; hecho < n;) {
    int k = (int)std::min<int64_t>(trozo, n - hecho);
    // A short read or a failed write ends the copy: going on would copy garbage.
    if (!LeeTokenBin(buf.get(), k, nullptr, 0)) return false;
    if (!destino.PonTokenBin(buf.get(), k, nullptr, 0)) return false;
    hecho += k;
    if (monitor) {
      bool sigue = MonitorQRB::Avanza(monitor, k);
      MonitorQRB::TextoKb(monitor, hecho, n);
      if (!sigue) return false;
    }
  }
  return true;
}

bool TFicheroQRB::MoveBytesEnd(int start, int shift, int chunk, int end) {
  if (shift == 0) return true;
  if (end < 0) end = FileSize();
  if (chunk <= 0 || end <= start) return true;
  int tam = std::min(end - start, chunk);
  std::unique_ptr<char[]> buf(new char[tam]);
  if (shift > 0) {
    while (end > start) {
      int ini = std::max(end - chunk, start);
      int k = end - ini;
      if (!LeeBytesPos(ini, buf.get(), k)) return false;
      if (!Posicionate64(ini + shift) || !PonTokenBin(buf.get(), k, nullptr, 0)) return false;
      end = ini;
    }
  } else {
    int s = -shift;
    for (int p = start; p < end; p += chunk) {
      int k = std::min(end - p, chunk);
      if (!LeeBytesPos(p, buf.get(), k)) return false;
      if (!Posicionate64(p - s) || !PonTokenBin(buf.get(), k, nullptr, 0)) return false;
    }
    // The freed tail is zeroed byte for byte (a text-mode character writer would add
    // separators and run past it).
    Posicionate64(end - s);
    std::unique_ptr<char[]> ceros(new char[s]());
    if (!PonTokenBin(ceros.get(), s, nullptr, 0)) return false;
  }
  return true;
}

int64_t TFicheroQRB::GetMultipleFilePos(TStringNomFitx& n, int64_t& tamanyo) {
  if (!g_multiple) return -1;
  TStringNomFitx carpeta(n.npath());
  if (!g_multiple->Smell(carpeta)) return -1;
  if (!Abre(n, 1041, nullptr)) return -1;
  n = carpeta;
  tamanyo = TamanyoEntrada;
  return InicioEntrada;
}

bool TFicheroQRB::GetMultipleFileList(const TStringNomFitx& container, Vector<DString>& list) {
  if (!g_multiple || !g_multiple->Smell(container)) return false;
  TFicheroQRB f;
  bool ok = false;
  if (f.Abre(container, 17, nullptr) && f.Abierto()) ok = g_multiple->GetFileList(&f, container, list);
  f.CierraEx(true, nullptr);
  return ok;
}
