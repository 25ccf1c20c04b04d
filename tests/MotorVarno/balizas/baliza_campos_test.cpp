// Waypoint data fields: reads and writes per group of fields, the heading byte, changes without
// a rule, the font record, editability, choice lists and the property-sheet layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/fuentes_idc.h"
#include "MotorVarno/adjuntos/contenedor.h"
#include "MotorVarno/adjuntos/manager_contenedor.h"
#include "MotorVarno/balizas/baliza.h"
#include "MotorVarno/balizas/balizas.h"
#include "MotorVarno/balizas/balizas_base.h"
#include "MotorVarno/balizas/geocache_visits.h"
#include "MotorVarno/comandas/comandas.h"
#include "MotorVarno/config/ajustes_directorios.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/elementos/campos_xml.h"
#include "MotorVarno/elementos/diccionario_prueba.h"
#include "support/TestSupport.h"

namespace {

// The value starts with a junk text and the number 77, so a rule that forgets to fill one of them
// shows: the unknown field 9999 must come back as an empty text and 0. Units are asked for raw, so
// numbers compare without conversion to the user's units.
TValCampo Lee(TBaliza& w, int campo, bool* ok = nullptr) {
  TValCampo v;
  v.texto = "basura";
  v.numero = 77;
  TParamsRetValCampo p;
  p.unidades_crudas = true;
  bool r = w.Retorna_Val_Campo_Global2(campo, v, p);
  if (ok) *ok = r;
  return v;
}

// The number and the text travel in the same value, and each field's rule takes the one it needs:
// 1401 is written by number, 726 by text. The error text is dropped; callers check the returned
// bool.
bool Escribe(TBaliza& w, int campo, double n, const char* t = "", int unidad = UNI_M) {
  TValCampo v(n, t);
  v.unidad = unidad;
  DString e;
  return w.Modifica_Campo_Global2(campo, v, e);
}

std::vector<int> Numeros(const TCampos& l) {
  std::vector<int> v;
  for (int i = 0; i < l.Numero(); i++) v.push_back(l[i].campo);
  return v;
}

// A missing sub-list and an empty one both give an empty vector here. A test that cares about the
// difference has to look at the subcampos pointer itself.
std::vector<int> Sub(const TDatosCampo& d) {
  std::vector<int> v;
  if (!d.subcampos) return v;
  for (int i = 0; i < d.subcampos->Numero(); i++) v.push_back((*d.subcampos)[i].campo);
  return v;
}

// A parent that gives a proximity centre and answers route-point fields by index.
class Ruta_Campos : public TElementoGPS {
 public:
  explicit Ruta_Campos(int tipo = TIPO_OBJ_RUTA) : TElementoGPS(tipo, nullptr) {}
  bool GetCoordProximityCenter(TPuntoCoord& p) override {
    if (!con_centro) return false;
    p = centro;
    return true;
  }
  // The index 3 is given for the registered child alone, and -1 for anything else. The field
  // reader below answers true for whatever it is asked, so a false result in a test means that the
  // waypoint stopped at the -1.
  int Indice_Subobjeto(const TElementoGPS* e) const override { return e == hijo ? 3 : -1; }
  bool Retorna_Val_Campo_Punto(TEnumCampo campo, int i, TValCampo& v, TParamsRetValCampo&) override {
    // The number carries both arguments, so one comparison proves that field and index arrived:
    // field 1302 at index 3 gives 130203.
    v.numero = campo * 100 + i;
    return true;
  }
  bool con_centro = true;
  TPuntoCoord centro;
  const TElementoGPS* hijo = nullptr;
};

// The layout store without any file: only the layouts a test reads.
struct SinLayouts {
  varno_test::EntornoConfig env;  // no layout file in the program folder
  // Globals are dropped once before the test and again after it, so layouts loaded by one test do
  // not reach the next. The env member is destroyed after the destructor body, so it still stands
  // during the last clean-up.
  SinLayouts() {
    CamposXML.Init();
    CamposXML.DeleteGlobals();
  }
  ~SinLayouts() { CamposXML.DeleteGlobals(); }
};

}  // namespace

