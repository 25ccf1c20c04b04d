/*
 * Keeps the program's lists of commands (tool bars, keys, menus) in memory and moves them to and
 * from disk. A vector holds items and an item may own a submenu, itself a vector, so reading,
 * writing and copying recurse through both. There are two file forms: XML, whose items are
 * filtered by platform, mode and level while being read, and a legacy binary one. Reading by the
 * vector's own name tries several files in turn and may merge in new default items. Names and
 * folders of desktop vectors depend on the shared TipoPrograma, so changing the mode renames them
 * and their contents must then be read again.
 */
#include "MotorVarno/comandas/vector_comandas.h"

#include <atomic>
#include <cstring>
#include <string>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/ficheros/lector_acotado.h"
#include "MotorVarno/comandas/Lista_comandas.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/version.h"

// Constant-initialised, so the global vectors below already see it while they are built.
int TipoPrograma = 1;
// When not empty, it replaces the mode's own folder for desktop vectors; see Situa_En_Carpeta.
DString dir_especial_botones;

namespace {

// Null counts as not being in developer mode.
std::atomic<bool (*)()> modo_desarrollador_comandas{nullptr};

// Given for a count that cannot be right or submenus nested too deep; kErrorLectura is for data
// that ends too soon.
const char kErrorVector[] = "Error en Lee_Vector";
const char kErrorLectura[] = "Undef Err. TVectorComandas::Lee ";

// Legacy files: 32-bit little-endian integers, one-byte bools, texts as a 16-bit
// little-endian length, the bytes and a zero.
const int kFormatoKwz = 6;

void Pon_i32(TFicheroQRB& f, int32_t v) {
  // Through unsigned, so that shifting a negative number is well defined: -1 is written as FF FF
  // FF FF, and 300 as 2C 01 00 00, whatever the machine's byte order.
  const uint32_t u = (uint32_t)v;
  const unsigned char b[4] = {(unsigned char)(u & 0xFF), (unsigned char)((u >> 8) & 0xFF),
                              (unsigned char)((u >> 16) & 0xFF), (unsigned char)(u >> 24)};
  f.PonTokenBin(b, 4);
}

void Pon_Bool(TFicheroQRB& f, bool v) {
  const unsigned char b = v ? 1 : 0;
  f.PonTokenBin(&b, 1);
}

void Pon_Texto_Comandas(TFicheroQRB& f, const DString& t) {
  size_t n = t.strlen();
  // The length has 16 bits, so a longer text is cut to 65535 bytes. The closing zero is not
  // counted: "abc" is 03 00, the three letters and 00.
  if (n > 0xFFFF) n = 0xFFFF;
  const unsigned char b[2] = {(unsigned char)(n & 0xFF), (unsigned char)(n >> 8)};
  f.PonTokenBin(b, 2);
  if (n) f.PonTokenBin(t.c_str(), (int)n);
  const unsigned char cero = 0;
  f.PonTokenBin(&cero, 1);
}

// Every read checks the bytes left first; after a short read every read fails.
struct TLectorKwz {
  TFicheroQRB& f;
  bool ok = true;

  bool Bytes(void* b, int n) {
    if (!ok) return false;
    if (Bytes_Quedan(f) < n || !f.LeeTokenBin(b, n)) ok = false;
    return ok;
  }
  void I32(int& v) {
    unsigned char b[4];
    // After a short read v keeps its old value, so callers must look at ok before relying on it.
    if (Bytes(b, 4)) v = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24));
  }
  void Bool(bool& v) {
    unsigned char b = 0;
    if (Bytes(&b, 1)) v = b != 0;
  }
  void Texto(DString& t) {
    unsigned char b[2];
    if (!Bytes(b, 2)) return;
    const int n = b[0] | (b[1] << 8);
    // The extra byte is the closing zero. Testing here avoids reserving memory for a text the file
    // does not hold.
    if (Bytes_Quedan(f) < (int64_t)n + 1) {
      ok = false;
      return;
    }
    std::string s((size_t)n + 1, '\0');
    if (!Bytes(&s[0], n + 1)) return;
    // Cuts the text at its first zero byte, which drops the closing zero and anything behind an
    // earlier one.
    s.resize(std::strlen(s.c_str()));
    t = s.c_str();
  }
};

// Smallest item of a format: id, key, empty param, flag, and the fields later formats add.
int Bytes_Minimos_Item(int formato) {
  // An empty text takes 3 bytes, two of length and the zero. Format 1 thus needs 12 bytes and
  // format 6 needs 12 + 3 + 1 + 4 + 3 = 23. Keep this in step with Lee_kwz: too large a minimum
  // would refuse good files.
  int n = 4 + 4 + 3 + 1;
  if (formato >= 2) n += 3;
  if (formato >= 3) n += 1;
  if (formato >= 4) n += 4;
  if (formato >= 6) n += 3;
  return n;
}

// A dictionary text, or the built-in English one while no dictionary is loaded.
bool Hay_Fichero(const DString& nombre) { return TFitxUtils::Verifica_Existencia_Archivo(nombre.c_str()); }

