#include "MotorVarno/comandas/comandas.h"

#include <atomic>
#include <cstring>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/texto/unicode_str.h"
#include "MotorVarno/comandas/comandas_textos.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/programa/version.h"

namespace {

const DString* Texto_Seccion(const char* seccion, int n) {
  if (!PtrIdiomaDef) return nullptr;
  TIdiomaSeccion* s = PtrIdiomaDef->Seccion_Nombre(seccion);
  return s ? &(*s)[n] : nullptr;
}

void Pon_Texto(DString& texto, const char* seccion, int n) {
  const DString* t = Texto_Seccion(seccion, n);
  texto = t ? t->c_str() : "";
}

// Texts a dictionary gives for a number it does not hold.
bool Texto_Valido(const DString& t) { return t.strlen() && std::strcmp(t.c_str(), "_???_") != 0; }

// Commands whose text is put together from pieces.
bool Compuesto(int comanda, DString& texto, const char* parametro) {
  struct TSufijo {
    int comanda;
    const char* seccion;
    int n;
    const char* sufijo;
  };
  static const TSufijo sufijos[] = {
      {239, "MovingMap", 58, " (Total 1)"}, {2515, "MovingMap", 58, " (Total 2)"},
      {2509, "MovingMap", 37, " 2"},        {2525, "MovingMap", 165, " (t)"},
      {2526, "MovingMap", 165, " (p)"},     {335, "Mapas", 92, " 50%"},
      {1650, "Mapas", 206, "-Ex"},          {352, "Windows", 15, ""},
      {2001, "Windows", 15, ""},            {2617, "Windows", 6, ""},
      {3107, "Windows", 4, ""},             {2002, "Windows", 14, ".."},
  };
  for (const TSufijo& s : sufijos) {
    if (s.comanda != comanda) continue;
    Pon_Texto(texto, s.seccion, s.n);
    if (!Texto_Valido(texto)) texto = "";
    if (texto.strlen()) texto << s.sufijo;
    return true;
  }
  if (comanda == 342) {
    Pon_Texto(texto, "Menu", 5);
    if (!Texto_Valido(texto)) texto = "";
    if (texto.strlen() && texto.c_str()[0] >= 'a' && texto.c_str()[0] <= 'z') texto.Get_str()[0] -= 'a' - 'A';
    return true;
  }
  if (comanda == 2101 || comanda == 2102) {
    DString a, b;
    Pon_Texto(a, "Vuelos", 78);
    Pon_Texto(b, "Vuelos", comanda == 2101 ? 80 : 79);
    texto = "";
    if (Texto_Valido(a) || Texto_Valido(b)) texto << a.c_str() << ": " << b.c_str();
    return true;
  }
  if (comanda == 3020) {
    texto = "";
    if (parametro) Nom_Tipo_Comanda(DString(parametro).atoi(), texto);
    return true;
  }
  return false;
}

std::atomic<bool (*)()> modo_desarrollador_comandas{nullptr};

}  // namespace

void Enlaza_Modo_Desarrollador_Comandas(bool (*f)()) { modo_desarrollador_comandas.store(f); }

bool Modo_Desarrollador_Comandas() {
  bool (*f)() = modo_desarrollador_comandas.load();
  return f && f();
}

void Nom_Tipo_Comanda(int tipo, DString& texto) {
  static const int opciones[] = {81, 82, 83, 117, -1, 86, 87};
  static const char* const literales[] = {"VarnoPocket Menu",     "VarnoPocket Butons 1", "VarnoPocket Butons 2",
                                          "VarnoPocket Butons 3", "VarnoPocket Icon Menu", "VarnoPocket Keys",
                                          "Map Popup Menu",       "Track Popup Menu",      "Wpt Popup Menu"};
  static const char* const quelby[] = {"Edit Buttons", "Quelby Menu", "Quelby Buttons", "Quelby Keys"};
  if (tipo >= 0 && tipo <= 6 && opciones[tipo] >= 0) {
    Pon_Texto(texto, "Opciones", opciones[tipo]);
  } else if (tipo >= 7 && tipo <= 15) {
    texto = literales[tipo - 7];
  } else if (tipo == 16) {
    Pon_Texto(texto, "Opciones", 118);
  } else if (tipo >= 17 && tipo <= 20) {
    texto = quelby[tipo - 17];
  }
}

void NomComanda(int comanda, DString& texto, const char* parametro) {
  texto = "";
  if (!Compuesto(comanda, texto, parametro)) {
    for (int i = 0; i < NumTextosComandas && !texto.strlen(); i++) {
      const TTextoComanda& t = TextosComandas[i];
      if (t.comanda != comanda) continue;
      Pon_Texto(texto, SeccionesTextosComandas[t.seccion], t.texto);
      if (!Texto_Valido(texto)) texto = "";
    }
  }
  for (int i = 0; i < NumLiteralesComandas && !texto.strlen(); i++) {
    if (LiteralesComandas[i].comanda != comanda) continue;
    // The fixed texts are written in UTF-8: converted, not just retagged, so that the
    // accented ones read right under a language of another code page.
    texto = LiteralesComandas[i].texto;
    texto.SetCodepage(65001);
    texto.ChangeCodepage(DUString::default_codepage);
  }
  if (!texto.strlen()) texto = "_!!!!";
  if (!std::strstr(texto.c_str(), "&&")) texto.Elimina_Caracter_Todos('&');
  texto.SetCodepage(DUString::default_codepage);
}

