// The track element: points, naming and the colouring choices; track value categories.
#include "MotorVarno/tracks/volgps.h"

#include <cstring>

#include "ModulosComunes/config/textos_lengua.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/elemento_gps.h"

namespace {
// English texts used when the dictionary has none.
const char* const kActividades[21] = {
    "Hiking",   "Running",      "Cycling",       "Mountain biking", "Road cycling", "Walking",
    "Trail running", "Skiing",  "Cross-country skiing", "Snowshoeing", "Mountaineering",
    "Climbing", "Kayaking",     "Sailing",       "Horse riding",    "Motorcycling", "Driving",
    "Paragliding", "Hang gliding", "Gliding",    "Other"};
const char* const kDificultades[5] = {"Easy", "Moderate", "Difficult", "Very difficult",
                                      "Extreme"};

DString Idioma(int n) {
  DString t("");
  if (!PtrIdiomaDef || n < 0 || n >= PtrIdiomaDef->Numero_Idiomas()) return t;
  t = PtrIdiomaDef->Nombre_Idioma(n);
  int barra = t.strchr('|');
  if (barra >= 0) t = t.Mid(0, barra);
  t.Elimina_Caracter_Todos('&');
  return t;
}
}  // namespace

void TCategoria::Get_Descripcion(DString& texto) const {
  int v = valor;
  switch (tipo) {
    case 403:
      texto = v >= 1 && v <= 21 ? Texto_Lengua("Menu", 488 + v, kActividades[v - 1])
                                : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case 402:
      texto = v >= 1 && v <= 5 ? Texto_Lengua("Menu", 509 + v, kDificultades[v - 1])
                               : Texto_Lengua("Layers", 18, "Unknown");
      break;
    case 401:
      // The value is a signed byte here: 255 (unset) reads as -1.
      texto = (int8_t)valor >= 0 ? Idioma((int8_t)valor) : Texto_Lengua("Layers", 18, "Unknown");
      break;
    default: break;
  }
}

int TCategoria::Get_Min_Value(int tipo) { return tipo == 402 || tipo == 403 ? 1 : 0; }

int TCategoria::Get_Max_Value(int tipo) {
  switch (tipo) {
    case 401: return PtrIdiomaDef ? PtrIdiomaDef->Numero_Idiomas() - 1 : -1;
    case 402: return 5;
    case 403: return 21;
    default: return -1;
  }
}

void TCategoria::Get_Lista_Campo(VectorP<TValCampo>& lista) const {
  for (int v = Get_Min_Value(tipo); v <= Get_Max_Value(tipo); v++) {
    DString d("");
    TCategoria(tipo, (uint8_t)v).Get_Descripcion(d);
    if (d.strlen() > 0) lista.Anyade(*new TValCampo(v, d.c_str()));
  }
}

// ---------------------------------------------------------------- track

namespace {
// New tracks made in this run; numbers the generated names.
int contador_tracks_nuevos = 0;

// The naming text comes from the language file: it is used as a format only when it takes
// exactly four integers and then one text, in that order, so a faulty translation cannot
// make the formatting read what was never passed.
bool Formato_Nombre_Valido(const char* f) {
  const char esperado[] = "dddds";
  int n = 0;
  for (const char* p = f; *p; p++) {
    if (*p != '%') continue;
    p++;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) p++;
    while (*p >= '0' && *p <= '9') p++;
    if (!*p || n >= 5 || *p != esperado[n]) return false;
    n++;
  }
  return n == 5;
}

// One character for 0 to 35: the digits, then "A" to "Z".
char Caracter_IGC(int n) {
  if (n >= 0 && n <= 9) return (char)('0' + n);
  if (n >= 10 && n <= 35) return (char)('A' + n - 10);
  return '_';
}
}  // namespace

TVolGPS::TVolGPS(TElementoGPS* padre) : TElementoGPS(TIPO, padre) { flags &= ~0x01; }

