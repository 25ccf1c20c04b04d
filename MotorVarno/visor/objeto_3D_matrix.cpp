/*
 * Reads the list of transformations kept beside an object and folds it into one matrix. Each line
 * becomes a typed step that supplies its own matrix, and the product is held both as a matrix and
 * as sixteen doubles. Code that changes the list must call Calcula afterwards, or both copies go
 * stale.
 */
#include "MotorVarno/visor/objeto_3D_matrix.h"

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "ModulosComunes/ficheros/FicheroQRB.h"
#include "MotorVarno/visor/objetos_3D_texto.h"

namespace {


}  // namespace

void TTransformacionMat3D::Lee(const DString& linea) {
  std::vector<std::string> partes;
  std::string actual;
  for (const char* p = linea.c_str();; p++) {
    if (*p == ',' || *p == 0) {
      // Empty fields are dropped, not counted: "trans,,1,2,3" has four parts and is ignored.
      if (!actual.empty()) partes.push_back(actual);
      actual.clear();
      if (!*p) break;
    } else {
      actual += *p;
    }
  }
  if (partes.size() < 5) return;
  if (partes[0] == "trans")
    tipo = 1;
  else if (partes[0] == "scale")
    tipo = 2;
  else if (partes[0] == "turn")
    tipo = 3;
  vector = vector3D(Numero_Punto(partes[1]), Numero_Punto(partes[2]), Numero_Punto(partes[3]));
  valor = Numero_Punto(partes[4]);
}

TMatriz4 TTransformacionMat3D::GetMatrix() const {
  switch (tipo) {
    case 1: return TMatriz4Desp(vector);
    case 2: return TMatriz4Escala(valor);
    // The angle goes in unconverted, so the file gives radians, while PUSHTURN converts from
    // degrees first.
    case 3: return TMatriz4Giro(vector, valor);
    default: return TMatriz4();
  }
}

const char* TTransformacionMat3D::nom() const {
  switch (tipo) {
    case 1: return "Desplazamiento";
    case 2: return "Escalado";
    case 3: return "Giro";
    default: return "";
  }
}

bool TObjeto3Dmatrix::Lee(const TStringNomFitx& fichero_objeto) {
  nom_matrix = fichero_objeto;
  nom_matrix << ".matrix";
  TFicheroQRB f;
  if (!f.Abre(nom_matrix, mfLectura | mfTexto)) return false;
  DString linea;
  f.get_linea(linea);  // title
  f.get_linea(linea);  // version
  for (;;) {
    linea = "";
    f.get_linea(linea);
    // The first empty line ends the list, even when more lines follow.
    if (linea.strlen() == 0) break;
    auto* t = new TTransformacionMat3D;
    t->Lee(linea);
    transformaciones.Anyade(*t);
  }
  Calcula();
  return true;
}

void TObjeto3Dmatrix::Calcula() {
  TMatriz4 m;
  for (int i = 0; i < transformaciones.Numero(); i++) m *= transformaciones[i].GetMatrix();
  matriz_total = m;
  matriz_total.llena16(matriz_gl16);
}

void TObjeto3Dmatrix::Vacia() {
  transformaciones.Vacia(true);
  Calcula();
}
