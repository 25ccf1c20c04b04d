#pragma once
// The desktop viewer over a UTM view (one pixel a metre) with elevation grids in degrees
// around the view's centre, the user's documents folder in a folder of the test, and the
// file dialog, the text question and the message boxes answered by the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/String_nom_fitx.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/programa/preguntas_usuario.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/raster/dem_prueba.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace visor_dem_prueba {

// What the user answers, and what was shown.
struct Usuario {
  std::deque<std::string> ficheros;  // names the file dialog gives, cancel when none is left
  std::deque<std::string> textos;    // answers to text questions, cancel when none is left
  std::vector<std::string> cajas;    // message boxes shown
  int dialogos = 0;
};
inline Usuario* usuario = nullptr;

inline bool Ventana(void*, TMonitorProc&, const char*, const char*, bool&, EModoProcesosLentos, bool) { return false; }
inline int Mensaje(void*, const char* texto, const char*, int, int, TCallbackVarno*) {
  usuario->cajas.push_back(texto ? texto : "");
  return 1;
}
inline bool Dialogo(TPeticionDialogoArchivo& p) {
  usuario->dialogos++;
  if (usuario->ficheros.empty()) return false;
  p.nombres.Anyade(DString(usuario->ficheros.front().c_str()));
  usuario->ficheros.pop_front();
  return true;
}
inline bool Texto(const char*, const char*, DString& valor) {
  if (usuario->textos.empty()) return false;
  valor = usuario->textos.front().c_str();
  usuario->textos.pop_front();
  return true;
}

class VisorDem : public ::testing::Test {
 public:
  void SetUp() override {
    Carga_Tabla_Datums();
    usuario = &u;
    SetCallbackProcesosLentos(Ventana, Mensaje, nullptr);
    Enlaza_Dialogo_Archivo(Dialogo);
    Enlaza_Pregunta_Texto(Texto);
    DString etiqueta;
    TStringNomFitx::GetMyDocsPath(docs_antes, etiqueta);
    TStringNomFitx::Set_this_Path_MyDocuments(dir.path().c_str());
    const TPuntoCoord c = visor_prueba::VisorPuntero::En(0, 0);
    lon = c.Lon(), lat = c.Lat();
  }
  void TearDown() override {
    TStringNomFitx::Set_this_Path_MyDocuments(docs_antes.c_str());
    Enlaza_Pregunta_Texto(nullptr);
    Enlaza_Dialogo_Archivo(nullptr);
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    EndProcesosLentos();
    usuario = nullptr;
  }
  // A grid of n x n cells of dim degrees whose upper-left cell centre is (c0, f0) cells from
  // the view's centre (east and south), heights from altura (column, row), -9999 a hole;
  // loaded as a relief of the document.
  TRelieve* Rejilla(const std::string& nombre, int n, double c0, double f0, double dim,
                    const std::function<int(int, int)>& altura) {
    std::vector<int16_t> h;
    for (int f = 0; f < n; f++)
      for (int c = 0; c < n; c++) h.push_back((int16_t)altura(c, f));
    Escribe_Rejilla(dir.file(nombre), n, n, h, lon + c0 * dim, lat - f0 * dim, dim);
    TRelieve* r = new TRelieve(&v.datos.relieves);
    DString e;
    const std::string hdr = dir.file(nombre + ".hdr");
    if (!r->Lee(TStringNomFitx(hdr.c_str()), e, nullptr)) {
      ADD_FAILURE() << hdr << ": " << e.c_str();
      delete r;
      return nullptr;
    }
    v.datos.relieves.Anyade(*r);
    v.datos.charts.Actu_Relieves();
    return r;
  }
  varno_test::TempDir dir;
  Usuario u;
  visor_prueba::VisorPuntero v;
  double lon = 0, lat = 0;  // the view's centre in degrees
  DString docs_antes;
};

}  // namespace visor_dem_prueba
