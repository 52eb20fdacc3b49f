#pragma once

#include <QString>

// The program to run for a located tool: an existing file as given, or a bare name looked up on
// PATH. Empty when there is nothing to run.
QString ResolveToolPath(const QString& tool);
