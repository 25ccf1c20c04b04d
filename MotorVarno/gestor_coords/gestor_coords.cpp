/*
 * Keeps one position in linked forms and carries each change between them. Reading runs from the
 * edited point to coord, converted to the working datum, then through Calc_puntproy to the
 * projected punto_proy, and from there to the field's text. Editing a projected value runs the
 * other way: Lee_puntproy turns punto_proy into coord and Escribe_Punto stores coord in the point.
 * SetCoords has to supply a point first, since the manager holds just a pointer to it, and a later
 * request points the same instance at another position.
 */
#include "MotorVarno/gestor_coords/gestor_coords.h"

#include <cctype>
#include <cmath>
#include <cstring>

#include "ModulosComunes/dibujo/colores_idc.h"
#include "ModulosComunes/dibujo/idc.h"
#include "ModulosComunes/dibujo/objetos_idc.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/coordenadas/rect_coord.h"
#include "MotorVarno/proyecciones/lista_proyecciones.h"

namespace {

TCoordsManager* instancia = nullptr;

enum : int {
  CAMPO_ESTE = 2502,
  CAMPO_NORTE = 2503,
  CAMPO_PROYECCION = 2504,
  CAMPO_DATUM = 2505,
  CAMPO_ZONA = 2506,
  CAMPO_HEMISFERIO = 2507,
  CAMPO_LATITUD = 2508,
  CAMPO_LONGITUD = 2509,
  CAMPO_ALTURA = 2514,
  CAMPO_MODO_GRADOS = 2515,
  CAMPO_TEXTO_COORDS = 2516,
};

// Right-aligned text and the renderer's flags for it.
const int texto_derecha = 2;
const int texto_centro_vertical = 4;
const int ancho_max_coordenadas = 130;

// Null while the projection list does not exist, so callers test the result before using it.
TProyeccionVirtual* Proyeccion_Registro(int tipo) {
  return ListaProyecciones ? ListaProyecciones->Proyeccion_Tipo(tipo) : nullptr;
}

// A zone typed with one digit ("9", "9S") reads as two ("09"): the zone parser takes its
// number from the first two characters.
DString Normaliza_Zona(const DString& texto) {
  // "9S" becomes "09S" and "9" becomes "09", while "31T" and an empty text come back unchanged.
  DString t(texto.c_str());
  if (t.strlen() >= 1 && std::isdigit((unsigned char)t[0]) && (t.strlen() == 1 || !std::isdigit((unsigned char)t[1]))) {
    DString z("0");
    z << t.c_str();
    return z;
  }
  return t;
}

// The zone of a zone text; a text without a band letter keeps the hemisphere given.
bool Zona_De_Texto(const DString& texto, bool norte, TZona& z) {
  if (texto.strlen() < 2) return false;
  // z is overwritten before its number is checked, so callers use it only when the answer is true.
  z = texto.c_str();
  if (z.numero < 1 || z.numero > 60) return false;
  // "31" takes N or S from norte; "31T" skips this line and keeps its own letter.
  if (texto.strlen() == 2) z.Set_Letra_NS(norte ? 'N' : 'S');
  return true;
}

}  // namespace

TCoordsManager::TCoordsManager() : TElementoGPS(TIPO_OBJ_GESTOR_COORDENADAS, nullptr) {
  punto_proy.x = punto_proy.y = punto_proy.z = 0;
  fuente.Create("Tahoma", 18, 1, true, 1.0f, false);
}

TCoordsManager::~TCoordsManager() {
  // Clears the shared pointer whoever deletes the object, so the next request makes a new instance
  // instead of returning a freed one.
  if (instancia == this) instancia = nullptr;
}

TCoordsManager* TCoordsManager::GetGlobalCoordsManager(TPuntoCoord& point, TElementoGPS* owner, bool editable,
                                                       bool with_altitude) {
  if (!instancia) instancia = new TCoordsManager;
  instancia->SetCoords(point, editable, with_altitude);
  instancia->Set_Padre(owner);
  return instancia;
}

void TCoordsManager::DeleteInstance() {
  delete instancia;
  instancia = nullptr;
}

// Only addresses are compared and e is not dereferenced, so a pointer to an element already
// deleted can be asked about.
bool TCoordsManager::Verifica_Objeto(TElementoGPS* e) { return e && e == instancia; }

// ---------------------------------------------------------------------------------------------
// The point and its projection

