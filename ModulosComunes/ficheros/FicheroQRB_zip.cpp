#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

#include <fcntl.h>
#include <linux/io_uring.h>
#include <poll.h>
#include <pthread.h>
#include <strings.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/unzip.h"

TListaZips3 Zips;

namespace {

const size_t kMaxListas = 3;
// Compressed bytes read from the archive at a time (minizip's own buffer size).
const int64_t kTrozo = 16384;
// zlib inflates at full speed only while 258 bytes of output room remain (one match): the
// rest of a small member is inflated into the reader's own buffer with this much more room,
// and copied out.
const uInt kHolgura = 512;
// The cached lists keep their archives' bytes in memory within this budget together (the
// three lists' worst case before was three copies of up to 8 MiB): one archive of up to 24 MiB
// is read from memory, and a new copy drops the oldest lists' copies until the sum fits.
const int64_t kPresupuestoCopias = 24 << 20;

// What tells one state of an archive on disk from another.
struct TSello {
  int64_t tam = -1;
  int64_t fecha = -1;
  uint64_t inodo = 0;
  uint64_t disp = 0;
};

TSello SelloDe(const struct stat& st) {
  TSello s;
  s.tam = (int64_t)st.st_size;
  s.fecha = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
  s.inodo = (uint64_t)st.st_ino;
  s.disp = (uint64_t)st.st_dev;
  return s;
}

bool Sello(const char* nombre, TSello& s) {
  struct stat st;
  if (stat(nombre, &st) != 0) return false;
  s = SelloDe(st);
  return true;
}

bool MismoSello(const TSello& a, const TSello& b) {
  return a.tam == b.tam && a.fecha == b.fecha && a.inodo == b.inodo && a.disp == b.disp;
}

// Readers size their buffers by a member's unpacked size: a record that claims more than its
// packed bytes can give (deflate packs at most 1,032 to 1) is not believed.
bool TamanyoCreible(uint64_t comprimido, uint64_t tamanyo, unsigned long metodo,
                    int64_t archivo) {
  if (archivo >= 0 && (int64_t)comprimido > archivo) return false;
  if (metodo == 0) return tamanyo == comprimido;
  return tamanyo <= 1024 || (tamanyo - 1024) / 1032 <= comprimido;
}

bool TamanyoCreible(const unz_file_info64& info, const TStringNomFitx& archivo) {
  TSello s;
  return TamanyoCreible(info.compressed_size, info.uncompressed_size, info.compression_method,
                        Sello(archivo.c_str(), s) ? s.tam : -1);
}

uint16_t LE16(const unsigned char* p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t LE32(const unsigned char* p) {
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint64_t LE64(const unsigned char* p) { return LE32(p) | (uint64_t)LE32(p + 4) << 32; }

// Reads n bytes at pos whole; false on a short read.
bool LeeEn(int fd, int64_t pos, void* buf, size_t n) {
  char* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t k = pread(fd, p, n, (off_t)pos);
    if (k <= 0) return false;
    p += k;
    n -= (size_t)k;
    pos += k;
  }
  return true;
}

// Reads up to n bytes at pos; how many were read.
size_t LeeHasta(int fd, int64_t pos, void* buf, size_t n) {
  size_t hecho = 0;
  while (hecho < n) {
    ssize_t k = pread(fd, static_cast<char*>(buf) + hecho, n - hecho, (off_t)(pos + hecho));
    if (k <= 0) break;
    hecho += (size_t)k;
  }
  return hecho;
}

// Sequential reads of the central directory through a window of the archive.
class TVentanaZip {
 public:
  TVentanaZip(int fd, int64_t tam) : fd(fd), tam(tam) {}
  const unsigned char* Lee(int64_t pos, size_t n) {
    if (pos < 0 || (int64_t)n > tam || pos > tam - (int64_t)n) return nullptr;
    if (pos >= ini && pos + (int64_t)n <= ini + (int64_t)buf.size()) return buf.data() + (pos - ini);
    size_t quiero = std::max(n, (size_t)65536);
    if ((int64_t)quiero > tam - pos) quiero = (size_t)(tam - pos);
    buf.resize(quiero);
    if (!LeeEn(fd, pos, buf.data(), quiero)) {
      buf.clear();
      ini = -1;
      return nullptr;
    }
    ini = pos;
    return buf.data();
  }

 private:
  int fd;
  int64_t tam;
  int64_t ini = -1;
  std::vector<unsigned char> buf;
};

// The member's local-header offset from its central directory record at pos, once the
// record proves to be the one minizip read (signature, name, method and CRC-32); -1 when it
// does not (an archive with data before it, a damaged record). Sizes held only in the Zip64
// extra field are taken from there: minizip leaves some of them at 0xFFFFFFFF.
int64_t PosLocal(TVentanaZip& v, int64_t pos, const unz_file_info64& info,
                 const std::string& nombre, int64_t& comprimido, int64_t& tamanyo) {
  const unsigned char* r = v.Lee(pos, 46);
  if (!r || LE32(r) != 0x02014b50) return -1;
  uint32_t crc = LE32(r + 16), comp32 = LE32(r + 20), tam32 = LE32(r + 24);
  uint16_t ln = LE16(r + 28), lx = LE16(r + 30);
  uint32_t local32 = LE32(r + 42);
  if (LE16(r + 10) != info.compression_method || crc != info.crc || ln != nombre.size())
    return -1;
  r = v.Lee(pos + 46, (size_t)ln + lx);
  if (!r || std::memcmp(r, nombre.data(), ln) != 0) return -1;
  if (local32 != 0xFFFFFFFFu && comp32 != 0xFFFFFFFFu && tam32 != 0xFFFFFFFFu) return local32;
  // Zip64: the extra field holds, in this order, whichever of the two sizes and the offset
  // are 0xFFFFFFFF in the record.
  const unsigned char* x = r + ln;
  for (size_t i = 0; i + 4 <= lx;) {
    uint16_t id = LE16(x + i), n = LE16(x + i + 2);
    if (i + 4 + n > lx) break;
    if (id == 0x0001) {
      const unsigned char* c = x + i + 4;
      size_t k = 0;
      uint64_t t = tam32, cp = comp32, o = local32;
      for (uint64_t* campo : {&t, &cp, &o}) {
        if (*campo != 0xFFFFFFFFu) continue;
        if (k + 8 > n) return -1;
        *campo = LE64(c + k);
        k += 8;
      }
      if (t > (uint64_t)INT64_MAX || cp > (uint64_t)INT64_MAX || o > (uint64_t)INT64_MAX) return -1;
      tamanyo = (int64_t)t;
      comprimido = (int64_t)cp;
      return (int64_t)o;
    }
    i += 4 + (size_t)n;
  }
  return -1;
}

uint64_t HashClave(const char* c) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const char* p = c; *p; p++) h = (h ^ (unsigned char)*p) * 1099511628211ull;
  return h;
}