bool TVolGPS::Clonate(TTipoObjetoGPS t, void* destino) const {
  if (t != TIPO || !destino) return false;
  TVolGPS* d = dynamic_cast<TVolGPS*>(static_cast<TElementoGPS*>(destino));
  if (!d) return false;
  if (d == this) return true;
  d->nombre = nombre;
  d->flags = flags;
  d->nombre_gps = nombre_gps;
  d->firma_ajena = firma_ajena;
  d->puntos.Vacia();
  for (int i = 0; i < puntos.Numero(); i++) d->Anyade_Punto(*new TPuntVol(puntos[i]));
  return true;
}

int TVolGPS::Anyade_Punto(TPuntVol& punto, int pos, bool actualiza) {
  punto.Set_Padre(this);
  return puntos.Anyade(punto, pos);
}

TTempsUTC TVolGPS::Hora__Salida() const {
  if (puntos.Numero() == 0) return TTempsUTC();
  return TTempsUTC(puntos[0].tiempo);
}

TTempsLocal TVolGPS::Hora__Salida_Local() const { return TTempsLocal(Hora__Salida()); }

void TVolGPS::Set_Nombre_Nuevo_IGC_Largo(DString& nom, int n) const {
  TTempsLocal l = Hora__Salida_Local();
  DString id = Config.Default_IGC_Name.Get();
  nom.Dsprintf("%04d-%02d-%02d-KWZ-%s-%02d", l.anyo, l.mes, l.dia, id.c_str(), n);
}

void TVolGPS::Set_Nombre_Nuevo_IGC_Reducido(DString& nom, int n) const {
  TTempsUTC u = Hora__Salida();
  DString id = Config.Default_IGC_Name.Get();
  if (id.strlen() <= 3) {
    DString x("x");
    x << id;
    id = x;
  }
  char c[4] = {(char)('0' + (u.anyo % 10 + 10) % 10), Caracter_IGC(u.mes), Caracter_IGC(u.dia), 0};
  nom = c;
  nom << id.Mid(0, 4);
  char fin[2] = {Caracter_IGC(n), 0};
  nom << fin;
}

void TVolGPS::Set_Nombre_Nuevo(int n, const char* sufijo) {
  contador_tracks_nuevos++;
  TTempsUTC u = Hora__Salida();
  TTempsLocal l = Hora__Salida_Local();
  DString fecha;
  u.A_str_dd_mm_aaaa(fecha);
  DString formato = Texto_Lengua("Vuelos", 34, "Track%d_%02d%02d%02d_%s");
  if (!Formato_Nombre_Valido(formato.c_str())) formato = "Track%d_%02d%02d%02d_%s";
  DString texto;
  texto.Dsprintf(formato.c_str(), contador_tracks_nuevos, l.hora, l.minuto, (int)l.segundos,
                 fecha.c_str());
  bool log_activo = nombre_gps == "ACTIVE LOG";
  // No blank is left at the end for a track that no receiver named.
  if (!log_activo && nombre_gps.strlen() > 0) texto << " " << nombre_gps;
  // A generated name never starts with a blank: it becomes the file name.
  nombre = texto;
  switch (Config.Default_Naming_Track.Get()) {
    case 2: Set_Nombre_Nuevo_IGC_Reducido(nombre, n); break;
    case 3: Set_Nombre_Nuevo_IGC_Largo(nombre, n); break;
    default: break;
  }
  if (!log_activo && nombre_gps.strlen() > 0) nombre = nombre_gps;
  if (sufijo) nombre << "-" << sufijo;
  if (firma_ajena.strlen() > 0)
    nombre << ".IGC";
  else if (Config.DefaultTrackFormat.Get() == 1)
    nombre << ".TRK";
  else if (Config.DefaultTrackFormat.Get() == 2)
    nombre << ".IGC";
  flags |= 0x01;
}

void TVolGPS::Anyade_Campos_ColorVariable(VectorP<TValCampo>& lista) {
  lista.Anyade(*new TValCampo(-1, Texto_Lengua("Vuelos", 340, "No colouring").c_str()));
  TCampos campos;
  campos.Set_Campos_Disponibles_Colorv();
  for (int i = 0; i < campos.Numero(); i++) {
    DString nom;
    Nombre_Campo(campos[i].campo, nom, 0);
    lista.Anyade(*new TValCampo(campos[i].campo, nom.c_str()));
  }
}
