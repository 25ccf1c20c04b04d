#include "forms/wx/Unit_Form_DescargadorMapasInternet.h"

#include <cstdio>
#include <cstring>

#include "ModulosComunes/sistema/Reloj_Tierra.h"
#include "ModulosComunes/threads/monitor_procesos.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/thread_procesos_lentos.h"
#include "MotorVarno/visor/visor_escritorio.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/comun/tcFrame_Web_Navigator.h"
#include "forms/wx/wx_vcl_StdCtrls.h"

TForm_DescargadorMapasInternet::TForm_DescargadorMapasInternet(TVisor_Varnoxis& v)
    : TForm(nullptr), visor(*Escritorio_Visor(&v)) {
  Create_wx();
  timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TimerProcesoTimer(); });
}

TForm_DescargadorMapasInternet::~TForm_DescargadorMapasInternet() { Para_Tarea(); }

void TForm_DescargadorMapasInternet::Para_Tarea() {
  timer.Stop();
  if (!tarea) return;
  if (descargador) descargador->Monitor().Cancelar();
  delete tarea;  // waits for the thread
  tarea = nullptr;
}

void TForm_DescargadorMapasInternet::DeclareControls() {
  LabelDescripcion = Control<TLabel>("LabelDescripcion");
  LabelInternet1 = Control<TLabel>("LabelInternet1");
  LabelInternet2 = Control<TLabel>("LabelInternet2");
  lblStatus = Control<TLabel>("lblStatus");
  ProgressBar1 = Control<TProgressBar>("ProgressBar1");
  BotonDescargar = Control<TButton>("BotonDescargar");
  BotCancel = Control<TButton>("BotCancel");
  BotImportar = Control<TButton>("BotImportar");
  DECLARA_EVENTO_VCL(TForm_DescargadorMapasInternet, BotonDescargarClick);
  DECLARA_EVENTO_VCL(TForm_DescargadorMapasInternet, BotCancelClick);
  DECLARA_EVENTO_VCL(TForm_DescargadorMapasInternet, BotImportarClick);
  DECLARA_EVENTO_VCL(TForm_DescargadorMapasInternet, LabelInternet1Click);
  DECLARA_EVENTO_VCL(TForm_DescargadorMapasInternet, LabelInternet2Click);
  // Closing from the title bar is a cancel, unless the download ended well.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    // The cancel's own close passes through.
    if (!finalizado && descargador && !cancelando) {
      BotCancelClick(nullptr);
      if (e.CanVeto()) e.Veto();
      return;
    }
    e.Skip();
  });
}

TDescargadorMapas* TForm_DescargadorMapasInternet::Decide_Descargador(int t, const TRectCoord& r) {
  switch (t) {
    case 2: return &nima;
    case 3: return &hgt100;
    case 4:
      if (hgt30.Rect_Disponible(r)) return &hgt30;
      if (hgt100.Rect_Disponible(r)) return &hgt100;
      return &nima;
    case 5: return &hgt30;
    default: return nullptr;
  }
}

void TForm_DescargadorMapasInternet::Prepara(int t, const TRectCoord& r, double m) {
  tipo = t;
  rect = r;
  metros_pixel = m;
  finalizado = false;
  resultado = false;
  fichero = "";
  descargador = Decide_Descargador(t, r);
  if (!descargador) return Prepara_Servidor(t, r, m);
  descargador->fichero = &fichero;
  descargador->rect = r;
  descargador->resolucion = m;
  // The user's map folder, or the program's data folder when none was chosen.
  DString carpeta = Config.directorios.Mapas.Get();
  if (!carpeta.strlen() || !std::strcmp(carpeta.c_str(), ".")) carpeta = TStringNomFitx::Ret_Path_AppData();
  descargador->carpeta = carpeta;
  Activa();
}

