#pragma once

#include <QString>

// A folder without its trailing separator and trailing "." (the root stays "/").
QString TrimDirTrail(const QString& dir);
