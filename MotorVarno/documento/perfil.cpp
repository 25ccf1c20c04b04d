/*
 * Reads and writes a workspace set as plain lines whose order is the whole format: no field
 * carries a label, so Abre_CJT and Graba_CJT must step through the same sequence. Reading empties
 * the set, fills it as far as the version and the lines reach, then resolves the names against the
 * set file's folder. Saving drops entries whose files are gone, encodes the names and writes the
 * newest version. The name passes rewrite the members in place, so after a save the set holds the
 * encoded names.
 */
#include "MotorVarno/documento/perfil.h"

#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "ModulosComunes/ficheros/FicheroQRB_utils.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/config/idioma_gps.h"

namespace {

bool Es_Flujo(const DString& n) {
  return std::strncmp(n.c_str(), "http://", 7) == 0 || std::strncmp(n.c_str(), "ecwp://", 7) == 0;
}

bool Existe(const DString& n) { return TFitxUtils::Verifica_Existencia_Archivo(n.c_str()); }

// Runs from last to first, so a removal does not shift the entries still to be visited. The slot
// is tested before lista[i] is touched, and an empty slot is removed too.
void Quita_Inexistentes(VectorP<TStringNomFitx>& lista) {
  for (int i = lista.Numero() - 1; i >= 0; i--)
    if (!lista.Existe(i) || !Existe(lista[i])) lista.Elimina(i);
}

}  // namespace

void TPerfil::Vacia() {
  nombre = "";
  mapas.Vacia();
  rect.Vacia();
  rect_ok = false;
  objetivo = TPuntoCoord();
  ojo = TPuntoCoord();
  tracks.Vacia();
  balizas.Vacia();
  relieves.Vacia();
  rutas.Vacia();
  reservado1 = "";
  reservado2 = "";
  conjuntos.Vacia();
  reservados.Vacia();
  libro = "";
  vista_ok = false;
  modo3d = 0;
  rumbo = inclinacion = 0;
}

// The file lists and the logbook name decide; a set with just a view rectangle, a 3D view or
// reserved lines still counts as empty.
bool TPerfil::Vacio() const {
  return !mapas.Numero() && !tracks.Numero() && !balizas.Numero() && !relieves.Numero() &&
         !rutas.Numero() && !conjuntos.Numero() && !libro.strlen();
}

// ------------------------------------------------------------------------------------ dispatch

bool TPerfil::Abre(const TStringNomFitx& fichero, DString& error) {
  if (fichero.es_extension("CJT") || fichero.es_extension("PRF")) return Abre_CJT(fichero, error);
  if (fichero.es_extension("GPX")) return Abre_GPX(fichero, error);
  if (fichero.es_extension("TXT")) return Abre_TXT(fichero, error);
  error = "Unknown file format: ";
  error << fichero.c_str();
  return false;
}

bool TPerfil::GravateComo(const TStringNomFitx& fichero, DString& error) {
  // Runs before the extension is looked at, so entries with missing files leave the set whatever
  // the format.
  Verifica_Existencia();
  if (fichero.es_extension("CJT") || fichero.es_extension("PRF")) return Graba_CJT(fichero, error);
  if (fichero.es_extension("GPX")) return Graba_GPX(fichero, error);
  error = "Unknown file format: ";
  error << fichero.c_str();
  return false;
}

// ---------------------------------------------------------------------------------- name passes

template <class F>
void TPerfil::Para_Cada_Nombre(F f) {
  // Empty slots are skipped, and f gets a reference, so it can rewrite each name in place. The
  // set's own nombre is not visited, because the passes use it as their base. libro is passed even
  // when empty, hence the length test in the callers.
  for (int i = 0; i < mapas.Numero(); i++)
    if (mapas.Existe(i)) f(mapas[i].nombre);
  VectorP<TStringNomFitx>* listas[] = {&tracks, &balizas, &relieves, &rutas, &conjuntos};
  for (VectorP<TStringNomFitx>* l : listas)
    for (int i = 0; i < l->Numero(); i++)
      if (l->Existe(i)) f((*l)[i]);
  f(libro);
}

void TPerfil::Verifica_Existencia() {
  for (int i = mapas.Numero() - 1; i >= 0; i--) {
    if (!mapas.Existe(i)) {
      mapas.Elimina(i);
      continue;
    }
    const TStringNomFitx& n = mapas[i].nombre;
    // A stream address names no file that could be checked, so it is kept without a look at the
    // disk.
    if (!Es_Flujo(n) && !Existe(n)) mapas.Elimina(i);
  }
  Quita_Inexistentes(tracks);
  Quita_Inexistentes(balizas);
  Quita_Inexistentes(relieves);
  Quita_Inexistentes(rutas);
  Quita_Inexistentes(conjuntos);
}

