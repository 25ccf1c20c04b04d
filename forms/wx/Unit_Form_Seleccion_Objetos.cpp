#include "forms/wx/Unit_Form_Seleccion_Objetos.h"

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/balizas/cjto_rutas.h"
#include "MotorVarno/balizas/ruta.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_dlg_archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/tracks/cjto_vuelos.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/wx/wx_vcl_ComboBox.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_Seleccion_Objetos::TForm_Seleccion_Objetos(TControl* padre) : TForm(padre) { Create_wx(); }

void TForm_Seleccion_Objetos::DeclareControls() {
  ListBoxObjetos = Control<TListBox>("ListBoxObjetos");
  BotOk = Control<TButton>("BotOk");
  BotCancel = Control<TButton>("BotCancel");
  BotAbrirOtro = Control<TButton>("BotAbrirOtro");
  DECLARA_EVENTO_VCL(TForm_Seleccion_Objetos, FormActivate);
  DECLARA_EVENTO_VCL(TForm_Seleccion_Objetos, BotOkClick);
  DECLARA_EVENTO_VCL(TForm_Seleccion_Objetos, BotAbrirOtroClick);
}

TDatos_Varnoxis* TForm_Seleccion_Objetos::Documento() const { return visor ? Escritorio_Visor(visor)->datos : nullptr; }

void TForm_Seleccion_Objetos::Llena() {
  entradas.clear();
  if (!ListBoxObjetos) return;
  ListBoxObjetos->Clear();
  auto anyade = [this](TElementoGPS& e, int slot) {
    DString nombre;
    e.Nom__Elemento(nombre);
    ListBoxObjetos->Append(wxString::FromUTF8(nombre.c_str() ? nombre.c_str() : ""));
    entradas.push_back({&e, slot});
  };
  TDatos_Varnoxis* d = Documento();
  if (d && (modo == MODO_RUTAS || modo == MODO_RUTAS_TRACKS))
    for (int i = 0; i < d->rutas.rutas.Numero(); i++)
      if (d->rutas.rutas.Existe(i)) anyade(d->rutas.rutas[i], i);
  if (d && (modo == MODO_TRACKS || modo == MODO_RUTAS_TRACKS))
    for (int i = 0; i < d->vuelos.vuelos.Numero(); i++)
      if (d->vuelos.vuelos.Existe(i)) anyade(*d->vuelos.ElemN(i), i);
  if (lista)
    for (int i = 0; i < lista->Numero(); i++)
      if (lista->Existe(i)) anyade((*lista)[i], i);
}

const TForm_Seleccion_Objetos::TEntrada* TForm_Seleccion_Objetos::Corre(int m, TVisor_Varnoxis* v,
                                                                        VectorP<TElementoGPS>* l,
                                                                        const char* titulo, const char* abrir) {
  modo = m;
  visor = v;
  lista = l;
  elegida = -1;
  SetTitle(wxString::FromUTF8(titulo));
  if (BotAbrirOtro) {
    BotAbrirOtro->Visible = abrir != nullptr && v != nullptr;
    if (abrir) BotAbrirOtro->Caption = abrir;
  }
  Llena();
  ModalResult = 0;
  const bool ok = ShowModal() == 1;
  // An answer that came without the button (tests, a shortcut) takes the list's current entry.
  if (ok && elegida < 0 && ListBoxObjetos) elegida = ListBoxObjetos->GetSelection();
  const TEntrada* r = ok && elegida >= 0 && elegida < (int)entradas.size() ? &entradas[elegida] : nullptr;
  visor = nullptr;
  lista = nullptr;
  return r;
}

int TForm_Seleccion_Objetos::EjecutaObjs(VectorP<TElementoGPS>& l) {
  const TEntrada* e = Corre(MODO_LISTA, nullptr, &l, "Select Entity", nullptr);
  return e ? e->slot : -1;
}

int TForm_Seleccion_Objetos::EjecutaTracks(TVisor_Varnoxis* v, bool) {
  const TEntrada* e = Corre(MODO_TRACKS, v, nullptr, Texto_Idioma("Vuelos", 279, "Select Track").c_str(),
                            Texto_Idioma("Vuelos", 280, "Open other track...").c_str());
  return e ? e->slot : -1;
}

int TForm_Seleccion_Objetos::EjecutaRutas(TVisor_Varnoxis* v, bool) {
  const TEntrada* e = Corre(MODO_RUTAS, v, nullptr, Texto_Idioma("Rutas", 20, "Select Route").c_str(),
                            Texto_Idioma("Rutas", 21, "Open other route...").c_str());
  return e ? e->slot : -1;
}

TTrackRutaBase* TForm_Seleccion_Objetos::EjecutaTrackRutas(TVisor_Varnoxis* v, bool) {
  const TEntrada* e = Corre(MODO_RUTAS_TRACKS, v, nullptr, Texto_Idioma("Rutas", 20, "Select Route").c_str(),
                            Texto_Idioma("Rutas", 21, "Open other route...").c_str());
  return e ? static_cast<TTrackRutaBase*>(e->elemento) : nullptr;
}

void TForm_Seleccion_Objetos::FormActivate(TvclObject*) {
  if (BotOk) BotOk->Caption = Texto_Idioma("Windows", 0, "&OK");
  if (BotCancel) BotCancel->Caption = Texto_Idioma("Windows", 1, "&Cancel");
}

void TForm_Seleccion_Objetos::BotOkClick(TvclObject*) {
  const int n = ListBoxObjetos ? ListBoxObjetos->GetSelection() : -1;
  if (n < 0) return;  // nothing chosen yet: the dialog stays
  elegida = n;
  ModalResult = 1;
  if (IsModal()) EndModal(1);
}

void TForm_Seleccion_Objetos::BotAbrirOtroClick(TvclObject*) {
  if (!visor) return;
  ETipoArchivo tipo = TA_RUTAS;
  DString titulo = Texto_Idioma("Menu", 18, "Open Route");
  if (modo == MODO_TRACKS) {
    tipo = TA_TRACKS;
    titulo = Texto_Idioma("Menu", 6, "Open Track");
  } else if (modo == MODO_RUTAS_TRACKS) {
    tipo = TA_RUTAS_Y_TRACKS;
  }
  TStringNomFitx nombre;
  if (!Get_Nombre_Archivo(tipo, nombre, GNA_ABRIR, titulo.c_str())) return;
  Escritorio_Visor(visor)->Abre_Archivo(nombre.c_str(), nullptr, nullptr, false, -1);
  Llena();
}

