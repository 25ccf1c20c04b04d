#include "ModulosComunes/ficheros/FicheroQRB_zip.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ModulosComunes/ficheros/Desenzipador.h"
#include "ModulosComunes/ficheros/unzip.h"

TListaZips3 Zips;

namespace {

const size_t kMaxListas = 3;

bool Sello(const char* nombre, int64_t& tam, int64_t& fecha) {
  struct stat st;
  if (stat(nombre, &st) != 0) return false;
  tam = (int64_t)st.st_size;
  fecha = (int64_t)st.st_mtim.tv_sec * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// Readers size their buffers by a member's unpacked size: a record that claims more than its
// packed bytes can give (deflate packs at most 1,032 to 1) is not believed.
bool TamanyoCreible(const unz_file_info64& info, const TStringNomFitx& archivo) {
  int64_t t = 0, f = 0;
  if (Sello(archivo.c_str(), t, f) && (int64_t)info.compressed_size > t) return false;
  if (info.compression_method == 0) return info.uncompressed_size == info.compressed_size;
  return info.uncompressed_size <= 1024 ||
         (info.uncompressed_size - 1024) / 1032 <= info.compressed_size;
}

DString Clave(const char* nombre) {
  DString c(nombre);
  c.A_Mayusculas(true);
  return c;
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

}  // namespace

void Registra_Zip_Backend() { Set_Zip_Backend(&g_hook); }

// Referenced by the file class so that this backend is always linked in.
int FicheroQRB_zip_Enlazado = 1;

// ------------------------------------------------------------------------ member lists

bool TListaFileInZip3::CreaListaZipAdv(unzFile zip, const TStringNomFitx& nombre) {
  archivo = nombre;
  miembros.clear();
  carpetas.clear();
  Sello(nombre.c_str(), tamanyo_archivo, fecha_archivo);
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
  return true;
}

bool TListaFileInZip3::LocateFileFast(unzFile zip, const char* miembro) const {
  DString c = Clave(miembro);
  auto it = std::lower_bound(miembros.begin(), miembros.end(), c,
                             [](const TFileInZip3& m, const DString& k) { return m.clave < k; });
  if (it == miembros.end() || !(it->clave == c)) return false;
  if (!zip) return true;
  return unzQRBGoToFile(zip, it->numero, it->pos_directorio) == UNZ_OK;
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

TListaZips3::~TListaZips3() { Vacia(); }

void TListaZips3::Vacia() {
  TCriticalSectionQRBEntra l(seccion);
  for (auto* p : listas) delete p;
  listas.clear();
}

TListaFileInZip3* TListaZips3::GetListaZips(unzFile zip, const TStringNomFitx& archivo) {
  TCriticalSectionQRBEntra l(seccion);
  for (size_t i = 0; i < listas.size(); i++) {
    TListaFileInZip3* p = listas[i];
    if (!(p->archivo == archivo)) continue;
    // A list of an archive that changed on disk would point members at wrong records.
    int64_t t = -1, f = -1;
    if (Sello(archivo.c_str(), t, f) && t == p->tamanyo_archivo && f == p->fecha_archivo)
      return p;
    delete p;
    listas.erase(listas.begin() + (long)i);
    break;
  }
  if (!zip) return nullptr;
  TListaFileInZip3* nueva = new TListaFileInZip3;
  nueva->CreaListaZipAdv(zip, archivo);
  listas.push_back(nueva);
  while (listas.size() > kMaxListas) {
    delete listas.front();
    listas.erase(listas.begin());
  }
  return nueva;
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
  return Es_Extension_Zip(nombre.MainFile().c_str());
}

bool TFicheroQRB_zip::Abre(const TStringNomFitx& nombre, int& modo, DString* err) {
  if (!(modo & mfLectura) || (modo & (mfEscritura | mfAnyadir))) return false;
  Cierra(nullptr);
  TStringNomFitx archivo;
  DString miembro;
  PartesNombre(nombre, archivo, miembro);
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
  if (!zip) return true;
  if (directo) return PosActual64() >= FileSize64();
  return unzeof(zip) == 1;
}

int64_t TFicheroQRB_zip::PosActual64() {
  if (!zip) return 0;
  if (directo) return (int64_t)ftello(directo) - inicio_datos;
  return (int64_t)unztell64(zip);
}

int64_t TFicheroQRB_zip::FileSize64() { return zip && tamanyo > 0 ? tamanyo : 0; }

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