TEST(TBalizaCampos, ReadsOfTextsPositionAndPresentation) {
  TBaliza w;
  w.SetAllSubStrings("CIMA", "pico alto", "", "", "https://a.example/x");
  w.posicion.lon = 1000;
  w.posicion.lat = 2000;
  // RGB555 keeps five bits per channel, so 0xFF comes back as 0xF8. That is why field 708 is
  // expected to read 0xF8 below.
  w.color_texto = Color_a_RGB555(0x0000FF);
  w.presentacion.Set_Posicion_Texto(3);
  // One unit of the byte is two degrees: 45 stands for 90 degrees, and field 727 must give it in
  // radians.
  w.presentacion.Set_Rumbo_Byte(45);
  w.radio.Set(250);
  // The radar limit lives in the four bits from bit 24 up, in steps of 10/3.6: a stored 5 must
  // read as 50/3.6 through field 728.
  w.presentacion.w |= 5u << 24;
  w.presentacion.Set_Bit(TModoPresentacion::RADAR_ORIENTADO, true);

  struct Caso {
    int campo;
    bool ok;
    double numero;
    const char* texto;  // null: not checked
  };
  const Caso casos[] = {
      {701, true, 0, "CIMA"},
      {2707, true, 0, "CIMA"},
      {702, true, 0, "pico alto"},
      {722, true, 0, "https://a.example/x"},
      {707, true, 0, ""},  // unknown altitude
      {708, true, 0xF8, nullptr},
      {711, true, 3, nullptr},
      {718, true, 1, nullptr},   // name shown
      {720, true, 0, nullptr},   // altitude not shown
      {721, true, 1, nullptr},   // symbol shown
      {724, true, 1, nullptr},   // circle
      {727, true, 90 * 0.017453292, nullptr},
      {728, true, 50 / 3.6, nullptr},
      {729, true, 1, "1"},
      {1401, true, 250, nullptr},
      {725, true, 0, ""},  // no time
      {732, false, 0, ""},
      {733, false, 0, ""},
      {726, false, 0, ""},
      {9999, false, 0, ""},  // no rule: empty text and false
  };
  for (const Caso& c : casos) {
    // The flag starts at the opposite of the expected answer, so the check cannot pass on a
    // leftover value.
    bool ok = !c.ok;
    TValCampo v = Lee(w, c.campo, &ok);
    EXPECT_EQ(ok, c.ok) << c.campo;
    EXPECT_NEAR(v.numero, c.numero, 1e-4) << c.campo;
    if (c.texto) {
      EXPECT_STREQ(v.texto.c_str(), c.texto) << c.campo;
    }
  }
  EXPECT_EQ(Lee(w, 1401).tipo, 1);
  EXPECT_EQ(Lee(w, 718).tipo, 16);

  // Coordinates: the position as object; X and Y fill their text but report false.
  TValCampo c = Lee(w, 705);
  // The object is the address of the waypoint's own position, not of a copy, so it is valid no
  // longer than the waypoint.
  EXPECT_EQ(c.objeto, &w.posicion);
  bool ok = true;
  EXPECT_GT(Lee(w, 714, &ok).texto.strlen(), 0);
  EXPECT_FALSE(ok);
  EXPECT_GT(Lee(w, 715, &ok).texto.strlen(), 0);
  EXPECT_FALSE(ok);

  // No heading, no radar limit.
  w.presentacion.Set_Rumbo_Byte(255);
  // Just the four limit bits are cleared; the rest of the packed word stays. An absent heading
  // reads as -1, while an absent limit reads as 0, and both have an empty text.
  w.presentacion.w &= ~(0xFu << 24);
  EXPECT_EQ(Lee(w, 727).numero, -1);
  EXPECT_STREQ(Lee(w, 727).texto.c_str(), "");
  EXPECT_EQ(Lee(w, 728).numero, 0);
  EXPECT_STREQ(Lee(w, 728).texto.c_str(), "");
  EXPECT_EQ((int)Lee(w, 2706).numero, w.MemoriaUsada());
}

TEST(TBalizaCampos, ProximityCentreAndRoutePointFields) {
  Ruta_Campos r;
  TBaliza w(&r);
  r.hijo = &w;
  r.centro.lon = TPuntoCoord::Codifica(2.0);
  r.centro.lat = w.posicion.lat = TPuntoCoord::Codifica(41.0);
  // Both points share latitude 41, so the expected bearing in field 741 is due east, pi/2 or
  // 1.5708. A hundredth of a degree of longitude is about 1113 m at the equator, and the cosine of
  // 41 degrees brings it down to some 840 m.
  w.posicion.lon = TPuntoCoord::Codifica(2.01);  // about 840 m east
  EXPECT_NEAR(Lee(w, 713).numero, 839.2, 1);
  EXPECT_NEAR(Lee(w, 741).numero, 1.5708, 0.01);
  EXPECT_EQ(Lee(w, 1302).numero, 1302 * 100 + 3);
  // With no child registered the parent answers -1 for the index, and the route-point field must
  // report false instead of passing -1 on.
  r.hijo = nullptr;
  bool ok = true;
  Lee(w, 1301, &ok);
  EXPECT_FALSE(ok);  // not found in the parent
  r.con_centro = false;
  Lee(w, 713, &ok);
  EXPECT_FALSE(ok);
  Lee(w, 741, &ok);
  EXPECT_FALSE(ok);
  // A waypoint without a parent has nobody to ask for route-point fields, and the read must fail
  // cleanly.
  TBaliza suelta;
  Lee(suelta, 1301, &ok);
  EXPECT_FALSE(ok);
}