// The name without the extension of its file part, and that extension with its dot.
void Separa_Extension(const DString& nombre, std::string& base, std::string& ext) {
  std::string s = nombre.c_str();
  size_t barra = s.find_last_of("/\\");
  size_t inicio = barra == std::string::npos ? 0 : barra + 1;
  size_t punto = s.rfind('.');
  // A dot in a folder name or at the start of the file name is no extension: "a.b/left" and
  // ".left" keep their whole text as base, while "a/left.cxml" splits into "a/left" and ".cxml".
  if (punto == std::string::npos || punto <= inicio) {
    base = s;
    ext = "";
  } else {
    base = s.substr(0, punto);
    ext = s.substr(punto);
  }
}

// ext comes without its dot: "buttonsL.cxml" with "kwz" gives "buttonsL.kwz". A name without an
// extension gains one.
TStringNomFitx Con_Extension(const DString& nombre, const char* ext) {
  std::string base, viejo;
  Separa_Extension(nombre, base, viejo);
  base += ".";
  base += ext;
  return TStringNomFitx(base.c_str());
}

// A user's file set aside so that the next start no longer finds it.
void Aparta(const TStringNomFitx& nombre) {
  // With no file to set aside, an earlier .bak is left alone.
  if (!Hay_Fichero(nombre)) return;
  DString bak(nombre);
  bak << ".bak";
  // The previous copy goes first, to free the name for the move. The suffix is added to the whole
  // name, as in "buttonsL.kwz.bak", so the .kwz and .cxml copies do not collide.
  TFitxUtils::Delete_File(bak.c_str());
  TFitxUtils::Move_File(nombre.c_str(), bak.c_str());
}

}  // namespace

void Enlaza_Modo_Desarrollador_Comandas(bool (*f)()) { modo_desarrollador_comandas.store(f); }

bool Modo_Desarrollador_Comandas() {
  bool (*f)() = modo_desarrollador_comandas.load();
  return f && f();
}

// ------------------------------------------------------------------------------------- items

TItemComanda::~TItemComanda() { delete submenu; }

// Copies the submenu in depth, so that each item deletes its own. It leaves marcado and inverso as
// they were; Anyade_Vector_Copia sets those two itself.
TItemComanda& TItemComanda::operator=(const TItemComanda& o) {
  if (this == &o) return *this;
  comanda = o.comanda;
  tecla = o.tecla;
  nombre = o.nombre;
  parametro = o.parametro;
  por_defecto = o.por_defecto;
  version = o.version;
  icono = o.icono;
  vista = o.vista;
  delete submenu;
  submenu = nullptr;
  if (o.submenu) {
    submenu = new TVectorComandas;
    submenu->Anyade_Vector_Copia(*o.submenu);
  }
  return *this;
}

bool TItemComanda::operator==(const TItemComanda& o) const {
  // Two items are the same when command and parameter match. Name, key and icon do not count, so
  // an item the user renamed is still recognised when defaults are merged.
  return comanda == o.comanda && std::strcmp(parametro.c_str(), o.parametro.c_str()) == 0;
}

DString TItemComanda::Nombre() const {
  // A name of its own wins; otherwise the text is asked for on each call and not stored in the
  // item.
  if (nombre.strlen()) return nombre;
  DString t;
  NomComanda(comanda, t, nullptr);
  return t;
}

// proto and adv are not kept in the item: they go back to Lee_Vector_XML, which uses them to
// decide whether the item stays.
bool TItemComanda::Lee_XML(TItemXML& nodo, DString& error, bool& proto, int& adv, int nivel) {
  nombre = nodo["name"].c_str();
  comanda = nodo["command"].atoi();
  parametro = nodo["param"].c_str();
  icono = nodo["icon"].c_str();
  vista = nodo["view"].c_str();
  tecla = nodo["shortcut"].atoi();
  inverso = nodo["inverse"].atoi() != 0;
  proto = nodo["proto"].atoi() != 0;
  adv = nodo["adv"].atoi();
  for (int i = 0; i < nodo.Numero(); i++) {
    if (!nodo.hijos->Existe(i)) continue;
    TItemXML& h = nodo[i];
    if (!(h.nombre == "Submenu")) continue;
    // nivel is the depth of the vector that holds this item. Going past the limit fails the whole
    // read, which bounds the recursion whatever the file holds.
    if (nivel + 1 > TVectorComandas::MaxNivelesSubmenu) {
      error = kErrorVector;
      return false;
    }
    if (!submenu) submenu = new TVectorComandas;
    // Reading empties the vector first, so if an item has several Submenu elements the last one
    // stays.
    if (!submenu->Lee_Vector_XML(h, error, nivel + 1)) return false;
  }
  return true;
}

void TItemComanda::Guarda_XML(TItemXML& nodo) const {
  // Empty texts and a zero key are left out of the file; the command number is written even when
  // it is 0.
  if (nombre.strlen()) nodo.AddStr("name", nombre, true);
  nodo.AddInt("command", comanda, true);
  if (parametro.strlen()) nodo.AddStr("param", parametro, true);
  if (icono.strlen()) nodo.AddStr("icon", icono, true);
  if (vista.strlen()) nodo.AddStr("view", vista, true);
  if (tecla) nodo.AddInt("shortcut", tecla, true);
  if (submenu) submenu->Guarda_Vector_XML(nodo.NewItem("Submenu"));
}

