#include "ModulosComunes/ficheros/MultipleFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/threads/monitor_procesos.h"

const char headerstr[26] = "Varnoxis File Packet file";
TArchivoMultipleReadR* ReadRFicheroQRB = nullptr;

namespace {

const uint32_t kTagEntrada = 0x5244AABB;
const uint32_t kTagFinEntrada = 0x5254AABB;
const uint32_t kTagIndice = 0x5234AABB;
const uint32_t kTagFinIndice = 0x5264AABB;
const int kTrozoCopia = 5000000;

// One lock for the cache of open containers and every manager operation.
std::recursive_mutex& Cerrojo() {
  static std::recursive_mutex m;
  return m;
}

// Open containers, oldest first. An entry holds its container alive after the cache
// dropped it, so a container changed on disk can be read again while old entries finish.
std::vector<std::shared_ptr<TArchivoMultipleRead>>& Abiertos() {
  static std::vector<std::shared_ptr<TArchivoMultipleRead>> v;
  return v;
}

bool Sello_MultipleFiles(const char* nombre, int64_t& tam, int64_t& fecha) {
  struct stat st;
  if (stat(nombre, &st) != 0) return false;
  tam = (int64_t)st.st_size;
  fecha = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

template <class T>
bool LeeLE_MultipleFiles(TFicheroQRB& f, T& v) {
  unsigned char b[sizeof(T)];
  if (!f.LeeTokenBin(b, (int)sizeof(T))) return false;
  uint64_t x = 0;
  for (int i = (int)sizeof(T) - 1; i >= 0; i--) x = (x << 8) | b[i];
  v = (T)x;
  return true;
}

template <class T>
void PonLE_MultipleFiles(unsigned char* b, T v) {
  uint64_t x = (uint64_t)v;
  for (size_t i = 0; i < sizeof(T); i++) b[i] = (unsigned char)(x >> (8 * i));
}

DString Mayusculas(const char* s) {
  DString d(s);
  d.A_Mayusculas(true);
  return d;
}

bool ExtensionCacheable(const TStringNomFitx& c) {
  return c.es_extension("btrk") || c.es_extension("bwpt") || c.es_extension("cskin");
}

// An entry: positioned reads on the container's descriptor, with its own position, so
// several entries (and threads) never move each other's reads.
class TFicheroQRB_entrada : public TFicheroQRB_Base {
 public:
  TFicheroQRB_entrada(std::shared_ptr<TArchivoMultipleRead> c, int fd, int64_t ini, int64_t tam)
      : cont(std::move(c)), fd(fd), tam(tam), fin(ini + tam), pos(ini) {
    cont->usos++;
  }
  ~TFicheroQRB_entrada() override { Cierra(nullptr); }
  bool Abre(const TStringNomFitx&, int&, DString*) override { return false; }
  bool Cierra(DString*) override {
    if (cont) {
      std::lock_guard<std::recursive_mutex> l(Cerrojo());
      cont->usos--;
      cont.reset();
    }
    return true;
  }
  bool Abierto() override { return cont != nullptr; }
  bool LeeBytes(void* buffer, int n) override {
    if (!cont || n < 0 || pos + n > fin) return false;
    char* p = static_cast<char*>(buffer);
    int64_t q = pos;
    for (int queda = n; queda > 0;) {
      ssize_t k = pread(fd, p, (size_t)queda, (off_t)q);
      if (k <= 0) return false;
      p += k;
      q += k;
      queda -= (int)k;
    }
    pos = q;
    return true;
  }
  bool GuardaBytes(const void*, int) override { return false; }
  bool Posicionate64(int64_t p) override {
    if (!cont || p < 0) return false;
    pos = p;
    return true;
  }
  bool eof() override { return pos >= fin; }
  int64_t PosActual64() override { return pos; }
  // The file class asks this only for an empty entry (it knows the others' sizes).
  int64_t FileSize64() override { return tam; }

 private:
  std::shared_ptr<TArchivoMultipleRead> cont;
  int fd;
  int64_t tam;
  int64_t fin;
  int64_t pos;
};

// Lends a backend to a file object: the file then owns it and deletes it on close.
class TPortador : public TFicheroQRB {
 public:
  bool Entrega(TFicheroQRB* destino, TFicheroQRB_Base* b) {
    backend = b;
    TStringNomFitx n(destino->GetNombre());
    bool ok = destino->CreateDuplicate(*this, n);
    backend = nullptr;
    if (ok) destino->EsDuplicado = false;
    return ok;
  }
};

std::shared_ptr<TArchivoMultipleRead> Busca(const TStringNomFitx& c) {
  auto& v = Abiertos();
  for (size_t i = 0; i < v.size(); i++) {
    if (!(v[i]->nombre == c)) continue;
    int64_t t = -1, f = -1;
    if (Sello_MultipleFiles(c.c_str(), t, f) && t == v[i]->sello_tamanyo && f == v[i]->sello_fecha) return v[i];
    // Changed on disk: its index no longer describes the file.
    v.erase(v.begin() + (long)i);
    return nullptr;
  }
  return nullptr;
}

std::shared_ptr<TArchivoMultipleRead> AbreEnCache(const TStringNomFitx& c, DString* err) {
  if (auto p = Busca(c)) return p;
  auto& v = Abiertos();
  if (v.size() >= 2) {
    for (size_t i = v.size(); i-- > 0;)
      if (v[i]->usos <= 0) v.erase(v.begin() + (long)i);
  }
  auto nuevo = std::make_shared<TArchivoMultipleRead>();
  int modo = mfLectura | mfBinario;
  if (!c.es_extension("cskin")) modo |= mfEntradaMultiple;
  Sello_MultipleFiles(c.c_str(), nuevo->sello_tamanyo, nuevo->sello_fecha);
  if (!nuevo->fichero.Abre(c, modo, nullptr) || !nuevo->Open(nuevo->fichero)) {
    nuevo->fichero.CierraEx(true, nullptr);
    if (err) *err << " Error adding file to openedMultipleFiles";
    return nullptr;
  }
  nuevo->nombre = c;
  v.push_back(nuevo);
  return nuevo;
}

// Entry names that may become file names below a folder: one safe component.
bool NombreEntradaSimple(const DString& n) {
  return NombreEntradaSeguro(n.c_str(), n.strlen()) && n.strchr('/') < 0 && !(n == ".");
}

// Starts the manager before main and closes the containers at exit.
struct TArranque {
  TArranque() {
    Abiertos();  // made first, so that it outlives this object at exit
    StartMultipeFiles();
  }
  ~TArranque() { CloseMultipleFiles(); }
} g_arranque;

}  // namespace

// Referenced by the file class so that the container manager is always linked in.
int MultipleFiles_Enlazado = 1;

// ------------------------------------------------------------------------ one container

TArchivoMultipleRead::~TArchivoMultipleRead() { fichero.CierraEx(true, nullptr); }

bool TArchivoMultipleRead::Open(TFicheroQRB& f) {
  indice.clear();
  char cab[26];
  if (!f.Posicionate(0) || !f.LeeTokenBin(cab, 26) || std::memcmp(cab, headerstr, 26) != 0)
    return false;
  int32_t v = 0;
  if (!LeeLE_MultipleFiles(f, v) || v != 1) return false;
  version = v;
  int64_t pi = 0;
  if (!LeeLE_MultipleFiles(f, pi) || pi < 10) return false;
  pos_indice = pi;
  uint32_t tag = 0;
  int32_t n = 0;
  if (!f.Posicionate64(pi) || !LeeLE_MultipleFiles(f, tag) || tag != kTagIndice || !LeeLE_MultipleFiles(f, n) || n < 0)
    return false;
  // Each index entry takes at least 19 bytes: a damaged count must not allocate wildly.
  int64_t tam = f.FileSize64();
  if (tam > 0 && (int64_t)n * 19 > tam - pi) return false;
  indice.reserve((size_t)n);
  int bytesLong = f.BytesLongitudTexto;
  f.BytesLongitudTexto = 2;
  bool ok = true;
  for (int32_t i = 0; i < n && ok; i++) {
    TMIndexFile e;
    uint16_t l = 0;
    ok = LeeLE_MultipleFiles(f, l);
    if (!ok) break;
    std::vector<char> b((size_t)l + 1);
    ok = f.LeeTokenBin(b.data(), (int)l + 1) && LeeLE_MultipleFiles(f, e.pos) && LeeLE_MultipleFiles(f, e.tamanyo);
    if (!ok) break;
    b[l] = 0;
    e.nombre = Mayusculas(b.data());
    indice.push_back(e);
  }
  f.BytesLongitudTexto = bytesLong;
  if (!ok) {
    indice.clear();
    return false;
  }
  std::stable_sort(indice.begin(), indice.end(), [](const TMIndexFile& a, const TMIndexFile& b) {
    return a.nombre.Strcmp(b.nombre) < 0;
  });
  return true;
}

bool TArchivoMultipleRead::Calcula_Offsets(TFicheroQRB* f, const DString& entrada, int64_t& inicio,
                                           int64_t& tamanyo, bool& ofuscada, DString* err) {
  DString clave_busca = Mayusculas(entrada.c_str());
  auto it = std::lower_bound(indice.begin(), indice.end(), clave_busca,
                             [](const TMIndexFile& e, const DString& k) { return e.nombre.Strcmp(k) < 0; });
  if (it == indice.end() || it->nombre.Strcmp(clave_busca) != 0) {
    if (err) *err = "File not found in MultipleFile";
    return false;
  }
  int n = entrada.strlen();
  if (f) {
    int64_t t = 0;
    int32_t l = 0;
    if (!f->Posicionate64(it->pos) || !LeeLE_MultipleFiles(*f, t) || t != it->tamanyo) {
      if (err) *err = "File size error 1 in MultipleFile";
      return false;
    }
    if (!LeeLE_MultipleFiles(*f, l) || l != n) {
      if (err) *err = "File size error 2 in MultipleFile";
      return false;
    }
    std::vector<char> b((size_t)n + 1, 0);
    if (!f->LeeTokenBin(b.data(), n) || std::memcmp(b.data(), entrada.c_str(), (size_t)n) != 0) {
      if (err) *err = "File name error in MultipleFile";
      return false;
    }
    // An entry that claims more bytes than the container holds would make readers that size
    // a buffer by the entry allocate what the index says.
    int64_t ini = it->pos + 8 + 4 + n;
    if (it->tamanyo < 0 || it->tamanyo > f->FileSize64() - ini) {
      if (err) *err = "File size error 1 in MultipleFile";
      return false;
    }
  }
  inicio = it->pos + 8 + 4 + n;
  tamanyo = it->tamanyo;
  ofuscada = false;
  return true;
}

// ------------------------------------------------------------------------ manager

bool TArchivoMultipleRead::Smell(const TStringNomFitx& c) {
  if (Es_Extension_Zip(c.c_str())) return false;
  if (c.es_extension("btrk") || c.es_extension("bwpt")) return true;
  if (c.es_extension("hmap") || c.es_extension("cskin"))
    return TFitxUtils::Verifica_Existencia_Archivo_1(c.c_str());
  return false;
}

bool TArchivoMultipleRead::Lee_Posiciones(TFicheroQRB* file, TStringNomFitx&, const DString& entrada,
                                          int64_t& inicio, int64_t& tamanyo, bool& ofuscada,
                                          DString* err) {
  if (!file) return false;
  // The caller's own handle: nothing shared, no lock needed.
  TArchivoMultipleRead r;
  if (!r.Open(*file)) return false;
  return r.Calcula_Offsets(file, entrada, inicio, tamanyo, ofuscada, err);
}

bool TArchivoMultipleRead::OpenCachedFile(const TStringNomFitx& c, const DString& entrada,
                                          TFicheroQRB* file, bool& failed, bool& ofuscada,
                                          DString* err) {
  failed = false;
  if (!ExtensionCacheable(c)) {
    if (err) *err << " Wrong extension for multiple file";
    return false;
  }
  std::lock_guard<std::recursive_mutex> l(Cerrojo());
  auto cont = AbreEnCache(c, err);
  if (!cont) {
    failed = true;
    return false;
  }
  int64_t ini = 0, tam = 0;
  if (!cont->Calcula_Offsets(&cont->fichero, entrada, ini, tam, ofuscada, err)) {
    failed = true;
    return false;
  }
  FILE* fp = cont->fichero.GetBackend() ? cont->fichero.GetBackend()->GetFilePointer() : nullptr;
  if (!fp) {
    failed = true;
    if (err) *err = "Error in MultipleFile,CreateDuplicate";
    return false;
  }
  auto* b = new TFicheroQRB_entrada(cont, fileno(fp), ini, tam);
  TPortador portador;
  if (!portador.Entrega(file, b)) {
    delete b;
    failed = true;
    if (err) *err = "Error in MultipleFile,CreateDuplicate";
    return false;
  }
  file->SetOffsets(ini, tam);
  if (cont->long_clave > 0) {
    // A copy: the file hands the key back to SetKey, which replaces the container's own.
    std::string k = cont->clave;
    file->SetKey(reinterpret_cast<const unsigned char*>(k.data()), cont->long_clave);
  }
  return true;
}

void TArchivoMultipleRead::CloseDuplicate(const TStringNomFitx&) {
  // Entries read with positioned reads of their own: no shared position to put back, and
  // each entry gives up its use when its backend closes.
}

bool TArchivoMultipleRead::Verifica_Existencia_Archivo_2(const TStringNomFitx& n) {
  TStringNomFitx c = n.MainFile();
  if (Es_Extension_Zip(c.c_str())) return false;
  std::lock_guard<std::recursive_mutex> l(Cerrojo());
  auto cont = AbreEnCache(c, nullptr);
  if (!cont) return false;
  int64_t ini = 0, tam = 0;
  bool of = false;
  return cont->Calcula_Offsets(nullptr, n.SubFile(), ini, tam, of, nullptr);
}

bool TArchivoMultipleRead::GetFileList(TFicheroQRB* file, const TStringNomFitx& c,
                                       Vector<DString>& lista) {
  if (!file) return false;
  TArchivoMultipleRead r;
  if (!r.Open(*file)) return false;
  for (const auto& e : r.indice) {
    int32_t l = 0;
    if (!file->Posicionate64(e.pos + 8) || !LeeLE_MultipleFiles(*file, l) || l < 0 || l > 0xFFFF) return false;
    std::vector<char> b((size_t)l + 1, 0);
    if (!file->LeeTokenBin(b.data(), l)) return false;
    DString guardado(b.data());
    // A stored name that is no plain file name ("../x", "/x", "a\b") would lead a split of
    // the container out of its folder: it is not listed.
    if (!NombreEntradaSimple(guardado) || guardado.strlen() != l) continue;
    DString completo(c);
    completo << "/" << guardado;
    lista.Anyade(completo);
  }
  return true;
}

bool TArchivoMultipleRead::SetKey(const TStringNomFitx& c, const unsigned char* key, int len) {
  std::lock_guard<std::recursive_mutex> l(Cerrojo());
  std::shared_ptr<TArchivoMultipleRead> cont = Busca(c);
  if (!cont) cont = Busca(c.MainFile());
  if (!cont) return false;
  std::string k = (key && len > 0) ? std::string(reinterpret_cast<const char*>(key), (size_t)len)
                                    : std::string();
  cont->clave = k;
  cont->long_clave = (int)k.size();
  return true;
}

TArchivoMultipleReadR::TArchivoMultipleReadR() { Set_MultipleFiles_Manager(this); }

TArchivoMultipleReadR::~TArchivoMultipleReadR() {
  if (Get_MultipleFiles_Manager() == this) Set_MultipleFiles_Manager(nullptr);
}

void StartMultipeFiles() {
  std::lock_guard<std::recursive_mutex> l(Cerrojo());
  if (!ReadRFicheroQRB) ReadRFicheroQRB = new TArchivoMultipleReadR;
  if (Get_MultipleFiles_Manager() != ReadRFicheroQRB) Set_MultipleFiles_Manager(ReadRFicheroQRB);
}

void CloseMultipleFiles() {
  std::lock_guard<std::recursive_mutex> l(Cerrojo());
  Abiertos().clear();
  delete ReadRFicheroQRB;
  ReadRFicheroQRB = nullptr;
}

int NumMultipleFilesAbiertos() {
  std::lock_guard<std::recursive_mutex> l(Cerrojo());
  return (int)Abiertos().size();
}

// ------------------------------------------------------------------------ writer

TArchivoMultipleWrite::~TArchivoMultipleWrite() {
  if (salida_propia) delete salida;
}

bool TArchivoMultipleWrite::Pon(const void* b, int n) {
  if (!salida || !salida->PonTokenBin(b, n)) fallo = true;
  return !fallo;
}

bool TArchivoMultipleWrite::SaveHead() {
  unsigned char b[12];
  PonLE_MultipleFiles<int32_t>(b, version);
  PonLE_MultipleFiles<int64_t>(b + 4, 0);
  return Pon(headerstr, 26) && Pon(b, 12);
}

bool TArchivoMultipleWrite::Create(const TStringNomFitx& n, DString& error, int v) {
  if (v != 0 && v != 1) {
    error = "Incorrect multiple files version creation ";
    error << v << " FileName" << n.c_str();
    return false;
  }
  if (salida_propia) delete salida;
  salida = new TFicheroQRB;
  salida_propia = true;
  if (!salida->Abre(n, mfEscritura | mfBinario | mfActualizar | mfEntradaMultiple, nullptr)) {
    delete salida;
    salida = nullptr;
    salida_propia = false;
    error = DString("Could not open file for writing: ") + n;
    return false;
  }
  nombre = n;
  version = v;
  fallo = false;
  indice.clear();
  return SaveHead();
}

bool TArchivoMultipleWrite::Create(TFicheroQRBdatos* memoria, DString& error, int v) {
  if (v != 0 && v != 1) {
    error = "Incorrect multiple files version creation ";
    error << v;
    return false;
  }
  if (!memoria) return false;
  if (salida_propia) delete salida;
  salida = memoria;
  salida_propia = false;
  version = v;
  fallo = false;
  indice.clear();
  return SaveHead();
}

bool TArchivoMultipleWrite::Cabecera(const TStringNomFitx& n, int64_t tamanyo, TMIndexFile& e) {
  unsigned char b[8];
  PonLE_MultipleFiles<uint32_t>(b, kTagEntrada);
  PonLE_MultipleFiles<int32_t>(b + 4, (int32_t)indice.size());
  if (!Pon(b, 8)) return false;
  e.pos = salida->PosActual64();
  e.tamanyo = tamanyo;
  e.nombre = Mayusculas(n.c_str());
  unsigned char c[12];
  PonLE_MultipleFiles<int64_t>(c, tamanyo);
  PonLE_MultipleFiles<int32_t>(c + 8, n.strlen());
  return Pon(c, 12) && Pon(n.c_str(), n.strlen());
}

bool TArchivoMultipleWrite::AddFile(const TStringNomFitx& n, const void* datos, int tamanyo,
                                    TStringNomFitx& guardado, DString& error, TMonitorProc*, bool) {
  guardado = n;
  if (!salida || tamanyo < 0) return false;
  TMIndexFile e;
  unsigned char fin[4];
  PonLE_MultipleFiles<uint32_t>(fin, kTagFinEntrada);
  if (!Cabecera(n, tamanyo, e) || (tamanyo > 0 && !Pon(datos, tamanyo)) || !Pon(fin, 4)) {
    error = DString("Error writing ") + n;
    return false;
  }
  indice.push_back(e);
  return true;
}

bool TArchivoMultipleWrite::AddFile(const TStringNomFitx& n, TFicheroQRB& origen,
                                    TStringNomFitx& guardado, DString& error, TMonitorProc* monitor,
                                    bool) {
  guardado = n;
  if (!salida) return false;
  int64_t total = origen.FileSize64();
  if (total < 0 || !origen.Posicionate64(0)) return false;
  TMIndexFile e;
  if (!Cabecera(n, total, e)) {
    error = DString("Error writing ") + n;
    return false;
  }
  if (monitor) {
    monitor->Start((int)(total / 1024));
    TMonitorProcCritSect lock;
    monitor->str_paso = n;
  }
  std::vector<char> buf((size_t)std::min<int64_t>(kTrozoCopia, std::max<int64_t>(total, 1)));
  for (int64_t hecho = 0; hecho < total;) {
    int k = (int)std::min<int64_t>((int64_t)buf.size(), total - hecho);
    if (!origen.LeeTokenBin(buf.data(), k) || !Pon(buf.data(), k)) {
      error = DString("Error writing ") + n;
      return false;
    }
    hecho += k;
    if (monitor) monitor->Incre(k / 1024);
  }
  unsigned char fin[4];
  PonLE_MultipleFiles<uint32_t>(fin, kTagFinEntrada);
  if (!Pon(fin, 4)) return false;
  indice.push_back(e);
  return true;
}

bool TArchivoMultipleWrite::AddFile(const TStringNomFitx& ruta, TStringNomFitx& guardado,
                                    DString& error, TMonitorProc* monitor, bool cifra) {
  TFicheroQRB f;
  if (!f.Abre(ruta, mfLectura | mfBinario | mfEntradaMultiple, nullptr)) {
    guardado = ruta.nom_fitx_ext();
    error = DString("File Not Found: ") + ruta;
    return false;
  }
  return AddFile(TStringNomFitx(ruta.nom_fitx_ext()), f, guardado, error, monitor, cifra);
}

void TArchivoMultipleWrite::SetCreationKey(const char* key, int len) {
  clave = (key && len > 0) ? std::string(key, (size_t)len) : std::string();
  long_clave = (int)clave.size();
}

bool TArchivoMultipleWrite::CloseCreate() {
  if (!salida) return false;
  int64_t p = salida->PosActual64();
  unsigned char b[8];
  PonLE_MultipleFiles<uint32_t>(b, kTagIndice);
  PonLE_MultipleFiles<int32_t>(b + 4, (int32_t)indice.size());
  Pon(b, 8);
  for (const auto& e : indice) {
    unsigned char l[2];
    int n = std::min(e.nombre.strlen(), 0xFFFF);
    PonLE_MultipleFiles<uint16_t>(l, (uint16_t)n);
    unsigned char pt[16];
    PonLE_MultipleFiles<int64_t>(pt, e.pos);
    PonLE_MultipleFiles<int64_t>(pt + 8, e.tamanyo);
    char cero = 0;
    Pon(l, 2);
    Pon(e.nombre.c_str(), n);
    Pon(&cero, 1);
    Pon(pt, 16);
  }
  PonLE_MultipleFiles<uint32_t>(b, kTagFinIndice);
  Pon(b, 4);
  unsigned char q[8];
  PonLE_MultipleFiles<int64_t>(q, p);
  if (!salida->Posicionate(30)) fallo = true;
  Pon(q, 8);
  bool ok = !fallo;
  if (salida_propia) {
    if (!salida->CierraEx(true, nullptr)) ok = false;
    delete salida;
  }
  salida = nullptr;
  salida_propia = false;
  return ok;
}
