#include "ModulosComunes/ficheros/FicheroQRB_utils.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/Iterador_Ficheros.h"
#include "ModulosComunes/threads/monitor_procesos.h"

namespace {

bool EsPuntoOPuntos(const char* nombre) {
  return std::strcmp(nombre, ".") == 0 || std::strcmp(nombre, "..") == 0;
}

// The entry name of an iterator step ("." and ".." are entries of every folder).
bool EntradaEspecial(const TIteradorFitx& it) { return EsPuntoOPuntos(it.nom_fitx_ext()); }

TStringNomFitx PatronTodo(const char* carpeta) {
  TStringNomFitx p;
  p.Set_Path_y_Fitx(carpeta, "*.*");
  return p;
}

}  // namespace

// ---------------------------------------------------------------- existence and size

bool TFitxUtils::Verifica_Existencia_Archivo_1(const char* nombre) {
  if (!nombre || !*nombre) return false;
  FILE* f = std::fopen(nombre, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool TFitxUtils::Verifica_Existencia_Archivo(const char* nombre) {
  if (!nombre || !*nombre) return false;
  TStringNomFitx n(nombre);
  // Archive members: the archive backend tells whether the member opens.
  TFicheroQRB_ZipHook* zip = Get_Zip_Backend();
  if (zip && zip->Smell(n)) {
    TFicheroQRB f;
    if (f.Abre(n, mfLectura | mfBinario)) return true;
  }
  if (Verifica_Existencia_Archivo_1(nombre)) return true;
  TVirtualFatMultipleFiles* gestor = Get_MultipleFiles_Manager();
  if (gestor && Verifica_Existencia_Archivo_1(n.MainFile())) return gestor->Verifica_Existencia_Archivo_2(n);
  return false;
}

bool TFitxUtils::Pertenece_MultipleFile(const TStringNomFitx& nombre) {
  return Get_MultipleFiles_Manager() && Verifica_Existencia_Archivo_1(nombre.MainFile());
}

int TFitxUtils::Tamanyo_Archivo_b(const char* nombre) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(nombre), mfLectura | mfBinario)) return 0;
  int n = f.FileSize();
  f.CierraEx(true, nullptr);
  return n;
}

bool TFitxUtils::Verifica_Existencia_Carpeta(const char* nombre, bool deFichero) {
  return TStringNomFitx(nombre).Verifica_Existencia_Carpeta(deFichero);
}

// ---------------------------------------------------------------- simple operations

// Across file systems rename fails with EXDEV: the file is copied beside the target, made
// durable, put in place, and only then the source goes.
bool TFitxUtils::Move_File(const char* de, const char* a) {
  if (std::rename(de, a) == 0) return true;
  if (errno != EXDEV) return false;
  struct stat st;
  if (::lstat(de, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int in = ::open(de, O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::string tmp = std::string(a) + ".XXXXXX";
  const int out = mkstemp(&tmp[0]);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  std::vector<char> buf(1 << 20);
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    for (ssize_t hecho = 0; ok && hecho < n;) {
      ssize_t k = ::write(out, buf.data() + hecho, (size_t)(n - hecho));
      if (k < 0 && errno == EINTR) continue;
      if (k <= 0) ok = false;
      else hecho += k;
    }
    if (!ok) break;
  }
  ::close(in);
  if (ok && ::fchmod(out, st.st_mode & 07777) != 0) ok = false;
  if (ok && ::fsync(out) != 0) ok = false;
  if (::close(out) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), a) != 0) ok = false;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  return ::unlink(de) == 0;
}

bool TFitxUtils::Delete_File(const char* nombre) { return std::remove(nombre) == 0; }

bool TFitxUtils::Crea_Carpeta(const char* nombre, bool deFichero) {
  if (!nombre || !*nombre) return false;
  DString carpeta;
  if (deFichero) {
    carpeta = TStringNomFitx(nombre).npath();
    carpeta << "/";
  } else {
    carpeta = nombre;
  }
  return mkdir(carpeta, 0700) == 0;
}

bool TFitxUtils::IsFilePermanentDisk(const char* nombre) {
  return !TStringNomFitx(nombre).IsInTemporalFolder();
}

