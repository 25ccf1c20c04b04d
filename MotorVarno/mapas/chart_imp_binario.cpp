// The binary IMP record (version 12) of the map catalogue: fixed-width little-endian fields,
// every count checked against the bytes the file still holds.
#include <cstdint>

#include "ModulosComunes/ficheros/lector_acotado.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"

using namespace chart_formatos;

namespace {

// Stores one map, with its layers nested inside, as a fixed sequence of binary fields, and reads
// it back. Writer and reader share no field table, so their order must match call by call. The
// writer always puts out version 12; the reader also takes older records, and a version test
// before a newer field decides whether it is there. Counts are compared with the bytes left before
// memory is allocated, and layers go through the same record routines by recursion.
const int32_t kVersionIMPBinario = 12;
// Caps writer and reader alike, so a written point count is not refused as too high on reading.
const int32_t kMaxPuntos = 1000;
const double kFalsoNorteSur_Binario = 10000000;



}  // namespace

void Grava_IMP_Binario_Punto(const TPuntoUnion& p, TFicheroQRB& f, int tipo, int datum) {
  f << (double)p.x << (double)p.y;
  if (tipo != 0) {
    TPuntoGrados g;
    p.coordenadas.A_Grados(g, datum);
    f << g.x << g.y;
  } else {
    TPuntoUTM u;
    p.coordenadas.A_UTM(u, datum);
    // Southern points go from the equator (negative northing): the sign tells the band.
    u.SetBaseNorte();
    f << u.x << u.y << (int32_t)u.zona.numero;
  }
}

// The record holds the zone number without its letter, so the hemisphere comes from the sign: a
// northing of -1000 becomes 9999000 with letter C, while 4600000 keeps its value with T. The
// caller has already checked that the bytes are there.
bool Lee_IMP_Binario_Punto(TPuntoUnion& p, TFicheroQRB& f, int tipo) {
  double x = 0, y = 0, a = 0, b = 0;
  f >> x >> y >> a >> b;
  p.x = (float)x;
  p.y = (float)y;
  p.activo = 1;
  if (tipo != 0) {
    p.coordenadas = TPuntoGrados(a, b);
  } else {
    int32_t zona = 0;
    f >> zona;
    TPuntoUTM u;
    u.x = a;
    u.y = b;
    u.altura = 0;
    u.zona.numero = (int8_t)zona;
    if (b > 0) {
      u.zona.letra = 'T';
    } else {
      u.zona.letra = 'C';
      u.y += kFalsoNorteSur_Binario;
    }
    p.coordenadas = u;
  }
  return true;
}

bool TChartBase::Guarda_IMP_Binario(TFicheroQRB& f, DString& error) {
  (void)error;
  int tipo = Puntos.Existe(0) ? Puntos[0].coordenadas.tipo : 1;
  f << kVersionIMPBinario << (int32_t)BitmapWidth << (int32_t)BitmapHeight;
  // The datum goes by name, so the record does not depend on the row order of the datum table.
  f << Datums[Datum].nombre.c_str();
  DString proy;
  Proyeccion.Guarda_IMP(proy);
  f << proy.c_str();
  f << (int32_t)tipo;
  f << (unsigned char)0;  // the vector data's map flag: none for a picture map
  bool poligono = ZonaUtil.Numero_Vertices() > 0;
  f << (int32_t)(poligono ? 1 : 0);
  if (poligono) ZonaUtil.Guarda_Fitx(f, tipo);
  f << (int32_t)BitsPerPixel;
  f << Bitmap.c_str() << VectorMap.c_str();
  f << (unsigned char)Remote;
  CalcTipoMapa();
  f << (int32_t)Type;
  Guarda_Capas_IMP_Binario(f);
  // Counted ahead because n precedes the points. Both loops skip holes and stop at the same limit,
  // which keeps the count equal to the points written.
  int32_t n = 0;
  for (int i = 0; i < Puntos.Numero() && n < kMaxPuntos; i++)
    if (Puntos.Existe(i)) n++;
  f << n;
  int escritos = 0;
  for (int i = 0; i < Puntos.Numero() && escritos < n; i++) {
    if (!Puntos.Existe(i)) continue;
    Grava_IMP_Binario_Punto(Puntos[i], f, tipo, Datum);
    escritos++;
  }
  f << BitmapData_Texto.c_str();
  f << (int32_t)0 << (int32_t)0;
  return true;
}

