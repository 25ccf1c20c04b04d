// A mobile's data fields, their edits and property list; its attribute text and where it is
// stored; the inputs a source sends; its names and context menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/comandas/vector_comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/ajustes_gprs.h"
#include "MotorVarno/config/ajustes_tiempo_real.h"
#include "MotorVarno/elementos/campos.h"
#include "MotorVarno/elementos/datos_extra_campos.h"
#include "MotorVarno/movingmap/control_flota.h"
#include "ModulosComunes/config/configuracion.h"
#include "MotorVarno/tracks/volgps_miembros.h"
#include "movil_prueba.h"
#include "support/TestSupport.h"

namespace {

class CamposMovil : public movil_prueba::Ajustes {
 protected:
  // The odometers the mobile stores when it goes stay as the other tests expect them.
  void TearDown() override {
    for (int k = 0; k < TOdometros::NUM; k++) m.Odometros[k].Reset();
    Ajustes::TearDown();
  }
  // The field's text, "" when the mobile gives no answer.
  std::string Texto(TEnumCampo campo, TDatosMovilMovingMap* movil = nullptr) {
    TValCampo v;
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    // Two results must be told apart: "" means the field was refused, while "--" is the text of a
    // field that was answered but has no value.
    if (!(movil ? movil : &m)->Retorna_Val_Campo_Global2(campo, v, p)) return "";
    return v.texto.c_str();
  }
  // A refused field counts as a failure here but does not stop the test, so the number returned
  // afterwards means nothing in that case.
  double Numero(TEnumCampo campo) {
    TValCampo v;
    TParamsRetValCampo p;
    p.unidades_crudas = true;
    EXPECT_TRUE(m.Retorna_Val_Campo_Global2(campo, v, p)) << campo;
    return v.numero;
  }
  // Reads the last fix, changes two members and stores it again, so the position, speed and time
  // given by Fix stay as they were.
  void Satelites(int n, float calidad) {
    TDatosGPSActual f;
    m.Ultimo(f);
    f.satelites = n;
    f.Calidad_Senyal = calidad;
    m.Pon_Ultimo_Fix(f);
  }
};

TEST_F(CamposMovil, ValuesAndTheFieldsWithoutASource) {
  const TPuntoCoord a = movil_prueba::P(41, 2, 500);
  Fix(a, 5, 0);
  Fix(movil_prueba::Desde(a, 5), 5, 0);
  struct Caso {
    int satelites;
    float calidad;
    double porcentaje;
  } casos[] = {{3, -1, 50}, {8, -1, 100}, {3, 40, 40}, {0, -1, 0}};
  // A quality of -1 means none was reported and the percentage comes from the satellites: 3 give
  // 50, 8 give 100, 0 give 0. A reported quality wins over them, so 3 satellites with 40 give 40.
  for (const Caso& c : casos) {
    Satelites(c.satelites, c.calidad);
    EXPECT_DOUBLE_EQ(Numero(363), c.porcentaje) << c.satelites << " " << c.calidad;
  }
  // No source reports battery or current: no invented value.
  for (TEnumCampo campo : {77, 2607, 2608}) EXPECT_EQ(Texto(campo), "--") << campo;
  EXPECT_EQ(Texto(81), "Off");
  EXPECT_NEAR(Numero(21), 5, 1e-6);

  // Glide ratio to a target half a metre below: 100; 100 m below and 1000 m away: 10.
  TBaliza objetivo(nullptr);
  objetivo.posicion = movil_prueba::Desde(a, 1005);
  objetivo.posicion.altura = 499.5f;
  m.objetivo = &objetivo;
  // Set by hand, as no navigation is running. Over half a metre of height, 1000 m would be a ratio
  // of 2000, yet 100 is expected; over 100 m it is 1000 / 100 = 10.
  m.Distancia_Siguiente = 1000;
  EXPECT_DOUBLE_EQ(Numero(315), 100);
  objetivo.posicion.altura = 400;
  EXPECT_NEAR(Numero(315), 10, 1e-6);
  EXPECT_NEAR(Numero(312), 100, 1e-3);
  // The mobile belongs to the fixture and outlives this local waypoint, so the pointer is cleared
  // before the waypoint goes.
  m.objetivo = nullptr;
  EXPECT_EQ(Texto(315), "--");

  // Route progress: none without a route or with a route of no length.
  EXPECT_EQ(Texto(311), "--");
  // Both points are the same, so the total length is 0 and a percentage would divide by zero.
  std::unique_ptr<TRuta> nula(movil_prueba::Ruta({a, a}, false));
  m.Ruta_Navegacion = nula.get();
  EXPECT_EQ(Texto(311), "--");
  std::unique_ptr<TRuta> ruta(movil_prueba::Ruta({a, movil_prueba::Desde(a, 1000)}, false));
  m.Ruta_Navegacion = ruta.get();
  // A quarter of the route plus a centimetre: float rounding could otherwise leave the value just
  // under 25 and a truncated text would read 24%.
  m.Distancia_Tramo = (float)(ruta->Distancia_Total() / 4 + 0.01);
  EXPECT_EQ(Texto(311), "25%");
  m.Ruta_Navegacion = nullptr;
}

// The charts as the map set answers them: two readings where they cover (north of 41.01°).
struct CartasProfundidad {
  // Static, because the callback below captures nothing and can reach only static members.
  static inline int lecturas = 0;
  static inline float somera = 6;
  static inline TPuntoCoord ultima;
  static inline bool cubren = true;
  // This initialiser runs before the constructor's body, so it saves the callback that was
  // installed before the body replaces it.
  decltype(TEnlacesMovilDocumento::profundidad) antes = Enlaces_Movil_Documento().profundidad;
  CartasProfundidad() {
    lecturas = 0;
    cubren = true;
    // Readings are kept between calls and not per test, so one left by an earlier query could
    // answer in place of this callback.
    TDatosMovilMovingMap::Olvida_Lecturas_Profundidad();
    Enlaces_Movil_Documento().profundidad = [](TDatos_Varnoxis*, const TPuntoCoord& p, float& a, float& b) {
      lecturas++;
      ultima = p;
      // The query is counted and its point noted before this refusal, so a test can see that the
      // charts were asked even when they gave nothing.
      if (!cubren || p.Lat() < 41.01) return false;
      a = 7.5f;
      b = somera;
      return true;
    };
  }
  // Restoring in the destructor also covers a test that an ASSERT ends early. The readings are
  // forgotten again so that none made with these invented charts reaches a later test.
  ~CartasProfundidad() {
    Enlaces_Movil_Documento().profundidad = antes;
    TDatosMovilMovingMap::Olvida_Lecturas_Profundidad();
    Config.tiempo_real.Vehicle_Type.ResetValor();
    Config.tiempo_real.Usar_Linea_Proa2.ResetValor();
  }
};

TEST_F(CamposMovil, DepthsFromTheChartsAtSeaAndTheSpeedPointsLimit) {
  const TPuntoCoord a = movil_prueba::P(41.02, 2, 0);
  Fix(a, 3, 0);
  CartasProfundidad cartas;
  // With this vehicle type the three depth fields have no value and the charts are not even asked;
  // the count of 0 below proves the second part.
  Config.tiempo_real.Vehicle_Type = 2;
  for (TEnumCampo campo : {385, 386, 387}) EXPECT_EQ(Texto(campo), "--") << campo;
  EXPECT_EQ(cartas.lecturas, 0) << "only a boat reads the charts";

  Config.tiempo_real.Vehicle_Type = 3;
  EXPECT_DOUBLE_EQ(Numero(385), 6) << "the shallower reading";
  EXPECT_NEAR(cartas.ultima.Lat(), 41.02, 1e-6);
  // The charts would now give 3. That the field still says 6 and the count stays at 1 shows that
  // the kept reading is used.
  cartas.somera = 3;
  EXPECT_DOUBLE_EQ(Numero(385), 6) << "read again only after 3 s";
  EXPECT_EQ(cartas.lecturas, 1);
  EXPECT_EQ(Texto(386), "--") << "no route";

  // The route point after the current leg: its third point while on the first leg.
  TDatosMovilMovingMap::Olvida_Lecturas_Profundidad();
  // The third point lies inside the charts at 41.05 and the fourth outside at 41.0, so taking the
  // wrong point would change both the latitude noted and the answer.
  std::unique_ptr<TRuta> ruta(movil_prueba::Ruta(
      {a, movil_prueba::Desde(a, 500), movil_prueba::P(41.05, 2, 0), movil_prueba::P(41.0, 2, 0)}, false));
  m.Ruta_Navegacion = ruta.get();
  // Half way along the first leg. The leg in progress ends at the second point, so the one after
  // it is the third; the depth is the smaller of 7.5 and 3.
  m.Posicion_Tramo = 0.5f;
  EXPECT_DOUBLE_EQ(Numero(386), 3);
  EXPECT_NEAR(cartas.ultima.Lat(), 41.05, 1e-6);

  // The end of the bow line, only while the bow line is drawn.
  m.Posicion_Profundidad = movil_prueba::P(41.0, 2.1, 0);
  Config.tiempo_real.Usar_Linea_Proa2 = 0;
  EXPECT_EQ(Texto(387), "--");
  Config.tiempo_real.Usar_Linea_Proa2 = 3;
  // Both settings of the bow line end in "--", so the text alone cannot tell them apart. The count
  // can: with the line drawn the charts are asked once more, at longitude 2.1.
  const int antes = cartas.lecturas;
  EXPECT_EQ(Texto(387), "--") << "outside the charts";
  EXPECT_EQ(cartas.lecturas, antes + 1);
  EXPECT_NEAR(cartas.ultima.Lon(), 2.1, 1e-6);

  // Where the charts no longer answer the old reading does not stand.
  TDatosMovilMovingMap::Olvida_Lecturas_Profundidad();
  // The position is the same one that gave a depth before, so only a stale reading could still put
  // a number here.
  cartas.cubren = false;
  EXPECT_EQ(Texto(385), "--");

  // The next speed point's limit in tens of km/h; none without one or with a nibble of 0.
  TBaliza radar(nullptr);
  // The table belongs to the route, and the speed point is attached to its first entry by hand.
  // Without a waypoint there, or with one whose limit is 0, the field has no value.
  TWptOverRoute* tabla = ruta->GetWptsOverRoute(true);
  EXPECT_EQ(Texto(352), "--");
  tabla[0].baliza = &radar;
  EXPECT_EQ(Texto(352), "--");
  // The limit sits in the nibble that starts at bit 24. It is 0 until now, so OR is enough to
  // store 5, which means 50 km/h or 50 / 3.6 = 13.89 m/s in raw units.
  radar.presentacion.w |= 5u << 24;
  EXPECT_NEAR(Numero(352), 50 / 3.6, 1e-6);
  m.Ruta_Navegacion = nullptr;
  // Without a route the field is still answered, with -100 as its number; Numero would fail if it
  // were refused.
  EXPECT_DOUBLE_EQ(Numero(352), -100);
}

TEST_F(CamposMovil, AnInactiveMobileAnswersOnlyOdometersAndTemperature) {
  // Never activated and without a fix, unlike the fixture's mobile.
  TDatosMovilMovingMap nuevo(nullptr, nullptr);
  for (TEnumCampo campo : {64, 65, 335, 74}) EXPECT_NE(Texto(campo, &nuevo), "") << campo;
  EXPECT_EQ(Texto(74, &nuevo), "--") << "no temperature yet";
  for (TEnumCampo campo : {21, 19, 363, 605, 77}) EXPECT_EQ(Texto(campo, &nuevo), "") << campo;
}

TEST_F(CamposMovil, EditsOfAttributesAndOfTheRecordingTrack) {
  auto track_propio = volgps_prueba::Nuevo(nullptr);
  TVolGPS& track = *track_propio;
  m.track = &track;
  m.Identificador = "K12";
  // The identifier set above makes this a remote mobile, and the set of editable fields depends on
  // that.
  for (TEnumCampo campo : {87, 611, 612, 903, 904, 906, 908}) EXPECT_TRUE(m.Campo_Global_Editable(campo)) << campo;
  // Registration and free text only for the own receiver; never the 3D icon field.
  for (TEnumCampo campo : {905, 907, 170, 21}) EXPECT_FALSE(m.Campo_Global_Editable(campo)) << campo;
  struct Caso {
    double valor;
    bool visible;
  } casos[] = {{0.4, false}, {0.6, true}, {0, false}, {1, true}};
  // The number is rounded to off or on, 0.4 to off and 0.6 to on. Off and on alternate, so an edit
  // that did nothing would show up in the next case.
  for (const Caso& c : casos) {
    TValCampo v(c.valor, "");
    DString error;
    EXPECT_TRUE(m.Modifica_Campo_Global2(908, v, error));
    EXPECT_EQ(volgps_prueba::IsVisible(track), c.visible) << c.valor;
    EXPECT_EQ(Texto(908), c.visible ? "1" : "0");
  }
  TValCampo nick(0, "Ann"), canal(0, "7"), foto(-1, "/no/such/picture.png");
  DString error;
  EXPECT_TRUE(m.Modifica_Campo_Global2(904, nick, error));
  EXPECT_TRUE(m.Modifica_Campo_Global2(611, canal, error));
  // The edit is accepted although the picture cannot be loaded: the path stays as the attribute
  // and only the image is missing.
  EXPECT_TRUE(m.Modifica_Campo_Global2(87, foto, error));
  EXPECT_EQ(m.Imagen_Movil, nullptr) << "an unreadable picture leaves none";
  EXPECT_EQ(Texto(904), "Ann");
  EXPECT_EQ(Texto(611), "7");
  EXPECT_EQ(Texto(87), "/no/such/picture.png");
  // The nick edit also reaches the track being recorded, as its pilot.
  EXPECT_STREQ(volgps_prueba::piloto(track).c_str(), "Ann");
  TCampos props;
  m.Obten_Campos_Props(props);
  ASSERT_GE(props.Numero(), 3);
  EXPECT_EQ(props[0].campo, 605);
  EXPECT_EQ(props[1].campo, 904);
  EXPECT_EQ(props[16].campo, 607) << "the time since the last point of a remote mobile";
  // The track is destroyed at the end of this body while the fixture's mobile lives on, so the
  // link must be cut first.
  m.track = nullptr;
  m.Identificador = "";
}

TEST_F(CamposMovil, AttributeTextInputsAndCalibrations) {
  m.Identificador = "K12";
  m.Atributos.nick = "Ann";
  DString texto;
  m.Guarda_Atributos(texto);
  // The text is "A", the identifier and "*", followed by "X", field number, "=", value and "*" for
  // each attribute. Empty attributes are left out, so only the nick, field 904, appears.
  EXPECT_STREQ(texto.c_str(), "AK12*X904=Ann*");
  TDatosMovilMovingMap otro(nullptr, nullptr);
  // The reader has no identifier of its own and still accepts the text of K12.
  EXPECT_TRUE(otro.Lee_Atributos("AK12*X904=Ann*X611=3*X612=Blue*"));
  EXPECT_STREQ(otro.Atributos.nick.c_str(), "Ann");
  EXPECT_STREQ(otro.Atributos.flota.c_str(), "Blue");

  // The calibration holds a title, an offset and a factor: an input of 100 becomes 100 * 0.1 + 0.5
  // = 10.5.
  Config.tiempo_real.ParamsPelsin = "Campo1=Fuel:0.5:0.1";
  m.Lee_Entradas("Campo1=100;Campo2=7;Campo12=20;Speed=12.7;nothing;=3");
  ASSERT_NE(m.Extra, nullptr);
  EXPECT_EQ(m.Extra->Numero(), 4) << "items without a name or \"=\" are skipped";
  // Campo12 begins with Campo1 and takes its calibration too, 20 * 0.1 + 0.5 = 2.5, while Campo2
  // keeps its own name and value. Speed, which has none, keeps its text 12.7 but has only the
  // whole part, 12, as its number.
  struct Caso {
    const char* nombre;
    const char* titulo;
    double numero;
    const char* texto;
  } casos[] = {{"Campo1", "Fuel", 10.5, "10.5"}, {"Campo2", "Campo2", 7, "7"},
               {"Campo12", "Fuel", 2.5, "2.5"}, {"Speed", "Speed", 12, "12.7"}};
  for (const Caso& c : casos) {
    // Inputs are registered under the prefix "Input:" and numbered from CAMPO_REGISTRADO_BASE up,
    // which keeps them apart from the program's own fields.
    const TEnumCampo campo = BuscaCampoRegistrado((std::string("Input:") + c.nombre).c_str());
    ASSERT_GE(campo, CAMPO_REGISTRADO_BASE) << c.nombre;
    const int i = m.Extra->Busca(campo);
    ASSERT_GE(i, 0) << c.nombre;
    EXPECT_DOUBLE_EQ(m.Extra->Entrada(i).numero, c.numero) << c.nombre;
    EXPECT_STREQ(m.Extra->Entrada(i).texto.c_str(), c.texto) << c.nombre;
    EXPECT_STREQ(CamposR->Busca(campo)->titulo.c_str(), c.titulo) << c.nombre;
  }
  // An input named like a field of the program does not change that field.
  EXPECT_EQ(Texto(21), "--") << "no fix: the speed stays without value";
  Config.tiempo_real.ParamsPelsin.ResetValor();
  m.Identificador = "";
}

// Remote identifiers and server texts cannot make keys or sections of the settings file, and
// a source sending ever new input names registers a bounded number of fields.
TEST_F(CamposMovil, StoredAttributesAreEscapedAndInputsBounded) {
  varno_test::TempDir dir;
  varno_test::WriteFile(dir.file("gps.ini"), "[General]\r\nA=1\r\n[Vehicles]\r\nK13=AK13*\r\n[Windows]\r\nLanguage=en\r\n");
  TConfiguracion ajustes(dir.file("gps.ini").c_str(), 0);
  ajustes.Init();
  // Characters that end or split a key, a line break followed by a section header, a plain
  // identifier, and one with outer spaces and comment signs that an INI reader might trim or cut.
  const char* ids[] = {"a]b=c", "x\r\n[General]", "K12", " sp:;#x "};
  for (const char* id : ids) {
    TDatosMovilMovingMap r(nullptr, nullptr);
    r.Identificador = id;
    r.Atributos.nick = "N\r\n[Windows]\r\nLanguage=xx";
    // Looks like an escaped "A" already. It must come back as these three characters, so the
    // escape sign itself has to be escaped when stored.
    r.Atributos.canal = "%41";
    EXPECT_TRUE(r.Guarda_Atributos_F(ajustes));
    // A fresh mobile with only the identifier set, so whatever it holds after reading came from
    // the settings.
    TDatosMovilMovingMap leido(nullptr, nullptr);
    leido.Identificador = id;
    ASSERT_TRUE(leido.Lee_Atributos_F(ajustes)) << id;
    EXPECT_STREQ(leido.Atributos.nick.c_str(), r.Atributos.nick.c_str()) << id;
    EXPECT_STREQ(leido.Atributos.canal.c_str(), "%41") << id;
  }
  EXPECT_FALSE(m.Guarda_Atributos_F(ajustes)) << "the own receiver stores nothing";
  // Up to here the values were read back through the same object; writing the file lets a separate
  // parser judge it.
  ASSERT_TRUE(ajustes.Flush());

  // Every other key as it was, one key per identifier, no section or key made by a text.
  const std::string script =
      "import configparser,sys\n"
      "c=configparser.ConfigParser(interpolation=None)\n"
      "c.optionxform=str\n"
      "c.read(sys.argv[1],encoding='utf-8-sig')\n"
      "print(c.sections(), dict(c['General']), dict(c['Windows']), len(c['Vehicles']), c['Vehicles']['K13'])\n";
  // Python's parser serves as an independent reader. Interpolation is off because "%" would be
  // special to it, key case is kept, and utf-8-sig skips a byte order mark if there is one.
  varno_test::WriteFile(dir.file("lee.py"), script);
  const auto r = varno_test::Run(std::string(varno_test::Python()) + " " + dir.file("lee.py") + " " + dir.file("gps.ini"));
  ASSERT_EQ(r.status, 0) << r.output;
  // Five keys in Vehicles: the four identifiers stored above and K13, which was there from the
  // start.
  EXPECT_EQ(r.output, "['General', 'Vehicles', 'Windows'] {'A': '1'} {'Language': 'en'} 5 AK13*\n");

  // Ten thousand names: at most 64 per mobile, and no field registered otherwise is taken.
  const TEnumCampo ajeno = RegistraCampo("Input:Ajeno", "Ajeno", (TEnumTipoMagnitudes)3, 7);
  std::string entradas = "Ajeno=5;";
  for (int i = 0; i < 10000; i++) entradas += "N" + std::to_string(i) + "=" + std::to_string(i) + ";";
  const int registrados = CamposR->Numero();
  m.Lee_Entradas(entradas.c_str());
  ASSERT_NE(m.Extra, nullptr);
  EXPECT_EQ(m.Extra->Numero(), TDatosMovilMovingMap::MAX_ENTRADAS_MOVIL);
  EXPECT_LE(CamposR->Numero() - registrados, TDatosMovilMovingMap::MAX_ENTRADAS_MOVIL);
  EXPECT_LT(m.Extra->Busca(ajeno), 0);
  EXPECT_EQ((int)CamposR->Busca(ajeno)->magnitud, 3);
  EXPECT_EQ(CamposR->Busca(ajeno)->tipo, 7);
}

TEST(NombresMovil, NamesAndTheContextMenu) {
  varno_test::TempDir dir;
  const std::string carpeta = Config.directorios.Recorded_Tracks3.Get().c_str();
  // The recorded tracks folder points to a temporary directory while the fleet exists.
  Config.directorios.Recorded_Tracks3 = dir.path().c_str();
  TControlFlota flota(nullptr, nullptr);
  // The empty identifier makes this mobile the own receiver.
  const int propio = flota.Crea_Nuevo_Movil(-1, "");
  TDatosMovilMovingMap& gps = flota[propio];
  DString t;
  gps.Nom__Elemento(t);
  EXPECT_STREQ(t.c_str(), "GPS");
  gps.Nom__Elemento_InMap(t);
  EXPECT_STREQ(t.c_str(), "MyGPS");
  Config.gprs.GPRS_Sending_Nick = "Bob";
  gps.Nom__Elemento_InMap(t);
  EXPECT_STREQ(t.c_str(), "MyGPS:Bob");

  // The references gps and k12 are used after more mobiles are created, so the fleet must not move
  // its mobiles in memory when it grows.
  TDatosMovilMovingMap& k12 = flota[flota.Crea_Nuevo_Movil(-1, "K12")];
  flota.Crea_Nuevo_Movil(-1, "K13");
  gps.Nom__Elemento(t);
  // With other mobiles in the fleet the list name carries the nick after a colon and a space; the
  // name on the map has no space.
  EXPECT_STREQ(t.c_str(), "MyGPS: Bob");
  k12.Nom__Elemento(t);
  EXPECT_STREQ(t.c_str(), "K12");
  k12.Atributos.nick = "Ann";
  k12.Nom__Elemento_InMap(t);
  EXPECT_STREQ(t.c_str(), "Ann");
  Config.gprs.GPRS_Sending_Nick.ResetValor();

  // Another mobile is selected first, so that selecting K12 is a meaningful entry of its menu.
  flota.Cambia_Seleccionado(&gps);
  TVectorComandas menu;
  ASSERT_TRUE(k12.SetMenuPopup(menu, CMENU_NINGUNO, 0));
  ASSERT_EQ(menu.Numero(), 5);
  const int esperado[] = {280, 282, 247, 281, 286};
  for (int i = 0; i < 5; i++) EXPECT_EQ(menu[i].comanda, esperado[i]) << i;
  EXPECT_EQ(menu.Defecto(), 0) << "selecting it is the default";
  TVectorComandas nada;
  // With this flag there is no menu: the call returns false and leaves the vector empty.
  EXPECT_FALSE(k12.SetMenuPopup(nada, (EFlagsContextMenuElemGPS)0x80, 0));
  EXPECT_EQ(nada.Numero(), 0);
  // The fleet is emptied while the folder setting still names the temporary directory; only then
  // is the old folder put back.
  flota.Vacia();
  Config.directorios.Recorded_Tracks3 = carpeta.c_str();
}

}  // namespace