bool TFitxUtils::IsFileReadOnly(const char* nombre) {
  struct stat st;
  if (!nombre || stat(nombre, &st) != 0) return false;
  return access(nombre, W_OK) != 0;
}

// No file is passed over by folder walks.
bool TFitxUtils::IsFileHidden(const char*) { return false; }

// Free space is not measured: there is always room.
bool TFitxUtils::Disk_Free(const char*, uint64_t& libre) {
  libre = std::numeric_limits<uint64_t>::max();
  return true;
}

bool TFitxUtils::Allow_Disk_Space(const char*, int64_t) { return true; }

// The program never removes folders.
bool TFitxUtils::Remove_Directory(const char*) { return false; }

void CancelCopy(void*) {}

// ---------------------------------------------------------------- listing and deleting

bool TFitxUtils::Files_Carpeta(const char* carpeta, Vector<TStringNomFitx>& lista, bool recursivo,
                               bool conCarpetas) {
  if (!carpeta) return false;
  TIteradorFitx it(PatronTodo(carpeta));
  while (it.Siguiente()) {
    if (!it.Es_Carpeta()) {
      lista.Anyade(it);
    } else if (recursivo) {
      if (!EntradaEspecial(it)) Files_Carpeta(it, lista, true, conCarpetas);
    } else if (conCarpetas) {
      lista.Anyade(it);
    }
  }
  return true;
}

int TFitxUtils::Num_Files_Carpeta(const char* carpeta) {
  if (!carpeta || !*carpeta) return 0;
  int n = 0;
  TIteradorFitx it(PatronTodo(carpeta));
  while (it.Siguiente()) {
    if (!it.Es_Carpeta())
      n++;
    else if (!EntradaEspecial(it))
      n += Num_Files_Carpeta(it);
  }
  return n;
}

bool TFitxUtils::Delete_Files(const char* patron) {
  TStringNomFitx p(patron);
  DString nombre = p.nom_fitx_ext();
  int estrella = nombre.strchr('*');
  DString prefijo = estrella >= 0 ? nombre.Mid(0, estrella) : nombre;
  DString ext = p.extension();
  Vector<TStringNomFitx> lista;
  Files_Carpeta(p.npath(), lista, false, true);
  bool ok = true;
  for (int i = 0; i < lista.Numero(); i++) {
    const TStringNomFitx& f = lista[i];
    if (EsPuntoOPuntos(f.nom_fitx_ext()) || !f.es_extension(ext)) continue;
    DString n = f.nom_fitx_ext();
    if (strncasecmp(n, prefijo, prefijo.strlen()) != 0) continue;
    if (!Delete_File(f)) ok = false;
  }
  return ok;
}

namespace {

// Monitor texts change under the monitor lock: a display may be reading them.
void TextoPaso(TMonitorProc* m, const char* texto) {
  if (!m) return;
  TMonitorProcCritSect dentro;
  m->str_paso = texto;
}

void TextoProceso(TMonitorProc* m, const char* texto) {
  if (!m) return;
  TMonitorProcCritSect dentro;
  m->str_proceso = texto;
}

// One folder of a deletion walk; borrados counts the files deleted in the whole walk.
bool BorraCarpeta(const char* carpeta, DString* err, TMonitorProc* monitor, int& borrados) {
  TIteradorFitx it(PatronTodo(carpeta));
  int aqui = 0;
  DString ultimo;
  bool ok = true;
  while (ok && it.Siguiente()) {
    if (it.Es_Carpeta()) {
      if (!EntradaEspecial(it)) ok = BorraCarpeta(it, err, monitor, borrados);
      continue;
    }
    // A symbolic link is removed itself; what it points to is left alone.
    if (!TFitxUtils::Delete_File(it)) {
      ok = false;
      break;
    }
    aqui++;
    borrados++;
    ultimo = it.nom_fitx_ext();
  }
  if (monitor && ok) {
    monitor->pos = aqui;
    DString t;
    t.Dsprintf("Deleting file: %s", ultimo.c_str());
    TextoPaso(monitor, t);
    if (monitor->stop) {
      if (err) *err = "Operation canceled";
      return false;
    }
  }
  return ok;
}

}  // namespace

