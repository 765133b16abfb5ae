// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <cstdio>
#include <cstring>

namespace {

// Neighbouring literals join into one string, printed as it stands by fputs: a percent sign needs
// no doubling, and each line needs its own \n. The keys named here are handled by FormWindow, so a
// change there must be repeated here by hand.
const char helpText[] =
    "Utilisation : BAVELORIN [--help | --version]\n"
    "\n"
    "Bavelorin est un exercice pour les élèves : une inéquation est donnée\n"
    "(x ≥ 23, −7 > x, « les nombres strictement inférieurs à −7 ») et l'élève\n"
    "en représente les solutions sur une droite graduée, en trois étapes jugées :\n"
    "où se trouve zéro, quelle partie de la droite contient les solutions,\n"
    "quel crochet ferme l'intervalle.\n"
    "\n"
    "Tout se fait à la souris, ou au clavier :\n"
    "  Tab, Maj+Tab, flèches  passer d'un bouton à l'autre et à la case à cocher\n"
    "  Espace, Entrée         appuyer sur le bouton choisi (Espace coche la case)\n"
    "  G, D                   cliquer sur la partie gauche, droite de la droite graduée\n"
    "\n"
    "Options :\n"
    "  --help     afficher cette aide et quitter\n"
    "  --version  afficher la version et quitter\n"
    "Le programme n'a pas d'autre option ; tout autre argument est ignoré.\n";

// BAVELORIN_VERSION has to be a string literal, since it is joined to its neighbours at compile
// time.
const char versionText[] =
    "BAVELORIN " BAVELORIN_VERSION "\n"
    "Copyright © 2026 les développeurs de Bavelorin\n"
    "Licence GPLv3+ : GNU GPL version 3 ou ultérieure <https://gnu.org/licenses/gpl.html>\n"
    "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
    "Il n'y a AUCUNE GARANTIE, dans la mesure de ce que permet la loi.\n";

} // namespace

std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    // Starts after the program's name. With "foo --version --help", foo is skipped, the version is
    // printed and --help is never reached.
    for (int i = 1; i < argc; ++i) {
        const char *answer = nullptr;
        if (std::strcmp(argv[i], "--help") == 0)
            answer = helpText;
        else if (std::strcmp(argv[i], "--version") == 0)
            answer = versionText;
        else
            continue;
        // A full disk or a closed pipe is an error the caller's script should see.
        if (std::fputs(answer, stdout) < 0 || std::fflush(stdout) != 0) {
            // fputs may only fill the buffer, so a failed write can first show at the flush.
            std::fprintf(stderr, "BAVELORIN: cannot write to standard output\n");
            return 1;
        }
        return 0;
    }
    // Not the same as 0: main exits on any value held, 0 included, and opens the window only when
    // there is none.
    return std::nullopt;
}
