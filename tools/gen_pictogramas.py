#!/usr/bin/env python3
"""Draws the program's own pictograms (the field's actions and element kinds) as small vector
pictures, rendered by rsvg-convert into the skin strips at their cell sizes:

    tools/gen_pictogramas.py OUTPUT_FOLDER

  - buttons24.png: the command pictures, 24-pixel cells, in the catalogue's cell order;
  - elements20.png: the element kinds of the data tree, 20-pixel cells;
  - buttonsCampos16.bmp: the field pictures, 16-pixel cells of a 24-bit BMP whose
    bottom-right colour (magenta) is the transparent one.
Each picture is drawn once on a 24-unit grid and scaled to its cell. A cell nothing uses is
left empty. The output is the same byte for byte on every run.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import escribe_png_rgba  # noqa: E402

# ---- colours
TRK, RTE, WPT, MAPA, DEM, GPS, TXT = "#c62828", "#1e5bb8", "#2e7d32", "#d8c98a", "#8d6e4a", "#00838f", "#37474f"
OK, MAL, AMB = "#2e7d32", "#c62828", "#f9a825"

# ---- base pictures on a 24-unit grid (SVG fragments)
P = {}
P["track"] = f'<polyline points="2,19 7,9 12,15 17,5 22,10" fill="none" stroke="{TRK}" stroke-width="2.6" stroke-linejoin="round" stroke-linecap="round"/>'
P["route"] = (f'<polyline points="3,19 11,6 21,15" fill="none" stroke="{RTE}" stroke-width="2.2"/>' +
              "".join(f'<rect x="{x-2.5}" y="{y-2.5}" width="5" height="5" fill="#fff" stroke="{RTE}" stroke-width="1.6"/>'
                      for x, y in ((3, 19), (11, 6), (21, 15))))
P["waypoint"] = (f'<rect x="5" y="2" width="2.2" height="20" fill="{TXT}"/>'
                 f'<path d="M7.2,3 L20,7.5 L7.2,12 Z" fill="{WPT}" stroke="#1b5e20" stroke-width="0.8"/>')
P["map"] = (f'<path d="M2,5 L8,3 L16,6 L22,4 L22,19 L16,21 L8,18 L2,20 Z" fill="{MAPA}" stroke="#6d5c2a" stroke-width="1.2" stroke-linejoin="round"/>'
            '<path d="M8,3 L8,18 M16,6 L16,21" stroke="#6d5c2a" stroke-width="0.9"/>'
            '<path d="M3,14 C7,10 11,16 21,9" fill="none" stroke="#1e88e5" stroke-width="1.4"/>')
P["dem"] = (f'<path d="M1,21 L8,7 L12,13 L16,5 L23,21 Z" fill="{DEM}" stroke="#4e3b24" stroke-width="1" stroke-linejoin="round"/>'
            '<path d="M14,8.5 L16,5 L18.2,9.5 L16.5,8.5 L15.5,9.8 Z" fill="#fff"/>')
P["gps"] = ('<circle cx="12" cy="12" r="9" fill="none" stroke="#00838f" stroke-width="1.6"/>'
            '<circle cx="12" cy="12" r="4.5" fill="none" stroke="#00838f" stroke-width="1.6"/>'
            '<path d="M12,1 V6 M12,18 V23 M1,12 H6 M18,12 H23" stroke="#00838f" stroke-width="1.8"/>'
            '<circle cx="12" cy="12" r="1.8" fill="#c62828"/>')
P["moving"] = ('<path d="M12,2 L20,21 L12,16.5 L4,21 Z" fill="#1565c0" stroke="#0d3c74" stroke-width="1" stroke-linejoin="round"/>')
P["cube"] = ('<path d="M12,2 L21,7 L21,17 L12,22 L3,17 L3,7 Z" fill="#90caf9" stroke="#1e5bb8" stroke-width="1.2" stroke-linejoin="round"/>'
             '<path d="M3,7 L12,12 L21,7 M12,12 V22" fill="none" stroke="#1e5bb8" stroke-width="1.2"/>'
             '<path d="M12,12 L21,7 L21,17 L12,22 Z" fill="#5c9ee6"/>')
P["calib"] = (P["map"] + '<circle cx="12" cy="12" r="5" fill="none" stroke="#c62828" stroke-width="1.6"/>'
              '<path d="M12,4 V20 M4,12 H20" stroke="#c62828" stroke-width="1.4"/>')
P["polyline"] = ('<polyline points="3,18 8,6 15,14 21,4" fill="none" stroke="#6a1b9a" stroke-width="2"/>' +
                 "".join(f'<rect x="{x-2}" y="{y-2}" width="4" height="4" fill="#fff" stroke="#6a1b9a" stroke-width="1.4"/>'
                         for x, y in ((3, 18), (8, 6), (15, 14), (21, 4))))
P["polygon"] = ('<path d="M3,8 L11,3 L21,7 L19,19 L7,21 Z" fill="#ce93d8" stroke="#6a1b9a" stroke-width="1.8" stroke-linejoin="round"/>')
P["river"] = '<path d="M2,4 C10,6 4,12 12,14 C20,16 14,20 22,21" fill="none" stroke="#1e88e5" stroke-width="2.6"/>'
P["edge"] = '<path d="M2,20 L8,12 L12,15 L21,4" fill="none" stroke="#5d4037" stroke-width="2.6" stroke-dasharray="3,1.6"/>'
P["contour"] = ('<ellipse cx="12" cy="13" rx="10" ry="7" fill="none" stroke="#8d6e4a" stroke-width="1.5"/>'
                '<ellipse cx="12" cy="13" rx="6" ry="4" fill="none" stroke="#8d6e4a" stroke-width="1.5"/>'
                '<ellipse cx="12" cy="13" rx="2.2" ry="1.4" fill="#8d6e4a"/>')
P["grid"] = ('<rect x="2.5" y="2.5" width="19" height="19" fill="#fff" stroke="#455a64" stroke-width="1.3"/>'
             '<path d="M9,2.5 V21.5 M15,2.5 V21.5 M2.5,9 H21.5 M2.5,15 H21.5" stroke="#455a64" stroke-width="1.1"/>')
P["grid_deg"] = ('<circle cx="12" cy="12" r="10" fill="#e3f2fd" stroke="#455a64" stroke-width="1.3"/>'
                 '<ellipse cx="12" cy="12" rx="4.5" ry="10" fill="none" stroke="#455a64" stroke-width="1.1"/>'
                 '<path d="M2,12 H22 M4,7 H20 M4,17 H20" stroke="#455a64" stroke-width="1.1"/>')
P["folder"] = ('<path d="M2,6 L2,20 L22,20 L22,8 L11,8 L9,5 L3,5 Z" fill="#f2c14e" stroke="#a77b12" stroke-width="1.1" stroke-linejoin="round"/>'
               '<path d="M2,10 H22" stroke="#a77b12" stroke-width="0.9"/>')
P["disk"] = ('<rect x="3" y="3" width="18" height="18" rx="2" fill="#42618c" stroke="#23395a" stroke-width="1"/>'
             '<rect x="7" y="3.5" width="10" height="6" fill="#e8eef5"/><rect x="6" y="13" width="12" height="8" fill="#fff"/>')
P["doc"] = ('<path d="M5,2 L15,2 L20,7 L20,22 L5,22 Z" fill="#fff" stroke="#546e7a" stroke-width="1.3" stroke-linejoin="round"/>'
            '<path d="M15,2 V7 H20" fill="none" stroke="#546e7a" stroke-width="1.1"/>')
P["list"] = ('<rect x="3" y="3" width="18" height="18" rx="1.5" fill="#fff" stroke="#546e7a" stroke-width="1.2"/>' +
             "".join(f'<rect x="6" y="{y}" width="2.2" height="2.2" fill="#546e7a"/><rect x="10" y="{y+0.4}" width="8" height="1.5" fill="#546e7a"/>'
                     for y in (6.5, 11, 15.5)))
P["magnifier"] = ('<circle cx="10" cy="10" r="6.5" fill="#e3f2fd" stroke="#37474f" stroke-width="2.2"/>'
                  '<path d="M15,15 L21.5,21.5" stroke="#37474f" stroke-width="3.2" stroke-linecap="round"/>')
P["play"] = '<path d="M6,3 L20,12 L6,21 Z" fill="#2e7d32"/>'
P["pause"] = '<rect x="5" y="4" width="5" height="16" fill="#37474f"/><rect x="14" y="4" width="5" height="16" fill="#37474f"/>'
P["stop"] = '<rect x="5" y="5" width="14" height="14" fill="#c62828"/>'
P["rew"] = '<path d="M12,5 L2,12 L12,19 Z M22,5 L12,12 L22,19 Z" fill="#37474f"/>'
P["ff"] = '<path d="M2,5 L12,12 L2,19 Z M12,5 L22,12 L12,19 Z" fill="#37474f"/>'
P["prev"] = '<rect x="4" y="5" width="3" height="14" fill="#37474f"/><path d="M20,5 L8,12 L20,19 Z" fill="#37474f"/>'
P["next"] = '<rect x="17" y="5" width="3" height="14" fill="#37474f"/><path d="M4,5 L16,12 L4,19 Z" fill="#37474f"/>'
P["playback"] = '<path d="M18,3 L4,12 L18,21 Z" fill="#2e7d32"/>'
P["record"] = '<circle cx="12" cy="12" r="8" fill="#d32f2f" stroke="#8e0000" stroke-width="1"/>'
P["printer"] = ('<rect x="6" y="2.5" width="12" height="7" fill="#fff" stroke="#37474f" stroke-width="1.2"/>'
                '<rect x="2.5" y="9" width="19" height="9" rx="1.5" fill="#78909c" stroke="#37474f" stroke-width="1.2"/>'
                '<rect x="6" y="14" width="12" height="7.5" fill="#fff" stroke="#37474f" stroke-width="1.2"/>')
P["camera"] = ('<rect x="2" y="7" width="20" height="14" rx="2" fill="#546e7a" stroke="#263238" stroke-width="1"/>'
               '<path d="M8,7 L10,4 L14,4 L16,7 Z" fill="#546e7a"/>'
               '<circle cx="12" cy="14" r="4.5" fill="#b3e5fc" stroke="#263238" stroke-width="1.4"/>')
P["photo"] = ('<rect x="2.5" y="4" width="19" height="16" fill="#fff" stroke="#546e7a" stroke-width="1.3"/>'
              '<path d="M4,18 L9,11 L13,15 L16,12 L20,18 Z" fill="#66bb6a"/><circle cx="16.5" cy="8" r="2" fill="#fbc02d"/>')
P["gear"] = ('<circle cx="12" cy="12" r="7" fill="none" stroke="#546e7a" stroke-width="4" stroke-dasharray="2.6,2.9"/>'
             '<circle cx="12" cy="12" r="5.5" fill="#90a4ae" stroke="#546e7a" stroke-width="1.4"/>'
             '<circle cx="12" cy="12" r="2.2" fill="#fff"/>')
P["book"] = ('<path d="M3,4 C7,3 10,3 12,5 C14,3 17,3 21,4 L21,20 C17,19 14,19 12,21 C10,19 7,19 3,20 Z" fill="#fff" stroke="#5d4037" stroke-width="1.3" stroke-linejoin="round"/>'
             '<path d="M12,5 V21" stroke="#5d4037" stroke-width="1.1"/>')
P["chart"] = ('<path d="M3,3 V21 H21" fill="none" stroke="#37474f" stroke-width="1.6"/>'
              '<path d="M4,18 L8,11 L12,14 L16,6 L20,9 L20,20 L4,20 Z" fill="#a5d6a7" stroke="#2e7d32" stroke-width="1.2"/>')
P["pencil"] = ('<path d="M4,20 L5,15 L16,4 L20,8 L9,19 Z" fill="#ffb300" stroke="#5d4037" stroke-width="1.2" stroke-linejoin="round"/>'
               '<path d="M4,20 L5,15 L9,19 Z" fill="#5d4037"/>')
P["scissors"] = ('<circle cx="6.5" cy="17.5" r="3.2" fill="none" stroke="#37474f" stroke-width="1.8"/>'
                 '<circle cx="17.5" cy="17.5" r="3.2" fill="none" stroke="#37474f" stroke-width="1.8"/>'
                 '<path d="M8.5,15 L17,3 M15.5,15 L7,3" stroke="#78909c" stroke-width="2"/>')
P["home"] = ('<path d="M3,12 L12,3 L21,12" fill="none" stroke="#5d4037" stroke-width="2"/>'
             '<path d="M6,11 V21 H18 V11" fill="#ffe0b2" stroke="#5d4037" stroke-width="1.4"/><rect x="10" y="15" width="4" height="6" fill="#5d4037"/>')
P["sun"] = ('<circle cx="12" cy="12" r="5" fill="#fbc02d" stroke="#f57f17" stroke-width="1"/>'
            '<path d="M12,1 V4.5 M12,19.5 V23 M1,12 H4.5 M19.5,12 H23 M4.2,4.2 L6.6,6.6 M17.4,17.4 L19.8,19.8 M4.2,19.8 L6.6,17.4 M17.4,6.6 L19.8,4.2" stroke="#f57f17" stroke-width="1.8"/>')
P["moon"] = '<path d="M15,3 A9,9 0 1 0 21,15 A7,7 0 1 1 15,3 Z" fill="#3949ab"/>'
P["speaker"] = ('<path d="M3,9 H8 L14,4 V20 L8,15 H3 Z" fill="#455a64"/>'
                '<path d="M17,8 C19,10 19,14 17,16 M19.5,5.5 C23,9 23,15 19.5,18.5" fill="none" stroke="#455a64" stroke-width="1.6"/>')
P["eye"] = ('<path d="M1.5,12 C6,5 18,5 22.5,12 C18,19 6,19 1.5,12 Z" fill="#fff" stroke="#37474f" stroke-width="1.5"/>'
            '<circle cx="12" cy="12" r="4" fill="#1e5bb8"/><circle cx="12" cy="12" r="1.6" fill="#000"/>')
P["ring"] = ('<circle cx="12" cy="12" r="9" fill="none" stroke="#e65100" stroke-width="2"/>'
             '<path d="M12,12 L19,7" stroke="#e65100" stroke-width="1.4"/><circle cx="12" cy="12" r="2" fill="#1565c0"/>')
P["thermal"] = ('<path d="M12,21 C5,19 6,15 12,14 C18,13 18,9 12,8 C7,7 8,4 12,3" fill="none" stroke="#e53935" stroke-width="2.2"/>'
                '<path d="M9,4 L12,2 L13.5,5.5" fill="none" stroke="#e53935" stroke-width="1.6"/>')
P["ruler"] = ('<path d="M2,17 L17,2 L22,7 L7,22 Z" fill="#fff59d" stroke="#5d4037" stroke-width="1.2" stroke-linejoin="round"/>'
              '<path d="M6,13 L8,15 M9,10 L11,12 M12,7 L14,9 M15,4 L17,6" stroke="#5d4037" stroke-width="1.2"/>')
P["hand"] = ('<path d="M7,21 L4,13 C3.5,11.5 5.5,11 6.3,12.5 L7.5,14.5 L7.5,5 C7.5,3.5 9.5,3.5 9.5,5 L9.5,11 L9.5,3.5 C9.5,2 11.5,2 11.5,3.5 L11.5,11 '
             'L11.5,4.5 C11.5,3 13.5,3 13.5,4.5 L13.5,11 L13.5,6 C13.5,4.5 15.5,4.5 15.5,6 L15.5,15 C15.5,18 14,21 14,21 Z" fill="#ffe0b2" stroke="#5d4037" stroke-width="1.1" stroke-linejoin="round"/>')
P["arrowcursor"] = '<path d="M5,2 L5,19 L9.5,15 L12.5,21.5 L15,20.5 L12,14 L18,14 Z" fill="#fff" stroke="#263238" stroke-width="1.4" stroke-linejoin="round"/>'
P["info"] = ('<circle cx="12" cy="12" r="10" fill="#1e88e5"/><rect x="10.6" y="10" width="2.8" height="8" fill="#fff"/>'
             '<circle cx="12" cy="6.8" r="1.7" fill="#fff"/>')
P["help"] = ('<circle cx="12" cy="12" r="10" fill="#1e88e5"/>'
             '<path d="M8.5,9 C8.5,4.5 15.5,4.5 15.5,9 C15.5,12 12,11.5 12,15" fill="none" stroke="#fff" stroke-width="2.4"/><circle cx="12" cy="18.5" r="1.6" fill="#fff"/>')
P["tree"] = ('<rect x="2" y="2" width="7" height="5" fill="#f2c14e" stroke="#a77b12"/><rect x="13" y="9.5" width="9" height="5" fill="#fff" stroke="#546e7a"/>'
             '<rect x="13" y="17" width="9" height="5" fill="#fff" stroke="#546e7a"/><path d="M5.5,7 V19.5 H13 M5.5,12 H13" fill="none" stroke="#546e7a" stroke-width="1.2"/>')
P["window2"] = ('<rect x="2" y="3" width="13" height="11" fill="#fff" stroke="#37474f" stroke-width="1.3"/><rect x="2" y="3" width="13" height="3" fill="#1e5bb8"/>'
                '<rect x="9" y="10" width="13" height="11" fill="#fff" stroke="#37474f" stroke-width="1.3"/><rect x="9" y="10" width="13" height="3" fill="#1e5bb8"/>')
P["fullscreen"] = ('<rect x="3" y="5" width="18" height="14" fill="#fff" stroke="#37474f" stroke-width="1.4"/>'
                   '<path d="M5,10 V7 H8 M16,7 H19 V10 M19,14 V17 H16 M8,17 H5 V14" fill="none" stroke="#1e5bb8" stroke-width="1.6"/>')
P["satellite"] = ('<rect x="9" y="9" width="6" height="6" transform="rotate(45 12 12)" fill="#78909c" stroke="#37474f"/>'
                  '<rect x="1.5" y="3" width="7" height="4.5" transform="rotate(45 5 5.25)" fill="#1e88e5" stroke="#0d47a1" stroke-width="0.8"/>'
                  '<rect x="15.5" y="16.5" width="7" height="4.5" transform="rotate(45 19 18.75)" fill="#1e88e5" stroke="#0d47a1" stroke-width="0.8"/>'
                  '<path d="M3,15 C3,18 6,21 9,21 M3,11.5 C3,17 7,21 12.5,21" fill="none" stroke="#00838f" stroke-width="1.3"/>')
P["network"] = ('<path d="M4,19 L10,6 L18,10 L20,20 Z M10,6 L20,20" fill="none" stroke="#5d4037" stroke-width="1.6"/>' +
                "".join(f'<circle cx="{x}" cy="{y}" r="2.2" fill="#ef6c00"/>' for x, y in ((4, 19), (10, 6), (18, 10), (20, 20))))
P["layers"] = ('<path d="M12,3 L22,8 L12,13 L2,8 Z" fill="#90caf9" stroke="#1e5bb8" stroke-width="1.2"/>'
               '<path d="M2,12 L12,17 L22,12 M2,16 L12,21 L22,16" fill="none" stroke="#1e5bb8" stroke-width="1.4"/>')
P["magnet"] = ('<path d="M5,3 V12 A7,7 0 0 0 19,12 V3 H15 V12 A3,3 0 0 1 9,12 V3 Z" fill="#d32f2f" stroke="#7f0000" stroke-width="1"/>'
               '<rect x="5" y="3" width="4" height="3.5" fill="#cfd8dc"/><rect x="15" y="3" width="4" height="3.5" fill="#cfd8dc"/>')
P["battery"] = '<rect x="2" y="7" width="18" height="10" rx="1.5" fill="#fff" stroke="#37474f" stroke-width="1.5"/><rect x="20" y="10" width="2.5" height="4" fill="#37474f"/><rect x="4" y="9" width="10" height="6" fill="#43a047"/>'
P["mail"] = '<rect x="2" y="5" width="20" height="14" fill="#fff" stroke="#37474f" stroke-width="1.4"/><path d="M2,5 L12,13 L22,5" fill="none" stroke="#37474f" stroke-width="1.4"/>'
P["device"] = ('<rect x="6" y="2" width="12" height="20" rx="2" fill="#455a64"/><rect x="8" y="4.5" width="8" height="11" fill="#b2ebf2"/>'
               '<circle cx="12" cy="18.5" r="1.5" fill="#cfd8dc"/>')
P["computer"] = ('<rect x="2" y="3" width="20" height="13" rx="1" fill="#455a64"/><rect x="4" y="5" width="16" height="9" fill="#b2ebf2"/>'
                 '<path d="M9,16 L8,20 H16 L15,16 Z" fill="#78909c"/>')
P["cable"] = ('<path d="M3,12 H9 M15,12 H21" stroke="#37474f" stroke-width="2.4"/><rect x="8" y="7" width="4" height="10" fill="#78909c" stroke="#37474f"/>'
              '<rect x="12" y="8" width="4" height="8" fill="#b0bec5" stroke="#37474f"/>')
P["cloud"] = '<path d="M6,19 A4.5,4.5 0 0 1 6,10 A6,6 0 0 1 17.5,8.5 A5,5 0 0 1 18,19 Z" fill="#e3f2fd" stroke="#1e5bb8" stroke-width="1.4"/>'
P["clock"] = '<circle cx="12" cy="12" r="9.5" fill="#fff" stroke="#37474f" stroke-width="1.6"/><path d="M12,6 V12 L16,14.5" fill="none" stroke="#37474f" stroke-width="1.8"/>'
P["odometer"] = ('<path d="M3,17 A9,9 0 1 1 21,17" fill="#fff" stroke="#37474f" stroke-width="1.6"/>'
                 '<path d="M12,17 L17,9" stroke="#c62828" stroke-width="2"/><circle cx="12" cy="17" r="2" fill="#37474f"/>')
P["speed"] = (P["odometer"] + '<path d="M4,21 H20" stroke="#37474f" stroke-width="1.4"/>')
P["vectors"] = ('<path d="M4,20 L19,5" stroke="#1e5bb8" stroke-width="2.2"/><path d="M19,5 L12,6.5 L17.5,12 Z" fill="#1e5bb8"/>'
                '<path d="M4,20 L20,18" stroke="#c62828" stroke-width="2"/><path d="M21,18 L15,15 L15.5,21 Z" fill="#c62828"/>')
P["line_heading"] = ('<path d="M12,22 V5" stroke="#c62828" stroke-width="2" stroke-dasharray="3,2"/>'
                     '<path d="M12,1.5 L17,9 L7,9 Z" fill="#1565c0"/>')
P["elastic"] = ('<path d="M3,20 C9,6 15,18 21,4" fill="none" stroke="#ef6c00" stroke-width="2" stroke-dasharray="2.5,1.5"/>'
                '<circle cx="3" cy="20" r="2.3" fill="#1565c0"/><path d="M21,1.5 L23,6 L19,6 Z" fill="#2e7d32"/>')
P["pin"] = ('<path d="M12,22 C6,14 5,11.5 5,9 A7,7 0 0 1 19,9 C19,11.5 18,14 12,22 Z" fill="#e53935" stroke="#7f0000" stroke-width="1"/>'
            '<circle cx="12" cy="9" r="2.8" fill="#fff"/>')
P["compass"] = ('<circle cx="12" cy="12" r="10" fill="#fff" stroke="#37474f" stroke-width="1.5"/>'
                '<path d="M12,3.5 L15,12 L9,12 Z" fill="#c62828"/><path d="M12,20.5 L15,12 L9,12 Z" fill="#90a4ae"/>')
P["arrows4"] = ('<path d="M12,1.5 L16,6 H8 Z M12,22.5 L16,18 H8 Z M1.5,12 L6,8 V16 Z M22.5,12 L18,8 V16 Z" fill="#37474f"/>'
                '<path d="M12,5 V19 M5,12 H19" stroke="#37474f" stroke-width="1.8"/>')
P["keyboard"] = ('<rect x="1.5" y="6" width="21" height="12" rx="1.5" fill="#eceff1" stroke="#37474f" stroke-width="1.3"/>' +
                 "".join(f'<rect x="{x}" y="{y}" width="2.5" height="2.2" fill="#37474f"/>' for x in (4, 8, 12, 16) for y in (8.5, 12)) +
                 '<rect x="6" y="15" width="12" height="1.6" fill="#37474f"/>')
P["brush"] = ('<path d="M20,2 L22,4 L12,15 L9,12 Z" fill="#8d6e63" stroke="#3e2723" stroke-width="1"/>'
              '<path d="M9,12 L12,15 C11,19 7,21 2,21 C4,19 4,16 6,14 Z" fill="#8d6e4a" stroke="#3e2723" stroke-width="1"/>')
P["bars3d"] = ('<rect x="3" y="4" width="18" height="4" fill="#1e88e5"/><rect x="3" y="10" width="12" height="4" fill="#43a047"/>'
               '<rect x="3" y="16" width="15" height="4" fill="#fb8c00"/>')
P["texture"] = ('<rect x="3" y="3" width="18" height="18" fill="#a5d6a7" stroke="#2e7d32" stroke-width="1.2"/>'
                '<path d="M3,9 H21 M3,15 H21 M9,3 V21 M15,3 V21" stroke="#2e7d32" stroke-width="0.9"/>'
                '<path d="M5,19 L10,12 L14,16 L19,9" fill="none" stroke="#5d4037" stroke-width="1.5"/>')
P["sky"] = ('<rect x="2" y="3" width="20" height="18" fill="#bbdefb"/><path d="M2,21 L8,13 L12,17 L17,11 L22,17 V21 Z" fill="#8d6e4a"/>'
            '<circle cx="17" cy="7" r="2.5" fill="#fbc02d"/>')
P["shadow"] = (P["track"] + '<polyline points="2,22 7,18 12,21 17,17 22,19" fill="none" stroke="#757575" stroke-width="2" opacity="0.7"/>')
P["zscale"] = ('<path d="M12,2 V22" stroke="#37474f" stroke-width="1.6"/><path d="M12,1 L15.5,6 H8.5 Z M12,23 L15.5,18 H8.5 Z" fill="#37474f"/>'
               '<path d="M3,20 L8,10 L12,15 L17,6 L21,20 Z" fill="#8d6e4a" opacity="0.8"/>')
P["export_image"] = P["photo"]
P["exit"] = ('<rect x="3" y="3" width="11" height="18" fill="#fff" stroke="#37474f" stroke-width="1.4"/>'
             '<path d="M10,12 H21 M17,8 L21,12 L17,16" fill="none" stroke="#c62828" stroke-width="2.2"/>')
P["web"] = ('<circle cx="12" cy="12" r="10" fill="#e3f2fd" stroke="#1e5bb8" stroke-width="1.4"/>'
            '<ellipse cx="12" cy="12" rx="4.5" ry="10" fill="none" stroke="#1e5bb8" stroke-width="1.2"/>'
            '<path d="M2,12 H22" stroke="#1e5bb8" stroke-width="1.2"/>')
P["video"] = ('<rect x="2" y="6" width="14" height="12" rx="1.5" fill="#546e7a"/><path d="M16,10 L22,6.5 V17.5 L16,14 Z" fill="#546e7a"/>')
P["slides"] = ('<rect x="6" y="2.5" width="15" height="12" fill="#fff" stroke="#546e7a" stroke-width="1.2"/>'
               '<rect x="3" y="6" width="15" height="12" fill="#fff" stroke="#546e7a" stroke-width="1.2"/>'
               '<path d="M4.5,16.5 L8.5,11 L11.5,14 L13.5,12 L16.5,16.5 Z" fill="#66bb6a"/><path d="M9,19 L15,21.5 L9,24 Z" fill="#2e7d32" transform="translate(0,-2)"/>')
P["fleet"] = ('<path d="M7,2 L12,14 L7,11 L2,14 Z" fill="#1565c0"/><path d="M17,9 L22,21 L17,18 L12,21 Z" fill="#e65100"/>')
P["mobile"] = ('<circle cx="12" cy="12" r="9" fill="#fff" stroke="#1565c0" stroke-width="1.3"/><path d="M12,4 L17,18 L12,15 L7,18 Z" fill="#1565c0"/>')
P["sound"] = P["speaker"]
P["glide"] = ('<path d="M2,6 L22,19" stroke="#1e5bb8" stroke-width="2" stroke-dasharray="3,2"/>'
              '<path d="M4,5 L10,7 L4,9 Z M18,17 L22,19 L18,21 Z" fill="#1e5bb8"/>')
P["segment"] = ('<polyline points="2,19 7,9 12,15" fill="none" stroke="#9e9e9e" stroke-width="2"/>'
                '<polyline points="12,15 17,5 22,10" fill="none" stroke="#c62828" stroke-width="2.8"/>'
                '<path d="M12,11 V19 M17,1 V9" stroke="#37474f" stroke-width="1.4"/>')
P["point"] = ('<polyline points="2,19 12,12 22,16" fill="none" stroke="#ef9a9a" stroke-width="2"/>'
              '<circle cx="12" cy="12" r="4" fill="#c62828" stroke="#fff" stroke-width="1.3"/>')
P["icon3d"] = P["cube"]
P["set"] = ('<rect x="2" y="2" width="20" height="20" rx="3" fill="#eceff1" stroke="#546e7a" stroke-width="1.2"/>'
            '<g transform="translate(3,3) scale(0.75)">' + P["track"] + '</g>')
P["plugin"] = ('<path d="M4,8 H9 V6 A2.5,2.5 0 0 1 14,6 V8 H19 V13 H17 A2.5,2.5 0 0 0 17,18 H19 V21 H4 Z" fill="#7e57c2" stroke="#4527a0" stroke-width="1"/>')
P["search_addr"] = P["magnifier"] + '<path d="M10,6.5 C7.5,6.5 6.5,8.5 7,10 C7.5,12 10,15 10,15 C10,15 12.5,12 13,10 C13.5,8.5 12.5,6.5 10,6.5 Z" fill="#e53935"/>'

# ---- small marks drawn over a base picture, in the bottom-right corner
M = {}
M["plus"] = '<circle cx="18" cy="18" r="5.6" fill="#2e7d32" stroke="#fff" stroke-width="1"/><path d="M18,14.5 V21.5 M14.5,18 H21.5" stroke="#fff" stroke-width="2"/>'
M["minus"] = '<circle cx="18" cy="18" r="5.6" fill="#c62828" stroke="#fff" stroke-width="1"/><path d="M14.5,18 H21.5" stroke="#fff" stroke-width="2.2"/>'
M["x"] = '<circle cx="18" cy="18" r="5.6" fill="#c62828" stroke="#fff" stroke-width="1"/><path d="M15.5,15.5 L20.5,20.5 M20.5,15.5 L15.5,20.5" stroke="#fff" stroke-width="2"/>'
M["open"] = '<path d="M12,24 V13 L7,16.5 M12,13 L17,16.5" fill="none"/><path d="M13,13 L18,9 L23,13 H20 V20 H16 V13 Z" fill="#f2c14e" stroke="#a77b12" stroke-width="0.9"/>'
M["save"] = '<g transform="translate(12,12) scale(0.5)">' + P["disk"] + '</g>'
M["saveas"] = '<g transform="translate(12,12) scale(0.5)">' + P["disk"] + '</g><path d="M13,21 L21,13" stroke="#ffb300" stroke-width="2.4"/>'
M["list"] = '<g transform="translate(11,11) scale(0.55)">' + P["list"] + '</g>'
M["props"] = '<g transform="translate(11,11) scale(0.55)">' + P["info"] + '</g>'
M["gear"] = '<g transform="translate(11,11) scale(0.55)">' + P["gear"] + '</g>'
M["down"] = '<path d="M18,23 L12.5,16.5 H16 V11 H20 V16.5 H23.5 Z" fill="#1e5bb8" stroke="#fff" stroke-width="0.8"/>'
M["up"] = '<path d="M18,10 L12.5,16.5 H16 V23 H20 V16.5 H23.5 Z" fill="#e65100" stroke="#fff" stroke-width="0.8"/>'
M["import"] = '<path d="M11,18 H17 V15 L23,19 L17,23 V20 H11 Z" fill="#1e5bb8" stroke="#fff" stroke-width="0.8"/>'
M["send"] = '<path d="M12,18 H18 V15 L24,19 L18,23 V20 H12 Z" fill="#e65100" stroke="#fff" stroke-width="0.8"/>'
M["pencil"] = '<g transform="translate(10,10) scale(0.6)">' + P["pencil"] + '</g>'
M["zoom"] = '<g transform="translate(10,10) scale(0.6)">' + P["magnifier"] + '</g>'
M["eye"] = '<g transform="translate(10,11) scale(0.6)">' + P["eye"] + '</g>'
M["star"] = '<path d="M18,11.5 L19.9,15.6 L24,16 L20.9,18.9 L21.8,23 L18,20.8 L14.2,23 L15.1,18.9 L12,16 L16.1,15.6 Z" fill="#fbc02d" stroke="#e65100" stroke-width="0.8"/>'
M["check"] = '<circle cx="18" cy="18" r="5.6" fill="#2e7d32" stroke="#fff" stroke-width="1"/><path d="M15,18 L17.3,20.5 L21,15.5" fill="none" stroke="#fff" stroke-width="1.8"/>'
M["clock"] = '<g transform="translate(11,11) scale(0.55)">' + P["clock"] + '</g>'
M["gps"] = '<g transform="translate(11,11) scale(0.55)">' + P["gps"] + '</g>'
M["pause"] = '<rect x="13" y="13" width="11" height="11" fill="#fff"/><rect x="14.5" y="14" width="3" height="9" fill="#37474f"/><rect x="19.5" y="14" width="3" height="9" fill="#37474f"/>'
M["stop"] = '<rect x="13" y="13" width="10" height="10" fill="#c62828" stroke="#fff" stroke-width="1"/>'
M["ok"] = '<circle cx="18" cy="18" r="5.6" fill="#2e7d32" stroke="#fff" stroke-width="1"/>'
M["two"] = '<circle cx="18" cy="18" r="5.8" fill="#1e5bb8" stroke="#fff" stroke-width="1"/><text x="18" y="21.2" font-family="DejaVu Sans" font-weight="bold" font-size="9" fill="#fff" text-anchor="middle">2</text>'
M["web"] = '<g transform="translate(11,11) scale(0.55)">' + P["web"] + '</g>'
M["mail"] = '<g transform="translate(11,12) scale(0.55)">' + P["mail"] + '</g>'
M["device"] = '<g transform="translate(12,10) scale(0.55)">' + P["device"] + '</g>'
M["camera"] = '<g transform="translate(11,11) scale(0.55)">' + P["camera"] + '</g>'
M["print"] = '<g transform="translate(11,11) scale(0.55)">' + P["printer"] + '</g>'
M["scissors"] = '<g transform="translate(10,10) scale(0.6)">' + P["scissors"] + '</g>'
M["magnet"] = '<g transform="translate(11,11) scale(0.55)">' + P["magnet"] + '</g>'
M["reverse"] = '<path d="M13,15 H22 L19,12 M22,20 H13 L16,23" fill="none" stroke="#e65100" stroke-width="1.8"/>'


def flecha(angulo, color="#37474f"):
    return (f'<g transform="rotate({angulo} 12 12)"><path d="M12,2 L20,11 H15 V21 H9 V11 H4 Z" fill="{color}"/></g>')


def esquina(angulo):
    return f'<g transform="rotate({angulo} 12 12)"><path d="M3,3 H13 L9.5,6.5 L20,17 L17,20 L6.5,9.5 L3,13 Z" fill="#37474f"/></g>'


def giro(horario, color="#37474f"):
    s = 1 if horario else -1
    return (f'<g transform="scale({s},1) translate({0 if horario else -24},0)">'
            f'<path d="M19,12 A7,7 0 1 1 12,5" fill="none" stroke="{color}" stroke-width="2.4"/>'
            f'<path d="M11,1 L17,5 L11,9 Z" fill="{color}"/></g>')


M["reset"] = ('<circle cx="18" cy="18" r="6" fill="#fff"/>'
              '<g transform="translate(11.4,11.4) scale(0.55)">' + giro(False, "#c62828") + '</g>')
M["power"] = ('<circle cx="18" cy="18" r="5.8" fill="#c62828" stroke="#fff" stroke-width="1"/>'
              '<path d="M15.6,15.6 A3.4,3.4 0 1 0 20.4,15.6" fill="none" stroke="#fff" stroke-width="1.6" stroke-linecap="round"/>'
              '<path d="M18,13.6 V18" stroke="#fff" stroke-width="1.6" stroke-linecap="round"/>')


def g(base, *marcas):
    return P[base] + "".join(M[m] for m in marcas)


def texto(t, color="#1e5bb8", tam=9):
    return (f'<text x="12" y="{12 + tam * 0.36:.1f}" font-family="DejaVu Sans" font-weight="bold" font-size="{tam}" '
            f'fill="{color}" text-anchor="middle">{t}</text>')


# ---- the command pictures, by cell of the catalogue's strip
B = {
    0: g("map", "open"), 1: g("track", "open"), 2: g("dem", "open"), 3: g("magnifier") + M["minus"],
    4: g("magnifier") + M["plus"],
    5: P["magnifier"] + '<rect x="6" y="6" width="8" height="8" fill="none" stroke="#c62828" stroke-width="1.4" stroke-dasharray="2,1"/>',
    6: P["hand"], 7: P["arrows4"] + '<circle cx="12" cy="12" r="3" fill="#c62828"/>', 8: P["cube"], 9: P["stop"], 10: P["play"],
    11: P["pause"], 12: g("track", "list"), 13: g("waypoint", "list"), 14: g("satellite"), 15: P["chart"],
    16: g("route", "open"), 17: P["sun"], 18: P["ruler"], 19: g("track") + M["stop"].replace("#c62828", "#d32f2f").replace('rect x="13" y="13" width="10" height="10"', 'circle cx="18" cy="18" r="5"').replace("rect", "circle"),
    20: P["ring"] + '<path d="M12,2 A10,10 0 0 1 22,12" fill="none" stroke="#e65100" stroke-width="1.2" stroke-dasharray="2,1.5"/>',
    21: P["moving"] + M["x"], 22: g("map", "gps"), 23: P["compass"] + M["check"],
    25: g("moving") + '<path d="M12,1 V-2" stroke="#000"/>' + M["up"], 26: P["moving"] + '<path d="M2,22 C8,18 16,18 22,22" fill="none" stroke="#2e7d32" stroke-width="2"/>',
    27: P["moving"] + '<circle cx="12" cy="13" r="3" fill="#c62828"/>', 28: P["sky"], 29: g("satellite", "ok"), 30: P["ring"] + '<path d="M12,12 L5,8" stroke="#1565c0" stroke-width="1.4"/>',
    31: P["play"] + '<rect x="2" y="2" width="20" height="20" fill="none" stroke="#2e7d32" stroke-width="1.5"/>',
    32: P["stop"] + '<rect x="2" y="2" width="20" height="20" fill="none" stroke="#c62828" stroke-width="1.5"/>',
    33: P["pause"] + '<rect x="2" y="2" width="20" height="20" fill="none" stroke="#37474f" stroke-width="1.5"/>',
    34: g("map", "list"), 35: P["cube"] + giro(True, "#c62828"), 36: P["gear"], 37: g("track", "down"), 38: g("map") + '<rect x="11" y="11" width="11" height="8" fill="#fff9c4" stroke="#827717"/>',
    39: P["exit"], 40: P["disk"] + '<path d="M9,16 H15 M9,18.5 H15" stroke="#42618c" stroke-width="1"/>', 41: g("doc", "plus"), 42: g("web", "save"), 43: P["printer"],
    44: P["window2"], 45: g("map", "x"), 46: g("map", "list"), 47: P["calib"], 48: P["calib"] + M["eye"], 49: P["arrowcursor"],
    50: P["magnifier"] + '<path d="M7,10 H13 M10,7 V13" stroke="#1e5bb8" stroke-width="1.5"/>', 51: g("map") + '<rect x="12" y="2" width="10" height="8" fill="#fff" stroke="#c62828" stroke-width="1.3"/>',
    52: g("track", "pencil"), 53: g("track", "minus"), 54: g("waypoint", "gps"), 55: P["track"] + '<rect x="13" y="13" width="10" height="10" fill="#fbc02d" stroke="#fff"/>',
    56: '<path d="M3,6 H21" stroke="#c62828" stroke-width="1"/><path d="M3,12 H21" stroke="#c62828" stroke-width="2.5"/><path d="M3,19 H21" stroke="#c62828" stroke-width="4.5"/>',
    57: P["ring"], 58: g("map", "props"), 60: '<path d="M12,2 V22" stroke="#90a4ae" stroke-width="2"/>', 61: P["ruler"] + texto("1:", "#c62828", 8),
    62: g("waypoint", "open"), 63: g("waypoint", "x"), 64: g("waypoint", "plus"), 65: P["compass"] + giro(True, "#1565c0"),
    66: g("route", "list"), 67: g("route", "plus"), 68: g("folder", "open"), 69: g("folder", "save"), 70: g("route", "down"),
    71: g("waypoint", "down"), 72: g("device", "send"), 73: g("route", "send"), 74: P["grid_deg"], 75: P["grid"], 76: g("book", "print"),
    77: P["vectors"], 79: P["cube"] + flecha(0, "#c62828"), 80: P["cube"] + flecha(180, "#c62828"), 81: P["cube"] + flecha(0, "#2e7d32"),
    82: P["sun"] + M["gear"], 83: P["cube"] + flecha(180, "#2e7d32"), 84: P["texture"], 85: P["cube"] + giro(True, "#2e7d32"), 86: g("speaker") + M["stop"].replace("#c62828", "#d32f2f"),
    87: P["shadow"], 88: P["bars3d"], 90: g("list", "gear"), 91: g("exit") + '<circle cx="18" cy="18" r="5" fill="#37474f"/>', 92: P["chart"] + M["gear"], 93: g("map", "down"),
    94: P["cube"] + M["plus"], 95: P["cube"] + M["minus"], 96: P["cube"] + giro(False), 97: P["cube"] + giro(True), 98: P["texture"] + M["eye"],
    101: g("photo", "save"), 102: g("track", "x"), 103: g("dem", "scissors"), 104: '<polyline points="2,19 7,9 12,15 17,5 22,10" fill="none" stroke="url(#arcoiris)" stroke-width="3.2" stroke-linejoin="round"/>',
    105: g("doc", "clock"), 106: g("track", "send"), 107: g("waypoint") + flecha(-90, "#1e5bb8").replace("rotate(-90 12 12)", "translate(6,6) scale(0.5) rotate(-90 12 12)"),
    108: g("waypoint") + flecha(90, "#1e5bb8").replace("rotate(90 12 12)", "translate(6,6) scale(0.5) rotate(90 12 12)"), 109: P["elastic"],
    110: g("polyline", "x"), 111: P["contour"] + M["plus"], 112: P["edge"] + M["plus"], 113: P["river"] + M["plus"], 114: P["polygon"] + M["plus"],
    115: P["polyline"] + M["plus"], 116: g("polyline", "minus"), 117: '<polyline points="3,18 8,6 15,14 21,4" fill="none" stroke="#6a1b9a" stroke-width="2"/>' + M["minus"],
    118: g("polyline", "pencil"), 119: '<polyline points="3,18 8,6 15,14 21,4" fill="none" stroke="#6a1b9a" stroke-width="2"/><rect x="6" y="4" width="4" height="4" fill="#ffb300" stroke="#6a1b9a"/>' + M["pencil"],
    120: g("polyline", "scissors"), 121: P["polyline"] + '<circle cx="15" cy="14" r="3" fill="#2e7d32"/>', 122: g("polyline", "magnet"),
    123: P["gps"] + M["gear"], 124: P["thermal"], 125: P["ff"], 126: P["rew"], 127: P["cube"] + giro(True, "#e65100"), 128: P["cube"] + giro(False, "#e65100"),
    129: P["sky"], 130: g("photo") + '<rect x="12" y="12" width="11" height="11" fill="#fff" stroke="#546e7a"/><path d="M14,14 H21 M14,17 H21 M14,20 H21" stroke="#546e7a"/>',
    131: g("map", "pencil"), 132: g("map", "open"), 133: g("map", "save"), 134: P["polyline"] + M["reverse"], 135: P["gps"] + '<circle cx="12" cy="12" r="10.5" fill="none" stroke="#2e7d32" stroke-width="1.3"/>',
    137: P["prev"], 138: P["next"], 140: P["cube"] + '<path d="M2,20 L20,4" stroke="#c62828" stroke-width="1.5"/>', 141: P["help"], 142: P["line_heading"], 143: P["cube"] + M["list"],
    144: g("polyline", "plus"), 146: g("map") + '<rect x="2" y="3" width="20" height="18" fill="#fff" opacity="0.45"/>', 147: P["texture"] + M["gear"], 148: P["arrowcursor"] + M["props"],
    150: P["grid"] + M["save"], 161: P["book"] + M["list"].replace("translate(11,11)", "translate(12,12)"), 162: P["magnifier"] + texto("1:1", "#c62828", 5.5).replace('x="12"', 'x="10"').replace('y="14.0"', 'y="12"'),
    163: g("folder", "open"), 164: P["pin"] + M["plus"], 165: g("map", "star"), 167: g("route", "pencil"), 170: g("doc", "x"), 171: P["info"], 172: g("doc", "x"),
    173: g("layers", "zoom"), 174: g("polyline") + P["dem"].replace('fill="#8d6e4a"', 'fill="#8d6e4a" opacity="0.55"'), 175: giro(False, "#1e5bb8"), 176: P["moon"],
    177: P["odometer"] + '<path d="M4,21 H20" stroke="#c62828" stroke-width="1.5"/>', 178: P["odometer"] + M["two"], 179: g("dem", "x"), 180: P["tree"],
    181: P["record"] + M["check"], 182: P["record"], 183: g("track", "down") + '<rect x="1" y="1" width="22" height="22" fill="none" stroke="#546e7a"/>', 184: P["track"] + M["eye"],
    185: P["web"] + M["gps"], 186: g("satellite", "two"), 187: P["satellite"] + M["two"] + M["check"].replace("cx=\"18\" cy=\"18\"", "cx=\"6\" cy=\"18\"").replace("M15,18 L17.3,20.5 L21,15.5", "M3,18 L5.3,20.5 L9,15.5"),
    188: g("route", "stop").replace("#c62828", "#d32f2f"), 189: g("waypoint", "stop").replace("#c62828", "#d32f2f"), 190: P["polyline"] + M["star"], 191: g("polyline", "plus"),
    192: giro(True), 193: giro(False), 194: P["cube"] + M["send"], 195: P["cube"] + M["import"], 196: P["magnifier"] + giro(False, "#c62828").replace("<g ", '<g opacity="0.9" '),
    197: P["keyboard"], 198: flecha(0), 199: flecha(180), 200: flecha(-90), 201: flecha(90), 202: P["clock"] + M["x"], 203: P["pin"] + M["plus"],
    204: P["brush"], 205: g("map") + '<path d="M12,2 V22" stroke="#c62828" stroke-width="1.5"/>' + M["plus"], 206: g("map", "import"), 207: g("waypoint", "saveas"),
    208: g("waypoint") + M["device"], 209: g("route", "x"), 210: g("waypoint", "save"), 211: g("dem", "import"), 212: P["dem"] + texto("30", "#fff", 7).replace('y="14.5"', 'y="19"'),
    213: g("dem", "star"), 214: g("dem", "save"), 215: g("dem", "saveas"), 216: g("dem", "props"), 219: g("dem", "list"), 220: g("track") + M["device"],
    221: g("track") + M["device"], 222: g("track", "saveas"), 223: P["compass"] + giro(True, "#c62828"), 224: g("route", "save"), 225: g("route", "saveas"),
    227: g("route") + M["device"], 228: g("map") + '<rect x="2" y="3" width="20" height="18" fill="none" stroke="#c62828" stroke-width="2"/>',
    229: g("folder") + M["camera"], 230: g("folder") + M["camera"] + M["x"], 231: g("folder", "camera"), 232: P["fleet"], 233: P["compass"] + M["plus"], 234: g("track", "plus"),
    235: P["scissors"], 236: ('<rect x="3" y="2" width="12" height="15" fill="#fff" stroke="#546e7a" stroke-width="1.2"/>'
                             '<rect x="9" y="7" width="12" height="15" fill="#fff" stroke="#546e7a" stroke-width="1.2"/>'),
    237: ('<rect x="4" y="4" width="16" height="18" rx="1.5" fill="#bcaaa4" stroke="#5d4037" stroke-width="1.2"/>'
          '<rect x="8" y="2" width="8" height="4" rx="1" fill="#90a4ae" stroke="#37474f"/><rect x="8" y="9" width="13" height="13" fill="#fff" stroke="#546e7a"/>'),
    238: P["fullscreen"], 239: P["segment"], 240: g("photo") + giro(True, "#1e5bb8").replace("<g ", '<g transform="translate(10,10) scale(0.55)"><g ') + "</g>",
    241: g("folder", "zoom"), 242: g("layers", "check"), 247: g("track", "save"), 248: g("track", "saveas"), 249: g("track", "pencil"), 250: g("track", "import"),
    251: g("track", "list"), 252: P["point"] + M["pencil"], 254: g("waypoint") + flecha(90, "#e65100").replace("rotate(90 12 12)", "translate(10,10) scale(0.55) rotate(90 12 12)"),
    255: g("route") + flecha(90, "#e65100").replace("rotate(90 12 12)", "translate(10,10) scale(0.55) rotate(90 12 12)"), 256: g("track", "props"),
    257: g("waypoint", "props"), 258: g("waypoint", "x"), 259: g("map") + '<rect x="5" y="6" width="14" height="11" fill="none" stroke="#c62828" stroke-width="1.5"/>',
    260: g("doc", "import"), 261: g("route", "check"), 262: P["dem"] + '<rect x="1" y="1" width="22" height="22" fill="#000" opacity="0.15"/>',
    263: '<rect x="3" y="3" width="18" height="18" fill="#90caf9" opacity="0.5" stroke="#1e5bb8" stroke-width="1.4"/>', 266: P["mail"],
    267: P["cube"] + P["moving"].replace('<path d="', '<path transform="translate(12,12) scale(0.45)" d="'), 268: P["home"] + M["plus"], 270: g("waypoint", "zoom"),
    271: g("network", "check"), 272: g("network", "plus"), 273: P["search_addr"], 274: giro(True, "#1e5bb8"), 276: P["cube"] + '<circle cx="18" cy="18" r="5" fill="#fff" stroke="#37474f" stroke-width="1.6"/><path d="M18,13 V23 M13,18 H23" stroke="#37474f"/>',
    278: g("book", "plus"), 279: P["book"], 280: esquina(0), 281: esquina(-90), 282: esquina(90), 283: esquina(180),
}
# The cell of the commands without a picture of their own: a plain command button.
B[136] = '<rect x="3" y="5" width="18" height="14" rx="3" fill="#eceff1" stroke="#546e7a" stroke-width="1.4"/><circle cx="12" cy="12" r="2.5" fill="#546e7a"/>'


def zoom_porcentaje(t, tam=9.5):
    """A small magnifier over the zoom it goes to, in bold figures that read at 24 pixels."""
    return ('<g transform="translate(9,0) scale(0.62)">' + P["magnifier"] + '</g>'
            f'<text x="1" y="22.5" font-family="DejaVu Sans" font-weight="bold" font-size="{tam}" fill="#c62828" '
            f'stroke="#fff" stroke-width="0.6" paint-order="stroke">{t}</text>')


# Cells after the catalogue's own: the fixed zooms 200 %, 75 %, 50 % and 25 %.
B.update({284: zoom_porcentaje("200", 8.6), 285: zoom_porcentaje("75"), 286: zoom_porcentaje("50"),
          287: zoom_porcentaje("25")})
# And the buttons of the shipped bars that had none: the highest altitude and the top speed
# set back, the list of mobiles, the receiver switched off, the list of receivers refreshed.
B.update({288: g("dem", "reset"), 289: g("speed", "reset"), 290: g("fleet", "list"), 291: g("device", "power"),
          292: g("device", "reset")})
NUM_BOTONES = 293

# ---- the element kinds of the data tree, by the cell each kind asks for
E = {
    0: P["track"], 1: P["map"], 2: P["waypoint"], 3: P["track"], 4: P["waypoint"], 5: P["route"], 6: P["dem"], 7: P["polyline"],
    8: P["photo"], 9: P["folder"], 10: g("folder", "camera"), 11: P["layers"], 12: P["grid"], 13: P["network"], 14: P["pin"],
    15: P["moving"], 16: P["gps"], 17: P["glide"], 18: P["thermal"], 19: P["point"], 20: P["segment"], 21: P["cube"], 22: P["sound"],
    23: P["photo"] + '<g transform="translate(10,8) scale(0.6)">' + P["pin"] + '</g>', 24: P["dem"], 25: g("folder") + '<g transform="translate(10,10) scale(0.55)">' + P["map"] + '</g>',
    26: P["track"] + '<circle cx="19" cy="6" r="3.5" fill="#2e7d32" stroke="#fff"/>', 27: P["waypoint"] + M["check"], 28: g("folder") + '<g transform="translate(9,10) scale(0.6)">' + P["track"] + '</g>',
    29: g("folder") + '<g transform="translate(10,9) scale(0.6)">' + P["waypoint"] + '</g>', 30: g("folder") + '<g transform="translate(9,9) scale(0.6)">' + P["route"] + '</g>',
    31: P["device"], 32: P["layers"], 33: P["computer"] + M["device"], 34: P["device"], 35: P["plugin"], 36: P["device"] + M["web"], 37: P["satellite"] + '<g transform="translate(11,11) scale(0.55)">' + P["cable"] + '</g>',
    38: P["cloud"], 39: P["device"] + M["check"], 40: P["fleet"], 41: P["mobile"], 42: P["gps"], 43: P["sky"],
    44: '<circle cx="12" cy="12" r="10" fill="#e3f2fd" stroke="#1e5bb8" stroke-width="1.4"/>' + '<g transform="translate(2,3) scale(0.8)">' + P["track"] + '</g>',
    45: g("folder") + '<g transform="translate(10,10) scale(0.55)">' + P["layers"] + '</g>', 46: P["device"] + M["x"], 47: P["doc"], 48: P["book"], 49: P["device"] + M["clock"],
}
NUM_ELEMENTOS = 50

# ---- the field pictures (cells 1 to 26 of the field strip)
F = {
    1: P["clock"], 2: P["odometer"], 3: P["speed"], 4: P["compass"], 5: P["dem"], 6: P["ruler"], 7: P["thermal"], 8: P["gps"], 9: P["satellite"],
    10: P["battery"], 11: P["sun"], 12: P["moon"], 13: P["waypoint"], 14: P["route"], 15: P["track"], 16: P["chart"], 17: P["glide"],
    18: P["home"], 19: P["pin"], 20: P["line_heading"], 21: P["vectors"], 22: P["ring"], 23: P["zscale"], 24: P["info"], 25: P["speaker"], 26: P["moving"],
}
# A field picture keeps its middle opaque (a light disc behind the thin ones).
for _i in (12, 13, 14, 20):
    F[_i] = '<circle cx="12" cy="12" r="11" fill="#eceff1"/>' + F[_i]
NUM_CAMPOS = 27

DEFS = ('<defs><linearGradient id="arcoiris" x1="0" x2="1" y1="0" y2="0"><stop offset="0" stop-color="#1e88e5"/>'
        '<stop offset="0.5" stop-color="#43a047"/><stop offset="1" stop-color="#e53935"/></linearGradient></defs>')


def tira_svg(celdas, n, lado):
    partes = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{lado * n}" height="{lado}" viewBox="0 0 {24 * n} 24">', DEFS]
    for i in range(n):
        if i in celdas:
            partes.append(f'<g transform="translate({24 * i},0)">{celdas[i]}</g>')
    partes.append("</svg>")
    return "".join(partes)


def lee_png_rgba(ruta):
    """The pixels of an 8-bit RGBA PNG as rsvg-convert writes it: (width, height, rows)."""
    datos = open(ruta, "rb").read()
    pos, idat, w, h = 8, b"", 0, 0
    while pos < len(datos):
        n, tipo = struct.unpack(">I4s", datos[pos:pos + 8])
        cuerpo = datos[pos + 8:pos + 8 + n]
        if tipo == b"IHDR":
            w, h, bits, color = struct.unpack(">IIBB", cuerpo[:10])
            if bits != 8 or color != 6:
                sys.exit(f"{ruta}: not an 8-bit RGBA PNG")
        elif tipo == b"IDAT":
            idat += cuerpo
        pos += 12 + n
    crudo = zlib.decompress(idat)
    filas, previa, paso = [], bytearray(w * 4), w * 4
    for y in range(h):
        filtro = crudo[y * (paso + 1)]
        fila = bytearray(crudo[y * (paso + 1) + 1:(y + 1) * (paso + 1)])
        for x in range(paso):
            a = fila[x - 4] if x >= 4 else 0
            b = previa[x]
            c = previa[x - 4] if x >= 4 else 0
            if filtro == 1:
                fila[x] = (fila[x] + a) & 255
            elif filtro == 2:
                fila[x] = (fila[x] + b) & 255
            elif filtro == 3:
                fila[x] = (fila[x] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                fila[x] = (fila[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        filas.append(fila)
        previa = fila
    return w, h, filas


def rinde(svg, carpeta, nombre):
    fuente = os.path.join(carpeta, nombre + ".svg")
    salida = os.path.join(carpeta, nombre + ".png")
    with open(fuente, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-f", "png", "-o", salida, fuente], check=True)
    return lee_png_rgba(salida)


def guarda_png(ruta, w, h, filas):
    # The strips keep an alpha of 0 or 255: the list masks of the toolkit take no shades.
    def pixel(x, y):
        r, g_, b, a = filas[y][4 * x:4 * x + 4]
        return (r, g_, b, 255) if a >= 96 else (0, 0, 0, 0)
    escribe_png_rgba(ruta, w, h, pixel)


def guarda_bmp_clave(ruta, w, h, filas, clave=(255, 0, 255)):
    paso = (w * 3 + 3) & ~3
    datos = bytearray()
    for y in reversed(range(h)):
        fila = bytearray()
        for x in range(w):
            r, g_, b, a = filas[y][4 * x:4 * x + 4]
            fila += bytes((b, g_, r) if a >= 96 else (clave[2], clave[1], clave[0]))
        datos += fila + b"\0" * (paso - len(fila))
    # The bottom-right pixel names the transparent colour.
    datos[w * 3 - 3:w * 3] = bytes((clave[2], clave[1], clave[0]))
    cab = struct.pack("<2sIHHI", b"BM", 54 + len(datos), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(datos), 2835, 2835, 0, 0)
    with open(ruta, "wb") as f:
        f.write(cab + info + bytes(datos))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_pictogramas.py OUTPUT_FOLDER")
    salida = sys.argv[1]
    os.makedirs(salida, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        w, h, filas = rinde(tira_svg(B, NUM_BOTONES, 24), tmp, "buttons24")
        guarda_png(os.path.join(salida, "buttons24.png"), w, h, filas)
        w, h, filas = rinde(tira_svg(E, NUM_ELEMENTOS, 20), tmp, "elements20")
        guarda_png(os.path.join(salida, "elements20.png"), w, h, filas)
        w, h, filas = rinde(tira_svg(F, NUM_CAMPOS, 16), tmp, "campos16")
        guarda_bmp_clave(os.path.join(salida, "buttonsCampos16.bmp"), w, h, filas)


if __name__ == "__main__":
    main()