void TForm_DescargadorMapasInternet::Activa() {
  if (ProgressBar1) ProgressBar1->SetValue(0);
  if (BotonDescargar) {
    BotonDescargar->Enable(true);
    BotonDescargar->SetCaption(Texto_Idioma("Mapas", 30, "&Download").c_str());
  }
  if (lblStatus) lblStatus->SetLabel("");
  if (BotCancel) BotCancel->SetCaption(Texto_Idioma("Windows", 1, "&Cancel").c_str());
  DString titulo;
  descargador->Titulo(titulo);
  SetTitle(wxString::FromUTF8(titulo.c_str()));
  descargador->Monitor().Reset();
  Actu_Descripcion(true);
  DString u1(""), u2(""), u3("");
  descargador->GetURLs(u1, u2, u3);
  for (TLabel* l : {LabelInternet1, LabelInternet2})
    if (l) l->Hide();
  if (BotImportar) BotImportar->Hide();
  if (LabelInternet1 && u1.strlen()) {
    LabelInternet1->SetLabel(wxString::FromUTF8(u1.c_str()));
    LabelInternet1->Show();
  }
  if (LabelInternet2 && u2.strlen()) {
    LabelInternet2->SetLabel(wxString::FromUTF8(u2.c_str()));
    LabelInternet2->Show();
  }
  if (BotonDescargar && !descargador->Manual()) BotonDescargar->Show();
  if (ProgressBar1) {
    ProgressBar1->SetRange(1000);
    ProgressBar1->SetValue(0);
  }
}

void TForm_DescargadorMapasInternet::Actu_Descripcion(bool avisa) {
  if (!descargador) return;
  DString texto("");
  bool disponible = true;
  TRectCoord r = rect;
  descargador->TextoInicial(texto, disponible, r);
  if (LabelDescripcion) LabelDescripcion->SetLabel(wxString::FromUTF8(texto.c_str()));
  if (BotonDescargar) BotonDescargar->Enable(disponible);
  if (!disponible && avisa)
    Application_MessageBox(Texto_Idioma("Mapas", 32, "The source has no data for this area").c_str(),
                           Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 16);
}

void TForm_DescargadorMapasInternet::BotonDescargarClick(TvclObject*) {
  if (!descargador) return;
  TRelojTierra reloj;
  reloj.Activa();
  if (BotonDescargar) BotonDescargar->Enable(false);
  if (descargador->Manual()) return;
  Para_Tarea();
  tarea = new TTareaProcesosLentos(func_descarga_mapas, this, &descargador->Monitor(), nullptr);
  descargador->Monitor().stop = false;
  if (!tarea->Start()) {
    delete tarea;
    tarea = nullptr;
    return;
  }
  timer.Start(100);
}

bool TForm_DescargadorMapasInternet::func_descarga_mapas(void* datos, DString&, TMonitorProc*) {
  static_cast<TForm_DescargadorMapasInternet*>(datos)->Descarga_InternetQRB();
  return true;
}

void TForm_DescargadorMapasInternet::Descarga_InternetQRB() {
  try {
    error = "";
    resultado = descargador->Descarga(error);
  } catch (const char* t) {
    resultado = false;
    error = t;
  } catch (...) {
    resultado = false;
    error = "Undefined error in TForm_DescargadorMapasInternet::Descarga_InternetQRB()";
  }
  PostExecuteF(EventoVCL(&TForm_DescargadorMapasInternet::OnCloseBajarMapa));
}

void TForm_DescargadorMapasInternet::OnCloseBajarMapa(TvclObject*) {
  if (!tarea) return;
  Para_Tarea();
  TimerProcesoTimer();
  if (resultado) return Finalizado_Ok();
  // A cancel already closed the dialog; a failure leaves it open for another try or a cancel.
  if (!IsShown()) return;
  Application_MessageBox(error.c_str(), Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 0);
}

void TForm_DescargadorMapasInternet::Finalizado_Ok() {
  finalizado = true;
  if (modeless) {
    if (visor.datos) visor.datos->Anyade_Chart_Lista_Marcos(fichero);
    visor.nom_mapa_descargando = fichero.c_str();
    visor.Abre_Archivo(fichero.c_str(), nullptr, nullptr, false, -1);
    Hide();
  } else {
    Termina_Form_Con(this, kDescargado);
  }
}

void TForm_DescargadorMapasInternet::TimerProcesoTimer() {
  if (!descargador) return;
  TMonitorProc& m = descargador->Monitor();
  const DString paso = m.str_paso.Texto();
  const int pos = m.pos, pasos = m.npasos;
  if (lblStatus) {
    if (paso.strlen()) {
      lblStatus->SetLabel(wxString::FromUTF8(paso.c_str()));
    } else if (pos >= 0) {
      DString t;
      t.Dsprintf(Texto_Idioma("DirizAVE", 73, "%d of %d").c_str(), pos, pasos);
      lblStatus->SetLabel(wxString::FromUTF8(t.c_str()));
    }
  }
  if (ProgressBar1 && pasos > 0) {
    ProgressBar1->SetRange(pasos);
    ProgressBar1->SetValue(pos < 0 ? 0 : pos < pasos ? pos : pasos);
  }
}

