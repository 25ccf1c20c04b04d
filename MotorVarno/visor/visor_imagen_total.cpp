// The total image: the loaded maps over an area merged into one new calibrated picture that
// replaces them (command 317, scripts and pages through a parameter text), and its writer.
// Picture and calibration are written under temporary names and put over the targets only
// when everything succeeded, so a cancel or a failure leaves older files as they were.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ModulosComunes/dibujo/TDibIGformat.h"
#include "MotorVarno/comandas/comandas_nombres.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/ajustes_files.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/documento/Nom_Archivos.h"
#include "MotorVarno/documento/datos_varnoxis.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/charts.h"
#include "MotorVarno/mapas/mapas_dll.h"
#include "MotorVarno/programa/procesos_lentos.h"
#include "MotorVarno/tracks/volgps.h"
#include "MotorVarno/visor/visor_despacho_comandas.h"
#include "MotorVarno/visor/visor_varnoxis.h"
#include "MotorVarno/vista/idc_gps.h"
#include "gpc/gpc_polygon.h"

namespace {

DString Titulo_Total() { return Texto_Idioma("DirizAVE", 1, "Varnoxis"); }

// The tiles the writer draws one at a time.
const int kTile = 512;
// More pixels than this are refused rather than attempted.
const int64_t kMaxPixeles = (int64_t)1 << 26;

// The new map's useful zone in its own pixels: even-odd over every contour.
struct TZonaPixeles {
  // Each contour is closed implicitly, its last point joining its first. No contour at all means
  // no restriction, and the writer then keeps every pixel it draws.
  std::vector<std::vector<vector2D>> contornos;
  bool Vacia() const { return contornos.empty(); }
  // Counts the edges crossed by a ray towards growing x, over all contours together. A point
  // inside two nested contours toggles twice and ends up outside, so an inner contour acts as a
  // hole.
  bool Dentro(double x, double y) const {
    bool dentro = false;
    for (const auto& c : contornos) {
      const size_t n = c.size();
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const vector2D& a = c[i];
        const vector2D& b = c[j];
        // The first test takes only edges with one end above y and the other not, which also rules
        // out horizontal edges, so the division by b.y - a.y cannot be by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) dentro = !dentro;
      }
    }
    return dentro;
  }
};

// What the writer needs, owned by the job: it outlives the export should the user give up
// on a job that is still drawing.
struct TDatosCreaImagenTotal {
  // Not owned, unlike the rest of the data: the job calls back into this object, so the viewer has
  // to exist while the job draws.
  TVisor_Varnoxis* visor = nullptr;
  TRectIG rect;
  TStringNomFitx imagen;  // the temporary name the picture is written under
  bool necesita_calibracion = false;
  double compresion = -1;
  bool superposiciones = false;
  std::unique_ptr<IDC_Varnoxis> vista;
  TMapa mapa{nullptr};
  int valor = 1;
  DString texto;
};

// Carries a shared reference to the data along with the slow process, so the raw pointer given to
// the job stays valid until both this object and the caller have let go.
struct TObjetoImagenTotal : TObjetoProcesoLento {
  explicit TObjetoImagenTotal(std::shared_ptr<TDatosCreaImagenTotal> d) : datos(std::move(d)) {}
  std::shared_ptr<TDatosCreaImagenTotal> datos;
};


// A target that cannot be replaced: a read-only file (by its mode, which holds for root too),
// a folder in its place, or a read-only or missing folder.
bool Solo_Lectura(const TStringNomFitx& f) {
  struct stat st;
  // A target that does not exist yet is no obstacle: stat fails and only the folder tests decide.
  if (stat(f.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR) || access(f.c_str(), W_OK) != 0))
    return true;
  DString carpeta = f.npath();
  if (carpeta.strlen() == 0) carpeta = ".";
  // The folder counts even when the target itself is writable, because creating the temporary file
  // and renaming it both change the folder's entries.
  return stat(carpeta.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !(st.st_mode & S_IWUSR) ||
         access(carpeta.c_str(), W_OK) != 0;
}

// The temporary name beside a target, keeping its extension so that its writer is chosen.
TStringNomFitx Temporal(const TStringNomFitx& f) {
  // With process 1234, "a.png" becomes "a~tmp1234.png" and a name without extension just gets the
  // suffix. The result depends only on the target and the process, so separate calls for one
  // target agree on the name. It stays in the target's folder, where a rename does not cross file
  // systems.
  DString ext = f.extension();
  DString s(f.c_str());
  if (ext.strlen() > 0) s = s.Mid(0, s.strlen() - ext.strlen() - 1);
  s << "~tmp" << (int)getpid();
  if (ext.strlen() > 0) s << "." << ext;
  return TStringNomFitx(s.c_str());
}

