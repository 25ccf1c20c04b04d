// Scripts bound to a real viewer and document: elements they create, copy and close, and a
// closed element used again.
#include "MotorVarno/visor/visor_varnoscript.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/script/varno_script.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "MotorVarno/superposiciones/selector_rect.h"
#include "MotorVarno/visor/visor_prueba.h"

namespace {

std::string Ejecuta_Visor(TVarnoScript& r, const std::string& script) {
  DString error;
  return r.Ejecuta(script, error) ? std::string("ok") : std::string(error.c_str());
}

TEST(VisorVarnoScript, ScriptsCreateCopyAndCloseDocumentElements) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  {
    TVarnoScript r;
    Enlaza_VarnoScript(*propio, r);
    ASSERT_EQ(Ejecuta_Visor(r, "w = Varnoxis.CreateWpts(); p = w.CreateWpt(); p.shortname = 'A1';"
                               "p.Coord.lat = 41.5; p.Coord.lon = 2.25; w.Add(p); n = w.Count();"
                               "q = w.Elem(1); x = q.Coord.lat;"),
              "ok");
    TBalizas* w = dynamic_cast<TBalizas*>(r.Variable("w")->Elemento());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(visor.Verifica_Objeto(w));
    EXPECT_EQ(r.Variable("n")->GetDebugValue(), "2.0");
    const TVarVarno* x = dynamic_cast<const TVarVarno*>(r.Variable("x")->Elemento());
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->numero, 41.5, 2e-7);
    // The copy is a second waypoint; the first stays where it was.
    EXPECT_NE(r.Variable("q")->Elemento(), r.Variable("p")->Elemento());
    EXPECT_EQ(r.Variable("p")->Elemento()->padre, w);

    ASSERT_EQ(Ejecuta_Visor(r, "t = Varnoxis.CreateTrack(); t.Exec(0, ''); s = Varnoxis.Selected();"
                               "k = t.CreateNewTrackPoint(); k.Coord.lat = 41.5; k = t.CreateNewTrackPoint();"),
              "ok");
    TElementoGPS* t = r.Variable("t")->Elemento();
    ASSERT_NE(Como_Track(t), nullptr);
    EXPECT_EQ(volgps_prueba::NumeroPuntos(*Como_Track(t)), 2);
    EXPECT_EQ(r.Variable("k")->Elemento(), &volgps_prueba::Punto((*Como_Track(t)), 1));
    EXPECT_EQ(datos.GetElemSelect(), t);
    EXPECT_EQ(r.Variable("s")->Elemento(), t);

    // After "Close" the names the script holds find nothing, whether the element is gone
    // or only kept by the undo history.
    EXPECT_EQ(Ejecuta_Visor(r, "t.Close(); u = t;"), "Internal VarnoScript Error");
    EXPECT_EQ(Ejecuta_Visor(r, "t.Recalculate();"), "Internal VarnoScript Error");
    EXPECT_EQ(Ejecuta_Visor(r, "x = t.visible;"), "Internal VarnoScript Error");
    EXPECT_EQ(Ejecuta_Visor(r, "w.Close();"), "ok");
    EXPECT_EQ(Ejecuta_Visor(r, "n = w.Count();"), "Internal VarnoScript Error");
  }
  visor.SetDatos(nullptr);
}

