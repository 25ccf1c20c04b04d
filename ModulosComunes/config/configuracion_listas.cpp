// Recent-file lists and folder lists kept in settings.
#include <cstring>

#include "ModulosComunes/config/configuracion.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/texto/unicode_str.h"

// ---------------------------------------------------------------------------------------------
// TConfigRecent

TConfigRecent::TConfigRecent(bool registered, const char* key, TConfiguracion* store,
                             const char* def, char kind)
    : almacen("Files", key, registered ? store : nullptr, NumEntradas, def),
      letra(kind),
      conf(registered ? store : nullptr) {}

TCriticalSectionQRB* TConfigRecent::Lock() const { return conf ? conf->Lock() : nullptr; }

void TConfigRecent::ReadRecents() {
  TCriticalSectionQRBEntra guard(Lock());
  if (almacen.Leido()) return;
  almacen.Lee();
  entradas.Vacia(true);
  for (int i = 0; i < NumEntradas; i++) entradas.Anyade(almacen[i]);
}

DString TConfigRecent::operator[](int i) {
  TCriticalSectionQRBEntra guard(Lock());
  ReadRecents();
  if (i < 0 || i >= entradas.Numero()) return DString("");
  return entradas[i];
}

bool TConfigRecent::ItemVisible(int i) {
  TCriticalSectionQRBEntra guard(Lock());
  ReadRecents();
  return i >= 0 && i < entradas.Numero() && entradas[i].strlen() > 0;
}

void TConfigRecent::Nuevo_Archivo(const char* name) {
  DString n(name ? name : "");
  if (n.GetCodepage() != DUString::default_codepage) n.ChangeCodepage(DUString::default_codepage);
  {
    TCriticalSectionQRBEntra guard(Lock());
    ReadRecents();
    int i = 0;
    while (i < entradas.Numero() && entradas[i].Strcmpi(n) != 0) i++;
    if (i < entradas.Numero()) {
      entradas.Desplaza(i, 0);
    } else {
      if (entradas.Numero() >= NumEntradas) entradas.Elimina(entradas.Numero() - 1);
      entradas.Anyade(n, 0);
    }
    Guarda_Lista();
  }
  // The menu is refreshed outside the store's lock: it may take its time with windows.
  Actu_Menu();
}

void TConfigRecent::Saca_Archivo(const char* name) {
  TCriticalSectionQRBEntra guard(Lock());
  ReadRecents();
  for (int i = entradas.Numero() - 1; i >= 0; i--) {
    if (entradas[i].Strcmpi(name ? name : "") != 0) continue;
    entradas.Elimina(i);
    entradas.Anyade(DString(""));
    Guarda_Lista();
    return;
  }
}

void TConfigRecent::Clear() {
  {
    TCriticalSectionQRBEntra guard(Lock());
    ReadRecents();
    for (int i = 0; i < entradas.Numero(); i++) entradas[i] = "";
    Guarda_Lista();
  }
  // The menus that list the files show them no more.
  Actu_Menu();
}

void TConfigRecent::Guarda_Lista() {
  TCriticalSectionQRBEntra guard(Lock());
  ReadRecents();
  for (int i = 0; i < NumEntradas && i < entradas.Numero(); i++) almacen.Set(i, entradas[i]);
}

DString TConfigRecent::Texto() {
  TCriticalSectionQRBEntra guard(Lock());
  ReadRecents();
  DString t("");
  for (int i = 0; i < NumEntradas; i++) {
    if (i) t << ",";
    if (i < entradas.Numero()) t << entradas[i];
  }
  return t;
}

void TConfigRecent::Set_Texto(const char* text) {
  TCriticalSectionQRBEntra guard(Lock());
  ReadRecents();
  Vector<DString> w;
  DString t(text ? text : "");
  int k = t.strlen() ? t.Separa_En_Palabras(",", w, NumEntradas, true) : 0;
  for (int i = 0; i < entradas.Numero(); i++) entradas[i] = i < k ? w[i] : DString("");
  Guarda_Lista();
}

void TConfigRecent::Actu_Menu() {
  if (func_menu) func_menu(contexto_menu, this);
}

// ---------------------------------------------------------------------------------------------
// TConfigRecentFiles

namespace {

// Files of these kinds are opened as parts of others or are not documents of their own.
const char* const ExtensionesNoRecientes[] = {
    "ICO", "JPG", "BMP", "PNG", "XML", "MDB", "GZ", "ZIP", "FBK", "OLC", "TXT",
    "CSV", "DWG", "DTM", "HTML", "HTM", "3di", "3ds", "EXE", "AVI", "RAS", "RS",
    "WAV", "TAB", "MIF", "CKEY", "POL", "DBF", "hipcolrs", "clay"};

}  // namespace

TConfigRecentFiles::TConfigRecentFiles(bool registered, const char* key, TConfiguracion* store)
    : recent(registered, key, store, "", 'X'),
      Last_Track(registered, "Files", "Last_Track", store, ""),
      Last_Maps(registered, "Files", "Last_Maps", store, ""),
      conf(registered ? store : nullptr) {}

void TConfigRecentFiles::Nuevo_Archivo(const char* name) {
  if (!name || !*name) return;
  TStringNomFitx n(name);
  if (n.extension().strlen() == 0) return;
  for (const char* e : ExtensionesNoRecientes)
    if (n.es_extension(e)) return;
  if (conf) {
    DString temporal;
    conf->GetValorStr("Directorios", "Temporal", temporal);
    TStringNomFitx copia(n);
    if (copia.Resta_Path(temporal)) return;
  }
  recent.Nuevo_Archivo(name);
  if (n.es_extension("TRK")) Last_Track = name;
  if (n.es_extension("MAP") || n.es_extension("IMP") || n.es_extension("MPV") || n.es_extension("MPR"))
    Last_Maps = name;
}

// ---------------------------------------------------------------------------------------------
// TConfigDirs

TConfigDirs::TConfigDirs(TConfiguracion* store, const char* key, const char* def)
    : texto(true, "Directorios", key, store, def) {}

void TConfigDirs::Init(bool force) {
  TBloqueoConfig guard(&texto);
  if (carpetas.Numero() > 0 && !force) return;
  DString t = texto.Get();
  t.Separa_En_Palabras(";", carpetas);
  for (int i = 0; i < carpetas.Numero(); i++) carpetas[i].Saca_EspaciosTabs_AntesDespues();
}

void TConfigDirs::Guarda() {
  TBloqueoConfig guard(&texto);
  for (int i = carpetas.Numero() - 1; i >= 0; i--)
    if (carpetas[i].strlen() == 0) carpetas.Elimina(i);
  DString t("");
  for (int i = 0; i < carpetas.Numero(); i++) {
    if (i) t << ";";
    t << carpetas[i];
  }
  texto = t;
}

int TConfigDirs::Numero() {
  TBloqueoConfig guard(&texto);
  return carpetas.Numero();
}

DString TConfigDirs::operator[](int i) {
  TBloqueoConfig guard(&texto);
  if (i < 0 || i >= carpetas.Numero()) return DString("");
  return carpetas[i];
}

void TConfigDirs::Anyade(const char* folder) {
  TBloqueoConfig guard(&texto);
  carpetas.Anyade(DString(folder ? folder : ""));
}
