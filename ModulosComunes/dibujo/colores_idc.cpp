// Colour arithmetic, names and text forms, and the default-colour cycle.
#include "ModulosComunes/dibujo/colores_idc.h"

#include <wx/colour.h>

#include <cstdlib>

#include "ModulosComunes/contenedores/vectores_dg.h"
#include "ModulosComunes/texto/DGstring.h"

namespace {
inline int Min255(int v) { return v > 255 ? 255 : v; }

// Each component must already lie in 0-255: nothing is masked here, so a larger one would spill
// into the next byte.
inline uint32_t Componentes(int r, int g, int b) {
  return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16;
}

// Every word of 0x10000000 or more whose top byte, bit 31 aside, is at most 50.
inline bool EsColorSistema(uint32_t c) { return c >= 0x10000000u && ((c >> 24) & 0x7F) <= 50; }
}  // namespace

TColorIG::operator wxColour() const { return wxColour(Rojo(), Verde(), Azul()); }

// The top byte becomes 0, so the toolkit colour's own alpha is lost.
void TColorIG::Set(const wxColour& c) { color = Componentes(c.Red(), c.Green(), c.Blue()); }

// Green and the top byte stay in place: 0x80123456 becomes 0x80563412.
void TColorIG::Invierte_Rojo_Azul() {
  color = (color & 0xFF00FF00u) | (color & 0xFF) << 16 | ((color >> 16) & 0xFF);
}

void TColorIG::MultiplicaPor(float factor) {
  int r = Min255((int)(Rojo() * factor));
  int g = Min255((int)(Verde() * factor));
  int b = Min255((int)(Azul() * factor));
  color = (color & 0xFF000000u) | Componentes(r, g, b);
}

void TColorIG::SumaPor(int cantidad) {
  color = (color & 0xFF000000u) |
          Componentes(Min255(Rojo() + cantidad), Min255(Verde() + cantidad), Min255(Azul() + cantidad));
}

// Each term is truncated on its own, so white gives 76 + 150 + 28 = 254, not 255.
int TColorIG::MediaGris() const {
  return (int)(Rojo() * 0.3) + (int)(Verde() * 0.59) + (int)(Azul() * 0.11);
}

// The weights add up to 32, so the shift by 5 divides by their sum and white gives exactly 255.
int TColorIG::MediaGrisQuick() const { return (11 * Rojo() + 16 * Verde() + 5 * Azul()) >> 5; }

void TColorIG::Negative() { color ^= 0xFFFFFFu; }

// The whole word is compared, so black or white with a nonzero top byte gets the ordinary
// negative.
void TColorIG::Negative2() {
  if (color == 0 || color == 0xFFFFFFu)
    color = TColoresIG::Gray;
  else
    Negative();
}

// Pure red weighs 76 and gets White; pure green weighs 150 and gets Black.
TColorIG TColorIG::OppositeBW() const {
  int gris = (int)(Rojo() * 0.3) + (int)(Azul() * 0.11) + (int)(Verde() * 0.59);
  return gris < 128 ? TColoresIG::White : TColoresIG::Black;
}

// The shift divides by 256, which would darken even an opaque colour, hence the early return for
// 255. With alpha 128 a component of 200 becomes 100.
void TColorIG::Set_Premultiplied() {
  uint32_t a = color >> 24;
  if (a == 255) return;
  color = (color & 0xFF000000u) | Componentes(Rojo() * a >> 8, Verde() * a >> 8, Azul() * a >> 8);
}

// Only approximately undoes Set_Premultiplied, because both truncate: 200 at alpha 128 was stored
// as 100 and comes back as 199. With alpha 0 the word stays as it is, which also avoids a division
// by zero.
void TColorIG::Cancel_Premultiplied() {
  uint32_t a = color >> 24;
  if (a) MultiplicaPor(255.0f / (float)a);
}

// Components fall in 0-254, so the result is never pure white, and the top byte is 0.
void TColorIG::SetRandom() { color = Componentes(rand() % 255, rand() % 255, rand() % 255); }

// Index 5 is stored as 0x85000000, which DescodificaColorSistema later turns into 0xFFFFFF.
void TColorIG::LeeColorSistemaWin(int indice) {
  color = 0x80000000u | ((uint32_t)indice & 0x7F) << 24;
}