void TForm_DescargadorMapasInternet::BotCancelClick(TvclObject*) {
  if (descargador) descargador->Monitor().Cancelar();
  if (modeless) {
    Hide();
  } else if (IsModal()) {
    cancelando = true;
    Termina_Form_Con(this, kCancelar);
    cancelando = false;
  }
}

void TForm_DescargadorMapasInternet::LabelInternet1Click(TvclObject*) {
  // The source's page, in the desktop browser.
  if (LabelInternet1) Lanza_Navegador(LabelInternet1->GetLabel().utf8_str().data());
}

void TForm_DescargadorMapasInternet::LabelInternet2Click(TvclObject*) {
  if (LabelInternet2) Lanza_Navegador(LabelInternet2->GetLabel().utf8_str().data());
}

bool TForm_DescargadorMapasInternet::Ejecuta(int t, const TRectCoord& r, double m, DString& salida) {
  if (ocupado || tarea || IsShown()) return false;
  modeless = false;
  Prepara(t, r, m);
  if (!descargador) return Ejecuta_Servidor(salida);
  ModalResult = 0;
  const int res = ShowModal();
  // A cancel or a queued answer leaves the task running: it is stopped and waited for here.
  Para_Tarea();
  if (res != kDescargado || !finalizado) return false;
  salida = fichero.c_str();
  return true;
}

bool TForm_DescargadorMapasInternet::Ejecuta_Modeless(int t, const TRectCoord& r, double m, DString& salida, void*) {
  if (ocupado || tarea || IsShown()) return false;
  modeless = true;
  Prepara(t, r, m);
  salida = "";
  Show();
  if (!descargador)
    CallAfter([this] {
      Descarga_Servidor();
      Hide();
    });
  return true;
}

// ------------------------------------------------------------------------------ the map server

void TForm_DescargadorMapasInternet::Prepara_Servidor(int, const TRectCoord& r, double) {
  DString texto = Texto_Idioma("Mapas", 235, "Downloading the map of the area");
  if (r.lleno) {
    double lon_w, lat_s, lon_e, lat_n;
    r.Exporta_LatLon84(lon_w, lat_s, lon_e, lat_n);
    char b[160];
    std::snprintf(b, sizeof b, "\n%.5f, %.5f - %.5f, %.5f", lat_s, lon_w, lat_n, lon_e);
    texto << b;
  }
  if (LabelDescripcion) LabelDescripcion->SetLabel(wxString::FromUTF8(texto.c_str()));
  for (TLabel* l : {LabelInternet1, LabelInternet2})
    if (l) l->Hide();
  if (BotImportar) BotImportar->Hide();
  if (BotonDescargar) BotonDescargar->Hide();
  if (lblStatus) lblStatus->SetLabel("");
  SetTitle(wxString::FromUTF8(Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str()));
}

bool TForm_DescargadorMapasInternet::Descarga_Servidor() {
  ocupado = true;
  DString f;
  const bool ok = visor.Descarga_Zona_Internet(tipo, rect, metros_pixel, f);
  ocupado = false;
  if (ok) {
    fichero = f.c_str();
    visor.nom_mapa_descargando = f;
  }
  return ok;
}

bool TForm_DescargadorMapasInternet::Ejecuta_Servidor(DString& salida) {
  ModalResult = 0;
  bool hecho = false, ok = false;
  // A queued answer (tests) runs no loop: an accepted one downloads at once.
  if (TForm::Resultados_Modales_Pendientes() == 0)
    CallAfter([this, &hecho, &ok] {
      if (!IsModal()) return;
      ok = Descarga_Servidor();
      hecho = true;
      ModalResult = ok ? kDescargado : kCancelar;
      EndModal(ModalResult);
    });
  const int res = ShowModal();
  if (!hecho && res == kDescargado) ok = Descarga_Servidor();
  if (!ok || res != kDescargado) return false;
  salida = fichero.c_str();
  return true;
}

namespace {
TForm_DescargadorMapasInternet* form_descargador = nullptr;
}

TForm_DescargadorMapasInternet* Form_DescargadorMapasInternet() { return form_descargador; }

bool Descargador_Mapas_Form(TVisor_Varnoxis& visor, int tipo, const TRectCoord& rect, double metros_pixel,
                            DString& fichero, bool modal) {
  if (!form_descargador) form_descargador = new TForm_DescargadorMapasInternet(visor);
  return modal ? form_descargador->Ejecuta(tipo, rect, metros_pixel, fichero)
               : form_descargador->Ejecuta_Modeless(tipo, rect, metros_pixel, fichero, nullptr);
}
