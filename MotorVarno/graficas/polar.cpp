#include "MotorVarno/graficas/polar.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/idioma_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"

double TFormulaParabolica::VelMcCready(double m, double w) const {
  double d = w * w - (B * w - C - m) / A;
  if (d < 0) return 0;
  return std::sqrt(d) - w;
}

double TFormulaCubica::Eval(double x) const {
  if (std::fabs(x) < 0.0001) return -100;
  return A * x * x * x + B / x;
}

TPolar::TPolar() : TElementoGPS(TIPO, nullptr) {}

TPolar::~TPolar() { delete Formula; }

TStringNomFitx TPolar::Carpeta_Polares(bool usuario) {
  TStringNomFitx s(usuario ? TStringNomFitx::Ret_Path_AppData() : TStringNomFitx::Ret_Path_Exe());
  if (s.strlen() && s.c_str()[s.strlen() - 1] != '/') s << "/";
  s << "polars";
  return s;
}

namespace {

// A language text used as a format for one file name; the fallback when the text does not
// take exactly one string.
void Error_Fichero(DString& error, int n, const char* fallback, const TStringNomFitx& f) {
  const char* formato =
      PtrIdiomaDef && PtrIdiomaDef->Gps.Existe(n) ? PtrIdiomaDef->Gps[n].c_str() : nullptr;
  if (!formato || !*formato) formato = fallback;
  error = "";
  error.Dsprintf_Verificado("s", fallback, formato, f.c_str());
}

// The whole text as one number ("-1.5", "2e3"), blanks around it aside; the point is the
// decimal separator whatever the locale.
bool Numero_Polar(const DString& texto, double& x) {
  const char* p = texto.c_str();
  while (*p == ' ' || *p == '\t') p++;
  const char* q = p;
  if (*q == '+' || *q == '-') q++;
  int cifras = 0;
  for (; *q >= '0' && *q <= '9'; q++) cifras++;
  if (*q == '.')
    for (q++; *q >= '0' && *q <= '9'; q++) cifras++;
  if (!cifras) return false;
  if (*q == 'e' || *q == 'E') {
    q++;
    if (*q == '+' || *q == '-') q++;
    if (*q < '0' || *q > '9') return false;
    while (*q >= '0' && *q <= '9') q++;
  }
  while (*q == ' ' || *q == '\t') q++;
  if (*q) return false;
  x = Datof(p, false);
  return std::isfinite(x);
}

}  // namespace

bool TPolar::Lee_Fichero(const TStringNomFitx& fichero) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) return false;
  Puntos.Vacia();
  DString linea;
  f.get_linea(linea);  // the version line, whatever it holds
  for (;;) {
    linea = "";
    f.get_linea(linea);
    if (linea.strlen() == 0) break;
    DString clave, valor;
    if (!linea.Separa_Por_Asignacion(clave, valor) || strcmp(clave.c_str(), "Point") != 0) continue;
    Vector<DString> partes;
    if (valor.Separa_En_Palabras(",", partes) <= 2) continue;
    // A point that does not read would pull the whole fit towards 0 km/h: skipped.
    double vel, descenso, marca;
    if (!Numero_Polar(partes[0], vel) || !Numero_Polar(partes[1], descenso) ||
        !Numero_Polar(partes[2], marca) || vel <= 0)
      continue;
    TPuntPolar p;
    p.VelPolar = vel;
    p.Descenso = descenso;
    p.Marca = marca != 0;
    Puntos.Anyade(p);
  }
  f.CierraEx(true, nullptr);
  return true;
}

bool TPolar::Lee(const TStringNomFitx& fichero, DString& error, TMonitorProc*) {
  nombre = fichero;
  Puntos.Vacia();
  // The name as given, then the user's polars, then the program's (read-only) ones.
  bool leido = Lee_Fichero(fichero);
  for (int usuario = 1; !leido && usuario >= 0; usuario--) {
    if (usuario && TStringNomFitx::Ret_Path_AppData().strlen() == 0) continue;
    TStringNomFitx otro;
    otro.Set_Path_y_Fitx(Carpeta_Polares(usuario != 0).c_str(), fichero.nom_fitx_ext().c_str());
    leido = Lee_Fichero(otro);
  }
  if (!leido) {
    Puntos.Vacia();
    Error_Fichero(error, 50, "File not found: %s", fichero);
    return false;
  }
  Reordena_Puntos();
  Calcula_Grafica();
  flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  return true;
}