void TCoordsManager::SetCoords(TPuntoCoord& point, bool e, bool with_altitude) {
  // The same address means the same editing session: projection, datum, degree mode and typed
  // texts chosen so far survive repeated requests. Another point starts again from the
  // configuration.
  if (&point != punto) {
    punto_proy.x = punto_proy.y = punto_proy.z = 0;
    punto = &point;
    sistema = Config.coordenadas.Coordenadas_Sistema.Get();
    datum_elegido = datum = Config.coordenadas.DatumDisplay.Get();
    modo_grados = Config.coordenadas.Modo_Grados_Min_Seg.Get();
    nombre = Texto_Idioma("DirizAVE", 21);
    texto_x = "";
    texto_y = "";
    // Needs punto and sistema already set, because the zone is worked out from both.
    RecalculaZona();
    Actu_Datum_Por_Proy();
  }
  // The rights follow every request: a point made read-only since it was last asked for
  // must not stay editable through the editor.
  editable = e;
  con_altura = with_altitude;
  // Runs for an unchanged address too, so values altered in the point since the last request reach
  // coord.
  Calcula_CoordD();
}

void TCoordsManager::RecalculaZona() {
  proyeccion.Set_Proyeccion(sistema);
  // A filled point decides its own best zone. An empty one takes the number of the zone text, if
  // there is one, and otherwise the projection keeps the zone it has. The hemisphere then follows
  // whichever zone resulted.
  if (punto && punto->Rellenado()) {
    proyeccion.SetZonaOptima(*punto);
  } else if (punto_proy.zona.strlen() > 0) {
    TZona z = proyeccion.Get_Zona_UTM();
    z.numero = (int8_t)punto_proy.zona.atoi();
    proyeccion.Set_Zona_UTM(z);
  }
  norte = !proyeccion.Get_Zona_UTM().Es_Sur();
}

void TCoordsManager::Actu_Datum_Por_Proy() {
  TProyeccionVirtual* p = Proyeccion_Registro(sistema);
  // A projection's preferred datum overrides the user's choice without erasing it. With datum 5
  // chosen, a projection preferring 12 works in 12, and moving on to one with a negative
  // preference brings 5 back.
  datum = p && p->datum_preferido >= 0 ? p->datum_preferido : datum_elegido;
  Calcula_CoordD();
}

void TCoordsManager::Calcula_CoordD() {
  if (!punto) return;
  // coord is rebuilt whole from the point, so an edit held only in coord is lost here unless
  // Escribe_Punto ran first.
  coord = *punto;
  coord.Convierte_Datum(-1, datum);
}

void TCoordsManager::AntiCalcula_CoordD() {
  if (!punto) return;
  *punto = coord;
  // Reverses Calcula_CoordD. The assignment before it replaces the entire point, altitude and
  // dato_aux included, so coord must be complete by now.
  punto->Convierte_Datum(datum, -1);
}

void TCoordsManager::Escribe_Punto() { AntiCalcula_CoordD(); }

void TCoordsManager::Calc_puntproy() {
  // punto_valido tells only that coord holds a position, not that the projection below succeeded;
  // norte changes only on success.
  punto_valido = coord.Rellenado();
  if (!punto_valido) return;
  if (proyeccion.Coords_a_ProyZona(coord, punto_proy, datum)) norte = punto_proy.norte;
}

bool TCoordsManager::Lee_puntproy() {
  // UTM has no zone 0: a point typed before any zone is known is not placed anywhere yet.
  if (proyeccion.proy && proyeccion.proy->Usa_NS_Zona()) {
    // A typed zone takes precedence over the one the projection holds.
    const int n = punto_proy.zona.strlen() > 0 ? punto_proy.zona.atoi() : proyeccion.Get_Zona_UTM().numero;
    if (n < 1 || n > 60) return false;
  }
  // The conversion works on a copy, so a failure leaves both coord and the edited point as they
  // were.
  TPuntoCoord c = coord;
  if (!proyeccion.ProyZona_a_Coords(punto_proy, c, datum)) return false;
  // An existing position keeps its altitude, whatever the conversion put in c; the converted one
  // counts only when coord was still empty.
  c.altura = coord.Rellenado() ? coord.altura : c.altura;
  c.dato_aux = coord.dato_aux;
  coord = c;
  Escribe_Punto();
  return true;
}

DString TCoordsManager::StrNorteSur(int n) {
  DString t;
  if (n) {
    t << "N (" << Texto_Idioma("DirizAVE", 130).c_str() << ")";
  } else {
    t << "S (" << Texto_Idioma("DirizAVE", 131).c_str() << ")";
  }
  return t;
}

