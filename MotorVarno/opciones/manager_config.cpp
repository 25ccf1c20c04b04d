#include "MotorVarno/opciones/manager_config.h"

#include "ModulosComunes/config/textos_lengua.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_general.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/visor/fabrica_opciones.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"

namespace {
const int kTipoPagina = 255;
const int kBaseSubpagina = 1000;

DString Atributo(TItemXML& item, const char* nombre) { return DString(item[nombre].c_str()); }
int AtributoInt(TItemXML& item, const char* nombre) { return Atributo(item, nombre).atoi(); }
bool TieneAtributo(TItemXML& item, const char* nombre) {
  for (int i = 0; i < item.Numero(); i++)
    if (item[i].Simple() && item[i].nombre == nombre) return true;
  return false;
}
int NivelAvanzado() { return Config.general.Advanced_Level.Get(); }
}  // namespace

// ---------------------------------------------------------------- filter

bool TConfigManagerMain::VerificaPlataform(int plataforma, int ediciones) {
  if (plataforma != 0 && !(plataforma & 0x10)) return false;
  if (ediciones == 0) return true;
  if (ediciones & 0x08) return Modo_Uso_Aire();
  return (ediciones & 0x04) != 0;
}

bool TConfigManagerMain::VerificaPlataform(TItemXML& item, Vector<DString>* tags) {
  DString plataforma = Atributo(item, "platform");
  DString ediciones = Atributo(item, "prodvers");
  if (AtributoInt(item, "proto") != 0 && !Modo_Desarrollador()) return false;
  if (tags) {
    auto contiene = [&](const DString& w) {
      for (int i = 0; i < tags->Numero(); i++)
        if ((*tags)[i] == w) return true;
      return false;
    };
    Vector<DString> quitar{10, 10};
    Atributo(item, "remove").Separa_En_Palabras_SinEspacios(",", quitar);
    for (int i = 0; i < quitar.Numero(); i++)
      if (contiene(quitar[i])) return false;
    Vector<DString> poner{10, 10};
    Atributo(item, "add").Separa_En_Palabras_SinEspacios(",", poner);
    if (poner.Numero() > 0) {
      bool alguno = false;
      for (int i = 0; i < poner.Numero() && !alguno; i++) alguno = contiene(poner[i]);
      if (!alguno) return false;
    }
  }
  return VerificaPlataform(plataforma.atoi(), ediciones.atoi());
}

// ---------------------------------------------------------------- pages

TConfigManager::TConfigManager(TElementoGPS* padre, TVisor_Varnoxis_Comun* visor)
    : TElementoGPS(kTipoPagina, padre), visor(visor) {
  nombre = "Config";
}

void TConfigManager::Vacia() {
  paginas.Vacia();
  opciones.Vacia();
  orden.Vacia();
}

bool TConfigManager::Lee_XML(TItemXML& item) {
  nombre_original = Atributo(item, "name");
  DString traducido = nombre_original;
  Sustituye_Referencias_Lengua(traducido);
  if (traducido.strlen() > 0) nombre = traducido;
  for (int i = 0; i < item.Numero(); i++) {
    // An empty element reads like an attribute: both are taken by their names.
    TItemXML& hijo = item[i];
    if (hijo.nombre == "Property") {
      if (!TConfigManagerMain::VerificaPlataform(hijo, nullptr)) continue;
      DString titulo = Atributo(hijo, "name");
      Sustituye_Referencias_Lengua(titulo);
      int tipo = AtributoInt(hijo, "type");
      int extipo = AtributoInt(hijo, "extype");
      int aux = AtributoInt(hijo, "aux");
      DString c1 = Atributo(hijo, "c1"), c2 = Atributo(hijo, "c2"), c3 = Atributo(hijo, "c3");
      DString comanda = Atributo(hijo, "command");
      TEnumTipoMagnitudes mag = (TEnumTipoMagnitudes)AtributoInt(hijo, "mag");
      int campo = AtributoInt(hijo, "campo");
      if (campo == 0) campo = -1;
      TCampoConfigBase* op;
      if (extipo != 0) {
        op = new TCampoConfigRaro(extipo, aux, titulo, campo, visor);
      } else {
        auto* adv = new TCampoConfigAdv(titulo, tipo, c1, c2, c3, mag, comanda, visor);
        for (int j = 0; j < hijo.Numero(); j++) {
          TItemXML& v = hijo[j];
          if (v.nombre != "Value") continue;
          int unidad = AtributoInt(v, "unit");
          if (unidad != 0 && unidad != Unidades.Unidad_Por_Defecto(mag)) continue;
          adv->Anyade_Value(v);
        }
        op = adv;
      }
      int pos = opciones.Anyade(*op);
      orden.Anyade((int32_t)pos, -1);
      op->visible = Atributo(hijo, "visible");
      op->proto = AtributoInt(hijo, "proto") != 0;
      op->avanzado = (int8_t)(AtributoInt(hijo, "adv") & 0xFF);
      op->rect = Atributo(hijo, "rect");
    } else if (hijo.nombre == "TConfigManager") {
      if (!TConfigManagerMain::VerificaPlataform(hijo, nullptr)) continue;
      auto* pagina = new TConfigManager(this, visor);
      pagina->Lee_XML(hijo);
      int pos = paginas.Anyade(*pagina);
      orden.Anyade((int32_t)(pos + kBaseSubpagina), -1);
      pagina->CreaCampoId();
      if (TieneAtributo(hijo, "upok")) pagina->upok = AtributoInt(hijo, "upok") != 0;
      pagina->proto = proto;
      pagina->avanzado = avanzado;
      pagina->id = Atributo(hijo, "id");
      pagina->idhelp = AtributoInt(hijo, "idhelp");
    }
  }
  return true;
}

