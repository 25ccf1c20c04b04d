// Typed settings store and the plain setting kinds.
#include "ModulosComunes/config/configuracion.h"

#include <cstdio>
#include <cstring>

#include "ModulosComunes/codecs/crypt_QRB.h"
#include "ModulosComunes/config/Ini_Manager.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "pda/Linux/Linux_Privado.h"

namespace {

const int LongLlave = 31;
const char* const AlfabetoLlave =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool LlaveValida(const DString& k) {
  if (k.strlen() != LongLlave) return false;
  for (int i = 0; i < LongLlave; i++)
    if (!std::strchr(AlfabetoLlave, k[i])) return false;
  return true;
}

// 31 characters of 64 possible each: 186 bits from the kernel's random source.
bool NuevaLlave(DString& k) {
  unsigned char b[LongLlave];
  if (!Linux_BytesAleatorios(b, LongLlave)) return false;
  char t[LongLlave + 1];
  for (int i = 0; i < LongLlave; i++) t[i] = AlfabetoLlave[b[i] & 63];
  t[LongLlave] = 0;
  k = t;
  return true;
}

bool LeeLlave(const char* path, DString& k) {
  TFicheroQRB f;
  if (!f.Abre(TStringNomFitx(path), mfLectura | mfBinario)) return false;
  DString t;
  f.Lee_Todo_Str(t);
  t.Saca_Returns_AntesDespues();
  if (!LlaveValida(t)) return false;
  Linux_FijaPrivado(path);
  k = t.c_str();
  return true;
}

// A text in the program's default code page.
DString EnCodepagePrograma(const DString& text) {
  DString c(text);
  if (!c.Es_Null() && c.GetCodepage() != DUString::default_codepage)
    c.ChangeCodepage(DUString::default_codepage);
  return c;
}

DString TextoUnaLinea(const char* text) {
  DString c(text ? text : "");
  c.Sustituye('\r', (char)254);
  c.Sustituye('\n', (char)255);
  return c;
}

// The form Encripta writes: hexadecimal, a 16-byte vector and whole 16-byte blocks. A text of
// this form that does not decipher was enciphered under another key, not kept in clear.
bool Parece_Cifrado(const DString& t) {
  int l = t.strlen();
  if (l < 64 || l % 32 != 0) return false;
  for (int i = 0; i < l; i++)
    if (!std::strchr("0123456789ABCDEFabcdef", t[i])) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TConfiguracion

TConfiguracion::TConfiguracion(const char* name, int inMemory)
    : en_memoria(inMemory), nombre(name ? name : "") {}

TConfiguracion::~TConfiguracion() {
  TCriticalSectionQRBEntra guard(seccion);
  // Settings that outlive their store become plain value holders.
  for (int i = 0; i < vars.Numero(); i++)
    if (vars.Existe(i)) vars[i].conf = nullptr;
  vars.Vacia(false);
  delete ini;
  ini = nullptr;
}

void TConfiguracion::Init() {
  if (en_memoria) return;
  TCriticalSectionQRBEntra guard(seccion);
  if (ini) return;
  TStringNomFitx n(nombre);
  if (!n.Path_Absoluto()) n.Set_Path_Exe_o_AppData();
  nombre = n;
  ini = new TIniManager;
  ini->Abre(nombre, nullptr);
}

bool TConfiguracion::Flush() {
  TCriticalSectionQRBEntra guard(seccion);
  return ini ? ini->Flush() : true;
}

bool TConfiguracion::GetPrivateProfileString2(DString& out, const char* section, const char* key) {
  if (en_memoria) return false;
  TCriticalSectionQRBEntra guard(seccion);
  return ini ? ini->GetPrivateProfileString2(out, section, key) : false;
}

void TConfiguracion::WritePrivateProfileString2(const char* section, const char* key,
                                                const char* value) {
  if (en_memoria) return;
  TCriticalSectionQRBEntra guard(seccion);
  if (ini) ini->WritePrivateProfileString2(section, key, value);
}

void TConfiguracion::Registra(TvarConfig* v) {
  TCriticalSectionQRBEntra guard(seccion);
  vars.Anyade(*v);
}

void TConfiguracion::Desregistra(TvarConfig* v) {
  TCriticalSectionQRBEntra guard(seccion);
  vars.EliminaP(v);
}

TvarConfig* TConfiguracion::Busca(const char* section, const char* key) {
  if (!section || !key) return nullptr;
  TCriticalSectionQRBEntra guard(seccion);
  for (int i = 0; i < vars.Numero(); i++) {
    if (!vars.Existe(i)) continue;
    TvarConfig& v = vars[i];
    if (v.Seccion() && v.Clave() && std::strcmp(v.Seccion(), section) == 0 &&
        std::strcmp(v.Clave(), key) == 0)
      return &v;
  }
  return nullptr;
}

int TConfiguracion::Numero_Ajustes() {
  TCriticalSectionQRBEntra guard(seccion);
  return vars.Numero();
}

TvarConfig* TConfiguracion::Ajuste(int i) {
  TCriticalSectionQRBEntra guard(seccion);
  return (i >= 0 && i < vars.Numero() && vars.Existe(i)) ? &vars[i] : nullptr;
}

bool TConfiguracion::GetValorStr(const char* section, const char* key, DString& out) {
  TCriticalSectionQRBEntra guard(seccion);
  if (TvarConfig* v = Busca(section, key)) {
    v->GetValorStr(out);
    return true;
  }
  if (!GetPrivateProfileString2(out, section, key)) out = "";
  return false;
}

bool TConfiguracion::SetValorStr(const char* section, const char* key, const char* value) {
  TCriticalSectionQRBEntra guard(seccion);
  if (TvarConfig* v = Busca(section, key)) {
    v->SetValorStr(value, true);
    return true;
  }
  DString nuevo = TextoUnaLinea(value);
  DString actual;
  if (!GetPrivateProfileString2(actual, section, key) || actual != nuevo)
    WritePrivateProfileString2(section, key, nuevo);
  return false;
}

bool TConfiguracion::SetValorDefault(const char* section, const char* key) {
  TCriticalSectionQRBEntra guard(seccion);
  TvarConfig* v = Busca(section, key);
  if (!v) return false;
  v->ResetValor();
  return true;
}

bool TConfiguracion::SetByDefault(const char* alternative) {
  TCriticalSectionQRBEntra guard(seccion);
  for (int i = 0; i < vars.Numero(); i++)
    if (vars.Existe(i)) vars[i].ResetValor();
  if (en_memoria) return true;
  delete ini;
  ini = nullptr;
  TStringNomFitx n(nombre);
  if (!n.Path_Absoluto()) n.Set_Path_Exe_o_AppData();
  nombre = n;
  ini = new TIniManager;
  ini->SetByDefault(nombre, (alternative && *alternative) ? alternative : nullptr);
  return true;
}

DString TConfiguracion::Nombre_Fichero_Llave() const {
  TStringNomFitx n(nombre);
  if (!n.Path_Absoluto()) n.Set_Path_Exe_o_AppData();
  n.Cambia_Ext("key");
  return DString(n);
}

bool TConfiguracion::Llave_Instalacion(DString& key) {
  TCriticalSectionQRBEntra guard(seccion);
  if (llave.strlen() == 0) {
    if (en_memoria || nombre.strlen() == 0) {
      if (!NuevaLlave(llave)) return false;
    } else {
      DString path = Nombre_Fichero_Llave();
      if (!LeeLlave(path, llave)) {
        DString k;
        if (!NuevaLlave(k)) return false;
        // A key file that is not a key cannot decipher anything: it is replaced.
        if (!Linux_CreaFicheroPrivado(path, k.c_str(), LongLlave)) {
          // Another process may have made it just now: its key is the installation's.
          if (!LeeLlave(path, llave)) {
            std::remove(path.c_str());
            if (!Linux_CreaFicheroPrivado(path, k.c_str(), LongLlave)) return false;
            llave = k;
          }
        } else {
          llave = k;
        }
      }
    }
  }
  key = llave;
  return true;
}

// ---------------------------------------------------------------------------------------------
// TvarConfig

TvarConfig::TvarConfig(bool registered, const char* section, const char* key, TConfiguracion* store)
    : seccion(registered ? section : nullptr),
      clave(registered ? key : nullptr),
      conf(registered ? store : nullptr) {
  if (conf) conf->Registra(this);
}

TvarConfig::~TvarConfig() {
  if (conf) conf->Desregistra(this);
}

void TvarConfig::ReadVal3() {
  TBloqueoConfig guard(this);
  if (leido) return;
  // Set first: a setting missing from the file is not looked up again.
  leido = true;
  DString t;
  if (GetPrivateProfileString(t)) SetValorStr(t, false);
}

bool TvarConfig::GetPrivateProfileString(DString& out) {
  if (!conf || !seccion || !clave) return false;
  return conf->GetPrivateProfileString2(out, seccion, clave);
}

void TvarConfig::WritePrivateProfileString(const char* text) {
  if (!conf || !seccion || !clave) return;
  conf->WritePrivateProfileString2(seccion, clave, text);
}

// ---------------------------------------------------------------------------------------------
// TintConfig

TintConfig::TintConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
                       int def)
    : TvarConfig(registered, section, key, store), valor(def), defecto(def) {}

int TintConfig::Get() {
  TBloqueoConfig guard(this);
  // Under the lock already: ReadVal3 only once, when not read yet.
  if (!leido) ReadVal3();
  return valor;
}

TintConfig& TintConfig::operator=(int v) {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (v == valor) return *this;
  valor = v;
  DString t;
  t << v;
  WritePrivateProfileString(t);
  return *this;
}

int TintConfig::operator++() {
  TBloqueoConfig guard(this);
  *this = Get() + 1;
  return valor;
}

int TintConfig::operator--() {
  TBloqueoConfig guard(this);
  *this = Get() - 1;
  return valor;
}

DString TintConfig::Str_Inf() {
  DString t;
  t << (clave ? clave : "") << " = " << Get();
  return t;
}

void TintConfig::SetValorStr(const char* text, bool write) {
  int v = DString(text ? text : "").atoi();
  if (write) {
    *this = v;
  } else {
    TBloqueoConfig guard(this);
    valor = v;
  }
}

void TintConfig::GetValorStr(DString& out) {
  out = "";
  out << Get();
}

void TintConfig::ResetValor() {
  DString t;
  t << defecto;
  SetValorStr(t, true);
}

// ---------------------------------------------------------------------------------------------
// TboolConfig

TboolConfig::TboolConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
                         bool def)
    : TvarConfig(registered, section, key, store), valor(def), defecto(def) {}

