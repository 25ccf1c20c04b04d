// Field values (merge over a selection, ordering) and field lists with their text form.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MotorVarno/elementos/campos.h"

// ---------------------------------------------------------------------------------------------
// TValCampo

int32_t TValCampo::AsInteger() const {
  double t = std::trunc(numero);
  if (!(t >= -2147483648.0)) return INT32_MIN;  // NaN too
  if (t > 2147483647.0) return INT32_MAX;
  return (int32_t)t;
}

void TValCampo::OrdenaValCampo(VectorP<TValCampo>& lista) {
  int n = lista.Numero(), o = lista.Origen();
  for (int i = 0; i < n; i++) {
    int menor = i;
    for (int j = i + 1; j < n; j++)
      if (lista[o + j].texto.Strcmp(lista[o + menor].texto.c_str()) < 0) menor = j;
    if (menor != i) lista.Desplaza(o + menor, o + i), lista.Desplaza(o + i + 1, o + menor);
  }
}

bool Fusiona_ValCampos(TValCampo& comun, const TValCampo& otro) {
  if (!comun.comun) return false;
  switch (comun.tipo) {
    case 4:
      if (comun.texto.Strcmp(otro.texto.c_str()) != 0) {
        comun.comun = false;
        comun.texto = "";
        comun.icono = nullptr;
      }
      break;
    case 16:
      if (comun.AsInteger() != otro.AsInteger()) comun.comun = false;
      break;
    case 1:
      if (std::fabs(comun.numero - otro.numero) > 1e-6) {
        comun.comun = false;
        comun.texto = "";
      }
      break;
    default:
      break;
  }
  return comun.comun;
}

// ---------------------------------------------------------------------------------------------
// TDatosCampo

TDatosCampo::TDatosCampo(const TDatosCampo& o) { *this = o; }

TDatosCampo& TDatosCampo::operator=(const TDatosCampo& o) {
  if (this == &o) return *this;
  campo = o.campo;
  reservado1 = o.reservado1;
  reservado2 = o.reservado2;
  ancho = o.ancho;
  ordena = o.ordena;
  titulo = o.titulo;
  texto2 = o.texto2;
  delete subcampos;
  subcampos = nullptr;
  if (o.subcampos) {
    subcampos = new VectorP<TDatosCampo>(0, 10, true);
    for (int i = 0; i < o.subcampos->Numero(); i++)
      subcampos->Anyade(*new TDatosCampo((*o.subcampos)[i]));
  }
  return *this;
}

TDatosCampo::~TDatosCampo() { delete subcampos; }

VectorP<TDatosCampo>& TDatosCampo::GetCampos() {
  if (!subcampos) subcampos = new VectorP<TDatosCampo>(0, 10, true);
  return *subcampos;
}

TDatosCampo& TDatosCampo::Anyade(TEnumCampo c) {
  TDatosCampo* d = new TDatosCampo(c);
  GetCampos().Anyade(*d);
  return *d;
}

// ---------------------------------------------------------------------------------------------
// TCampos

TCampos& TCampos::operator=(const TCampos& o) {
  if (this == &o) return *this;
  Vacia();
  for (int i = 0; i < o.Numero(); i++) Anyade(o[i].campo).titulo = o[i].titulo;
  return *this;
}

TDatosCampo& TCampos::Anyade(TEnumCampo campo) {
  TDatosCampo* d = new TDatosCampo(campo);
  VectorP<TDatosCampo>::Anyade(*d);
  return *d;
}

int TCampos::Busca(TEnumCampo campo) const {
  for (int i = 0; i < Numero(); i++)
    if ((*this)[i].campo == campo) return i;
  return -1;
}

void TCampos::Elimina(TEnumCampo campo) {
  int i = Busca(campo);
  if (i >= 0) VectorP<TDatosCampo>::Elimina(i);
}

void TCampos::Swap(int i, int j) {
  if (i == j || i < 0 || j < 0 || i >= numero || j >= numero) return;
  std::swap(elementos[i], elementos[j]);
}

void TCampos::Rellenate(const int* valores, int n) {
  for (int i = 0; i < n && valores[i] >= 0; i++) Anyade(valores[i]);
}

namespace {
int Compara(const DString& a, const DString& b) {
  const char* x = a.c_str();
  const char* y = b.c_str();
  return std::strcmp(x ? x : "", y ? y : "");
}

void QuickSortNombres(TDatosCampo** e, std::vector<DString>& nombres, int izq, int der) {
  int i = izq, j = der;
  DString pivote = nombres[(izq + der) / 2];
  while (i <= j) {
    while (Compara(nombres[i], pivote) < 0) i++;
    while (Compara(nombres[j], pivote) > 0) j--;
    if (i <= j) {
      std::swap(e[i], e[j]);
      std::swap(nombres[i], nombres[j]);
      i++;
      j--;
    }
  }
  if (izq < j) QuickSortNombres(e, nombres, izq, j);
  if (i < der) QuickSortNombres(e, nombres, i, der);
}
}  // namespace