TEST(TBalizaCampos, WritesAndTheirLimits) {
  struct Caso {
    int campo;
    double numero;
    const char* texto;
    bool ok;
    // Each row reads the stored member directly instead of going through Lee, so a mistake in the
    // read rule cannot hide one in the write rule.
    std::function<double(const TBaliza&)> valor;
    double esperado;
  };
  auto altura = [](const TBaliza& w) { return (double)w.posicion.altura; };
  auto radio = [](const TBaliza& w) { return (double)w.radio.AsFloat(); };
  // The low six bits of the presentation word hold the switches. A new waypoint has 0x27 there,
  // and each expected value changes a single bit of it: field 720 adds 0x08 and gives 0x2F, field
  // 724 removes 0x20 and gives 0x07.
  auto bits = [](const TBaliza& w) { return (double)(w.presentacion.w & 0x3F); };
  // Out-of-range numbers are cut to the nearest limit and still accepted: altitude to -500 ..
  // 12000, radius to 0 .. 1000000, radar limit to 15 steps. Field 706 multiplies by 100, so "250"
  // is stored as 25000. Colour 0xFF8040 loses the low three bits of each channel and becomes
  // 0xF88040.
  const Caso casos[] = {
      {707, 20000, "", true, altura, 12000},
      {707, -800, "", true, altura, -500},
      {707, 1234.5, "", true, altura, 1234.5},
      {726, 0, "-800", true, altura, -800},  // no limits here
      {1401, 2000000, "", true, radio, 1000000},
      {1401, -5, "", true, radio, 0},
      {1401, 150, "", true, radio, 150},
      {706, 0, "250", true, [](const TBaliza& w) { return (double)w.zoom_visible.AsFloat(); }, 25000},
      {708, 0x00FF8040, "", true, [](const TBaliza& w) { return (double)RGB555_a_Color(w.color_texto); },
       0x00F88040},
      {718, 0, "", true, bits, 0x27 & ~0x01},
      {720, 1, "", true, bits, 0x27 | 0x08},
      {723, 1, "", true, bits, 0x27 | 0x10},
      {724, 0, "", true, bits, 0x27 & ~0x20},
      {729, 1, "", true, [](const TBaliza& w) { return (double)((w.presentacion.w >> 21) & 1); }, 1},
      {728, 50 / 3.6, "", true, [](const TBaliza& w) { return (double)((w.presentacion.w >> 24) & 0xF); }, 5},
      {728, 500, "", true, [](const TBaliza& w) { return (double)((w.presentacion.w >> 24) & 0xF); }, 15},
  };
  for (const Caso& c : casos) {
    // A new waypoint for each row ties the modified mark to this one write. The assert that
    // follows guards the starting bits on which the expected values are built.
    TBaliza w;
    ASSERT_EQ(w.presentacion.w & 0x3F, 0x27u);
    EXPECT_EQ(Escribe(w, c.campo, c.numero, c.texto), c.ok) << c.campo;
    EXPECT_NEAR(c.valor(w), c.esperado, 1e-3) << c.campo << " " << c.numero;
    EXPECT_TRUE(w.Modificado()) << c.campo;
  }

  TBaliza w;
  EXPECT_TRUE(Escribe(w, 701, 0, "NUEVO"));
  EXPECT_TRUE(Escribe(w, 702, 0, "desc"));
  EXPECT_TRUE(Escribe(w, 722, 0, "https://b.example"));
  EXPECT_STREQ(w.Nombre(), "NUEVO");
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_DESCRIPCION), "desc");
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_LINK), "https://b.example");
  // A symbol given as a file name keeps its bare name; the "no symbol" text empties it.
  EXPECT_TRUE(Escribe(w, 703, 0, "/iconos/Summit.png"));
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_SIMBOLO), "Summit");
  TValCampo ninguno = Lee(w, 703);  // Summit cannot be loaded here: its name stands
  EXPECT_STREQ(ninguno.texto.c_str(), "Summit");
  TBaliza vacia;
  // The "no symbol" text is taken from a waypoint without a symbol instead of being spelled out
  // here, so the test does not depend on its wording. It is then written through 704, the other
  // field that sets the symbol.
  TValCampo sin = Lee(vacia, 703);
  EXPECT_EQ(sin.tipo, 4);
  EXPECT_TRUE(Escribe(w, 704, 0, sin.texto.c_str()));
  EXPECT_STREQ(w.GetSubString(TBaliza::TXT_SIMBOLO), "");
}

