/*
 * Exercises writing one field of an element through the viewer: a value that is accepted, one that
 * is refused, an element outside the document, a dropped symbol and a number that carries a unit.
 * The fixture files one waypoint list in the viewer's document and sends message boxes to a
 * callback that records them in a vector. A typical test adds a waypoint, counts the undo records,
 * calls Modifica_Campo_Global3 and compares the waypoint, the undo list and the recorded boxes
 * with what they were before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGyMask.h"
#include "MotorVarno/visor/visor_miembros.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/unidades/unidades.h"
#include "tests/MotorVarno/visor/visor_prueba.h"

namespace {

// The callback is a plain function, so it reaches the running fixture's vector through this
// global. It is set only between SetUp and TearDown; a box shown outside them would dereference
// null.
std::vector<std::string>* cajas_Campos = nullptr;

// Stores a box as its text, a bar and the flags in decimal, for example "Name not allowed|16". A
// null text becomes an empty string, because std::string cannot be built from null.
int Caja_Campos(void*, const char* texto, const char*, int flags, int, TCallbackVarno*) {
  cajas_Campos->push_back(std::string(texto ? texto : "") + "|" + std::to_string(flags));
  return 1;
}

// A waypoint that refuses every new name, with or without saying why.
class TBalizaTerca : public TBaliza {
 public:
  // Keeps the pointer and not a copy, so the reason must outlive the waypoint; the test passes
  // string literals.
  TBalizaTerca(TElementoGPS* padre, const char* motivo) : TBaliza(padre), motivo(motivo) {}
  bool Modifica_Campo_Global2(TEnumCampo, TValCampo&, DString& error) override {
    error = motivo;
    return false;
  }
  const char* motivo;
};

class CamposVisor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The vector is bound before the callback is installed, and TearDown undoes the two in reverse
    // order, so the callback is never installed without a vector.
    cajas_Campos = &vistas;
    SetCallbackProcesosLentos(nullptr, Caja_Campos, nullptr);
    fichero = new TBalizas(nullptr);
    fichero->nombre = "/tmp/campos.wpt";
    ASSERT_TRUE(v.datos.Anyade_Objeto(*fichero));
  }
  void TearDown() override {
    SetCallbackProcesosLentos(nullptr, nullptr, nullptr);
    cajas_Campos = nullptr;
  }
  TBaliza& Anyade(TBaliza* w, const char* nombre) {
    w->posicion = vista_prueba::Grados(2.0, 41.0);
    w->SetSubString(TBaliza::TXT_NOMBRE, nombre);
    fichero->Anyade(*w);
    // Both are settled after the set-up edits, so that a later Modificado() can only come from the
    // field write under test.
    w->TeGuarde();
    fichero->TeGuarde();
    return *w;
  }
  static TValCampo Texto(const char* t) {
    TValCampo val(0, t);
    val.tipo = 4;
    return val;
  }

  std::vector<std::string> vistas;
  visor_prueba::Visor v;
  TBalizas* fichero = nullptr;
};

}  // namespace

TEST_F(CamposVisor, ANewNameIsWrittenWithOneUndoStepThatPutsItBack) {
  TBaliza& w = Anyade(new TBaliza(fichero), "cima");
  const int antes = v.datos.Undo().Numero();
  TValCampo nuevo = Texto("collado");
  ASSERT_TRUE(v.escritorio.Modifica_Campo_Global3(w, 701, nuevo));
  EXPECT_STREQ(w.Nombre(), "collado");
  EXPECT_EQ(v.datos.Undo().Numero(), antes + 1);
  EXPECT_TRUE(w.Modificado() || fichero->Modificado());
  EXPECT_TRUE(vistas.empty());

  // The same text again writes without a second record.
  TValCampo igual = Texto("collado");
  // The value is passed by reference and may come back changed, as the unit test below shows, so
  // each call gets a fresh one.
  EXPECT_TRUE(v.escritorio.Modifica_Campo_Global3(w, 701, igual));
  EXPECT_EQ(v.datos.Undo().Numero(), antes + 1);

  v.escritorio.Ejecuta_Comanda_ObjD(Command_Edit_Undo, "", false);
  EXPECT_STREQ(w.Nombre(), "cima");
  EXPECT_EQ(v.datos.Undo().Numero(), antes);
}

TEST_F(CamposVisor, ARefusedValueLeavesNoUndoNoMarkAndShowsItsReasonOnlyWhenGiven) {
  struct Caso {
    const char* motivo;
    size_t cajas;
  };
  // Both passes share the fixture, so the boxes of the first must be cleared before the second is
  // counted.
  for (const Caso& c : {Caso{"Name not allowed", 1}, Caso{"", 0}}) {
    SCOPED_TRACE(c.motivo);
    vistas.clear();
    TBaliza& w = Anyade(new TBalizaTerca(fichero, c.motivo), "cima");
    const int antes = v.datos.Undo().Numero();
    const int avisos = v.escritorio.avisos_modificados;
    TValCampo nuevo = Texto("collado");
    EXPECT_FALSE(v.escritorio.Modifica_Campo_Global3(w, 701, nuevo));
    EXPECT_STREQ(w.Nombre(), "cima");
    EXPECT_EQ(v.datos.Undo().Numero(), antes);
    EXPECT_EQ(v.escritorio.avisos_modificados, avisos);
    EXPECT_FALSE(w.Modificado() || fichero->Modificado());
    ASSERT_EQ(vistas.size(), c.cajas);
    if (c.cajas) EXPECT_EQ(vistas[0], std::string(c.motivo) + "|16");
  }
}

TEST_F(CamposVisor, AnElementThatIsGoneIsNotWritten) {
  TBaliza suelta(nullptr);
  TValCampo nuevo = Texto("x");
  EXPECT_FALSE(v.escritorio.Modifica_Campo_Global3(suelta, 701, nuevo));
  EXPECT_EQ(v.datos.Undo().Numero(), 0);
}

TEST_F(CamposVisor, ADroppedSymbolMakesAWaypointOnEmptyGroundOrMarksTheWaypointUnderIt) {
  v.vista.Set_Proyeccion(vista_prueba::Utm31());
  v.vista.Posiciona_Centro_y_Escala(vista_prueba::Grados(2.0, 41.0), 1.0f);
  ASSERT_TRUE(v.vista.Calcula_Matrices());
  // Without a map the view is empty and nothing is searched under the pointer.
  DString error;
  ASSERT_TRUE(v.datos.charts.Anyade_Chart(*new TMapa(nullptr), error, nullptr, ""));
  TDibIGyMask bandera;
  ASSERT_TRUE(bandera.Crea(8, 8, 32, false));
  bandera.nom_fitx = "/symbols/flag.png";

  ASSERT_TRUE(visor_prueba::DropIconHere(v.visor, TPointIG(400, 300), bandera));
  ASSERT_EQ(fichero->Numero(), 1);
  // This reference is used again after the second drop, which adds no waypoint to the list.
  TBaliza& nueva = fichero->balizas[0];
  EXPECT_STREQ(nueva.GetSubString(TBaliza::TXT_SIMBOLO), "flag");
  EXPECT_EQ(v.datos.GetElemSelect(), fichero);

  // Dropped again on that waypoint: the waypoint takes the symbol and is selected.
  TDibIGyMask cruz;
  ASSERT_TRUE(cruz.Crea(8, 8, 32, false));
  cruz.nom_fitx = "/symbols/cross.png";
  TPointIG donde;
  ASSERT_TRUE(v.vista.cvar(nueva.posicion, donde));
  ASSERT_TRUE(visor_prueba::DropIconHere(v.visor, donde, cruz));
  EXPECT_EQ(fichero->Numero(), 1);
  EXPECT_STREQ(nueva.GetSubString(TBaliza::TXT_SIMBOLO), "cross");
  EXPECT_EQ(v.datos.GetElemSelect(), &nueva);
}

TEST_F(CamposVisor, ANumberIsWrittenInTheFieldsInternationalUnit) {
  TBaliza& w = Anyade(new TBaliza(fichero), "cima");
  struct Caso {
    double numero;
    int unidad;
    float metros;
  };
  // Metres are the user's altitude unit here.
  for (const Caso& c : {Caso{1000, UNI_PIE, 304.8f}, Caso{250, UNI_M, 250}, Caso{300, UNI_NINGUNA, 300}}) {
    SCOPED_TRACE(c.unidad);
    TValCampo val(c.numero, std::to_string((int)c.numero).c_str());
    val.tipo = 1;
    val.unidad = c.unidad;
    ASSERT_TRUE(v.escritorio.Modifica_Campo_Global3(w, 707, val));
    EXPECT_NEAR(w.posicion.altura, c.metros, 0.01);
    // The conversion is done in the caller's value too: its unit comes back as metres whatever it
    // was.
    EXPECT_EQ(val.unidad, UNI_M);
  }
}
