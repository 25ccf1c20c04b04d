#include "MotorVarno/elementos/elemento_gps.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "ModulosComunes/config/textos_lengua.h"

namespace {
struct TCampoRegistrado {
  std::string id;
  DString titulo;
  TEnumTipoMagnitudes mag;
  int tipo;  // kind of the element that owns the field
};
std::mutex registro_lock;
std::vector<TCampoRegistrado>& Registro() {
  static std::vector<TCampoRegistrado> r;
  return r;
}
std::unordered_map<std::string, int>& Indice() {
  static std::unordered_map<std::string, int> m;
  return m;
}
}  // namespace

TDatosCampo& TCampos::Anyade(TEnumCampo campo) {
  TDatosCampo& d = filas.Anyade();
  d.campo = campo;
  return d;
}

TEnumCampo RegistraCampo(const char* identificador, const char* titulo, TEnumTipoMagnitudes m,
                         int tipo) {
  std::lock_guard<std::mutex> l(registro_lock);
  std::string id(identificador ? identificador : "");
  auto it = Indice().find(id);
  if (it != Indice().end()) {
    Registro()[it->second].mag = m;
    return CAMPO_REGISTRADO_BASE + it->second;
  }
  TCampoRegistrado c;
  c.id = id;
  c.titulo = titulo ? titulo : "";
  if (c.titulo[0] == '{') Sustituye_Referencias_Lengua(c.titulo);
  c.mag = m;
  c.tipo = tipo;
  int n = (int)Registro().size();
  Registro().push_back(c);
  Indice()[id] = n;
  return CAMPO_REGISTRADO_BASE + n;
}

TEnumTipoMagnitudes Magnitud_Campo(TEnumCampo campo) {
  std::lock_guard<std::mutex> l(registro_lock);
  int n = campo - CAMPO_REGISTRADO_BASE;
  if (n >= 0 && n < (int)Registro().size()) return Registro()[n].mag;
  return MAG_TEXTO;
}

DString Titulo_Campo(TEnumCampo campo) {
  std::lock_guard<std::mutex> l(registro_lock);
  int n = campo - CAMPO_REGISTRADO_BASE;
  if (n >= 0 && n < (int)Registro().size()) return Registro()[n].titulo;
  return DString();
}

int Numero_Campos_Registrados() {
  std::lock_guard<std::mutex> l(registro_lock);
  return (int)Registro().size();
}

int Tipo_Campo_Registrado(TEnumCampo campo) {
  std::lock_guard<std::mutex> l(registro_lock);
  int n = campo - CAMPO_REGISTRADO_BASE;
  if (n >= 0 && n < (int)Registro().size()) return Registro()[n].tipo;
  return -1;
}

TEnumTipoMagnitudes TElementoGPS::Magnitud_Campo(TEnumCampo campo) { return ::Magnitud_Campo(campo); }

void TElementoGPS::Prepara_String_Campo(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  Prepara_String_Campo_S(campo, v, p, Magnitud_Campo(campo));
}

void TElementoGPS::Prepara_String_Campo_S(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p,
                                          TEnumTipoMagnitudes m) {
  if (m == MAG_TEXTO || TUnidades::IsMagnitudeString(m)) return;
  double x = p.unidades_crudas ? v.numero : Unidades.Convierte_a_Usuario(v.numero, m);
  int dec = p.unidades_crudas ? 6 : Unidades.Decimales_Display(m);
  if (dec < 0) dec = 0;
  v.texto.Dsprintf("%.*f", dec, x);
}

namespace {
std::atomic<bool (*)()> modo_desarrollador{nullptr};
}

bool Modo_Desarrollador() {
  auto f = modo_desarrollador.load();
  return f && f();
}

void Enlaza_Modo_Desarrollador(bool (*funcion)()) { modo_desarrollador.store(funcion); }