// False can come without a message when the data run out, and members read by then are already
// changed. Fields newer than the record's version keep the value they had.
bool TChartBase::Lee_IMP_Binario(TFicheroQRB& f, DString& error) {
  TLectorAcotado l{f};
  int32_t version = 0;
  l(version);
  if (!l.ok) return false;
  f.Version = version;  // read by the callers of the record
  if (version > kVersionIMPBinario) {
    error = "Version Error ";
    error << (int)version;
    return false;
  }
  int32_t w = 0, h = 0;
  l(w);
  l(h);
  BitmapWidth = w;
  BitmapHeight = h;
  DString texto;
  l.Texto(texto);
  if (!l.ok) return false;
  int d = Datums.Obten_Datum_Str(texto.c_str());
  if (d < 0) {
    error = Datum_Desconocido(texto.c_str());
    return false;
  }
  Datum = d;
  l.Texto(texto);
  if (!l.ok) return false;
  if (!Proyeccion.Lee_IMP(texto, error)) return false;
  int32_t tipo = 0;
  unsigned char flag = 0;
  l(tipo);
  l(flag);
  if (version > 1) {
    int32_t hay = 0;
    l(hay);
    if (!l.ok) return false;
    // The field is a yes or no; another value is refused before a polygon is read from the wrong
    // place.
    if (hay != 0 && hay != 1) {
      error = "Error in Lee_IMP_Binario zona_util";
      return false;
    }
    if (hay == 1) {
      // Records up to version 8 keep the polygon in an older form.
      bool ok = version <= 8 ? ZonaUtil.Lee_Fitx_Polig(f, tipo, false, &error) : ZonaUtil.Lee_Fitx(f, tipo, &error);
      if (!ok) {
        if (error.strlen() == 0) error = "Error in Lee_IMP_Binario zona_util";
        return false;
      }
      ZonaUtil.Crea_Rects();
      ZonaUtil.tipo_linea = TIPO_LINEA_ZONA_UTIL;
    }
  }
  if (version > 2) {
    int32_t bpp = 0;
    l(bpp);
    BitsPerPixel = bpp;
  }
  if (version > 3) {
    l.Texto(texto);
    Bitmap = texto;
  }
  if (version > 4) {
    l.Texto(texto);
    VectorMap = texto;
  }
  if (version > 5) {
    unsigned char r = 0;
    l(r);
    Remote = r;
  }
  if (version > 7) {
    int32_t t = 0;
    l(t);
    Type = t;
  }
  // Checked before the layers, whose routine starts a bounded reader of its own and would not see
  // this failure.
  if (!l.ok) return false;
  if (version > 6 && !Lee_Capas_IMP_Binario(f, error)) return false;
  int32_t n = 0;
  l(n);
  // Each point takes at least 32 bytes: a count the file cannot hold is refused before any
  // allocation.
  const int64_t bytes_punto = tipo == 0 ? 36 : 32;
  // With tipo 0, 1000 points need 36000 bytes left in the file.
  if (!l.ok || n < 0 || n > kMaxPuntos || (int64_t)n * bytes_punto > Bytes_Quedan(f)) return false;
  Puntos.Vacia(true);
  for (int i = 0; i < n; i++) {
    TPuntoUnion* p = new TPuntoUnion;
    Puntos.Anyade(*p);
    Lee_IMP_Binario_Punto(*p, f, tipo);
  }
  if (version > 9) {
    l.Texto(texto);
    BitmapData_Texto = texto;
  }
  int32_t reservado = 0;
  if (version > 10) l(reservado);
  if (version > 11) l(reservado);
  return l.ok;
}

// A layer is written as a full record, which may hold layers in turn; without SubMapas the count
// is 0.
void TChartBase::Guarda_Capas_IMP_Binario(TFicheroQRB& f) {
  int32_t n = SubMapas ? SubMapas->mapas.Numero() : 0;
  int32_t con = 0;
  for (int i = 0; i < n; i++)
    if (SubMapas->mapas.Existe(i)) con++;
  f << con;
  for (int i = 0; i < n; i++) {
    if (!SubMapas->mapas.Existe(i)) continue;
    DString e;
    SubMapas->mapas[i].Guarda_IMP_Binario(f, e);
  }
}

bool TChartBase::Lee_Capas_IMP_Binario(TFicheroQRB& f, DString& error) {
  TLectorAcotado l{f};
  int32_t n = 0;
  l(n);
  // A layer record takes at least 40 bytes.
  if (!l.ok || n < 0 || (int64_t)n * 40 > Bytes_Quedan(f)) return false;
  if (SubMapas) {
    SubMapas->mapas.Vacia(true);
    SubMapas->otros.Vacia(true);
  }
  if (n == 0) return true;
  if (!SubMapas) SubMapas = new TVecSubMapas;
  for (int i = 0; i < n; i++) {
    // Nested records share the depth limit of the maps being read.
    TLecturaSubmapa guarda(nullptr, error);
    if (!guarda.Ok()) return false;
    // Added to the list before it is read, so a failed read loses no pointer.
    TMapa* capa = new TMapa(this);
    SubMapas->mapas.Anyade(*capa);
    if (!capa->Lee_IMP_Binario(f, error)) return false;
  }
  return true;
}
