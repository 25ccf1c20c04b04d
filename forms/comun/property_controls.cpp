#include "forms/comun/property_controls.h"

#include <wx/window.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "ModulosComunes/sistema/Seleccion_Directorio.h"
#include "MotorVarno/balizas/cache_bmp.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/punto_coord.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/elementos/campos_baliza.h"
#include "MotorVarno/elementos/campos_comunes.h"
#include "MotorVarno/elementos/campos_movil.h"
#include "MotorVarno/elementos/campos_vuelo.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/graficas/color_variable.h"
#include "MotorVarno/graficas/despegues.h"
#include "MotorVarno/tracks/volgps.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "MotorVarno/proyecciones/proyeccion.h"
#include "ModulosComunes/sistema/enlaces_arranque.h"
#include "MotorVarno/superposiciones/escalas_norm.h"
#include "MotorVarno/unidades/unidades.h"
#include "MotorVarno/vista/idc_gps.h"
#include "MotorVarno/visor/visor_Varnoxis_Comun.h"
#include "MotorVarno/visor/visor_fwd.h"
#include "forms/comun/Unit_Form_Proyeccion.h"

namespace {

TFuncModificaCampoProps modifica_campo = nullptr;
TFuncCreaControlesEditor crea_controles = nullptr;
// Shared by every editor: a write-back that refreshes a panel may fire handlers again.
bool escribiendo = false;

TIdiomaSeccion* SecE() { return PtrIdiomaDef ? &PtrIdiomaDef->Gps : nullptr; }
TIdiomaSeccion* SecK() { return PtrIdiomaDef ? &PtrIdiomaDef->Mapas : nullptr; }
TIdiomaSeccion* SecL() { return PtrIdiomaDef ? &PtrIdiomaDef->Balizas : nullptr; }
TIdiomaSeccion* SecH() { return PtrIdiomaDef ? &PtrIdiomaDef->Menu : nullptr; }
TIdiomaSeccion* SecW() { return PtrIdiomaDef ? &PtrIdiomaDef->Windows : nullptr; }

const char* Transparente() { return Texto_Seccion(SecE(), 54, "Transparency"); }
const char* Ninguno() { return Texto_Seccion(SecK(), 164, "None"); }
const char* PorDefecto() { return Texto_Seccion(SecE(), 163, "Default"); }
const char* OtroColor() { return Texto_Seccion(SecE(), 119, "Other colour..."); }
const char* SinIcono() { return Texto_Seccion(SecL(), 26, "(No icon)"); }

DString SinAmpersand(const char* t) {
  DString r;
  for (; *t; t++)
    if (*t != '&') r.Anyade(t, 1);
  return r;
}

// The name part of a list entry: its file name without folder and extension.
DString NombreSinExt(const DString& t) { return TStringNomFitx(t).nom_fitx_sinext(); }

}  // namespace

void Enlaza_Modifica_Campo_Props(TFuncModificaCampoProps f) { modifica_campo = f; }
void Enlaza_Propiedades(const TEnlacesPropiedades& e) { Enlaza_Modifica_Campo_Props(e.modifica_campo); }

namespace {
void Sin_Enlazar_Propiedades(std::vector<std::string>& sin) {
  if (!modifica_campo) sin.push_back("modifica_campo");
}
[[maybe_unused]] const bool kRegistradoPropiedades = Registra_Enlaces_Arranque("propiedades", Sin_Enlazar_Propiedades);
}  // namespace
void Enlaza_Controles_Editor(TFuncCreaControlesEditor f) { crea_controles = f; }

// ---------------------------------------------------------------------------------------------

TPropertyEditorQRB::TPropertyEditorQRB() : TwxVCLform(nullptr) {
  fuente.Create("Tahoma", 15, 1, false, 1.0f, false);
}

TPropertyEditorQRB::~TPropertyEditorQRB() { delete controles; }

bool TPropertyEditorQRB::Hay_Controles() {
  if (!controles && crea_controles) controles = crea_controles(*this);
  return controles != nullptr;
}

void TPropertyEditorQRB::Chapu_Todo_Null() {
  if (controles) controles->Olvida_Todo();
}

void TPropertyEditorQRB::PosicionaControl(TControl* c, const TRectIG& r) {
  if (!c) return;
  c->Left = r.left;
  c->Top = r.top;
  c->Width = r.Width();
  c->Height = r.Height();
}

void TPropertyEditorQRB::SetCntrVisible(TControl* c, bool visible) {
  if (c) c->Visible = visible;
}

bool TPropertyEditorQRB::IsCntrVisible(TControl* c) { return c && c->window && c->window->IsShown(); }

bool TPropertyEditorQRB::IsActive() {
  if (!controles) return false;
  for (int i = 0; i < TControlesEditorQRB::kNumControles; i++)
    if (IsCntrVisible(controles->Control((TControlesEditorQRB::EControl)i))) return true;
  return false;
}