DString TCoordsManager::StrTipoGrados(int n) {
  DString t("");
  const DString grados = Texto_Idioma("DirizAVE", 97);
  switch (n) {
    case 0: t = "dd.dddddd"; break;
    case 1: t << "dd" << grados.c_str() << " mm.mmm'"; break;
    case 2: t << "dd" << grados.c_str() << " mm'ss.s"; break;
    case 3: t = "gr, France Decimal Degrees"; break;
    default: break;
  }
  return t;
}

// ---------------------------------------------------------------------------------------------
// Fields

bool TCoordsManager::Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) {
  // While coord holds no position, the text the user typed is shown in place of a formatted
  // number, so input that could not be placed yet stays visible.
  auto texto_plano = [&](double valor, const DString& sin_punto) {
    v.numero = valor;
    if (!punto_valido) {
      v.texto = sin_punto;
      return;
    }
    // With no decimals, halves are rounded up by hand: 431022.5 gives 431023, where printf usually
    // rounds an exact half to the even 431022.
    const int decimales = Config.coordenadas.Precision_Display.Get();
    if (decimales > 0)
      v.texto.Dsprintf("%.*f", decimales, valor);
    else
      v.texto.Dsprintf("%.0f", std::floor(valor + 0.5));
  };
  switch (campo) {
    case CAMPO_ESTE:
      Calc_puntproy();
      texto_plano(punto_proy.x, texto_x);
      return true;
    case CAMPO_NORTE:
      // Computed here too: the sheet may ask for the northing alone.
      Calc_puntproy();
      texto_plano(punto_proy.y, texto_y);
      return true;
    case CAMPO_PROYECCION: {
      v.numero = sistema;
      TProyeccionVirtual* pv = Proyeccion_Registro(sistema);
      v.texto = pv ? pv->Nombre_Trad() : DString("");
      return true;
    }
    case CAMPO_DATUM:
      v.numero = datum;
      v.texto = "";
      // Negative datums skip the existence check; an unknown non-negative one leaves the text
      // empty.
      if (datum < 0 || Datums.Existe(datum)) Datums.Obten_Str(v.texto, datum);
      return true;
    case CAMPO_ZONA:
      Calc_puntproy();
      v.numero = 0;
      v.texto = punto_valido ? punto_proy.zona : DString("");
      return true;
    case CAMPO_HEMISFERIO:
      v.numero = norte ? 1 : 0;
      v.texto = StrNorteSur(norte);
      return true;
    case CAMPO_LATITUD:
    case CAMPO_LONGITUD: {
      TPuntoGrados g(coord.Lon(), coord.Lat());
      if (campo == CAMPO_LATITUD) {
        v.numero = g.y;
        // Only the text falls back to zero for an aberrant position; v.numero already holds the
        // real latitude.
        if (!g.Verifica_NoAberrante()) g.y = 0;
        g.A_Str_Y(v.texto, modo_grados);
      } else {
        v.numero = g.x;
        g.A_Str_X(v.texto, modo_grados);
      }
      return true;
    }
    case CAMPO_ALTURA:
      v.numero = punto ? punto->altura : 0;
      Prepara_String_Campo(campo, v, p);
      return true;
    case CAMPO_MODO_GRADOS:
      v.numero = modo_grados;
      v.texto = StrTipoGrados(modo_grados);
      return true;
    case CAMPO_TEXTO_COORDS:
      Calc_puntproy();
      v.numero = 0;
      v.texto = "";
      // texto_x doubles as the typed text of this field, shown when there is no position or it
      // cannot be written as text.
      if (!punto_valido || !proyeccion.Proy_a_Str(punto_proy, v.texto)) v.texto = texto_x;
      return true;
    default:
      return false;
  }
}

