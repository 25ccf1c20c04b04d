// IMP calibration files: the IMP2 text both ways and the old IMP text (read only).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "ModulosComunes/config/xml_qrb.h"
#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRBdatos.h"
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/coordenadas/punto_grados.h"
#include "MotorVarno/mapas/chart.h"
#include "MotorVarno/mapas/chart_formatos.h"
#include "MotorVarno/programa/version.h"

using namespace chart_formatos;

namespace {

// Reads and writes map calibrations as text: a sectioned key=value format, and an older one where
// the position of a line gives its meaning. The first line of the file picks the reader, and both
// readers fill the same members of TMapa. Values are gathered first and the calibration is
// computed at the end, since it needs projection, datum and points together. Order still matters
// inside the text: Coordinates must come before the points, Datum before the coordinate polygon,
// and the bitmap size before a Matrix line. Writing builds the whole text before sending it out.
const char* const kCabeceraIMP2 = "Varnoxis MAP File";
// UTM counts southern northings from 10,000,000 m at the equator, so a point 1000 m south of it
// has northing 9999000, or -1000 when counted from the equator.
const double kFalsoNorteSur = 10000000;

// Ninguna is also the state after a closing tag, where a File key is still understood; Saltar
// drops key lines until the next tag.
enum class Seccion { Ninguna, Header, Map, Calibration, PoligonoBMP, PoligonoCoords, Saltar };

// A key line: key trimmed of blanks at both ends, value as it stands after the first "=".
bool Clave_Valor(const DString& linea, DString& clave, DString& valor) {
  int igual = linea.strchr('=');
  if (igual < 0) return false;
  clave = linea.Mid(0, igual);
  clave.Saca_EspaciosTabs_AntesDespues();
  valor = linea.Mid(igual + 1, linea.strlen() - igual - 1);
  return true;
}

// The name of a tag line: "<Map>" -> "Map", "</Map>" -> "/Map".
DString Nombre_Tag(const DString& linea) {
  DString t = linea.Mid(1, linea.strlen() - 1);
  int fin = t.strchr('>');
  if (fin >= 0) t = t.Mid(0, fin);
  t.Saca_EspaciosTabs_AntesDespues();
  return t;
}

// Lines up to the closing tag of an XML element that opened with the line `apertura`, as one
// text; false when the text ends first.
bool Lee_Elemento_XML(TFicheroQRB& f, const DString& apertura, const char* nombre, DString& texto) {
  // Consumes lines from f, so the caller's loop resumes after the element. texto keeps the opening
  // and closing lines, because the XML parser needs the element whole.
  texto = apertura;
  DString cierre("</");
  cierre << nombre << ">";
  if (apertura.strstr(cierre) >= 0) return true;
  DString linea;
  for (;;) {
    linea = "";
    f.get_linea(linea);
    if (linea.strlen() == 0) return false;
    texto << "\n" << linea;
    if (linea.strstr(cierre) >= 0) return true;
  }
}

// The datum as the header writes it.
DString Nombre_Datum(int datum) {
  if (Datums.Numero() == 0) return DString("");
  return Datums[datum].nombre;
}

// The number of the point key: "P" followed by digits (the digits are not used).
bool Es_Clave_Punto(const DString& clave) { return clave.strlen() >= 1 && clave[0] == 'P'; }

}  // namespace

// ---------------------------------------------------------------- points

namespace {
// UTM is defined from 80 degrees south to 84 north: a grid position beyond (a band letter
// and a northing that disagree, a northing past the pole) is no calibration point, whatever
// path later converts it.
bool UTM_Valido(const TPuntoCoordE& c) {
  // A latitude that is not a number fails the comparison, so it is refused as well.
  TPuntoGrados g;
  return c.A_Grados(g, -1) && g.y >= -80 && g.y <= 84;
}
}  // namespace

// Writes five fields, the count Lee_IMP2_Punto requires; where there is no zone an "A" holds its
// place. The caller must write the same tipo under Coordinates, since the line itself does not say
// which system its position is in.
void Grava_IMP2_Punto(const TPuntoUnion& p, DString& salida, EProyeccion tipo, int datum) {
  salida << Real(p.x, 8) << "," << Real(p.y, 8) << ",";
  if (tipo == PROY_UTM) {
    TPuntoUTM u;
    p.coordenadas.A_UTM(u, datum);
    salida << u.zona.Str() << "," << Real(u.x, 8) << "," << Real(u.y, 8);
  } else if (tipo == -1) {
    salida << "A," << Real(p.proyectado.x, 8) << "," << Real(p.proyectado.y, 8);
  } else {
    TPuntoGrados g;
    p.coordenadas.A_Grados(g, datum);
    salida << "A," << Real(g.x, 8) << "," << Real(g.y, 8);
  }
}

