#include "ModulosComunes/internet/respuesta_clave_valor.h"

#include "ModulosComunes/contenedores/vectores_dg.h"

bool TRespuestaClaveValor::Par(const DString& pieza, TParClaveValor& par) {
  DString w(pieza);
  w.Saca_Espacios_AntesDespues();
  par.asignacion = w.Separa_Por_Asignacion(par.clave, par.valor);
  if (!par.asignacion) par.clave = par.valor = "";
  return par.asignacion;
}

TRespuestaClaveValor::TRespuestaClaveValor(const DString& respuesta, const char* separadores) {
  Vector<DString> partes;
  respuesta.Separa_En_Palabras(separadores, partes);
  for (int i = 0; i < partes.Numero(); i++) {
    TParClaveValor p;
    if (!partes.Existe(i)) continue;
    if (Par(partes[i], p)) pares.push_back(p);
    piezas.push_back(p);
  }
}
