// OziExplorer "Map Data File Version 2.2" calibrations, both ways.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"

using namespace chart_formatos;

namespace {

// Gravate_MAP_ozi writes exactly this many Point lines, filling up with blank ones; points from
// index 30 on are not written.
const int kLineasPuntos = 30;

// Every line of the file from its start (blank lines and comments skipped).
template <class F>
void Recorre_Lineas(TFicheroQRB& f, F&& hacer) {
  // Each pass rewinds, because Lee_Chart_OZI has already taken the first lines and the projection,
  // points and border readers scan the whole file one after another.
  f.Posicionate64(0);
  f.Lee_BOM();
  DString linea;
  for (;;) {
    linea = "";
    f.get_linea(linea);
    if (linea.strlen() == 0) break;
    linea.Elimina_Caracter_Todos('\r');
    linea.Elimina_Caracter_Todos('\n');
    hacer(linea);
  }
}

bool Empieza(const DString& linea, const char* prefijo) {
  return linea.strncmp(prefijo, (int)std::strlen(prefijo)) == 0;
}

// A missing field comes back empty instead of failing. Blanks around the text are removed, so the
// padded fields of an unused Point line count as empty.
DString Campo(const Vector<DString>& w, int i) {
  if (i >= w.Numero()) return DString("");
  DString t = w[i];
  t.Saca_EspaciosTabs_AntesDespues();
  return t;
}

// Degrees and minutes with three decimals; minutes that round to 60 carry into the degrees.
void Grados_Minutos(double v, int& grados, double& minutos) {
  // The sign is dropped here; the writer puts it back as the N/S or E/W letter.
  double a = std::fabs(v);
  grados = (int)a;
  minutos = (a - grados) * 60;
  // The test rounds as the "%.3f" of the writer does: 2.99999999 gives 59.9999994 minutes, which
  // would print as 2 degrees 60.000; here it becomes 3 degrees 0.
  if (std::lround(minutos * 1000) >= 60000) {
    grados++;
    minutos = 0;
  }
}

}  // namespace

// Reads one Point line into p, from the degree fields if the latitude is filled in, else from the
// grid fields, through the projection or as UTM. On false p may be half filled and must be
// discarded.
bool Lee_OZI_Punto(TPuntoUnion& p, DString& linea, const TProyeccion& proy, int datum, double factor) {
  Vector<DString> w;
  int n = linea.Separa_En_Palabras(",", w, -1, true);
  if (n < 16) return false;
  DString sx = Campo(w, 2), sy = Campo(w, 3);
  if (sx.strlen() == 0 || sy.strlen() == 0) return false;
  // A pixel no picture holds is no calibration point.
  const double x = Lee_Numero(sx) / factor, y = Lee_Numero(sy) / factor;
  // Written as negated comparisons so that a NaN is refused too. The limit, 16777216, is also the
  // range within which the float members below hold whole pixels exactly.
  if (!(std::fabs(x) <= (1 << 24)) || !(std::fabs(y) <= (1 << 24))) return false;
  p.x = (float)x;
  p.y = (float)y;
  p.activo = 1;
  if (Campo(w, 6).strlen()) {
    double lat = Lee_Numero(Campo(w, 6)) + Lee_Numero(Campo(w, 7)) / 60;
    // The sign goes on after the minutes are added: 3 degrees 30 S must give -3.5, and not -3 +
    // 0.5.
    if (Campo(w, 8)[0] == 'S') lat = -lat;
    double lon = Lee_Numero(Campo(w, 9)) + Lee_Numero(Campo(w, 10)) / 60;
    if (Campo(w, 11)[0] == 'W') lon = -lon;
    p.coordenadas = TPuntoGrados(lon, lat);
    return true;
  }
  EProyeccion tipo = proy.Get_Proyeccion();
  // These projections have their grid fields undone by proy, so the projection must have been read
  // before the points.
  if (tipo == 3 || (tipo >= 6 && tipo <= 11) || tipo == 14) {
    TPuntoProyZona pz;
    pz.x = Lee_Numero(Campo(w, 14));
    pz.y = Lee_Numero(Campo(w, 15));
    pz.z = 0;
    pz.zona = Campo(w, 13);
    pz.norte = !(n > 16 && Campo(w, 16)[0] == 'S');
    TPuntoCoord c;
    if (!proy.ProyZona_a_Coords(pz, c, datum)) return false;
    p.coordenadas = TPuntoGrados(c.Lon(), c.Lat());
    return true;
  }
  TPuntoUTM u;
  DString ns = Campo(w, 16);
  int zona = Campo(w, 13).atoi();
  u.Lee_X_Y(Campo(w, 14).c_str(), Campo(w, 15).c_str(), zona, ns[0]);
  if (n > 17 || std::fabs(u.x) < 0.5 || zona <= 0) return false;
  u.altura = 0;
  p.coordenadas = u;
  return true;
}

