// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/datarows.h"

#include "formtable.h"
#include "support/picturerules.h"

#include <QTest>

// Fills the data tables of Qt tests, with rows for the table of controls, for pictures at given
// ratios and for the two icons.
void addControlRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(formTable.size()); ++i)
        QTest::newRow(formTable[std::size_t(i)].name) << i;
}

void addPictureRows(std::initializer_list<PictureId> pictures, std::initializer_list<qreal> ratios)
{
    // Two pictures and three ratios give six rows, the first picture's three first.
    for (PictureId picture : pictures)
        for (qreal ratio : ratios)
            QTest::addRow("%s at %g", qPrintable(pictureName(picture)), ratio) << picture << ratio;
}

void addIconRows()
{
    QTest::addColumn<PictureId>("picture");
    QTest::newRow("window icon") << PictureId::WindowIcon;
    QTest::newRow("application icon") << PictureId::ApplicationIcon;
}
