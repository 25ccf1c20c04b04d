#include "ModulosComunes/ficheros/lector_tar.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

const int kBloque_Tar = 512;

// An octal header field (NUL or blank ended); the base-256 form of large sizes is taken
// too. False for anything else.
bool Lee_Octal(const unsigned char* p, int n, int64_t& v) {
  v = 0;
  if (p[0] & 0x80) {
    // Base 256, big-endian; a negative or oversized value is refused.
    if (p[0] != 0x80) return false;
    for (int i = 1; i < n; i++) {
      if (v > (INT64_MAX >> 8)) return false;
      v = (v << 8) | p[i];
    }
    return true;
  }
  int i = 0;
  while (i < n && p[i] == ' ') i++;
  bool alguno = false;
  for (; i < n && p[i] >= '0' && p[i] <= '7'; i++) {
    if (v > (INT64_MAX >> 3)) return false;
    v = v * 8 + (p[i] - '0');
    alguno = true;
  }
  for (; i < n; i++)
    if (p[i] != 0 && p[i] != ' ') return false;
  return alguno;
}

bool Bloque_Vacio(const unsigned char* b) {
  for (int i = 0; i < kBloque_Tar; i++)
    if (b[i]) return false;
  return true;
}

// The header's checksum: every byte summed with the checksum field taken as blanks.
bool Suma_Correcta(const unsigned char* b) {
  int64_t guardada;
  if (!Lee_Octal(b + 148, 8, guardada)) return false;
  int64_t suma = 0;
  for (int i = 0; i < kBloque_Tar; i++) suma += (i >= 148 && i < 156) ? ' ' : b[i];
  return suma == guardada;
}

DString Campo(const unsigned char* p, int n) {
  int l = 0;
  while (l < n && p[l]) l++;
  return DString(std::string((const char*)p, l).c_str());
}

std::string Normaliza(const char* nombre) {
  std::string s(nombre ? nombre : "");
  while (s.compare(0, 2, "./") == 0) s.erase(0, 2);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return s;
}