DString Clave(const char* nombre) {
  DString c(nombre);
  c.A_Mayusculas(true);
  return c;
}

// The member part of the name as SubFile() gives it, pointing into the name when it can;
// its "\\" are taken as "/" by the lookup.
const char* MiembroDe(const TStringNomFitx& nombre, DString& copia) {
  const char* s = nombre.c_str();
  const char* b = std::strchr(s, '!');
  const char* barra = b ? std::strchr(b, '/') : nullptr;
  if (barra) return barra + 1;
  copia = nombre.SubFile();
  return copia.c_str();
}

void PartesNombre(const TStringNomFitx& nombre, TStringNomFitx& archivo, DString& miembro) {
  archivo = nombre.MainFile();
  miembro = nombre.SubFile();
  miembro.Sustituye('\\', '/');
}

class TZipHookQRB : public TFicheroQRB_ZipHook {
 public:
  TZipHookQRB() { Set_Zip_Backend(this); }
  ~TZipHookQRB() override {
    if (Get_Zip_Backend() == this) Set_Zip_Backend(nullptr);
  }
  bool Smell(const TStringNomFitx& nombre) override { return TFicheroQRB_zip::Smell(nombre); }
  TFicheroQRB_Base* NuevoBackend() override { return new TFicheroQRB_zip; }
  void DeleteGlobals() override { TFicheroQRB_zip::DeleteGlobals(); }
};

TZipHookQRB g_hook;

// Forks seen by this process's children (getpid is a system call on every open otherwise).
std::atomic<unsigned> g_bifurcaciones{0};
void AlBifurcar() { g_bifurcaciones.fetch_add(1, std::memory_order_relaxed); }
const int g_atfork = pthread_atfork(nullptr, nullptr, AlBifurcar);

}  // namespace

void Registra_Zip_Backend() { Set_Zip_Backend(&g_hook); }

// Referenced by the file class so that this backend is always linked in.
int FicheroQRB_zip_Enlazado = 1;

// ------------------------------------------------------------------------ member lists

TArchivoZipAbierto::~TArchivoZipAbierto() {
  if (fd >= 0) ::close(fd);
}

bool TListaFileInZip3::CreaListaZipAdv(unzFile zip, const TStringNomFitx& nombre) {
  archivo = nombre;
  miembros.clear();
  carpetas.clear();
  abierto.reset();
  // The archive is opened again beside minizip's stream and kept only when both are the
  // same file: the offsets noted below must hold for the file that will be read.
  TSello sello;
  auto a = std::make_shared<TArchivoZipAbierto>();
  a->fd = ::open(nombre.c_str(), O_RDONLY | O_CLOEXEC);
  FILE* s = unzQRBFilePointer(zip);
  struct stat sa, sm;
  if (a->fd >= 0 && s && fstat(a->fd, &sa) == 0 && fstat(fileno(s), &sm) == 0 &&
      MismoSello(SelloDe(sa), SelloDe(sm))) {
    sello = SelloDe(sa);
    a->tamanyo = sello.tam;
    abierto = a;
  } else {
    Sello(nombre.c_str(), sello);
  }
  copia.reset();
  if (abierto && sello.tam > 0 && sello.tam <= kPresupuestoCopias) {
    auto c = std::make_shared<TCopiaZip>();
    c->datos.reset(new unsigned char[(size_t)sello.tam]);
    c->tamanyo = sello.tam;
    if (LeeEn(a->fd, 0, c->datos.get(), (size_t)sello.tam)) copia = std::move(c);
  }
  tamanyo_archivo = sello.tam;
  fecha_archivo = sello.fecha;
  inodo_archivo = sello.inodo;
  disp_archivo = sello.disp;
  TVentanaZip ventana(a->fd, a->tamanyo);
  int numero = 0;
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip), numero++) {
    int64_t pos = unzQRBFileGetPCent(zip);
    std::string nombre;
    unz_file_info64 info;
    if (!unzQRBCurrentFileInfo(zip, info, nombre)) continue;
    const char* n = nombre.c_str();
    size_t l = std::strlen(n);
    if (l > 0 && n[l - 1] == '/') continue;
    TFileInZip3 m;
    m.nombre = n;
    m.clave = Clave(n);
    m.numero = numero;
    m.pos_directorio = pos;
    m.comprimido = (int64_t)info.compressed_size;
    m.tamanyo = (int64_t)info.uncompressed_size;
    if (abierto) m.pos_local = PosLocal(ventana, pos, info, nombre, m.comprimido, m.tamanyo);
    m.crc = (uint32_t)info.crc;
    m.metodo = (uint16_t)info.compression_method;
    m.flags = (uint16_t)info.flag;
    m.long_nombre = (uint32_t)nombre.size();
    miembros.push_back(m);
    DString carpeta = TStringNomFitx(n).npath();
    if (carpeta.strlen() > 0 && (carpetas.empty() || !(carpetas.back() == carpeta)))
      carpetas.push_back(carpeta);
  }
  std::stable_sort(miembros.begin(), miembros.end(),
                   [](const TFileInZip3& a, const TFileInZip3& b) { return a.clave < b.clave; });
  std::sort(carpetas.begin(), carpetas.end(),
            [](const DString& a, const DString& b) { return a < b; });
  carpetas.erase(std::unique(carpetas.begin(), carpetas.end(),
                             [](const DString& a, const DString& b) { return a == b; }),
                 carpetas.end());
  // Open addressing, at most half full: a lookup mostly reads one slot.
  size_t ranuras = 16;
  while (ranuras < 2 * miembros.size()) ranuras *= 2;
  por_hash.assign(ranuras, TRanura());
  accesos.clear();
  const size_t kFijo = sizeof(TAcceso) / 8;
  accesos.reserve(miembros.size() * (kFijo + 3));
  static_assert(sizeof(TAcceso) % 8 == 0, "records are laid in 8-byte units");
  for (size_t i = 0; i < miembros.size(); i++) {
    const TFileInZip3& m = miembros[i];
    const size_t lc = (size_t)m.clave.strlen();
    const size_t sitio = accesos.size();
    if (sitio + 1 > (size_t)UINT32_MAX) break;  // the rest is found by no lookup
    accesos.resize(sitio + kFijo + (lc + 7) / 8);
    TAcceso a;
    a.pos_local = m.pos_local;
    a.comprimido = m.comprimido;
    a.tamanyo = m.tamanyo;
    a.crc = m.crc;
    a.metodo = m.metodo;
    a.flags = m.flags;
    a.long_nombre = m.long_nombre;
    a.indice = (int32_t)i;
    a.long_clave = (uint32_t)lc;
    a.relleno = 0;
    std::memcpy(&accesos[sitio], &a, sizeof a);
    if (lc) std::memcpy(&accesos[sitio + kFijo], m.clave.c_str(), lc);
    uint64_t h = HashClave(m.clave.c_str());
    size_t r = (size_t)h & (ranuras - 1);
    while (por_hash[r].registro != 0) r = (r + 1) & (ranuras - 1);
    por_hash[r].marca = (uint32_t)(h >> 32);
    por_hash[r].registro = (uint32_t)sitio + 1;
  }
  // Whether plain ASCII names get their keys by turning a-z to A-Z alone, as a lookup
  // then does on the stack.
  static const char kMinus[] = "abcdefghijklmnopqrstuvwxyz0123456789./_-";
  static const char kMayus[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789./_-";
  clave_ascii = std::strcmp(Clave(kMinus).c_str(), kMayus) == 0;
  return true;
}

