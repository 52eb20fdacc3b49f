#pragma once

#include <QString>

class TAppStrings;

// The table's text for `key`; for the keys of the conversion windows that the table does not
// hold, their English text.
QString ConvertText(const TAppStrings& strings, const QString& key);