void TPropertyEditorQRB::Resize(TRectIG& r) {
  if (!controles) return;
  const TControlesEditorQRB::EControl mueve[] = {TControlesEditorQRB::kCombo, TControlesEditorQRB::kMemo,
                                                TControlesEditorQRB::kTrackBar, TControlesEditorQRB::kMarco};
  for (auto c : mueve)
    if (IsCntrVisible(Ctrl(c))) PosicionaControl(Ctrl(c), r);
}

// ---------------------------------------------------------------------------------------------
// Checks and writes

bool TPropertyEditorQRB::Verifica_Elem_Modificable(TElementoGPS* e, TEnumCampo c) {
  if (!e) return false;
  if (!e->Campo_Global_Editable(c)) return false;
  if (e->Tipo_Firma() == 2) {
    TDatos_Varnoxis* datos = visor ? Comun_Visor(visor)->datos : nullptr;
    if (!datos || !datos->Pregunta_Firma_Editable(*e, false)) return false;
    e->Cancela_Firma(2);
  }
  return true;
}

bool TPropertyEditorQRB::Modifica_Campo_Global2(TValCampo& v, bool notifica) {
  if (escribiendo || !elemento) return false;
  escribiendo = true;
  bool ok;
  if (modifica_campo) {
    ok = modifica_campo(visor, *elemento, campo, v);
  } else {
    // Without the viewer's field change the element takes the value itself (no undo).
    DString error;
    ok = elemento->Modifica_Campo_Global2(campo, v, error);
  }
  escribiendo = false;
  if (notifica && callback_cambio) callback_cambio(owner);
  return ok;
}

bool TPropertyEditorQRB::Conmuta_Check(TElementoGPS& e, TEnumCampo c, TVisor_Varnoxis* v) {
  if (v) visor = v;
  TValCampo val;
  e.Retorna_Val_Campo_Global1(c, val, false, true);
  val.numero = val.numero == 0 ? 1 : 0;
  elemento = &e;
  campo = c;
  return Modifica_Campo_Global2(val, true);
}

bool TPropertyEditorQRB::Borra_Propiedad(TElementoGPS& e, TEnumCampo c, TVisor_Varnoxis* v) {
  if (v) visor = v;
  TValCampo val;
  elemento = &e;
  campo = c;
  return Modifica_Campo_Global2(val, true);
}

// ---------------------------------------------------------------------------------------------
// Opening

bool TPropertyEditorQRB::Activate(TRectIG& r, TElementoGPS& e, TEnumCampo c, TControl* parent,
                                  TVisor_Varnoxis* v, char typed) {
  ControlExit();
  if (v) visor = v;
  if (!Verifica_Elem_Modificable(&e, c)) return false;
  elemento = &e;
  campo = c;
  magnitud = e.Magnitud_Campo(c);
  TValCampo val;
  e.Retorna_Val_Campo_Global1(c, val, false, true);
  const bool tecleado = typed != 0;
  const int m = magnitud;

  auto Combo = [&](bool editable, bool dibujado) {
    if (!Hay_Controles()) return false;
    CreaCombo(parent, r, editable, dibujado);
    return true;
  };

  switch (m) {
    case 6:
    case 36:
    case 40:
      if (tecleado) return false;
      Muestra_TrackBar(val.texto, (int)std::lround(val.numero), 0, m == 6 ? 360 : m == 36 ? 100 : 255, parent, r);
      return true;
    case 13:
      if (tecleado || !Combo(false, true)) return false;
      Rellena_Combo_Zooms(val.numero, c);
      return true;
    case 14:
      if (tecleado || !Combo(false, true)) return false;
      Rellena_Combo_Colores(val.texto, c);
      return true;
    case 18:
      if (!tecleado) Ejecuta_Dlg_Coords(val);
      return false;
    case 22:
      if (tecleado || !Combo(false, true)) return false;
      Rellena_Combo_SiNo(val.numero);
      return true;
    case 25:
    case 37:
      return true;
    case 33:
    case 34:
      if (!Hay_Controles()) return false;
      Muestra_Editor_Coordenadas(val, parent, r);
      return true;
    case 102:
      if (tecleado || !Hay_Controles()) return false;
      Muestra_Editor_Hipsometric(parent, r);
      return true;
    case 38:
      if (tecleado || !Combo(false, true)) return false;
      Rellena_Combo_Relleno(val.numero, c == 2305);
      return true;
    case 39:
      if (tecleado || !Combo(false, true)) return false;
      Rellena_Combo_Tipo_Lineas(val.numero, c == 2317);
      return true;
    case 41:
      if (tecleado) return false;
      return Ejecuta_Dlg_Proyeccion(val);
    case 26:
      Ejecuta_Comanda_Campo();
      return true;
    case 28:
      Ejecuta_Dlg_SelectDir(val);
      return true;
    default:
      break;
  }
  if (c == 332 || m == 45 || m == 29) {
    if (!tecleado) Ejecuta_Dlg_Filename(val);
    return !tecleado;
  }
  if (c == 102 && Modo_Uso_Aire() && !tecleado) {
    if (!Combo(true, false)) return false;
    Rellena_Combo_Despegues(val.texto);
    return true;
  }
  if (m == 16 || c == 731) {
    if (tecleado) return false;
    Rellena_Combo_Fecha(val.numero, c == 731, parent, r);
    return true;
  }
  if (m == 19) {
    if (tecleado || !Combo(false, true)) return false;
    Rellena_Combo_Iconos(val.texto);
    return true;
  }
  choices.Vacia(true);
  if (e.Get_Lista_Campo(visor ? Comun_Visor(visor)->vista : nullptr, c, choices) && choices.Numero()) {
    // A typed start opens the list and drops the character; an open list takes typing too.
    if (!Combo(e.Lista_Campo_Abierta(c), false)) return false;
    Rellena_Combo_Valores(val);
    return true;
  }
  if (!Hay_Controles()) return false;
  DString t = val.texto;
  // A hidden value never lands in an editor: the user types a new one.
  if (m == 100) t = "";
  Muestra_Memo(t, parent, r, typed);
  return true;
}

