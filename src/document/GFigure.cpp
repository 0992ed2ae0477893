#include "frames/GFrame.h"
