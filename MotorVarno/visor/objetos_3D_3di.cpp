// The reader of ".3di" object files: one command per line, with text substitutions.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/visor/objetos_3D.h"
#include "MotorVarno/visor/objetos_3D_texto.h"

// Turns the lines of an object file into the settings and elements of a TObjeto3D. Lee_3DI takes
// one line at a time and lets TrataLinea either store a definition or substitute the stored names;
// it then splits the line at '=' and changes a setting or builds an element through Crea_Elemento.
// Colour, line width and active texture are running state: an element takes the values in force
// when its line is reached, so the order of the lines matters. Definitions likewise act on the
// lines that follow them.
void TDefines3Di::Anyade(const char* nombre, const char* valor) {
  if (!nombre || !*nombre || !valor || !*valor) return;
  TDefine3Di* d = new TDefine3Di;
  d->nombre = nombre;
  d->valor = valor;
  VectorP<TDefine3Di>::Anyade(*d);
}

// Every occurrence of nombre, compared without case, becomes valor (inside words too). A line
// keeps at most the characters the line reader gives: definitions that repeat their own name
// would otherwise double a line with every one of them.
static void Sustituye_SinCaso(DString& linea, const DString& nombre, const DString& valor) {
  const int limite = TFicheroQRB::MaxLinea;
  const int m = nombre.strlen();
  const int n = linea.strlen();
  if (m <= 0 || n < m) return;
  const char* s = linea.c_str();
  const char* f = nombre.c_str();
  DString r;
  // copiado marks the end of the old text already moved to r, so the stretch between two matches
  // is copied in one piece.
  int copiado = 0, i = 0, cambios = 0;
  while (i + m <= n) {
    int k = 0;
    while (k < m && std::tolower((unsigned char)s[i + k]) == std::tolower((unsigned char)f[k])) k++;
    if (k < m) {
      i++;
      continue;
    }
    r.Anyade(s + copiado, i - copiado);
    r << valor;
    // The scan resumes behind the match in the old text, so an inserted value is not searched
    // again: with A defined as AA, "A,A" becomes "AA,AA" and the loop ends.
    i += m;
    copiado = i;
    cambios++;
    if (r.strlen() >= limite) break;
  }
  if (!cambios) return;
  if (r.strlen() < limite) r.Anyade(s + copiado, std::min(n - copiado, limite - r.strlen()));
  // A value is appended whole before the length is tested, so the last one can carry r past the
  // limit and is cut here.
  if (r.strlen() > limite) r = r.Mid(0, limite);
  linea = r;
}

// Returns true when the line was a definition, which the caller must not run as a command. A
// "#define" that does not split into exactly two parts at '=' is treated as an ordinary line. On
// ordinary lines the definitions run one after another over the same text, so a later one can also
// change what an earlier one put in.
bool TDefines3Di::TrataLinea(DString& linea) {
  if (linea.strncmp("#define ", 8) == 0 && linea.strlen() >= 8) {
    DString resto(linea.c_str() + 8);
    Vector<DString> p;
    if (Parte_Texto(resto, '=', -1, p) == 2) {
      DString valor(p[1]);
      // The value goes through the existing definitions before it is stored: after "#define R=2",
      // the line "#define P=R,R" stores P as "2,2".
      TrataLinea(valor);
      Anyade(p[0].c_str(), valor.c_str());
      return true;
    }
  }
  for (int i = 0; i < Numero(); i++)
    if (Existe(i)) Sustituye_SinCaso(linea, (*this)[i].nombre, (*this)[i].valor);
  return false;
}