void TPropertyEditorQRB::Muestra_Memo(const DString& texto, TControl* parent, const TRectIG& r, char typed) {
  TControl* memo = Ctrl(TControlesEditorQRB::kMemo);
  if (!memo) memo = controles->Crea(TControlesEditorQRB::kMemo, parent, 0);
  if (!memo) return;
  if (typed) {
    texto_inicial = "";
    texto_inicial.Anyade(&typed, 1);
  } else {
    texto_inicial = texto;
  }
  memo_mas = 0;
  PosicionaControl(memo, r);
  controles->Memo_SetText(texto_inicial.c_str(), typed == 0);
  SetCntrVisible(memo, true);
  controles->Foco(TControlesEditorQRB::kMemo);
  // The start text of a typed edit is what was there before: the typed character is a change.
  if (typed) texto_inicial = "";
}

void TPropertyEditorQRB::Muestra_TrackBar(const DString& texto, int valor, int minimo, int maximo,
                                          TControl* parent, TRectIG r) {
  if (!Hay_Controles()) return;
  TControl* tb = Ctrl(TControlesEditorQRB::kTrackBar);
  if (!tb) tb = controles->Crea(TControlesEditorQRB::kTrackBar, parent, 0);
  if (!tb) return;
  if (visor && Comun_Visor(visor)->vista) r.left += Comun_Visor(visor)->vista->GetTextExtent(texto.c_str(), texto.strlen()).cx + 4;
  if (r.left > r.right) r.left = r.right;
  PosicionaControl(tb, r);
  controles->TrackBar_Set(minimo, maximo, valor);
  SetCntrVisible(tb, true);
  controles->Foco(TControlesEditorQRB::kTrackBar);
}

void TPropertyEditorQRB::Rellena_Combo_Fecha(double valor, bool soloHora, TControl* parent, TRectIG r) {
  if (!Hay_Controles()) return;
  // Kept between uses unless the kind (date or time) changes.
  TControl* f = controles->Crea(TControlesEditorQRB::kFecha, parent, soloHora ? 1 : 0);
  if (!f) return;
  r.Inflate(0, 2);
  PosicionaControl(f, r);
  fecha = valor > 1 ? valor : (double)wxDateTime::Now().GetTicks();
  controles->Fecha_Set(soloHora, fecha);
  SetCntrVisible(f, true);
}

void TPropertyEditorQRB::Muestra_Editor_Coordenadas(const TValCampo& valor, TControl* parent, TRectIG r) {
  TValCampo proy;
  int tipo = 0;
  if (elemento->Retorna_Val_Campo_Global1(2504, proy, true, false)) tipo = (int)(proy.numero + 0.1);
  // Latitude fields are named by number; a field of the latitude magnitude is one too.
  const bool lat = campo == 2503 || campo == CAMPOCOORD_lat || magnitud == 33;
  TControl* f = controles->Crea_Marco_Angular(parent, lat, valor.numero, tipo);
  if (!f) return;
  valor_marco = valor;
  tipo_marco = 1;
  f->AddEvent_RunTime(this, EventoVCL(&TPropertyEditorQRB::MemoExit), evOnExit);
  const int minimo = controles->Ancho_Minimo_Marco();
  if (r.Width() < minimo) {
    r.left -= minimo - r.Width();
    if (r.left < 0) r.left = 0;
  }
  PosicionaControl(f, r);
  SetCntrVisible(f, true);
  controles->Foco(TControlesEditorQRB::kMarco);
}

void TPropertyEditorQRB::Muestra_Editor_Hipsometric(TControl* parent, const TRectIG& r) {
  TControl* f = controles->Crea_Marco_Escala(parent, colores_hipsometricos);
  if (!f) return;
  tipo_marco = 2;
  f->AddEvent_RunTime(this, EventoVCL(&TPropertyEditorQRB::MemoExit), evOnExit);
  PosicionaControl(f, r);
  SetCntrVisible(f, true);
  controles->Foco(TControlesEditorQRB::kMarco);
}

// ---------------------------------------------------------------------------------------------
// Pick lists

