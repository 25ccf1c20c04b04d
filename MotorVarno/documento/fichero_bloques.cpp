#include "MotorVarno/documento/fichero_bloques.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "ModulosComunes/ficheros/MultipleFiles.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {

const char kMagia[] = "Varnoxis.BWPT";
const int kLargoMagia = 13;
const char kErrorLectura[] = "Error reading BWPT file";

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

}  // namespace

TBinaryFormatParser::TBinaryFormatParser() = default;

TBinaryFormatParser::~TBinaryFormatParser() { delete[] bloque; }

// ---------------------------------------------------------------- writing

TFicheroStreamElementoGPS_BFP::TFicheroStreamElementoGPS_BFP(TFicheroQRB& f,
                                                             TBinaryFormatParserSave& escritor)
    : TFicheroStreamElementoGPS(f), escritor(escritor) {}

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
  uLongf empaquetado = compressBound((uLong)n);
  std::vector<unsigned char> z(24 + empaquetado);
  if (compress(z.data() + 24, &empaquetado, datos, (uLong)n) != Z_OK) {
    error = "Error compressing BWPT block";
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
    error = "Error writing BWPT file";
    return false;
  }
  TFicheroQRBdatos registro(mfEscritura | mfBinario, capacidad);
  TFicheroStreamElementoGPS_BFP stream(registro, *this);
  stream.tipo_stream = 2;
  stream.version = version;
  if (!elemento.GravaStream(stream)) {
    error = stream.error;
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
  for (int i = 0; i < adjuntos.Numero(); i++)
    if (strcmp(adjuntos[i].c_str(), f.c_str()) == 0) return;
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

bool TBinaryFormatParserSave::Construye_Multiple(DString& error) {
  TStringNomFitx nombre = fichero.GetNombre();
  if (!fichero.Cierra(&error)) return false;
  TStringNomFitx datos = nombre;
  datos.Set_nom_fitx_ext("main.data");
  remove(datos.c_str());
  if (rename(nombre.c_str(), datos.c_str()) != 0) {
    error = "Error renaming file";
    return false;
  }
  TArchivoMultipleWrite multiple;
  TStringNomFitx guardado;
  bool ok = multiple.Create(nombre, error, 1) && multiple.AddFile(datos, guardado, error);
  // Files that are gone are left out rather than failing the whole save.
  for (int i = 0; ok && i < adjuntos.Numero(); i++) {
    FILE* prueba = fopen_utf8(adjuntos[i].c_str(), "rb");
    if (!prueba) continue;
    fclose(prueba);
    ok = multiple.AddFile(adjuntos[i], guardado, error);
  }
  ok = multiple.CloseCreate() && ok;
  remove(datos.c_str());
  return ok;
}

// ---------------------------------------------------------------- reading

TBinaryFormatParserRead::TBinaryFormatParserRead() = default;
TBinaryFormatParserRead::~TBinaryFormatParserRead() = default;

bool TBinaryFormatParserRead::OpenFileRead(const TStringNomFitx& nombre, DString& error) {
  TVirtualFatMultipleFiles* m = Get_MultipleFiles_Manager();
  if (m && m->Smell(nombre)) {
    TStringNomFitx entrada = nombre;
    entrada << "/main.data";
    if (fichero.Abre(entrada, mfLectura | mfBinario | mfCache, nullptr)) return true;
  }
  if (fichero.Abre(nombre, mfLectura | mfBinario | mfCache, nullptr)) return true;
  Error_Fichero_Lengua(error, 50, nombre.c_str());
  return false;
}

int64_t TBinaryFormatParserRead::TamanyoFichero() { return fichero.FileSize64(); }

bool TBinaryFormatParserRead::InitRead(TElementoGPS& elemento, DString& error,
                                       TRectCoord& extension, int32_t& numero) {
  unsigned char cab[2];
  if (!fichero.LeeTokenBin(cab, 2) || (cab[0] | (cab[1] << 8)) != kLargoMagia) {
    error = "Varnoxis Binary file: File is corrupted";
    return false;
  }
  char magia[kLargoMagia + 1];
  if (!fichero.LeeTokenBin(magia, kLargoMagia + 1) || memcmp(magia, kMagia, kLargoMagia) != 0) {
    error = "Varnoxis Binary file: File is corrupted";
    return false;
  }
  unsigned char p[32];
  if (!fichero.LeeTokenBin(p, 4)) {
    error = "Varnoxis Binary file: File is corrupted";
    return false;
  }
  version = (int32_t)Lee32(p);
  if (version >= 10) {
    error = "Varnoxis Binary file: version error.";
    return false;
  }
  if (!fichero.LeeTokenBin(p, 28)) {
    error = "Varnoxis Binary file: File is corrupted";
    return false;
  }
  // The extent is read and not used.
  (void)LeeF32(p);
  (void)extension;
  numero = (int32_t)Lee32(p + 16);
  capacidad = (int)Lee32(p + 24);
  elemento.flags |= FLAG_ELEM_SOLO_LECTURA | 0x80;
  objetos_bloque = 0;
  bloque_leido.reset();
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
  if (marca == 1) return false;
  if (marca != 2 || !fichero.LeeTokenBin(p + 4, 20)) {
    error = kErrorLectura;
    return false;
  }
  int32_t cifrado = (int32_t)Lee32(p + 4);
  int32_t empaquetado = (int32_t)Lee32(p + 12);
  int32_t desempaquetado = (int32_t)Lee32(p + 16);
  int32_t objetos = (int32_t)Lee32(p + 20);
  // zlib expands at most about 1032 to 1: a larger claim is damage, not data.
  if (cifrado != 0 || empaquetado <= 0 || empaquetado > MaxEmpaquetado || desempaquetado < 0 ||
      (int64_t)desempaquetado > (int64_t)empaquetado * 1040 + 64 || objetos <= 0) {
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
  if (uncompress(datos, &n, z.data(), (uLong)empaquetado) != Z_OK) {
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
  if (objetos_bloque <= 0 || !bloque_leido) {
    if (!Carga_Bloque(error)) return false;
  }
  TFicheroStreamElementoGPS stream(*bloque_leido);
  stream.tipo_stream = 2;
  stream.version = version;
  if (!elemento.LeeStream(stream)) {
    error = stream.error.strlen() ? stream.error : DString(kErrorLectura);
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
