#pragma once
// A picture reader that also answers reverse geocoding (plug-in rasters whose plug-in knows
// the addresses of the picture); the map asks it when it has no vector data.
class TGeoCode;
class TPuntoCoord;

class TGeocodeRaster {
 public:
  virtual ~TGeocodeRaster() = default;
  virtual bool Coords_a_Geocode(const TPuntoCoord& p, float radio, TGeoCode& g, int n, unsigned short modo, float a,
                                float b) = 0;
};
