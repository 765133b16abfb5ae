// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's and the program's icons, drawn from their pictures.

#include "pictures.h"

#include <QIcon>

// A square picture as an icon, white transparent, drawn sharp at each size
// asked for, as a window system or a dock asks for each size it shows; it
// offers the sizes of kIconRatios up to twice its own. A null icon for
// PictureId::None.
QIcon pictureIcon(PictureId picture);
