#!/usr/bin/env python3
"""A Python host through ctypes: sets the control's properties, prices an act,
lets the user choose an act with Start and prints what the control then holds.

Run: python3 exemple.py PREFIX/lib/libccam_selector_c.so PREFIX/share/ccam/SESAM.ini
"""
import ctypes
import os
import sys

OK = 0


def charge(chemin):
    lib = ctypes.CDLL(chemin)
    lib.ccam_ctl_version.restype = ctypes.c_char_p
    lib.ccam_ctl_erreur_texte.restype = ctypes.c_char_p
    lib.ccam_ctl_erreur_numero.restype = ctypes.c_int32
    lib.ccam_ctl_creer.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
    lib.ccam_ctl_detruire.argtypes = [ctypes.c_void_p]
    lib.ccam_ctl_ecrire_texte_nom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
    lib.ccam_ctl_ecrire_entier_nom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int32]
    # Texts handed out are the library's: read them, then free them with its function.
    lib.ccam_ctl_invoquer_nom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p)]
    lib.ccam_ctl_liberer.argtypes = [ctypes.c_void_p]
    return lib


class Controle:
    def __init__(self, lib):
        self.lib = lib
        self.ptr = ctypes.c_void_p()
        self.verifie(lib.ccam_ctl_creer(ctypes.byref(self.ptr)), "ccam_ctl_creer")

    def verifie(self, resultat, quoi):
        if resultat != OK:
            texte = self.lib.ccam_ctl_erreur_texte().decode("utf-8")
            raise RuntimeError(f"{quoi} : erreur n°{self.lib.ccam_ctl_erreur_numero()} : {texte}")

    def __setitem__(self, nom, valeur):
        if isinstance(valeur, int):
            r = self.lib.ccam_ctl_ecrire_entier_nom(self.ptr, nom.encode(), valeur)
        else:
            r = self.lib.ccam_ctl_ecrire_texte_nom(self.ptr, nom.encode(), valeur.encode("utf-8"))
        self.verifie(r, nom)

    def appelle(self, nom):
        """A method's text, or a property's value, by name."""
        texte = ctypes.c_void_p()
        self.verifie(self.lib.ccam_ctl_invoquer_nom(self.ptr, nom.encode(), ctypes.byref(texte)), nom)
        try:
            return ctypes.string_at(texte).decode("utf-8")
        finally:
            self.lib.ccam_ctl_liberer(texte)

    def detruit(self):
        self.verifie(self.lib.ccam_ctl_detruire(self.ptr), "ccam_ctl_detruire")


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage : {sys.argv[0]} libccam_selector_c.so SESAM.ini")
    lib = charge(sys.argv[1])
    ctl = Controle(lib)

    # Message boxes on standard error instead of modal windows.
    FONCTION_MESSAGE = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p, ctypes.c_char_p)
    boite = FONCTION_MESSAGE(lambda _, icone, titre, texte: print(
        f"[{icone}] {titre.decode()} : {texte.decode()}", file=sys.stderr))
    lib.ccam_ctl_messages.argtypes = [FONCTION_MESSAGE, ctypes.c_void_p]
    ctl.verifie(lib.ccam_ctl_messages(boite, None), "ccam_ctl_messages")

    print(f"Version : [{lib.ccam_ctl_version().decode()}]")
    ctl["CheminSESAMIni"] = sys.argv[2]
    ctl["CodeCCAMSelected"] = "AAFA001"
    ctl["DateReference"] = "20250101"
    ctl["GrilleTarifaire"] = "9"
    ctl["UseSrt"] = 0
    print(f"Libellé : [{ctl.appelle('GetLibelleCodeCCAM')}]")
    print(f"Prix (centimes) : [{ctl.appelle('GetLPrixCodeCCAM')}]")

    # The tests click "&Sélectionner" in the user's place.
    cliqueur = None
    if os.environ.get("CCAM_CLIQUEUR"):
        cliqueur = ctypes.CDLL(os.environ["CCAM_CLIQUEUR"])
        cliqueur.cliqueur_raison.restype = ctypes.c_char_p
        cliqueur.cliqueur_armer(b"frmSelectCCAM", b"cmdAnnuler(1)", 20000)
    ctl.appelle("Start")
    if cliqueur is not None and not cliqueur.cliqueur_reussi():
        sys.exit("dialogue non validé : " + cliqueur.cliqueur_raison().decode())

    for libelle, nom in [("Acte choisi", "CodeCCAMSelected"), ("Libellé court", "LibelleCourtCodeCCAM"),
                         ("Prix de base", "PrixBaseCCAM"), ("Regroupement", "RegroupementCCAM")]:
        print(f"{libelle} : [{ctl.appelle(nom)}]")
    ctl.detruit()


if __name__ == "__main__":
    main()