const TListaFileInZip3::TFileInZip3* TListaFileInZip3::Busca(const char* miembro) const {
  const TAcceso* a = BuscaAcceso(miembro);
  return a ? &miembros[(size_t)a->indice] : nullptr;
}

const TListaFileInZip3::TAcceso* TListaFileInZip3::BuscaAcceso(const char* miembro) const {
  // The key of an ASCII name is made on the stack; other names go through the text class.
  char corto[512];
  const char* c = corto;
  size_t n = 0;
  bool ascii = clave_ascii;
  for (; ascii && miembro[n]; n++) {
    unsigned char b = (unsigned char)miembro[n];
    if (b >= 0x80 || n + 1 >= sizeof corto) ascii = false;
    else corto[n] = (char)(b >= 'a' && b <= 'z' ? b - 32 : b == '\\' ? '/' : b);
  }
  DString largo;
  if (ascii) {
    corto[n] = 0;
  } else {
    largo = miembro;
    largo.Sustituye('\\', '/');
    largo = Clave(largo.c_str());
    c = largo.c_str();
    n = std::strlen(c);
  }
  if (por_hash.empty()) return nullptr;
  const uint64_t h = HashClave(c);
  const uint32_t marca = (uint32_t)(h >> 32);
  const size_t mascara = por_hash.size() - 1;
  // The first of equal keys in sort order, as a binary search over the keys would give.
  const TAcceso* hallado = nullptr;
  for (size_t r = (size_t)h & mascara; por_hash[r].registro != 0; r = (r + 1) & mascara) {
    if (por_hash[r].marca != marca) continue;
    const uint64_t* sitio = &accesos[(size_t)por_hash[r].registro - 1];
    const TAcceso* a = reinterpret_cast<const TAcceso*>(sitio);
    if (a->long_clave == n && std::memcmp(sitio + sizeof(TAcceso) / 8, c, n) == 0 &&
        (!hallado || a->indice < hallado->indice))
      hallado = a;
  }
  return hallado;
}

bool TListaFileInZip3::LocateFileFast(unzFile zip, const char* miembro) const {
  const TFileInZip3* m = Busca(miembro);
  if (!m) return false;
  if (!zip) return true;
  return unzQRBGoToFile(zip, m->numero, m->pos_directorio) == UNZ_OK;
}

bool TListaFileInZip3::Siguiente4(int& indice, DString& nombre, bool& esCarpeta) const {
  int n = (int)miembros.size();
  if (indice < 0) return false;
  if (indice < n) {
    nombre = miembros[(size_t)indice].nombre;
    esCarpeta = false;
  } else if (indice < n + (int)carpetas.size()) {
    nombre = carpetas[(size_t)(indice - n)];
    esCarpeta = true;
  } else {
    return false;
  }
  indice++;
  return true;
}

namespace {

// A multishot poll of the notices' descriptor through an io_uring ring of the calling thread's
// own. The kernel marks the ring's shared memory while it queues a notice, inside the system
// call that made the change (IORING_SQ_TASKRUN, then the poll's completion), so an open reads
// memory to know whether a notice may be pending, and asks the descriptor only then. Where no
// ring is to be had, every open asks the descriptor, as before.
class TTimbreAvisos {
 public:
  TTimbreAvisos() = default;
  TTimbreAvisos(const TTimbreAvisos&) = delete;
  TTimbreAvisos& operator=(const TTimbreAvisos&) = delete;
  ~TTimbreAvisos() { Cierra(); }

  // False only when no notice can be pending on fd, the descriptor of series serie made in
  // the process of fork count proceso.
  bool Quizas(int fd, uint64_t serie, unsigned proceso) {
    if (serie != serie_ || proceso != proceso_) {
      Abre(fd, serie, proceso);
      return true;  // what came before the poll was armed was never rung
    }
    if (anillo < 0) return true;
    const unsigned aviso = IORING_SQ_TASKRUN | IORING_SQ_CQ_OVERFLOW;
    if (armado && (__atomic_load_n(sq_flags, __ATOMIC_ACQUIRE) & aviso) == 0 &&
        __atomic_load_n(cq_tail, __ATOMIC_ACQUIRE) == *cq_head)
      return false;
    // The completions are taken before the descriptor is read: a notice queued after the
    // read rings again.
    Recoge();
    return true;
  }

 private:
  static int Entra(int anillo, unsigned enviar, unsigned flags) {
    return (int)syscall(__NR_io_uring_enter, anillo, enviar, 0, flags, nullptr, 0);
  }

