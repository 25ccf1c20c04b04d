#pragma once
// Typed settings over one ini store. A store (TConfiguracion) holds the declared settings
// (TvarConfig kinds); each setting reads its text from the store the first time it is used
// and writes its text back at once when its value changes. The store's lock covers the first
// read and every write of a setting, so settings may be used from any thread.
#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"
#include "ModulosComunes/threads/Thread_QRB.h"
#include "ModulosComunes/tiempo/tiempo.h"

class TIniManager;
class TvarConfig;
class TintConfig;

class TConfiguracion {
 public:
  // No file is touched until Init. inMemory != 0: never reads or writes a file.
  TConfiguracion(const char* name, int inMemory);
  virtual ~TConfiguracion();  // deletes the ini store, which flushes it
  TConfiguracion(const TConfiguracion&) = delete;
  TConfiguracion& operator=(const TConfiguracion&) = delete;

  // Opens the ini store: a relative name goes to the application-data folder.
  void Init();
  bool Flush();

  bool GetPrivateProfileString2(DString& out, const char* section, const char* key);
  void WritePrivateProfileString2(const char* section, const char* key, const char* value);

  // By section and key: the first registered setting answers; otherwise the raw text.
  bool GetValorStr(const char* section, const char* key, DString& out);
  bool SetValorStr(const char* section, const char* key, const char* value);
  bool SetValorDefault(const char* section, const char* key);
  // Every setting back to its default; the file deleted and opened anew.
  bool SetByDefault(const char* alternative);

  void Registra(TvarConfig* v);
  void Desregistra(TvarConfig* v);
  TvarConfig* Busca(const char* section, const char* key);
  // The registered settings in the order they registered.
  int Numero_Ajustes();
  TvarConfig* Ajuste(int i);

  bool EnMemoria() const { return en_memoria != 0; }
  const DString& GetNombre() const { return nombre; }
  TIniManager* GetIni() const { return ini; }
  TCriticalSectionQRB* Lock() { return &seccion; }

  // The "General"/"UseProfiles" setting the profile kinds consult; null: profiles in use.
  void Set_Usa_Perfiles(TintConfig* s) { usa_perfiles = s; }
  TintConfig* Usa_Perfiles() const { return usa_perfiles; }

  // Key of this installation for the enciphered settings (31 characters): read from its
  // own owner-only file beside the settings file, made from the kernel's random source on
  // first use. A store in memory only keeps a random key for the run. False when no key
  // can be had.
  bool Llave_Instalacion(DString& key);
  DString Nombre_Fichero_Llave() const;

 private:
  int en_memoria;
  DString nombre;
  TIniManager* ini = nullptr;
  VectorP<TvarConfig> vars{100, 100, false};
  TCriticalSectionQRB seccion;
  TintConfig* usa_perfiles = nullptr;
  DString llave;
};

// Base of every setting kind.
class TvarConfig {
 public:
  // registered false: a plain value holder that never reads or writes a file.
  TvarConfig(bool registered, const char* section, const char* key, TConfiguracion* store);
  virtual ~TvarConfig();
  TvarConfig(const TvarConfig&) = delete;
  TvarConfig& operator=(const TvarConfig&) = delete;

  virtual void SetValorStr(const char* text, bool write) {}
  virtual void GetValorStr(DString& out) {}
  virtual void ResetValor() = 0;

  void ReadVal2() { ReadVal3(); }
  void ReadVal3();
  bool GetPrivateProfileString(DString& out);
  void WritePrivateProfileString(const char* text);

  const char* Seccion() const { return seccion; }
  const char* Clave() const { return clave; }
  TConfiguracion* Store() const { return conf; }
  bool Leido() const { return leido; }
  // The store's lock, or null for a setting without store.
  TCriticalSectionQRB* Lock() const { return conf ? conf->Lock() : nullptr; }

 protected:
  friend class TConfiguracion;
  const char* seccion;
  const char* clave;
  bool leido = false;
  TConfiguracion* conf;
};

// Guard over a setting's store lock.
class TBloqueoConfig : public TCriticalSectionQRBEntra {
 public:
  explicit TBloqueoConfig(const TvarConfig* v) : TCriticalSectionQRBEntra(v->Lock()) {}
};

class TintConfig : public TvarConfig {
 public:
  TintConfig(bool registered, const char* section, const char* key, TConfiguracion* store, int def);
  TintConfig(const char* section, const char* key, TConfiguracion* store, int def)
      : TintConfig(true, section, key, store, def) {}

