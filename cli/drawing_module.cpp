// SPDX-License-Identifier: MIT
// The drawing module: render's and sheet's pictures, over cairo and Pango.
#include "cairo_pictures.h"
#include "private_module.h"

VELANTRO_MODULE_ENTRY CPictureDrawer* VELANTRO_DRAWING_ENTRY()
{
    return new CCairoPictures;
}