  void Abre(int fd, uint64_t serie, unsigned proceso) {
    Cierra();
    serie_ = serie;
    proceso_ = proceso;
    fd_ = fd;
    fallos = 0;
    io_uring_params p;
    std::memset(&p, 0, sizeof p);
    p.flags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_TASKRUN_FLAG | IORING_SETUP_CQSIZE;
    p.cq_entries = 64;
    const int r = (int)syscall(__NR_io_uring_setup, 4, &p);
    if (r < 0) return;
    anillo = r;
    bytes_sq = p.sq_off.array + p.sq_entries * sizeof(unsigned);
    bytes_cq = p.cq_off.cqes + p.cq_entries * sizeof(io_uring_cqe);
    const bool uno = (p.features & IORING_FEAT_SINGLE_MMAP) != 0;
    if (uno) bytes_sq = bytes_cq = std::max(bytes_sq, bytes_cq);
    bytes_sqes = p.sq_entries * sizeof(io_uring_sqe);
    mapa_sq = mmap(nullptr, bytes_sq, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, anillo,
                   IORING_OFF_SQ_RING);
    mapa_cq = uno || mapa_sq == MAP_FAILED
                  ? mapa_sq
                  : mmap(nullptr, bytes_cq, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, anillo,
                         IORING_OFF_CQ_RING);
    void* e = mmap(nullptr, bytes_sqes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, anillo,
                   IORING_OFF_SQES);
    if (mapa_sq == MAP_FAILED || mapa_cq == MAP_FAILED || e == MAP_FAILED) {
      if (e != MAP_FAILED) munmap(e, bytes_sqes);
      Cierra();
      return;
    }
    sqes = static_cast<io_uring_sqe*>(e);
    char* sq = static_cast<char*>(mapa_sq);
    char* cq = static_cast<char*>(mapa_cq);
    sq_tail = reinterpret_cast<unsigned*>(sq + p.sq_off.tail);
    sq_mask = *reinterpret_cast<unsigned*>(sq + p.sq_off.ring_mask);
    sq_flags = reinterpret_cast<unsigned*>(sq + p.sq_off.flags);
    sq_array = reinterpret_cast<unsigned*>(sq + p.sq_off.array);
    cq_head = reinterpret_cast<unsigned*>(cq + p.cq_off.head);
    cq_tail = reinterpret_cast<unsigned*>(cq + p.cq_off.tail);
    cq_mask = *reinterpret_cast<unsigned*>(cq + p.cq_off.ring_mask);
    cqes = reinterpret_cast<io_uring_cqe*>(cq + p.cq_off.cqes);
    Arma();
  }

  void Arma() {
    const unsigned cola = *sq_tail;
    const unsigned i = cola & sq_mask;
    io_uring_sqe& e = sqes[i];
    std::memset(&e, 0, sizeof e);
    e.opcode = IORING_OP_POLL_ADD;
    e.fd = fd_;
    e.poll32_events = POLLIN;
    e.len = IORING_POLL_ADD_MULTI;
    sq_array[i] = i;
    __atomic_store_n(sq_tail, cola + 1, __ATOMIC_RELEASE);
    armado = Entra(anillo, 1, 0) == 1;
    if (!armado && ++fallos > 3) Cierra();
  }

  // Runs the ring's pending work, takes its completions (those that overflowed the ring too:
  // the kernel ends a poll whose completion found no room) and arms the poll again if it ended.
  void Recoge() {
    for (int vuelta = 0; vuelta < 16; vuelta++) {
      Entra(anillo, 0, IORING_ENTER_GETEVENTS);
      unsigned cabeza = *cq_head;
      const unsigned cola = __atomic_load_n(cq_tail, __ATOMIC_ACQUIRE);
      for (; cabeza != cola; cabeza++) {
        const io_uring_cqe& c = cqes[cabeza & cq_mask];
        if (!(c.flags & IORING_CQE_F_MORE)) armado = false;
        fallos = c.res < 0 ? fallos + 1 : 0;
      }
      __atomic_store_n(cq_head, cabeza, __ATOMIC_RELEASE);
      if (!(__atomic_load_n(sq_flags, __ATOMIC_ACQUIRE) & IORING_SQ_CQ_OVERFLOW)) break;
    }
    // A poll the kernel keeps refusing: every open asks the descriptor.
    if (fallos > 3) Cierra();
    else if (!armado) Arma();
  }

  void Cierra() {
    if (sqes) munmap(sqes, bytes_sqes);
    if (mapa_cq && mapa_cq != MAP_FAILED && mapa_cq != mapa_sq) munmap(mapa_cq, bytes_cq);
    if (mapa_sq && mapa_sq != MAP_FAILED) munmap(mapa_sq, bytes_sq);
    if (anillo >= 0) ::close(anillo);
    anillo = -1;
    sqes = nullptr;
    mapa_sq = mapa_cq = nullptr;
    armado = false;
  }

  int anillo = -1;
  int fd_ = -1;
  uint64_t serie_ = 0;  // 0: no descriptor yet
  unsigned proceso_ = 0;
  bool armado = false;
  int fallos = 0;
  void *mapa_sq = nullptr, *mapa_cq = nullptr;
  size_t bytes_sq = 0, bytes_cq = 0, bytes_sqes = 0;
  io_uring_sqe* sqes = nullptr;
  unsigned *sq_tail = nullptr, *sq_flags = nullptr, *sq_array = nullptr, sq_mask = 0;
  unsigned *cq_head = nullptr, *cq_tail = nullptr, cq_mask = 0;
  io_uring_cqe* cqes = nullptr;
};

std::atomic<uint64_t> g_series_avisos{0};

}  // namespace

// The kernel's notices of changes (inotify) to the cached archives and to the folders on their
// paths. An open then needs no stat of the archive (a walk of its whole path in the kernel)
// unless a notice came for it: one read of the pending notices, mostly none, tells.
struct TListaZips3::TVigia {
  int fd = -2;  // -2: not asked for yet; -1: none to be had
  uint64_t serie = 0;  // of fd, told apart from any earlier descriptor of the same number
  unsigned pid = 0;  // the fork count when fd was made: a forked child shares its notices

  static unsigned Proceso() {
    (void)g_atfork;
    return g_bifurcaciones.load(std::memory_order_relaxed);
  }
  std::map<int, int> usos;  // watch -> watches of lists on it

  ~TVigia() {
    if (fd >= 0) ::close(fd);
  }

  // In a forked child: the notices and watches are the parent's (the child must neither take
  // them nor drop its watches), and a change may have come before the fork unread.
  void TrasBifurcar(const std::vector<TListaFileInZip3*>& listas) {
    if (fd == -2 || pid == Proceso()) return;
    if (fd >= 0) ::close(fd);
    fd = -2;
    usos.clear();
    for (auto* l : listas) {
      l->vigias.clear();
      l->sin_cambios = false;
      l->vigilable = 0;
    }
  }