// Parses into locals and touches p only once the values are accepted, so after a false return the
// entry can take the next point line. Fields beyond the fifth are ignored.
bool Lee_IMP2_Punto(TPuntoUnion& p, DString& valor, EProyeccion tipo) {
  Vector<DString> w;
  if (valor.Separa_En_Palabras(",", w, -1, true) < 5) return false;
  const float x = (float)Lee_Numero(w[0]), y = (float)Lee_Numero(w[1]);
  double a = Lee_Numero(w[3]), b = Lee_Numero(w[4]);
  if (tipo == PROY_UTM) {
    DString z = w[2];
    z.Saca_EspaciosTabs_AntesDespues();
    TPuntoUTM u;
    u.zona = z.c_str();
    u.x = a;
    u.y = b;
    if (u.y < 0) {
      // A southern point written from the equator: back to the false northing of its zone.
      u.y += kFalsoNorteSur;
      // The zone may come with a northern letter or none. The band is first derived from the
      // corrected northing, 9999000 for a written -1000; if that gives no southern letter, M is
      // used, the band just south of the equator.
      if (!u.zona.Es_Sur()) u.zona.Set_Letra_UTMs(u.y, false);
      if (!u.zona.Es_Sur()) u.zona.letra = 'M';
    }
    u.altura = 0;
    TPuntoChart c;
    c = u;
    // A refused point leaves the entry as it was: unusable.
    if (!UTM_Valido(c)) return false;
    p.coordenadas = c;
  } else if (tipo == -1) {
    p.proyectado = vector2D(a, b);
  } else {
    p.coordenadas = TPuntoGrados(a, b);
  }
  p.x = x;
  p.y = y;
  p.activo = 1;
  return true;
}

// One value per line: pixel x, pixel y, easting, northing and, when conZona is above 0, the zone.
// A file that ends early leaves p untouched.
bool Lee_IMP_Punto(TPuntoUnion& p, TFicheroQRB& f, int conZona) {
  DString l[5];
  int n = conZona > 0 ? 5 : 4;
  for (int i = 0; i < n; i++) {
    f.get_linea(l[i]);
    if (l[i].strlen() == 0) return false;
  }
  TPuntoUTM u;
  u.x = l[2].atoi();
  u.y = l[3].atoi();
  u.altura = 0;
  if (conZona > 0) u.zona = l[4].c_str();
  TPuntoChart c;
  c = u;
  // Without a zone the position cannot be placed in degrees yet, so the range check is left out;
  // Lee_Chart_IMP_Viejo sets the zone afterwards.
  if (conZona > 0 && !UTM_Valido(c)) return false;
  p.x = (float)l[0].atoi();
  p.y = (float)l[1].atoi();
  p.coordenadas = c;
  p.activo = 1;
  return true;
}

// ---------------------------------------------------------------- reading

bool TMapa::Lee_Chart_IMP(const TStringNomFitx& fichero, DString& error, bool soloCalibracion,
                          const char* opciones) {
  Modo_Transf = 0;
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    Bitmap = "";
    error = No_Abierto(fichero.c_str());
    return false;
  }
  nombre = fichero;
  DString primera;
  f.get_linea(primera);
  primera.Elimina_Caracter_Todos('\r');
  primera.Elimina_Caracter_Todos('\n');
  if (primera == kCabeceraIMP2) {
    bool leida = false;
    if (!Lee_Chart_IMP2(fichero, f, error, leida, soloCalibracion, opciones)) return false;
    // A true return with leida false means the text was read to its end but gave no usable
    // projection or datum. That counts as failure here, while Lee_Chart_IMP2_str hands the flag to
    // its caller.
    if (!leida) {
      if (error.strlen() == 0) {
        error = Texto("Mapas", 76, "The map projection could not be read.");
        error << "\r\nmap=" << fichero.c_str();
      }
      return false;
    }
    return true;
  }
  return Lee_Chart_IMP_Viejo(fichero, f, primera, error);
}

