// The GPS port records.
#include "MotorVarno/config/config_puertos.h"

#include <atomic>

#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/config/nombres_protocolos.h"

namespace {
std::atomic<const TNombresProtocolos*> protocolos{nullptr};
std::atomic<void (*)()> inicio_protocolos{nullptr};

DString Clave(int n) {
  DString k("config");
  k << n;
  return k;
}
}  // namespace

void Registra_Nombres_Protocolos(const TNombresProtocolos* lista) { protocolos.store(lista); }

const TNombresProtocolos* Nombres_Protocolos_Registrados() { return protocolos.load(); }

void Enlaza_Inicio_Protocolos(void (*inicio)()) { inicio_protocolos.store(inicio); }

void Inicia_Protocolos() {
  if (void (*f)() = inicio_protocolos.load()) f();
}

const char* Nombre_Protocolo(int i) {
  const TNombresProtocolos* l = protocolos.load();
  return l ? l->Nombre(i) : "";
}

int Busca_Protocolo(const char* nombre) {
  const TNombresProtocolos* l = protocolos.load();
  return l ? l->BuscaNom(nombre) : -1;
}

TProtocolo* Protocolo_Puerto(int n) {
  const TNombresProtocolos* l = protocolos.load();
  return l ? l->Actual_Num_Puerto(n) : nullptr;
}

TConfigPuerto::TConfigPuerto(TConfiguracion* s) : store(s), nombre_protocolo("") {}

TConfigPuerto& TConfigPuerto::operator=(const TConfigPuerto& o) {
  store = o.store;
  puerto = o.puerto;
  protocolo = o.protocolo;
  puerto_encontrado = o.puerto_encontrado;
  velocidad = o.velocidad;
  puerto_aux_entrada = o.puerto_aux_entrada;
  puerto_aux_salida = o.puerto_aux_salida;
  datum = o.datum;
  offset_altura = o.offset_altura;
  nombre_protocolo = o.nombre_protocolo;
  correccion_geoide = o.correccion_geoide;
  velocidad_aux_entrada = o.velocidad_aux_entrada;
  return *this;
}

bool TConfigPuerto::Lee(int n) {
  DString k = Clave(n);
  DString t;
  if (!store || !store->GetPrivateProfileString2(t, "Com", k) || t.strlen() == 0) return false;
  Vector<DString> w;
  t.Separa_En_Palabras(",", w);
  if (w.Numero() < 8) return false;
  puerto = w[1].atoi();
  protocolo = w[2].atoi();
  velocidad = w[3].atoi();
  puerto_aux_entrada = w[4].atoi();
  puerto_aux_salida = w[5].atoi();
  datum = w[6].atoi();
  puerto_encontrado = puerto;
  offset_altura = w[7].atof(false);
  if (w.Numero() > 9) {
    nombre_protocolo = w[8];
    correccion_geoide = w[9].atoi() != 0;
    protocolo = 0;  // the name identifies the protocol
  }
  if (w.Numero() > 10) velocidad_aux_entrada = w[10].atoi();
  return true;
}

DString TConfigPuerto::Texto() const {
  DString t("1,");
  t << puerto << "," << protocolo << "," << velocidad << "," << puerto_aux_entrada << ","
    << puerto_aux_salida << "," << datum << ",";
  DString alt;
  alt.Set_prec_float(1);
  alt << offset_altura;
  t << alt << "," << nombre_protocolo << "," << (correccion_geoide ? "1" : "0");
  return t;
}

void TConfigPuerto::Guarda(int n) {
  if (store) store->WritePrivateProfileString2("Com", Clave(n), Texto());
}

DString TConfigPuerto::Descripcion() {
  DString nombre = nombre_protocolo.strlen() ? nombre_protocolo : DString(Nombre_Protocolo(protocolo));
  DString d;
  // The format comes from the language file: a wrong one falls back to the built-in text.
  d.Dsprintf_Verificado("s", "%s", PtrIdiomaDef->Comm[25], nombre.c_str());
  d << " ";
  if (puerto == -103)
    d << "Internet";
  else if (puerto == -101)
    d << PtrIdiomaDef->Gps[100];
  else if (puerto == -102)
    d << "USB";
  else
    d << "COM" << (puerto + 1);
  return d;
}

// ---------------------------------------------------------------------------------------------

TConfigPuertos::TConfigPuertos(TConfiguracion* s)
    : Num_Puerto_Extra(true, "Com", "Num_Puerto_Extra", s, -1),
      ConfigReadOnly(true, "Com", "ConfigReadOnly", s, false),
      store(s),
      total_puertos(true, "Com", "total_puertos", s, 1) {}

void TConfigPuertos::Lee() {
  if (total_puertos.Get() > MaxPuertos) total_puertos = MaxPuertos;
  puertos.Vacia();
  int total = total_puertos.Get();
  for (int n = 0; n < total; n++) {
    TConfigPuerto* p = new TConfigPuerto(store);
    if (p->Lee(n))
      puertos.Anyade(*p, n);
    else
      delete p;
  }
  if (!Existe(0)) puertos.Anyade(*new TConfigPuerto(store), 0);
}

void TConfigPuertos::Guarda() {
  int total = puertos.Numero();
  if (total > MaxPuertos) total = MaxPuertos;
  total_puertos = total;
  for (int n = 0; n < total; n++) {
    if (Existe(n)) {
      puertos[n].store = store;
      puertos[n].Guarda(n);
    } else {
      if (store) store->WritePrivateProfileString2("Com", Clave(n), "");
    }
  }
}

TConfigPuerto& TConfigPuertos::operator[](int n) {
  if (!Existe(n)) puertos.Anyade(*new TConfigPuerto(store), n);
  return puertos[n];
}

int TConfigPuertos::Anyade(TConfigPuerto& p, int n) {
  int pos = puertos.Anyade(p, n);
  Guarda();
  return pos;
}

void TConfigPuertos::Elimina(int n) {
  if (n >= 0 && n < puertos.Numero()) puertos.Elimina(n);
  Guarda();
}

void TConfigPuertos::Solo_1_Puerto(const TConfigPuerto& p) {
  TConfigPuerto* copia = new TConfigPuerto(store);
  *copia = p;
  puertos.Vacia();
  puertos.Anyade(*copia, 0);
  total_puertos = 1;
  Guarda();
}

void TConfigPuertos::SetConfigComm(int n, const char* texto, const char* protocolo, int velocidad) {
  DString t(texto ? texto : "");
  int puerto = 0;
  if (Dstrncmpi(t, "com", 3) == 0)
    puerto = DString(t.c_str() + 3).atoi() - 1;
  else if (t.Strcmpi("usb") == 0)
    puerto = -102;
  if (Existe(n)) {
    TConfigPuerto& p = puertos[n];
    p.nombre_protocolo = protocolo ? protocolo : "";
    p.puerto = puerto;
    p.velocidad = velocidad;
    p.protocolo = Busca_Protocolo(protocolo);
  }
  Guarda();
}