bool TPolar::GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*,
                         const char*) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal | mfSinBOM)) {
    Error_Fichero(error, 51, "Cannot write the file %s", fichero);
    return false;
  }
  f.SeparadorSalida = 0;
  f.fprintf("version=%d\r\n", 1);
  for (int i = 0; i < Puntos.Numero(); i++)
    f.fprintf("Point=%.6f,%.6f,%d\r\n", Puntos[i].VelPolar, Puntos[i].Descenso,
              Puntos[i].Marca ? 1 : 0);
  if (!f.CierraEx(true, nullptr)) {
    Error_Fichero(error, 51, "Cannot write the file %s", fichero);
    return false;
  }
  nombre = fichero;
  TeGuarde();
  flags &= (uint8_t)~FLAG_ELEM_GUARDAR_COMO;
  return true;
}

void TPolar::Set_Default_New_Name() {
  TStringNomFitx patron;
  // The program's folder is read-only: new polars go to the user's, made on first need.
  const TStringNomFitx carpeta = Carpeta_Polares(true);
  if (!TFitxUtils::Verifica_Existencia_Carpeta(carpeta.c_str())) TFitxUtils::Crea_Carpeta(carpeta.c_str());
  patron.Set_Path_y_Fitx(carpeta.c_str(), "polar%d.pol");
  SetNewNameAutoNumeric(patron);
}

void TPolar::Reordena_Puntos() {
  int n = Puntos.Numero();
  for (int i = 0; i < n; i++) {
    int menor = i;
    for (int j = i + 1; j < n; j++)
      if (Puntos[j].VelPolar < Puntos[menor].VelPolar) menor = j;
    if (menor != i) std::swap(Puntos[i], Puntos[menor]);
  }
}

void TPolar::Calcula_Grafica() {
  delete Formula;
  Formula = nullptr;
  int n = Puntos.Numero();
  if (n < 3) return;
  // Normal equations of s = A x^2 + B x + C.
  double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, ss = 0, ssx = 0, ssx2 = 0;
  for (int i = 0; i < n; i++) {
    double x = Puntos[i].VelPolar, s = Puntos[i].Descenso, x2 = x * x;
    sx += x;
    sx2 += x2;
    sx3 += x2 * x;
    sx4 += x2 * x2;
    ss += s;
    ssx += s * x;
    ssx2 += s * x2;
  }
  double m[3][4] = {{sx4, sx3, sx2, ssx2}, {sx3, sx2, sx, ssx}, {sx2, sx, (double)n, ss}};
  for (int c = 0; c < 3; c++) {
    int piv = c;
    for (int r = c + 1; r < 3; r++)
      if (std::fabs(m[r][c]) > std::fabs(m[piv][c])) piv = r;
    if (std::fabs(m[piv][c]) < 1e-300) return;
    if (piv != c)
      for (int k = 0; k < 4; k++) std::swap(m[c][k], m[piv][k]);
    for (int r = 0; r < 3; r++) {
      if (r == c) continue;
      double f = m[r][c] / m[c][c];
      for (int k = c; k < 4; k++) m[r][k] -= f * m[c][k];
    }
  }
  double A = m[0][3] / m[0][0], B = m[1][3] / m[1][1], C = m[2][3] / m[2][2];
  // A curve open downwards (or a line) has no minimum sink and no best glide.
  if (!(A > 0)) return;
  TFormulaParabolica parabola(A, B, C);
  VelMinDescenso = -B / (2 * A);
  MinDescenso = parabola.Eval(VelMinDescenso);
  if (C / A < 0) return;
  VelMejorPlaneo = std::sqrt(C / A);
  MejorPlaneo = VelMejorPlaneo / parabola.Eval(VelMejorPlaneo);
  Formula = new TFormulaParabolica(parabola);
}

double TPolar::Vel_McCready(double vario, double rumbo, double viento, double dir_viento, double,
                            double) const {
  if (!Formula) return 0;
  // The wind blows from dir_viento: along the course it is a tailwind when that direction is
  // behind, so w is positive with the wind from behind and a headwind raises the speed.
  double c = std::cos(dir_viento) * std::cos(rumbo) + std::sin(dir_viento) * std::sin(rumbo);
  double w = -viento * c * 3.6;
  return Formula->VelMcCready(-vario, w) / 3.6;
}

namespace {
std::mutex cs_polar_defecto;
TPolar* polar_defecto = nullptr;
}  // namespace

TPolar* GetDefaultPolar(bool crear) {
  std::lock_guard<std::mutex> l(cs_polar_defecto);
  if (polar_defecto || !crear) return polar_defecto;
  TPolar* p = new TPolar();
  DString error;
  TStringNomFitx f(Ajuste_Str("Tracks", "Default_Polar", "sport2_paraglider.POL").c_str());
  if (!p->Lee(f, error, nullptr)) {
    delete p;
    return nullptr;
  }
  polar_defecto = p;
  return p;
}