bool TFitxUtils::Borra_Carpeta(const char* carpeta) {
  int n = 0;
  return BorraCarpeta(carpeta, nullptr, nullptr, n);
}

bool TFitxUtils::Borra_Carpeta(const char* carpeta, DString& err, TMonitorProc* monitor) {
  if (monitor) {
    if (monitor->VersionFuncCancel()) {
      monitor->pos = 0;
      monitor->npasos = Num_Files_Carpeta(carpeta);
      TMonitorProcCritSect dentro;
      monitor->func_cancel = nullptr;
      monitor->datos_cancel = nullptr;
    }
    TextoProceso(monitor, "");
  }
  int n = 0;
  return BorraCarpeta(carpeta, &err, monitor, n);
}

// ---------------------------------------------------------------- copying

namespace {

// Copies the bytes of de into a new file beside a, which then takes a's name: a copy that
// fails halfway (read error, full disk, cancel) leaves an existing a as it was, and copying
// a file onto itself cannot truncate it first.
bool CopiaDatos(const char* de, const char* a, DString* err, TMonitorProc* monitor) {
  if (TFitxUtils::IsFileReadOnly(a)) {
    if (err) *err = DString("Can't open file to write ") + a;
    return false;
  }
  TFicheroQRB origen;
  if (!origen.Abre(TStringNomFitx(de), mfLectura | mfBinario)) {
    if (err) *err = DString("Can't open file to read ") + de;
    return false;
  }
  TStringNomFitx temporal(a);
  temporal << ".$$$";
  TFicheroQRB destino;
  if (!destino.Abre(temporal, mfEscritura | mfBinario)) {
    if (err) *err = DString("Can't open file to write ") + a;
    return false;
  }
  int64_t n = origen.FileSize64();
  bool ok = origen.CopyFileData(destino, n, monitor, n > 1000000);
  if (monitor && monitor->HayStop()) ok = false;
  origen.CierraEx(true, nullptr);
  if (!destino.CierraEx(true, nullptr)) ok = false;
  if (ok && TFitxUtils::Move_File(temporal, a)) return true;
  TFitxUtils::Delete_File(temporal);
  if (err) {
    if (monitor && monitor->HayStop())
      *err = "Operation canceled";
    else
      TFicheroQRB::ComposeStringError(err, true, a, nullptr);
  }
  return false;
}

void TextoCopia(TMonitorProc* monitor, const char* a) {
  if (!monitor) return;
  DString t("Copy file ");
  t << TStringNomFitx(a).nom_fitx_ext();
  TextoPaso(monitor, t);
}

// A link to a folder is not followed by a tree copy (nor copied as a file).
bool EnlaceACarpeta(const char* nombre) {
  struct stat st;
  return lstat(nombre, &st) == 0 && S_ISLNK(st.st_mode) && stat(nombre, &st) == 0 &&
         S_ISDIR(st.st_mode);
}

TStringNomFitx ConBarra(const char* nombre) {
  TStringNomFitx r(nombre);
  if (static_cast<const DString&>(r).Ultimo_Caracter() != '/') r << "/";
  return r;
}

// Tree copy of XCopy and Copy_Carpeta; with progreso, the monitor counts the files copied in
// this folder and carries the cancel callback. Any failure stops the copy.
bool CopiaArbol(const char* de, const char* a, DString& err, bool sobreescribe,
                TMonitorProc* monitor, const char* patron, bool progreso) {
  if (monitor) {
    DString t("from ");
    t << de << " to " << a;
    TextoProceso(monitor, t);
  }
  TStringNomFitx origen = ConBarra(de);
  TStringNomFitx destino = ConBarra(a);
  if (!origen.Verifica_Existencia_Carpeta(false)) {
    err = DString("Unknown path ") + de;
    return false;
  }
  if (!destino.Verifica_Existencia_Carpeta(false)) {
    err = DString("Unknown path ") + a;
    return false;
  }
  bool callback = progreso && monitor && monitor->VersionFuncCancel();
  if (callback) {
    monitor->pos = 0;
    monitor->npasos = TFitxUtils::Num_Files_Carpeta(de);
    TMonitorProcCritSect dentro;
    monitor->func_cancel = CancelCopy;
    monitor->datos_cancel = nullptr;
  }
  TStringNomFitx todo(origen);
  todo << (patron && *patron ? patron : "*.*");
  TIteradorFitx it(todo);
  int copiados = 0;
  bool ok = true;
  while (ok && it.Siguiente()) {
    if (EntradaEspecial(it)) continue;
    if (it.Es_Carpeta()) {
      TStringNomFitx relativo(it);
      relativo.Resta_Path(origen);
      TStringNomFitx sub(destino);
      sub.cd(relativo, false);
      if (!sub.Verifica_Existencia_Carpeta(false) && !TFitxUtils::Crea_Carpeta(sub)) {
        err = DString("Can't create path ") + sub;
        ok = false;
      } else {
        ok = CopiaArbol(it, sub, err, sobreescribe, monitor, progreso ? "*.*" : patron, false);
      }
      continue;
    }
    if (EnlaceACarpeta(it)) continue;
    TStringNomFitx fichero;
    fichero.Set_Path_y_Fitx(destino, it.nom_fitx_ext());
    ok = TFitxUtils::Copy(it, fichero, err, sobreescribe, monitor);
    if (ok && progreso && monitor) {
      monitor->pos = ++copiados;
      DString t;
      t.Dsprintf("Saving file: %s", a);
      TextoPaso(monitor, t);
      if (monitor->stop) {
        err = "Operation canceled";
        ok = false;
      }
    }
  }
  if (callback) {
    TMonitorProcCritSect dentro;
    monitor->func_cancel = nullptr;
    monitor->datos_cancel = nullptr;
  }
  if (monitor) TextoProceso(monitor, "");
  return ok;
}

// An entry path taken from a container must stay inside the target folder.
bool RutaSegura(const char* relativa) {
  if (!relativa || !*relativa || relativa[0] == '/') return false;
  const char* p = relativa;
  while (*p) {
    const char* fin = std::strchr(p, '/');
    size_t n = fin ? size_t(fin - p) : std::strlen(p);
    if ((n == 1 && p[0] == '.') || (n == 2 && p[0] == '.' && p[1] == '.')) return false;
    if (!fin) break;
    p = fin + 1;
  }
  return true;
}

}  // namespace

