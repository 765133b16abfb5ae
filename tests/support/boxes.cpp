// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/boxes.h"

// Keeps one fixed table of the exercise's boxes and answers questions about it by number, code,
// kind or text; two further functions turn a message kind into a caption and an icon. The table is
// a function static, so the pointers the lookups return lead into it and are not the caller's to
// delete. The lookup by number indexes directly, the others scan and give the first match.
const std::array<ExerciseBox, 7> &exerciseBoxes()
{
    // The order matters: the entry at index i carries number i + 1, which the lookup by number
    // counts on.
    static const std::array<ExerciseBox, 7> boxes{{
        {1, "I1", MessageKind::Information, QStringLiteral("Cliquez sur la partie de l'axe où doit se trouver le zéro.")},
        {2, "W2", MessageKind::Warning, QStringLiteral("Non le zéro est de l'autre côté de la valeur-frontière.")},
        {3, "I3", MessageKind::Information, QStringLiteral("Cliquez sur la partie de l'axe où se trouvent les nombres à représenter.")},
        {4, "W4", MessageKind::Warning, QStringLiteral("Non, les nombres qui nous intéressent sont de l'autre côté.")},
        {5, "I5", MessageKind::Information, QStringLiteral("Choisissez le sens du crochet à l'aide des boutons.")},
        {6, "W6", MessageKind::Warning, QStringLiteral("Non, le crochet est dans l'autre sens. Notez bien la correction.")},
        {7, "P7", MessageKind::Plain, QStringLiteral("Bravo ! Vous pouvez faire une nouvelle représentation.")},
    }};
    return boxes;
}

const ExerciseBox *exerciseBox(int number)
{
    // The range is tested before the table is touched: 3 gives index 2, while 0 or 8 gives
    // nullptr.
    return number >= 1 && number <= 7 ? &exerciseBoxes()[std::size_t(number - 1)] : nullptr;
}

const ExerciseBox *exerciseBox(const QString &code)
{
    for (const ExerciseBox &box : exerciseBoxes())
        if (code == QLatin1String(box.code))
            return &box;
    return nullptr;
}

const ExerciseBox *exerciseBox(MessageKind kind, const QString &text)
{
    // Both must match exactly: the text of box 2 with the kind Information finds nothing.
    for (const ExerciseBox &box : exerciseBoxes())
        if (box.kind == kind && box.text == text)
            return &box;
    return nullptr;
}

int boxNumber(const QString &text)
{
    for (const ExerciseBox &box : exerciseBoxes())
        if (box.text == text)
            return box.number;
    // No box is numbered 0, so it can stand for no match.
    return 0;
}

QString boxCode(MessageKind kind, const QString &text)
{
    const ExerciseBox *box = exerciseBox(kind, text);
    return box ? QString::fromLatin1(box->code) : QStringLiteral("?");
}

QString boxCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("Warning");
    case MessageKind::Information: return QStringLiteral("Information");
    case MessageKind::Plain: return QStringLiteral("Bavelorin");
    }
    // Only a kind without a case above gets here.
    return QStringLiteral("?");
}

QMessageBox::Icon boxIcon(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Plain: return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}