bool TMapa::Lee_Proyeccion_OZI(TFicheroQRB& f, DString& error) {
  DString lp, ls;
  Recorre_Lineas(f, [&](DString& l) {
    if (Empieza(l, "Map Projection,")) lp = l;
    if (Empieza(l, "Projection Setup,")) ls = l;
  });
  // The setup line's parameters follow its title.
  DString setup = ls.strlen() ? ls.Mid(17, ls.strlen() - 17) : DString("");
  return Proyeccion.Lee_OZI(lp, setup, error);
}

bool TMapa::Lee_Puntos_OZI(TFicheroQRB& f, DString& error, int datum, double factor) {
  Puntos.Vacia(true);
  Recorre_Lineas(f, [&](DString& l) {
    if (!Empieza(l, "Point")) return;
    TPuntoUnion* p = new TPuntoUnion;
    // A refused line, such as the blank ones that fill up the list, is skipped without an error;
    // its object is deleted because Puntos did not receive it.
    if (Lee_OZI_Punto(*p, l, Proyeccion, datum, factor))
      Puntos.Anyade(*p);
    else
      delete p;
  });
  // One point would fix neither the scale nor the turn of the picture.
  if (Puntos.Numero() < 2) {
    error = "Error: Could not read 2 calibration points.";
    return false;
  }
  return true;
}

