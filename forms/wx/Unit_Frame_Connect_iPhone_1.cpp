#include "forms/wx/Unit_Frame_Connect_iPhone_1.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_com.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/dispositivos_documento.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

namespace {

// The plug-ins' main callback: the discovery reports ("Bonjour", kind, text) go to the
// devices tree, from whatever thread the plug-in runs them.
void Aviso_Descubrimiento(const char* texto, void* usuario, int32_t valor, void* datos) {
  if (!texto || std::strcmp(texto, "Bonjour") != 0 || !usuario) return;
  static_cast<TListStorageElementsBase*>(usuario)->Descubrimiento_PlugIn(valor, static_cast<const char*>(datos));
}

// Waits while the tree still waits for the plug-in and the user has not cancelled.
bool Espera_Descubrimiento(void* datos, DString&, TMonitorProc* monitor) {
  auto* lista = static_cast<TListStorageElementsBase*>(datos);
  if (monitor) monitor->Start(50);
  for (int paso = 0; lista->Modo_Descubrimiento() == 1; paso = (paso + 1) % 50) {
    if (monitor && monitor->HayStop()) break;
    if (monitor) monitor->pos = paso;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

}  // namespace

TFrame_Connect_iPhone_1::TFrame_Connect_iPhone_1(TForm_PagesWizard* h, TListStorageElementsBase& l)
    : host(h), lista(l) {
  Create_WX(h->Area_Paginas());
  if (LabelHelp) LabelHelp->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", 89).c_str()));
  if (RadioButtonAutomatic)
    RadioButtonAutomatic->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", 90).c_str()));
  if (RadioButtonManual) RadioButtonManual->SetLabel(wxString::FromUTF8(Texto_Idioma("Comunicaciones", 91).c_str()));
  if (BotBack) BotBack->SetCaption(Texto_Idioma("Windows", 10, "&Atras").c_str());
  if (BotNext) BotNext->SetCaption(Texto_Idioma("Windows", 9, "&Siguiente").c_str());
  if (BotCancel) BotCancel->SetCaption(Texto_Idioma("Windows", 1, "&Cancelar").c_str());
}

void TFrame_Connect_iPhone_1::DeclareControls() {
  BotNext = Control<TButton>("BotNext");
  BotCancel = Control<TButton>("BotCancel");
  BotBack = Control<TButton>("BotBack");
  RadioButtonManual = Control<TRadioButton>("RadioButtonManual");
  RadioButtonAutomatic = Control<TRadioButton>("RadioButtonAutomatic");
  LabelHelp = Control<TLabel>("LabelHelp");
  DECLARA_EVENTO_VCL(TFrame_Connect_iPhone_1, BotNextClick);
}

void TFrame_Connect_iPhone_1::Activa() {
  const bool automatico = Config.com.Conn_iPhone_Bonjour.Get();
  if (RadioButtonAutomatic) RadioButtonAutomatic->SetValue(automatico);
  if (RadioButtonManual) RadioButtonManual->SetValue(!automatico);
}

void TFrame_Connect_iPhone_1::BotNextClick(TvclObject*) {
  const bool automatico = RadioButtonAutomatic && RadioButtonAutomatic->GetValue();
  Config.com.Conn_iPhone_Bonjour = automatico;
  if (!automatico) return host->Next();
  const DString caption = Texto_Idioma("DirizAVE", 1, "Varnoxis");
  lista.Set_Modo_Descubrimiento(1);
  ListaMapasPlugIn.SetMainCallBack(Aviso_Descubrimiento, &lista);
  if (!ListaMapasPlugIn.Invoke(kPlugIn, kEntrada, nullptr)) {
    lista.Set_Modo_Descubrimiento(0);
    Application_MessageBox("Error, Varno Bonjour plugin not working", caption.c_str(), 16);
    return;
  }
  DString error;
  Ejecuta_Proceso_Lento(Espera_Descubrimiento, &lista, error, Texto_Idioma("Comunicaciones", 92).c_str(),
                        caption.c_str(), true);
  const int estado = lista.Modo_Descubrimiento();
  lista.Set_Modo_Descubrimiento(0);
  if (estado != 3) return;
  // The reported address reaches the settings here, on the main thread.
  const DString ip = lista.Ip_Descubierta();
  if (ip.strlen()) Config.com.Conn_iPhone_IP = ip.c_str();
  host->Next();
}