  bool Listo(const std::vector<TListaFileInZip3*>& listas) {
    TrasBifurcar(listas);
    if (fd == -2) {
      fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      pid = Proceso();
      serie = g_series_avisos.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return fd >= 0;
  }

  int Anyade(const char* ruta, uint32_t mascara) {
    int wd = inotify_add_watch(fd, ruta, mascara);
    if (wd >= 0) usos[wd]++;
    return wd;
  }

  void Suelta(std::vector<std::pair<int, std::string>>& vigias) {
    for (auto& v : vigias) {
      auto it = usos.find(v.first);
      if (it == usos.end() || --it->second > 0) continue;
      usos.erase(it);
      inotify_rm_watch(fd, v.first);
    }
    vigias.clear();
  }

  // New watches on the archive and every folder above it (before the old ones go, so a
  // watch both share is not dropped and made again). Only absolute names without links or
  // dot parts: the watches then follow exactly the entries the name goes through.
  bool Vigila(TListaFileInZip3& l, const std::vector<TListaFileInZip3*>& listas) {
    std::vector<std::pair<int, std::string>> antes;
    antes.swap(l.vigias);
    bool ok = l.vigilable >= 0 && Listo(listas);
    const std::string ruta(l.archivo.c_str());
    if (ok && l.vigilable == 0) {
      char* real = realpath(ruta.c_str(), nullptr);
      ok = real && ruta == real;
      std::free(real);
      l.vigilable = ok ? 1 : -1;
    }
    if (ok) {
      int wd = Anyade(ruta.c_str(), IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF |
                                        IN_MOVE_SELF | IN_DONT_FOLLOW);
      ok = wd >= 0;
      if (ok) l.vigias.push_back({wd, std::string()});
    }
    for (size_t b = ruta.size(); ok && b > 0;) {
      b = ruta.rfind('/', b - 1);
      if (b == std::string::npos) break;
      const std::string carpeta = b == 0 ? std::string("/") : ruta.substr(0, b);
      size_t fin = ruta.find('/', b + 1);
      std::string hijo = ruta.substr(b + 1, fin == std::string::npos ? std::string::npos : fin - b - 1);
      int wd = Anyade(carpeta.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                           IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                                           IN_DONT_FOLLOW);
      ok = wd >= 0;
      if (ok) l.vigias.push_back({wd, hijo});
    }
    if (!ok) {
      Suelta(l.vigias);
      l.vigilable = -1;  // out of watches, or a name that cannot be watched
    }
    Suelta(antes);
    return ok;
  }

  // Takes every pending notice; a list whose archive or path it concerns is no longer
  // known unchanged.
  void Drena(const std::vector<TListaFileInZip3*>& listas) {
    if (fd < 0 || pid != Proceso()) return;
    thread_local TTimbreAvisos timbre;
    if (!timbre.Quizas(fd, serie, pid)) return;
    // Asking how many bytes wait costs the kernel less than a read that finds none.
    int pendiente = 0;
    if (ioctl(fd, FIONREAD, &pendiente) == 0 && pendiente == 0) return;
    alignas(struct inotify_event) char buf[4096];
    for (;;) {
      ssize_t k = ::read(fd, buf, sizeof buf);
      if (k <= 0) return;
      for (ssize_t i = 0; i + (ssize_t)sizeof(struct inotify_event) <= k;) {
        const struct inotify_event* e = reinterpret_cast<const struct inotify_event*>(buf + i);
        i += (ssize_t)sizeof(struct inotify_event) + e->len;
        const bool todas = (e->mask & IN_Q_OVERFLOW) != 0;
        for (auto* l : listas)
          for (auto& v : l->vigias)
            if (todas || (v.first == e->wd && (v.second.empty() || e->len == 0 ||
                                               std::strcmp(v.second.c_str(), e->name) == 0)))
              l->sin_cambios = false;
        // The kernel dropped this watch (its file went): the lists on it watch again when
        // next checked.
        if (e->mask & IN_IGNORED) usos.erase(e->wd);
      }
    }
  }
};

TListaZips3::~TListaZips3() {
  Vacia();
  delete vigia;
  vigia = nullptr;
}

void TListaZips3::Borra(TListaFileInZip3* p) {
  if (vigia && vigia->fd >= 0 && vigia->pid == TVigia::Proceso()) vigia->Suelta(p->vigias);
  delete p;
}

void TListaZips3::Vacia() {
  TCriticalSectionQRBEntra l(seccion);
  for (auto* p : listas) Borra(p);
  listas.clear();
}

void TListaZips3::Arma(TListaFileInZip3* p) {
  if (!vigia) vigia = new TVigia;
  bool vigilada = vigia->Vigila(*p, listas);
  // After the watches are in place: a change from here on leaves a notice.
  TSello s, antes;
  antes.tam = p->tamanyo_archivo;
  antes.fecha = p->fecha_archivo;
  antes.inodo = p->inodo_archivo;
  antes.disp = p->disp_archivo;
  p->sin_cambios = vigilada && Sello(p->archivo.c_str(), s) && MismoSello(s, antes);
}

bool TListaZips3::Vigente(TListaFileInZip3* p) {
  if (p->sin_cambios) return true;
  // Something was told of the archive (or it cannot be watched): what the list holds in
  // memory may no longer be what the file holds.
  p->copia.reset();
  TSello s, antes;
  antes.tam = p->tamanyo_archivo;
  antes.fecha = p->fecha_archivo;
  antes.inodo = p->inodo_archivo;
  antes.disp = p->disp_archivo;
  if (!Sello(p->archivo.c_str(), s) || !MismoSello(s, antes)) return false;
  if (p->vigilable >= 0) Arma(p);
  return true;
}

TListaFileInZip3* TListaZips3::EnCache(const char* archivo, size_t n) {
  TCriticalSectionQRBEntra l(seccion);
  if (vigia) {
    vigia->TrasBifurcar(listas);
    vigia->Drena(listas);
  }
  for (size_t i = 0; i < listas.size(); i++) {
    TListaFileInZip3* p = listas[i];
    // The names compare as TStringNomFitx does, letter case ignored.
    if ((size_t)p->archivo.strlen() != n || strncasecmp(p->archivo.c_str(), archivo, n) != 0)
      continue;
    // A list of an archive that changed on disk would point members at wrong records.
    if (Vigente(p)) {
      // Most recently used last, so that the oldest is the one dropped.
      if (i + 1 < listas.size()) {
        listas.erase(listas.begin() + (long)i);
        listas.push_back(p);
      }
      return p;
    }
    listas.erase(listas.begin() + (long)i);
    Borra(p);
    break;
  }
  return nullptr;
}

TListaFileInZip3* TListaZips3::GetListaZips(unzFile zip, const TStringNomFitx& archivo) {
  TCriticalSectionQRBEntra l(seccion);
  if (TListaFileInZip3* p = EnCache(archivo.c_str(), (size_t)archivo.strlen())) return p;
  if (!zip) return nullptr;
  TListaFileInZip3* nueva = new TListaFileInZip3;
  nueva->CreaListaZipAdv(zip, archivo);
  listas.push_back(nueva);
  while (listas.size() > kMaxListas) {
    TListaFileInZip3* vieja = listas.front();
    listas.erase(listas.begin());
    Borra(vieja);
  }
  // Members already open keep the copy they read until they close.
  int64_t copias = 0;
  for (auto* l : listas)
    if (l->copia) copias += l->copia->tamanyo;
  for (size_t i = 0; copias > kPresupuestoCopias && i + 1 < listas.size(); i++) {
    if (!listas[i]->copia) continue;
    copias -= listas[i]->copia->tamanyo;
    listas[i]->copia.reset();
  }
  Arma(nueva);
  return nueva;
}

int64_t TListaZips3::Bytes_En_Memoria() {
  TCriticalSectionQRBEntra l(seccion);
  int64_t n = 0;
  for (auto* p : listas)
    if (p->copia) n += p->copia->tamanyo;
  return n;
}

TListaFileInZip3* TListaZips3::GetListaZipsB(const TStringNomFitx& archivo) {
  TCriticalSectionQRBEntra l(seccion);
  if (TListaFileInZip3* p = GetListaZips(nullptr, archivo)) return p;
  unzFile z = unzQRBOpen(archivo.c_str());
  if (!z) return nullptr;
  TListaFileInZip3* p = GetListaZips(z, archivo);
  unzQRBClose(z);
  return p;
}

// ------------------------------------------------------------------------ backend

TFicheroQRB_zip::~TFicheroQRB_zip() { Cierra(nullptr); }

bool TFicheroQRB_zip::Smell(const TStringNomFitx& nombre) {
  // The extension of MainFile(), read in place: asked on every open.
  const char* s = nombre.c_str();
  const char* fin = std::strchr(s, '!');
  if (!fin) fin = std::strrchr(s, '/');
  return fin && Es_Extension_Zip(s, (size_t)(fin - s));
}

// A stored or deflated member read from the archive's shared descriptor with pread (or from
// the archive's bytes kept in memory), so any number of members, on any threads, read the one
// open archive.
struct TFicheroQRB_zip::TLectorDirecto {
  std::shared_ptr<TArchivoZipAbierto> archivo;
  std::shared_ptr<const TCopiaZip> copia;  // the archive's bytes in memory, when kept

