#pragma once
// Distances (metres) and bearings (radians clockwise from north) between positions.
#include "MotorVarno/coordenadas/punto_coord.h"

// 0 through UTM; 1 and 2 great circle on a 6371000 m sphere; 3 ellipsoid series on datum 0;
// 4 flat; 5 fast; any other gives 0.
enum EAlgoritmoDistancia : int {
  DIST_UTM = 0,
  DIST_CIRCULO_MAXIMO = 1,
  DIST_CIRCULO_MAXIMO2 = 2,
  DIST_ELIPSOIDE = 3,
  DIST_PLANA = 4,
  DIST_RAPIDA = 5
};

constexpr double radio_tierra_distancias = 6371000;

double Distancia(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg);
double Distancia_Grados(const TPuntoGrados& a, const TPuntoGrados& b, EAlgoritmoDistancia alg);
// -1 when a needed conversion fails.
double Distancia_UTM(const TPuntoUTM& a, const TPuntoUTM& b);
bool DistanciaXY(const TPuntoUTM& a, const TPuntoUTM& b, vector2D& d);
bool DistanciaXY(const TPuntoCoord& a, const TPuntoCoord& b, vector2D& d);
// Integer approximation for proximity tests; -1 beyond about 2.8 degrees.
int DistanciaRomb(const TPuntoCoord& a, const TPuntoCoord& b);
double DistanciaAlts(const TPuntoCoord& a, const TPuntoCoord& b, EAlgoritmoDistancia alg);
float DistanciaAlts2(const TPuntoCoord& a, const TPuntoCoord& b, double h);

bool Demora_Dist_Grados(const TPuntoGrados& a, const TPuntoGrados& b, double& dist, double& rumbo);
double Demora_Grados(const TPuntoGrados& a, const TPuntoGrados& b, bool plano);
double Demora_Coords(const TPuntoCoord& a, const TPuntoCoord& b, bool plano);
double Demora_Proys(const vector3D& a, const vector3D& b);
// Demora_Coords for a way's first stretch: up to 2 km the bearing in the plane of the mid
// latitude on the ellipsoid, turned back by half the meridians' convergence, which is within a
// float's step of the exact geodesic as the series Demora_Coords sums is (the same float nearly
// always), for a fraction of its work; longer lines go to Demora_Coords.
double Demora_Coords_Corta(const TPuntoCoord& a, const TPuntoCoord& b);
void Calcula_Punto_con_Rumbo_y_Dist(const vector3D& p, vector3D& salida, double rumbo, double dist);
void Calcula_Punto_con_Rumbo_y_Dist(const TPuntoCoord& p, TPuntoCoord& salida, double rumbo, double dist);
