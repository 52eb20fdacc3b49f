#pragma once

#include <QString>

// The product name as shown in captions and message boxes.
QString appName();
// "2.0 BETA 1"
QString appVersion();
// "Vidarro 2.0 BETA 1  [64-bit]" (two blanks before the bit width).
QString appFullVersion();
