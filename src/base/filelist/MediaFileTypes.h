#pragma once

#include <QString>
#include <QStringList>

// The extensions (upper case, without the dot) the file list accepts, in their fixed order.
const QStringList& SupportedMediaExtensions();

// True when the file's extension is one of SupportedMediaExtensions(), whatever its letter case.
bool IsSupportedMediaFile(const QString& fileName);

// Filter text of the "Add files" dialog: description + "|" + "*.webm;*.avi;...;*.caf".
QString MediaFileDialogFilter(const QString& description);