bool TMapa::Lee_Chart_IMP2_str(const TStringNomFitx& fichero, DString& texto, DString& error,
                               bool& proyeccionLeida) {
  TFicheroQRBdatos m(mfLectura | mfTexto, texto.c_str(), texto.strlen());
  DString primera;
  // Position kept so that the first line can be read again as data. Reading the header line twice
  // does no harm, as the parser ignores a line without "=".
  int64_t inicio = m.PosActual64();
  m.get_linea(primera);
  // The header line is optional in a text handed over in memory.
  if (primera != kCabeceraIMP2) m.Posicionate64(inicio);
  if (!Lee_Chart_IMP2(fichero, m, error, proyeccionLeida, true, nullptr)) return false;
  nombre = fichero;
  return true;
}

// A tag line selects the section, and key lines are then read by that section's case; unknown tags
// and keys are skipped. proyeccionLeida is apart from the return value: the text can be read
// completely without giving a usable projection.
bool TMapa::Lee_Chart_IMP2(const TStringNomFitx& fichero, TFicheroQRB& f, DString& error,
                           bool& proyeccionLeida, bool soloCalibracion, const char* opciones) {
  proyeccionLeida = false;
  bool datum_leido = false, datum_malo = false;
  int datum = -1;
  // Degrees are the default without a Coordinates key: 0 stands for UTM, -1 for projected
  // positions, other values for degrees.
  int coordenadas = 1;
  bool matriz = false;
  bool poligono_coords = false;
  int n_puntos = 0;
  Seccion seccion = Seccion::Ninguna;
  DString linea, clave, valor;

  for (;;) {
    linea = "";
    f.get_linea(linea);
    if (linea.strlen() == 0) break;
    linea.Elimina_Caracter_Todos('\r');
    linea.Elimina_Caracter_Todos('\n');
    if (linea[0] == '<') {
      DString tag = Nombre_Tag(linea);
      // Resetting first spares closing tags a case of their own: "</Map>" gives "/Map", which
      // matches nothing, so the state returns to Ninguna.
      seccion = Seccion::Ninguna;
      if (tag == "Header") {
        seccion = Seccion::Header;
      } else if (tag == "Map") {
        seccion = Seccion::Map;
      } else if (tag == "Calibration") {
        seccion = Seccion::Calibration;
      } else if (tag == "MainPolygonBitmap") {
        seccion = Seccion::PoligonoBMP;
      } else if (tag == "MainPolygonCoords") {
        seccion = Seccion::PoligonoCoords;
      } else if (tag == "BitmapData") {
        DString texto, e;
        if (!Lee_Elemento_XML(f, linea, "BitmapData", texto)) {
          error = "Error, <BitmapData> elements is not 1";
          return false;
        }
        TGestorXML gestor;
        TItemXML raiz;
        if (!gestor.Lee_Str(texto, raiz, e)) {
          error = e;
          return false;
        }
        TItemXML* bd = raiz.Busca_Item("BitmapData");
        if (!bd || bd->Numero() != 1) {
          error = "Error, <BitmapData> elements is not 1";
          return false;
        }
        // raiz ends with this block, so its child is copied to the heap before it replaces the old
        // item. The text form is emptied so that it cannot disagree with the new tree.
        TItemXML* hijo = new TItemXML;
        (*bd)[0].CloneTo(*hijo);
        delete BitmapData;
        BitmapData = hijo;
        BitmapData_Texto = "";
      } else if (tag == "VeltaroLayers") {
        DString texto, e;
        TGestorXML gestor;
        TItemXML raiz;
        if (!Lee_Elemento_XML(f, linea, "VeltaroLayers", texto) || !gestor.Lee_Str(texto, raiz, e)) {
          error = e.strlen() ? e : DString("Error reading <VeltaroLayers>");
          return false;
        }
        TItemXML* capas = raiz.Busca_Item("VeltaroLayers");
        if (!capas || !Lee_VeltaroLayers(*capas, soloCalibracion, opciones, error)) {
          if (error.strlen() == 0) error = "Error reading <VeltaroLayers>";
          return false;
        }
      } else if (tag == "ContextMenu") {
        // The commands of the context menu: taken whole, kept only once command vectors read XML.
        DString texto;
        Lee_Elemento_XML(f, linea, "ContextMenu", texto);
      } else if (tag == "Layers" || tag == "Properties") {
        // Styles and property layouts of the vector data: skipped to the next section tag.
        seccion = Seccion::Saltar;
      }
      continue;
    }
    if (!Clave_Valor(linea, clave, valor)) continue;

    switch (seccion) {
      case Seccion::Header:
        if (clave == "Projection") {
          DString e;
          // A failure is not final here: the part after a comma is tried as an ECW projection, and
          // later Lee_Mapa_Prj may still supply one. The messages therefore stay in locals.
          if (Proyeccion.Lee_IMP(valor, e)) {
            proyeccionLeida = true;
          } else {
            int coma = valor.strchr(1, ',');
            DString ecw;
            if (coma > 0) ecw = valor.Mid(coma + 1, valor.strlen() - coma - 1);
            DString e2;
            proyeccionLeida = coma > 0 && Proyeccion.Lee_ECW(ecw, e2);
          }
        } else if (clave == "ProjectionToView") {
          if (!ProjectionToView) ProjectionToView = new TProyeccion;
          DString e;
          // A failed read must not leave the object behind: Guarda_IMP2 writes ProjectionToView
          // whenever the pointer is set.
          if (!ProjectionToView->Lee_IMP(valor, e)) {
            delete ProjectionToView;
            ProjectionToView = nullptr;
            error = e;
            return false;
          }
        } else if (clave == "Coordinates") {
          coordenadas = valor.atoi();
        } else if (clave == "Datum") {
          DString d = valor;
          d.Saca_EspaciosTabs_AntesDespues();
          int n = Datums.Obten_Datum_Str(d.c_str());
          // An unknown datum does not stop the reading; datum_malo discards the header's
          // projection at the end, and the reason stays in error.
          if (n < 0) {
            error = Datum_Desconocido(d.c_str());
            datum_malo = true;
          } else {
            datum = n;
            datum_leido = true;
          }
        } else if (clave == "MaxZoomLevel") {
          MaxZoomLevel = (float)Lee_Numero(valor);
        } else if (clave == "MinZoomLevel") {
          MinZoomLevel = (float)Lee_Numero(valor);
        } else if (clave == "ReqVersion") {
          // The added 0.0001 keeps truncation from losing a hundredth: 1.15 * 100 may come out
          // just under 115, while 1.1501 * 100 truncates to 115.
          double v = Lee_Numero(valor);
          if ((long long)((v + 0.0001) * 100) > (long long)Version_Programa_100()) {
            error << "m2 " << Version_Nueva();
            return false;
          }
        } else if (clave == "Type") {
          Type = valor.atoi();
        } else if (clave == "Name") {
          Name = valor;
        } else if (clave == "Description") {
          Description = valor;
        }
        break;

      case Seccion::Map:
        if (clave == "Bitmap") {
          Bitmap = valor;
        } else if (clave == "BitsPerPixel") {
          BitsPerPixel = valor.atoi();
        } else if (clave == "VectorMap") {
          VectorMap = valor;
        } else if (clave == "BitmapWidth") {
          BitmapWidth = valor.atoi();
        } else if (clave == "BitmapHeight") {
          BitmapHeight = valor.atoi();
        } else if (clave == "TransparentColor") {
          // Goes through 64 bits and unsigned because the colour is written as an unsigned number:
          // 4278190080 does not fit a signed 32-bit integer and is stored as -16777216.
          TransparentColor = (int32_t)(uint32_t)valor.atoi64();
        } else if (clave == "TolTransparentColor") {
          TolTransparentColor = (uint8_t)valor.atoi();
        } else if (clave == "ReloadTime") {
          ReloadTime = TDifTemps((double)(long long)Lee_Numero(valor));
        } else if (clave == "MemoryUse") {
          MemoryUse = valor.atoi();
        } else if (clave == "Remote") {
          Remote = valor.atoi() != 0;
        } else if (clave == "Orientation") {
          Orientation = (float)(Lee_Numero(valor) * M_PI / 180);
        } else if (clave == "OrientationRange") {
          // Dividing by 360 stores half of the range in radians: a value of 90 becomes PI/4, that
          // is 45 degrees.
          OrientationRange = (float)(Lee_Numero(valor) * M_PI / 360);
        }
        break;

      case Seccion::Calibration:
        if (clave == "Offset") {
          Vector<DString> w;
          if (valor.Separa_En_Palabras(",", w) >= 2) Offset = vector2D(Lee_Numero(w[0]), Lee_Numero(w[1]));
        } else if (clave == "Matrix") {
          Vector<DString> w;
          if (valor.Separa_En_Palabras(" \t", w) >= 6) {
            // The line order of world files: A, D, B, E, C, F.
            double A = Lee_Numero(w[0]), D = Lee_Numero(w[1]), B = Lee_Numero(w[2]);
            double E = Lee_Numero(w[3]), C = Lee_Numero(w[4]), F = Lee_Numero(w[5]);
            if (E > 0) {
              // The picture's y axis runs upwards: the origin is its bottom-left corner.
              F += BitmapHeight * E;
              // With E = 10, F = 4000000 and a height of 500, F becomes 4005000 and E becomes -10:
              // the top-left corner, with rows going down. F has to be moved before E changes
              // sign.
              E = -E;
            }
            Crea_Puntos_De_Matrix(A, B, D, E, C, F, BitmapWidth, BitmapHeight);
            matriz = true;
          }
        } else if (Es_Clave_Punto(clave)) {
          if (n_puntos >= 1000) break;
          // n_puntos moves on only for accepted points, so the slot of a refused line is used
          // again by the next one and the usable points stay contiguous.
          if (!Puntos.Existe(n_puntos)) Puntos.Anyade(*new TPuntoUnion, n_puntos);
          if (Lee_IMP2_Punto(Puntos[n_puntos], valor, coordenadas == 0 ? PROY_UTM : coordenadas == -1 ? -1 : 1))
            n_puntos++;
        }
        break;

      case Seccion::PoligonoBMP:
        if (clave.strlen() && clave[0] == 'M') {
          Vector<DString> w;
          if (valor.Separa_En_Palabras(",", w) < 2) break;
          vector2D* v = new vector2D(Lee_Numero(w[0]), Lee_Numero(w[1]));
          ZonaUtil_BMP.Anyade(*v);
          // A vertex more than one pixel inside the picture on either axis marks a real cut. In a
          // bitmap 1000 wide, with y on the border, x = 0 or 999 changes nothing and x = 500 sets
          // the flag.
          if ((v->x > 1 && v->x < BitmapWidth - 1) || (v->y > 1 && v->y < BitmapHeight - 1)) ZonaUtil_Definida = 1;
        }
        break;

      case Seccion::PoligonoCoords:
        if (clave.strlen() && clave[0] == 'M') {
          Vector<DString> w;
          if (valor.Separa_En_Palabras(",", w) < 2) break;
          TPuntoGrados g(Lee_Numero(w[0]), Lee_Numero(w[1]));
          DString e;
          // Vertices come in the header's datum and are stored in the reference that -1 selects.
          // If no known datum has been read by this line, they are stored unconverted.
          if (datum != -1) Transforma_Grados_Datum(g, datum, -1, e);
          TPuntoCoord c;
          c.lon = TPuntoCoord::Codifica(g.x);
          c.lat = TPuntoCoord::Codifica(g.y);
          c.altura = -1;
          ZonaUtil.Anyade_Punto(c);
          poligono_coords = true;
        }
        break;

      case Seccion::Ninguna:
        // Outside the sections a File key includes another map, its path resolved from this
        // file's. A submap that fails makes the whole read fail.
        if (clave == "File") {
          TStringNomFitx sub(valor);
          sub.Saca_EspaciosTabs_AntesDespues();
          sub.Set_Path_del_Fitx(fichero);
          if (!Lee_Submapa_IMP(sub, error)) return false;
        }
        break;

      case Seccion::Saltar:
        break;
    }
  }

  // The header's datum stands only when it named a row.
  (void)datum_leido;
  if (datum_malo) proyeccionLeida = false;
  if (Bitmap.strlen() == 0 && VectorMap.strlen() == 0 && !SubMapas) {
    error = "Map does not specify a image file name.";
    return false;
  }
  Datum = datum;
  Puntos_En_Proyeccion = (coordenadas == -1 || matriz) ? 1 : 0;
  if (!proyeccionLeida && fichero.strlen()) {
    DString e;
    if (Lee_Mapa_Prj(fichero, e)) proyeccionLeida = true;
  }
  bool calculado = false;
  if (proyeccionLeida) {
    DString e;
    calculado = Calcula_Coordenadas_Calibracion(e);
    if (!calculado) {
      // A map with vector data and no picture may go without a calibration; a picture cannot be
      // placed without one.
      if (!(VectorMap.strlen() && Bitmap.strlen() == 0)) {
        error = e.strlen() ? e : DString("Map with wrong calibration points");
        return false;
      }
    }
  }
  // The order matters: rectangles and matrix first, then the conversion of the coordinate polygon
  // to pixels. When the calibration failed, the step is left out.
  if ((calculado || !proyeccionLeida) && poligono_coords) {
    ZonaUtil.Crea_Rects();
    ZonaUtil.tipo_linea = 6;
    Crea_Matriz();
    ZonaUtil_a_BMP();
  }
  return true;
}

