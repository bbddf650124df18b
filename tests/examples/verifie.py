#!/usr/bin/env python3
"""verifie.py ATTENDU -- COMMANDE...: runs the command, which must exit with 0
and print exactly the text of the file ATTENDU on standard output."""
import subprocess
import sys

attendu_chemin, sep, *commande = sys.argv[1:]
assert sep == "--" and commande, __doc__
with open(attendu_chemin, encoding="utf-8") as f:
    attendu = f.read()
try:
    r = subprocess.run(commande, capture_output=True, timeout=90)
except subprocess.TimeoutExpired:
    sys.exit("délai dépassé : " + " ".join(commande))
sortie = r.stdout.decode("utf-8", "replace")
sys.stderr.write(r.stderr.decode("utf-8", "replace"))
if r.returncode != 0 or sortie != attendu:
    print(f"code de sortie {r.returncode}\n--- attendu\n{attendu}--- obtenu\n{sortie}---")
    sys.exit(1)
print("ok")
