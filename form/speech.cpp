// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/speech.h"

// Gives the French words a screen reader uses for what the window shows. A picture yields a name
// and, where part of the axis is red, a description; a control's column yields the placed text
// that fits it.
Words pictureWords(Picture which)
{
    const QString axis = QStringLiteral("axe gradué");
    switch (which) {
    case Picture::None:
        return {};
    case Picture::PlainAxis:
        return {axis, {}};
    case Picture::RightPartRed:
        return {axis, QStringLiteral("partie droite de l'axe en rouge")};
    case Picture::LeftPartRed:
        return {axis, QStringLiteral("partie gauche de l'axe en rouge")};
    case Picture::Greater:
        return {QStringLiteral("supérieur à"), {}};
    case Picture::Less:
        return {QStringLiteral("inférieur à"), {}};
    case Picture::GreaterEqual:
        return {QStringLiteral("supérieur ou égal à"), {}};
    case Picture::LessEqual:
        return {QStringLiteral("inférieur ou égal à"), {}};
    case Picture::WindowIcon:
    case Picture::ApplicationIcon:
        return {QStringLiteral("icône de BAVELORIN"), {}};
    }
    return {};
}

QString placedDescription(const ControlDesign &design, int left)
{
    const char *text = nullptr;
    // The last entry that starts at or before the column wins, so entries must run left to right:
    // with entries from 0 and 400, column 600 takes the second.
    for (const PlacedDescription &placed : design.accessibleDescription)
        if (placed.fromLeft <= left)
            text = placed.text;
    return text ? QString::fromUtf8(text) : QString();
}