// The lines are the picture name, two points, an unused line, then width, height, zone, datum,
// projection, the second point's zone, version, point count with its points, and bits per pixel. A
// file may stop early in the later part, but without a datum line it is refused at the end.
bool TMapa::Lee_Chart_IMP_Viejo(const TStringNomFitx& fichero, TFicheroQRB& f, DString& primera,
                                DString& error) {
  DString linea = primera;
  linea.Saca_EspaciosTabs_AntesDespues();
  if (linea.strlen() == 0) {
    error = "Map does not specify a image file name.";
    return false;
  }
  Bitmap = linea;
  Bitmap.Set_Path_del_Fitx(fichero);

  Puntos.Vacia(true);
  for (int i = 0; i < 2; i++) {
    // Added to the vector before it is read, so the early return loses no pointer.
    TPuntoUnion* p = new TPuntoUnion;
    Puntos.Anyade(*p);
    if (!Lee_IMP_Punto(*p, f, 0)) {
      error = "Error reading calibration points.";
      return false;
    }
  }
  auto siguiente = [&f](DString& t) {
    t = "";
    f.get_linea(t);
    return t.strlen() > 0;
  };
  siguiente(linea);  // a line without use

  TZona zona;
  zona.numero = 0;
  zona.letra = 'T';
  bool hay_zona = false, hay_datum = false, zona1 = false;
  int datum = -1;
  Proyeccion.Set_Proyeccion(PROY_UTM);
  if (siguiente(linea)) {
    BitmapWidth = linea.atoi();
    if (siguiente(linea)) BitmapHeight = linea.atoi();
    if (siguiente(linea)) {
      zona = linea.c_str();
      hay_zona = true;
    }
    if (siguiente(linea)) {
      // Here the datum is a row number of Datums, where the newer text gives a name, so reordering
      // that table would change the meaning of old files.
      datum = linea.atoi();
      hay_datum = true;
      if (siguiente(linea)) {
        DString e;
        if (!Proyeccion.Lee_IMP(linea, e)) {
          error = e;
          return false;
        }
        if (siguiente(linea)) {
          TZona z1;
          z1 = linea.c_str();
          // The zone line read before serves the first point; this one lets the second lie in
          // another zone.
          Puntos[1].coordenadas.zona = z1;
          zona1 = true;
          if (siguiente(linea)) {
            int version = linea.atoi();
            if (version > 2) {
              error << "m1 " << Version_Nueva();
              return false;
            }
            if (version >= 1 && siguiente(linea)) {
              int n = linea.atoi();
              if (n < 0 || n > 1000) {
                error = "Error reading calibration points.";
                return false;
              }
              Puntos.Vacia(true);
              for (int i = 0; i < n; i++) {
                TPuntoUnion* p = new TPuntoUnion;
                Puntos.Anyade(*p);
                if (!Lee_IMP_Punto(*p, f, 1)) {
                  error = "Error reading calibration points.";
                  return false;
                }
              }
              zona1 = true;
              // Listed points bring a zone line each, so the single zone must not be spread over
              // them.
              hay_zona = hay_zona && n == 0;
            }
            if (version >= 2 && siguiente(linea)) BitsPerPixel = linea.atoi();
          }
        }
      }
    }
  }
  // Three cases: without a second zone line both points take the zone; with one, the first point
  // alone takes it; with a list of points this is skipped. A zone number the first point already
  // has is kept.
  if (hay_zona || !zona1) {
    if (Puntos.Existe(0) && Puntos[0].coordenadas.zona.numero == 0) Puntos[0].coordenadas.zona = zona;
    if (!zona1 && Puntos.Existe(1)) Puntos[1].coordenadas.zona = zona;
  }
  if (zona.numero > 0 && Proyeccion.Get_Proyeccion() == PROY_UTM) Proyeccion.Set_Zona_UTM(zona);
  if (!hay_datum || datum < 0 || datum >= Datums.Numero()) {
    error = Datum_Desconocido("");
    return false;
  }
  Datum = datum;
  if (Calcula_Proyecciones_Calibracion(error)) return true;
  // Fewer than two points fail without a reason of their own.
  if (error.strlen() == 0) error = "Map with wrong calibration points";
  return false;
}

