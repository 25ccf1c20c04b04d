// The main window in its first form.
#include "Varnoxis/main_frame.h"

#include <wx/app.h>
#include <wx/mimetype.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/programa/command_line_init.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "forms/comun/Unit_Form_Esperar_Proceso.h"
#include "forms/wx/wx_Font_Render.h"
#include "forms/wx/frame_2d.h"

namespace {

void Texto_Barra(void* barra, int item, const char* texto) {
  auto* b = static_cast<wxStatusBar*>(barra);
  if (b && item >= 0 && item < b->GetFieldsCount()) b->SetStatusText(wxString::FromUTF8(texto ? texto : ""), item);
}

MyFrame* Marco(void* ctx) {
  auto* panel = static_cast<TFrame_2D*>(ctx);
  return panel ? dynamic_cast<MyFrame*>(wxGetTopLevelParent(panel)) : nullptr;
}

}  // namespace

bool Ejecuta_Archivo_Externo_wx(void* ctx, const TStringNomFitx& fichero, const DString* parametros, DString& error) {
  if (!fichero.strlen()) return false;
  if (!wxThread::IsMain()) {
    // Files open in the task thread; the toolkit is reached from the main thread only.
    TStringNomFitx f(fichero);
    bool con_parametros = parametros != nullptr;
    DString p(parametros ? parametros->c_str() : "");
    wxTheApp->CallAfter([ctx, f, con_parametros, p] {
      DString e;
      Ejecuta_Archivo_Externo_wx(ctx, f, con_parametros ? &p : nullptr, e);
      if (e.strlen()) RegistraComun(e.c_str(), true);
    });
    return true;
  }
  if (!parametros || !parametros->strlen()) {
    if (wxLaunchDefaultApplication(wxString::FromUTF8(fichero.c_str()))) return true;
    error = "Cannot open ";
    error << fichero.c_str();
    return false;
  }
  // A program with its arguments, one per word; no shell sees them.
  std::vector<std::string> palabras{fichero.c_str()};
  std::string p = parametros->c_str(), w;
  for (char c : p) {
    if (c == ' ' || c == '\t') {
      if (!w.empty()) palabras.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) palabras.push_back(w);
  std::vector<const wchar_t*> argv;
  std::vector<wxString> guardadas;
  guardadas.reserve(palabras.size());
  for (const std::string& s : palabras) guardadas.push_back(wxString::FromUTF8(s.c_str()));
  for (const wxString& s : guardadas) argv.push_back(s.wc_str());
  argv.push_back(nullptr);
  if (wxExecute(argv.data(), wxEXEC_ASYNC) > 0) return true;
  error = "Cannot run ";
  error << fichero.c_str();
  return false;
}

MyFrame::MyFrame() : wxFrame(nullptr, wxID_ANY, "Varnoxis", wxDefaultPosition, wxSize(1000, 720)) {
  visor = std::make_unique<TVisor_Varnoxiswx>();
  datos = std::make_unique<TDatos_Varnoxis_PC>(visor.get());
  datos->visor = visor.get();
  CreateStatusBar(3);
  FormCreate();
  Bind(wxEVT_CLOSE_WINDOW, &MyFrame::OnClose, this);
}

MyFrame::~MyFrame() {
  // The panel lets go of the viewer before the document and the viewer go, in that order.
  if (frame_2d) frame_2d->Init(nullptr);
  visor->ctx_GUI = nullptr;
  visor->status_bar = nullptr;
  datos.reset();
  visor.reset();
}

void MyFrame::Init_Frame_2D(TFrame_2D* panel, TVisor_Varnoxiswx& v) {
  ::Init_Frame_2D(panel, v, datos.get());
  v.fn_SetTitulo = [](void* ctx) {
    if (MyFrame* m = Marco(ctx)) m->SetTitle("Varnoxis");
  };
  v.fn_Ejecuta_Archivo_Externo = Ejecuta_Archivo_Externo_wx;
  v.status_bar = GetStatusBar();
  v.fn_SetStatusBarText = Texto_Barra;
}

void MyFrame::FormCreate() {
  fuentes = std::make_unique<TFontRender>();
  fuentes->Instala();
  TForm_Esperar_Proceso::InitCallbacks(this);
  frame_2d = new TFrame_2D(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(frame_2d, 1, wxEXPAND);
  SetSizer(sizer);
  Init_Frame_2D(frame_2d, *visor);
  DString error;
  bool fatal = false;
  if (!visor->Inicializa1(error, fatal)) Application_MessageBox(error.c_str(), "Varnoxis", 16);
  visor->SetTitulo();
  // The start-up files open on the first turn of the event loop, with the window shown.
  CallAfter([this] { Abre_Inicio(); });
}

void MyFrame::Abre_Inicio() {
  Vector<TStringNomFitx> ficheros(0, 10);
  if (GetFiles_CmdLine(ficheros)) {
    // Named files are what the user wants to see: the view fits them.
    visor->Abre_Archivos(ficheros, nullptr, true, -1, nullptr);
  } else {
    visor->Carga_AutoOpen();
  }
  visor->Invalidate();
}

void MyFrame::OnClose(wxCloseEvent& e) {
  // A slow process still running keeps the window.
  if (Procesos_Lentos_On() && e.CanVeto()) {
    e.Veto();
    return;
  }
  if (!visor->Clear_All_b(true) && e.CanVeto()) {
    e.Veto();
    return;
  }
  Destroy();
}
