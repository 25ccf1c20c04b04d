"""Makes the placeholder voice packs of the turn-by-turn guidance and the interface sounds.

  gen_voces.py DATA_FOLDER

writes DATA_FOLDER/symbols/sounds/store/<ll>1.tar (one "<voice>.mp3" member per voice, spoken by
espeak-ng and encoded by sox) and DATA_FOLDER/symbols/sounds/{Alarm1,soundClick,
soundMaxVelocityReached}.wav (tones made by sox). The packs are plain ustar archives.
"""
import io
import os
import subprocess
import sys
import tarfile
import tempfile
from concurrent.futures import ThreadPoolExecutor

# Every voice the guidance names, with what each language says.
VOCES = {
    "straight": ("straight on", "siga recto"),
    "bearright": ("bear right", "manténgase a la derecha"),
    "turnright": ("turn right", "gire a la derecha"),
    "lnright": ("keep in lane", "manténgase en el carril"),
    "bearleft": ("bear left", "manténgase a la izquierda"),
    "turnleft": ("turn left", "gire a la izquierda"),
    "arrive": ("you have arrived", "ha llegado"),
    "then": ("then", "luego"),
    "mwenter": ("enter the motorway", "entre en la autopista"),
    "mwexitright": ("take the exit on the right", "tome la salida a la derecha"),
    "mwexitleft": ("take the exit on the left", "tome la salida a la izquierda"),
    "onroad": ("back on the road", "de nuevo en la carretera"),
    "offroad": ("off the road", "fuera de la carretera"),
    "arrivalwpt": ("waypoint reached", "ha llegado al punto"),
    "rbcross": ("at the roundabout", "en la rotonda"),
    "takethe": ("take the", "tome la"),
    "after": ("after", "después de"),
    "meters": ("meters", "metros"),
    "1Km": ("one kilometer", "un kilómetro"),
    "3Km": ("three kilometers", "tres kilómetros"),
    "50": ("fifty", "cincuenta"),
    "80": ("eighty", "ochenta"),
}
_ORDINALES = [("first", "primera"), ("second", "segunda"), ("third", "tercera"), ("fourth", "cuarta"),
              ("fifth", "quinta"), ("sixth", "sexta"), ("seventh", "séptima"), ("eighth", "octava")]
for _i, (_en, _es) in enumerate(_ORDINALES, 1):
    VOCES["rbexit%d" % _i] = ("take the %s exit" % _en, "tome la %s salida" % _es)
for _k in range(1, 9):
    VOCES["%d00" % _k] = ("%d hundred" % _k, "%d00" % _k)

IDIOMAS = [("en", "en", 0), ("es", "es", 1)]  # pack code, espeak voice, column


def clip_mp3(texto, voz, carpeta):
    """The spoken text as mp3 bytes."""
    fd, wav = tempfile.mkstemp(suffix=".wav", dir=carpeta)
    os.close(fd)
    mp3 = wav[:-4] + ".mp3"
    try:
        subprocess.run(["espeak-ng", "-v", voz, "-s", "200", "-w", wav, texto], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["sox", wav, "-C", "32", mp3], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        with open(mp3, "rb") as f:
            return f.read()
    finally:
        for n in (wav, mp3):
            if os.path.exists(n):
                os.remove(n)


def escribe_tar(ruta, miembros):
    """A ustar archive of (name, bytes), in name order, with fixed owners and times."""
    tmp = ruta + ".tmp"
    with tarfile.open(tmp, "w", format=tarfile.USTAR_FORMAT) as t:
        for nombre, datos in sorted(miembros):
            info = tarfile.TarInfo(nombre)
            info.size = len(datos)
            info.mtime = 0
            info.mode = 0o644
            t.addfile(info, io.BytesIO(datos))
    os.replace(tmp, ruta)


def tono(ruta, efectos):
    tmp = ruta + ".tmp.wav"
    subprocess.run(["sox", "-n", "-r", "22050", "-c", "1", "-b", "16", tmp] + efectos, check=True)
    os.replace(tmp, ruta)


def main():
    datos = sys.argv[1]
    sonidos = os.path.join(datos, "symbols", "sounds")
    almacen = os.path.join(sonidos, "store")
    os.makedirs(almacen, exist_ok=True)
    with tempfile.TemporaryDirectory() as carpeta, ThreadPoolExecutor(8) as pool:
        for codigo, voz, col in IDIOMAS:
            nombres = sorted(VOCES)
            clips = pool.map(lambda n: clip_mp3(VOCES[n][col], voz, carpeta), nombres)
            escribe_tar(os.path.join(almacen, codigo + "1.tar"),
                        [(n + ".mp3", c) for n, c in zip(nombres, clips)])
    tono(os.path.join(sonidos, "Alarm1.wav"), ["synth", "0.25", "sine", "880", "synth", "0.25", "sine",
                                               "660", "repeat", "1", "vol", "0.6"])
    tono(os.path.join(sonidos, "soundClick.wav"), ["synth", "0.03", "sine", "1500", "fade", "0", "0.03", "0.02"])
    tono(os.path.join(sonidos, "soundMaxVelocityReached.wav"), ["synth", "0.15", "square", "1000", "repeat", "2",
                                                                "vol", "0.4"])


if __name__ == "__main__":
    main()