// ------------------------------------------------------------------------------------- items

TItemComanda::~TItemComanda() { delete submenu; }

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
  return comanda == o.comanda && std::strcmp(parametro.c_str(), o.parametro.c_str()) == 0;
}

DString TItemComanda::Nombre() const {
  if (nombre.strlen()) return nombre;
  DString t;
  NomComanda(comanda, t, nullptr);
  return t;
}

bool TItemComanda::Lee_XML(TItemXML& nodo, DString& error, bool& proto, int& adv) {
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
    if (!submenu) submenu = new TVectorComandas;
    if (!submenu->Lee_Vector_XML(h, error)) return false;
  }
  return true;
}

void TItemComanda::Guarda_XML(TItemXML& nodo) const {
  if (nombre.strlen()) nodo.AddStr("name", nombre, true);
  nodo.AddInt("command", comanda, true);
  if (parametro.strlen()) nodo.AddStr("param", parametro, true);
  if (icono.strlen()) nodo.AddStr("icon", icono, true);
  if (vista.strlen()) nodo.AddStr("view", vista, true);
  if (tecla) nodo.AddInt("shortcut", tecla, true);
  if (submenu) submenu->Guarda_Vector_XML(nodo.NewItem("Submenu"));
}

// ----------------------------------------------------------------------------------- vectors

TVectorComandas& TVectorComandas::operator=(const TVectorComandas& o) {
  if (this == &o) return *this;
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
    for (int i = 0; i < Numero(); i++)
      if (Existe(i)) (*this)[i].por_defecto = false;
    c->por_defecto = true;
  }
  return Anyade(*c, pos >= 0 && pos < Numero() ? pos : -1);
}

void TVectorComandas::Anyade_Popup(const char* titulo, TVectorComandas& submenu, TComandasVarnoxis comanda) {
  TItemComanda* c = new TItemComanda(comanda);
  c->nombre = titulo ? titulo : "";
  c->submenu = new TVectorComandas;
  for (int i = 0; i < submenu.Numero(); i++)
    if (submenu.Existe(i)) c->submenu->Anyade(submenu[i]);
  submenu.Vacia(false);
  Anyade(*c);
}

void TVectorComandas::Anyade_Vector_Copia(const TVectorComandas& otro) {
  if (&otro == this) return;
  for (int i = 0; i < otro.Numero(); i++) {
    if (!otro.Existe(i)) continue;
    TItemComanda* c = new TItemComanda;
    *c = otro[i];
    c->marcado = otro[i].marcado;
    c->inverso = otro[i].inverso;
    Anyade(*c);
  }
}

int TVectorComandas::Defecto() const {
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
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && !(*this)[i].submenu && (*this)[i].comanda == comanda) return i;
  return -1;
}

int TVectorComandas::Busca(const TItemComanda& item) const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i] == item) return i;
  return -1;
}

bool TVectorComandas::Contiene(int comanda) const {
  if (Busca(comanda) >= 0) return true;
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].submenu && (*this)[i].submenu->Contiene(comanda)) return true;
  return false;
}

bool TVectorComandas::TieneSubItems() const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].submenu) return true;
  return false;
}

TVectorComandas* TVectorComandas::Submenu(const char* titulo) const {
  for (int i = 0; i < Numero(); i++)
    if (Existe(i) && (*this)[i].submenu && (*this)[i].nombre == titulo) return (*this)[i].submenu;
  return nullptr;
}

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
  if (plataforma != 0 && !(plataforma & 0x10)) return false;
  if (prodvers != 0) {
    if (prodvers & 8) {
      if (!Modo_Uso_Aire()) return false;
    } else if (!(prodvers & 4)) {
      return false;
    }
  }
  int nivel = Config.Advanced_Level.Get();
  if (nivel >= 0) return adv >= 0 && adv <= nivel;
  return adv == nivel;
}

}  // namespace

bool TVectorComandas::Lee_Vector_XML(TItemXML& nodo, DString& error) {
  Vacia();
  for (int i = 0; i < nodo.Numero(); i++) {
    if (!nodo.hijos->Existe(i)) continue;
    TItemXML& h = nodo[i];
    if (!(h.nombre == "Item")) continue;
    TItemComanda* c = new TItemComanda;
    bool proto = false;
    int adv = 0;
    if (!c->Lee_XML(h, error, proto, adv)) {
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
    if (!error.strlen()) error = "Menu: the element cannot be read";
    return false;
  }
  if (!(raiz.nombre == "Menu")) {
    error.Dsprintf("\"%s\" is not a \"Menu\" element", raiz.nombre.c_str());
    return false;
  }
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

// ------------------------------------------------------------------------------------ send to

namespace {
TAnyadeSendTo anyade_send_to = nullptr;
}

void Enlaza_Popup_SendTo(TAnyadeSendTo f) { anyade_send_to = f; }

void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo) {
  if (anyade_send_to) anyade_send_to(menu, e, tipo);
}