  int Get();
  operator int() { return Get(); }
  TintConfig& operator=(int v);
  int operator++();
  int operator--();
  DString Str_Inf();
  int Default() const { return defecto; }

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void ResetValor() override;

 protected:
  int valor;
  int defecto;
};

class TboolConfig : public TvarConfig {
 public:
  TboolConfig(bool registered, const char* section, const char* key, TConfiguracion* store, bool def);
  TboolConfig(const char* section, const char* key, TConfiguracion* store, bool def)
      : TboolConfig(true, section, key, store, def) {}

  bool Get();
  operator bool() { return Get(); }
  TboolConfig& operator=(bool v);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void ResetValor() override;

 protected:
  bool valor;
  bool defecto;
};

class TfloatConfig : public TvarConfig {
 public:
  TfloatConfig(bool registered, const char* section, const char* key, TConfiguracion* store, float def);
  TfloatConfig(const char* section, const char* key, TConfiguracion* store, float def)
      : TfloatConfig(true, section, key, store, def) {}

  float Get();
  operator float() { return Get(); }
  TfloatConfig& operator=(float v);
  // 1/value, cached; 0 for a value too close to 0.
  float Inverse();
  DString Str_Inf();

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void ResetValor() override;

 protected:
  void Guarda();
  float valor;
  float defecto;
  float inversa = 0;
};

class TstringConfig : public TvarConfig {
 public:
  TstringConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
                const char* def);
  TstringConfig(const char* section, const char* key, TConfiguracion* store, const char* def)
      : TstringConfig(true, section, key, store, def) {}

  TstringConfig& operator=(const char* text);
  TstringConfig& operator=(const DString& text);
  TstringConfig& operator=(const TstringConfig& o);

  // The current text. The pointers stay valid until the setting changes; a thread that
  // shares the setting with writers takes a copy (Get, operator DString).
  const char* cc_str();
  const char* c_str() { return cc_str(); }
  const DString& d_str();
  operator const char*() { return cc_str(); }
  DString Get();
  operator DString() { return Get(); }
  bool operator==(const char* text);
  bool operator!=(const char* text) { return !(*this == text); }
  // Removes blanks and tabs at both ends and writes the result.
  void Trim();
  const DString& Default() const { return defecto; }

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;
  void ResetValor() override;

 protected:
  // Writes the text with CR as byte 254 and LF as byte 255.
  void Grava();
  // Hook of the derived kinds after the text changed.
  virtual void Texto_Cambiado() {}

  DString valor;
  DString defecto;
};

// Comparison of a text with a setting's current text.
inline bool operator==(const CDString& text, TstringConfig& s) { return s == text.c_str(); }
inline bool operator!=(const CDString& text, TstringConfig& s) { return !(s == text.c_str()); }

// A duration; "@" stands for the declared one.
class TDifTempsConfig : public TstringConfig {
 public:
  TDifTempsConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
                  const TDifTemps& def);
  TDifTempsConfig(const char* section, const char* key, TConfiguracion* store, const TDifTemps& def)
      : TDifTempsConfig(true, section, key, store, def) {}

  using TstringConfig::operator=;
  TDifTemps ReadValT();
  TDifTempsConfig& operator=(const TDifTemps& d);
  void SetValorStr(const char* text, bool write) override;

 protected:
  TDifTemps tiempo;
};

// A date-time; "@" stands for the declared one.
class TTempsConfig : public TstringConfig {
 public:
  TTempsConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
               const TTemps& def);
  TTempsConfig(const char* section, const char* key, TConfiguracion* store, const TTemps& def)
      : TTempsConfig(true, section, key, store, def) {}

  using TstringConfig::operator=;
  TTemps ReadValT();
  TTempsConfig& operator=(const TTemps& t);
  void SetValorStr(const char* text, bool write) override;

 protected:
  TTemps tiempo;
};

