/*
 * Tests set the public members directly, and the overrides answer from them: drag code,
 * permissions, extent, read-only state, a forced stream failure. An element's state leaves it in
 * two ways: name and number through the stream, the name alone through GravateComo. The text
 * field, the extent and the flags travel by neither. The factory hands out blank elements, whose
 * name and number LeeStream can fill afterwards.
 */
#pragma once
// A small element kind for the selection and undo tests: a name, a number and a text field
// (100), an extent, a stream form (name and number as binary tokens) and a file form.
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/elementos/elemento_gps.h"
#include "MotorVarno/elementos/fabrica_elementos.h"
#include "MotorVarno/elementos/fichero_stream_elemento.h"

namespace prueba {

const TEnumCampo CAMPO_PRUEBA = 100;

inline TPuntoCoord Punto(double grados) {
  TPuntoCoord p;
  p.lon = TPuntoCoord::Codifica(grados);
  p.lat = TPuntoCoord::Codifica(grados);
  return p;
}

class TElemPrueba : public TElementoGPS {
 public:
  TElemPrueba(int tipo, TElementoGPS* padre, const char* nom = "", int valor = 0)
      : TElementoGPS(tipo, padre), valor(valor) {
    nombre = nom;
  }

  bool Retorna_Val_Campo_Global2(TEnumCampo campo, TValCampo& v, TParamsRetValCampo& p) override {
    if (campo != CAMPO_PRUEBA) return TElementoGPS::Retorna_Val_Campo_Global2(campo, v, p);
    v.numero = valor;
    v.texto = texto;
    v.tipo = 4;
    return true;
  }
  bool Modifica_Campo_Global2(TEnumCampo campo, TValCampo& v, DString&) override {
    if (campo != CAMPO_PRUEBA || solo_lectura) return false;
    valor = (int)v.numero;
    texto = v.texto;
    return true;
  }
  bool Campo_Global_Editable(TEnumCampo campo) const override { return campo == CAMPO_PRUEBA; }
  // With lado at 0 or less, r stays untouched and the element has no extent; lado = 2 adds (0, 0)
  // and (2, 2).
  bool Incre_Extremos(TRectCoord& r) override {
    if (lado <= 0) return false;
    r.Incrementa(Punto(0), 0, false);
    r.Incrementa(Punto(lado), 0, false);
    return true;
  }
  int Dragable(int, int) const override { return arrastre; }
  int PuedeCopiarCortarPegarBorrar() override { return permisos; }
  bool GravaStream(TFicheroStreamElementoGPS& f) override {
    // Fails before the first token, so nothing of this element reaches the stream.
    if (falla_stream) {
      f.error = "cannot write";
      return false;
    }
    *f.fichero << nombre.c_str();
    *f.fichero << valor;
    return true;
  }
  bool LeeStream(TFicheroStreamElementoGPS& f) override {
    // Same order as GravaStream. Both tokens are consumed before the name is judged, so an empty
    // name returns false with nombre and valor already replaced.
    DString n;
    *f.fichero >> n;
    *f.fichero >> valor;
    nombre = n;
    return n.strlen() > 0;
  }
  bool GravateComo(const TStringNomFitx& fichero, DString& error, TMonitorProc*,
                   const char*) override {
    // Noted before opening, so failed attempts are listed too.
    guardado_en.push_back(fichero.c_str());
    TFicheroQRB f;
    if (!f.Abre(fichero, mfEscritura | mfTexto | mfSinBOM, &error)) return false;
    f << nombre.c_str();
    return f.Cierra(&error);
  }

  int valor;
  DString texto;
  double lado = 0;  // degrees; the extent is a square from (0, 0)
  int arrastre = 0;
  int permisos = 0;
  bool falla_stream = false;
  bool solo_lectura = false;
  std::vector<std::string> guardado_en;
};

// Makes waypoints (2) and waypoint files (3) as test elements; no other kind.
class TFabricaPrueba : public TFabricaElementosGPS {
 public:
  TElementoGPS* CreaElementoGPS(int tipo, TElementoGPS* padre) override {
    if (tipo != TIPO_OBJ_BALIZA && tipo != TIPO_OBJ_BALIZAS) return nullptr;
    // Refused kinds are not counted.
    hechos++;
    return new TElemPrueba(tipo, padre);
  }
  int hechos = 0;
};

}  // namespace prueba