// The fields follow a fixed order: command, key, parameter, submenu flag, name, the submenu
// itself, default flag, version, icon. The format says which of them exist, and a field the format
// lacks keeps the value the item already had.
bool TItemComanda::Lee_kwz(TFicheroQRB& f, DString& error, int nivel) {
  const int formato = f.Version;
  TLectorKwz l{f};
  bool tiene_sub = false;
  l.I32(comanda);
  l.I32(tecla);
  l.Texto(parametro);
  l.Bool(tiene_sub);
  if (formato >= 2) l.Texto(nombre);
  // Checked before the submenu, since the flag may have been read and the name after it cut short.
  if (!l.ok) {
    error = kErrorLectura;
    return false;
  }
  if (tiene_sub) {
    if (nivel + 1 > TVectorComandas::MaxNivelesSubmenu) {
      error = kErrorVector;
      return false;
    }
    if (!submenu) submenu = new TVectorComandas;
    if (!submenu->Lee_Vector_kwz(f, error, nivel + 1)) return false;
  }
  if (formato >= 3) l.Bool(por_defecto);
  if (formato >= 4) l.I32(version);
  if (formato == 6) l.Texto(icono);
  if (!l.ok) error = kErrorLectura;
  return l.ok;
}

void TItemComanda::Guarda_kwz(TFicheroQRB& f) const {
  // Must stay in the order Lee_kwz reads for kFormatoKwz, with the name before the submenu and the
  // other late fields after it. The file has no field marks, so one field out of place would shift
  // everything behind it.
  Pon_i32(f, comanda);
  Pon_i32(f, tecla);
  Pon_Texto_Comandas(f, parametro);
  Pon_Bool(f, submenu != nullptr);
  Pon_Texto_Comandas(f, nombre);
  if (submenu) submenu->Guarda_Vector_kwz(f);
  Pon_Bool(f, por_defecto);
  Pon_i32(f, version);
  Pon_Texto_Comandas(f, icono);
}

// ----------------------------------------------------------------------------------- vectors

char TVectorComandas::Letra_Modo() {
  switch (TipoPrograma) {
    case 1: return 'L';
    case 0: return 'A';
    case 4: return 'S';
    // Zero means that the mode has no letter, and names are then left without one.
    default: return 0;
  }
}

TVectorComandas::TVectorComandas(const char* fichero, int objetivo_)
    : VectorP<TItemComanda>(10, 10, true), objetivo(objetivo_) {
  NomFitx = fichero ? fichero : "";
  const char letra = Letra_Modo();
  // Just desktop vectors take the mode's letter: with TipoPrograma 1, "buttons.cxml" becomes
  // "buttonsL.cxml", while "MenuPPC.cxml" with objetivo 1 keeps its name.
  if (objetivo == 0 && letra) {
    std::string base, ext;
    Separa_Extension(NomFitx, base, ext);
    base += letra;
    base += ext;
    NomFitx = base.c_str();
  }
}

TVectorComandas& TVectorComandas::operator=(const TVectorComandas& o) {
  if (this == &o) return *this;
  NomFitx = o.NomFitx;
  objetivo = o.objetivo;
  modificado = o.modificado;
  version = o.version;
  Anyade_Vector_Copia(o);
  return *this;
}

void TVectorComandas::Anyade_Comanda(int comanda, const char* nombre, const char* parametro) {
  Anyade_Comanda(comanda, false, nombre, parametro, nullptr, -1, false);
}

int TVectorComandas::Anyade_Comanda(TComandasVarnoxis comanda, bool por_defecto, const char* nombre,
                                    const char* parametro, const char* icono, int pos, bool marcado) {
  TItemComanda* c = new TItemComanda(comanda);
  c->nombre = nombre ? nombre : "";
  c->parametro = parametro ? parametro : "";
  c->icono = icono ? icono : "";
  c->marcado = marcado;
  if (por_defecto) {
    // The old default loses its flag first, so that adding a default item leaves one in the
    // vector.
    for (int i = 0; i < Numero(); i++)
      if (Existe(i)) (*this)[i].por_defecto = false;
    c->por_defecto = true;
  }
  // Any negative position means at the end.
  return Anyade(*c, pos < 0 ? -1 : pos);
}

void TVectorComandas::Anyade_Popup(const char* titulo, TVectorComandas& submenu, TComandasVarnoxis comanda) {
  TItemComanda* c = new TItemComanda(comanda);
  c->nombre = titulo ? titulo : "";
  c->submenu = new TVectorComandas;
  // The items themselves move to the new submenu; they are not copied.
  for (int i = 0; i < submenu.Numero(); i++)
    if (submenu.Existe(i)) c->submenu->Anyade(submenu[i]);
  // Emptied without deleting the items, which now belong to the popup. The caller's vector ends up
  // empty.
  submenu.Vacia(false);
  Anyade(*c);
}

void TVectorComandas::Anyade_Comanda_norep(TComandasVarnoxis comanda) {
  // Compares the number alone, so the command is not added again even if the one present has
  // another parameter.
  if (Busca(comanda) < 0) Anyade_Comanda(comanda);
}