// Accepts exactly three parts in brackets with nothing outside them. Anything else throws, and
// Lee_3DI then stops reading.
void TObjeto3D::Lee_Color(TColorIG& c, const DString& texto) {
  const int n = texto.strlen();
  if (n < 2 || texto[0] != '(' || texto[n - 1] != ')') throw TXErrorObjeto3D("Error reading color");
  DString dentro = texto.Mid(1, n - 2);
  Vector<DString> p;
  if (Parte_Texto(dentro, ',', -1, p) != 3) throw TXErrorObjeto3D("Error reading color");
  // Masking keeps a part from spilling into the next channel: 256 becomes 0 and -1 becomes 255.
  const uint32_t r = (uint32_t)p[0].atoi() & 0xFF, g = (uint32_t)p[1].atoi() & 0xFF, b = (uint32_t)p[2].atoi() & 0xFF;
  // Red takes the lowest byte: (255,128,0) gives 255 + 256 * 128 = 33023.
  c = TColorIG(r + 256 * g + 65536 * b);
}

// The fields after the name are optional and fall back to no blending, -1 and inverted. A value
// with just a name and 1 therefore blends, passes -1 and inverts.
bool TObjeto3D::Activa_Textura(const DString& valor, DString& error) {
  Vector<DString> p;
  const int n = Parte_Texto(valor, ',', -1, p);
  DString nombre(p[0]);
  nombre.Saca_Espacios_AntesDespues();
  nombre.Saca_Comillas('"');
  const bool blended = n > 1 && p[1].atoi() != 0;
  const int parametro = n > 2 ? p[2].atoi() : -1;
  const bool invertir = n > 3 ? p[3].atoi() != 0 : true;
  if (blended) con_transparencia = true;
  return texturas->ActivaTexturaBMP(nombre.c_str(), nom_fitx, blended, parametro, invertir, error);
}

bool TObjeto3D::Lee_3DI(const TStringNomFitx& nombre, DString& error, TMonitorProc* monitor) {
  TFicheroQRB f;
  if (!f.Abre(nombre, mfLectura | mfTexto)) {
    error = "Error, File %s not found";
    error.Sustituye("%s", nombre.c_str());
    return false;
  }
  // Has to be set before the parsing, because Activa_Textura passes it on along with the name of a
  // texture.
  nom_fitx = nombre;
  return Lee_3DI(f, nullptr, error, monitor);
}

namespace {
enum EComando3DI { cNinguno, cVersion, cCenter, cScale, cColor, cLineWidth, cTexture, cXOrient, cZOrient, cRender };

struct TComandoEstado {
  const char* nombre;
  EComando3DI c;
};
// Names must be in upper case here and in the table of Crea_Elemento, since Lee_3DI converts the
// command before comparing.
const TComandoEstado ComandosEstado[] = {
    {"VERSION", cVersion},   {"CENTER", cCenter},   {"SCALE", cScale},
    {"COLOR", cColor},       {"LINEWIDTH", cLineWidth}, {"TEXTURET", cTexture},
    {"XORIENTATIONVIEW", cXOrient}, {"ZORIENTATIONVIEW", cZOrient}, {"RENDER", cRender},
};

// Returns a new element that the caller owns, or null for an unknown name. The element is still
// unread: Lee_3DI calls its Lee afterwards.
TElementoObj3D* Crea_Elemento(const DString& nombre, TObjeto3D* o) {
  struct TFabrica {
    const char* nombre;
    TElementoObj3D* (*crea)(TObjeto3D*);
  };
  static const TFabrica fabricas[] = {
      {"QUAD", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoQuad3D(o); }},
      {"TRIANGLE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoTriang3D(o); }},
      {"LINE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoLinea(o); }},
      {"CONE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoCono3D(o); }},
      {"CYLINDER", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoCylinder3D(o); }},
      {"SPHERE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoEsfera3D(o); }},
      {"ELIPSOID", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoElipsoide3D(o); }},
      {"PRISM", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoPrisma3D(o); }},
      {"CUBE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoCubo3D(o); }},
      {"CIRCLE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoCircle(o); }},
      {"DISK", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoDisco(o); }},
      {"XTRUSION", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoXtrusion(o); }},
      {"REVOLUTION", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoRevolution(o); }},
      {"PUSHTURN", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoPushTurn(o); }},
      {"PUSHSCALE", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoPushScale(o); }},
      {"PUSHTRANS", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoPushTrans(o); }},
      {"POP", [](TObjeto3D* o) -> TElementoObj3D* { return new TElementoPop(o); }},
  };
  for (const auto& f : fabricas)
    if (nombre == f.nombre) return f.crea(o);
  return nullptr;
}
}  // namespace