TEST(TBalizaCampos, TransparentBackgroundAndLabelPositions) {
  TBaliza w;
  w.presentacion.Set_Bit(TModoPresentacion::FONDO_TRANSPARENTE, false);
  // The background starts white so that the write of 0xF8 is a visible change. 0xF8 already fits
  // in five bits and comes back exact.
  w.color_fondo = Color_a_RGB555(0x00FFFFFF);
  EXPECT_TRUE(Escribe(w, 709, 0x000000F8));
  EXPECT_EQ(RGB555_a_Color(w.color_fondo), 0xF8u);
  EXPECT_FALSE(w.presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE));

  // The colour list's transparent entry makes the background transparent and keeps the colour.
  VectorP<TValCampo> colores(0, 10, true);
  ASSERT_TRUE(w.Get_Lista_Campo(nullptr, 709, colores));
  const TValCampo& transparente = colores[0];
  // The entry is written back just as the list offers it, with both its number and its text, the
  // way a choice from the list would arrive.
  EXPECT_TRUE(Escribe(w, 709, transparente.numero, transparente.texto.c_str()));
  EXPECT_TRUE(w.presentacion.Bit(TModoPresentacion::FONDO_TRANSPARENTE));
  EXPECT_EQ(RGB555_a_Color(w.color_fondo), 0xF8u);
  TValCampo v = Lee(w, 709);
  // While the background is transparent the field reads -1, even though the stored colour is still
  // 0xF8. Code that needs the kept colour must take it from color_fondo.
  EXPECT_EQ(v.numero, -1);
  EXPECT_EQ(v.tipo, 16);
  EXPECT_GT(v.texto.strlen(), 0);

  // Every entry of the position list sets its position; an unknown text leaves it.
  VectorP<TValCampo> posiciones(0, 10, true);
  ASSERT_TRUE(w.Get_Lista_Campo(nullptr, 711, posiciones));
  ASSERT_EQ(posiciones.Numero(), 5);
  for (int i = 0; i < 5; i++) {
    const TValCampo& e = posiciones[i];
    EXPECT_EQ(e.numero, i);
    // The number is left at 0 for all five entries, so the text alone must select the position.
    // Entries stand in the order of the stored values, 0 to 4.
    EXPECT_TRUE(Escribe(w, 711, 0, e.texto.c_str()));
    EXPECT_EQ(w.presentacion.Posicion_Texto(), i);
    EXPECT_STREQ(Lee(w, 711).texto.c_str(), e.texto.c_str());
  }
  w.presentacion.Set_Posicion_Texto(2);
  // An unknown text still answers true, so the return value does not tell a caller that the
  // position changed.
  EXPECT_TRUE(Escribe(w, 711, 0, "somewhere else"));
  EXPECT_EQ(w.presentacion.Posicion_Texto(), 2);
}

// The heading byte holds 0 .. 179 (two degrees each) or 255 for none: an angle just below 0 or
// of a whole turn or more comes back into one turn first.
TEST(TBalizaCampos, HeadingByteStaysInsideOneTurn) {
  const double pi = 3.14159265358979;
  struct Caso {
    double angulo;
    int byte;
  };
  // The angle is brought into one turn, turned into degrees, halved and cut down: -0.5 becomes
  // 5.783 radians, 331.4 degrees, byte 165. Below -0.5 it means no heading, so -0.51 gives 255. An
  // angle a hair under a whole turn, 4*pi - 1e-9, must count as the full turn and give 0, not 179.
  const Caso casos[] = {
      {-1, 255},         {-0.51, 255},           {1.5708, 45},      {0, 0},
      {-0.3, 171},       {-0.5, 165},            {-0.0001, 179},    {2 * pi, 0},
      {2 * pi + 1.5708, 45}, {4 * pi - 1e-9, 0}, {6.28, 179},       {20 * pi + 1.5708, 45},
  };
  for (const Caso& c : casos) {
    TBaliza w;
    EXPECT_TRUE(Escribe(w, 727, c.angulo)) << c.angulo;
    EXPECT_EQ(w.presentacion.Rumbo_Byte(), c.byte) << c.angulo;
    if (c.byte != 255) {
      // Reading gives the angle of the stored byte, not the one written: -0.3 is stored as 171 and
      // reads as 342 degrees in radians. The precision below two degrees is lost.
      EXPECT_NEAR(Lee(w, 727).numero, c.byte * 2 * 0.017453292, 1e-9) << c.angulo;
    }
  }
  TBaliza w;
  w.presentacion.Set_Rumbo_Byte(10);
  // NaN is false in every ordered comparison, so range checks alone would let it through to the
  // conversion to a byte. It must be refused and the old heading kept.
  EXPECT_FALSE(Escribe(w, 727, std::nan("")));
  EXPECT_EQ(w.presentacion.Rumbo_Byte(), 10);
}

TEST(TBalizaCampos, ChangeWithoutARuleChangesNothing) {
  for (int campo : {9999, 713, 714, 725, 732, 741, 742, 2706}) {
    TBaliza w;
    w.SetAllSubStrings("A", "", "", "", "");
    // The whole packed word is compared, because heading, radar limit, label position and switches
    // share it and a stray write to any of them would show here.
    uint32_t antes = w.presentacion.w;
    EXPECT_FALSE(Escribe(w, campo, 5, "x")) << campo;
    EXPECT_FALSE(w.Modificado()) << campo;
    EXPECT_EQ(w.presentacion.w, antes);
    EXPECT_STREQ(w.Nombre(), "A");
  }
  // These three numbers are accepted and mark the waypoint as modified, unlike the ones above,
  // which must leave the mark alone.
  for (int campo : {2508, 2509, 2514}) {
    TBaliza w;
    EXPECT_TRUE(Escribe(w, campo, 5, "x")) << campo;
    EXPECT_TRUE(w.Modificado()) << campo;
  }
}