// Relies on rename replacing an existing target in one step. On failure it fills the error and
// deletes the temporary file, so the caller has only its other temporary files left to remove.
bool Renombra(const TStringNomFitx& de, const TStringNomFitx& a, DString& error) {
  if (std::rename(de.c_str(), a.c_str()) == 0) return true;
  error = "Error, the file ";
  error << a.c_str() << " could not be written";
  std::remove(de.c_str());
  return false;
}

// A format text from the language file is used only when its conversions are, in order,
// the ones the call passes ("ddfdss"): a translation must not make printf read wrong types.
bool Formato_Valido(const char* f, const char* tipos) {
  size_t k = 0;
  for (const char* p = f; *p; p++) {
    // Plain text and "%%" take no argument, so neither advances k.
    if (*p != '%') continue;
    if (*++p == '%') continue;
    while (*p && std::strchr("-+ #0123456789.", *p)) p++;
    // Conversions that read the same argument type are folded together: i as d, and g or e as f.
    // Thus "%5.1f" and "%g" both match 'f', while "%ld" or "%*d" is rejected because l and * are
    // not skipped as flags.
    char c = *p;
    if (c == 'i') c = 'd';
    if (c == 'g' || c == 'e') c = 'f';
    // This also catches a text ending in a lone % and one with too many conversions: after the
    // last expected type tipos[k] is 0, which matches no letter.
    if (!c || tipos[k] != c) return false;
    k++;
  }
  // False when the text has fewer conversions than the call passes.
  return tipos[k] == 0;
}

// JPEG 2000 pictures are written by their plug-in; ECW ones have no writer here.
bool Es_Formato_Sin_Escritor(const TStringNomFitx& f) {
  return f.es_extension("ECW") || (f.es_extension("JP2") && !ListaMapasPlugIn.EsFicheroRaster(f, true));
}

DString Texto_Sin_Escritor(const TStringNomFitx& f) {
  DString e = "Error, ECW and JPEG 2000 pictures cannot be written by this program: ";
  e << f.nom_fitx_ext();
  return e;
}

// The picture of the area with the view's pixels as they are: the maps' outline (or the
// outline track) in pixels of the moved view.
void Contorno_Pixeles(IDCcoord& v, TPolilineaCoords& l, std::vector<vector2D>& salida) {
  for (int i = 0; i < l.Numero_Vertices(); i++) {
    vector2D p;
    if (v.cvar(l.Punto(i), p)) salida.push_back(p);
  }
}

void Importa_Gpc(Tgpc_polygon& g, TZonaPixeles& z) {
  for (int c = 0; c < g.Num_Contours(); c++) {
    std::vector<vector2D> contorno;
    for (int n = 0; n < g.Num_Points(c); n++) {
      vector2D p;
      g.GetPoint(c, n, p);
      contorno.push_back(p);
    }
    // Fewer than three points enclose no area, so such contours are dropped.
    if (contorno.size() >= 3) z.contornos.push_back(std::move(contorno));
  }
}

void Exporta_Gpc(const std::vector<vector2D>& c, Tgpc_polygon& g) {
  const int n = (int)c.size();
  g.Crea(1, &n);
  for (int i = 0; i < n; i++) g.SetPoint(0, i, c[i]);
}

// The zone as the new map's own useful area (its first contour), in pixels and coordinates.
void Zona_a_Mapa(const TZonaPixeles& z, TMapa& m) {
  // The old zone is cleared even when the new one is empty. The pixels go in first because
  // ZonaUtil_a_Coords derives the coordinates from them, and the map's calibration has to be
  // calculated before this is called.
  m.ZonaUtil_BMP.Vacia(true);
  if (z.Vacia()) return;
  for (const vector2D& p : z.contornos[0]) m.ZonaUtil_BMP.Anyade(*new vector2D(p));
  m.ZonaUtil_a_Coords();
  m.ZonaUtil_Definida = 1;
}

}  // namespace

namespace {

bool Cmd_Mapas_Unir_Mapas(TVisor_Varnoxis& v, TComandasVarnoxis c, TContextoComanda& x) {
  // The result is ignored and the command reports itself as handled even if the user cancelled,
  // since the function shows its own messages.
  v.Crea_Imagen_Total(x.param, nullptr);
  return true;
}

}  // namespace

TTablaComandas Comandas_Imagen_Total() {
  static const TRegistroComanda filas[] = {
      {Command_Mapas_Unir_Mapas, Cmd_Mapas_Unir_Mapas},
  };
  return Tabla_Comandas(filas, "Imagen_Total");
}