  // Up to n archive bytes at pos, from memory or from the file; how many were read.
  size_t LeeHastaArchivo(int64_t pos, void* p, size_t n) const {
    if (!copia) return LeeHasta(archivo->fd, pos, p, n);
    if (pos < 0 || pos >= copia->tamanyo) return 0;
    size_t k = (size_t)std::min<int64_t>((int64_t)n, copia->tamanyo - pos);
    std::memcpy(p, copia->datos.get() + pos, k);
    return k;
  }
  bool LeeArchivo(int64_t pos, void* p, size_t n) const {
    return LeeHastaArchivo(pos, p, n) == n;
  }

  int64_t datos = 0;  // first data byte in the archive
  int64_t comprimido = 0;
  int64_t tamanyo = 0;
  bool guardado = false;
  int64_t pos = 0;  // in the unpacked data

  // Archive bytes [buf_ini, buf_ini + buf_len) at hand in ventana: read ahead into buf (the
  // local header with the first data, then the data in pieces), or, when the archive's bytes
  // are in memory, the rest of them in place.
  const unsigned char* ventana = nullptr;
  // data, then the data in pieces.
  std::unique_ptr<unsigned char[]> buf;
  size_t buf_cap = 0;
  int64_t buf_ini = 0;
  size_t buf_len = 0;

  // Deflated members.
  z_stream z{};
  bool z_listo = false;
  std::unique_ptr<unsigned char[]> sal;  // kTrozo + kHolgura bytes, made on first use
  int64_t c_pos = 0;  // next compressed byte not yet handed to inflate
  bool fin = false;   // the stream ended

  ~TLectorDirecto() {
    if (z_listo) inflateEnd(&z);
  }

  int64_t FinDatos() const { return datos + comprimido; }

  // Reads the local header at pos_local (with the first data bytes behind it) and checks
  // that it repeats the directory record, as minizip does before a member is read.
  bool AbreMiembro(const TListaFileInZip3::TFileInZip3& m) {
    const int64_t tam = archivo->tamanyo;
    pos = 0;
    fin = false;
    if (m.pos_local < 0 || m.pos_local > tam - 30) return false;
    int64_t quiero = 30 + (int64_t)m.long_nombre + 64 + std::min<int64_t>(m.comprimido, kTrozo);
    quiero = std::min(quiero, tam - m.pos_local);
    size_t cap = (size_t)std::max<int64_t>(quiero, std::min<int64_t>(m.comprimido, kTrozo));
    if (!buf || buf_cap < cap) {
      buf.reset(new unsigned char[cap]);
      buf_cap = cap;
    }
    buf_ini = m.pos_local;
    if (copia && m.pos_local < copia->tamanyo) {
      ventana = copia->datos.get() + m.pos_local;
      buf_len = (size_t)(copia->tamanyo - m.pos_local);
    } else {
      ventana = buf.get();
      buf_len = LeeHastaArchivo(buf_ini, buf.get(), (size_t)quiero);
    }
    if (buf_len < 30) return false;
    const unsigned char* h = ventana;
    if (LE32(h) != 0x04034b50) return false;
    uint16_t flags = LE16(h + 6);
    if (LE16(h + 8) != m.metodo) return false;
    if (!(flags & 8)) {
      uint32_t comp32 = LE32(h + 18), tam32 = LE32(h + 22);
      if (LE32(h + 14) != m.crc) return false;
      if (comp32 != 0xFFFFFFFFu && comp32 != (uint64_t)m.comprimido) return false;
      if (tam32 != 0xFFFFFFFFu && tam32 != (uint64_t)m.tamanyo) return false;
    }
    if (LE16(h + 26) != m.long_nombre) return false;
    datos = m.pos_local + 30 + LE16(h + 26) + LE16(h + 28);
    comprimido = m.comprimido;
    tamanyo = m.tamanyo;
    guardado = m.metodo == 0;
    if (!guardado) {
      if (z_listo) {
        if (inflateReset(&z) != Z_OK) return false;
      } else {
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
        z_listo = true;
      }
      Empieza();
    }
    return true;
  }