// True means the field is known, not that the point moved: the result of Lee_puntproy is not
// passed on. Only a degree text that cannot be read, or an unknown field, gives false.
bool TCoordsManager::Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString& error) {
  switch (campo) {
    case CAMPO_ESTE:
    case CAMPO_NORTE: {
      DString t;
      // Ten significant digits: 4649776.1234 is kept as "4649776.123".
      t.Dsprintf("%.10g", v.numero);
      if (campo == CAMPO_ESTE) {
        punto_proy.x = v.numero;
        texto_x = t;
      } else {
        punto_proy.y = v.numero;
        texto_y = t;
      }
      // Both axes are projected together, the other one with the value punto_proy already held.
      Lee_puntproy();
      return true;
    }
    // Changing projection or datum alters the presentation only: coord is recomputed from the
    // point and nothing is written back to it.
    case CAMPO_PROYECCION:
      sistema = (int)v.numero;
      RecalculaZona();
      Actu_Datum_Por_Proy();
      return true;
    case CAMPO_DATUM:
      datum_elegido = datum = (int)v.numero;
      Calcula_CoordD();
      return true;
    case CAMPO_ZONA: {
      DString t;
      // Text wins over the number. The small addition guards the truncation: 29.999999 becomes
      // 30.000009 and so 30, not 29.
      if (v.texto.strlen() > 0)
        t = v.texto;
      else
        t.Dsprintf("%d", (int)(v.numero + 1e-5));
      punto_proy.zona = Normaliza_Zona(t);
      // The projection takes the new zone first, so easting and northing are read in that
      // zone directly rather than carried through the old one (far from its meridian).
      TZona z;
      if (Zona_De_Texto(punto_proy.zona, punto_proy.norte, z)) proyeccion.Set_Zona_UTM(z);
      Lee_puntproy();
      return true;
    }
    case CAMPO_HEMISFERIO: {
      norte = v.numero != 0;
      // Zona_De_Texto refuses an empty text, so the projection's present zone is filled in first.
      if (punto_proy.zona.strlen() == 0) punto_proy.zona = proyeccion.Get_Zona_UTM().Str();
      TZona z;
      if (Zona_De_Texto(punto_proy.zona, norte, z)) {
        // Set explicitly because Zona_De_Texto applies the hemisphere only to two-character texts;
        // "31T" would otherwise keep its letter.
        z.Set_Letra_NS(norte ? 'N' : 'S');
        proyeccion.Set_Zona_UTM(z);
      }
      // Must be set before Lee_puntproy, which projects from punto_proy.
      punto_proy.norte = norte;
      Lee_puntproy();
      return true;
    }
    case CAMPO_LATITUD:
    case CAMPO_LONGITUD: {
      double valor = v.numero;
      if (v.texto.strlen() > 0) {
        bool es_latitud = campo == CAMPO_LATITUD;
        // A failed reading leaves before coord or the point is touched.
        if (!TPuntoGrados::Lee_Coord(v.texto.c_str(), es_latitud, valor, error)) return false;
      }
      if (campo == CAMPO_LATITUD)
        coord.lat = TPuntoCoord::Codifica(valor);
      else
        coord.lon = TPuntoCoord::Codifica(valor);
      Escribe_Punto();
      return true;
    }
    case CAMPO_ALTURA:
      coord.altura = (float)v.numero;
      Escribe_Punto();
      return true;
    case CAMPO_MODO_GRADOS:
      modo_grados = (int)v.numero;
      // Stored in the configuration as well, so the next point given to SetCoords starts in this
      // mode.
      Config.coordenadas.Modo_Grados_Min_Seg = modo_grados;
      return true;
    case CAMPO_TEXTO_COORDS: {
      DString t(v.texto.c_str());
      // Parsed into a copy, so an unreadable text does not disturb the current projected values.
      TPuntoProyZona pz = punto_proy;
      if (proyeccion.Str_a_Proy(t, pz)) {
        punto_proy = pz;
        texto_x = v.texto;
        Lee_puntproy();
      }
      return true;
    }
    default:
      return false;
  }
}

bool TCoordsManager::Get_Lista_Campo(IDCcoord*, TEnumCampo campo, VectorP<TValCampo>& lista) {
  switch (campo) {
    case CAMPO_PROYECCION:
      if (!ListaProyecciones) return true;
      for (int i = 0; i < ListaProyecciones->Numero(); i++) {
        if (!ListaProyecciones->Existe(i) || !ListaProyecciones->Proyeccion_Con_Sistema_Publico(i)) continue;
        // The item carries the projection's type rather than its index i, because the edit stores
        // that number in sistema, which is later looked up by type.
        lista.Anyade(*new TValCampo(ListaProyecciones->GetEProyeccion(i),
                                    ListaProyecciones->NomProyeccion(i).c_str()));
      }
      return true;
    case CAMPO_DATUM:
      Datums.Get_Lista(lista);
      return true;
    case CAMPO_HEMISFERIO:
      lista.Anyade(*new TValCampo(1, StrNorteSur(1).c_str()));
      lista.Anyade(*new TValCampo(0, StrNorteSur(0).c_str()));
      return true;
    case CAMPO_MODO_GRADOS:
      for (int n = 0; n < 3; n++) lista.Anyade(*new TValCampo(n, StrTipoGrados(n).c_str()));
      return true;
    default:
      return false;
  }
}