// Works in numbered steps that each return null on refusal, cancel or failure. Steps 6 and 11 zoom
// and move the live view, and the writer later copies that view, so the size, the calibration and
// the zone must all be taken after the move.
TMapa* TVisor_Varnoxis::Crea_Imagen_Total(const char* parametros, TRectCoord* area) {
  if (!datos || !vista || !vista->Proyeccion()) return nullptr;
  TCjtoCharts& charts = datos->charts;
  const DString titulo = Titulo_Total();
  // 1-3: something to join.
  int rasters = 0, vectoriales = 0;
  // Hidden charts do not count, nor do raster charts without a loaded bitmap.
  for (int i = 0; i < charts.VecCharts.Numero(); i++) {
    if (!charts.VecCharts.Existe(i) || !charts.VecCharts[i].IsVisible()) continue;
    if (charts.VecCharts[i].Es_Vectorial())
      vectoriales++;
    else if (charts.VecCharts[i].Dib)
      rasters++;
  }
  const bool con_parametros = parametros && *parametros;
  // One vector map is enough, but a single raster is not: it passes only with a parameter text or
  // in developer mode.
  if (!(vectoriales > 0 || rasters > 1 || Modo_Desarrollador() || con_parametros)) {
    datos->MessageBoxGPS(Texto_Idioma("Mapas", 59, "There are not enough maps to join").c_str(), titulo.c_str(), 16,
                         0, nullptr);
    return nullptr;
  }
  // Merging vector maps belongs to the map file commands.
  if (Modo_Desarrollador() && rasters == 0 && vectoriales > 1 && !con_parametros) return nullptr;

  // 4: the parameter text.
  // Empty fields keep their place: ",,0" is a scale factor of 0.
  std::vector<std::string> campos;
  // Fields by position: 0 map file, 1 picture file, 2 scale factor, 3 compression, 4 overlays, 5
  // to 8 the corners x1, y1, x2, y2, 9 a number and 10 a text. "m.map,,4" gives three fields, the
  // second empty. The last field has no comma after it and is added separately.
  if (con_parametros) {
    std::string t(parametros);
    size_t i = 0;
    for (size_t j; (j = t.find(',', i)) != std::string::npos; i = j + 1) campos.push_back(t.substr(i, j - i));
    campos.push_back(t.substr(i));
    for (std::string& c : campos) {
      while (!c.empty() && (c[0] == ' ' || c[0] == '\t')) c.erase(0, 1);
      while (!c.empty() && (c.back() == ' ' || c.back() == '\t' || c.back() == '\r' || c.back() == '\n')) c.pop_back();
    }
  }
  // Null stands for both a missing and an empty field, which is how defaults apply. The pointer
  // belongs to campos, so that list must not change while it is in use.
  auto Campo = [&](int i) -> const char* {
    return i < (int)campos.size() && !campos[i].empty() ? campos[i].c_str() : nullptr;
  };
  auto Real = [&](int i, double defecto) { return Campo(i) ? std::atof(Campo(i)) : defecto; };
  TStringNomFitx fichero_mapa, fichero_imagen;
  if (Campo(0)) fichero_mapa = Campo(0);
  if (Campo(1)) fichero_imagen = Campo(1);
  // Names from scripts and pages are kept to the user's folders.
  for (TStringNomFitx* f : {&fichero_mapa, &fichero_imagen}) {
    if (f->strlen() == 0) continue;
    DString nombre(f->c_str()), error;
    // Macros are expanded before the folder check, so that the check sees the path that will
    // really be written.
    Config.Sustituye_MacrosVarnoxis(nombre);
    *f = nombre.c_str();
    if (!Ruta_Bajo_Carpetas_Usuario(f->c_str(), error)) {
      datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 16, 0, nullptr);
      return nullptr;
    }
  }
  // Below -0.9, which includes the default -1, keeps the current scale and asks for confirmation.
  // Other values below 1e-8 choose the best map scale, and larger ones are metres per pixel.
  const double factor = Real(2, -1);
  double compresion = Real(3, -1);
  const bool preguntar_superposiciones = Campo(4) == nullptr;
  bool superposiciones = Campo(4) && std::atoi(Campo(4)) != 0;
  const int valor = Campo(9) ? std::atoi(Campo(9)) : 1;
  DString texto(Campo(10) ? Campo(10) : "");
  // A track named "contorno", in any mix of case, can supply the area and also becomes the useful
  // zone. The loop does not stop at a match, so the last one wins.
  TVolGPS* contorno = nullptr;
  for (int i = 0; i < datos->vuelos.vuelos.Numero(); i++)
    if (datos->vuelos.vuelos.Existe(i)) {
      DString n = datos->vuelos.vuelos[i].nombre.nom_fitx_sinext();
      if (strcasecmp(n.c_str(), "contorno") == 0) contorno = &datos->vuelos.vuelos[i];
    }

  // 5: the area in view pixels.
  TRectIGd px;
  bool hay_area = false;
  IDC_Varnoxis& v = *vista;
  auto De_Coords = [&](const TRectCoord& r) { return r.lleno && v.cvar(r, px); };
  if (Campo(8)) {
    const double x1 = Real(5, 0), y1 = Real(6, 0), x2 = Real(7, 0), y2 = Real(8, 0);
    // The size of x1 tells the units apart: -3.7 is taken as degrees, 430000 as a projected
    // coordinate and left for the later branch. Only field 8 has to be present; a missing field 5,
    // 6 or 7 reads as 0.
    if (x1 > -200 && x1 < 1000) {
      TRectCoord r;
      r.Importa_LatLon84(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
      hay_area = De_Coords(r);
    }
  }
  if (!hay_area && area) hay_area = De_Coords(*area);
  if (!hay_area && contorno) {
    TRectCoord r;
    contorno->Incre_Extremos(r);
    hay_area = De_Coords(r);
  }
  if (!hay_area && Campo(8)) {
    const double x1 = Real(5, 0), y1 = Real(6, 0), x2 = Real(7, 0), y2 = Real(8, 0);
    if (!(x1 > -200 && x1 < 1000)) {
      TPuntoCoord a, b;
      TPointIG pa, pb;
      TProyeccion& p = *v.Proyeccion();
      // Projected y grows upwards and pixel y downwards, so the first corner pairs the smallest x
      // with the largest y. The minima and maxima below then order the pixels whatever way the
      // view turns them.
      if (p.Proyeccion_a_Coords(vector2D(std::min(x1, x2), std::max(y1, y2)), a, -1) &&
          p.Proyeccion_a_Coords(vector2D(std::max(x1, x2), std::min(y1, y2)), b, -1)) {
        vector2D va, vb;
        if (v.cvar(a, va) && v.cvar(b, vb)) {
          px.left = std::min(va.x, vb.x), px.right = std::max(va.x, vb.x);
          px.top = std::min(va.y, vb.y), px.bottom = std::max(va.y, vb.y);
          hay_area = true;
        }
      }
    }
  }
  if (!hay_area) hay_area = charts.GetRectIGd_Mapas(px, v, 1);
  if (!hay_area) return nullptr;
  auto Normaliza = [](TRectIGd& r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
  };
  Normaliza(px);

  // 6: size and scale.
  double ancho = px.right - px.left, alto = px.bottom - px.top;
  if (factor < -0.9) {
    const double s = charts.Escala_Dib();
    DString mapa_primario;
    charts.Nom_Primario(mapa_primario);
    const char* defecto =
        "The image will be %d x %d pixels, %.3f m/pixel (zoom %d %%), map %s, projection %s. Create it?";
    DString formato = Texto_Idioma("Mapas", 57, defecto);
    // A translation whose conversions do not match falls back to the built-in text, which fits the
    // arguments by construction.
    if (!Formato_Valido(formato.c_str(), "ddfdss")) formato = defecto;
    char b[2048];
    // Escala is in pixels per metre, so 0.5 shows as 2.000 m/pixel; against a map scale of 1 that
    // is a zoom of 50 %. snprintf cuts the message at the buffer's size.
    std::snprintf(b, sizeof b, formato.c_str(), (int)(ancho + 0.1), (int)(alto + 0.1),
                  v.Escala() > 0 ? 1.0 / v.Escala() : 0.0, s > 0 ? (int)(v.Escala() / s * 100 + 0.001) : 0,
                  mapa_primario.c_str(), v.Proyeccion()->Descripcion().c_str());
    if (datos->MessageBoxGPS(b, titulo.c_str(), 4, 0, nullptr) != 6) return nullptr;
  } else {
    TRectCoord geo;
    // The area is kept as coordinates before zooming, because the same pixels cover other ground
    // afterwards. It is converted back to pixels once the new matrices exist.
    if (!v.cvar_inv(TRectIG((int)px.left, (int)px.top, (int)px.right, (int)px.bottom), geo)) return nullptr;
    const double s = charts.Escala_Dib();
    if (s <= 0) return nullptr;
    // r is the wanted scale as a share of the maps' own. With s = 0.5 pixels per metre and a
    // factor of 4 metres per pixel, r = 1 / (4 * 0.5) = 0.5; if the current value is 1, ZoomProp
    // receives 2.
    const double r = factor < 1e-8 ? charts.Escala_Dib_Mejor(0) / s : 1.0 / (factor * s);
    const double actual = GetEscalaPorcent();
    if (r <= 0 || actual <= 0) return nullptr;
    v.ZoomProp((float)(1.0 / (r / actual)), nullptr, true);
    v.Calcula_Matrices();
    if (!v.cvar(geo, px)) return nullptr;
    Normaliza(px);
    ancho = px.right - px.left, alto = px.bottom - px.top;
  }
  if (ancho < 1 || alto < 1) return nullptr;

  // 7: overlays.
  bool hay_wpts = false;
  for (int i = 0; i < datos->balizas.ficheros.Numero() && !hay_wpts; i++)
    hay_wpts = datos->balizas.ficheros.Existe(i) && datos->balizas.ficheros[i].Numero() > 0;
  if (preguntar_superposiciones && (datos->vuelos.vuelos.Numero() > 0 || hay_wpts)) {
    const int r = datos->MessageBoxGPS(Texto_Idioma("Mapas", 148, "Draw tracks and waypoints on the image?").c_str(),
                                       titulo.c_str(), 3, 0, nullptr);
    // Answer 6 draws the overlays and 7 goes on without them; any other answer abandons the
    // export.
    if (r != 6 && r != 7) return nullptr;
    superposiciones = r == 6;
  }

  // 8: the picture's name.
  if (fichero_imagen.strlen() == 0) {
    ESubtipoArchivo subtipo = (ESubtipoArchivo)Config.files.Unifying_Default_Raster_Type.Get();
    const DString t = Texto_Idioma("Mapas", 58, "Save joined image");
    if (!Get_Nombre_Archivo(TA_EXPORTAR_IMAGEN_GRANDE, fichero_imagen, GNA_GUARDAR, t.c_str(), nullptr, nullptr,
                            &subtipo))
      return nullptr;
    // The chosen type is remembered only after a name was accepted, so a cancelled dialog leaves
    // the setting alone.
    Config.files.Unifying_Default_Raster_Type = (int)subtipo;
  }
  const bool mapa_de_parametros = fichero_mapa.strlen() > 0;
  if (!mapa_de_parametros) fichero_mapa = fichero_imagen;

  // 9: nothing is deleted; a target that cannot be replaced stops the export here.
  TStringNomFitx fichero_imp(fichero_imagen);
  // The IMP is checked too, although whether it is needed is only known once the writer has run: a
  // blocked calibration would otherwise show up after all the drawing.
  fichero_imp.Cambia_Ext("IMP");
  for (const TStringNomFitx* f : {&fichero_mapa, &fichero_imagen, &fichero_imp}) {
    if (!Solo_Lectura(*f)) continue;
    char b[2048];
    std::snprintf(b, sizeof b, "Error, the %s file is read only", f->c_str());
    datos->MessageBoxGPS(b, titulo.c_str(), 16, 0, nullptr);
    return nullptr;
  }
  // 10: no writer for these formats.
  if (Es_Formato_Sin_Escritor(fichero_imagen) || Es_Formato_Sin_Escritor(fichero_mapa)) {
    datos->MessageBoxGPS(Texto_Sin_Escritor(fichero_imagen).c_str(), titulo.c_str(), 16, 0, nullptr);
    return nullptr;
  }

  // A JPEG 2000 picture asks its compression ratio unless the parameters gave one.
  if (fichero_imagen.es_extension("JP2") && compresion < 0 && fn_Pregunta_Compresion) {
    compresion = fn_Pregunta_Compresion(ctx_GUI);
    if (compresion < 0) return nullptr;
  }

  // 11: the view moved so that the area starts at its pixel (0, 0), and the calibration.
  const int w = (int)(ancho + 0.1), h = (int)(alto + 0.1);
  // The product is formed in 64 bits, since 60000 x 60000 does not fit in an int.
  if ((int64_t)w * h > kMaxPixeles) {
    datos->MessageBoxGPS("Error, the image is too large", titulo.c_str(), 16, 0, nullptr);
    return nullptr;
  }
  // Adding 0.5 and taking the floor rounds to the nearest pixel on the negative side too: -3.7
  // gives -4, where a bare cast would give -3.
  const TPointIG origen((int)std::floor(px.left + 0.5), (int)std::floor(px.top + 0.5));
  // Shifting the centre's pixel moves the whole view: with the centre at (400, 300) and the area
  // starting at (100, 50), the centre goes to (300, 250) and the area's corner lands on (0, 0).
  TPointIG centro = v.pixelCentro;
  centro.x -= origen.x;
  centro.y -= origen.y;
  v.PosicionaP(v.centroVista, &centro, v.Escala(), &InvTodo);
  v.Calcula_Matrices();
  TMapa mapa(nullptr);
  mapa.Proyeccion = *v.Proyeccion();
  mapa.Datum = Config.coordenadas.Datum.Get();
  mapa.BitmapWidth = w;
  mapa.BitmapHeight = h;
  // Three points not on one line, enough to fix scale, rotation and shift between pixels and
  // projected coordinates.
  const TPointIG esquinas[3] = {TPointIG(0, 0), TPointIG(w, h), TPointIG(w, 0)};
  mapa.Puntos.Vacia(true);
  for (const TPointIG& e : esquinas) {
    TPuntoCoord c;
    if (!v.cvar_inv(e, c)) {
      datos->MessageBoxGPS("Coordiante error merging maps", titulo.c_str(), 16, 0, nullptr);
      return nullptr;
    }
    TPuntoUnion* u = new TPuntoUnion;
    u->x = (float)e.x;
    u->y = (float)e.y;
    u->coordenadas = c;
    vector3D pr;
    if (v.Coord_a_Proy(c, pr)) u->proyectado = vector2D(pr.x, pr.y);
    mapa.Puntos.Anyade(*u);
  }
  DString error;
  if (!mapa.Calcula_Proyecciones_Calibracion(error)) {
    datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 16, 0, nullptr);
    return nullptr;
  }
  mapa.Crea_Matriz();
  mapa.Bitmap = fichero_imagen;
  mapa.nombre = fichero_mapa;

  // 12: the useful zone, in the new map's pixels.
  TZonaPixeles zona;
  if (contorno) {
    std::vector<vector2D> c;
    for (int i = 0; i < contorno->NumeroPuntos(); i++) {
      vector2D p;
      if (v.cvar((*contorno)[i].coord, p)) c.push_back(p);
    }
    if (c.size() >= 3) zona.contornos.push_back(std::move(c));
  } else if (!con_parametros && charts.VecCharts.Numero() <= 10) {
    Tgpc_polygon unidos;
    bool ok = true, alguno = false;
    for (int i = 0; i < charts.VecCharts.Numero() && ok; i++) {
      if (!charts.VecCharts.Existe(i) || !charts.VecCharts[i].IsVisible()) continue;
      TPolilineaCoords* z = charts.VecCharts[i].GetZonaUtil(true);
      if (!z) continue;
      std::vector<vector2D> c;
      Contorno_Pixeles(v, *z, c);
      if (c.size() < 3) continue;
      Tgpc_polygon g;
      Exporta_Gpc(c, g);
      g.Inflate(1.5);
      // The first polygon is swapped into the result and later ones are joined to it. If a union
      // fails the loop ends and the zone stays empty, so nothing is masked out.
      ok = alguno ? gpc_polygon_clip(GPC_UNION, unidos, g, unidos) : (g.Swap(unidos), true);
      alguno = true;
    }
    if (ok && alguno) Importa_Gpc(unidos, zona);
  }
  Zona_a_Mapa(zona, mapa);

  // 13: the writer.
  bool necesita_calibracion = false;
  const bool escrito = Crea_Imagen_Total(fichero_imagen, mapa, necesita_calibracion, error, compresion,
                                         superposiciones, valor, texto);
  // The writer derives its file name from the same target in the same process, so this is the file
  // it has just written.
  const TStringNomFitx temporal_imagen = Temporal(fichero_imagen);

  // 14: the calibration, then every file over its target.
  if (!escrito) {
    std::remove(temporal_imagen.c_str());
    // "STOP" is the writer's mark for a cancel by the user, which ends without a message.
    if (error.strlen() > 0 && error != "STOP") datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 16, 0, nullptr);
    return nullptr;
  }
  // What gets opened is the calibration file when there is one, else the picture. A separate map
  // name takes the calibration; without one, "a.png" gets "a.IMP".
  TStringNomFitx abrir = fichero_imagen;
  TStringNomFitx calibracion;
  if (mapa_de_parametros && !(fichero_mapa == fichero_imagen))
    calibracion = fichero_mapa;
  else if (necesita_calibracion)
    calibracion = fichero_imp;
  TStringNomFitx temporal_calibracion;
  if (calibracion.strlen() > 0) {
    temporal_calibracion = Temporal(calibracion);
    // The map carries its final name while it is saved under the temporary one.
    mapa.nombre = calibracion;
    if (!mapa.GravateComo(temporal_calibracion, error, nullptr, nullptr)) {
      std::remove(temporal_imagen.c_str());
      std::remove(temporal_calibracion.c_str());
      datos->MessageBoxGPS(error.strlen() ? error.c_str() : "Error saving the map", titulo.c_str(), 16, 0, nullptr);
      return nullptr;
    }
    abrir = calibracion;
  }
  // Both files are complete under temporary names by now. The picture goes first, and if its
  // rename fails the calibration's is not attempted, so its temporary file is removed here.
  if (!Renombra(temporal_imagen, fichero_imagen, error) ||
      (temporal_calibracion.strlen() > 0 && !Renombra(temporal_calibracion, calibracion, error))) {
    if (temporal_calibracion.strlen() > 0) std::remove(temporal_calibracion.c_str());
    datos->MessageBoxGPS(error.c_str(), titulo.c_str(), 16, 0, nullptr);
    return nullptr;
  }
  // The source maps are closed only now, after the last step that could fail on disk, so an error
  // up to here leaves them loaded.
  Cerrar_Todos_Mapas();
  datos->Anyade_Chart_Lista_Marcos(abrir);
  TElementoGPS* e = Abre_Archivo(abrir.c_str(), nullptr, nullptr, false, -1);
  Actu_Checks_Global();
  // Null here does not mean that nothing was written: the files are in place, but what was opened
  // is not a map.
  return e && e->Tipo() == TIPO_OBJ_MAPA ? static_cast<TMapa*>(e) : nullptr;
}