TEST(VisorVarnoScript, ViewFunctionsAnswerAndAFailedConversionFailsTheScript) {
  visor_prueba::VisorPropio propio = visor_prueba::Nuevo_Visor();
  TVisor_Escritorio& visor = *Escritorio_Visor(propio.get());
  TDatos_Varnoxis datos(&visor);
  visor.SetDatos(&datos);
  {
    TMapa mapa(nullptr);
    mapa.Bitmap = "picture.png";  // a picture map: no vector data to convert
    TVarnoScript r;
    Enlaza_VarnoScript(*propio, r);
    r.Crea_Variable("m", &mapa, false);
    struct Caso {
      std::string script, error, var, valor;
    } casos[] = {
        {"a = Varnoxis.EndRectSelector();", "ok", "a", "x1=0.0000000&y1=0.0000000&x2=0.0000000&y2=0.0000000"},
        {"a = Varnoxis.IsMovingMapOn();", "ok", "a", "0.0"},
        {"a = Varnoxis.OpenMapsRectProj(0, 0, 1, 1);", "Projection Not defined!", "", ""},
        {"m.SaveAsMPVF('x.jpg');", "Map must conver to mpvf of vmap", "", ""},
        {"m.SaveAsMPVF('x.mpvf');", "Map should be vectormap", "", ""},
        {"Varnoxis.ExportGraph(m, 'a.png', 10, 10);", "Error in event OnCreateGraph", "", ""},
        {"Varnoxis.ConfigComm(1, 'a', 'b', 2);", "OnConfigComm not defined!", "", ""},
        {"a = Varnoxis.CreateRouteRouting(1, m);", "Error reading objects", "", ""},
        {"a = Varnoxis.CreateRouteRouting(m, m);", "Error reading coordinates of objects", "", ""},
        {"w = Varnoxis.new('TCoord'); w.lat = 41; w.lon = 2; x = Varnoxis.new('TCoord'); x.lat = 41.1; x.lon = 2;"
         "a = Varnoxis.CreateRouteRouting(w, x);",
         "Error creating the route", "", ""},
        {"Varnoxis.VerifyRouteRouting(m);", "Error reading route parameter.", "", ""},
    };
    for (const Caso& c : casos) {
      EXPECT_EQ(Ejecuta_Visor(r, c.script), c.error) << c.script;
      if (!c.var.empty()) EXPECT_EQ(r.Variable(c.var.c_str())->GetDebugValue(), c.valor) << c.script;
    }
    // With vector data the conversion runs; when it fails the script stops with its reason.
    TMapa vacio(nullptr);
    r.Crea_Variable("v", &vacio, false);
    const std::string e = Ejecuta_Visor(r, "v.SaveAsMPVF('/nonexistent/dir/x.mpvf');");
    EXPECT_NE(e, "ok");
    EXPECT_FALSE(e.empty());
    EXPECT_NE(e, "Map should be vectormap") << e;
  }
  visor.SetDatos(nullptr);
}

TEST(VisorVarnoScript, AScriptStartsTheRectangleSelectorAndTakesItsRectangleBack) {
  // The view shows some hundred metres around (430000, 4580000) at 1 m a pixel; the selector
  // starts on the part of the given rectangle inside 0.8 of it.
  visor_prueba::VisorPuntero v;
  DString imp;
  vista_prueba::Utm31().Guarda_IMP(imp);
  TVarnoScript r;
  Enlaza_VarnoScript(v.visor, r);
  auto* t = new TVarVarno();
  t->texto = imp.c_str();
  r.Crea_Variable("imp", t, true);
  // Left, bottom, right, top: only the bottom edge lies inside the view.
  ASSERT_EQ(Ejecuta_Visor(r, "Varnoxis.StartRectSelector(429000, 4579900, 431000, 4585000, imp, 0, 2.5, 'km2', 0);"),
            "ok");
  ASSERT_NE(v.comun.selector_rect, nullptr);
  const TRectIGd& limite = v.comun.selector_rect->rect_limite;
  EXPECT_EQ(limite.left, 429000);
  EXPECT_EQ(limite.bottom, 4579900);
  EXPECT_EQ(limite.right, 431000);
  EXPECT_EQ(limite.top, 4585000);
  EXPECT_EQ(v.comun.selector_rect->factor, 2.5);
  EXPECT_STREQ(v.comun.selector_rect->texto.c_str(), "km2");
  ASSERT_EQ(Ejecuta_Visor(r, "a = Varnoxis.EndRectSelector(); b = Varnoxis.EndRectSelector();"), "ok");
  double x1, y1, x2, y2;
  ASSERT_EQ(std::sscanf(r.Variable("a")->GetDebugValue().c_str(), "x1=%lf&y1=%lf&x2=%lf&y2=%lf", &x1, &y1, &x2, &y2),
            4);
  // Sides inside the view's around its centre, the bottom the given one.
  EXPECT_GT(x1, 429100);
  EXPECT_LT(x1, 430000);
  EXPECT_GT(x2, 430000);
  EXPECT_LT(x2, 430900);
  EXPECT_EQ(y1, 4579900);
  EXPECT_GT(y2, 4580000);
  EXPECT_LT(y2, 4580500);
  EXPECT_EQ(r.Variable("b")->GetDebugValue(), "x1=0.0000000&y1=0.0000000&x2=0.0000000&y2=0.0000000");
  // A projection text that does not read starts nothing; a missing argument fails the script.
  EXPECT_EQ(Ejecuta_Visor(r, "Varnoxis.StartRectSelector(429000, 4579900, 431000, 4585000, 'x', 0, 1, 'km2', 0);"),
            "ok");
  EXPECT_EQ(v.comun.selector_rect, nullptr);
  EXPECT_NE(Ejecuta_Visor(r, "Varnoxis.StartRectSelector(429000, 4579900, 431000, 4585000, imp, 0, 1, 'km2');"),
            "ok");
}

}  // namespace