void TPropertyEditorQRB::CreaCombo(TControl* parent, const TRectIG& r, bool editable, bool ownerDrawn) {
  estilo_combo = editable ? 0 : ownerDrawn ? 2 : 1;
  TControl* c = controles->Crea(TControlesEditorQRB::kCombo, parent, estilo_combo);
  entradas.Vacia();
  combo_inicial = combo_escrito = -1;
  if (!c) return;
  controles->Combo_ItemHeight(r.Height() - 4);
  PosicionaControl(c, r);
  SetCntrVisible(c, true);
}

void TPropertyEditorQRB::Combo_Clear() {
  entradas.Vacia();
  if (controles) controles->Combo_Clear();
}

int TPropertyEditorQRB::Combo_AddObject(const DString& texto, double numero) {
  TEntradaComboProp& e = entradas.Anyade(-1);
  e.texto = texto;
  e.numero = numero;
  if (controles) controles->Combo_Add(texto.c_str());
  return entradas.Numero() - 1;
}

void TPropertyEditorQRB::Combo_SetSelection(int i) {
  combo_inicial = i;
  if (controles) controles->Combo_SetSelection(i);
}

int TPropertyEditorQRB::Combo_Selection() { return controles ? controles->Combo_GetSelection() : -1; }

void TPropertyEditorQRB::Combo_Activate() {
  TControl* c = Ctrl(TControlesEditorQRB::kCombo);
  SetCntrVisible(c, true);
  if (c) controles->Foco(TControlesEditorQRB::kCombo);
}

void TPropertyEditorQRB::Anyade_Color(TColorIG c, bool selecciona, const char* nombre) {
  DString t("^");
  t << (int)(int32_t)c.color;
  if (nombre && *nombre) t << "|" << nombre;
  const int i = Combo_AddObject(t, (double)(int32_t)c.color);
  if (selecciona) Combo_SetSelection(i);
}

void TPropertyEditorQRB::Rellena_Combo_Colores(const DString& texto, TEnumCampo c) {
  Combo_Clear();
  bool hay = false;
  auto Especial = [&](const char* t) {
    const int i = Combo_AddObject(DString(t), 0);
    if (!hay && texto == t) {
      Combo_SetSelection(i);
      hay = true;
    }
  };
  if (c == 709) Especial(Transparente());
  if (c == 2303 || c == 2304) Especial(Ninguno());
  if (c == 827) Especial(PorDefecto());
  const TColorIG actual((uint32_t)std::atoi(texto.c_str()));
  const int n = TColoresIG::Numero_Predeterminados();
  bool esta = false;
  for (int i = 0; i < n; i++) esta = esta || TColoresIG::Predeterminado(i).color == actual.color;
  if (!hay && !esta) {
    Anyade_Color(actual, true, nullptr);
    hay = true;
  }
  for (int i = 0; i < n; i++) {
    const TColorIG p = TColoresIG::Predeterminado(i);
    const bool sel = !hay && p.color == actual.color;
    Anyade_Color(p, sel, nullptr);
    hay = hay || sel;
  }
  Combo_AddObject(DString(OtroColor()), 0);
  if (Modo_Desarrollador()) {
    const int sistema[] = {15, 5, 8, 13, 14, 7, 4};
    for (int s : sistema) {
      TColorIG col(0x80000000u | ((uint32_t)s << 24));
      DString nombre;
      col.GetColorName(nombre);
      Anyade_Color(col, false, nombre.c_str());
    }
  }
  Combo_Activate();
}

void TPropertyEditorQRB::Rellena_Combo_Tipo_Lineas(double valor, bool conNinguno) {
  Combo_Clear();
  if (conNinguno) Combo_AddObject(DString(Ninguno()), -1);
  Vector<DString> nombres;
  RetornaStringTipoLineas(nombres);
  for (int i = 0; i < nombres.Numero(); i++) Combo_AddObject(nombres[i], i);
  Combo_SetSelection((int)std::lround(valor) + (conNinguno ? 1 : 0));
  Combo_Activate();
}

void TPropertyEditorQRB::Rellena_Combo_Relleno(double valor, bool conNinguno) {
  Combo_Clear();
  if (conNinguno) Combo_AddObject(DString(Ninguno()), -1);
  Vector<DString> nombres;
  RetornaStringTexturas(nombres);
  for (int i = 0; i < nombres.Numero(); i++) Combo_AddObject(nombres[i], i);
  Combo_SetSelection((int)std::lround(valor) + (conNinguno ? 1 : 0));
  Combo_Activate();
}

void TPropertyEditorQRB::Rellena_Combo_Zooms(double valor, TEnumCampo c) {
  Combo_Clear();
  VectorP<TValCampo> lista(20, 20, true);
  int sel = -1;
  Crea_Lista_Escalas_Norm(visor ? Comun_Visor(visor)->vista : nullptr, lista, sel, valor, c == 833);
  for (int i = 0; i < lista.Numero(); i++) Combo_AddObject(lista[i].texto, lista[i].numero);
  Combo_SetSelection(sel);
  Combo_Activate();
}