bool TVisor_Varnoxis::Crea_Imagen_Total(const TStringNomFitx& imagen, TMapa& mapa, bool& necesita_calibracion,
                                        DString& error, double compresion, bool superposiciones, int valor,
                                        DString& texto) {
  if (!vista) return false;
  auto d = std::make_shared<TDatosCreaImagenTotal>();
  d->visor = this;
  d->rect = TRectIG(0, 0, mapa.BitmapWidth, mapa.BitmapHeight);
  d->imagen = Temporal(imagen);
  d->compresion = compresion;
  d->superposiciones = superposiciones;
  d->valor = valor;
  d->texto = texto;
  // Only the size and the useful zone are copied, which is all the writer reads from the map. The
  // copy keeps the job independent of the caller's local map.
  d->mapa.BitmapWidth = mapa.BitmapWidth;
  d->mapa.BitmapHeight = mapa.BitmapHeight;
  d->mapa.ZonaUtil_Definida = mapa.ZonaUtil_Definida;
  for (int i = 0; i < mapa.ZonaUtil_BMP.Numero(); i++)
    if (mapa.ZonaUtil_BMP.Existe(i)) d->mapa.ZonaUtil_BMP.Anyade(*new vector2D(mapa.ZonaUtil_BMP[i]));
  // A private view of the same scale and projection: the map view may repaint meanwhile.
  d->vista = std::make_unique<IDC_Varnoxis>();
  TVistaIDCgps registro;
  // The view's state is copied by saving and restoring it; the centre pixel is then set
  // explicitly, as it holds the shift that puts the area at (0, 0).
  vista->Guarda_Vista(registro);
  d->vista->relojes = vista->relojes;
  d->vista->Restaura_Vista(registro);
  d->vista->pixelCentro = vista->pixelCentro;
  d->vista->LimitarZoom = false;

  DString caption = Texto_Idioma("Mapas", 66, "Creating image");
  caption << " " << imagen.nom_fitx_ext();
  const DString caja = Titulo_Total();
  TProcesosLentos p;
  p.funcion = func_Crea_Imagen_Total;
  // A raw pointer, kept valid by the shared reference inside p.objeto. The function given above
  // casts it back, so the two must be changed together.
  p.datos = d.get();
  p.objeto = new TObjetoImagenTotal(d);
  p.titulo = caption.c_str();
  p.texto = caja.c_str();
  p.usar_thread = true;
  creando_imagen_total = true;
  const bool ok = p.Ejecuta();
  creando_imagen_total = false;
  delete p.objeto;  // still ours when the job ran on this thread
  error = p.error;
  necesita_calibracion = d->necesita_calibracion;
  return ok;
}