TEST(TBalizaCampos, FontRecordIsCopiedAsFixedWidthLittleEndian) {
  // The record as bytes: height -13, weight 700, italic, charset 1, face "Sans Mono".
  unsigned char bytes[284] = {};
  // The bytes are laid low byte first by hand, so the record does not depend on the byte order of
  // the machine or on the size of its own font structure.
  auto pon32 = [&](int pos, int32_t x) {
    for (int i = 0; i < 4; i++) bytes[pos + i] = (unsigned char)((uint32_t)x >> (8 * i));
  };
  pon32(0, -13);
  pon32(16, 700);
  bytes[20] = 1;
  bytes[23] = 1;
  // Ten bytes are the nine letters and the closing zero. The face starts at 28, after five 32-bit
  // numbers and eight single bytes, and has 256 bytes, which makes the 284 of the record.
  std::memcpy(bytes + 28, "Sans Mono", 10);

  TBaliza w;
  // A font change brings two things in one value: the number is the text colour and the object
  // points to the record. The colour goes through RGB555, so 0xFF is read back as 0xF8.
  TValCampo v(0x0000FF, "");
  v.objeto = bytes;
  DString e;
  ASSERT_TRUE(w.Modifica_Campo_Global2(716, v, e));
  ASSERT_NE(w.fuente, nullptr);
  EXPECT_EQ(w.fuente->logfont.lfHeight, -13);
  EXPECT_EQ(w.fuente->logfont.lfWeight, 700);
  EXPECT_EQ(w.fuente->logfont.lfItalic, 1);
  EXPECT_EQ(w.fuente->logfont.lfCharSet, 1);
  EXPECT_STREQ(w.fuente->logfont.lfFaceName, "Sans Mono");
  EXPECT_EQ(RGB555_a_Color(w.color_texto), 0xF8u);

  TValCampo r = Lee(w, 716);
  EXPECT_STREQ(r.texto.c_str(), "Sans Mono");
  EXPECT_EQ(r.tipo, 4);
  EXPECT_EQ(r.numero, 0xF8);
  ASSERT_NE(r.objeto, nullptr);
  // The read must hand out the same 284-byte layout that the write accepts, including the fields
  // left at zero, so a record can be read and written back unchanged.
  EXPECT_EQ(std::memcmp(r.objeto, bytes, sizeof bytes), 0);

  // A face name without its end is cut inside the record; no record is no change.
  std::memset(bytes + 28, 'A', 256);
  ASSERT_TRUE(w.Modifica_Campo_Global2(716, v, e));
  // All 256 bytes of the face are filled with letters, so no closing zero is left in the record.
  // The copy keeps 255 letters and gives the last place to the zero.
  EXPECT_EQ(std::strlen(w.fuente->logfont.lfFaceName), 255u);
  TBaliza sin;
  TValCampo nulo(5, "");
  EXPECT_FALSE(sin.Modifica_Campo_Global2(716, nulo, e));
  EXPECT_EQ(sin.fuente, nullptr);
  EXPECT_FALSE(sin.Modificado());
  EXPECT_EQ(Lee(sin, 716).objeto, nullptr);
}

TEST(TBalizaCampos, LocalDateAndTimeOfDay) {
  TBaliza w, otra;
  w.tiempo = TTemps64_UTC(TTempsUTC(2021, 3, 14, 9, 26, 53).Segs1970());
  otra.tiempo = TTemps64_UTC(TTempsUTC(2019, 11, 2, 22, 5, 0).Segs1970());
  EXPECT_GT(Lee(w, 725).texto.strlen(), 0);
  EXPECT_GT(Lee(w, 730).texto.strlen(), 0);
  EXPECT_GT(Lee(w, 731).texto.strlen(), 0);

  // The time of day given back as read leaves the time as it was.
  TBaliza copia;
  copia.tiempo = w.tiempo;
  EXPECT_TRUE(Escribe(copia, 731, Lee(w, 731).numero));
  EXPECT_DOUBLE_EQ(copia.tiempo.segs, w.tiempo.segs);

  // A date takes the other's UTC day and keeps this one's UTC time of day.
  EXPECT_TRUE(Escribe(w, 730, Lee(otra, 730).numero));
  TTempsUTC t(w.tiempo);
  EXPECT_EQ(t.anyo, 2019);
  EXPECT_EQ(t.mes, 11);
  EXPECT_EQ(t.dia, 2);
  EXPECT_EQ(t.hora, 9);
  EXPECT_EQ(t.minuto, 26);
}