// Reads the picture size, the border in pixels and the border in degrees in one pass. Runs after
// Lee_Puntos_OZI, since its last resort for the size is the calibration points.
bool TMapa::Lee_Extra_OZI(TFicheroQRB& f, DString& error, int datum, double factor) {
  BitmapWidth = BitmapHeight = -1;
  ZonaUtil_BMP.Vacia(true);
  Vector<TPuntoCoord> ll;
  // A pixel position or a picture side no picture can have (negative, endless, beyond the
  // largest side a raster may have) refuses the file before any integer is made of it.
  const double kMaxLado = 1 << 24;
  bool fuera = false;
  auto pixel = [&](const DString& texto, int32_t& v) {
    const double x = Lee_Numero(texto) / factor;
    // Sets the flag and returns false in one go. A NaN fails the comparison and so ends here as
    // well, before the cast to int32_t, which is undefined for values out of range.
    if (!(x >= 0 && x <= kMaxLado)) return !(fuera = true);
    v = (int32_t)x;
    return true;
  };
  Recorre_Lineas(f, [&](DString& l) {
    if (fuera) return;
    Vector<DString> w;
    if (Empieza(l, "IWH")) {
      if (l.Separa_En_Palabras(",", w, -1, true) < 4) return;
      int32_t x = 0, y = 0;
      if (!pixel(Campo(w, 2), x) || !pixel(Campo(w, 3), y)) return;
      // The larger value wins whichever line comes first: a border at x 1000 and an IWH width of
      // 990 give 1000.
      BitmapWidth = std::max<int32_t>(BitmapWidth, x);
      BitmapHeight = std::max<int32_t>(BitmapHeight, y);
    } else if (Empieza(l, "MMPXY")) {
      if (l.Separa_En_Palabras(",", w, -1, true) < 4) return;
      int32_t x = 0, y = 0;
      if (!pixel(Campo(w, 2), x) || !pixel(Campo(w, 3), y)) return;
      BitmapWidth = std::max<int32_t>(BitmapWidth, x);
      BitmapHeight = std::max<int32_t>(BitmapHeight, y);
      ZonaUtil_BMP.Anyade(*new vector2D(x, y));
      // Corners of the picture, within a pixel, do not count as a border of its own: with 1000 x
      // 800 gathered so far, (999, 0) leaves the flag alone and (500, 0) sets it.
      if ((x > 1 && x < BitmapWidth - 1) || (y > 1 && y < BitmapHeight - 1)) ZonaUtil_Definida = 1;
    } else if (Empieza(l, "MMPLL")) {
      if (l.Separa_En_Palabras(",", w, -1, true) < 4) return;
      TPuntoGrados g(Lee_Numero(Campo(w, 2)), Lee_Numero(Campo(w, 3)));
      DString e;
      // Border vertices are kept in datum -1; the writer makes the opposite transform to Datum.
      Transforma_Grados_Datum(g, datum, -1, e);
      TPuntoCoord c;
      c.lon = TPuntoCoord::Codifica(g.x);
      c.lat = TPuntoCoord::Codifica(g.y);
      ll.Anyade(c);
    }
  });
  if (fuera) {
    error = "Error: a picture size or border point of the map file lies outside any picture.";
    return false;
  }
  if (ll.Numero() > 3 && ZonaUtil.Importa_Poligono_Ruta(ll)) {
    ZonaUtil.tipo_linea = TIPO_LINEA_ZONA_UTIL;
    ZonaUtil.Crea_Rects();
  }
  // Neither IWH nor MMPXY gave a size, so the farthest calibration points supply a least size for
  // the picture.
  if (BitmapWidth < 0) {
    for (int i = 0; i < Puntos.Numero(); i++) {
      if (!Puntos.Existe(i)) continue;
      BitmapWidth = std::max<int32_t>(BitmapWidth, (int32_t)Puntos[i].x);
      BitmapHeight = std::max<int32_t>(BitmapHeight, (int32_t)Puntos[i].y);
    }
  }
  return true;
}

