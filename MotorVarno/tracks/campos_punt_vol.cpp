// Extra per-point fields: the IGC extension columns, their I record and the binary list.
#include "MotorVarno/tracks/campos_punt_vol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/unidades/unidades.h"

namespace {
const int MAX_ANCHO_COLUMNAS = 60;
const TEnumCampo CAMPO_DISTANCIA = 14;

// The IGC codes of the speeds (GSP, IAS, TAS, WSP) give whole km/h in three digits; loggers
// that declare wider columns write the further digits as decimals (5 digits: hundredths).
const int kCifrasKmhIGC = 3;

int Decimales_Columnas(TEnumCampo campo, int ancho) {
  const bool velocidad = campo == CAMPOGPS_velocidad || campo == CAMPOGPS_velocidad_aire ||
                         campo == CAMPOGPS_viento_velocidad;
  return velocidad && ancho > kCifrasKmhIGC ? ancho - kCifrasKmhIGC : 0;
}

int64_t Queda(TFicheroQRB& f) {
  int64_t t = f.FileSize64();
  if (t <= 0) t = f.FileSize();
  return t - f.PosActual64();
}

int Dos_Cifras(const char* s) {
  if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return -1;
  return (s[0] - '0') * 10 + (s[1] - '0');
}

// The integer that strtoll reads from the n characters at s (leading white space, a sign,
// digits); read in place, as a point's columns are read once per fix.
long long Entero_Columnas(const char* s, size_t n) {
  if (n > 18) {
    char texto[MAX_ANCHO_COLUMNAS + 1];
    std::memcpy(texto, s, n);
    texto[n] = 0;
    return std::strtoll(texto, nullptr, 10);
  }
  const char* p = s;
  const char* fin = s + n;
  while (p < fin && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) p++;
  bool menos = false;
  if (p < fin && (*p == '+' || *p == '-')) menos = *p++ == '-';
  long long v = 0;
  for (; p < fin && *p >= '0' && *p <= '9'; p++) v = v * 10 + (*p - '0');
  return menos ? -v : v;
}

// The distance travels in metres both ways; every other magnitude in the IGC standard unit.
double A_Unidad_IGC(TEnumCampo campo, TEnumTipoMagnitudes m, double v, bool hacia_igc) {
  if (campo == CAMPO_DISTANCIA) return v;
  TEnumUnidades inter = Unidades.Unidad_Internacional(m), igc = Unidades.Unidad_Standard_IGC(m);
  if (inter == igc || !inter || !igc) return v;
  return hacia_igc ? Unidades.Convierte(v, m, inter, igc) : Unidades.Convierte(v, m, igc, inter);
}
}  // namespace

// ------------------------------------------------------------------------------ one field

void TCampoPuntVol::Pon_Campo_I(DString& out, const char* referencia) const {
  DString codigo;
  Set_Campo_IGC3(campo, codigo);
  if (codigo == "XXX" && referencia && *referencia) codigo = referencia;
  out.Dsprintf("%02d%02d", (int)primera_columna, (int)ultima_columna);
  out << codigo;
}

bool TCampoPuntVol::Lee_Campo_I(const char* entrada) {
  campo = primera_columna = ultima_columna = -1;
  if (!entrada || std::strlen(entrada) < 7) return false;
  primera_columna = Dos_Cifras(entrada);
  ultima_columna = Dos_Cifras(entrada + 2);
  char codigo[4] = {entrada[4], entrada[5], entrada[6], 0};
  campo = Busca_Campo_IGC3(codigo);
  return primera_columna > 0 && ultima_columna >= primera_columna;
}

