#pragma once
// Scoped busy marker around long operations. It shows nothing here; it keeps one
// process-wide busy flag.
class TRelojTierra {
 public:
  explicit TRelojTierra(bool = true) {}
  ~TRelojTierra() { Desactiva(); }
  TRelojTierra(const TRelojTierra&) = delete;
  TRelojTierra& operator=(const TRelojTierra&) = delete;

  // Sets the busy flag when it is clear; answers its previous value.
  static bool Activa();
  static void Desactiva();
};