bool TboolConfig::Get() {
  TBloqueoConfig guard(this);
  // Under the lock already: ReadVal3 only once, when not read yet.
  if (!leido) ReadVal3();
  return valor;
}

TboolConfig& TboolConfig::operator=(bool v) {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (v == valor) return *this;
  valor = v;
  WritePrivateProfileString(v ? "1" : "0");
  return *this;
}

void TboolConfig::SetValorStr(const char* text, bool write) {
  bool v = DString(text ? text : "").atoi() != 0;
  if (write) {
    *this = v;
  } else {
    TBloqueoConfig guard(this);
    valor = v;
  }
}

void TboolConfig::GetValorStr(DString& out) { out = Get() ? "1" : "0"; }

void TboolConfig::ResetValor() { SetValorStr(defecto ? "1" : "0", true); }

// ---------------------------------------------------------------------------------------------
// TfloatConfig

TfloatConfig::TfloatConfig(bool registered, const char* section, const char* key,
                           TConfiguracion* store, float def)
    : TvarConfig(registered, section, key, store), valor(def), defecto(def) {}

float TfloatConfig::Get() {
  TBloqueoConfig guard(this);
  // Under the lock already: ReadVal3 only once, when not read yet.
  if (!leido) ReadVal3();
  return valor;
}