// Returns false and changes nothing when all the group's commands are present. Otherwise it
// gathers the group at the end behind a separator: 5, 7, 9 with the group 7, 8 becomes 5, 9,
// separator, 7, 8.
bool TVectorComandas::Anyade_Cjto_Comandas(const TVectorComandas& cjto) {
  bool todos = true;
  for (int i = 0; i < cjto.Numero() && todos; i++)
    if (cjto.Existe(i) && Busca(cjto[i].comanda) < 0) todos = false;
  if (todos) return false;
  for (int i = 0; i < cjto.Numero(); i++) {
    if (!cjto.Existe(i)) continue;
    int k = Busca(cjto[i].comanda);
    if (k >= 0) Elimina(k);
  }
  Anyade_Comanda(SEPARADOR);
  for (int i = 0; i < cjto.Numero(); i++)
    if (cjto.Existe(i)) Anyade_Comanda(cjto[i].comanda);
  return true;
}

void TVectorComandas::Anyade_Vector_Copia(const TVectorComandas& otro) {
  // The loop asks for the size on each pass, so a vector appended to itself would grow without
  // end.
  if (&otro == this) return;
  for (int i = 0; i < otro.Numero(); i++) {
    if (!otro.Existe(i)) continue;
    TItemComanda* c = new TItemComanda;
    *c = otro[i];
    // The item's assignment does not copy these two flags.
    c->marcado = otro[i].marcado;
    c->inverso = otro[i].inverso;
    Anyade(*c);
  }
}

void TVectorComandas::Asigna(const TVectorComandas& otro) {
  // Without this test, emptying the vector would destroy the very items to be copied.
  if (&otro == this) return;
  Vacia();
  for (int i = 0; i < otro.Numero(); i++) {
    if (!otro.Existe(i)) continue;
    const TItemComanda& o = otro[i];
    // Takes over command, key, name, parameter, default flag and submenu; the other item fields
    // start afresh. The vector also keeps its own file name and version.
    TItemComanda* c = new TItemComanda(o.comanda);
    c->tecla = o.tecla;
    c->nombre = o.nombre;
    c->parametro = o.parametro;
    c->por_defecto = o.por_defecto;
    if (o.submenu) {
      c->submenu = new TVectorComandas;
      c->submenu->Anyade_Vector_Copia(*o.submenu);
    }
    Anyade(*c);
  }
}

int TVectorComandas::Defecto() const {
  // Searches from the end, whereas GetComandaDefault searches from the start. Both find the same
  // item as long as one holds the flag.
  for (int i = Numero() - 1; i >= 0; i--)
    if (Existe(i) && (*this)[i].por_defecto) return i;
  return -1;
}

int TVectorComandas::GetComandaDefault() const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].por_defecto) return (*this)[i].comanda;
  return -1;
}

int TVectorComandas::Busca(int comanda) const {
  // Gives the first match at this level; submenus are not searched, unlike in Contiene.
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].comanda == comanda) return i;
  return -1;
}

int TVectorComandas::Busca(const TItemComanda& item) const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i] == item) return i;
  return -1;
}

bool TVectorComandas::Contiene(int comanda) const {
  // A submenu title that carries an id does not run it: only its items count.
  for (int i = 0; i < Numero(); i++) {
    if (!Existe(i)) continue;
    const TItemComanda& c = (*this)[i];
    if (c.submenu ? c.submenu->Contiene(comanda) : c.comanda == comanda) return true;
  }
  return false;
}

int TVectorComandas::Busca_Tecla_Comm(TComandasVarnoxis comanda, const char* parametro) const {
  // A null parameter matches items whose parameter is empty. A result of 0 means no key, whether
  // the item is absent or has none.
  const char* p = parametro ? parametro : "";
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].comanda == comanda && std::strcmp((*this)[i].parametro.c_str(), p) == 0)
      return (*this)[i].tecla;
  return 0;
}

bool TVectorComandas::Elimina_Comanda(TComandasVarnoxis comanda) {
  // Goes from the end, so of several equal commands the last one is removed, and just that one.
  for (int i = Numero() - 1; i >= 0; i--) {
    if (Existe(i) && (*this)[i].comanda == comanda) {
      Elimina(i);
      return true;
    }
  }
  return false;
}

bool TVectorComandas::TieneSubItems() const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].submenu) return true;
  return false;
}

TVectorComandas* TVectorComandas::Submenu(const char* titulo) const {
  // Compares with the name stored in the item, not with the text Nombre would work out, so an
  // untitled submenu is not found by its command's text. The submenu returned still belongs to its
  // item.
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].submenu && (*this)[i].nombre == titulo) return (*this)[i].submenu;
  return nullptr;
}

void TVectorComandas::Set_EditPolilinea() {
  // Replaces the whole contents; the new items carry just their command number.
  Vacia();
  TListaTodasComandas bloque;
  bloque.Anyade_EditLineas(false);
  for (int i = 0; i < bloque.Numero(); i++)
    if (bloque.Existe(i)) Anyade_Comanda(bloque[i]);
}

bool TVectorComandas::Verifica_Teclas_Ok(DString&) {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) Valida_Tecla_Rapida((*this)[i].tecla);
  return true;
}

bool TVectorComandas::Valida_Tecla_Rapida(int) { return true; }