void TPropertyEditorQRB::Rellena_Combo_SiNo(double valor) {
  Combo_Clear();
  Combo_AddObject(SinAmpersand(Texto_Seccion(SecW(), 8, "No")), 0);
  Combo_AddObject(SinAmpersand(Texto_Seccion(SecW(), 7, "Yes")), 1);
  Combo_SetSelection(valor > 0.5 ? 1 : 0);
  Combo_Activate();
}

void TPropertyEditorQRB::Rellena_Combo_Valores(const TValCampo& actual) {
  Combo_Clear();
  int sel = -1;
  for (int i = 0; i < choices.Numero(); i++) {
    Combo_AddObject(choices[i].texto, choices[i].numero);
    if (sel < 0 && std::fabs(choices[i].numero - actual.numero) <= 1e-6) sel = i;
  }
  for (int i = 0; sel < 0 && i < choices.Numero(); i++)
    if (choices[i].texto == actual.texto.c_str()) sel = i;
  Combo_SetSelection(sel);
  Combo_Activate();
}

void TPropertyEditorQRB::Rellena_Combo_Iconos(const DString& texto0) {
  Combo_Clear();
  DString texto = texto0;
  texto.Saca_Espacios_AntesDespues();
  VectorP<TValCampo> lista(20, 100, true);
  if (campo == CAMPOVOL_icono) CacheBMP.Get_Lista_Iconos_Tracks(lista, true);
  else if (campo == CAMPOPILOTO_icono) CacheBMP.Get_Lista_Iconos_Pointers(lista, true);
  else if (campo == CAMPOGPS_icono_punto) CacheBMP.Get_Lista_Iconos_PuntTracks(lista, true);
  else if (!elemento->Get_Lista_Campo(visor ? Comun_Visor(visor)->vista : nullptr, campo, lista) || lista.Numero() == 0) {
    lista.Vacia(true);
    TStringNomFitx carpeta(elemento->GetPathIcons());
    if (carpeta.strlen() && !carpeta.Path_Absoluto() && carpeta.es_extension("zip"))
      carpeta = TCacheBMP::GetFitxZipSymbols(carpeta.c_str());
    if (carpeta.strlen()) CacheBMP.Get_Lista_Iconos(carpeta.c_str(), lista, true, false);
    else CacheBMP.Get_Lista_Iconos_Wpts(lista, true, false);
    if (lista.Numero() && !(lista[0].texto == SinIcono())) {
      TValCampo* v = new TValCampo(0, SinIcono());
      lista.Anyade(*v, 0);
    }
  }
  DString buscado = NombreSinExt(texto);
  buscado.A_Mayusculas();
  int sel = -1;
  for (int i = 0; i < lista.Numero(); i++) {
    Combo_AddObject(lista[i].texto, i);
    if (sel < 0) {
      DString n = NombreSinExt(lista[i].texto);
      n.A_Mayusculas();
      if (n == buscado.c_str()) sel = i;
    }
  }
  Combo_SetSelection(sel);
  Combo_Activate();
}

void TPropertyEditorQRB::ComboDrawItem(IDC& dc, const TRectIG& r0, int indice, bool seleccionado) {
  if (indice < 0 || indice >= entradas.Numero()) return;
  const TEntradaComboProp& en = entradas[indice];
  const TColorIG fondo = seleccionado ? TColorIG(0xD77800) : TColorIG(0xFFFFFF);
  const TColorIG tinta = seleccionado ? TColorIG(0xFFFFFF) : TColorIG(0);
  dc.SetPen(fondo, 1, 0);
  dc.SetBrush(fondo);
  dc.Rectangle(r0);
  dc.SetFont(fuente);
  dc.SetBkMode(1);
  dc.SetBkColor(fondo);
  dc.SetTextColor(tinta);
  TRectIG r = r0;
  if ((magnitud == 39 && r.Height() > 7) || magnitud == 38) {
    TValCampo v((double)indice, en.texto.c_str());
    TColorIG c1 = fondo, c2 = tinta;
    if (elemento) elemento->PintaPropiedad(dc, r, c1, c2, campo, &v, true);
    return;
  }
  if (magnitud == 14 && en.texto.c_str()[0] == '^') {
    r.Inflate(-1, -1);
    const char* t = en.texto.c_str() + 1;
    TColorIG c((uint32_t)std::atoi(t));
    if (c.color & 0x80000000u) c.DescodificaColorSistema();
    dc.SetPen(c, 1, 0);
    dc.SetBrush(c);
    dc.Rectangle(r);
    const char* barra = std::strchr(t, '|');
    if (barra) {
      dc.SetBkMode(4);
      dc.SetTextColor(c.OppositeBW());
      dc.DrawTextA(barra + 1, -1, r, 8);
    }
    return;
  }
  // Icons and the other lists: the entry's text names its icon file.
  TDibIGyMask* icono = nullptr;
  DString texto = en.texto;
  // Only icon lists name files: the texts of other lists are never looked up on disk.
  if (magnitud == 19 && !(en.texto == SinIcono()) && en.texto.strlen())
    icono = CacheBMP.Carga_DIB_nomfitx(TStringNomFitx(en.texto), false);
  if (icono && icono->dib.Es_Ok(15)) {
    const int w = icono->dib.Width(), h = icono->dib.AbsHeight();
    TRectIG d(r.left + 1, r.top + 1, r.left + 1 + w, r.top + 1 + h);
    if (r.Height() < h && h > 0) {
      // Scaled to the item's height, keeping the aspect.
      const int alto = r.Height();
      d = TRectIG(r.left, r.top, r.left + w * alto / h, r.top + alto);
    }
    TRectIG src = icono->dib.Rect();
    dc.StretchDIBits_Transparent(d, src, icono->dib, nullptr);
    texto = NombreSinExt(en.texto);
    r.left = d.right + 5;
  } else {
    r.left += 10;
  }
  r.top += 2;
  dc.DrawTextA(texto.c_str(), texto.strlen(), r, 0);
}