bool TVisor_Varnoxis::func_Crea_Imagen_Total(void* datos, DString& error, TMonitorProc* monitor) {
  // The cast must match the type behind p.datos, because the void pointer carries no check.
  TDatosCreaImagenTotal& d = *static_cast<TDatosCreaImagenTotal*>(datos);
  return d.visor->Crea_Imagen_Total_Thread(*d.vista, d.imagen, d.mapa, d.necesita_calibracion, error, monitor,
                                           d.compresion, d.superposiciones, d.valor, d.texto);
}

bool TVisor_Varnoxis::Crea_Imagen_Total_Thread(IDC_Varnoxis& v, const TStringNomFitx& imagen, TMapa& mapa,
                                               bool& necesita_calibracion, DString& error, TMonitorProc* monitor,
                                               double compresion, bool superposiciones, int, DString&) {
  // Refusals are returned as text instead of shown, since this may run on a worker thread; the
  // caller shows them afterwards.
  const int w = mapa.BitmapWidth, h = mapa.BitmapHeight;
  if (w <= 0 || h <= 0 || (int64_t)w * h > kMaxPixeles) {
    error = "Error, the image is too large";
    return false;
  }
  if (Es_Formato_Sin_Escritor(imagen)) {
    error = Texto_Sin_Escritor(imagen);
    return false;
  }
  if (!(imagen.es_extension("PNG") || imagen.es_extension("JPG") || imagen.es_extension("JPEG") ||
        imagen.es_extension("TIF") || imagen.es_extension("TIFF") || imagen.es_extension("JP2"))) {
    error = "Error saving image: Extension not recognized: ";
    error << imagen.nom_fitx_ext();
    return false;
  }
  // None of these formats carries the calibration here: an IMP file goes beside the picture.
  necesita_calibracion = true;
  TDibIGformat total;
  // The negative height stands for rows stored from the top down, the same convention that is
  // tested when the tiles are read.
  if (!total.Crea(w, -h, 24, 0, nullptr, false)) {
    error = "Error, not enough memory for the image";
    return false;
  }
  TZonaPixeles zona;
  if (mapa.ZonaUtil_BMP.Numero() >= 3) {
    std::vector<vector2D> c;
    for (int i = 0; i < mapa.ZonaUtil_BMP.Numero(); i++)
      if (mapa.ZonaUtil_BMP.Existe(i)) c.push_back(mapa.ZonaUtil_BMP[i]);
    zona.contornos.push_back(std::move(c));
  }
  // Taken once before the loop, because each tile repositions the view; computing from the moved
  // view would add up the shifts.
  const TPointIG centro = v.pixelCentro;
  const vector3D mira = v.centroVista;
  const float escala = v.Escala();
  // Rounds up so that the remainder gets its own tile: a width of 1300 gives (1300 + 511) / 512 =
  // 3 columns, the last one 1300 - 1024 = 276 pixels wide.
  const int columnas = (w + kTile - 1) / kTile, filas = (h + kTile - 1) / kTile;
  if (monitor) monitor->Start(columnas * filas);
  for (int ty = 0; ty < filas; ty++)
    for (int tx = 0; tx < columnas; tx++) {
      if (monitor && monitor->HayStop()) {
        error = "STOP";
        return false;
      }
      const int ox = tx * kTile, oy = ty * kTile;
      const int tw = std::min(kTile, w - ox), th = std::min(kTile, h - oy);
      v.clientWidth = (float)tw;
      v.clientHeight = (float)th;
      if (!v.BeginPaintDib(TRectIG(0, 0, tw, th), nullptr, 32, 1)) {
        error = "Error, not enough memory for the image";
        return false;
      }
      // The tile at column 2, row 1 starts at (1024, 512), so a centre at (650, 400) moves to
      // (-374, -112) and the tile's corner is drawn at (0, 0). The scale stays the same, so
      // neighbouring tiles meet.
      TPointIG p(centro.x - ox, centro.y - oy);
      v.PosicionaP(mira, &p, escala, nullptr);
      v.Calcula_Matrices();
      // The map set is drawn directly: the view's own chart painting reaches the window's
      // hooks, which this thread must not call.
      TDibIG tile;
      try {
        const TColorIG fondo = Color_Fondo();
        v.SetPen(fondo, 1, 0);
        v.SetBrush(fondo);
        TParamsPintarCharts params;
        params.Borrar = true;
        if (datos) {
          // The order is the stacking: maps first, then relief and vector data, then tracks,
          // waypoints and routes on top.
          datos->charts.Pinta(v, params, nullptr);
          datos->Pinta_Relieve_Vect(v);
        }
        if (superposiciones && datos) {
          Pinta_Vuelos(v, true);
          for (int i = 0; i < datos->balizas.ficheros.Numero(); i++)
            if (datos->balizas.ficheros.Existe(i)) datos->balizas.ficheros[i].Pinta_(v, false, nullptr);
          Pinta_Rutas(v);
        }
      } catch (...) {
        // The painting begun for this tile is ended before leaving, also when drawing threw.
        v.EndPaintDib(tile);
        error = "Undefined Internal Error Drawing the image";
        return false;
      }
      if (!v.EndPaintDib(tile)) {
        error = "Error drawing the image";
        return false;
      }
      for (int y = 0; y < th; y++)
        for (int x = 0; x < tw; x++) {
          // The zone is in pixels of the whole picture, so the tile's offset is added, and the
          // pixel's centre is what is tested. A tile stored bottom up is read with its rows
          // reversed: with 512 rows, row 0 comes from row 511.
          const int gx = ox + x, gy = oy + y;
          // Outside the useful zone the picture stays empty (white).
          TColorIG c = zona.Vacia() || zona.Dentro(gx + 0.5, gy + 0.5)
                           ? tile.GetPixel(x, tile.Height() < 0 ? y : th - 1 - y)
                           : TColorIG(0xFFFFFFu);
          total.SetPixel(gx, gy, c, 255);
        }
      if (monitor) monitor->Incre();
    }
  // Catches a stop requested during the last tile, which the check at the start of each tile would
  // miss, before the file is created.
  if (monitor && monitor->HayStop()) {
    error = "STOP";
    return false;
  }
  // A compression that was not given arrives as -1 and is passed on as 0. A failed save may leave
  // part of a file, so the temporary picture is removed.
  if (!total.Guarda(imagen.c_str(), error, monitor, compresion > 0 ? compresion : 0)) {
    if (error.strlen() == 0) error = "Error saving the image";
    std::remove(imagen.c_str());
    return false;
  }
  return true;
}