// ---------------------------------------------------------------- writing

bool TMapa::Guarda_IMP2(TFicheroQRB& f, DString& error) {
  (void)error;
  f.SeparadorSalida = 0;
  // Relative names are worked out from this path, so nombre must already be the target file;
  // GravateComo_IMP2 sets it before calling.
  TStringNomFitx base = nombre;
  EProyeccion tipo = 1;
  if (Puntos.Existe(0)) tipo = Puntos[0].coordenadas.tipo;
  // The first point decides the system for the whole list. With projected points a type above 1
  // becomes -1, which the reader takes as projected; without them such a type is written as
  // degrees.
  if (Puntos_En_Proyeccion == 1 && tipo > 1) tipo = -1;

  DString t;
  t << kCabeceraIMP2 << "\r\n<Header>\r\nVersion=2\r\n";
  DString ver;
  GetSWVersion(ver);
  t << "VerVarnoxis=" << ver << "\r\n";
  DString proy;
  Proyeccion.Guarda_IMP(proy);
  t << "Projection=" << proy << "\r\n";
  if (ProjectionToView) {
    DString pv;
    ProjectionToView->Guarda_IMP(pv);
    t << "ProjectionToView=" << pv << "\r\n";
  }
  t << "Coordinates=" << (int)tipo << "\r\n";
  t << "Datum=" << Nombre_Datum(Datum) << "\r\n";
  // Values of -0.5 or less count as unset. One set limit is enough to write both lines.
  if (MaxZoomLevel > -0.5f || MinZoomLevel > -0.5f)
    t << "MaxZoomLevel=" << Real(MaxZoomLevel, 3) << "\r\nMinZoomLevel=" << Real(MinZoomLevel, 3) << "\r\n";
  if (Description.strlen()) t << "Description=" << Description << "\r\n";
  t << "</Header>\r\n";

  if (!SubMapas) {
    t << "<Map>\r\n";
    if (Bitmap.strlen()) {
      Bitmap.Quita_Path_ifposible(base);
      t << "Bitmap=" << Bitmap << "\r\nBitsPerPixel=" << BitsPerPixel << "\r\n";
    }
    if (VectorMap.strlen()) {
      VectorMap.Quita_Path_ifposible(base);
      t << "VectorMap=" << VectorMap << "\r\n";
    }
    t << "BitmapWidth=" << BitmapWidth << "\r\nBitmapHeight=" << BitmapHeight << "\r\n";
    if (TransparentColor != -1)
      t << "TransparentColor=" << (unsigned)TransparentColor << "\r\nTolTransparentColor=" << (int)TolTransparentColor
        << "\r\n";
    if ((double)ReloadTime > 1) t << "ReloadTime=" << Real((double)ReloadTime, 1) << "\r\n";
    CalcTipoMapa();
    t << "Type=" << Type << "\r\n</Map>\r\n";
  }

  if (Bitmap.strlen() || VectorMap.strlen()) {
    t << "<Calibration>\r\n";
    for (int i = 0; i < Puntos.Numero(); i++) {
      // A hole leaves a gap in the key numbers, but the reader ignores the digits: P0 and P2 come
      // back as entries 0 and 1.
      if (!Puntos.Existe(i)) continue;
      t << "P" << i << "=";
      Grava_IMP2_Punto(Puntos[i], t, tipo, Datum);
      t << "\r\n";
    }
    if (std::fabs(Offset.x) > 1e-6 || std::fabs(Offset.y) > 1e-6)
      t << "Offset=" << Real(Offset.x, 8) << "," << Real(Offset.y, 8) << "\r\n";
    t << "</Calibration>\r\n";
  }

  // The pixel polygon has priority for a picture map; a map with vector data writes the coordinate
  // polygon when there is one.
  if (ZonaUtil_BMP.Numero() > 0 && VectorMap.strlen() == 0) {
    t << "<MainPolygonBitmap>\r\n";
    for (int i = 0; i < ZonaUtil_BMP.Numero(); i++) {
      if (!ZonaUtil_BMP.Existe(i)) continue;
      t << "M" << i << "=" << Real(ZonaUtil_BMP[i].x, 1) << "," << Real(ZonaUtil_BMP[i].y, 1) << "\r\n";
    }
    t << "</MainPolygonBitmap>\r\n";
  } else if (ZonaUtil.Numero_Vertices() > 0) {
    t << "<MainPolygonCoords>\r\n";
    for (int i = 0; i < ZonaUtil.Numero_Vertices(); i++) {
      TPuntoGrados g(ZonaUtil.Punto(i).Lon(), ZonaUtil.Punto(i).Lat());
      DString e;
      // The reverse of the conversion made on reading, so that the vertices agree with the Datum
      // key.
      if (Datum != -1) Transforma_Grados_Datum(g, -1, Datum, e);
      t << "M" << i << "=" << Real(g.x, 7) << "," << Real(g.y, 7) << "\r\n";
    }
    t << "</MainPolygonCoords>\r\n";
  }
  Guarda_Capas_IMP2(t);

  f << t.c_str();
  TeGuarde();
  return true;
}