// ---------------------------------------------------------------------------------- XML form

namespace {

// Items of other builds, modes or levels are not offered.
bool Item_Aceptado(const TItemXML& nodo, bool proto, int adv) {
  if (proto) {
    bool (*f)() = modo_desarrollador_comandas.load();
    if (!f || !f()) return false;
  }
  int plataforma = nodo["platform"].atoi();
  int prodvers = nodo["prodvers"].atoi();
  // 0 means no restriction; otherwise bit 0x10 must be set, so 0x11 passes and 0x01 does not.
  if (plataforma != 0 && !(plataforma & 0x10)) return false;
  if (prodvers != 0) {
    // Bit 8 is looked at before bit 4: 12 needs air mode, 4 passes in any mode, and 2 passes in
    // none.
    if (prodvers & 8) {
      if (!Modo_Uso_Aire()) return false;
    } else if (!(prodvers & 4)) {
      return false;
    }
  }
  int nivel = Config.general.Advanced_Level.Get();
  // A level of 0 or more takes items up to it: level 2 accepts adv 0, 1 and 2. A negative level
  // accepts just the items with that same number.
  if (nivel >= 0) return adv >= 0 && adv <= nivel;
  return adv == nivel;
}

}  // namespace

bool TVectorComandas::Lee_Vector_XML(TItemXML& nodo, DString& error, int nivel) {
  Vacia();
  for (int i = 0; i < nodo.Numero(); i++) {
    if (!nodo.hijos->Existe(i)) continue;
    TItemXML& h = nodo[i];
    if (!(h.nombre == "Item")) continue;
    TItemComanda* c = new TItemComanda;
    bool proto = false;
    int adv = 0;
    // The item is read whole, submenu included, before it is judged, so an error inside an item
    // that would be refused still fails the read.
    if (!c->Lee_XML(h, error, proto, adv, nivel)) {
      delete c;
      return false;
    }
    if (Item_Aceptado(h, proto, adv))
      Anyade(*c);
    else
      delete c;
  }
  return true;
}

bool TVectorComandas::Lee_Vector_XML(TFicheroQRB& f, DString& error) {
  TItemXML raiz;
  TGestorXML gestor;
  if (!gestor.Lee(f, raiz, error)) {
    // Makes sure a failed read comes with a message even if the parser gave none.
    if (!error.strlen()) error = "Menu: the element cannot be read";
    return false;
  }
  if (!(raiz.nombre == "Menu")) {
    error.Dsprintf("\"%s\" is not a \"Menu\" element", raiz.nombre.c_str());
    return false;
  }
  // Lee compares this with the program's version to decide whether to merge new default items.
  version = raiz["version"].atoi();
  bool ok = Lee_Vector_XML(raiz, error);
  modificado = false;
  return ok;
}

void TVectorComandas::Guarda_Vector_XML(TItemXML& nodo) const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) (*this)[i].Guarda_XML(nodo.NewItem("Item"));
}

bool TVectorComandas::Guarda_Vector_XML(TFicheroQRB& f, int tipo) {
  TItemXML raiz("Menu");
  // tipo 0 is a file of its own, with a version and an XML declaration; other values write a bare
  // element into a file already under way. Vectors with objetivo 1 carry no version.
  if (tipo == 0 && objetivo != 1) {
    version = Version_Programa_100();
    raiz.AddInt("version", version, true);
  }
  Guarda_Vector_XML(raiz);
  TGestorXML gestor;
  gestor.GuardaDeclaracion = tipo == 0;
  DString error;
  // The writer works without separators; a file that goes on after the menu keeps its own.
  char separador = f.SeparadorSalida;
  bool ok = gestor.Guarda(f, raiz, error);
  f.SeparadorSalida = separador;
  return ok;
}

// -------------------------------------------------------------------------------- legacy form

bool TVectorComandas::Lee_Vector_kwz(TFicheroQRB& f, DString& error, int nivel) {
  Vacia();
  TLectorKwz l{f};
  int n = 0;
  l.I32(n);
  if (!l.ok) {
    error = kErrorLectura;
    return false;
  }
  // The count is checked against the bytes left before anything is read for it.
  if (n < 0 || n > MaxItems || (int64_t)n * Bytes_Minimos_Item(f.Version) > Bytes_Quedan(f)) {
    // For example, 1000 items in format 6 need at least 23000 bytes, so with 20000 left the read
    // stops here.
    error = kErrorVector;
    return false;
  }
  for (int i = 0; i < n; i++) {
    TItemComanda* c = new TItemComanda;
    // Put into the vector before it is read, so that a failure leaves the item owned and it needs
    // no separate delete.
    Anyade(*c);
    if (!c->Lee_kwz(f, error, nivel)) return false;
  }
  return true;
}

void TVectorComandas::Guarda_Vector_kwz(TFicheroQRB& f) const {
  int n = 0;
  // Empty slots are not written, so the count must leave them out too; the reader expects exactly
  // that many items.
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) n++;
  Pon_i32(f, n);
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) (*this)[i].Guarda_kwz(f);
}

// ------------------------------------------------------------------------------ command files

