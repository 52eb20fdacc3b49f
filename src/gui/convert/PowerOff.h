#pragma once

#include <QString>

// Asks systemd-logind over the system bus to power the computer off
// (org.freedesktop.login1.Manager.PowerOff, not interactive). False with the bus's error text
// when it refused or cannot be reached.
bool PowerOffThroughLogind(QString* error);