void TCampoPuntVol::Set_Valor_Str(double valor, DString& registro) const {
  const int ancho = Ancho();
  // Columns an I record placed over the fixed part would cut the record short: never written.
  if (primera_columna < IGC_PRIMERA_COLUMNA_EXTRA || ancho < 1 || ancho > MAX_ANCHO_COLUMNAS) return;
  double v = A_Unidad_IGC(campo, Magnitud_Campo(campo), valor, true) *
             std::pow(10.0, Decimales_Columnas(campo, ancho));
  if (!std::isfinite(v)) v = 0;
  // A value too large for its columns takes the largest one they hold, so the record keeps
  // the columns its I record declares.
  auto tope = [](int cifras) { return cifras >= 18 ? 999999999999999999.0 : std::pow(10.0, cifras) - 1; };
  char texto[2 * MAX_ANCHO_COLUMNAS + 32];
  if (Magnitud_Campo(campo) == MAG_VELOCIDAD_VERTICAL) {
    v *= 10;
    const long long n = (long long)std::min(std::fabs(v), tope(ancho - 1));
    std::snprintf(texto, sizeof texto, "%c%0*lld", v < 0 ? '-' : '+', ancho - 1, n);
  } else {
    const long long n = (long long)std::max(-tope(ancho - 1), std::min(v, tope(ancho)));
    std::snprintf(texto, sizeof texto, "%0*lld", ancho, n);
  }
  std::string r(registro.c_str());
  r.resize((size_t)primera_columna - 1, ' ');
  r.append(texto, (size_t)ancho);
  registro = r.c_str();
}

void TCampoPuntVol::Lee_Valor_Str(double& valor, const char* registro) const {
  valor = 0;
  const int ancho = Ancho();
  if (campo == -1 || !registro || primera_columna < 1 || ancho < 1 || ancho > MAX_ANCHO_COLUMNAS) return;
  const size_t largo = std::strlen(registro);
  if (largo < (size_t)primera_columna) return;
  size_t n = std::min((size_t)ancho, largo - (primera_columna - 1));
  const TEnumTipoMagnitudes m = Magnitud_Campo(campo);
  const double igc = (double)Entero_Columnas(registro + primera_columna - 1, n) /
                     std::pow(10.0, Decimales_Columnas(campo, ancho));
  valor = A_Unidad_IGC(campo, m, igc, false);
  if (m == MAG_VELOCIDAD_VERTICAL) valor /= 10;
}

// ------------------------------------------------------------------------------ the list

TCamposPuntVol& TCamposPuntVol::operator=(const TCamposPuntVol& o) {
  if (this != &o) {
    Vector<TCampoPuntVol>::operator=(o);
    for (int k = 0; k < 2; k++) lad[k] = o.lad[k], lod[k] = o.lod[k];
  }
  return *this;
}

double TCamposPuntVol::Minutos_Extra(const char* registro, bool latitud) const {
  const int32_t* c = latitud ? lad : lod;
  if (!registro || c[0] < IGC_PRIMERA_COLUMNA_EXTRA || c[1] < c[0] || c[1] - c[0] >= 6) return 0;
  if (std::strlen(registro) < (size_t)c[1]) return 0;
  // The digits go on after the three decimals of the minutes the record has.
  double d = 0, escala = 1000;
  for (int i = c[0] - 1; i < c[1]; i++) {
    const char ch = registro[i];
    if (ch < '0' || ch > '9') return 0;
    d = d * 10 + (ch - '0');
    escala *= 10;
  }
  return d / escala;
}

int TCamposPuntVol::Busca(TEnumCampo campo) const {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].campo == campo) return i;
  return -1;
}

void TCamposPuntVol::Anyade(TEnumCampo campo, int ancho) {
  if (ancho < 0) {
    if (campo != CAMPO_DISTANCIA) return;
    ancho = 8;
  }
  if (Busca(campo) >= 0) return;
  TCampoPuntVol c;
  c.campo = campo;
  c.primera_columna = Numero() ? (*this)[Numero() - 1].ultima_columna + 1 : IGC_PRIMERA_COLUMNA_EXTRA;
  c.ultima_columna = c.primera_columna + ancho - 1;
  Vector<TCampoPuntVol>::Anyade(c);
}