void TCampos::ReordenaAlpha(int primero, int ultimo) {
  if (primero < 0) primero = 0;
  if (ultimo >= numero) ultimo = numero - 1;
  if (primero >= ultimo) return;
  // Names are fetched once: the dictionary and the registry are not asked per comparison.
  std::vector<DString> nombres((size_t)numero);
  for (int i = primero; i <= ultimo; i++) {
    Nombre_Campo(elementos[i]->campo, nombres[i], 0);
  }
  QuickSortNombres(elementos, nombres, primero, ultimo);
}

void TCampos::Cancela_Forma_Arbol() {
  for (int i = numero - 1; i >= 0; i--) {
    VectorP<TDatosCampo>* sub = elementos[i]->subcampos;
    if (!sub) continue;
    for (int k = sub->Numero() - 1; k >= 0; k--) {
      TDatosCampo* d = &(*sub)[k];
      sub->Eliminado_Objeto(k);
      VectorP<TDatosCampo>::Anyade(*d, i + 1);
    }
  }
}

namespace {

// Names and captions of the long form: ":" is written ";" (as lists have always been
// stored), and the list's own separators "," and ";" and an escape-like "%" travel as
// "%2C", "%3B" and "%25", so that any name reads back as itself. Stored lists never held
// these three sequences for anything else, so older texts read as before.
bool Es_Escape(const char* s) {
  return s[0] == '%' && ((s[1] == '2' && (s[2] == 'C' || s[2] == '5')) || (s[1] == '3' && s[2] == 'B'));
}

void Escribe_Nombre_Lista(DString& texto, const char* s) {
  for (; s && *s; s++) {
    if (*s == ':')
      texto << ';';
    else if (*s == ',')
      texto << "%2C";
    else if (*s == ';')
      texto << "%3B";
    else if (*s == '%' && Es_Escape(s))
      texto << "%25";
    else
      texto << *s;
  }
}

DString Lee_Nombre_Lista(const char* s, size_t n) {
  std::string r;
  r.reserve(n);
  for (size_t i = 0; i < n; i++) {
    if (s[i] == ';') {
      r += ':';
    } else if (s[i] == '%' && i + 2 < n && Es_Escape(s + i)) {
      r += s[i + 2] == 'C' ? ',' : s[i + 2] == 'B' ? ';' : '%';
      i += 2;
    } else {
      r += s[i];
    }
  }
  return DString(r.c_str());
}

}  // namespace

const TCampos& TCampos::operator>>(DString& texto) const {
  for (int i = 0; i < numero; i++) {
    const TDatosCampo& d = *elementos[i];
    texto << (int)d.campo;
    TCampoRegistrado* r =
        d.campo >= CAMPO_REGISTRADO_BASE && CamposR ? CamposR->Busca(d.campo) : nullptr;
    // A name the reader would refuse is written as its number, which reads back as itself
    // for the rest of the run.
    if (r && !Nombre_Campo_Fichero_Valido(r->nombre.c_str())) r = nullptr;
    if (r) {
      texto << ':' << (int)d.ancho << ':';
      Escribe_Nombre_Lista(texto, r->nombre.c_str());
      texto << ':';
      // The caption as given, so a language reference is translated again when read.
      Escribe_Nombre_Lista(texto, r->titulo_ref.strlen() ? r->titulo_ref.c_str() : r->titulo.c_str());
      texto << ':' << (int)r->magnitud << ':' << (int)r->tipo;
    } else if (d.campo >= CAMPO_REGISTRADO_BASE || d.ancho > 0) {
      texto << ':' << (int)d.ancho;
    }
    texto << ',';
  }
  return *this;
}

TCampos& TCampos::operator<<(const char* texto) {
  if (!texto) return *this;
  TLimiteRegistrosCampos limite;  // one stored list is one source
  const char* p = texto;
  while (*p) {
    const char* fin = std::strchr(p, ',');
    if (!fin) fin = p + std::strlen(p);
    if (fin > p) {
      // Parts of the piece, split at ":" (empty parts kept).
      const char* partes[8];
      size_t largos[8];
      int n = 0;
      const char* q = p;
      while (true) {
        const char* dp = (const char*)std::memchr(q, ':', (size_t)(fin - q));
        const char* f = dp ? dp : fin;
        if (n < 8) {
          partes[n] = q;
          largos[n] = (size_t)(f - q);
        }
        n++;
        if (!dp) break;
        q = dp + 1;
      }
      TEnumCampo campo = (TEnumCampo)std::strtol(p, nullptr, 10);
      int32_t ancho = -1;
      if (n >= 2) ancho = (int32_t)std::strtol(partes[1], nullptr, 10);
      if (n >= 5) {
        // The long form of a run-time field; a piece that lost its owner kind reads as none.
        DString nombre = Lee_Nombre_Lista(partes[2], largos[2]);
        DString titulo = Lee_Nombre_Lista(partes[3], largos[3]);
        int magnitud = (int)std::strtol(partes[4], nullptr, 10);
        int tipo = n >= 6 ? (int)std::strtol(partes[5], nullptr, 10) : -1;
        campo = RegistraCampo_Fichero(nombre.c_str(), titulo.c_str(), (TEnumTipoMagnitudes)magnitud,
                                      tipo);
      }
      if (campo >= 0) Anyade(campo).ancho = ancho;
    }
    p = *fin ? fin + 1 : fin;
  }
  return *this;
}
