// The start and the end of a run: the command vectors read from their files, and the
// question, the saving and the emptying that closing goes through.
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "ModulosComunes/sistema/registra.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_windows.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/visor/visor_varnoxis.h"

namespace {

// Whether any file the vector may come from is there: the user's, the legacy and the default.
bool Hay_Fichero_Vector(const TVectorComandas& v) {
  TStringNomFitx defecto(v.NomFitx);
  TVectorComandas::SetNomDefault(defecto);
  for (const char* ext : {"cxml", "kwz", "qvd"}) {
    TStringNomFitx f(v.NomFitx);
    f.Cambia_Ext(ext);
    if (TFitxUtils::Verifica_Existencia_Archivo(f.c_str())) return true;
  }
  return TFitxUtils::Verifica_Existencia_Archivo(defecto.c_str()) ||
         TFitxUtils::Verifica_Existencia_Archivo(v.NomFitx.c_str());
}

// Reads one vector; what its readers say goes to the log only. A vector read from one of its
// files, or one that has no file at all (the handheld vectors on a desktop), is no failure:
// the files it skipped on the way are not worth a line.
void Lee_Vector(TVectorComandas& v, const char* nombre) {
  DString error;
  if (!v.Lee(error) && error.strlen() && Hay_Fichero_Vector(v)) {
    DString linea;
    linea << "Command vector " << nombre << ": " << error.c_str() << "\n";
    RegistraComun(linea.c_str(), true);
  }
}

}  // namespace

void TVisor_Varnoxis::Carga_Menus() {
  struct {
    TVectorComandas* vector;
    const char* nombre;
  } const vectores[] = {
      {&CjtoComandas_Botones, "Botones"},           {&CjtoComandas_Botones2D, "Botones2D"},
      {&CjtoComandas_Botones3D, "Botones3D"},       {&CjtoComandas_Teclas, "Teclas"},
      {&CjtoComandas_MovingMap, "MovingMap"},       {&CjtoComandas_MenuPpal, "MenuPpal"},
      {&CjtoComandas_PanelIzq, "PanelIzq"},         {&CjtoComandas_MenuPocket, "MenuPocket"},
      {&CjtoComandas_BotonesPocket, "BotonesPocket"}, {&CjtoComandas_BotonesPocket2, "BotonesPocket2"},
      {&CjtoComandas_BotonesPocket3, "BotonesPocket3"}, {&CjtoComandas_MenuPocketDlg, "MenuPocketDlg"},
      {&CjtoComandas_TeclasPocket, "TeclasPocket"},
  };
  for (const auto& v : vectores) Lee_Vector(*v.vector, v.nombre);
  // Only developers edit the polyline bar; everyone else gets the built-in one.
  if (Modo_Desarrollador())
    Lee_Vector(CjtoComandas_EditPolilineas, "EditPolilineas");
  else
    CjtoComandas_EditPolilineas.Set_EditPolilinea();
  DString error;
  CjtoComandas_Teclas.Verifica_Teclas_Ok(error);
}

bool TVisor_Varnoxis::CanCloseV() {
  if (Config.windows.Mostrar_Aviso_Cerrar.Get()) {
    bool marcado = true;
    const int r = MessageBox_Check(Texto_Idioma("DirizAVE", 2, "Do you want to close the program?").c_str(),
                                   Texto_Idioma("DirizAVE", 1, "Varnoxis").c_str(), 36, marcado);
    // The box's tick decides the question of later closings, whatever the answer.
    Config.windows.Mostrar_Aviso_Cerrar = marcado;
    if (r != 6) return false;
  }
  return Clear_All_b(true);
}

bool TVisor_Varnoxis::GuardarTodo(bool flag) {
  if (!datos) return true;
  VectorP<TElementoGPS> lista(10, 10, false);
  datos->Obten_Modificados(lista);
  if (lista.Numero() == 0) return true;
  bool todos_solos = true;
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i) && !(lista[i].flags & 0x02)) todos_solos = false;
  if (!todos_solos) {
    // Without the dialog the document asks element by element.
    if (!fn_Guardar_Todo) return TVisor_Varnoxis_Comun::GuardarTodo(flag);
    if (!fn_Guardar_Todo(ctx_GUI, lista, flag)) return false;
  }
  const bool ok = datos->Guarda_Elementos(lista, true);
  if (ok) Modificado_Objetos(false, nullptr);
  return ok;
}