void TConfigManager::CreaCampoId() {
  DString ident("CnfR::");
  ident += nombre;
  campo_pagina = RegistraCampo(ident, nombre, (TEnumTipoMagnitudes)27, -1);
}

int TConfigManager::ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams* params) {
  int nivel = NivelAvanzado();
  for (int i = 0; i < paginas.Numero(); i++) {
    TConfigManager& p = paginas[i];
    if ((!p.proto || Modo_Desarrollador()) && p.avanzado <= nivel) lista.Anyade(p);
  }
  return lista.Numero();
}

void TConfigManager::Obten_Campos_Props(TCampos& campos) {
  int nivel = NivelAvanzado();
  for (int i = 0; i < orden.Numero(); i++) {
    int e = orden[i];
    if (e >= kBaseSubpagina) {
      campos.Anyade(paginas[e - kBaseSubpagina].campo_pagina);
      continue;
    }
    TCampoConfigBase& op = opciones[e];
    bool ver = op.EsVisible(e > 0 ? &opciones[e - 1] : nullptr);
    if (ver && op.visible.strlen() > 0) ver = EvaluaVisibleEx(op.visible);
    if (op.proto && !Modo_Desarrollador()) ver = false;
    if (op.avanzado > nivel) ver = false;
    if (!ver) continue;
    TDatosCampo& d = campos.Anyade(op.campo);
    if (op.rect.strlen() > 0) d.texto2 = op.rect;
  }
}

bool TConfigManager::EvaluaVisibleEx(const DString& expresion) {
  Vector<DString> alternativas{4, 4};
  expresion.Separa_En_Palabras("|", alternativas);
  for (int i = 0; i < alternativas.Numero(); i++) {
    if (alternativas[i].strlen() == 0) continue;
    Vector<DString> atomos{4, 4};
    alternativas[i].Separa_En_Palabras("&", atomos);
    bool todos = true;
    for (int j = 0; j < atomos.Numero() && todos; j++)
      if (atomos[j].strlen() > 0) todos = EvaluaVisible(atomos[j]);
    if (todos) return true;
  }
  return false;
}

bool TConfigManager::EvaluaVisible(const DString& atomo) {
  const char* s = atomo.c_str();
  if (s[0] == '0') return false;
  if (s[0] != 'i' && s[0] != 's') return true;
  bool entero = s[0] == 'i';
  const char* p = s + 1;
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    if (n < 100000000) n = n * 10 + (*p - '0');
    p++;
  }
  if (n < 1 || n > opciones.Numero()) return true;
  TValCampo v;
  opciones[n - 1].Retorna_Val_Campo_Global0(v, false);
  if (*p == 0) return entero ? (int)v.numero != 0 : v.texto.strlen() > 0;
  bool igual;
  if (p[0] == '=' && p[1] == '=') igual = true;
  else if (p[0] == '!' && p[1] == '=') igual = false;
  else return true;
  DString x(p + 2);
  bool r = entero ? x.atoi() == (int)v.numero : v.texto == x.c_str();
  return igual ? r : !r;
}

TCampoConfigBase* TConfigManager::BuscaPropertyC(TEnumCampo campo) {
  for (int i = 0; i < opciones.Numero(); i++)
    if (opciones[i].campo == campo) return &opciones[i];
  for (int i = 0; i < paginas.Numero(); i++)
    if (TCampoConfigBase* op = paginas[i].BuscaPropertyC(campo)) return op;
  return nullptr;
}

bool TConfigManager::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v,
                                               TParamsRetValCampo& p) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  if (!op || !op->Retorna_Val_Campo_Global0(v, p.con_unidad)) return false;
  if (v.texto.strlen() == 0) Prepara_String_Campo(campo, v, p);
  return true;
}

bool TConfigManager::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  return op && op->Modifica_Campo_Global(v);
}

bool TConfigManager::Campo_Global_Editable(TEnumCampo campo) const {
  TCampoConfigBase* op = const_cast<TConfigManager*>(this)->BuscaPropertyC(campo);
  return op ? op->Campo_Global_Editable() : true;
}

bool TConfigManager::Lista_Campo_Abierta(TEnumCampo campo) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  return op && op->Lista_Abierta();
}

bool TConfigManager::Get_Lista_Campo(IDCcoord* dc, TEnumCampo campo, VectorP<TValCampo>& lista) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  if (!op) return false;
  if (op->Get_Lista_Campo(lista)) return true;
  return TElementoGPS::Get_Lista_Campo(dc, campo, lista);
}