void TVectorComandas::Situa_En_Carpeta() {
  // An absolute name has been placed already, which lets each load and save call this without
  // moving the file twice.
  if (!NomFitx.strlen() || NomFitx.Path_Absoluto()) return;
  TStringNomFitx n(NomFitx);
  if (!n.Set_Path_Exe()) return;
  // Desktop vectors go in a subfolder per mode, so "buttonsL.cxml" ends up in "buttons_Land"; the
  // others stay in the folder Set_Path_Exe gives.
  if (objetivo == 0) {
    if (dir_especial_botones.strlen())
      n.cd(dir_especial_botones.c_str(), true);
    else
      n.cd(TipoPrograma == 0 ? "buttons_Air" : TipoPrograma == 4 ? "buttons_Sea" : "buttons_Land", true);
  }
  NomFitx = n;
}

void TVectorComandas::SetNomDefault(TStringNomFitx& nombre) {
  std::string base, ext;
  Separa_Extension(nombre, base, ext);
  // The default is XML whatever the old extension: both "buttonsL.cxml" and "buttonsL.kwz" give
  // "buttonsL_D.cxml".
  base += "_D.cxml";
  nombre = base.c_str();
}

void TVectorComandas::SetPostFixProduct(TStringNomFitx& nombre) {
  const char letra = Letra_Modo();
  if (!letra) return;
  std::string base, ext;
  Separa_Extension(nombre, base, ext);
  // A name that already ends in the letter stays as it is, so a second call does not produce
  // "buttonsLL".
  if (!base.empty() && base.back() == letra) return;
  base += letra;
  base += ext;
  nombre = base.c_str();
}

void TVectorComandas::DelOldDefault(TStringNomFitx& nombre) {
  TFitxUtils::Delete_File(Con_Extension(nombre, "qvd").c_str());
}

bool TVectorComandas::Lee(const TStringNomFitx& fichero, DString& error) {
  const bool xml = fichero.es_extension("cxml");
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | (xml ? mfTexto : mfBinario))) {
    DString formato = Texto_Diccionario("DirizAVE", 50, "The file %s cannot be opened");
    // The dictionary's text acts as a format, so the expected argument, one string, and a built-in
    // text go along with it.
    error.Dsprintf_Verificado("s", "The file %s cannot be opened", formato.c_str(), fichero.c_str());
    return false;
  }
  if (xml) return Lee_Vector_XML(f, error);
  try {
    Vacia();
    // Formats below 5 hold no version, and 0 stands for that.
    version = 0;
    TLectorKwz l{f};
    int formato = 0;
    l.I32(formato);
    if (!l.ok) {
      error = kErrorLectura;
      return false;
    }
    // Format 6 is the newest this reader knows. A later one is refused before any field is read,
    // since its layout could differ.
    if (formato >= 7) {
      error = fichero;
      error << " v1 " << Texto_Diccionario("DirizAVE", 49, "This file needs a newer version of the program");
      return false;
    }
    // The items take their layout from here, so it must be set before the vector is read.
    f.Version = formato;
    if (formato >= 5) l.I32(version);
    if (!l.ok) {
      error = kErrorLectura;
      return false;
    }
    bool ok = Lee_Vector_kwz(f, error);
    modificado = false;
    return ok;
  } catch (...) {
    // An exception while reading, such as running out of memory, becomes an ordinary read error.
    error = kErrorLectura;
    return false;
  }
}

// Tries in order the user's .cxml, the .kwz, the _D.cxml default, the name as it stands and the
// .qvd, and stops at the first that reads well. error may keep the message of an earlier attempt
// even on success, so go by the result.
bool TVectorComandas::Lee(DString& error) {
  Vacia();
  Situa_En_Carpeta();
  TStringNomFitx candidato = Con_Extension(NomFitx, "cxml");
  if (!Hay_Fichero(candidato)) {
    std::string base, ext;
    Separa_Extension(candidato, base, ext);
    size_t barra = base.find_last_of("/\\");
    size_t inicio = barra == std::string::npos ? 0 : barra + 1;
    // Looks for a common file when the specific one is missing: "main_ONROADL.cxml" becomes
    // "mainL.cxml". The search starts after the last slash, so folder names are not touched.
    for (const char* quita : {"_ONROAD", "_OFFROAD"}) {
      size_t p;
      while ((p = base.find(quita, inicio)) != std::string::npos) base.erase(p, std::strlen(quita));
    }
    // NomFitx keeps the marker, so a later save writes the specific file and not the common one.
    candidato = (base + ext).c_str();
  }
  bool ok = false;
  if (Hay_Fichero(candidato)) {
    ok = Lee(candidato, error);
    // Just a .cxml file is brought up to date with the defaults; the legacy and default files
    // below are taken as they are.
    if (ok && version != Version_Programa_100()) Merge_With_New_Default();
  }
  if (!ok) ok = Lee(Con_Extension(NomFitx, "kwz"), error);
  if (!ok) {
    TStringNomFitx defecto(NomFitx);
    SetNomDefault(defecto);
    if (Hay_Fichero(defecto)) ok = Lee(defecto, error);
  }
  if (!ok && Hay_Fichero(NomFitx)) ok = Lee(NomFitx, error);
  if (!ok) {
    TStringNomFitx qvd = Con_Extension(NomFitx, "qvd");
    if (Hay_Fichero(qvd)) ok = Lee(qvd, error);
  }
  if (!ok) {
    // A failed read can leave the items that came before the error; the caller gets an empty
    // vector instead.
    Vacia();
    return false;
  }
  modificado = false;
  return true;
}

