// The datum table's choices as field values, for the list fields that pick a datum.
#include "MotorVarno/coordenadas/datums.h"
#include "MotorVarno/elementos/elemento_gps.h"

void TListaDatums::Get_Lista(VectorP<TValCampo>& lista) const {
  Recorre_Lista([&lista](int numero, const char* nombre) { lista.Anyade(*new TValCampo(numero, nombre)); });
}