bool TPropertyEditorQRB::ComboBoxKeyDown(int tecla) {
  if (!controles) return false;
  const int n = controles->Combo_Count();
  int sel = controles->Combo_GetSelection();
  if (tecla == 13) {
    LeeCombo(false);
    ControlExit();
    return true;
  }
  if (tecla == 38 || tecla == 40) {  // up, down
    const int nuevo = sel + (tecla == 40 ? 1 : -1);
    if (nuevo >= 0 && nuevo < n) controles->Combo_SetSelection(nuevo);
    return true;
  }
  int c = tecla;
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  auto Empieza = [&](int i) {
    if (i < 0 || i >= entradas.Numero()) return false;
    DString nombre = NombreSinExt(entradas[i].texto);
    return nombre.strlen() && std::toupper((unsigned char)nombre.c_str()[0]) == c;
  };
  for (int i = sel + 1; i < n; i++)
    if (Empieza(i)) {
      controles->Combo_SetSelection(i);
      return true;
    }
  // Wrapping round starts at the second entry: the first is the "none" choice of most lists.
  for (int i = 1; i < n; i++)
    if (Empieza(i)) {
      controles->Combo_SetSelection(i);
      return true;
    }
  return false;
}

void TPropertyEditorQRB::LeeCombo(bool desdeExit) {
  if (!controles || !elemento) return;
  const int sel = controles->Combo_GetSelection();
  // A text typed into an editable list is taken over the entry it was started from.
  const bool tecleado = estilo_combo == 0 && sel >= 0 && sel < entradas.Numero() &&
                        !(controles->Combo_Text() == entradas[sel].texto.c_str());
  if (sel < 0 || sel >= entradas.Numero() || tecleado) {
    if (estilo_combo == 0 && desdeExit) Lee_Edit_Combo();
    return;
  }
  // One choice is written once: Enter reads the list and then closes it, and a change read
  // on closing would push a second undo record. Closing on the untouched entry writes nothing.
  if (sel == combo_escrito || (desdeExit && sel == combo_inicial)) return;
  combo_escrito = sel;
  const TEntradaComboProp& en = entradas[sel];
  TValCampo v;
  if (magnitud == 14) {
    const char* t = en.texto.c_str();
    if (t[0] == '^') {
      int n = std::atoi(t + 1);
      // A current colour of -1 means "none chosen": writes black, never the -1 marker.
      if (n == -1) n = 0;
      v.numero = n;
      v.texto = "";
      v.texto << n;
      v.tipo = 2;
    } else if (en.texto == Transparente() || en.texto == Ninguno()) {
      v.numero = 0;
      v.texto = en.texto;
      v.tipo = 2;
    } else if (en.texto == PorDefecto()) {
      v.numero = -1;
      v.texto = en.texto;
      v.tipo = 2;
    } else {
      // "Other colour": the list closes, nothing is written.
      SetCntrVisible(Ctrl(TControlesEditorQRB::kCombo), false);
      return;
    }
    Modifica_Campo_Global2(v, true);
    return;
  }
  v.texto = en.texto;
  v.numero = en.numero;  // the entry's own number, exactly
  v.tipo = 1;
  v.unidad = Unidades.Unidad_Internacional((TEnumTipoMagnitudes)magnitud);
  if (campo == CAMPOBALIZA_icono || campo == 2319) {
    if (en.texto.c_str()[0] == '-') return;
    Modifica_Campo_Global2(v, true);
    if (en.texto.strlen() && !(en.texto == SinIcono())) Config.files.Recent_Symbols.Nuevo_Archivo(en.texto.c_str());
    return;
  }
  Modifica_Campo_Global2(v, true);
}

namespace {
// The first valid point of a track; false for other elements.
bool Punto_Despegue(TElementoGPS* e, TPuntoCoord& p) {
  TVolGPS* vol = dynamic_cast<TVolGPS*>(e);
  return vol && vol->Primer_Punto_ValidoXY(p);
}
}  // namespace