TEnumTipoMagnitudes TConfigManager::Magnitud_Campo(TEnumCampo campo) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  return op ? op->Magnitud_Campo() : ::Magnitud_Campo(campo);
}

int TConfigManager::GetComandaCampo(TEnumCampo campo, DString& parametro) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  return op ? op->GetComandaCampo(parametro) : -1;
}

bool TConfigManager::PintaPropiedad(IDC& dc, const TRectIG& r, TColorIG& c1, TColorIG& c2,
                                    TEnumCampo campo, TValCampo* v, bool sel) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  if (op && op->PintaPropiedad(dc, r, c1, c2)) return true;
  return TElementoGPS::PintaPropiedad(dc, r, c1, c2, campo, v, sel);
}

bool TConfigManager::PropiedadDeleteable(TEnumCampo campo) {
  TCampoConfigBase* op = BuscaPropertyC(campo);
  return op ? op->EsDeletable() : false;
}

TElementoGPS* TConfigManager::Retorna_Val_Campo_Elemento(TEnumCampo campo) {
  for (int i = 0; i < paginas.Numero(); i++)
    if (paginas[i].campo_pagina == campo) return &paginas[i];
  return nullptr;
}

bool TConfigManager::Busca_Elemento_GPS(const TElementoGPS& e) const {
  if (&e == this) return true;
  for (int i = 0; i < paginas.Numero(); i++)
    if (paginas[i].Busca_Elemento_GPS(e)) return true;
  return false;
}

TConfigManager* TConfigManager::RetornaPaginaId(const DString& pid) {
  for (int i = 0; i < paginas.Numero(); i++) {
    if (paginas[i].id == pid) {
      paginas[i].upok = false;
      paginas[i].Set_Padre(nullptr);
      return &paginas[i];
    }
  }
  for (int i = 0; i < paginas.Numero(); i++)
    if (paginas[i].TieneHijos())
      if (TConfigManager* p = paginas[i].RetornaPaginaId(pid)) return p;
  return nullptr;
}

void TConfigManager::SetByDefault() {
  for (int i = 0; i < paginas.Numero(); i++) paginas[i].SetByDefault();
  for (int i = 0; i < opciones.Numero(); i++) opciones[i].SetByDefault();
}

void TConfigManager::ReTranslate() {
  DString t = nombre_original;
  Sustituye_Referencias_Lengua(t);
  if (t.strlen() > 0) nombre = t;
  for (int i = 0; i < paginas.Numero(); i++) paginas[i].ReTranslate();
}

bool TConfigManager::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
  if (!Modo_Desarrollador()) return false;
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Options_EditXML);
  return true;
}

// ---------------------------------------------------------------- root

TConfigManagerMain::TConfigManagerMain(TVisor_Varnoxis_Comun* visor) : TConfigManager(visor, visor) {
  upok = false;
  TStringNomFitx f("options.cxml");
  f.Set_Path_Exe();
  fichero = f;
  nombre = fichero;
}

bool TConfigManagerMain::Load_XML(DString& error) {
  TRelojTierra ocupado;
  TItemXML raiz("TConfigManager");
  TGestorXML gestor;
  TStringNomFitx f(fichero.c_str());
  if (!gestor.Lee(f, raiz, error)) return false;
  TItemXML* pagina = raiz.nombre == "TConfigManager" ? &raiz : raiz.Busca_Item("TConfigManager");
  if (!pagina) {
    error = "options.cxml: no TConfigManager element";
    return false;
  }
  Lee_XML(*pagina);
  return true;
}

bool TConfigManagerMain::SetMenuPopup(TVectorComandas& menu, EFlagsContextMenuElemGPS flags, int n) {
  if (!Modo_Desarrollador()) return false;
  menu.Anyade_Comanda(Command_Popup_Vistas_Ver_Propiedades);
  menu.Anyade_Comanda(Command_Options_EditXML);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer);
  menu.Anyade_Comanda(Command_Popup_Archivo_FileExplorer, "Explore GPS.INI", Config.GetNombre().c_str());
  return true;
}

namespace {
TConfigManagerMain* Crea_Raiz(TVisor_Varnoxis_Comun* visor) {
  auto* raiz = new TConfigManagerMain(visor);
  DString error;
  // Not shown to the user: the tree keeps what was read, and the log says why it stopped.
  if (!raiz->Load_XML(error)) {
    DString linea("options.cxml: ");
    linea << (error.strlen() ? error.c_str() : "not read");
    RegistraComun(linea.c_str(), true);
  }
  return raiz;
}
void Destruye_Raiz(TConfigManagerMain* raiz) { delete raiz; }
TElementoGPS* Elemento_Raiz(TConfigManagerMain* raiz) { return raiz; }
const TFabricaOpciones fabrica_raiz = {Crea_Raiz, Destruye_Raiz, Elemento_Raiz};
}  // namespace

void Enlaza_Opciones_Visor() { Enlaza_Fabrica_Opciones(&fabrica_raiz); }
