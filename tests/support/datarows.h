// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows of Qt Test data tables that several tests share.

#include "pictures.h"

#include <QtGlobal>

#include <initializer_list>

// One row per control of the table of controls, named after it: its index
// in column "index".
void addControlRows();

// One row per picture and ratio, "<picture> at <ratio>", in columns
// "picture" (PictureId) and "ratio" (qreal), which the caller adds.
void addPictureRows(std::initializer_list<PictureId> pictures, std::initializer_list<qreal> ratios);

// The window's icon and the program's, in column "picture".
void addIconRows();
