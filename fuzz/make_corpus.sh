#!/usr/bin/env bash
# Makes the real files of fuzz/corpus/<target>/ with independent tools: gpsbabel for the
# interchange formats, gdal_translate for grids and GeoTIFFs, ImageMagick's convert for
# pictures. The starting data is a short walk written here; each file gets in front the
# selector byte its target reads first, where the target has one. The files are kept in the
# tree, so the replay needs none of the tools:
#   fuzz/make_corpus.sh
set -euo pipefail
cd "$(dirname "$0")"
out=corpus
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A walk near Barcelona: three waypoints, a route through them and a track of twelve points
# over a midnight.
{
  echo "No,Latitude,Longitude,Altitude,Name,Description,Date,Time"
  echo "1,41.38520,2.17340,12.5,PLAZA,Main square,2024/03/17,23:58:00"
  echo "2,41.40360,2.17440,168.0,PARK,Park gate,2024/03/17,23:59:00"
  echo "3,41.41450,2.15270,412.0,HILL,Top of the hill,2024/03/18,00:00:30"
} >"$tmp/wpt.csv"
{
  echo "No,Latitude,Longitude,Altitude,Date,Time"
  for i in $(seq 0 11); do
    printf '%d,%.6f,%.6f,%.1f,2024/03/%02d,%02d:%02d:%02d\n' "$i" "$(echo "41.3852 + $i * 0.0021" | bc -l)" \
      "$(echo "2.1734 - $i * 0.0017" | bc -l)" "$(echo "12.5 + $i * 33.7" | bc -l)" \
      $((i < 6 ? 17 : 18)) $((i < 6 ? 23 : 0)) $(((i < 6 ? 50 + i : i - 6) % 60)) $((i * 7 % 60))
  done
} >"$tmp/trk.csv"
gpsbabel -i unicsv -f "$tmp/trk.csv" -x transform,trk=wpt,del -o gpx -F "$tmp/trk.gpx"
gpsbabel -i unicsv -f "$tmp/wpt.csv" -x transform,rte=wpt -o gpx -F "$tmp/rte.gpx"
gpsbabel -i unicsv -f "$tmp/wpt.csv" -o gpx -F "$tmp/wpt.gpx"