// Refuses a name without the IMP extension before changing anything. nombre moves to the new file
// for the writing and goes back to the old one if closing fails.
bool TMapa::GravateComo_IMP2(const TStringNomFitx& fichero, DString& error) {
  if (!fichero.es_extension("IMP")) {
    error = Texto("Mapas", 50, "The calibration file must have the extension IMP");
    return false;
  }
  Crea_Matriz();
  Calculos_Mundiales();
  TFicheroQRB f;
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal)) {
    error = No_Escrito(fichero.c_str());
    return false;
  }
  TStringNomFitx antes = nombre;
  nombre = fichero;
  Guarda_IMP2(f, error);
  DString e;
  // Success is judged when the file is closed, since Guarda_IMP2 returns true in all cases.
  if (!f.Cierra(&e)) {
    nombre = antes;
    error = e.strlen() ? e : No_Escrito(fichero.c_str());
    return false;
  }
  return true;
}

bool TMapa::Guarda_IMP2_Str(DString& texto, DString& error) {
  // The text names the map's own file as its picture, and Bitmap keeps this value after the call.
  Bitmap = nombre;
  TFicheroQRBdatos m(mfEscritura | mfTexto | mfSinBOM, 4000);
  Guarda_IMP2(m, error);
  int n = 0;
  unsigned char* datos = m.Cierra_Retornando_Ptr(n);
  texto = "";
  // The buffer has passed to this method, which must release it. A null pointer gives an empty
  // texto and still returns true.
  if (datos) {
    texto.Anyade((const char*)datos, n);
    delete[] datos;
  }
  return true;
}