TfloatConfig& TfloatConfig::operator=(float v) {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (v == valor) return *this;
  valor = v;
  inversa = 0;
  Guarda();
  return *this;
}

void TfloatConfig::Guarda() {
  DString t;
  t.Dsprintf("%.010f", (double)valor);
  WritePrivateProfileString(t);
}

float TfloatConfig::Inverse() {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (inversa > 1e-7f || inversa < -1e-7f) return inversa;
  if (valor > 1e-7f || valor < -1e-7f) inversa = 1.0f / valor;
  return inversa;
}

DString TfloatConfig::Str_Inf() {
  DString t;
  t << (clave ? clave : "") << " = ";
  DString v;
  v.Dsprintf("%.1f", (double)Get());
  t << v;
  return t;
}

void TfloatConfig::SetValorStr(const char* text, bool write) {
  float v = (float)DString(text ? text : "").atof(false);
  if (write) {
    *this = v;
  } else {
    TBloqueoConfig guard(this);
    valor = v;
    inversa = 0;
  }
}

void TfloatConfig::GetValorStr(DString& out) { out.Dsprintf("%.8f", (double)Get()); }

void TfloatConfig::ResetValor() {
  DString t;
  t.Dsprintf("%.8f", (double)defecto);
  SetValorStr(t, true);
}