void TPropertyEditorQRB::Rellena_Combo_Despegues(const DString& texto) {
  Combo_Clear();
  TPuntoCoord p;
  if (Punto_Despegue(elemento, p)) {
    // The choice list holds the names, nearest first: a chosen entry becomes the field's text.
    Vector<DString> nombres, textos;
    BasedatosDespegues.Obten_Todos(nombres, textos, p, true);
    for (int i = 0; i < nombres.Numero(); i++) Combo_AddObject(nombres[i], i);
  }
  controles->Combo_SetText(texto.c_str());
  texto_inicial = texto;
  Combo_Activate();
}

void TPropertyEditorQRB::Lee_Edit_Combo() {
  TValCampo v;
  v.texto = controles->Combo_Text();
  if (v.texto == texto_inicial.c_str()) return;
  texto_inicial = v.texto;
  v.tipo = 2;
  Modifica_Campo_Global2(v, true);
  TPuntoCoord p;
  if (campo != CAMPOVOL_despegue || v.texto.strlen() == 0 || !Punto_Despegue(elemento, p)) return;
  if (BasedatosDespegues.Busca_Despegue(p, v.texto.c_str())) return;
  const char* defecto = "The take-off %s is not in the take-off database. Add it?";
  const char* formato = PtrIdiomaDef ? Texto_Seccion(&PtrIdiomaDef->Vuelos, 163, defecto) : defecto;
  DString pregunta;
  // The format comes from the language file: its conversions are checked.
  pregunta.Dsprintf_Verificado("s", defecto, formato, v.texto.c_str());
  if (Application_MessageBox(pregunta.c_str(), Texto_Seccion(SecE(), 1, "Varnoxis"), 4) == 6)
    BasedatosDespegues.Anyade_Despegue(p, v.texto.c_str());
}

// ---------------------------------------------------------------------------------------------
// Memo, track bar, picker

void TPropertyEditorQRB::MemoPropKeyDown(TvclObject*, unsigned short& tecla, TShiftState) {
  if (tecla == 27) {
    ControlExit();
    tecla = 0;
  } else if (tecla == 13) {
    if (magnitud == 32) {
      TControl* memo = Ctrl(TControlesEditorQRB::kMemo);
      if (memo) memo->Height += 20;
      return;
    }
    ControlExit();
    tecla = 0;
  }
}

void TPropertyEditorQRB::MemoPropKeyPress(TvclObject*, wchar_t& tecla) {
  if (magnitud != 20 && magnitud != 21) return;
  if (tecla == 8 || tecla == ',' || tecla == '-' || tecla == '.' || (tecla >= '0' && tecla <= '9')) return;
  tecla = 0;
}

void TPropertyEditorQRB::TrackBarPropChange(TvclObject*) {
  if (!controles || !elemento) return;
  TValCampo v;
  v.numero = controles->TrackBar_Pos();
  v.tipo = 1;
  v.unidad = Unidades.Unidad_Por_Defecto((TEnumTipoMagnitudes)magnitud);
  DString error;
  // Straight to the element: dragging would fill the undo stack.
  elemento->Modifica_Campo_Global2(campo, v, error);
  if (visor) Comun_Visor(visor)->Invalidate(nullptr);
}

void TPropertyEditorQRB::DateTimePickerChange(TvclObject*) {
  if (!controles || !elemento) return;
  TValCampo v;
  v.numero = controles->Fecha_Get();
  v.tipo = 1;
  DString error;
  elemento->Modifica_Campo_Global2(campo, v, error);
}

void TPropertyEditorQRB::ControlExit() {
  if (!controles) return;
  TControl* memo = Ctrl(TControlesEditorQRB::kMemo);
  if (IsCntrVisible(memo)) {
    SetCntrVisible(memo, false);
    DString t = controles->Memo_Text();
    if (!(t == texto_inicial.c_str())) {
      TValCampo v;
      v.texto = t;
      v.numero = t.atof(false);
      texto_inicial = t;
      Modifica_Campo_Global2(v, true);
    }
  }
  TControl* combo = Ctrl(TControlesEditorQRB::kCombo);
  if (IsCntrVisible(combo)) {
    SetCntrVisible(combo, false);
    LeeCombo(true);
  }
  TControl* marco = Ctrl(TControlesEditorQRB::kMarco);
  if (IsCntrVisible(marco)) {
    SetCntrVisible(marco, false);
    if (tipo_marco == 1) {
      double angulo = valor_marco.numero;
      if (controles->Lee_Marco_Angular(angulo)) {
        TValCampo v = valor_marco;
        v.numero = angulo;
        Modifica_Campo_Global2(v, true);
      }
    } else if (tipo_marco == 2) {
      controles->Aplica_Marco_Escala();
    }
    if (callback_cambio) callback_cambio(owner);
  }
  TControl* f = Ctrl(TControlesEditorQRB::kFecha);
  if (IsCntrVisible(f)) {
    DateTimePickerChange(nullptr);
    SetCntrVisible(f, false);
  }
  TControl* tb = Ctrl(TControlesEditorQRB::kTrackBar);
  if (IsCntrVisible(tb)) {
    TrackBarPropChange(nullptr);
    SetCntrVisible(tb, false);
  }
}