TEST(TBalizaCampos, EditableFieldsAndChoiceLists) {
  TBaliza w;
  for (int campo : {701, 703, 707, 709, 711, 716, 727, 731, 738, 1401, 2711, 732})
    EXPECT_TRUE(w.Campo_Global_Editable(campo)) << campo;
  for (int campo : {704, 713, 714, 725, 726, 739, 741, 742, 2706})
    EXPECT_FALSE(w.Campo_Global_Editable(campo)) << campo;
  // Read-only closes plain values such as name and altitude, but fields 705 and 717, which open an
  // editor of their own, stay reachable. The position editor refuses the change itself, as a later
  // test checks.
  w.flags |= FLAG_ELEM_SOLO_LECTURA;
  for (int campo : {705, 717, 738, 740, 733}) EXPECT_TRUE(w.Campo_Global_Editable(campo)) << campo;
  for (int campo : {701, 707, 739, 2508}) EXPECT_FALSE(w.Campo_Global_Editable(campo)) << campo;

  for (int campo : {703, 711, 708, 709}) EXPECT_TRUE(w.Hay_Lista_Campo(campo)) << campo;
  for (int campo : {701, 707}) EXPECT_FALSE(w.Hay_Lista_Campo(campo)) << campo;
  VectorP<TValCampo> l(0, 10, true);
  // Field 703 announces a list, yet this call must answer false for it. Callers therefore need the
  // result of both methods and cannot rely on the announcement alone.
  EXPECT_FALSE(w.Get_Lista_Campo(nullptr, 703, l));
  EXPECT_TRUE(w.Get_Lista_Campo(nullptr, 738, l));
  EXPECT_EQ(l.Numero(), 4);
}

TEST(TBalizaCampos, AttachmentsSlotTakesACopy) {
  TBaliza w;
  TContenedor c(nullptr);
  c.Anyade_Archivo("foto.jpg", "", TipoCont_Foto);
  TValCampo v(0, "");
  // The object field carries no type, so the pointer is first turned into the base class that its
  // receiver expects. Converting straight from the derived type could give another address if the
  // base is not at its start.
  v.objeto = static_cast<TElementoGPS*>(&c);
  DString e;
  ASSERT_TRUE(w.Modifica_Campo_Global2(717, v, e));
  ASSERT_NE(w.contenedor, nullptr);
  // The source container is a local variable here, so the waypoint has to own a separate one.
  // Keeping the given pointer would leave it dangling.
  EXPECT_NE(w.contenedor, &c);
  EXPECT_EQ(w.contenedor->Numero_Archivos(), 1);
  TValCampo r = Lee(w, 717);
  EXPECT_EQ(r.objeto, w.contenedor);
  EXPECT_STREQ(r.texto.c_str(), "foto.jpg");
  EXPECT_TRUE(Lee(w, 742).objeto == w.contenedor);  // a photo plays
  // A null object is a valid change for this field and removes the attachments, whereas a null
  // font record is refused.
  v.objeto = nullptr;
  ASSERT_TRUE(w.Modifica_Campo_Global2(717, v, e));
  EXPECT_EQ(w.contenedor, nullptr);
}

TEST(TBalizaCampos, ListFieldsAndBuiltInPropertyGroups) {
  SinLayouts s;
  // Parents are declared before their waypoints, so they are destroyed after them and no waypoint
  // is left with a dead parent.
  Ruta_Campos ruta, fichero(TIPO_OBJ_BALIZAS), track(TIPO_OBJ_TRACK);
  TBaliza en_ruta(&ruta), en_fichero(&fichero), en_track(&track), suelta;
  struct Caso {
    TBaliza* w;
    std::vector<int> campos;
  };
  const Caso listas[] = {{&en_ruta, {701, 1301, 1302}}, {&en_fichero, {701, 702}}, {&suelta, {701}}};
  for (const Caso& c : listas) {
    TCampos l;
    c.w->Obten_Campos_Listas(l);
    EXPECT_EQ(Numeros(l), c.campos);
  }

  TCampos t;
  en_track.Obten_Campos_Props(t);
  EXPECT_EQ(Numeros(t), (std::vector<int>{701, 703, 707, 314}));
  EXPECT_FALSE(t[0].subcampos);

  TCampos p;
  suelta.Obten_Campos_Props(p);
  ASSERT_EQ(Numeros(p), (std::vector<int>{732, 705, 733, 734, 735, 717}));
  const std::vector<std::vector<int>> subs = {
      {701, 702, 722}, {}, {707, 713, 741, 1401, 727}, {716, 703, 708, 709, 711},
      {718, 719, 720, 721, 724, 723, 706}, {}};
  for (int i = 0; i < p.Numero(); i++) EXPECT_EQ(Sub(p[i]), subs[i]) << p[i].campo;
  EXPECT_FALSE(p[1].subcampos);  // no sub-list at all, not an empty one

  // Developer mode adds one more group, 736, after the usual six. The hook is taken away before
  // the asserts, because a failed ASSERT leaves the test at once and would leave the mode on for
  // later tests.
  Enlaza_Modo_Desarrollador([] { return true; });
  TCampos d;
  suelta.Obten_Campos_Props(d);
  Enlaza_Modo_Desarrollador(nullptr);
  ASSERT_EQ(d.Numero(), 7);
  EXPECT_EQ(d[6].campo, 736);
  EXPECT_EQ(Sub(d[6]), (std::vector<int>{728, 729}));
}