put() {  # put <target> <name> <file> [selector byte, octal]
  mkdir -p "$out/$1"
  if [ $# -gt 3 ]; then
    { printf "\\$4"; cat "$3"; } >"$out/$1/$2"
  else
    cp "$3" "$out/$1/$2"
  fi
}

# Interchange files.
gpsbabel -i gpx -f "$tmp/wpt.gpx" -i gpx -f "$tmp/rte.gpx" -i gpx -f "$tmp/trk.gpx" -o gpx -F "$tmp/g.gpx"
put gpx gpsbabel.gpx "$tmp/g.gpx"
gpsbabel -i gpx -f "$tmp/g.gpx" -o gpx,gpxver=1.1 -F "$tmp/g11.gpx"
put gpx gpsbabel_1_1.gpx "$tmp/g11.gpx"
gpsbabel -i gpx -f "$tmp/g.gpx" -o kml -F "$tmp/g.kml"
put kml gpsbabel.kml "$tmp/g.kml"
gpsbabel -i gpx -f "$tmp/g.gpx" -o kml,points=0,line_color=ff0000ff -F "$tmp/l.kml"
put kml gpsbabel_lines.kml "$tmp/l.kml"
gpsbabel -i gpx -f "$tmp/trk.gpx" -o gtrnctr -F "$tmp/t.tcx"
put tcx gpsbabel.tcx "$tmp/t.tcx"
gpsbabel -i gpx -f "$tmp/trk.gpx" -o gtrnctr,course=1 -F "$tmp/c.tcx"
put tcx gpsbabel_course.tcx "$tmp/c.tcx"
gpsbabel -i gpx -f "$tmp/trk.gpx" -o ozi -F "$tmp/o"
put volgps_formatos gpsbabel.plt "$tmp/o.plt" 000
gpsbabel -i gpx -f "$tmp/wpt.gpx" -o ozi -F "$tmp/w"
put balizas_wpt gpsbabel.wpt "$tmp/w.wpt"
gpsbabel -i gpx -f "$tmp/rte.gpx" -o ozi -F "$tmp/r"
put ruta_rte gpsbabel.rte "$tmp/r.rte"
gpsbabel -i gpx -f "$tmp/trk.gpx" -o nmea -F "$tmp/n.nmea"
put volgps_nmea gpsbabel.nmea "$tmp/n.nmea"
put comanda_nmea gpsbabel.nmea "$tmp/n.nmea"
gpsbabel -i gpx -f "$tmp/trk.gpx" -o igc -F "$tmp/i.igc"
put volgps_IGC gpsbabel.igc "$tmp/i.igc"
gpsbabel -i gpx -f "$tmp/wpt.gpx" -o geo -F "$tmp/w.loc"
put balizas_formatos gpsbabel.loc "$tmp/w.loc"
gpsbabel -i gpx -f "$tmp/g.gpx" -o garmin_txt -F "$tmp/g.txt"
put lector_txt_mapsource gpsbabel.txt "$tmp/g.txt"
gpsbabel -t -i gpx -f "$tmp/trk.gpx" -o magellan -F "$tmp/m.log"
put volgps_nmea gpsbabel_magellan.log "$tmp/m.log"

# Pictures.
convert -size 40x30 gradient:red-blue "$tmp/p.png"
put plugin_png convert_rgb.png "$tmp/p.png"
convert -size 17x9 xc:none -fill '#20c08080' -draw 'circle 8,4 8,1' "$tmp/a.png"
put plugin_png convert_alpha.png "$tmp/a.png"
convert -size 33x21 plasma:fractal -seed 7 -colors 12 "$tmp/q.png"
put plugin_png convert_palette.png "$tmp/q.png"
convert -size 40x30 gradient:green-yellow -quality 80 "$tmp/p.jpg"
put plugin_jpg convert.jpg "$tmp/p.jpg"
convert -size 40x30 gradient:white-black -interlace JPEG -colorspace Gray "$tmp/g.jpg"
put plugin_jpg convert_progressive_grey.jpg "$tmp/g.jpg"
convert -size 12x10 gradient:orange-purple -colorspace CMYK "$tmp/c.jpg"
put plugin_jpg convert_cmyk.jpg "$tmp/c.jpg"
put jpg_exif convert.jpg "$tmp/p.jpg"
convert -size 40x30 gradient:red-blue -compress lzw "$tmp/p.tif"
put plugin_tif convert_lzw.tif "$tmp/p.tif"
convert -size 20x16 gradient:cyan-black -define tiff:tile-geometry=16x16 "$tmp/t.tif"
put plugin_tif convert_tiled.tif "$tmp/t.tif"

# Grids and GeoTIFFs.
python3 - "$tmp/g.asc" <<'PY'
import sys
with open(sys.argv[1], "w") as f:
    f.write("ncols 6\nnrows 5\nxllcorner 2.10\nyllcorner 41.30\ncellsize 0.002\nNODATA_value -9999\n")
    for r in range(5):
        f.write(" ".join(str(100 + 7 * r + 3 * c) for c in range(6)) + "\n")
PY
gdal_translate -q -of GTiff -a_srs EPSG:4326 "$tmp/g.asc" "$tmp/geo.tif"
put plugin_tif gdal_geographic.tif "$tmp/geo.tif"
gdal_translate -q -of GTiff -ot Byte -a_srs EPSG:32631 -a_ullr 430000 4580150 430180 4580000 "$tmp/g.asc" "$tmp/utm.tif"
put plugin_tif gdal_utm31.tif "$tmp/utm.tif"
gdal_translate -q -of AAIGrid "$tmp/geo.tif" "$tmp/a.asc"
put dem_asc gdal.asc "$tmp/a.asc" 000
gdal_translate -q -of AAIGrid -a_srs EPSG:32631 -a_ullr 430000 4580150 430180 4580000 "$tmp/g.asc" "$tmp/u.asc"
put dem_asc gdal_utm31.asc "$tmp/u.asc" 001
gdal_translate -q -of EHdr -ot Int16 "$tmp/geo.tif" "$tmp/e.bil"
python3 - "$tmp/e.hdr" "$tmp/e.bil" "$out/dem/gdal_ehdr" <<'PY'
import struct, sys, os
os.makedirs(os.path.dirname(sys.argv[3]), exist_ok=True)
h = open(sys.argv[1], "rb").read()
open(sys.argv[3], "wb").write(struct.pack("<H", len(h)) + h + open(sys.argv[2], "rb").read())
PY

# Vendor deliveries of the map factory: shapefiles that ogr2ogr writes from GeoJSON, packed as
# their targets read them (the lengths of all parts but the last, then the parts; a vendor
# byte first where the target has one).
python3 - "$tmp" <<'PY'
import json, sys
d = sys.argv[1]
def fc(name, features):
    json.dump({"type": "FeatureCollection", "features": [
        {"type": "Feature", "properties": p, "geometry": g} for p, g in features]}, open(d + "/" + name + ".geojson", "w"))
def sq(x, y, s):
    return {"type": "Polygon", "coordinates": [[[x, y], [x, y + s], [x + s, y + s], [x + s, y], [x, y]]]}
fc("pi", [({"ID": 10 + i, "FEATTYP": 7315, "MUNID": 500 + i, "NAME": "P%d" % i},
           {"type": "Point", "coordinates": [2.0 + 0.01 * i, 41.0]}) for i in range(3)])
fc("piea", [({"ID": i, "FEATTYP": t, "ATTTYP": a, "ATTVALUE": v}, None)
            for i, t, a, v in [(10, 7315, "9F", "253"), (10, 7380, "RY", "3"), (11, 7315, "9F", "254")]])
fc("areas", [({"NAME": "Alfa", "ID": 1, "CLASS": 3, "POPULATION": 5000}, sq(2.0, 41.0, 0.1)),
             ({"NAME": "Beta", "ID": 2, "CLASS": 9, "POPULATION": 200000}, sq(2.1, 41.0, 0.1)),
             ({"NAME": "$sea", "ID": 3, "CLASS": 12, "POPULATION": 0}, sq(1.9, 40.9, 0.4))])
fc("rx", [({"NAME": "North Carolina", "lareaId": 37, "rareaId": 0}, sq(-81, 35, 1.2)),
          ({"NAME": "Ashe", "lareaId": 37009, "rareaId": 37}, sq(-81, 35, 0.2)),
          ({"NAME": "Wake", "lareaId": 37183, "rareaId": 37, "lpostcode": "27601"}, sq(-80.8, 35, 0.2))])
PY
for n in pi areas rx; do ogr2ogr -f 'ESRI Shapefile' "$tmp/$n.shp" "$tmp/$n.geojson"; done
ogr2ogr -f 'ESRI Shapefile' "$tmp/piea.dbf" "$tmp/piea.geojson"
pack() {  # pack <target> <name> <selector byte or ""> <file>...
  python3 - "$out/$1" "$2" "$3" "${@:4}" <<'PY'
import os, struct, sys
folder, name, sel, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
parts = [open(f, "rb").read() for f in files]
os.makedirs(folder, exist_ok=True)
head = bytes([int(sel)]) if sel else b""
open(os.path.join(folder, name), "wb").write(
    head + struct.pack("<%dI" % (len(parts) - 1), *map(len, parts[:-1])) + b"".join(parts))
PY
}
pack mapImportTeleatlas_pi ogr2ogr "" "$tmp/pi.shp" "$tmp/pi.shx" "$tmp/pi.dbf" "$tmp/piea.dbf"
pack mapImportNavteq ogr2ogr_points "" "$tmp/pi.shp" "$tmp/pi.shx" "$tmp/pi.dbf"
pack mapImport_bordes ogr2ogr_teleatlas 0 "$tmp/areas.shp" "$tmp/areas.shx" "$tmp/areas.dbf"
pack mapImport_bordes ogr2ogr_navteq 1 "$tmp/areas.shp" "$tmp/areas.shx" "$tmp/areas.dbf"
printf 'a0|0,a1|8' >"$tmp/def"
pack indice_geocodes_mpvf_creator_rx ogr2ogr "" "$tmp/def" "$tmp/rx.shp" "$tmp/rx.shx" "$tmp/rx.dbf"
# Attribute tables: ogr2ogr's shapefile writer. A numeric column holds equal numbers under
# different texts ("-0.000" and "0.000"), first among the columns.
{
  echo "valor,cuenta,nombre"
  echo "0,0,Alpha"
  echo "-0,12,Beta"
  echo "0.0,7,Gamma"
  echo "2.5,7,Delta"
  echo "0,-3,Epsilon"
} >"$tmp/t.csv"
echo '"Real(12.3)","Integer(5)","String(10)"' >"$tmp/t.csvt"
ogr2ogr -f "ESRI Shapefile" "$tmp/dbf" "$tmp/t.csv"
put tabla_dbf ogr2ogr.dbf "$tmp/dbf/t.dbf"

echo "corpus in $(pwd)/$out"
