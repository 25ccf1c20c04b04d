#include "ModulosComunes/ficheros/FicheroQRB_utils.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <limits>

#include "ModulosComunes/contenedores/vectores_dg.h"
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

bool TFitxUtils::Verifica_Existencia_Carpeta(const char* nombre, bool deFichero) {
  return TStringNomFitx(nombre).Verifica_Existencia_Carpeta(deFichero);
}

// ---------------------------------------------------------------- simple operations

bool TFitxUtils::Move_File(const char* de, const char* a) { return std::rename(de, a) == 0; }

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
