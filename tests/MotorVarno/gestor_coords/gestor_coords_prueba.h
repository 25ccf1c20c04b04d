#pragma once
// What the coordinates manager tests share: the registry and datum table loaded, the
// coordinate settings put back after each test, dictionary texts as "T<n>" (the degree text
// as the degree sign), and a point in zone 31 north.
#include <gtest/gtest.h>

#include <string>

#include "MotorVarno/config/ajustes_config.h"
#include "MotorVarno/config/ajustes_coordenadas.h"
#include "MotorVarno/config/config_gps.h"
#include "MotorVarno/coordenadas/ajustes_coords.h"
#include "MotorVarno/gestor_coords/gestor_coords.h"
#include "MotorVarno/proyecciones/registro_prueba.h"
#include "support/TextosPrueba.h"
#include "MotorVarno/coordenadas/punto_prueba.h"

namespace gestor_coords_prueba {

// Dictionary texts as "T<n>", the degree text as the degree sign.
constexpr auto Textos = textos_prueba::TextosConGrado;

inline TPuntoCoord Punto(double lon, double lat, float altura = 0) { return coords_prueba::Lon_Lat(lon, lat, altura); }

class GestorCoords : public ::testing::Test {
 protected:
  void SetUp() override {
    Registro_Iniciado();
    Enlaza_Textos_Idioma(Textos);
    Enlaza_Ajustes_Config();
    Restaura();
  }
  void TearDown() override {
    TCoordsManager::DeleteInstance();
    Restaura();
    Enlaza_Almacen_Ajustes(nullptr);
    Enlaza_Textos_Idioma(nullptr);
  }
  static void Restaura() {
    Config.coordenadas.Coordenadas_Sistema.ResetValor();
    Config.coordenadas.DatumDisplay.ResetValor();
    Config.coordenadas.Modo_Grados_Min_Seg.ResetValor();
    Config.coordenadas.Precision_Display.ResetValor();
    Config.coordenadas.Proyection_Blue_Nums.ResetValor();
  }
  // The manager set to the point in the system given.
  TCoordsManager* Gestor(int sistema, bool altura = false) {
    Config.coordenadas.Coordenadas_Sistema = sistema;
    return TCoordsManager::GetGlobalCoordsManager(punto, &dueno, true, altura);
  }
  static std::string Texto(TCoordsManager* g, TEnumCampo campo) {
    TValCampo v;
    TParamsRetValCampo p;
    EXPECT_TRUE(g->Retorna_Val_Campo_Global2(campo, v, p)) << campo;
    return v.texto.c_str();
  }
  static double Numero(TCoordsManager* g, TEnumCampo campo) {
    TValCampo v;
    TParamsRetValCampo p;
    EXPECT_TRUE(g->Retorna_Val_Campo_Global2(campo, v, p)) << campo;
    return v.numero;
  }
  static bool Edita(TCoordsManager* g, TEnumCampo campo, double n, const char* texto = "") {
    TValCampo v(n, texto);
    DString error;
    return g->Modifica_Campo_Global2(campo, v, error);
  }

  TPuntoCoord punto = Punto(2.5, 41.5, 120);
  TElementoGPS dueno{TIPO_OBJ_BALIZA, nullptr};
};

}  // namespace gestor_coords_prueba