// The first lines are taken by position, the rest by title in three passes. The points need the
// projection and the extras may need the points, which fixes their order; then the points are
// projected, the matrix is fitted and the fit is verified.
bool TMapa::Lee_Chart_OZI(const TStringNomFitx& fichero, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    Bitmap = "";
    error = "Map file not found.";
    return false;
  }
  nombre = fichero;
  DString l[8];
  for (int i = 0; i < 8; i++) {
    if (!f.get_linea_CR(l[i]) && i == 0) break;
  }
  if (l[0].strstr("OziExplorer") < 0) {
    error = "This .MAP seems not to be an OziExplorer map file";
    return false;
  }
  // The picture name in the file's code page (UTF-8 when it reads as UTF-8), then in ours.
  DString nom = l[2];
  bool alto = false;
  for (int i = 0; i < nom.strlen(); i++) alto |= (unsigned char)nom[i] >= 0x80;
  if (alto) {
    if (!nom.IsUTF8()) nom.SetCodepage(f.CodepageFitx == 65001 ? 65001 : 1252);
    nom.ChangeCodepage(0);
  }
  // A name of another root (another drive, a foreign "C:\x\y.jpg"), or one that is not there,
  // is looked for by its base name in the map's own folder.
  TStringNomFitx dib(nom);
  const bool extranjero = (nom.strlen() > 1 && nom[1] == ':') || nom.strchr('\\') >= 0;
  if (dib.Path_Absoluto() || extranjero) {
    TStringNomFitx hallado;
    // A foreign name is not tried as it stands: "C:\maps\hoja.jpg" goes straight to hoja.jpg
    // beside the map. If that is not there either, dib keeps the stored name and reading goes on.
    if (extranjero || dib[0] != fichero[0] || !Busca_Archivo_Sin_Caja(dib, hallado)) {
      TStringNomFitx local(Nombre_Base_Extranjero(nom.c_str()));
      local.Set_Path_del_Fitx(fichero);
      if (Busca_Archivo_Sin_Caja(local, hallado)) dib = hallado;
    }
  } else if (dib.strlen()) {
    dib.Set_Path_del_Fitx(fichero);
    TStringNomFitx hallado;
    if (Busca_Archivo_Sin_Caja(dib, hallado)) dib = hallado;
  }
  Bitmap = dib;

  Vector<DString> w;
  l[4].Separa_En_Palabras(",", w, -1, true);
  DString nombre_datum = Campo(w, 0);
  int datum = Datums.Obten_Datum_Str(nombre_datum.c_str());
  if (datum < 0) {
    error = Datum_Desconocido(nombre_datum.c_str());
    return false;
  }
  double factor = 1;
  if (Empieza(l[5], "MSF,")) {
    // Pixel positions are divided by this factor: with 0.5 a stored 500 becomes 1000. Values under
    // 0.01, zero and negative ones included, and NaN fall back to 1, which rules out a division by
    // zero.
    factor = Lee_Numero(l[5].c_str() + 4);
    if (!(factor >= 0.01)) factor = 1;
  }

  if (!Lee_Proyeccion_OZI(f, error)) return false;
  if (!Lee_Puntos_OZI(f, error, datum, factor)) return false;
  if (!Lee_Extra_OZI(f, error, datum, factor)) return false;

  EProyeccion tipo = Proyeccion.Get_Proyeccion();
  Modo_Transf = (tipo == PROY_LATLON || tipo == PROY_MERCATOR) ? 1 : 0;
  Datum = datum;
  // The matrix is fitted to the projected points, so they must be computed first, here and again
  // after the change of projection below.
  if (!Calcula_Proyecciones_Calibracion(error)) return false;
  Crea_Matriz();
  Calculos_Mundiales();
  bool ok = Verifica_Proyeccion_Multipunto(error);
  // The limit is 0.05: in a latitude and longitude map an error of 0.04 keeps degrees, and 0.06
  // tries UTM.
  if (ok && Error_Calibracion * 100 > 5 && tipo == PROY_LATLON) {
    // Degrees do not fit this picture: a UTM plane usually does.
    Proyeccion.Set_Proyeccion(PROY_UTM);
    Modo_Transf = 0;
    DString e;
    if (Calcula_Proyecciones_Calibracion(e)) {
      Crea_Matriz();
      Calculos_Mundiales();
      ok = Verifica_Proyeccion_Multipunto(error);
    }
  }
  return ok;
}

// ---------------------------------------------------------------- writing