void TCoordsManager::Obten_Campos_Props(TCampos& campos) {
  TProyeccionVirtual* p = Proyeccion_Registro(sistema);
  const bool texto = p && p->Usa_Coords_Str();
  // A text projection shows one field in place of easting and northing, and no zone or hemisphere.
  // An unregistered system still gets easting and northing.
  if (sistema == PROY_LATLON) {
    campos.Anyade(CAMPO_LATITUD);
    campos.Anyade(CAMPO_LONGITUD);
  }
  if (texto) {
    campos.Anyade(CAMPO_TEXTO_COORDS);
  } else if (sistema != PROY_LATLON) {
    campos.Anyade(CAMPO_ESTE);
    campos.Anyade(CAMPO_NORTE);
  }
  campos.Anyade(CAMPO_PROYECCION);
  campos.Anyade(CAMPO_DATUM);
  if (sistema == PROY_LATLON) campos.Anyade(CAMPO_MODO_GRADOS);
  if (p && !texto && p->Usa_Str_Zonas()) campos.Anyade(CAMPO_ZONA);
  if (p && !texto && p->Usa_NS_Zona()) campos.Anyade(CAMPO_HEMISFERIO);
  if (con_altura) campos.Anyade(CAMPO_ALTURA);
}

bool TCoordsManager::Incre_Extremos(TRectCoord& r) {
  // The stored point itself: writing the working copy back first would move it by the datum
  // round trip on every query.
  if (!punto) return false;
  r.Incrementa(*punto, 0, false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool TCoordsManager::HayPintaPropiedad(TEnumCampo campo) {
  // These four fields must match the ones PintaPropiedad draws itself.
  switch (campo) {
    case CAMPO_ESTE:
    case CAMPO_NORTE:
    case CAMPO_LATITUD:
    case CAMPO_LONGITUD:
      return true;
    default:
      return TElementoGPS::HayPintaPropiedad(campo);
  }
}

bool TCoordsManager::PintaPropiedad(IDC& dc, const TRectIG& rect, TColorIG& fondo, TColorIG& color,
                                    TEnumCampo campo, TValCampo* v, bool sel) {
  if (campo != CAMPO_ESTE && campo != CAMPO_NORTE && campo != CAMPO_LATITUD && campo != CAMPO_LONGITUD)
    return TElementoGPS::PintaPropiedad(dc, rect, fondo, color, campo, v, sel);
  TValCampo propio;
  // Without a value from the caller the field is read here into propio, which lives until the
  // drawing ends.
  if (!v) {
    TParamsRetValCampo p;
    if (!Retorna_Val_Campo_Global2(campo, propio, p)) return false;
    v = &propio;
  }
  dc.SetFont(fuente);
  TRectIG r = rect;
  // The left edge stays, so in a wide cell the right-aligned text ends 130 units from it.
  if (r.Width() > ancho_max_coordenadas) r.right = r.left + ancho_max_coordenadas;
  const int formato = texto_derecha | texto_centro_vertical;
  const char* texto = v->texto.c_str();
  if (campo == CAMPO_LATITUD || campo == CAMPO_LONGITUD) {
    dc.SetTextColor(color);
    dc.DrawTextA(texto, -1, r, formato);
    return true;
  }
  // The last digits of the integer part and the decimals stand out in blue.
  const int largo = (int)std::strlen(texto);
  const char* punto_decimal = std::strchr(texto, '.');
  const int enteros = punto_decimal ? (int)(punto_decimal - texto) : largo;
  const int azules = Config.coordenadas.Proyection_Blue_Nums.Get();
  // With "431022.50" and 3 blue digits, enteros is 6 and o is 3: "022.50" is blue and "431" takes
  // the normal colour. With "42", o is 0 and the whole text is blue.
  const int o = enteros - azules > 0 ? enteros - azules : 0;
  const char* parte_azul = texto + (o < largo ? o : largo);
  TRectIG ra = r;
  dc.SetTextColor(TColoresIG::F_LtBlue());
  dc.DrawTextA(parte_azul, -1, ra, formato);
  if (o > 0) {
    const TSizeIG s = dc.GetTextExtent(parte_azul, -1);
    TRectIG ri = r;
    // The blue part is already drawn against the right edge, so the leading digits end just left
    // of its measured width.
    ri.right = r.right - s.cx - 1;
    dc.SetTextColor(color);
    dc.DrawTextA(texto, o, ri, formato);
  }
  return true;
}