TEST(TBalizaCampos, LayoutFileGroupsAndTheGeocacheLogs) {
  RegistroNuevo r;
  SinLayouts s;
  DString error, avisos;
  ASSERT_TRUE(CamposXML.Lee_Fichero(TStringNomFitx((varno_test::DataDir() + "/properties.cxml").c_str()),
                                    error, avisos))
      << error.c_str();
  // Fields of the layout file are known by name and get their numbers at run time, so they are
  // looked up once the file has been read.
  const int logs = BuscaCampoRegistrado("WPT:logs");
  const int rating = BuscaCampoRegistrado("Wpt:hunt_rating");
  ASSERT_GE(logs, 0);

  // Extension names that hold "cache" pick the hunt layout; its logs stay only for a geocache.
  TBaliza cache, otra;
  cache.CreateContenedor()->Anyade_ExtGPX("cache");
  // This name holds "cache" without being exactly that. It must get the hunt layout but not the
  // logs, so the two decisions cannot share one comparison.
  otra.CreateContenedor()->Anyade_ExtGPX("cachenote");
  TCampos a, b;
  cache.Obten_Campos_Props(a);
  otra.Obten_Campos_Props(b);
  EXPECT_NE(a.Busca(logs), -1);
  EXPECT_EQ(b.Busca(logs), -1);
  ASSERT_NE(a.Busca(rating), -1);
  EXPECT_EQ(Sub(a[a.Busca(rating)]), (std::vector<int>{BuscaCampoRegistrado("Wpt:hunt_difficulty"),
                                                        BuscaCampoRegistrado("Wpt:hunt_terrain"),
                                                        BuscaCampoRegistrado("Wpt:hunt_box")}));
  EXPECT_FALSE(a[a.Busca(702)].subcampos);
  // A group of the file is editable on a read-only waypoint too.
  cache.flags |= FLAG_ELEM_SOLO_LECTURA;
  EXPECT_TRUE(cache.Campo_Global_Editable(rating));
}

TEST(TBalizaCampos, MovingToAnotherParentOnlyAmongTheOfferedOnes) {
  struct Raiz : TElementoGPS {
    Raiz() : TElementoGPS(TIPO_OBJ_LISTA_BALIZAS, nullptr) {}
    // This list of children is what makes a file an offered destination: a and b are in it, while
    // fuera is not and has no parent either.
    int ObtenHijos_Adv(VectorP<TElementoGPS>& lista, TObtenHijosParams*) override {
      for (TElementoGPS* h : hijos) lista.Anyade(*h);
      return lista.Numero();
    }
    std::vector<TElementoGPS*> hijos;
  } raiz;
  TBalizasBase a(TIPO_OBJ_BALIZAS, &raiz), b(TIPO_OBJ_BALIZAS, &raiz), fuera(TIPO_OBJ_BALIZAS, nullptr);
  a.nombre = "/tmp/a.wpt";
  raiz.hijos = {&a, &b};
  TBaliza* w = new TBaliza(&a);
  a.Anyade(*w);
  EXPECT_STREQ(Lee(*w, 2711).texto.c_str(), "a.wpt");

  // The destination travels as an address inside a double, which holds whole numbers exactly up to
  // 2^53. It has to be matched against the offered files before use: following 12345 as a pointer,
  // or converting -3 or 1e300 to one, would be undefined.
  for (double n : {(double)(uintptr_t)&fuera, 12345.0, -3.0, 1e300})
    EXPECT_FALSE(Escribe(*w, 2711, n)) << n;
  EXPECT_EQ(w->Padre(), &a);
  // A move must update three things together: the waypoint's parent, the list it leaves and the
  // list it enters.
  EXPECT_TRUE(Escribe(*w, 2711, (double)(uintptr_t)&b));
  EXPECT_EQ(w->Padre(), &b);
  EXPECT_EQ(a.Numero(), 0);
  EXPECT_EQ(b.Numero(), 1);
}

TEST(TBalizaCampos, ImageFieldsPreferTheAttachedLogo) {
  TBaliza w;
  TContenedor* c = w.CreateContenedor();
  // A plain text attachment comes first, so taking the first file instead of searching for the
  // logo would fail.
  c->Anyade_Archivo("mapa.txt", "", TipoCont_Texto);
  c->Anyade_Archivo("/fotos/grande.png", "", TipoCont_Logo_Grande);
  EXPECT_STREQ(Lee(w, 314).texto.c_str(), "/fotos/grande.png");
  EXPECT_STREQ(Lee(w, 319).texto.c_str(), "/fotos/grande.png");
  EXPECT_EQ(Lee(w, 314).numero, 0);
  w.simbolo = 801;
  EXPECT_EQ(Lee(w, 314).numero, -1);
  // Without a logo and without a loadable symbol: nothing to show, still answered.
  TBaliza sin;
  sin.SetSubString(TBaliza::TXT_SIMBOLO, "no-such-symbol");
  bool ok = false;
  EXPECT_STREQ(Lee(sin, 319, &ok).texto.c_str(), "");
  EXPECT_TRUE(ok);
}