bool Es_Fichero(const std::string& nombre) {
  struct stat st;
  return ::stat(nombre.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The archive and member parts of "pack.tar/member" (the member may hold folders), or of
// "pack.tar!/member". False when no part of the name is a tar archive on disk.
bool Partes_Tar(const TStringNomFitx& nombre, std::string& archivo, std::string& miembro) {
  if (std::strchr(nombre.c_str(), '!')) {
    archivo = nombre.MainFile().c_str();
    miembro = nombre.SubFile().c_str();
    return Es_Extension_Tar(archivo.c_str()) && Es_Fichero(archivo);
  }
  std::string s = nombre.c_str();
  for (size_t barra = s.find('/', 1); barra != std::string::npos; barra = s.find('/', barra + 1)) {
    std::string a = s.substr(0, barra);
    if (Es_Extension_Tar(a.c_str()) && Es_Fichero(a)) {
      archivo = a;
      miembro = s.substr(barra + 1);
      return !miembro.empty();
    }
  }
  return false;
}

void Error_Archivo(DString& error, const TStringNomFitx& archivo, const char* texto) {
  error = "Error: ";
  error << archivo.c_str() << " " << texto;
}

}  // namespace

bool Es_Extension_Tar(const char* nombre) { return nombre && TStringNomFitx(nombre).es_extension("tar"); }

bool TLectorTar::Abre(const TStringNomFitx& a, DString& error) {
  archivo = a;
  miembros.clear();
  otros.clear();
  tamanyo_archivo = 0;
  FILE* f = fopen_utf8(a.c_str(), "rb");
  if (!f) {
    Error_Archivo(error, a, "File not found");
    return false;
  }
  bool ok = false;
  if (fseeko(f, 0, SEEK_END) == 0) tamanyo_archivo = ftello(f);
  int64_t pos = 0;
  unsigned char b[kBloque_Tar];
  for (;;) {
    if (pos == tamanyo_archivo) {
      // Ending without the two zero blocks is tolerated, as other readers do.
      ok = true;
      break;
    }
    if (pos + kBloque_Tar > tamanyo_archivo || fseeko(f, pos, SEEK_SET) != 0 || fread(b, 1, kBloque_Tar, f) != kBloque_Tar) {
      Error_Archivo(error, a, "is truncated (header cut short).");
      break;
    }
    if (Bloque_Vacio(b)) {
      ok = true;
      break;
    }
    int64_t tam;
    if (!Suma_Correcta(b) || !Lee_Octal(b + 124, 12, tam)) {
      Error_Archivo(error, a, "is damaged (bad member header).");
      break;
    }
    int64_t datos = pos + kBloque_Tar;
    if (tam > tamanyo_archivo - datos) {
      Error_Archivo(error, a, "is damaged (member size beyond the end of the file).");
      break;
    }
    char tipo = (char)b[156];
    TMiembroTar m;
    DString nombre;
    if (std::memcmp(b + 257, "ustar", 5) == 0 && b[345]) {
      nombre = Campo(b + 345, 155);
      nombre << "/";
    }
    nombre << Campo(b, 100).c_str();
    m.nombre = nombre;
    m.inicio = datos;
    m.tamanyo = tam;
    m.tipo = tipo ? tipo : '0';
    // Other entries (folders, links, extended headers) are listed apart and stepped over.
    if (tipo == '0' || tipo == 0 || tipo == '7') miembros.push_back(m);
    else otros.push_back(m);
    pos = datos + (tam + kBloque_Tar - 1) / kBloque_Tar * kBloque_Tar;
    if (pos > tamanyo_archivo) pos = tamanyo_archivo;
  }
  fclose(f);
  if (!ok) {
    miembros.clear();
    otros.clear();
  }
  return ok;
}

const TMiembroTar* TLectorTar::Busca(const char* nombre) const {
  std::string clave = Normaliza(nombre);
  for (const TMiembroTar& m : miembros)
    if (Normaliza(m.nombre.c_str()) == clave) return &m;
  return nullptr;
}

bool TLectorTar::Lee_Miembro(const char* nombre, std::vector<unsigned char>& bytes, DString& error) const {
  bytes.clear();
  const TMiembroTar* m = Busca(nombre);
  if (!m) {
    error = "Error: ";
    error << archivo.c_str() << "/" << (nombre ? nombre : "") << " File not found";
    return false;
  }
  FILE* f = fopen_utf8(archivo.c_str(), "rb");
  // The listing checked the size against the archive; the archive may have shrunk since.
  bool ok = f && fseeko(f, 0, SEEK_END) == 0 && ftello(f) >= m->inicio + m->tamanyo &&
            fseeko(f, m->inicio, SEEK_SET) == 0;
  if (ok) {
    bytes.resize((size_t)m->tamanyo);
    ok = m->tamanyo == 0 || fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  if (f) fclose(f);
  if (!ok) {
    bytes.clear();
    Error_Archivo(error, archivo, "Error reading file.");
  }
  return ok;
}

// ---------------------------------------------------------------------------------------------
// The file-class backend

TFicheroQRB_tar::~TFicheroQRB_tar() {
  if (fp) fclose(fp);
}

bool TFicheroQRB_tar::Smell(const TStringNomFitx& nombre) {
  std::string archivo, miembro;
  return Partes_Tar(nombre, archivo, miembro);
}

bool TFicheroQRB_tar::Abre(const TStringNomFitx& nombre, int& modo, DString* err) {
  if (modo & (mfEscritura | mfAnyadir)) {
    TFicheroQRB::ComposeStringError(err, true, nombre.c_str(), "(archive members are read only)");
    return false;
  }
  std::string archivo, miembro;
  if (!Partes_Tar(nombre, archivo, miembro)) {
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), nullptr);
    return false;
  }
  for (char& c : miembro)
    if (c == '\\') c = '/';
  TLectorTar lector;
  DString error;
  if (!lector.Abre(TStringNomFitx(archivo.c_str()), error)) {
    if (err) *err = error;
    return false;
  }
  const TMiembroTar* m = lector.Busca(miembro.c_str());
  if (!m) {
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), nullptr);
    return false;
  }
  fp = fopen_utf8(archivo.c_str(), "rb");
  if (!fp) {
    TFicheroQRB::ComposeStringError(err, false, nombre.c_str(), nullptr);
    return false;
  }
  inicio = m->inicio;
  tamanyo = m->tamanyo;
  pos = 0;
  return Posicionate64(0);
}

bool TFicheroQRB_tar::Cierra(DString*) {
  if (fp) fclose(fp);
  fp = nullptr;
  return true;
}

bool TFicheroQRB_tar::LeeBytes(void* buffer, int n) {
  // A member ends where its data ends, not where the archive does.
  if (!fp || n < 0 || pos + n > tamanyo) return false;
  if (fread(buffer, 1, (size_t)n, fp) != (size_t)n) return false;
  pos += n;
  return true;
}

bool TFicheroQRB_tar::Posicionate64(int64_t p) {
  if (!fp || p < 0 || p > tamanyo) return false;
  if (fseeko(fp, (off_t)(inicio + p), SEEK_SET) != 0) return false;
  pos = p;
  return true;
}
