/*
 * Fills a list of map scales in a fixed order: the "none" entry with value 0, the value in use,
 * the view's own scale and the standard ones from 1:5000000 down to 1:1000. One helper turns the
 * number after "1:" into text, so a value of 2.5 m/pix passes 25000.
 */
#include "MotorVarno/superposiciones/escalas_norm.h"

#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/vista/IDC_coord.h"

namespace {

// The text of the scale n / 10000 metres per pixel; c is the view's metres per pixel (or
// not above 0.00001 when unknown).
void Str_Escala(int n, DString& texto, double c, bool inverso, bool es_actual) {
  texto = "";
  const float v = (float)n / 10000.0f;
  texto.SetPrecision_Floats(v > 4 ? 0 : (v > 1 ? 1 : 2));
  texto << v << " m/pix   ";
  if (es_actual) {
    texto << Texto_Idioma("DirizAVE", 185);
    return;
  }
  texto << "1:" << n;
  if (c > 0.00001) {
    // Compares the view with this entry; inverso swaps the two words, and an unknown view scale
    // adds neither.
    bool b = c > v;
    if (inverso) b = !b;
    texto << " (" << Texto_Idioma("DirizAVE", b ? 145 : 144) << ")";
  }
}

void Anyade(VectorP<TValCampo>& lista, double numero, const DString& texto) {
  lista.Anyade(*new TValCampo(numero, texto.c_str()));
}

}  // namespace

void Crea_Lista_Escalas_Norm(IDCcoord* dc, VectorP<TValCampo>& lista, int& sel, double valor, bool inverso) {
  double c = -1;
  if (dc) {
    const double e = dc->Escala();
    // Escala is inverted to get metres per pixel; a zero passes through undivided and later adds
    // no view entry.
    c = e > 0.000001 ? 1 / e : e;
  }
  lista.Vacia(lista.Borrar());
  DString texto = Texto_Idioma("DirizAVE", 143);
  Anyade(lista, 0, texto);
  sel = 0;
  if (valor > 0.00000001) {
    Str_Escala((int)(10000 * valor), texto, c, inverso, false);
    Anyade(lista, valor, texto);
    sel = 1;
  }
  if (c > 0.0000001) {
    Str_Escala((int)(10000 * c), texto, c, inverso, true);
    Anyade(lista, c, texto);
  }
  for (int k = 1000000; k > 999; k /= 10) {
    // The last round, k = 1000, gives 0.5, 0.2 and 0.1 m/pix.
    for (int m : {5 * k, 2 * k, k}) {
      Str_Escala(m, texto, c, inverso, false);
      Anyade(lista, (float)m / 10000.0f, texto);
    }
  }
}

void Enlaza_Escalas_Norm_Campos() { Enlaza_Lista_Escalas_Campo(Crea_Lista_Escalas_Norm); }
