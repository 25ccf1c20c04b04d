#pragma once
// The "key=value" answers of the tracking and accounts servers: pieces separated by "&" (and,
// for most answers, by line ends), each trimmed of spaces and split at its first "=".
#include <vector>

#include "ModulosComunes/texto/DGstring.h"

struct TParClaveValor {
  DString clave, valor;
  bool asignacion = false;  // the piece held "=" after a key; otherwise both texts are empty
};

class TRespuestaClaveValor {
 public:
  explicit TRespuestaClaveValor(const DString& respuesta, const char* separadores = "&\r\n");

  // One piece into its key and value; false when it holds no "=" or nothing before it.
  static bool Par(const DString& pieza, TParClaveValor& par);

  // The "key=value" pieces in their order.
  const std::vector<TParClaveValor>& Pares() const { return pares; }
  // Every piece in its order, those without "=" too.
  const std::vector<TParClaveValor>& Piezas() const { return piezas; }

 private:
  std::vector<TParClaveValor> pares, piezas;
};