  // The deflated stream from its start, keeping the data already read ahead.
  void Empieza() {
    pos = 0;
    fin = false;
    z.avail_in = 0;
    z.next_in = nullptr;
    c_pos = datos;
    if (datos >= buf_ini && datos < buf_ini + (int64_t)buf_len) {
      z.next_in = const_cast<Bytef*>(ventana + (datos - buf_ini));
      z.avail_in = (uInt)std::min<int64_t>(buf_ini + (int64_t)buf_len - datos, comprimido);
      c_pos = datos + z.avail_in;
    }
  }

  bool Reinicia() {
    if (guardado) {
      pos = 0;
      return true;
    }
    if (inflateReset(&z) != Z_OK) return false;
    Empieza();
    return true;
  }

  bool LeeGuardado(char* p, int n) {
    // A stored member ends where its data ends, not where the archive does.
    if (pos + n > tamanyo) return false;
    int64_t a = datos + pos;
    while (n > 0) {
      if (a >= buf_ini && a < buf_ini + (int64_t)buf_len) {
        size_t k = std::min((size_t)n, (size_t)(buf_ini + (int64_t)buf_len - a));
        std::memcpy(p, ventana + (a - buf_ini), k);
        p += k;
        n -= (int)k;
        a += (int64_t)k;
        pos += (int64_t)k;
        continue;
      }
      if ((size_t)n >= buf_cap) {
        if (!LeeArchivo(a, p, (size_t)n)) return false;
        pos += n;
        return true;
      }
      size_t quiero = (size_t)std::min<int64_t>((int64_t)buf_cap, FinDatos() - a);
      if (!LeeArchivo(a, buf.get(), quiero)) return false;
      ventana = buf.get();
      buf_ini = a;
      buf_len = quiero;
    }
    return true;
  }

  bool LeeComprimido(char* p, int n) {
    if (n == 0) return true;
    int64_t queda = tamanyo - pos;
    // Never more than the record's size, as minizip caps its reads.
    uInt pide = (uInt)std::min<int64_t>(n, queda);
    if (pide == 0 || fin) return false;
    // What inflate writes past the member's size is never handed out: nothing is read after
    // the member's end.
    Bytef* destino = reinterpret_cast<Bytef*>(p);
    uInt margen = 0;
    if ((int64_t)pide == queda && pide <= (uInt)kTrozo) {
      if (!sal) sal.reset(new unsigned char[(size_t)kTrozo + kHolgura]);
      destino = sal.get();
      margen = kHolgura;
    }
    z.next_out = destino;
    z.avail_out = pide + margen;
    while (z.avail_out > margen) {
      if (z.avail_in == 0 && c_pos < FinDatos()) {
        size_t quiero = (size_t)std::min<int64_t>((int64_t)buf_cap, FinDatos() - c_pos);
        if (!LeeArchivo(c_pos, buf.get(), quiero)) break;
        ventana = buf.get();
        buf_ini = c_pos;
        buf_len = quiero;
        z.next_in = buf.get();
        z.avail_in = (uInt)quiero;
        c_pos += (int64_t)quiero;
      }
      uInt antes = z.avail_out;
      // Asking for all that is left lets inflate finish without its history window.
      int r = inflate(&z, pide == queda ? Z_FINISH : Z_NO_FLUSH);
      if (r == Z_STREAM_END) {
        fin = true;
        break;
      }
      if (r != Z_OK && r != Z_BUF_ERROR) break;
      if (z.avail_out == antes && z.avail_in == 0 && c_pos >= FinDatos()) break;
      if (r == Z_BUF_ERROR && z.avail_out == antes && z.avail_in > 0) break;
    }
    uInt hecho = std::min(pide, pide + margen - z.avail_out);
    if (destino != reinterpret_cast<Bytef*>(p)) std::memcpy(p, destino, hecho);
    pos += hecho;
    return hecho == (uInt)n;
  }

  bool Lee(void* buffer, int n) {
    if (n < 0) return false;
    char* p = static_cast<char*>(buffer);
    return guardado ? LeeGuardado(p, n) : LeeComprimido(p, n);
  }
};

std::unique_ptr<TFicheroQRB_zip::TLectorDirecto>& TFicheroQRB_zip::Repuesto() {
  thread_local std::unique_ptr<TLectorDirecto> r;
  return r;
}

bool TFicheroQRB_zip::Abre(const TStringNomFitx& nombre, int& modo, DString* err) {
  if (!(modo & mfLectura) || (modo & (mfEscritura | mfAnyadir))) return false;
  Cierra(nullptr);
  // The archive's name is the start of the name (MainFile()): a cached list is found
  // without a copy of it.
  const char* s = nombre.c_str();
  const char* fin = std::strchr(s, '!');
  if (!fin) fin = std::strrchr(s, '/');
  const size_t largo = fin ? (size_t)(fin - s) : 0;
  TStringNomFitx archivo;
  DString copia_miembro;
  const char* miembro = MiembroDe(nombre, copia_miembro);
  TListaFileInZip3::TFileInZip3 m;
  std::shared_ptr<TArchivoZipAbierto> abierto;
  std::shared_ptr<const TCopiaZip> copia;
  {
    TCriticalSectionQRBEntra l(Zips.seccion);
    TListaFileInZip3* lista = largo > 0 ? Zips.EnCache(s, largo) : nullptr;
    if (!lista) {
      archivo = nombre.MainFile();
      lista = Zips.GetListaZipsB(archivo);
    }
    if (!lista) {
      TFicheroQRB::ComposeStringError(err, false, archivo.c_str(), nullptr);
      return false;
    }
    const TListaFileInZip3::TAcceso* p = lista->BuscaAcceso(miembro);
    if (!p) {
      TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), nullptr);
      return false;
    }
    // Encrypted members and other methods keep minizip's own handling.
    if (p->pos_local >= 0 && lista->abierto && (p->metodo == 0 || p->metodo == Z_DEFLATED) &&
        !(p->flags & 1)) {
      // What the reader needs, without copying the names.
      m.pos_local = p->pos_local;
      m.comprimido = p->comprimido;
      m.tamanyo = p->tamanyo;
      m.crc = p->crc;
      m.metodo = p->metodo;
      m.flags = p->flags;
      m.long_nombre = p->long_nombre;
      abierto = lista->abierto;
      copia = lista->copia;
    }
  }
  if (!abierto) {
    DString nombre_miembro(miembro);
    nombre_miembro.Sustituye('\\', '/');
    if (archivo.strlen() == 0) archivo = nombre.MainFile();
    return AbreConMinizip(nombre, archivo, nombre_miembro, err);
  }
  std::unique_ptr<TLectorDirecto> l(std::move(Repuesto()));
  if (!l) l.reset(new TLectorDirecto);
  l->archivo = abierto;
  l->copia = std::move(copia);
  if (!l->AbreMiembro(m)) {
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), nullptr);
    return false;
  }
  if (!TamanyoCreible((uint64_t)m.comprimido, (uint64_t)m.tamanyo, m.metodo, abierto->tamanyo)) {
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), "(damaged zip member size)");
    return false;
  }
  tamanyo = m.tamanyo;
  lector = std::move(l);
  return true;
}