void TPerfil::Revisa_Relativos() {
  const TStringNomFitx base = nombre;
  Para_Cada_Nombre([&base](TStringNomFitx& n) {
    if (!n.strlen()) return;
    // Decoding and macro expansion come first, because the expanded name may be a full path, which
    // is what the next test asks.
    n.DescodificaNomFitx();
    Config.Sustituye_MacrosVarnoxis(n);
    if (n.Path_Absoluto() || Es_Flujo(n)) return;
    TStringNomFitx junto(n);
    junto.Set_Path_del_Fitx(base);
    // If nothing exists beside the set file the name stays as it was. For a set in C:\viajes,
    // "ruta.gpx" becomes C:\viajes\ruta.gpx only when that file is there.
    if (Existe(junto)) n = junto;
  });
}

void TPerfil::CodificaNomFitxs() {
  const TStringNomFitx base = nombre;
  Para_Cada_Nombre([&base](TStringNomFitx& n) {
    if (!n.strlen()) return;
    n.CodificaNomFitx();
    n.Quita_Path_ifposible(base);
  });
}

// ---------------------------------------------------------------------------- lines of the form

// A name line is taken whole up to its line end: a ";" inside a file name is part of it, not
// the start of a comment. Blank lines before it are skipped (an empty name is "VOID").
bool TPerfil::Lee_NomFitx(TFicheroQRB& f, DString& texto) {
  for (;;) {
    if (!f.get_linea_CR(texto)) {
      texto = "";
      return false;
    }
    if (texto.strlen() == 0) continue;
    // "VOID" gives an empty text but still answers true, so callers must use the result, not the
    // text, to recognise the end of the file.
    if (std::strcmp(texto.c_str(), "VOID") == 0) texto = "";
    return true;
  }
}

bool TPerfil::Lee_Entero(TFicheroQRB& f, int& n) {
  DString t;
  f.get_linea(t);
  n = 0;
  // A blank line and the end of the file look the same here: n is 0 and the answer false, which
  // stops the reading in Abre_CJT.
  if (!t.strlen()) return false;
  n = t.atoi();
  return true;
}

void TPerfil::Fin_Linea(TFicheroQRB& f) { f << "\r\n"; }

void TPerfil::Guarda_Linea(TFicheroQRB& f, const char* texto) {
  f << texto;
  Fin_Linea(f);
}

void TPerfil::Guarda_o_VOID(TFicheroQRB& f, const char* texto) {
  // Null and "" both become "VOID". A blank line would be skipped by Lee_NomFitx, and every field
  // after it would then be read one line off.
  Guarda_Linea(f, texto && *texto ? texto : "VOID");
}

bool TPerfil::Lee_Lista(TFicheroQRB& f, VectorP<TStringNomFitx>& lista) {
  int n;
  // A count of zero or less reads nothing and answers true. When the lines run out the answer is
  // false, but the names already taken stay in the list.
  if (!Lee_Entero(f, n)) return false;
  // The count is not trusted: names are taken while lines last.
  for (int i = 0; i < n; i++) {
    DString t;
    if (!Lee_NomFitx(f, t)) return false;
    lista.Anyade(*new TStringNomFitx(t));
  }
  return true;
}

void TPerfil::Guarda_Lista(TFicheroQRB& f, const VectorP<TStringNomFitx>& lista) {
  // Occupied slots are counted first, since the number must match the lines that follow: three
  // slots with one empty write 2 and then two names.
  int n = 0;
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i)) n++;
  f << n;
  Fin_Linea(f);
  for (int i = 0; i < lista.Numero(); i++)
    if (lista.Existe(i)) Guarda_o_VOID(f, lista[i].c_str());
}

bool TPerfil::Lee_Punto(TFicheroQRB& f, TPuntoCoord& p) {
  DString x, y, zona, error;
  // All three lines are taken before any check, so a bad or unset point does not shift the fields
  // behind it. p is reset, and stays unset on failure.
  f.get_linea(x);
  f.get_linea(y);
  f.get_linea(zona);
  p = TPuntoCoord();
  TPuntoUTM u;
  if (!x.strlen() || !y.strlen() || !u.Lee_X_Y(x.c_str(), y.c_str(), zona.c_str(), error)) return false;
  p = u;
  p.altura = 0;
  return p.Rellenado();
}