TEST(TBalizaCampos, GeocacheFieldsGoToTheVisitStoreAndLeaveTheWaypoint) {
  varno_test::TempDir dir;
  DString antes = Config.directorios.Balizas.texto;
  Config.directorios.Balizas.texto = dir.path().c_str();
  Config.directorios.Balizas.Init(true);
  // The visit store in memory is dropped after the folder changes, so that it is built again from
  // the temporary one.
  geocache_visits.DeleteGlobals();
  TBaliza w;
  w.SetSubString(TBaliza::TXT_NOMBRE, "GC1X");
  EXPECT_TRUE(Escribe(w, CAMPO_GEOCACHE_NOTAS, 0, "bajo la piedra"));
  EXPECT_FALSE(w.Modificado());
  // Dropping the store between write and read means that the note has to come back from disk. The
  // waypoint itself is not marked as modified, since the note is not part of it.
  geocache_visits.DeleteGlobals();
  EXPECT_STREQ(Lee(w, CAMPO_GEOCACHE_NOTAS).texto.c_str(), "bajo la piedra");
  geocache_visits.DeleteGlobals();
  // The configuration is global, so the old folder is put back. The checks above are EXPECTs,
  // which do not leave the test, so this point is reached even when one fails.
  Config.directorios.Balizas.texto = antes;
  Config.directorios.Balizas.Init(true);
}

TEST(TBalizaCampos, PositionAndAttachmentFieldsHandOutTheirEditors) {
  TBaliza w;
  EXPECT_TRUE(TContenedorManager::Verifica_Objeto(w.Retorna_Val_Campo_Elemento(717)));
  TElementoGPS* g = w.Retorna_Val_Campo_Elemento(705);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Padre(), &w);
  EXPECT_TRUE(g->Campo_Global_Editable(2508));
  w.flags |= FLAG_ELEM_SOLO_LECTURA;
  // The editor is asked for again after the flag is set, and must follow the waypoint's present
  // state: field 2508 was editable a moment ago and now is not.
  EXPECT_FALSE(w.Retorna_Val_Campo_Elemento(705)->Campo_Global_Editable(2508));
  // The editor has the local waypoint as its parent, so its manager is deleted before the waypoint
  // goes out of scope.
  TCoordsManager::DeleteInstance();
}

TEST(TBalizaCampos, TheOrderBySubmenuOffersTheSortKeysOfTheWaypointsExtensions) {
  RegistroNuevo r;
  SinLayouts s;
  DString error, avisos;
  ASSERT_TRUE(CamposXML.Lee_Fichero(TStringNomFitx((varno_test::DataDir() + "/properties.cxml").c_str()),
                                    error, avisos))
      << error.c_str();
  // The parameters of the submenu's items, in order.
  auto Orden = [](TBalizas& f) {
    TVectorComandas menu;
    f.SetMenuPopup(menu, (EFlagsContextMenuElemGPS)0x08, 0);
    std::vector<std::string> p;
    // The order-by submenu is taken from the last entry of the menu. With an empty menu or no
    // submenu the result is an empty list, which fails the comparison instead of crashing.
    const TVectorComandas* sub = menu.Numero() ? menu[menu.Numero() - 1].submenu : nullptr;
    for (int i = 0; sub && i < sub->Numero(); i++) p.push_back((*sub)[i].parametro.c_str());
    return p;
  };
  TBalizas f(nullptr);
  TBaliza* llana = new TBaliza(&f);
  f.Anyade(*llana);
  EXPECT_EQ(Orden(f), (std::vector<std::string>{"701", "702", "704", "713"}));
  // The first waypoint with treasure-hunt extensions brings that layout's sort keys.
  TBaliza* caza = new TBaliza(&f);
  caza->CreateContenedor()->Anyade_ExtGPX("cache");
  f.Anyade(*caza);
  const std::vector<std::string> con = Orden(f);
  for (const char* id : {"Wpt:hunt_code", "Wpt:hunt_difficulty", "Wpt:hunt_terrain"}) {
    const int campo = BuscaCampoRegistrado(id);
    ASSERT_GE(campo, 0) << id;
    EXPECT_NE(std::find(con.begin(), con.end(), std::to_string(campo)), con.end()) << id;
  }
  // The general keys keep their place at the front, and those of the extensions are added behind
  // them.
  EXPECT_EQ(std::vector<std::string>(con.begin(), con.begin() + 4),
            (std::vector<std::string>{"701", "702", "704", "713"}));
}