// ---------------------------------------------------------------- sub-maps and layers

bool TMapa::Lee_Submapa_IMP(const TStringNomFitx& fichero, DString& error) {
  // The included file joins the files being read: one that leads back to itself, or too deep
  // a chain, is refused here.
  TLecturaSubmapa guarda(&fichero, error);
  // guarda has to live until the method returns, so that the nested Lee runs under it.
  if (!guarda.Ok()) return false;
  DString e;
  if (Lee(fichero, e, nullptr)) return true;
  // A refusal deeper down already names the submap.
  error = e.strncmp("Error reading submap: ", 22) == 0 ? DString("") : DString("Error reading submap: ");
  error << e;
  return false;
}

// Layers go out as references to their files, not as content. Without submaps, or if the XML
// cannot be produced, texto stays as it was.
void TMapa::Guarda_Capas_IMP2(DString& texto) {
  if (!SubMapas || SubMapas->Vacio()) return;
  TItemXML raiz("VeltaroLayers");
  for (int i = 0; i < SubMapas->mapas.Numero(); i++) {
    if (!SubMapas->mapas.Existe(i)) continue;
    TMapa& capa = SubMapas->mapas[i];
    TItemXML& h = raiz.NewItem("HLayer");
    TStringNomFitx f = capa.nombre;
    f.Quita_Path_ifposible(nombre);
    h.AddStr("File", f.c_str(), true);
    // An IMP layer has its zoom limits in its own header, so they are written here for other kinds
    // of file.
    if (!capa.nombre.es_extension("IMP")) {
      if (capa.MaxZoomLevel > 1e-6f) h.AddFloat("MaxZoomLevel", capa.MaxZoomLevel, 3, true);
      if (capa.MinZoomLevel > 1e-6f) h.AddFloat("MinZoomLevel", capa.MinZoomLevel, 3, true);
    }
  }
  for (int i = 0; i < SubMapas->otros.Numero(); i++) {
    if (!SubMapas->otros.Existe(i)) continue;
    raiz.NewItem("HLayer").AddStr("File", SubMapas->otros[i].nombre.c_str(), true);
  }
  TGestorXML gestor;
  gestor.GuardaDeclaracion = false;
  DString xml, e;
  if (gestor.Guarda_aStr(xml, raiz, e)) {
    texto << xml;
    // Ends the line if the XML did not, so that later text starts on its own line.
    if (static_cast<const CDString&>(xml).Ultimo_Caracter() != '\n') texto << "\r\n";
  }
}