bool TVectorComandas::Guarda(const TStringNomFitx& fichero) {
  if (fichero.es_extension("cxml")) {
    TItemXML raiz("Menu");
    if (objetivo != 1) {
      version = Version_Programa_100();
      raiz.AddInt("version", version, true);
    }
    Guarda_Vector_XML(raiz);
    TGestorXML gestor;
    DString error;
    return gestor.Guarda(fichero, raiz, error);
  }
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfBinario | mfTemporal)) return false;
  version = Version_Programa_100();
  // The format comes first and the version second, as Lee expects from format 5 on.
  Pon_i32(f, kFormatoKwz);
  Pon_i32(f, version);
  Guarda_Vector_kwz(f);
  // Data may still be waiting to be written, so the outcome of closing decides whether the save
  // worked.
  return f.Cierra();
}

bool TVectorComandas::GuardaXML() {
  if (!NomFitx.strlen()) return false;
  Situa_En_Carpeta();
  // Saves as .cxml even if the vector was read from a .kwz, and Lee then prefers the new file.
  return Guarda(Con_Extension(NomFitx, "cxml"));
}

bool TVectorComandas::GuardaElem_QVN(int index) {
  // The range is tested before the slot is asked for; an empty slot or a vector without a name
  // writes no file.
  if (index < 0 || index >= Numero() || !Existe(index) || !NomFitx.strlen()) return false;
  Situa_En_Carpeta();
  TFicheroQRB f;
  if (!f.Abre(Con_Extension(NomFitx, "qvn"), mfEscritura | mfBinario | mfTemporal)) return false;
  Pon_i32(f, kFormatoKwz);
  Pon_i32(f, 1);
  (*this)[index].Guarda_kwz(f);
  return f.Cierra();
}

bool TVectorComandas::SaveAsDefault() {
  if (!NomFitx.strlen()) return false;
  Situa_En_Carpeta();
  TStringNomFitx defecto(NomFitx);
  // Handheld and device defaults keep the name their readers look for.
  if (objetivo == 0) SetPostFixProduct(defecto);
  SetNomDefault(defecto);
  // The old .qvd default is deleted after the new one is written, so a failed save leaves it in
  // place.
  if (!Guarda(defecto)) return false;
  DelOldDefault(NomFitx);
  return true;
}

bool TVectorComandas::LoadDefault(DString& error) {
  Situa_En_Carpeta();
  TStringNomFitx defecto(NomFitx);
  SetNomDefault(defecto);
  bool ok = Lee(defecto, error);
  if (!ok) ok = Lee(Con_Extension(NomFitx, "qvd"), error);
  // The user's files are not touched unless a default was read.
  if (!ok) return false;
  // Both user files go aside, the legacy one too: otherwise the next start would read it
  // again instead of the default.
  Aparta(Con_Extension(NomFitx, "kwz"));
  Aparta(Con_Extension(NomFitx, "cxml"));
  return true;
}

void TVectorComandas::Merge_With_New_Default() {
  // Merges flat lists only: positions are those of a single level, so submenus on either side rule
  // it out.
  if (TieneSubItems()) return;
  TStringNomFitx nombre(NomFitx);
  SetNomDefault(nombre);
  TVectorComandas defecto;
  DString error;
  if (!Hay_Fichero(nombre) || !defecto.Lee(nombre, error) || defecto.TieneSubItems()) return;
  const int v = defecto.version;
  // Merges when the default is newer than the user's file but not newer than the program. With
  // program 320 and user 300, a default of 310 is merged and one of 330 is not.
  if (v == 0 || v > Version_Programa_100() || version >= v) return;
  // New items go in front of the last matched one, each in front of the one inserted just
  // before it: the order users' files have always been merged in.
  int p = 0;
  for (int i = 0; i < defecto.Numero(); i++) {
    if (!defecto.Existe(i)) continue;
    // Matches by command and parameter. With user A, B and default A, X, Y, B, the position is 0
    // after A, X goes in front of it, then Y in front of X, giving Y, X, A, B.
    int k = Busca(defecto[i]);
    if (k >= 0) {
      p = k;
    } else {
      TItemComanda* c = new TItemComanda;
      *c = defecto[i];
      Anyade(*c, p);
    }
  }
  // Saving stamps the program's version, except with objetivo 1, so the next start does not merge
  // the same default again.
  GuardaXML();
}

// ----------------------------------------------------------------------------- global vectors