// ---------------------------------------------------------------------------------------------
// TstringConfig

TstringConfig::TstringConfig(bool registered, const char* section, const char* key,
                             TConfiguracion* store, const char* def)
    : TvarConfig(registered, section, key, store), valor(def ? def : ""), defecto(def ? def : "") {}

void TstringConfig::SetValorStr(const char* text, bool write) {
  TBloqueoConfig guard(this);
  if (!text) text = "";
  if (write) {
    ReadVal3();
    if (valor == text) return;
    valor = text;
    Grava();
  } else {
    valor = text;
  }
  Texto_Cambiado();
}

void TstringConfig::Grava() {
  if (!conf || !seccion || !*seccion) return;
  WritePrivateProfileString(TextoUnaLinea(valor));
}

TstringConfig& TstringConfig::operator=(const char* text) {
  SetValorStr(text, true);
  return *this;
}

TstringConfig& TstringConfig::operator=(const DString& text) {
  SetValorStr(EnCodepagePrograma(text), true);
  return *this;
}

TstringConfig& TstringConfig::operator=(const TstringConfig& o) {
  if (&o == this) return *this;
  DString t = const_cast<TstringConfig&>(o).Get();
  return *this = t;
}

// A password setting answers its ciphertext here too: only cc_str() deciphers.
DString& DString::operator=(const TstringConfig& setting) {
  return *this = const_cast<TstringConfig&>(setting).Get();
}

const char* TstringConfig::cc_str() {
  TBloqueoConfig guard(this);
  ReadVal3();
  return valor.c_str();
}

const DString& TstringConfig::d_str() {
  TBloqueoConfig guard(this);
  ReadVal3();
  return valor;
}

DString TstringConfig::Get() {
  TBloqueoConfig guard(this);
  ReadVal3();
  DString r(valor);
  if (r.Es_Null()) r = "";
  return r;
}

bool TstringConfig::operator==(const char* text) {
  TBloqueoConfig guard(this);
  ReadVal3();
  return valor == (text ? text : "");
}

void TstringConfig::Trim() {
  TBloqueoConfig guard(this);
  DString t = Get();
  t.Saca_EspaciosTabs_AntesDespues();
  SetValorStr(t, true);
}

void TstringConfig::GetValorStr(DString& out) { out = Get(); }

void TstringConfig::ResetValor() { SetValorStr(defecto, true); }

// ---------------------------------------------------------------------------------------------
// TDifTempsConfig, TTempsConfig

TDifTempsConfig::TDifTempsConfig(bool registered, const char* section, const char* key,
                                 TConfiguracion* store, const TDifTemps& def)
    : TstringConfig(registered, section, key, store, "@"), tiempo(def) {}

TDifTemps TDifTempsConfig::ReadValT() {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (valor[0] != '@') tiempo.Lee_Hora(valor);
  return tiempo;
}

TDifTempsConfig& TDifTempsConfig::operator=(const TDifTemps& d) {
  TBloqueoConfig guard(this);
  // Marked read: a later first read must not bring the file's older text back.
  leido = true;
  tiempo = d;
  DString t;
  d.A_str_Hora(t, true, true, true, false);
  valor = t;
  Grava();
  return *this;
}

void TDifTempsConfig::SetValorStr(const char* text, bool write) {
  TBloqueoConfig guard(this);
  TstringConfig::SetValorStr(text, write);
  if (valor[0] != '@') tiempo.Lee_Hora(valor);
}