void TCamposPuntVol::Elimina(int i) {
  if (i < 0 || i >= Numero()) return;
  const int ancho = (*this)[i].Ancho();
  Vector<TCampoPuntVol>::Elimina(i);
  for (int k = i; k < Numero(); k++) {
    (*this)[k].primera_columna -= ancho;
    (*this)[k].ultima_columna -= ancho;
  }
}

void TCamposPuntVol::Guarda_BIN(TFicheroQRB& f) const {
  f.Pon_i32(Numero());
  for (int i = 0; i < Numero(); i++) f.Pon_i32((*this)[i].campo);
}

bool TCamposPuntVol::Lee_BIN(TFicheroQRB& f) {
  Vacia();
  int32_t n = 0;
  if (!f.Lee_i32(n) || n < 0 || (int64_t)n * 4 > Queda(f)) return false;
  for (int32_t i = 0; i < n; i++) {
    TCampoPuntVol c;
    if (!f.Lee_i32(c.campo)) return false;
    Vector<TCampoPuntVol>::Anyade(c);
  }
  return true;
}

// References count the "LZQJ FIELD:" records in the order written, from 0: the reader
// resolves ">NN" as the NN-th such record it has read.
void TCamposPuntVol::Set_CampoI_IGC(DString& out) const {
  Vector<DString> referencias(Numero() + 1, 10);
  int siguiente = 0;
  for (int i = 0; i < Numero(); i++) {
    DString ref;
    const TEnumCampo campo = (*this)[i].campo;
    if (campo >= 0 && IDCampoRegistrado(campo) && siguiente < 100) {
      DString linea;
      Guarda_LZQJ_FIELD_Campo(campo, linea);
      out << linea << "\r\n";
      ref.Dsprintf(">%02d", siguiente++);
    }
    referencias.Anyade(ref);
  }
  DString cabecera;
  cabecera.Dsprintf("I%02d", Numero());
  out << cabecera;
  for (int i = 0; i < Numero(); i++) {
    DString entrada;
    (*this)[i].Pon_Campo_I(entrada, referencias[i].c_str());
    out << entrada;
  }
  out << "\r\n";
}

bool TCamposPuntVol::Lee_CampoI_IGC(const char* registro, const Vector<TEnumCampo>* referencias) {
  Vacia();
  lad[0] = lad[1] = lod[0] = lod[1] = -1;
  if (!registro || std::strlen(registro) < 3) return false;
  const int cuantos = Dos_Cifras(registro + 1);
  if (cuantos < 0) return false;
  bool ok = true;
  const size_t largo = std::strlen(registro);
  for (int i = 0; i < cuantos && 3 + (size_t)(i + 1) * 7 <= largo; i++) {
    const char* entrada = registro + 3 + i * 7;
    TCampoPuntVol c;
    c.Lee_Campo_I(entrada);
    if (!std::strncmp(entrada + 4, "LAD", 3) || !std::strncmp(entrada + 4, "LOD", 3)) {
      int32_t* destino = entrada[5] == 'A' ? lad : lod;
      destino[0] = c.primera_columna;
      destino[1] = c.ultima_columna;
    }
    if (referencias && entrada[4] == '>') {
      // A reference beyond the records read so far is a fault of the file: no field.
      const int n = Dos_Cifras(entrada + 5);
      if (n >= 0 && n < referencias->Numero()) {
        c.campo = (*referencias)[n];
      } else {
        c.campo = -1;
        ok = false;
      }
    }
    Vector<TCampoPuntVol>::Anyade(c);
  }
  return ok;
}

bool TCamposPuntVol::Lee_Field_CampoI_IGC(const char* registro, Vector<TEnumCampo>& referencias) {
  // A refused record still takes its number, so later references keep theirs.
  const TEnumCampo campo = Lee_LZQJ_FIELD_Campo(registro);
  referencias.Anyade(campo, -1);
  return campo >= 0;
}