// A password. The file and every access by section and key hold the ciphertext only;
// cc_str() deciphers for the one caller that sends the password.
class TCryptStringConfig : public TstringConfig {
 public:
  TCryptStringConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
                     const char* def = "");
  TCryptStringConfig(const char* section, const char* key, TConfiguracion* store, const char* def = "")
      : TCryptStringConfig(true, section, key, store, def) {}

  using TstringConfig::operator=;
  TCryptStringConfig& operator=(const char* plain);
  // The deciphered text.
  const char* cc_str();
  DString Texto_Claro();

  // write true: text is the plain password, enciphered before it is stored.
  // write false (loading): text is the ciphertext from the file.
  void SetValorStr(const char* text, bool write) override;
  // The ciphertext.
  void GetValorStr(DString& out) override;

  // Cipher of the settings' password text form with the given key and a vector from the
  // kernel's random source (iv given: that one, for checks); false without random bytes.
  static bool Encripta(const DString& key, const DString& plain, DString& out,
                       const unsigned char* iv = nullptr);
  // False for anything that is not a password enciphered under this key.
  static bool Desencripta(const DString& key, const DString& coded, DString& out);

  // A stored text that is not our ciphertext is taken as a password an older file kept in
  // clear: it is enciphered and written back as soon as it is read. Off: such a text reads
  // as empty.
  void Acepta_Texto_Claro(bool on) { acepta_claro = on; }
  // Reads the setting now; true when a text in clear was found and written back enciphered.
  bool Cifra_Texto_Claro();

 protected:
  bool Llave(DString& key);
  DString descifrado;
  bool acepta_claro = false;
  bool reescrito = false;
};

// A comma list of at most n texts, split on first use and again after a change.
class TVecStringConfig : public TstringConfig {
 public:
  TVecStringConfig(bool registered, const char* section, const char* key, TConfiguracion* store,
                   const char* def, int n);
  TVecStringConfig(const char* section, const char* key, TConfiguracion* store, const char* def, int n)
      : TVecStringConfig(true, section, key, store, def, n) {}

  using TstringConfig::operator=;
  void ReadValV();
  int Numero();
  DString operator[](int i);

 protected:
  void Texto_Cambiado() override { dividido = false; }
  int n;
  bool dividido = false;
  Vector<DString> lista{10, 10};
};

template <class T> class TVecConfig;

// n texts stored as one value joined by "," (empty texts included). Not registered.
template <>
class TVecConfig<DString> {
 public:
  TVecConfig(const char* section, const char* key, TConfiguracion* store, int n, const char* def);
  TVecConfig(const TVecConfig&) = delete;
  TVecConfig& operator=(const TVecConfig&) = delete;

  void Lee();
  bool Leido() const { return leido; }
  int Numero() const { return n; }
  DString operator[](int i);
  void Set(int i, const char* text);
  void Guarda_Vec();

 private:
  const char* seccion;
  const char* clave;
  TConfiguracion* conf;
  bool leido = false;
  int n;
  DString defecto;
  Vector<DString> textos;
};

// --- Profile settings: eight values in one key, one per road mode x vehicle type.

class TintConfigRtngMode;

// Common part of the profile kinds: the inner text setting, the words of each slot as
// stored, and the choice of the slot in force.
class TvarConfigRtng : public TvarConfig {
 public:
  static const int NumPerfiles = 8;

  // selector null: this is the vehicle-type selector itself.
  TvarConfigRtng(TintConfigRtngMode* selector, TintConfig& roadMode, const char* section,
                 const char* key, TConfiguracion* store, const char* def, bool roadModeOnly, char sep);

  // Slot of the profile in force.
  int Slot();
  int Slot(int roadMode, int vehicleType) const;
  TstringConfig& Inner() { return texto; }

  void ResetValor() override;

 protected:
  // Parses the inner text into the words; false when it holds none.
  bool Parsea();
  virtual void Convierte(int slot, const DString& word) = 0;
  // Stores the word of one slot and writes the eight words through.
  void Escribe(int slot, const DString& word);
  int Modo(int roadMode) const;

  TintConfigRtngMode* selector;
  TintConfig& modo;
  bool solo_modo;
  char separador;
  DString palabras[NumPerfiles];
  TstringConfig texto;
};

class TintConfigRtngMode : public TvarConfigRtng {
 public:
  TintConfigRtngMode(TintConfig& roadMode, const char* section, const char* key, TConfiguracion* store,
                     const char* def);

  int GetValor();
  int GetValor(int roadMode);
  TintConfigRtngMode& operator=(int v);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;

 protected:
  void Convierte(int slot, const DString& word) override { valores[slot] = word.atoi(); }
  int Valor(int slot);
  int valores[NumPerfiles] = {0};
};