TVectorComandas CjtoComandas_Botones("buttons.cxml", 0);
TVectorComandas CjtoComandas_Botones2D("buttons2D.cxml", 0);
TVectorComandas CjtoComandas_Botones3D("buttons3D.cxml", 0);
TVectorComandas CjtoComandas_Teclas("keys.cxml", 0);
TVectorComandas CjtoComandas_MovingMap("MovingMap.cxml", 0);
TVectorComandas CjtoComandas_MenuPpal("main.cxml", 0);
TVectorComandas CjtoComandas_PanelIzq("left.cxml", 0);
// objetivo 1: no mode letter, no mode subfolder and no version in the XML file.
TVectorComandas CjtoComandas_MenuPocket("MenuPPC.cxml", 1);
TVectorComandas CjtoComandas_BotonesPocket("ButtonsPPC.cxml", 1);
TVectorComandas CjtoComandas_BotonesPocket2("Buttons2PPC_pro.cxml", 1);
TVectorComandas CjtoComandas_BotonesPocket3("Buttons3PPC.cxml", 1);
TVectorComandas CjtoComandas_MenuPocketDlg("MenuPPC2.cxml", 1);
TVectorComandas CjtoComandas_TeclasPocket("KeysPPC.cxml", 1);
TVectorComandas CjtoComandas_EditPolilineas("EditPol.cxml", 0);
TVectorComandas CjtoComandas_PopupMap("PopupMap.cxml", 0);
TVectorComandas CjtoComandas_PopupTrack("PopupTrack.cxml", 0);
TVectorComandas CjtoComandas_PopupWpt("PopupWpt.cxml", 0);
// These three are made with new, and Libera_Vectores_Comandas deletes them.
TVectorComandas* CjtoComandas_Menu_Quelby = new TVectorComandas("QbMenu2.cxml", 2);
TVectorComandas* CjtoComandas_Botones_Quelby = new TVectorComandas("QbMenu.cxml", 2);
TVectorComandas* CjtoComandas_Teclas_Quelby = new TVectorComandas("QbKeys.cxml", 2);

TVectorComandas* GetVectorComandas_porTipo(int tipo) {
  switch (tipo) {
    case 0: return &CjtoComandas_Botones;
    case 1: return &CjtoComandas_Teclas;
    case 2: return &CjtoComandas_MovingMap;
    case 3: return &CjtoComandas_Botones3D;
    case 5: return &CjtoComandas_MenuPpal;
    case 6: return &CjtoComandas_PanelIzq;
    case 7: return &CjtoComandas_MenuPocket;
    case 8: return &CjtoComandas_BotonesPocket;
    case 9: return &CjtoComandas_BotonesPocket2;
    case 10: return &CjtoComandas_BotonesPocket3;
    case 11: return &CjtoComandas_MenuPocketDlg;
    case 12: return &CjtoComandas_TeclasPocket;
    case 13: return &CjtoComandas_PopupMap;
    case 14: return &CjtoComandas_PopupTrack;
    case 15: return &CjtoComandas_PopupWpt;
    case 16: return &CjtoComandas_Botones2D;
    case 17: return &CjtoComandas_EditPolilineas;
    case 18: return CjtoComandas_Menu_Quelby;
    case 19: return CjtoComandas_Botones_Quelby;
    case 20: return CjtoComandas_Teclas_Quelby;
    // Kinds 4 and 21 have no vector here, and 18 to 20 give nullptr once the vectors are freed, so
    // callers must test the result.
    default: return nullptr;
  }
}

void Libera_Vectores_Comandas() {
  // These are static objects, so they are emptied and not deleted.
  for (TVectorComandas* v : {&CjtoComandas_Botones, &CjtoComandas_Botones2D, &CjtoComandas_Botones3D,
                             &CjtoComandas_Teclas, &CjtoComandas_MovingMap, &CjtoComandas_MenuPpal,
                             &CjtoComandas_PanelIzq, &CjtoComandas_EditPolilineas})
    v->Vacia();
  delete CjtoComandas_Menu_Quelby;
  delete CjtoComandas_Botones_Quelby;
  delete CjtoComandas_Teclas_Quelby;
  // With the pointers null, a second call deletes nothing and GetVectorComandas_porTipo does not
  // hand out freed vectors.
  CjtoComandas_Menu_Quelby = CjtoComandas_Botones_Quelby = CjtoComandas_Teclas_Quelby = nullptr;
}

void Cambia_Modo_Uso(int tipo) {
  // Must be read before TipoPrograma changes, since it is the letter to take off the names.
  const char vieja = TVectorComandas::Letra_Modo();
  TipoPrograma = tipo;
  // The title bar, the About box and every message box name the edition in use.
  Titulo_Varno_GPS = tipo == 0 ? "Varnoxis AIR" : tipo == 4 ? "Varnoxis SEA" : "Varnoxis LAND";
  const char nueva = TVectorComandas::Letra_Modo();
  for (int t : {0, 1, 2, 3, 5, 6, 13, 14, 15, 16, 17}) {
    TVectorComandas* v = GetVectorComandas_porTipo(t);
    if (!v || v->objetivo != 0) continue;
    // The bare name again, with the new letter: the folder is the new mode's on reading.
    std::string base, ext;
    Separa_Extension(TStringNomFitx(v->NomFitx.nom_fitx_ext().c_str()), base, ext);
    // Without this, going from land to air would turn "buttonsL.cxml" into "buttonsLA.cxml"
    // instead of "buttonsA.cxml".
    if (vieja && !base.empty() && base.back() == vieja) base.pop_back();
    if (nueva) base += nueva;
    // Stored without a folder, so that Situa_En_Carpeta places it again. The items in memory are
    // still the old mode's until the vector is read.
    v->NomFitx = (base + ext).c_str();
  }
}