// The reference is overwritten by a plain colour, so the index cannot be recovered afterwards. The
// top byte must not hold an opacity here: 0x80 would count as index 0 and give LtRed.
void TColorIG::DescodificaColorSistema() {
  if (!EsColorSistema(color)) return;
  switch ((color >> 24) & 0x7F) {
    case 4: color = 0xF0F0F0; break;
    case 5: color = 0xFFFFFF; break;
    case 7:
    case 8: color = 0x000000; break;
    // Words are 0x00BBGGRR, so this is a light blue: red 0x33, green 0x99, blue 0xFF.
    case 13: color = 0xFF9933; break;
    case 14: color = 0xFFFFFF; break;
    case 15: color = 0xF0F0F0; break;
    default: color = TColoresIG::LtRed; break;  // a system colour without a value of its own
  }
}

// The text is left unchanged for a plain colour and for an index not listed here, so the caller
// should set it beforehand.
void TColorIG::GetColorName(DString& nombre) const {
  if (!EsColorSistema(color)) return;
  const char* n = nullptr;
  switch ((color >> 24) & 0x7F) {
    case 4: n = "COLOR_MENU"; break;
    case 5: n = "COLOR_WINDOW"; break;
    case 7: n = "COLOR_MENUTEXT"; break;
    case 8: n = "COLOR_WINDOWTEXT"; break;
    case 13: n = "COLOR_HIGHLIGHT"; break;
    case 14: n = "COLOR_HIGHLIGHTTEXT"; break;
    case 15: n = "COLOR_BTNFACE"; break;
  }
  if (n) nombre = n;
}

bool TColorIG::Lee_StrNom(const char* nombre) {
  if (!nombre) return false;
  static const struct {
    const char* nombre;
    uint32_t color;
  } nombres[] = {
      {"cyan", 0xFFFF00},       {"Black", 0x000000},      {"Dark Red", 0x000077},
      {"Dark Green", 0x007700}, {"Dark Yellow", 0x007777}, {"Dark Blue", 0x770000},
      {"Dark Magenta", 0x770077}, {"Dark Cyan", 0x777700}, {"Light Gray", 0x999999},
      {"Dark Gray", 0x777777},  {"Red", 0x0000FF},        {"Green", 0x00FF00},
      {"Yellow", 0x00FFFF},     {"Blue", 0xFF0000},       {"Magenta", 0xFF00FF},
      {"White", 0xFFFFFF},
  };
  for (const auto& n : nombres)
    if (Dstrcmpi(nombre, n.nombre) == 0) {
      color = n.color;
      return true;
    }
  return false;
}

// "#FF8000" gives red 255, green 128, blue 0, the word 0x000080FF. With eight digits the first
// pair is the alpha; otherwise *alpha is not written, so the caller must preset it.
void TColorIG::DecodeFromString(const char* texto, int* alpha) {
  if (!texto) {
    color = TColoresIG::Gray;
    return;
  }
  DString t(texto);
  // The hash becomes a blank that the trimming removes, so n counts the digits alone.
  t.Sustituye('#', ' ');
  t.Saca_Espacios_AntesDespues();
  int n = t.strlen();
  // A missing pair reads as 0.
  auto par = [&](int i) { return i < n ? t.SubString(i, i + 2).ahextoi() & 0xFF : 0; };
  int base = 0;
  if (n == 8) {
    if (alpha) *alpha = par(0);
    base = 2;
  }
  color = Componentes(par(base), par(base + 2), par(base + 4));
}

// Pure red gives 0xF800 in 5-6-5 and 0x7C00 in 5-5-5.
uint16_t TColorIG::Col16bits(int formato) const {
  if (formato == 565) return (uint16_t)((Rojo() >> 3) << 11 | (Verde() >> 2) << 5 | Azul() >> 3);
  return (uint16_t)((Rojo() >> 3) << 10 | (Verde() >> 3) << 5 | Azul() >> 3);
}

bool Compara_Colores(TColorIG a, TColorIG b, uint8_t tolerancia) {
  if (tolerancia == 0) return a.color == b.color;
  return std::abs(a.Rojo() - b.Rojo()) <= tolerancia && std::abs(a.Verde() - b.Verde()) <= tolerancia &&
         std::abs(a.Azul() - b.Azul()) <= tolerancia;
}