TTempsConfig::TTempsConfig(bool registered, const char* section, const char* key,
                           TConfiguracion* store, const TTemps& def)
    : TstringConfig(registered, section, key, store, "@"), tiempo(def) {}

TTemps TTempsConfig::ReadValT() {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (valor[0] != '@') tiempo.Lee_Fecha_mmm_Hora(valor);
  return tiempo;
}

TTempsConfig& TTempsConfig::operator=(const TTemps& t) {
  TBloqueoConfig guard(this);
  leido = true;
  tiempo = t;
  DString s;
  t.A_str_dd_mmm_aaaa__hora(s);
  valor = s;
  Grava();
  return *this;
}

void TTempsConfig::SetValorStr(const char* text, bool write) {
  TBloqueoConfig guard(this);
  TstringConfig::SetValorStr(text, write);
  if (valor[0] != '@') tiempo.Lee_Fecha_mmm_Hora(valor);
}

// ---------------------------------------------------------------------------------------------
// TCryptStringConfig

TCryptStringConfig::TCryptStringConfig(bool registered, const char* section, const char* key,
                                       TConfiguracion* store, const char* def)
    : TstringConfig(registered, section, key, store, def) {}

bool TCryptStringConfig::Encripta(const DString& key, const DString& plain, DString& out,
                                  const unsigned char* ivFijo) {
  unsigned char iv[16];
  if (ivFijo)
    std::memcpy(iv, ivFijo, 16);
  else if (!Linux_BytesAleatorios(iv, 16))
    return false;
  DString bloque(plain);
  if (bloque.Es_Null()) bloque = "";
  int total = bloque.Padding(0, 16);
  TCryptTwoFish tf(key.c_str(), key.strlen(), reinterpret_cast<const char*>(iv));
  if (!tf.EncriptaB(bloque.Get_str(), total)) return false;
  DString r;
  r.memcat(0, iv, 16);
  r.memcat(16, bloque.Get_str(), total);
  r[16 + total] = 0;
  r.PasaHex(16 + total);
  out = r;
  return true;
}

bool TCryptStringConfig::Desencripta(const DString& key, const DString& coded, DString& out) {
  const char* h = coded.c_str();
  int lh = coded.strlen();
  for (int i = 0; i < lh; i++)
    if (!std::strchr("0123456789ABCDEFabcdef", h[i])) return false;
  DString bytes(coded);
  int n = 0;
  if (!bytes.SacaHex(n) || n < 32 || (n - 16) % 16 != 0) return false;
  unsigned char* p = reinterpret_cast<unsigned char*>(bytes.Get_str());
  TCryptTwoFish tf(key.c_str(), key.strlen(), reinterpret_cast<const char*>(p));
  if (!tf.DesencriptaB(p + 16, n - 16)) return false;
  // The text, its terminator and zeros up to the block: anything else was enciphered under
  // another key (or is not ours) and must not pass for a password.
  unsigned char* t = p + 16;
  int m = n - 16;
  int l = 0;
  while (l < m && t[l]) l++;
  if (l == m || (l + 1 + 15) / 16 * 16 != m) return false;
  for (int i = l; i < m; i++)
    if (t[i]) return false;
  out = reinterpret_cast<const char*>(t);
  return true;
}

bool TCryptStringConfig::Llave(DString& key) {
  if (conf) return conf->Llave_Instalacion(key);
  // A holder without store still needs one key for the run.
  static TConfiguracion sinFichero("", 1);
  return sinFichero.Llave_Instalacion(key);
}

void TCryptStringConfig::SetValorStr(const char* text, bool write) {
  TBloqueoConfig guard(this);
  if (!text) text = "";
  if (!write) {
    valor = text;
    descifrado = "";
    return;
  }
  ReadVal3();
  if (std::strcmp(cc_str(), text) == 0) return;
  DString cifrado;
  if (*text) {
    DString key;
    // Without a key or random bytes the password is not kept: never stored in clear.
    if (!Llave(key) || !Encripta(key, DString(text), cifrado)) return;
  }
  valor = cifrado;
  descifrado = text;
  Grava();
}

TCryptStringConfig& TCryptStringConfig::operator=(const char* plain) {
  SetValorStr(plain, true);
  return *this;
}

