/*
 * Launch overwrites screenSize, scaleFactor and beadSize; the volumes start at their maximum.
 */
#include "app/KEPGlobal.h"

engine::Size KEPGlobal::screenSize{0, 0};
float KEPGlobal::scaleFactor = 1.0f;
float KEPGlobal::beadSize = 1.0f;
float KEPGlobal::BGM_VOL = KEPGlobal::BGM_VOL_MAX;
float KEPGlobal::SFX_VOL = KEPGlobal::SFX_VOL_MAX;
int KEPGlobal::maxBeadsCol = 6;
