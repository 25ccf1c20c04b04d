#include "MotorVarno/documento/fichero_bloques.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/documento/Gestor_Archivos_Temporales.h"
#include "MotorVarno/documento/extensiones.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

const char kMagia[] = "Varnoxis.BWPT";
const int kLargoMagia = 13;
const char kEntradaDatos[] = "main.data";
const char kErrorLectura[] = "Error reading BWPT file";
const char kErrorCorrupto[] = "Varnoxis Binary file: File is corrupted";
const char kErrorEscritura[] = "Error writing BWPT file";
const char kErrorBloqueGrande[] = "Error writing BWPT file: a block is too large";
const char kErrorRenombrar[] = "Error renaming file";
const int kTipoVideo = 37;
const int kTrozoCopia = 1 << 16;

void Pon32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
  p[2] = (unsigned char)(v >> 16);
  p[3] = (unsigned char)(v >> 24);
}

uint32_t Lee32(const unsigned char* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

void PonF32(unsigned char* p, float f) {
  uint32_t v;
  memcpy(&v, &f, 4);
  Pon32(p, v);
}

float LeeF32(const unsigned char* p) {
  uint32_t v = Lee32(p);
  float f;
  memcpy(&f, &v, 4);
  return f;
}

std::string Mayusculas(const char* t) {
  std::string s(t ? t : "");
  for (char& c : s) c = (char)toupper((unsigned char)c);
  return s;
}

// A file of the program's private temporary folder, deleted when it goes out of scope.
class TTemporalPrivado {
 public:
  explicit TTemporalPrivado(const char* nombre) : nombre(GestorArchivosTemporales.Nuevo(nombre)) {}
  ~TTemporalPrivado() {
    if (nombre.strlen()) GestorArchivosTemporales.Fin(nombre);
  }
  TTemporalPrivado(const TTemporalPrivado&) = delete;
  TTemporalPrivado& operator=(const TTemporalPrivado&) = delete;
  TStringNomFitx nombre;
};

// Appends the whole of an open file to another from its start.
bool Copia(TFicheroQRB& origen, TFicheroQRB& destino) {
  int64_t total = origen.FileSize64();
  if (total < 0 || !origen.Posicionate64(0)) return false;
  std::vector<char> buf(kTrozoCopia);
  for (int64_t hecho = 0; hecho < total;) {
    int k = (int)std::min<int64_t>(kTrozoCopia, total - hecho);
    if (!origen.LeeTokenBin(buf.data(), k) || !destino.PonTokenBin(buf.data(), k)) return false;
    hecho += k;
  }
  return true;
}

bool Copia(const TStringNomFitx& origen, const TStringNomFitx& destino) {
  TFicheroQRB o, d;
  if (!o.Abre(origen, mfLectura | mfBinario, nullptr) || !d.Abre(destino, mfEscritura | mfBinario, nullptr))
    return false;
  bool ok = Copia(o, d);
  return d.CierraEx(true, nullptr) && ok;
}

// Only regular files are carried along (a link counts as the file it leads to): a device or
// a fifo could hang the save or feed it without end. A name inside an archive or container
// must lie in a regular file. Answers the disk file's identity when the name is one.
bool Fichero_Regular(const TStringNomFitx& nombre, struct stat& id, bool& en_disco) {
  en_disco = false;
  // Opened without waiting, so that a fifo cannot hold the check itself.
  int fd = ::open(nombre.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    bool ok = ::fstat(fd, &id) == 0 && S_ISREG(id.st_mode);
    ::close(fd);
    en_disco = true;
    return ok;
  }
  struct stat st;
  if (::lstat(nombre.c_str(), &st) == 0) return false;  // there, but neither readable nor regular
  TStringNomFitx archivo = nombre.MainFile();
  if (archivo.strlen() == 0 || strcmp(archivo.c_str(), nombre.c_str()) == 0) return false;
  return ::stat(archivo.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A picture to 16 bits a pixel: 5-6-5, with a transparency plane when it had alpha.
bool Picture_a_CBMP(TDibIGyMask& imagen, TFicheroQRBdatos& salida) {
  TDibIG& d = imagen.Dib_Original();
  if (!d.GetBits()) return false;
  if (d.Tiene_Alphas())
    d.ConvertDIB_16xAlpha(true);
  else
    d.ConvertDIB_Bits(16, 565);
  if (d.Bits_Per_Pixel() != 16) return false;
  DString error;
  return d.Guarda_CBMP(salida, error, nullptr);
}

}  // namespace

TBinaryFormatParser::TBinaryFormatParser() = default;

TBinaryFormatParser::~TBinaryFormatParser() { delete[] bloque; }

// ---------------------------------------------------------------- writing

TFicheroStreamElementoGPS_BFP::TFicheroStreamElementoGPS_BFP(TFicheroQRB& f,
                                                             TBinaryFormatParserSave& escritor)
    : TFicheroStreamElementoGPS(f), escritor(escritor) {
  tipo_stream = STREAM_ELEM_BLOQUES;
  version = escritor.version;
}

void TFicheroStreamElementoGPS_BFP::Adjunta_Archivo(const TStringNomFitx& fichero) {
  escritor.Adjunta_Archivo(fichero);
}

TBinaryFormatParserSave::TBinaryFormatParserSave(TFicheroQRB& fichero) : fichero(fichero) {}

bool TBinaryFormatParserSave::InitSave(TElementoGPS& elemento, DString& error,
                                       const char* opciones, int32_t numero) {
  if (opciones) {
    const char* v = strstr(opciones, "/version=");
    if (v) version = (int32_t)atoi(v + 9);
  }
  TRectCoord r;
  elemento.Incre_Extremos(r);
  double w = 0, s = 0, e = 0, n = 0;
  if (r.lleno) r.Exporta_LatLon84(w, s, e, n);

  unsigned char cab[2 + 14 + 4 * 8];
  cab[0] = kLargoMagia;
  cab[1] = 0;
  memcpy(cab + 2, kMagia, 14);  // with its terminating zero
  unsigned char* p = cab + 16;
  Pon32(p, (uint32_t)version);
  PonF32(p + 4, (float)w);
  PonF32(p + 8, (float)s);
  PonF32(p + 12, (float)e);
  PonF32(p + 16, (float)n);
  Pon32(p + 20, (uint32_t)numero);
  Pon32(p + 24, 0);
  Pon32(p + 28, (uint32_t)capacidad);
  if (!fichero.PonTokenBin(cab, sizeof(cab))) {
    Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
    return false;
  }
  delete[] bloque;
  bloque = new unsigned char[capacidad];
  usados = 0;
  objetos_bloque = 0;
  return true;
}

bool TBinaryFormatParserSave::Escribe_Bloque(const unsigned char* datos, int n, int objetos,
                                             DString& error) {
  // What a reader refuses is not written: the save fails instead, and the previous file
  // stays.
  if (n > MaxDesempaquetado) {
    error = kErrorBloqueGrande;
    return false;
  }
  uLongf empaquetado = compressBound((uLong)n);
  std::vector<unsigned char> z(24 + empaquetado);
  if (compress(z.data() + 24, &empaquetado, datos, (uLong)n) != Z_OK) {
    error = kErrorEscritura;
    return false;
  }
  if (empaquetado > (uLongf)MaxEmpaquetado) {
    error = kErrorBloqueGrande;
    return false;
  }
  Pon32(&z[0], 2);
  Pon32(&z[4], 0);
  Pon32(&z[8], 1);
  Pon32(&z[12], (uint32_t)empaquetado);
  Pon32(&z[16], (uint32_t)n);
  Pon32(&z[20], (uint32_t)objetos);
  if (!fichero.PonTokenBin(z.data(), (int)(24 + empaquetado))) {
    Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
    return false;
  }
  return true;
}

bool TBinaryFormatParserSave::AddObject(TElementoGPS& elemento, DString& error) {
  if (!bloque) {
    error = kErrorEscritura;
    return false;
  }
  TFicheroQRBdatos registro(mfEscritura | mfBinario, capacidad);
  TFicheroStreamElementoGPS_BFP stream(registro, *this);
  if (!elemento.GravaStream(stream)) {
    error = stream.error.strlen() ? stream.error : DString(kErrorEscritura);
    return false;
  }
  int n = registro.Len();
  const unsigned char* datos = registro.cPtr() - registro.PosActual();
  if (n > capacidad) {
    if (objetos_bloque > 0) {
      if (!Escribe_Bloque(bloque, usados, objetos_bloque, error)) return false;
      usados = objetos_bloque = 0;
    }
    return Escribe_Bloque(datos, n, 1, error);
  }
  if (usados + n > capacidad) {
    if (!Escribe_Bloque(bloque, usados, objetos_bloque, error)) return false;
    usados = objetos_bloque = 0;
  }
  memcpy(bloque + usados, datos, (size_t)n);
  usados += n;
  objetos_bloque++;
  return true;
}

void TBinaryFormatParserSave::Adjunta_Archivo(const TStringNomFitx& f) {
  if (f.strlen() == 0 || !pedidos.insert(f.c_str()).second) return;
  adjuntos.Anyade() = f;
}

bool TBinaryFormatParserSave::EndSave(DString& error) {
  if (bloque && objetos_bloque > 0) {
    if (!Escribe_Bloque(bloque, usados, objetos_bloque, error)) return false;
  }
  usados = objetos_bloque = 0;
  delete[] bloque;
  bloque = nullptr;
  unsigned char fin[4];
  Pon32(fin, 1);
  if (!fichero.PonTokenBin(fin, 4)) {
    Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
    return false;
  }
  if (adjuntos.Numero() == 0) return true;
  return Construye_Multiple(error);
}

// The data and the attached files go into a container built in the private temporary
// folder, which then takes the place of the data in the output file. Nothing is written in
// the user's folder but the output file itself: a file of the user's called "main.data" is
// never touched, and a failure leaves the output to be discarded by its caller.
bool TBinaryFormatParserSave::Construye_Multiple(DString& error) {
  if (!fichero.IsFilePersistent() || !fichero.Flush()) {
    Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
    return false;
  }
  // The bytes written so far lie under the temporary name while the caller writes through it.
  TStringNomFitx escrito = fichero.GetNombre();
  if (fichero.Modo & mfTemporal) escrito << ".$$$";
  TTemporalPrivado datos(kEntradaDatos);
  if (!datos.nombre.strlen() || !Copia(escrito, datos.nombre)) {
    error = kErrorRenombrar;
    return false;
  }
  TTemporalPrivado paquete(fichero.GetNombre().nom_fitx_ext().c_str());
  if (!paquete.nombre.strlen()) {
    Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
    return false;
  }
  {
    TArchivoMultipleWrite multiple;
    TStringNomFitx guardado;
    TFicheroQRB f_datos;
    if (!multiple.Create(paquete.nombre, error, 1)) return false;
    if (!f_datos.Abre(datos.nombre, mfLectura | mfBinario, nullptr) ||
        !multiple.AddFile(TStringNomFitx(kEntradaDatos), f_datos, guardado, error)) {
      if (!error.strlen()) error = kErrorRenombrar;
      multiple.CloseCreate();
      return false;
    }
    f_datos.Cierra();
    std::unordered_set<std::string> entradas = {Mayusculas(kEntradaDatos)};
    for (int i = 0; i < adjuntos.Numero(); i++) {
      if (!Anyade_Adjunto(multiple, adjuntos[i], entradas, error)) {
        multiple.CloseCreate();
        return false;
      }
    }
    if (!multiple.CloseCreate()) {
      Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
      return false;
    }
  }
  TFicheroQRB f_paquete;
  bool ok = f_paquete.Abre(paquete.nombre, mfLectura | mfBinario, nullptr) && fichero.Posicionate64(0) &&
            Copia(f_paquete, fichero) && fichero.Flush();
  if (ok) fichero.SetEndOfFile();
  if (!ok) {
    Error_Fichero_Lengua(error, 51, fichero.GetNombre().c_str());
    return false;
  }
  return true;
}

// One attached file as an entry named after it: pictures as 16-bit CBMP, other files as
// they are. Files that are gone, not regular, videos, or whose entry name is taken (the data
// entry, or a file of the same name from another folder) are left out; only a failing write
// fails the save. Attached files are data: nothing here runs them.
bool TBinaryFormatParserSave::Anyade_Adjunto(TArchivoMultipleWrite& multiple, const TStringNomFitx& adjunto,
                                             std::unordered_set<std::string>& entradas, DString& error) {
  if (TipoExtension(adjunto) == kTipoVideo) return true;
  struct stat id;
  bool en_disco = false;
  if (!Fichero_Regular(adjunto, id, en_disco)) return true;
  TStringNomFitx entrada(adjunto.nom_fitx_ext());
  TStringNomFitx guardado;

  TDibIGyMask imagen;
  DString error_imagen;
  if (imagen.Lee(adjunto.c_str(), error_imagen)) {
    entrada.Cambia_Ext("cbmp");
    TFicheroQRBdatos cbmp(mfEscritura | mfBinario, 1 << 16);
    if (Picture_a_CBMP(imagen, cbmp)) {
      if (!entradas.insert(Mayusculas(entrada.c_str())).second) return true;
      return multiple.AddFile(entrada, cbmp.cPtr() - cbmp.PosActual(), cbmp.Len(), guardado, error);
    }
    // Pixels that cannot be had (a picture read in zones) go as the file itself.
    entrada = adjunto.nom_fitx_ext();
  }
  if (!entradas.insert(Mayusculas(entrada.c_str())).second) return true;
  TFicheroQRB f;
  if (!f.Abre(adjunto, mfLectura | mfBinario, nullptr)) return true;
  if (en_disco) {
    // Still the regular file looked at, not one put in its place since.
    FILE* fp = f.GetBackend() ? f.GetBackend()->GetFilePointer() : nullptr;
    struct stat ahora;
    if (!fp || ::fstat(fileno(fp), &ahora) != 0 || ahora.st_dev != id.st_dev || ahora.st_ino != id.st_ino)
      return true;
  }
  return multiple.AddFile(entrada, f, guardado, error);
}

// ---------------------------------------------------------------- reading

TBinaryFormatParserRead::TBinaryFormatParserRead() = default;
TBinaryFormatParserRead::~TBinaryFormatParserRead() = default;

bool TBinaryFormatParserRead::OpenFileRead(const TStringNomFitx& nombre, DString& error) {
  fallo = "";
  terminado = false;
  // A disk name must be a regular file (a link to one will do): a fifo or a device would
  // hold the reader or feed it without end.
  struct stat st;
  if (::stat(nombre.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    Error_Fichero_Lengua(error, 50, nombre.c_str());
    return false;
  }
  // The container form is known by its own header, whatever the extension says.
  bool es_paquete = false;
  {
    TFicheroQRB f;
    char cab[sizeof headerstr];
    es_paquete = f.Abre(nombre, mfLectura | mfBinario, nullptr) && f.LeeTokenBin(cab, (int)sizeof cab) &&
                 memcmp(cab, headerstr, sizeof cab) == 0;
  }
  if (es_paquete) {
    if (!Get_MultipleFiles_Manager()) StartMultipeFiles();
    TStringNomFitx entrada = nombre;
    entrada << "/" << kEntradaDatos;
    if (fichero.Abre(entrada, mfLectura | mfBinario | mfCache, nullptr)) {
      carpeta_adjuntos = nombre;
      return true;
    }
    // A container without its data entry is no block file.
    Error_Fichero_Lengua(error, 50, nombre.c_str());
    return false;
  }
  if (fichero.Abre(nombre, mfLectura | mfBinario | mfCache, nullptr)) {
    // A plain block file carries no attached files: their names stay as stored.
    carpeta_adjuntos = "";
    return true;
  }
  Error_Fichero_Lengua(error, 50, nombre.c_str());
  return false;
}

int64_t TBinaryFormatParserRead::TamanyoFichero() { return fichero.FileSize64(); }

bool TBinaryFormatParserRead::InitRead(TElementoGPS& elemento, DString& error,
                                       TRectCoord& extension, int32_t& numero) {
  unsigned char cab[2];
  if (!fichero.LeeTokenBin(cab, 2) || (cab[0] | (cab[1] << 8)) != kLargoMagia) {
    error = kErrorCorrupto;
    return false;
  }
  char magia[kLargoMagia + 1];
  if (!fichero.LeeTokenBin(magia, kLargoMagia + 1) || memcmp(magia, kMagia, kLargoMagia) != 0) {
    error = kErrorCorrupto;
    return false;
  }
  unsigned char p[32];
  if (!fichero.LeeTokenBin(p, 4)) {
    error = kErrorCorrupto;
    return false;
  }
  version = (int32_t)Lee32(p);
  if (version > VersionMaxima) {
    error = "Varnoxis Binary file: version error.";
    return false;
  }
  if (!fichero.LeeTokenBin(p, 28)) {
    error = kErrorCorrupto;
    return false;
  }
  // The extent is read and not used.
  (void)LeeF32(p);
  (void)extension;
  numero = (int32_t)Lee32(p + 16);
  capacidad = (int)Lee32(p + 24);
  // Every object takes at least one unpacked byte, and zlib makes at most about 1032 bytes
  // from one: a count beyond that is no count of this file's objects.
  int64_t cabe = (fichero.FileSize64() - fichero.PosActual64()) * 1032 + 64;
  if (numero < 0)
    numero = 0;
  else if (numero > cabe)
    numero = (int32_t)cabe;
  elemento.flags |= FLAG_ELEM_SOLO_LECTURA | 0x80;
  objetos_bloque = 0;
  bloque_leido.reset();
  fallo = "";
  terminado = false;
  return true;
}

bool TBinaryFormatParserRead::Carga_Bloque(DString& error) {
  error = "";
  unsigned char p[24];
  if (!fichero.LeeTokenBin(p, 4)) {
    error = kErrorLectura;
    return false;
  }
  uint32_t marca = Lee32(p);
  if (marca == 1) {
    terminado = true;
    return false;
  }
  if (marca != 2 || !fichero.LeeTokenBin(p + 4, 20)) {
    error = kErrorLectura;
    return false;
  }
  int32_t cifrado = (int32_t)Lee32(p + 4);
  int32_t empaquetado = (int32_t)Lee32(p + 12);
  int32_t desempaquetado = (int32_t)Lee32(p + 16);
  int32_t objetos = (int32_t)Lee32(p + 20);
  int64_t quedan = fichero.FileSize64() - fichero.PosActual64();
  // Every size against what the file still holds and what zlib can make of it (at most
  // about 1032 bytes from one), every count against the bytes it shares: a claim beyond
  // them is damage, and costs no memory.
  if (cifrado != 0 || empaquetado <= 0 || empaquetado > MaxEmpaquetado || empaquetado > quedan ||
      desempaquetado <= 0 || desempaquetado > MaxDesempaquetado ||
      (int64_t)desempaquetado > (int64_t)empaquetado * 1032 + 64 || objetos <= 0 || objetos > desempaquetado) {
    error = kErrorLectura;
    return false;
  }
  std::vector<unsigned char> z((size_t)empaquetado);
  if (!fichero.LeeTokenBin(z.data(), empaquetado)) {
    error = kErrorLectura;
    return false;
  }
  unsigned char* datos = new unsigned char[(size_t)desempaquetado + 20];
  uLongf n = (uLongf)desempaquetado + 20;
  // Exactly the size announced: the records are read from these bytes only.
  if (uncompress(datos, &n, z.data(), (uLong)empaquetado) != Z_OK || n != (uLongf)desempaquetado) {
    delete[] datos;
    error = kErrorLectura;
    return false;
  }
  bloque_leido.reset(new TFicheroQRBdatos(mfLectura | mfBinario, nullptr, 0));
  bloque_leido->Set_Datos_Lectura(datos, (int)n, true);
  tamanyo_bloque = (int)n;
  objetos_bloque = objetos;
  return true;
}

bool TBinaryFormatParserRead::ReadObject(TElementoGPS& elemento, DString& error) {
  if (fallo.strlen() || terminado) {
    error = fallo;
    return false;
  }
  if (objetos_bloque <= 0 || !bloque_leido) {
    if (!Carga_Bloque(error)) {
      fallo = error;
      return false;
    }
  }
  TFicheroStreamElementoGPS stream(*bloque_leido);
  stream.tipo_stream = STREAM_ELEM_BLOQUES;
  stream.version = version;
  stream.carpeta_adjuntos = carpeta_adjuntos;
  if (!elemento.LeeStream(stream)) {
    error = stream.error.strlen() ? stream.error : DString(kErrorLectura);
    fallo = error;
    return false;
  }
  if (--objetos_bloque <= 0) bloque_leido.reset();
  return true;
}

bool TBinaryFormatParserRead::ReadObjectPuntVol(TElementoGPS& punto, DString& error) {
  return ReadObject(punto, error);
}

namespace {
TEscritorBloques* Nuevo_Escritor(TFicheroQRB& f) { return new TBinaryFormatParserSave(f); }
TLectorBloques* Nuevo_Lector() { return new TBinaryFormatParserRead(); }
const TFormatoBloques kFormato = {Nuevo_Escritor, Nuevo_Lector};
}  // namespace

void Enlaza_Ficheros_Bloques() { Enlaza_Formato_Bloques(&kFormato); }