// A missing '=' or an unknown command is noted with its line number and the reading goes on, so
// one pass can report several. A thrown error or a texture that fails to load ends it at once.
bool TObjeto3D::Lee_3DI(TFicheroQRB& f, TFicheroQRB* eco, DString& error, TMonitorProc*) {
  Vacia_Para_Leer();
  TColorIG color(0xFFFFFF);
  int ancho = 1;
  bool fallo = false;
  DString linea;
  Vector<DString> partes;
  for (;;) {
    const int n = f.get_linea(linea);
    if (!linea.strlen()) break;
    const bool usada = defines->TrataLinea(linea);
    // The echo shows lines after substitution; a definition goes out as written, because
    // TrataLinea works on copies of its parts.
    if (eco) {
      eco->PonTokenBin(linea.c_str(), linea.strlen());
      eco->PonTokenBin("\r\n", 2);
    }
    if (usada) continue;
    DString valor;
    if (Parte_Texto(linea, '=', -1, partes) < 2) {
      // POP has no value, so it may come without '=' and valor stays empty.
      if (!(linea == "POP")) {
        error << n << ": '=' needed in line " << linea << "\r\n";
        fallo = true;
        continue;
      }
    } else {
      valor = partes[1];
    }
    DString nombre(partes[0]);
    nombre.A_Mayusculas();
    // Declared outside the try so that the handler can delete an element whose Lee throws. While a
    // setting is being read it is null, and deleting null does nothing.
    TElementoObj3D* e = nullptr;
    try {
      EComando3DI c = cNinguno;
      for (const auto& ce : ComandosEstado)
        if (nombre == ce.nombre) c = ce.c;
      switch (c) {
        case cVersion:
          break;
        case cCenter:
          TElementoObj3D::Lee_Punto(centro, valor);
          break;
        case cScale:
          escala = Numero_Texto(valor);
          break;
        case cColor:
          Lee_Color(color, valor);
          break;
        case cLineWidth:
          ancho = (int)Numero_Texto(valor);
          break;
        case cTexture: {
          DString et;
          if (!Activa_Textura(valor, et)) {
            error << et << "\r\n";
            return false;
          }
          break;
        }
        case cXOrient:
          orientacion_x = valor.atoi() != 0;
          break;
        case cZOrient:
          orientacion_z = valor.atoi() != 0;
          break;
        case cRender:
          render = valor.atoi() != 0;
          break;
        case cNinguno:
          e = Crea_Elemento(nombre, this);
          if (!e) {
            error << n << ": Undefined command:" << nombre << "\r\n";
            fallo = true;
            break;
          }
          // Must come before Lee: the swept surfaces test textura there to decide on extra
          // sections and texture coordinates.
          e->textura = texturas->TextActivada();
          {
            // Each element reports into its own text, so the errors of earlier lines stay.
            DString ee;
            e->Lee(valor, ee);
            if (ee.strlen()) {
              error << n << ": " << ee;
              delete e;
            } else {
              e->color = color;
              e->linea = n;
              e->ancho_linea = ancho;
              // Doubling keeps a file of many elements from copying its slot array at every
              // step of 100; the room stays within twice what was read.
              if (Numero() >= Maximo()) Num_Maximo(2 * Numero() + 1);
              Anyade(*e);
            }
          }
          e = nullptr;
          break;
      }
    } catch (const TXErrorObjeto3D& x) {
      delete e;
      error << n << ": " << x.msg << "\r\n";
      return false;
    }
  }
  if (pushes > 0) {
    error = "POPs needed!";
    return false;
  }
  return !fallo;
}