class TintConfigRtng : public TvarConfigRtng {
 public:
  TintConfigRtng(TintConfigRtngMode& selector, TintConfig& roadMode, const char* section,
                 const char* key, TConfiguracion* store, const char* def, bool roadModeOnly = false);

  int GetValor();
  int GetValor(int roadMode);
  int GetValor(int roadMode, int vehicleType);
  TintConfigRtng& operator=(int v);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;

 protected:
  void Convierte(int slot, const DString& word) override { valores[slot] = word.atoi(); }
  int Valor(int slot);
  int valores[NumPerfiles] = {0};
};

class TfloatConfigRtng : public TvarConfigRtng {
 public:
  TfloatConfigRtng(TintConfigRtngMode& selector, TintConfig& roadMode, const char* section,
                   const char* key, TConfiguracion* store, const char* def, bool roadModeOnly = false);

  float GetValor();
  float GetValor(int roadMode);
  float GetValor(int roadMode, int vehicleType);
  TfloatConfigRtng& operator=(float v);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;

 protected:
  void Convierte(int slot, const DString& word) override;
  float Valor(int slot);
  float valores[NumPerfiles] = {0};
};

class TstringConfigRtng : public TvarConfigRtng {
 public:
  TstringConfigRtng(TintConfigRtngMode& selector, TintConfig& roadMode, const char* section,
                    const char* key, TConfiguracion* store, const char* def, bool roadModeOnly = false);

  // out points at the text of the profile (valid until the setting changes).
  void GetValor(const char*& out);
  void GetValor(const char*& out, int roadMode);
  void GetValor(const char*& out, int roadMode, int vehicleType);
  // A copy of the text of the profile in force.
  DString Get();
  virtual TstringConfigRtng& operator=(const char* text);
  virtual TstringConfigRtng& operator=(const DString& text);
  virtual TstringConfigRtng& operator=(const TstringConfig& o);
  virtual TstringConfigRtng& operator=(const TstringConfigRtng& o);

  void SetValorStr(const char* text, bool write) override;
  void GetValorStr(DString& out) override;

 protected:
  void Convierte(int slot, const DString& word) override { valores[slot] = word; }
  const DString& Valor(int slot);
  DString valores[NumPerfiles];
};

// --- Recent lists: ten names, newest first, in one key of section "Files".

class TConfigRecent;
typedef void (*TFuncActuMenuRecent)(void* context, TConfigRecent* list);

class TConfigRecent {
 public:
  static const int NumEntradas = 10;

  TConfigRecent(bool registered, const char* key, TConfiguracion* store, const char* def, char kind);
  TConfigRecent(const TConfigRecent&) = delete;
  TConfigRecent& operator=(const TConfigRecent&) = delete;

  void ReadRecents();
  // A copy of entry i (0 to 9).
  DString operator[](int i);
  bool ItemVisible(int i);
  void Nuevo_Archivo(const char* name);
  void Saca_Archivo(const char* name);
  void Clear();
  void Guarda_Lista();
  void Actu_Menu();
  // The ten entries joined by ","; Set_Texto replaces them by the values of such a text.
  DString Texto();
  void Set_Texto(const char* text);
  char Letra() const { return letra; }
  void Set_Menu(TFuncActuMenuRecent f, void* context) {
    func_menu = f;
    contexto_menu = context;
  }

 private:
  TCriticalSectionQRB* Lock() const;
  TFuncActuMenuRecent func_menu = nullptr;
  void* contexto_menu = nullptr;
  Vector<DString> entradas{10, 5};
  TVecConfig<DString> almacen;
  char letra;
  TConfiguracion* conf;
};

// The general list of opened files, with the last track and the last map opened.
class TConfigRecentFiles {
 public:
  TConfigRecentFiles(bool registered, const char* key, TConfiguracion* store);

  // Records an opened file unless it is of a kind that is not listed or lies in the
  // temporary folder.
  void Nuevo_Archivo(const char* name);

  TConfigRecent recent;
  TstringConfig Last_Track;
  TstringConfig Last_Maps;

 private:
  TConfiguracion* conf;
};

// --- A list of folders kept in one setting of "Directorios", joined by ";".
class TConfigDirs {
 public:
  TConfigDirs(TConfiguracion* store, const char* key, const char* def);

  void Init(bool force);
  void Guarda();
  int Numero();
  DString operator[](int i);
  void Anyade(const char* folder);

  TstringConfig texto;

 private:
  Vector<DString> carpetas{10, 10};
};