bool TFicheroQRB_zip::AbreConMinizip(const TStringNomFitx& nombre, const TStringNomFitx& archivo,
                                     const DString& miembro, DString* err) {
  zip = unzQRBOpen(archivo.c_str());
  if (!zip) {
    TFicheroQRB::ComposeStringError(err, false, archivo.c_str(), nullptr);
    return false;
  }
  bool ok;
  {
    TCriticalSectionQRBEntra l(Zips.seccion);
    TListaFileInZip3* lista = Zips.GetListaZips(zip, archivo);
    ok = lista && lista->LocateFileFast(zip, miembro.c_str()) &&
         unzOpenCurrentFile(zip) == UNZ_OK;
  }
  // The size now: reading the member's record later would move the archive's stream under
  // a direct read.
  unz_file_info64 info;
  bool creible = true;
  if (ok && unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK) {
    tamanyo = (int64_t)info.uncompressed_size;
    creible = TamanyoCreible(info, archivo);
  }
  if (ok && !creible) {
    Cierra(nullptr);
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), "(damaged zip member size)");
    return false;
  }
  // Exact only before the first read: the library's position then follows its reads.
  if (ok) inicio_datos = unzQRBFileStartPos(zip);
  if (!ok) {
    Cierra(nullptr);
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), nullptr);
    return false;
  }
  return true;
}

bool TFicheroQRB_zip::Cierra(DString*) {
  if (lector) {
    // Its buffer and inflate state serve the thread's next member.
    lector->archivo.reset();
    lector->copia.reset();
    std::unique_ptr<TLectorDirecto>& r = Repuesto();
    if (!r) r = std::move(lector);
    lector.reset();
  }
  if (zip) {
    unzCloseCurrentFile(zip);
    unzQRBClose(zip);  // closes the direct stream too: it is the archive's own
  }
  zip = nullptr;
  directo = nullptr;
  directo_intentado = false;
  inicio_datos = 0;
  tamanyo = -1;
  return true;
}

bool TFicheroQRB_zip::LeeBytes(void* buffer, int n) {
  if (lector) return lector->Lee(buffer, n);
  if (!zip || n < 0) return false;
  if (directo) {
    // A stored member ends where its data ends, not where the archive does.
    if (PosActual64() + n > FileSize64()) return false;
    return fread(buffer, 1, (size_t)n, directo) == (size_t)n;
  }
  char* p = static_cast<char*>(buffer);
  while (n > 0) {
    int k = unzReadCurrentFile(zip, p, (unsigned)n);
    if (k <= 0) return false;
    p += k;
    n -= k;
  }
  return true;
}

bool TFicheroQRB_zip::ReabreMiembro() {
  unzCloseCurrentFile(zip);
  return unzOpenCurrentFile(zip) == UNZ_OK;
}

bool TFicheroQRB_zip::Posicionate64(int64_t pos) {
  if (lector) {
    if (pos < 0) return false;
    if (lector->guardado) {
      lector->pos = pos;
      return true;
    }
    if (pos == lector->pos) return true;
    if (pos == 0) return lector->Reinicia();
    return false;
  }
  if (!zip || pos < 0) return false;
  if (directo) return fseeko(directo, (off_t)(inicio_datos + pos), SEEK_SET) == 0;
  if (pos == (int64_t)unztell64(zip)) return true;
  if (pos == 0) return ReabreMiembro();
  if (directo_intentado) return false;
  directo_intentado = true;
  // The record is read before the stream is taken over (it moves the stream).
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  if (info.compression_method != 0 || info.compressed_size != info.uncompressed_size)
    return false;
  FILE* f = unzQRBFilePointer(zip);
  if (inicio_datos <= 0 || !f) return false;
  directo = f;
  return fseeko(directo, (off_t)(inicio_datos + pos), SEEK_SET) == 0;
}

bool TFicheroQRB_zip::eof() {
  if (lector) return lector->pos >= lector->tamanyo;
  if (!zip) return true;
  if (directo) return PosActual64() >= FileSize64();
  return unzeof(zip) == 1;
}

int64_t TFicheroQRB_zip::PosActual64() {
  if (lector) return lector->pos;
  if (!zip) return 0;
  if (directo) return (int64_t)ftello(directo) - inicio_datos;
  return (int64_t)unztell64(zip);
}

int64_t TFicheroQRB_zip::FileSize64() { return (zip || lector) && tamanyo > 0 ? tamanyo : 0; }

bool TFicheroQRB_zip::Verifica_Existencia_Archivo(const TStringNomFitx& nombre) {
  if (!Smell(nombre)) return false;
  TStringNomFitx archivo;
  DString miembro;
  PartesNombre(nombre, archivo, miembro);
  TCriticalSectionQRBEntra l(Zips.seccion);
  TListaFileInZip3* lista = Zips.GetListaZipsB(archivo);
  return lista && lista->LocateFileFast(nullptr, miembro.c_str());
}

bool TFicheroQRB_zip::Siguiente3(const TStringNomFitx& archivo, int& indice, DString& nombre,
                                 bool& esCarpeta) {
  TCriticalSectionQRBEntra l(Zips.seccion);
  TListaFileInZip3* lista = Zips.GetListaZipsB(archivo);
  return lista && lista->Siguiente4(indice, nombre, esCarpeta);
}

void TFicheroQRB_zip::DeleteGlobals() { Zips.Vacia(); }