bool TMapa::Gravate_MAP_ozi(const TStringNomFitx& fichero, DString& error) {
  DString nombre_proy, setup;
  if (!Proyeccion.Guarda_Ozi(nombre_proy, setup, error)) return false;
  Crea_Matriz();
  Calculos_Mundiales();

  DString t;
  TStringNomFitx dib(Bitmap);
  if (dib.Path_Absoluto()) dib.Quita_Path_ifposible(fichero);
  // Lee_Chart_OZI takes the first lines by position: the third must be the picture's path and the
  // fifth the datum. The sixth holds no "MSF,", so pixels are read back with a factor of 1.
  t << "OziExplorer Map Data File Version 2.2\r\n";
  t << TStringNomFitx(Bitmap).nom_fitx_ext() << "\r\n";
  t << dib << "\r\n";
  t << "1 ,Map Code,\r\n";
  t << Datums[Datum].nombre << ",WGS 84,   0.0000,   0.0000,WGS 84\r\n";
  t << "Reserved 1\r\nReserved 2\r\nMagnetic Variation,,,E\r\n";
  t << "Map Projection," << nombre_proy << ",PolyCal,No,AutoCalOnly,No,BSBUseWPX,No\r\n";

  const bool utm = Proyeccion.Get_Proyeccion() == PROY_UTM;
  for (int i = 0; i < kLineasPuntos; i++) {
    char b[400];
    // A gap or a faulty point gives a blank line with its number, so the following points keep
    // theirs.
    if (i < Puntos.Numero() && Puntos.Existe(i) && Puntos[i].Correcto()) {
      const TPuntoUnion& p = Puntos[i];
      TPuntoGrados g;
      p.coordenadas.A_Grados(g, Datum);
      int glat, glon;
      double mlat, mlon;
      Grados_Minutos(g.y, glat, mlat);
      Grados_Minutos(g.x, glon, mlon);
      vector2D xy(0, 0);
      Coords_a_Proyeccion(p.coordenadas, xy);
      char zona[16] = "   ";
      if (utm) std::snprintf(zona, sizeof zona, "%d", (int)Proyeccion.Get_Zona_UTM().numero);
      std::snprintf(b, sizeof b,
                    "Point%02d,xy,%d,%d,   in, deg,%02d,%.3f,%c,%03d,%.3f,%c, grid,%s,%.0f,%.0f,%c\r\n", i + 1,
                    (int)p.x, (int)p.y, glat, mlat, g.y >= 0 ? 'N' : 'S', glon, mlon, g.x >= 0 ? 'E' : 'W', zona,
                    xy.x, xy.y, g.y >= 0 ? 'N' : 'S');
    } else {
      std::snprintf(b, sizeof b,
                    "Point%02d,xy,     ,     ,in, deg,    ,        ,,    ,        ,, grid,   ,           ,           ,"
                    "\r\n",
                    i + 1);
    }
    t << b;
  }
  t << "Projection Setup," << setup << "\r\n";
  t << "Map Feature = MF ; Map Comment = MC     These follow if they exist\r\n";
  t << "Track File = TF      These follow if they exist\r\n";
  t << "Moving Map Parameters = MM?    These follow if they exist\r\n";
  t << "MM0,Yes\r\n";
  if (ZonaUtil_BMP.Numero() > 0) {
    t << "MMPNUM," << ZonaUtil_BMP.Numero() << "\r\n";
    for (int i = 0; i < ZonaUtil_BMP.Numero(); i++) {
      if (!ZonaUtil_BMP.Existe(i)) continue;
      t << "MMPXY," << (i + 1) << "," << (int)ZonaUtil_BMP[i].x << "," << (int)ZonaUtil_BMP[i].y << "\r\n";
    }
    for (int i = 0; i < ZonaUtil.Numero_Vertices(); i++) {
      TPuntoGrados g(ZonaUtil.Punto(i).Lon(), ZonaUtil.Punto(i).Lat());
      DString e;
      // The file is not yet open, so a vertex that does not transform leaves the disk untouched.
      if (!Transforma_Grados_Datum(g, -1, Datum, e)) {
        error = e;
        return false;
      }
      t << "MMPLL," << (i + 1) << "," << Real(g.x, 6) << "," << Real(g.y, 6) << "\r\n";
    }
  }
  // The scale of the matrix just fitted, not one kept from before.
  Escala_pixM_Cache = -1;
  double pix_m = Escala_pixM(nullptr);
  // Metres per pixel, the inverse of pix_m: 0.2 pixels per metre is written as 5.
  t << "MM1B," << Real(pix_m > 0 ? 1 / pix_m : 0, 6) << "\r\n";
  t << "MOP,Map Open Position,0,0\r\n";
  t << "IWH,Map Image Width/Height," << BitmapWidth << "," << BitmapHeight << "\r\n";

  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfSinBOM | mfTemporal)) {
    error = No_Escrito(fichero.c_str());
    return false;
  }
  f.SeparadorSalida = 0;
  f << t.c_str();
  DString e;
  if (!f.Cierra(&e)) {
    error = e.strlen() ? e : No_Escrito(fichero.c_str());
    return false;
  }
  return true;
}