bool TFitxUtils::Copy(const char* de, const char* a, DString& err, bool sobreescribe,
                      TMonitorProc* monitor) {
  TextoCopia(monitor, a);
  if (!sobreescribe && Verifica_Existencia_Archivo(a)) return true;
  if (!Verifica_Existencia_Archivo(de)) {
    err = DString("File not found ") + de;
    return false;
  }
  bool ok = CopiaDatos(de, a, &err, monitor);
  TextoPaso(monitor, "");
  return ok;
}

bool TFitxUtils::CopyFileEx_QRB(const char* de, const char* a, TMonitorProc* monitor, DString&) {
  TextoCopia(monitor, a);
  return CopiaDatos(de, a, nullptr, monitor);
}

// With flag an existing destination is not replaced: the answer is then false.
bool TFitxUtils::Copy_File(const char* de, const char* a, bool flag) {
  if (flag && Verifica_Existencia_Archivo(a)) return false;
  DString err;
  return Copy(de, a, err, true, nullptr);
}

bool TFitxUtils::Escribe_Entero(const char* nombre, const void* datos, size_t n, DString& err) {
  // The replace keeps the old file as "name.BAK": a working file wants no such copy left,
  // though one that was there before stays.
  const std::string bak = std::string(nombre) + ".BAK";
  struct stat st;
  const bool habia_bak = ::stat(bak.c_str(), &st) == 0;
  TFicheroQRB f;
  DString e;
  bool ok = f.Abre(TStringNomFitx(nombre), mfEscritura | mfBinario | mfTemporal, &e);
  const char* p = static_cast<const char*>(datos);
  for (size_t hecho = 0; ok && hecho < n;) {
    const int k = (int)std::min<size_t>(n - hecho, (size_t)1 << 30);
    ok = f.PonTokenBin(p + hecho, k);
    hecho += (size_t)k;
  }
  ok = f.CierraEx(ok, &e) && ok;
  if (!ok) {
    err = "Cannot write the file ";
    err << nombre;
    if (e.strlen()) err << ": " << e;
  } else if (!habia_bak) {
    ::unlink(bak.c_str());
  }
  return ok;
}