// Integers as the form has them; an unset point goes as a zone that reads back as none.
void TPerfil::Guarda_Punto(TFicheroQRB& f, const TPuntoCoord& p) {
  DString x("0"), y("0"), zona;
  if (p.Rellenado()) {
    TPuntoUTM u;
    p.A_UTM(u, -1);
    // Rounds to the nearest integer, halves away from zero, because the cast alone truncates:
    // 431250.5 gives 431251 and -2.6 gives -3.
    x.Dsprintf("%d", (int)(u.x < 0 ? u.x - 0.5 : u.x + 0.5));
    y.Dsprintf("%d", (int)(u.y < 0 ? u.y - 0.5 : u.y + 0.5));
    zona = u.zona.Str();
  }
  Guarda_Linea(f, x.c_str());
  Guarda_Linea(f, y.c_str());
  Guarda_o_VOID(f, zona.c_str());
}

// --------------------------------------------------------------------------------------- CJT

bool TPerfil::Abre_CJT(const TStringNomFitx& fichero, DString& error) {
  TFicheroQRB f;
  if (!f.Abre(fichero, mfLectura | mfTexto)) {
    error.Dsprintf_Verificado("s", "The file %s cannot be opened", Texto_Diccionario("DirizAVE", 50, "The file %s cannot be opened"),
                              fichero.c_str());
    return false;
  }
  // Without a mark the names are in the program's own code page, as they were written.
  if (f.CodepageFitx == 1) f.CodepageFitx = -1;
  // The set is emptied only once the file is open, so a failed open leaves the previous contents
  // alone.
  Vacia();
  nombre = fichero;

  DString t;
  // 1-3: a map, the tracks and the elevation models, in every version.
  if (Lee_NomFitx(f, t) && t.strlen()) mapas.Anyade(*new TFitxPerfil(t.c_str()));
  int version = 0;
  bool sigue = Lee_Lista(f, tracks) && Lee_Lista(f, relieves);
  // 4: the version; a file without it holds only the groups above.
  if (sigue) sigue = Lee_Entero(f, version);
  // Version 10 passes and 11 is refused, since a later form may hold lines this sequence does not
  // know.
  if (sigue && version > VERSION_CJT) {
    error = Texto_Diccionario("DirizAVE", 49, "The file was written by a newer version of the program");
    return false;
  }
  if (sigue) {
    // 5-6: the view rectangle.
    TPuntoCoord a, b;
    // Two separate calls, not one joined by &&: the second point's three lines must be consumed
    // even when the first point is unset.
    bool ok_a = Lee_Punto(f, a);
    bool ok_b = Lee_Punto(f, b);
    if (ok_a && ok_b) {
      rect = TRectCoord(a, b);
      rect_ok = vista_ok = true;
    }
    // Later versions add groups further down, and sigue turns false at the first group that cannot
    // be read, which skips the rest. A version 3 file yields routes and the counted maps, then
    // nothing more.
    if (version >= 2) sigue = Lee_Lista(f, rutas);
    if (sigue && version >= 3) {
      int n;
      sigue = Lee_Entero(f, n);
      for (int i = 0; sigue && i < n; i++) {
        sigue = Lee_NomFitx(f, t);
        if (sigue) mapas.Anyade(*new TFitxPerfil(t.c_str()));
      }
    }
    if (sigue && version >= 4) {
      sigue = Lee_NomFitx(f, reservado1) && Lee_NomFitx(f, reservado2);
      // The same place in the form holds a counted list from version 7 on, but a single name line
      // in versions 4 to 6, so the version picks the way to read it.
      if (sigue && version >= 7) {
        sigue = Lee_Lista(f, balizas);
      } else if (sigue) {
        sigue = Lee_NomFitx(f, t);
        if (sigue && t.strlen()) balizas.Anyade(*new TStringNomFitx(t));
      }
    }
    // The line is read and dropped; it has to be consumed to reach the group behind it.
    if (sigue && version >= 5) sigue = Lee_NomFitx(f, t);
    if (sigue && version >= 6) {
      int n;
      sigue = Lee_Entero(f, n);
      for (int i = 0; sigue && i < n; i++) {
        sigue = Lee_NomFitx(f, t);
        if (sigue) reservados.Anyade(t);
      }
    }
    if (sigue && version >= 8) sigue = Lee_NomFitx(f, libro);
    if (sigue && version >= 9) {
      sigue = Lee_Entero(f, modo3d);
      // The 3D lines exist only for a mode other than 0, as Graba_CJT writes them.
      if (sigue && modo3d != 0) {
        DString v;
        f.get_linea(v);
        inclinacion = (float)v.atof(false);
        f.get_linea(v);
        rumbo = (float)v.atof(false);
        bool ok_o = Lee_Punto(f, objetivo);
        f.get_linea(v);
        objetivo.altura = (float)v.atof(false);
        bool ok_e = Lee_Punto(f, ojo);
        f.get_linea(v);
        ojo.altura = (float)v.atof(false);
        // Without both points the view falls back to 2D. This is decided after all the 3D lines
        // are consumed, so conjuntos is still read from its proper place.
        if (!ok_o || !ok_e) modo3d = 0;
      }
    }
    if (sigue && version >= 10) Lee_Lista(f, conjuntos);
  }
  f.CierraEx(true, nullptr);
  // Needs nombre already set, as relative names are tried in its folder. A file that ended early
  // gets here too and answers true with what was read.
  Revisa_Relativos();
  return true;
}

