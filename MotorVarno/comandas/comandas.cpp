#include "MotorVarno/comandas/comandas.h"
#include "ModulosComunes/config/textos_lengua.h"

#include <cstring>

#include "ModulosComunes/texto/unicode_str.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"

namespace {

const DString* Texto_Seccion(const char* seccion, int n) {
  if (!PtrIdiomaDef) return nullptr;
  TIdiomaSeccion* s = PtrIdiomaDef->Seccion_Nombre(seccion);
  return s ? &(*s)[n] : nullptr;
}

void Pon_Texto(DString& texto, const char* seccion, int n) {
  const DString* t = Texto_Seccion(seccion, n);
  texto = t ? t->c_str() : "";
}

// Texts a dictionary gives for a number it does not hold.
bool Texto_Valido(const DString& t) { return !Es_Texto_Lengua_Ausente(t.c_str()); }

// Commands whose text is put together from pieces.
bool Compuesto(int comanda, DString& texto, const char* parametro) {
  struct TSufijo {
    int comanda;
    const char* seccion;
    int n;
    const char* sufijo;
  };
  static const TSufijo sufijos[] = {
      {239, "MovingMap", 58, " (Total 1)"}, {2515, "MovingMap", 58, " (Total 2)"},
      {2509, "MovingMap", 37, " 2"},        {2525, "MovingMap", 165, " (t)"},
      {2526, "MovingMap", 165, " (p)"},     {335, "Mapas", 92, " 50%"},
      {1650, "Mapas", 206, "-Ex"},          {352, "Windows", 15, ""},
      {2001, "Windows", 15, ""},            {2617, "Windows", 6, ""},
      {3107, "Windows", 4, ""},             {2002, "Windows", 14, ".."},
  };
  for (const TSufijo& s : sufijos) {
    if (s.comanda != comanda) continue;
    Pon_Texto(texto, s.seccion, s.n);
    if (!Texto_Valido(texto)) texto = "";
    if (texto.strlen()) texto << s.sufijo;
    return true;
  }
  if (comanda == Command_Mapas_Usar_Waypoint) {
    Pon_Texto(texto, "Menu", 5);
    if (!Texto_Valido(texto)) texto = "";
    if (texto.strlen() && texto.c_str()[0] >= 'a' && texto.c_str()[0] <= 'z') texto.Get_str()[0] -= 'a' - 'A';
    return true;
  }
  if (comanda == Command_Graficas_EjeX_Tiempo || comanda == Command_Graficas_EjeX_Distancia) {
    DString a, b;
    Pon_Texto(a, "Vuelos", 78);
    Pon_Texto(b, "Vuelos", comanda == Command_Graficas_EjeX_Tiempo ? 80 : 79);
    texto = "";
    if (Texto_Valido(a) || Texto_Valido(b)) texto << a.c_str() << ": " << b.c_str();
    return true;
  }
  if (comanda == Command_Options_Edit_Commands) {
    texto = "";
    if (parametro) Nom_Tipo_Comanda(DString(parametro).atoi(), texto);
    return true;
  }
  return false;
}

}  // namespace

void Nom_Tipo_Comanda(int tipo, DString& texto) {
  static const int opciones[] = {81, 82, 83, 117, -1, 86, 87};
  static const char* const literales[] = {"VarnoPocket Menu",     "VarnoPocket Butons 1", "VarnoPocket Butons 2",
                                          "VarnoPocket Butons 3", "VarnoPocket Icon Menu", "VarnoPocket Keys",
                                          "Map Popup Menu",       "Track Popup Menu",      "Wpt Popup Menu"};
  static const char* const quelby[] = {"Edit Buttons", "Quelby Menu", "Quelby Buttons", "Quelby Keys"};
  if (tipo >= 0 && tipo <= 6 && opciones[tipo] >= 0) {
    Pon_Texto(texto, "Opciones", opciones[tipo]);
  } else if (tipo >= 7 && tipo <= 15) {
    texto = literales[tipo - 7];
  } else if (tipo == 16) {
    Pon_Texto(texto, "Opciones", 118);
  } else if (tipo >= 17 && tipo <= 20) {
    texto = quelby[tipo - 17];
  }
}

void NomComanda(int comanda, DString& texto, const char* parametro) {
  texto = "";
  const TFilaComanda* fila = Fila_Comanda(comanda);
  if (!Compuesto(comanda, texto, parametro) && fila && fila->seccion) {
    Pon_Texto(texto, fila->seccion, fila->texto);
    if (!Texto_Valido(texto)) texto = "";
  }
  if (!texto.strlen() && fila && fila->literal) {
    // The fixed texts are written in UTF-8: converted, not just retagged, so that the
    // accented ones read right under a language of another code page.
    texto = fila->literal;
    texto.SetCodepage(65001);
    texto.ChangeCodepage(DUString::default_codepage);
  }
  if (!texto.strlen()) texto = "_!!!!";
  if (!std::strstr(texto.c_str(), "&&")) texto.Elimina_Caracter_Todos('&');
  texto.SetCodepage(DUString::default_codepage);
}

// ------------------------------------------------------------------------------------ send to

namespace {
TAnyadeSendTo anyade_send_to = nullptr;
}

void Enlaza_Popup_SendTo(TAnyadeSendTo f) { anyade_send_to = f; }

void Anyade_Popup_SendTo(TVectorComandas& menu, TElementoGPS* e, int tipo) {
  if (anyade_send_to) anyade_send_to(menu, e, tipo);
}