// ---------------------------------------------------------------------------------------------
// Dialogs and commands

bool TPropertyEditorQRB::Ejecuta_Dlg_Coords(TValCampo& v) {
  if (!v.objeto || !Hay_Controles()) return false;
  // The dialog edits a copy: the element changes only through the write, after its undo record.
  TPuntoCoord p = *static_cast<TPuntoCoord*>(v.objeto);
  DString titulo;
  Nombre_Campo(campo, titulo, 0);
  if (!controles->Dialogo_Posicion(p, titulo.c_str(), visor)) return false;
  v.objeto = &p;
  const bool ok = Modifica_Campo_Global2(v, true);
  elemento->TeModifique(nullptr);
  return ok;
}

bool TPropertyEditorQRB::Ejecuta_Dlg_Filename(TValCampo& v) {
  int tipo;
  const char* titulo = nullptr;
  if (campo >= CAMPOADJUNTO_primero && campo <= CAMPOADJUNTO_ultimo) tipo = 45;
  else if (campo == CAMPOGPS_icono_siguiente_punto) {
    tipo = 30;
    titulo = Texto_Seccion(SecH(), 138, "Open");
  } else if (magnitud == 45) tipo = 10;
  else if (campo == CAMPOALARMA_fichero_sonido) tipo = 48;
  else if (campo == CAMPOVOL_polar) tipo = 35;
  else if (campo == CAMPO_BASE_DATOS_BALIZAS) tipo = 53;
  else tipo = 43;
  DString nombreCampo;
  if (!titulo) {
    Nombre_Campo(campo, nombreCampo, 0);
    titulo = nombreCampo.c_str();
  }
  TStringNomFitx nombre(v.texto);
  DString carpeta;
  if (tipo != 10) {
    if (v.texto.strlen()) carpeta = nombre.npath();
    else if (elemento->nombre.strlen()) carpeta = elemento->nombre.npath();
  }
  if (!Get_Nombre_Archivo((ETipoArchivo)tipo, nombre, GNA_ABRIR, titulo, nullptr,
                          carpeta.strlen() ? carpeta.c_str() : nullptr))
    return false;
  TValCampo w;
  w.texto = nombre;
  w.tipo = 2;
  return Modifica_Campo_Global2(w, true);
}

bool TPropertyEditorQRB::Ejecuta_Dlg_SelectDir(TValCampo& v) {
  DString nombreCampo;
  Nombre_Campo(campo, nombreCampo, 1);
  DString carpeta = v.texto;
  if (!SelectDirectory(nullptr, nombreCampo.c_str(), carpeta, v.texto.c_str())) return false;
  TValCampo w;
  w.texto = carpeta;
  const bool ok = Modifica_Campo_Global2(w, true);
  elemento->TeModifique(nullptr);
  return ok;
}

bool TPropertyEditorQRB::Ejecuta_Dlg_Proyeccion(TValCampo& v) {
  TProyeccion* p = static_cast<TProyeccion*>(v.objeto);
  if (!p) return false;
  TForm_Proyeccion dlg(nullptr);
  if (dlg.Ejecuta(*p, nullptr)) Modifica_Campo_Global2(v, true);
  return true;
}

void TPropertyEditorQRB::Ejecuta_Comanda_Campo() {
  DString parametro;
  const int c = elemento->GetComandaCampo(campo, parametro);
  if (!visor) return;
  if (c == -1) Comun_Visor(visor)->EjecutaDialogPropiedad(*elemento, campo);
  else Comun_Visor(visor)->Ejecuta_Comanda(c, false, parametro.c_str(), -1);
}

// ---------------------------------------------------------------------------------------------
// Pasting

void TPropertyEditorQRB::Paste(TElementoGPS& e, TEnumCampo c) {
  DString texto;
  Clipboard_GetTextBuf(texto);
  PasteStr(e, c, texto);
}

void TPropertyEditorQRB::PasteStr(TElementoGPS& e, TEnumCampo c, DString& texto) {
  if (!Verifica_Elem_Modificable(&e, c)) return;
  elemento = &e;
  campo = c;
  magnitud = e.Magnitud_Campo(c);
  if (magnitud == 18 || magnitud == 33) {
    TPuntoGrados p;
    DString error;
    if (!p.LeeEx(texto.c_str(), error)) return;
    TValCampo v;
    e.Retorna_Val_Campo_Global1(705, v, false, false);
    if (!v.objeto) return;
    // A copy carries the new position: the element changes only through the write, after
    // its undo record.
    TPuntoCoord nueva = *static_cast<TPuntoCoord*>(v.objeto);
    nueva = p;
    v.objeto = &nueva;
    Modifica_Campo_Global2(v, true);
    return;
  }
  TValCampo v;
  v.texto = texto;
  v.numero = texto.atof(false);
  Modifica_Campo_Global2(v, true);
}