bool TPerfil::Graba_CJT(const TStringNomFitx& fichero, DString& error) {
  // Set before CodificaNomFitxs, which makes names relative to the folder of the file now being
  // written, not of the one read earlier.
  nombre = fichero;
  TFicheroQRB f;
  // Written beside and put in place at the close: a failed save keeps the previous set.
  if (!f.Abre(fichero, mfEscritura | mfTexto | mfTemporal | mfSinBOM)) {
    error.Dsprintf_Verificado("s", "The file %s cannot be written", Texto_Diccionario("DirizAVE", 51, "The file %s cannot be written"),
                              fichero.c_str());
    return false;
  }
  CodificaNomFitxs();

  // The single map line of the form stays void; the maps go into the counted group further down,
  // which the reader takes from version 3 on.
  Guarda_Linea(f, "VOID");
  Guarda_Lista(f, tracks);
  Guarda_Lista(f, relieves);
  f << (int)VERSION_CJT;
  Fin_Linea(f);
  // Both points stay unset when there is no view, and then go out as 0, 0 and VOID, keeping the
  // six lines in place.
  TPuntoCoord a, b;
  if (vista_ok || rect_ok) {
    a = rect.ExtremoSW();
    b = rect.ExtremoNE();
  }
  Guarda_Punto(f, a);
  Guarda_Punto(f, b);
  Guarda_Lista(f, rutas);
  int n = 0;
  for (int i = 0; i < mapas.Numero(); i++)
    if (mapas.Existe(i)) n++;
  f << n;
  Fin_Linea(f);
  for (int i = 0; i < mapas.Numero(); i++)
    if (mapas.Existe(i)) Guarda_o_VOID(f, mapas[i].nombre.c_str());
  // Two void reserved names here, then a void line and a zero count after the waypoints: they keep
  // the positions the reader steps through.
  Guarda_o_VOID(f, nullptr);
  Guarda_o_VOID(f, nullptr);
  Guarda_Lista(f, balizas);
  Guarda_o_VOID(f, nullptr);
  f << 0;
  Fin_Linea(f);
  Guarda_o_VOID(f, libro.c_str());
  f << modo3d;
  Fin_Linea(f);
  if (modo3d != 0) {
    DString v;
    v.Dsprintf("%.3f", inclinacion);
    Guarda_Linea(f, v.c_str());
    v.Dsprintf("%.3f", rumbo);
    Guarda_Linea(f, v.c_str());
    Guarda_Punto(f, objetivo);
    // Guarda_Punto writes no altitude, so it follows on its own line, where the reader expects it.
    v.Dsprintf("%.1f", objetivo.altura);
    Guarda_Linea(f, v.c_str());
    Guarda_Punto(f, ojo);
    v.Dsprintf("%.1f", ojo.altura);
    Guarda_Linea(f, v.c_str());
  }
  Guarda_Lista(f, conjuntos);
  // The single line writes are not checked one by one; the close decides the result. The general
  // message is used if the close gave none.
  if (!f.CierraEx(true, &error)) {
    if (!error.strlen()) error.Dsprintf_Verificado("s", "The file %s cannot be written",
                                                    Texto_Diccionario("DirizAVE", 51, "The file %s cannot be written"), fichero.c_str());
    return false;
  }
  return true;
}