bool TFitxUtils::Backup_File(const char* de, const char* a) {
  if (Verifica_Existencia_Archivo(a) && Tamanyo_Archivo_b(a) == Tamanyo_Archivo_b(de)) return true;
  DString err;
  return Copy(de, a, err, true, nullptr);
}

bool TFitxUtils::XCopy(const char* de, const char* a, DString& err, bool sobreescribe,
                       TMonitorProc* monitor, const char* patron) {
  return CopiaArbol(de, a, err, sobreescribe, monitor, patron, false);
}

bool TFitxUtils::Copy_Carpeta(const char* de, const char* a, DString& err, bool sobreescribe,
                              TMonitorProc* monitor) {
  return CopiaArbol(de, a, err, sobreescribe, monitor, "*.*", true);
}

bool TFitxUtils::SplitFile(const char* contenedor, const char* carpeta, bool sobreescribe,
                           DString& err, TMonitorProc* monitor) {
  Vector<DString> entradas;
  if (!TFicheroQRB::GetMultipleFileList(TStringNomFitx(contenedor), entradas)) {
    err = DString("Source file must be multiple file ") + contenedor;
    return false;
  }
  if (monitor) monitor->Start(entradas.Numero());
  int buenas = 0;
  for (int i = 0; i < entradas.Numero(); i++) {
    TStringNomFitx entrada(entradas[i]);
    DString relativa = entrada.SubFile();
    relativa.Sustituye('\\', '/');
    // A name that climbs out of the folder (or is absolute) is not written anywhere.
    if (!RutaSegura(relativa)) {
      if (monitor) monitor->Incre(1);
      continue;
    }
    TStringNomFitx destino(carpeta);
    destino << relativa;
    if (!Verifica_Existencia_Carpeta(destino, true)) Crea_Carpeta(destino, true);
    if (monitor) {
      TMonitorProcHijo hijo(monitor, 1);
      if (Copy(entrada, destino, err, sobreescribe, &hijo)) buenas++;
    } else if (Copy(entrada, destino, err, sobreescribe, nullptr)) {
      buenas++;
    }
  }
  if (buenas > 0) return true;
  err = DString("Problem copying files from ") + contenedor;
  return false;
}

bool TFitxUtils::ExtractFile(TStringNomFitx& nombre, const char* carpeta) {
  TVirtualFatMultipleFiles* gestor = Get_MultipleFiles_Manager();
  TStringNomFitx contenedor = nombre.MainFile();
  if (!gestor || !gestor->Smell(contenedor) || !gestor->Verifica_Existencia_Archivo_2(nombre))
    return true;
  DString fichero = nombre.nom_fitx_ext();
  if (!RutaSegura(fichero)) return false;
  TStringNomFitx destino;
  if (carpeta && *carpeta) {
    destino = carpeta;
    destino << "_split" << contenedor.nom_fitx_ext() << "/" << fichero;
  } else {
    destino.Set_Path_y_Fitx(contenedor.npath(), fichero);
  }
  if (!Verifica_Existencia_Carpeta(destino, true)) Crea_Carpeta(destino, true);
  if (!Verifica_Existencia_Carpeta(destino, true)) return false;
  if (!Verifica_Existencia_Archivo_1(destino)) {
    DString err;
    Copy(nombre, destino, err, true, nullptr);
  }
  nombre = destino;
  return true;
}

bool TFitxUtils::EmptyExtractedFiles(const char* carpeta) {
  TStringNomFitx patron(carpeta);
  patron << "/_split*";
  TIteradorFitx it(patron);
  while (it.Siguiente()) {
    if (!it.Es_Carpeta()) {
      Delete_File(it);
      continue;
    }
    TIteradorFitx dentro(PatronTodo(it));
    while (dentro.Siguiente())
      if (!dentro.Es_Carpeta()) Delete_File(dentro);
  }
  return true;
}