const char* TCryptStringConfig::cc_str() {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (descifrado.strlen() == 0 && valor.strlen() > 0) {
    DString key;
    DString claro;
    if (Llave(key) && Desencripta(key, valor, claro)) {
      descifrado = claro;
    } else if (acepta_claro && !Parece_Cifrado(valor)) {
      // Kept in clear by an older file: enciphered and written back now, not at the next
      // change, so the clear text leaves the file at once.
      DString plano(valor);
      DString cifrado;
      descifrado = plano;
      valor = "";
      if (Llave(key) && Encripta(key, plano, cifrado)) {
        valor = cifrado;
        Grava();
        reescrito = true;
      }
    } else {
      // Not deciphered with this installation's key: empty in memory, the file keeps it.
      valor = "";
      descifrado = "";
    }
  }
  return descifrado.c_str();
}

bool TCryptStringConfig::Cifra_Texto_Claro() {
  TBloqueoConfig guard(this);
  cc_str();
  bool r = reescrito;
  reescrito = false;
  return r;
}

DString TCryptStringConfig::Texto_Claro() {
  TBloqueoConfig guard(this);
  return DString(cc_str());
}

void TCryptStringConfig::GetValorStr(DString& out) {
  TBloqueoConfig guard(this);
  ReadVal3();
  out = valor;
  if (out.Es_Null()) out = "";
}

// ---------------------------------------------------------------------------------------------
// TVecStringConfig

TVecStringConfig::TVecStringConfig(bool registered, const char* section, const char* key,
                                   TConfiguracion* store, const char* def, int n_)
    : TstringConfig(registered, section, key, store, def), n(n_) {}

void TVecStringConfig::ReadValV() {
  TBloqueoConfig guard(this);
  ReadVal3();
  if (dividido) return;
  valor.Separa_En_Palabras(",", lista);
  while (lista.Numero() > n) lista.Elimina(lista.Numero() - 1);
  dividido = true;
}

int TVecStringConfig::Numero() {
  TBloqueoConfig guard(this);
  ReadValV();
  return lista.Numero();
}

DString TVecStringConfig::operator[](int i) {
  TBloqueoConfig guard(this);
  ReadValV();
  if (i < 0 || i >= lista.Numero()) return DString("");
  return lista[i];
}

// ---------------------------------------------------------------------------------------------
// TVecConfig<DString>

TVecConfig<DString>::TVecConfig(const char* section, const char* key, TConfiguracion* store, int n_,
                                const char* def)
    : seccion(section), clave(key), conf(store), n(n_), defecto(def ? def : ""), textos(n_ > 0 ? n_ : 1, 5) {}

void TVecConfig<DString>::Lee() {
  TCriticalSectionQRBEntra guard(conf ? conf->Lock() : nullptr);
  if (leido) return;
  textos.Vacia(true);
  for (int i = 0; i < n; i++) textos.Anyade(DString(""));
  DString t;
  if (!conf || conf->EnMemoria() || !conf->GetPrivateProfileString2(t, seccion, clave)) t = defecto;
  Vector<DString> w;
  // Empty texts keep their places: text i is always the i-th piece.
  int k = t.Separa_En_Palabras(",", w, n, true);
  for (int i = 0; i < k && i < n; i++) textos[i] = w[i];
  leido = true;
}

DString TVecConfig<DString>::operator[](int i) {
  TCriticalSectionQRBEntra guard(conf ? conf->Lock() : nullptr);
  Lee();
  if (i < 0 || i >= n) return DString("");
  return textos[i];
}

void TVecConfig<DString>::Set(int i, const char* text) {
  TCriticalSectionQRBEntra guard(conf ? conf->Lock() : nullptr);
  Lee();
  if (i < 0 || i >= n) return;
  textos[i] = text ? text : "";
  Guarda_Vec();
}

void TVecConfig<DString>::Guarda_Vec() {
  TCriticalSectionQRBEntra guard(conf ? conf->Lock() : nullptr);
  if (!conf) return;
  DString t("");
  for (int i = 0; i < n; i++) {
    if (i) t << ",";
    t << textos[i];
  }
  conf->WritePrivateProfileString2(seccion, clave, TextoUnaLinea(t));
}