// Fields are scaled in place, and each mask drops the fraction bits that slide into the field
// below: a red of 31 with a = 128 becomes 15.
void TColorIG16::MultiplicaPor8(int a) {
  if (a == 255 || valor == 0) return;
  uint32_t v = valor;
  valor = (uint16_t)(((v & 0x001F) * a >> 8 & 0x001F) | ((v & 0x07E0) * a >> 8 & 0x07E0) |
                     ((v & 0xF800) * a >> 8 & 0xF800));
}

// Each field must have been premultiplied by the same a. A red of 15 with a = 128 returns to 30,
// but 20 would give 40, which the mask wraps to 8 instead of capping.
void TColorIG16::DividePor8(int a) {
  if (a <= 0) return;
  uint32_t r = (uint32_t)(valor >> 11) * 256 / a, g = (uint32_t)((valor >> 5) & 0x3F) * 256 / a,
           b = (uint32_t)(valor & 0x1F) * 256 / a;
  valor = (uint16_t)((r & 0x1F) << 11 | (g & 0x3F) << 5 | (b & 0x1F));
}

void TColoresIG::Lee_Predeterminados(const char* texto) {
  Vector<DString> palabras(16, 16);
  DString(texto ? texto : "").Separa_En_Palabras(",", palabras);
  int n = palabras.Numero() < 16 ? palabras.Numero() : 16;
  num_colores_predeterminados = n;
  for (int i = 0; i < n; i++) predeterminados[i] = TColorIG((uint32_t)palabras[i].ahextoi());
}

// Writes the form that Lee_Predeterminados reads back, such as "0000FF,00FF00" for red and green.
void TColoresIG::Guarda_Prederminados(DString& texto) {
  texto = "";
  DString palabra;
  for (int i = 0; i < num_colores_predeterminados; i++) {
    palabra.Dsprintf(i ? ",%06X" : "%06X", (unsigned)predeterminados[i].color);
    texto << palabra.c_str();
  }
}

TColorIG TColoresIG::Siguiente_Color_Predeterminado() {
  if (num_colores_predeterminados <= 0) {
    TColorIG c;
    c.SetRandom();
    return c;
  }
  // Loading a list does not reset the position, so it may lie beyond the end of a shorter one.
  if (num_predeterminado_select >= num_colores_predeterminados || num_predeterminado_select < 0)
    num_predeterminado_select = 0;
  TColorIG c = predeterminados[num_predeterminado_select++];
  if (num_predeterminado_select >= num_colores_predeterminados) num_predeterminado_select = 0;
  return c;
}

// Skips one white at most: when the next colour is white too, as in a list of White alone, white
// is returned. A skipped white still uses up its turn in the cycle.
TColorIG TColoresIG::Siguiente_Color_Predeterminado_NoW() {
  TColorIG c = Siguiente_Color_Predeterminado();
  if (c == White) c = Siguiente_Color_Predeterminado();
  return c;
}

// The 32-bit sums have room for 8,421,504 samples at the full 255.
void TMediaColores::Anyade(TColorIG c) {
  n++;
  suma_r += c.Rojo();
  suma_g += c.Verde();
  suma_b += c.Azul();
}

TColorIG TMediaColores::Media() const {
  if (!n) return TColorIG();
  return Componentes(suma_r / n, suma_g / n, suma_b / n);
}

// Squared differences reach 65,025 per channel, so the sums have room for 33,025 pairs at the
// largest difference.
void TMediaColores::AnyadeVarianza(TColorIG a, TColorIG b) {
  n_varianza++;
  int dr = a.Rojo() - b.Rojo(), dg = a.Verde() - b.Verde(), db = a.Azul() - b.Azul();
  var_r += dr * dr;
  var_g += dg * dg;
  var_b += db * db;
}

// Mean squared difference averaged over the three channels, with no square root: one pair
// differing by 10, 20 and 30 gives (100 + 400 + 900) / 3 = 466.
int TMediaColores::Varianza() const {
  if (!n_varianza) return 0;
  return (var_r / n_varianza + var_g / n_varianza + var_b / n_varianza) / 3;
}
