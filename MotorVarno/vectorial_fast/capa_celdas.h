#pragma once
// Grids of cells read on demand (raster tiles, compiled vector map levels) and the holding of
// a cell in use: a held cell is never dropped by the cache that owns it. Block counts change
// under one program-wide lock, so holders on any thread and the cache's eviction agree.
#include <cstdint>
#include <mutex>
#include <vector>

class TDibIG;

// A cell a cache may drop: how many hold it and when it was made or last held.
class TBlockedCell {
 public:
  virtual ~TBlockedCell() = default;
  int32_t Bloqueos() const;  // read under the block lock
  int32_t bloqueos = 0;
  uint32_t tick = 0;
};

// The lock over every block count; a cache takes it while it picks a cell to drop.
std::mutex& Cerrojo_Bloqueo_Celdas();

// Holds at most one cell; releasing or destroying the blocker lets it go. Blocking a second
// cell while one is held reports warning 1211 and lets the first go; releasing with nothing
// held reports warning 1210.
class TBlockerCelda {
 public:
  TBlockerCelda() = default;
  ~TBlockerCelda();
  TBlockerCelda(const TBlockerCelda&) = delete;
  TBlockerCelda& operator=(const TBlockerCelda&) = delete;

  void Bloquea(TBlockedCell* celda);
  // With the block lock already held by the caller.
  void Bloquea_Con_Cerrojo(TBlockedCell* celda);
  void Libera();
  TBlockedCell* Celda() const { return celda; }

 private:
  void Libera_Con_Cerrojo();
  TBlockedCell* celda = nullptr;
};

// A cell a perspective view shows: its row and column and its distance from the eye.
struct TCeldaPorPintar {
  int32_t fila = 0, columna = 0;
  double distancia = 0;
};

// A grid of cells; the owner's destructor drops the cells it left in caches.
class TCapaDeCeldas_BASE {
 public:
  virtual ~TCapaDeCeldas_BASE() = default;

  // buildings and street names
  // The image of the tile at (fila, columna) when it is there and loaded, held by the blocker
  // while the caller draws it; niveles answers the grid's level count. Null when the tile is
  // missing or still loading, and from grids that hold no images.
  virtual TDibIG* Cache_Busca_Celda(int& niveles, int fila, int columna, TBlockerCelda& blocker, bool cargar) {
    niveles = 0;
    return nullptr;
  }

  // perspective views
  // The cells of the ranges that the ground quadrilateral puntos[1..4] touches (puntos[0]
  // the eye; all in grid units), nearest to the eye first, at most max; answers how many.
  int DecideCeldasPintar3D(int fila0, int fila1, int columna0, int columna1, std::vector<TCeldaPorPintar>& out,
                           const double* puntos_xy, int, int max);
};
